/*
 * Pairs each opening of the host's input box with at most one reading of the container's
 * "inputText" field, through the open_ flag.
 */
#include "competitions/three-vs-three/PK3v3TeamNameBox.h"

#include "competitions/three-vs-three/PK3v3Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace competitions {

void TeamNameBox::open(fl::FeatureLayer& layer, host::PageContainer& c) {
  open_ = true;
  layer.host().os().showInputbox(c, 0, "");
}

void TeamNameBox::take(fl::FeatureLayer& layer, host::PageContainer& c) {
  if (!open_) return;
  // Cleared before the check, so a refused text also uses up the opening.
  open_ = false;
  const std::string text = fl::valueText(c.getField("inputText"));
  if (!fl::competitions::acceptTeamName(layer, text, maxLength_)) return;
  name_ = text;
  fl::pages::setTTFLabel(layer, c, "mInputName", name_);
}

}  // namespace competitions
