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
        layer_.clearMoved();
      });
  // Once the main frame has acted on a posted pop or change, the page that
  // asked has left, or stayed, and once the frame's taps' button-pressed
  // messages are handled the frame is over: either way the page's next tap
  // is a tap again.
  for (int message : {host::MSG_MAINFRAME_POPPAGE, host::MSG_MAINFRAME_CHANGEPAGE, host::MSG_BUTTON_PRESSED})
    moveHandled_.push_back(layer_.host().messageManager().regisiterMessageHandler(
        message, [this](const host::GameMessage&) { layer_.clearMoved(); }));
}

PageManager::~PageManager() {
  layer_.host().messageManager().removeMessageHandler(host::MSG_MAINFRAME_PUSHPAGE, pushHandled_.get());
  const int moves[] = {host::MSG_MAINFRAME_POPPAGE, host::MSG_MAINFRAME_CHANGEPAGE, host::MSG_BUTTON_PRESSED};
  for (std::size_t i = 0; i < moveHandled_.size(); ++i)
    layer_.host().messageManager().removeMessageHandler(moves[i], moveHandled_[i].get());
}

namespace {
// The page whose event is handled, when it stands on the stack (the main page
// or a pushed one) and is not `other`; empty otherwise (a tab, a row's cell).
std::string askingStackPage(const FeatureLayer& layer, host::MainFrame& frame, const std::string& other) {
  const std::string asker(layer.actingPageName());
  if (asker.empty() || asker == other) return {};
  return frame.getCurShowPageName() == asker || frame.isPageShowing(asker) ? asker : std::string();
}
}  // namespace

void PageManager::showPage(const std::string& pageName, std::optional<bool> popAll) {
  // The page asking leaves with the change: the main page it replaces, or a
  // pushed page the change pops.
  host::MainFrame& frame = layer_.host().mainFrame();
  if (const std::string asker = askingStackPage(layer_, frame, pageName); !asker.empty())
    if (frame.getCurShowPageName() == asker || popAll.value_or(true)) layer_.markMoved(asker);
  host::MsgMainFrameChangePage m;
  m.set_pagename(pageName);
  m.set_needpopallpage(popAll.value_or(true));
  post(layer_, m);
}

namespace {

// The asker is the copy of the page on top, handling one of its own events,
// or a row of a list standing in the page (a row of a copy underneath cannot
// be reached: the top copy covers it). A host that cannot name the container
// of a page leaves the page name to tell.
bool isTopCopy(host::MainFrame& frame, const std::string& pageName, const FeatureLayer& layer) {
  const host::PageContainer* asker = layer.actingPage();
  if (!asker) return false;
  const host::PageContainer* top = frame.getPageContainer(pageName);
  if (asker->pageName() == pageName) return top ? asker == top : true;
  return layer.actingPageName() == pageName;
}

// The page leaves before it is pushed, so that it stands once: it is pushed
// already, under another page or on top (the main page is never popped),
// and the asker is not its copy on top.
bool leavesFirst(host::MainFrame& frame, const std::string& pageName, const FeatureLayer& layer) {
  if (!frame.isPageShowing(pageName) || frame.getCurShowPageName() == pageName) return false;
  return frame.getTopPageName() != pageName || !isTopCopy(frame, pageName, layer);
}

// A tap that pushes a page over its own page: the page takes no further tap
// in the frame, so that a second finger neither pushes another page nor
// changes what this one opens with (pushed at once, the page covers its
// opener at once; posted, once the push lands).
void coveredByTap(FeatureLayer& layer, host::MainFrame& frame, const std::string& pageName) {
  if (!layer.tapping()) return;
  if (const std::string asker = askingStackPage(layer, frame, pageName); !asker.empty())
    layer.markMoved(asker, FeatureLayer::Moved::Covered);
}

}  // namespace

namespace {

// Where an opening goes: handled already (in place, or in the place of one
// waiting), or waiting for a copy the caller pushes.
enum class Opened { Done, Push, PushOver };

Opened takeOpening(FeatureLayer& layer, const std::string& pageName, FeatureLayer::Opening& opening,
                   PageManager::Copies copies) {
  host::MainFrame& frame = layer.host().mainFrame();
  const bool waits = layer.openingWaits(pageName);
  // Taps open one copy, whatever the page: a second finger in the frame
  // finds the first one's copy, which leaves and comes back with its data.
  const bool stacks = copies == PageManager::Copies::Stack && !layer.tapping();
  if (waits && !stacks) {
    layer.replaceOpening(pageName, std::move(opening));
    return Opened::Done;
  }
  const bool onTop = frame.getTopPageName() == pageName && frame.getCurShowPageName() != pageName;
  const bool overItself = onTop && isTopCopy(frame, pageName, layer);
  if (onTop && !waits && copies == PageManager::Copies::One && !overItself) {
    if (host::PageContainer* shown = frame.getPageContainer(pageName)) {
      opening(shown);
      return Opened::Done;
    }
  }
  layer.queueOpening(pageName, std::move(opening));
  return stacks || overItself ? Opened::PushOver : Opened::Push;
}

}  // namespace

void PageManager::openNow(FeatureLayer& layer, const std::string& pageName, FeatureLayer::Opening opening,
                          Copies copies) {
  switch (takeOpening(layer, pageName, opening, copies)) {
    case Opened::Done: return;
    case Opened::Push: return pushPageNow(layer, pageName);
    case Opened::PushOver:
      coveredByTap(layer, layer.host().mainFrame(), pageName);
      return layer.host().mainFrame().pushPage(pageName);
  }
}

void PageManager::open(const std::string& pageName, FeatureLayer::Opening opening, Copies copies) {
  switch (takeOpening(layer_, pageName, opening, copies)) {
    case Opened::Done: return;
    case Opened::Push: return pushPage(pageName);
    case Opened::PushOver: return postPush(pageName);
  }
}

void PageManager::pushPageNow(FeatureLayer& layer, const std::string& pageName) {
  host::MainFrame& frame = layer.host().mainFrame();
  coveredByTap(layer, frame, pageName);
  if (leavesFirst(frame, pageName, layer)) frame.popPage(pageName);
  frame.pushPage(pageName);
}

void PageManager::pushPage(const std::string& pageName) {
  host::Host& host = layer_.host();
  const std::int64_t now = host.gamePrecedure().getLocalTime();
  if (auto it = posted_.find(pageName); it != posted_.end()) {
    // Posted a moment ago and not handled yet: the first push is still to come.
    if (now - it->second <= 1) return;
    posted_.erase(it);
  }
  if (leavesFirst(host.mainFrame(), pageName, layer_)) popPage(pageName);
  postPush(pageName);
}

void PageManager::postPush(const std::string& pageName) {
  host::Host& host = layer_.host();
  posted_[pageName] = host.gamePrecedure().getLocalTime();
  coveredByTap(layer_, host.mainFrame(), pageName);
  host::MsgMainFramePushPage m;
  m.set_pagename(pageName);
  post(layer_, m);
}

void PageManager::popPage(const std::string& pageName) {
  if (layer_.actingPageName() == pageName && layer_.host().mainFrame().isPageShowing(pageName))
    layer_.markMoved(pageName);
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
