#include "framework/common/PageManager.h"

#include <cmath>

#include "framework/common/LuaCompat.h"

namespace fl {

namespace {
template <class Msg>
void post(FeatureLayer& layer, const Msg& m) {
  layer.host().messageManager().sendMessageForScript(host::GameMessage::make(m));
}
}  // namespace

void PageManager::showPage(const std::string& pageName, std::optional<bool> popAll) {
  host::MsgMainFrameChangePage m;
  m.set_pagename(pageName);
  m.set_needpopallpage(popAll.value_or(true));
  post(layer_, m);
}

void PageManager::pushPage(const std::string& pageName) {
  host::MsgMainFramePushPage m;
  m.set_pagename(pageName);
  post(layer_, m);
}

void PageManager::popPage(const std::string& pageName) {
  host::MsgMainFramePopPage m;
  m.set_pagename(pageName);
  post(layer_, m);
}

void PageManager::refreshPage(const std::string& pageName) {
  host::MsgMainFrameRefreshPage m;
  m.set_pagename(pageName);
  post(layer_, m);
}

void PageManager::showCover(const std::string& pageName) {
  host::MsgMainFrameCoverShow m;
  m.set_pagename(pageName);
  post(layer_, m);
}

void PageManager::hideCover(const std::string& pageName) {
  host::MsgMainFrameCoverHide m;
  m.set_pagename(pageName);
  post(layer_, m);
}

void PageManager::removeAdventure(const host::Value& tag) {
  if (tag.isNil()) return;
  auto n = toInteger<int>(tag);
  if (!n) return;
  host::MsgAdventureRemoveItem m;
  m.set_index(*n);
  post(layer_, m);
}

void PageManager::showFight(const std::string& bytes, std::size_t length, bool playback) {
  // The length says how much of the buffer is the answer; never more than it holds.
  auto& fight = layer_.host().fightPage();
  fight.setMessage(bytes.substr(0, std::min(length, bytes.size())));
  if (playback) fight.setFightType(host::FightPage::FT_Playback);
  showCover("FightPage");
}

}  // namespace fl
