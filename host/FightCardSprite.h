#pragma once
// The host's battle card: a crew member's card drawn from its icon picture,
// with a life bar whose fraction the page sets (0 for a beaten opponent).
#include "Nodes.h"

namespace host {

class FightCardSprite : public virtual Sprite {
 public:
  // The life shown, 0.0 to 1.0.
  virtual void setLifeTo(float fraction) = 0;
  virtual float getLife() const = 0;
};

}  // namespace host
