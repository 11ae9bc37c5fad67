/*
 * Plays a success effect on a page and clears it again. run times a start and a done callback on
 * the effect holder, show builds and plays the two layouts, and stop ends both the timing and the
 * display.
 */
#include "pets/growth/AwakenEffect.h"

#include <utility>

namespace pets {

namespace {
constexpr const char* kEffectHolder = "mEffect";
constexpr const char* kTextHolder = "mTextAnim";
constexpr const char* kTextLayout = "PetAwakenPageAnim.ccbi";

void playUnder(host::PageContainer& page, const char* holder, const std::shared_ptr<host::PageContainer>& shown,
               const std::string& timeline) {
  host::Node* n = page.getVarNode(holder);
  if (!n || !shown) return;
  n->addChild(shown->asNode());
  shown->runAnimation(timeline);
}
}  // namespace

bool AwakenEffect::run(host::PageContainer& c, double seconds, std::function<void()> start,
                       std::function<void()> done) {
  host::Node* holder = c.getVarNode(kEffectHolder);
  if (!holder) return false;
  // The actions belong to the holder, so a stop before the delay has passed also cancels done.
  holder->runAction(host::Action::sequence({host::Action::callFunc(std::move(start)), host::Action::delay(seconds),
                                            host::Action::callFunc(std::move(done))}));
  return true;
}

void AwakenEffect::show(host::Host& host, host::PageContainer& page, const std::string& effectLayout,
                        const std::string& textTimeline) {
  // Both layouts are kept as members even if the page lacks a holder; playUnder then skips that
  // one.
  effect_ = host.createContainer(effectLayout);
  text_ = host.createContainer(kTextLayout);
  playUnder(page, kEffectHolder, effect_, "Timeline1");
  playUnder(page, kTextHolder, text_, textTimeline);
}

void AwakenEffect::stop(host::PageContainer& c, bool removeShown) {
  // Actions end before the children go, so a pending done does not run afterwards.
  if (host::Node* holder = c.getVarNode(kEffectHolder)) holder->stopAllActions();
  if (removeShown)
    for (const char* n : {kEffectHolder, kTextHolder})
      if (host::Node* holder = c.getVarNode(n)) holder->removeAllChildren();
  effect_.reset();
  text_.reset();
}

}  // namespace pets
