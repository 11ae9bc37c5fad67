/*
 * Shows the tab titles by animation: comeIn sets the pictures and plays the title in, getOut plays
 * it out. curTimeline records which of the two is running, so that the shared end event reaches
 * the hub only after the way out.
 */
#include "equipment/EquipQuenchTitle.h"

#include "equipment/EquipPromotion.h"

namespace fl::equip {

// Tab 2 gives mainScene/u_EquipFrameText2.png.
std::string EquipQuenchTitle::titlePicture(int tab) {
  return "mainScene/u_EquipFrameText" + std::to_string(tab) + ".png";
}

host::PageContainer& EquipQuenchTitle::getNode() {
  if (!node_) {
    node_ = layer_.host().createContainer(kLayout);
    node_->registerFunctionHandler([this](const std::string& event, host::PageContainer&) {
      if (event != "luaOnAnimationDone" || curTimeline != "Timeline2") return;
      if (auto* hub = layer_.module<EquipPromotion>()) hub->onChildAnimationDone();
    });
  }
  return *node_;
}

void EquipQuenchTitle::comeIn(int tab) {
  host::PageContainer& n = getNode();
  for (const char* name : {"mText1", "mText2"})
    if (host::Sprite* s = n.getVarSprite(name)) s->setTexture(titlePicture(tab));
  curTimeline = "Timeline1";
  n.runAnimation(curTimeline);
}

void EquipQuenchTitle::getOut(int) {
  curTimeline = "Timeline2";
  getNode().runAnimation(curTimeline);
}

}  // namespace fl::equip
