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

PageManager::PageManager(FeatureLayer& layer) : layer_(layer) {
  // Listeners hear a message after the main frame has acted on it.
  pushHandled_ = layer_.host().messageManager().regisiterMessageHandler(
      host::MSG_MAINFRAME_PUSHPAGE, [this](const host::GameMessage& m) {
        if (const auto* push = m.getTrueType<host::MsgMainFramePushPage>()) posted_.erase(push->pagename());
      });
}

PageManager::~PageManager() {
  layer_.host().messageManager().removeMessageHandler(host::MSG_MAINFRAME_PUSHPAGE, pushHandled_.get());
}

void PageManager::showPage(const std::string& pageName, std::optional<bool> popAll) {
  host::MsgMainFrameChangePage m;
  m.set_pagename(pageName);
  m.set_needpopallpage(popAll.value_or(true));
  post(layer_, m);
}

namespace {
// Pushed already under another page: showing, neither as the main page (that
// one is never popped) nor on top.
bool pushedUnderAnother(host::Host& host, const std::string& pageName) {
  host::MainFrame& frame = host.mainFrame();
  return frame.isPageShowing(pageName) && frame.getCurShowPageName() != pageName &&
         frame.getTopPageName() != pageName;
}
}  // namespace

void PageManager::pushPageNow(host::Host& host, const std::string& pageName) {
  if (pushedUnderAnother(host, pageName)) host.mainFrame().popPage(pageName);
  host.mainFrame().pushPage(pageName);
}

void PageManager::pushPage(const std::string& pageName) {
  host::Host& host = layer_.host();
  const std::int64_t now = host.gamePrecedure().getLocalTime();
  if (auto it = posted_.find(pageName); it != posted_.end()) {
    // Posted a moment ago and not handled yet: the first push is still to come.
    if (now - it->second <= 1) return;
    posted_.erase(it);
  }
  if (pushedUnderAnother(host, pageName)) popPage(pageName);
  posted_[pageName] = now;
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
