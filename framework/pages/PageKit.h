#pragma once
// The text, label and navigation operations the common pages share, through
// the helper library (common) and the page manager.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/CommonPage.h"
#include "framework/pages/Requests.h"

namespace fl::pages {

// A module a chore cannot be done without, looked up as the chore comes:
// nullptr when the run lacks it, said in one shape ("WHO: module M is not
// built"), and the caller then leaves the chore undone.
template <class M>
M* need(FeatureLayer& layer, std::string_view who);
void logNotBuilt(FeatureLayer& layer, std::string_view who, std::string_view module);
// Who the kit's own lines name: the helper library and the page manager are
// built with the framework, so a run without them is a wiring fault.
inline constexpr std::string_view kKit = "common pages";

// The host's string of a key; a text that is no key comes back unchanged.
std::string str(FeatureLayer& layer, const std::string& key);
// The string of a key with "#v1#", "#v2#", ... filled by the values.
std::string langString(FeatureLayer& layer, const std::string& key, const std::vector<host::Value>& values = {});
// The text split at its line breaks, each line wrapped by the host at the
// width, the lines joined again.
std::string autoReturn(FeatureLayer& layer, const std::string& text, int width);
// A setting read as a whole number; nullopt when absent or no number.
std::optional<int> settingNumber(FeatureLayer& layer, const std::string& key);
// The text wrapped as one piece (no split at its line breaks) by the host at
// the width of that setting; a width that is absent or no number is 0.
std::string wrapWhole(FeatureLayer& layer, const std::string& text, const std::string& widthSetting);

// A bitmap-font label's text; a label the layout lacks is logged and skipped.
void setLabel(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text);
// A text (TTF) label's text; a label the layout lacks is logged and skipped.
void setTTFLabel(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text);
// The same for a label a layout may lack (a title bar, a card with one of two
// texts, a node of a tab): set when the layout has it, skipped quietly when not.
void setLabelIfAny(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text);
void setTTFLabelIfAny(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text);
// The same at a font size (a list's names at the size their page gives).
void setTTFLabel(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& text,
                 float fontSize);
// A menu item's enabled state, logged and skipped when the layout lacks it.
void setEnabled(FeatureLayer& layer, host::PageContainer& c, const std::string& name, bool enabled);
// A menu item drawn selected or not; a missing one is logged and skipped.
void setSelected(FeatureLayer& layer, host::PageContainer& c, const std::string& name, bool selected);
// A node's visibility; a node the layout lacks is logged and skipped.
void setVisible(FeatureLayer& layer, host::PageContainer& c, const std::string& name, bool on);
// The name of the numbered control of a layout: numbered("mHead", 2) is
// "mHead2".
std::string numbered(std::string_view base, long long number);
// A sprite's picture, logged and skipped when the layout lacks it.
void setSprite(FeatureLayer& layer, host::PageContainer& c, const std::string& name, const std::string& file);
// A row's picture on a recycled cell: the file, or with none (a row whose
// table lacks its picture) the picture the cell's layout had before any row
// drew over it, never the picture of the row the cell showed before.
void setRowSprite(FeatureLayer& layer, host::PageContainer& cell, const std::string& name, const std::string& file);
// A menu item's normal and pressed pictures; skipped when the layout lacks it.
void setMenuImages(host::PageContainer& c, const std::string& name, const std::string& normal,
                   const std::string& selected);
// Shows the top of a vertical scroll view.
void scrollToTop(host::ScrollView& view);
// A tab button: the current tab is drawn selected and cannot be pressed
// again, another unselected and pressable; skipped when the layout lacks it.
void setCurrentTab(host::PageContainer& c, const std::string& name, bool current);

// The page options of the count pickers: their layout (each declares its six
// buttons in its press table).
CommonPage::Options countPickerOptions(const std::string& layout);

// A game message posted on the host's message bus.
void postMessage(FeatureLayer& layer, const host::GameMessage& m);
// The page a page-pop message names, when the container's message is one
// (a page closed above this one); nullopt for any other message.
std::optional<std::string> poppedPage(const host::PageContainer& c);
// Page moves, named by when they act.
// ...Now: through the main frame at once; the page is on (or off) the stack
// when the call returns.
// Either push of a page that is pushed already closes it and pushes it again,
// so a page stands on the stack once; only the page on top, asking from its
// own event, opens a second copy over itself (PageManager::pushPage).
void pushPageNow(FeatureLayer& layer, const std::string& name);
void popPageNow(FeatureLayer& layer, const std::string& name);
// Shows the page in place of the current one.
void changePageNow(FeatureLayer& layer, const std::string& name);
void popAllPagesNow(FeatureLayer& layer);
void showCoverNow(FeatureLayer& layer, const std::string& name);
void hideCoverNow(FeatureLayer& layer, const std::string& name);
// post...: the page manager's message on the host's message bus; the main
// frame acts on it once the event being handled is done.
void postPushPage(FeatureLayer& layer, const std::string& name);
void postPopPage(FeatureLayer& layer, const std::string& name);
// Changes page; popAll closes every pushed page first (the message's own
// default).
void postChangePage(FeatureLayer& layer, const std::string& name, bool popAll = true);
void postRefreshPage(FeatureLayer& layer, const std::string& name);
void postShowCover(FeatureLayer& layer, const std::string& name);
void postHideCover(FeatureLayer& layer, const std::string& name);
// Hands a fight record to the host's fight page (as a replay when playback)
// and posts its showing on the cover layer.
void postShowFight(FeatureLayer& layer, const std::string& bytes, bool playback = false);
// The open route of a page module: the caller hands the page what it shows
// and the page takes it as it is entered, so no exit of a copy that leaves
// first can clear it (PageManager::open). A page opened this way declares
//   struct Opening { ... };  // what its callers hand it
//   void onOpen(const Opening& opening, host::PageContainer* shown);
// onOpen runs before the page's entry with `shown` nullptr, or, for the page
// standing on top and opened again, in place with its container: it then
// draws what the opening shows, with no exit and no entry requests. open
// posts the push like postPushPage; openNow pushes through the main frame at
// once, like pushPageNow.
template <class Page>
void open(FeatureLayer& layer, typename Page::Opening opening);
template <class Page>
void openNow(FeatureLayer& layer, typename Page::Opening opening);
// The route under both: a page by name, with what its copy takes at entry;
// `over`: each opening goes over the copy standing (PageManager::Copies).
void openPage(FeatureLayer& layer, const std::string& name, FeatureLayer::Opening opening, bool over, bool now);
// The reward list ("GoodsShowListPage") with Common's feed as it stands
// (Common::postPrepareRewardPage / showPrepareRewardPage): each opening goes
// over a list that stands.
void openRewardList(FeatureLayer& layer);
void openRewardListNow(FeatureLayer& layer);

// A tap whose request, once answered, takes the player to another page: the
// page that was tapped takes no further tap in this frame, as one that asked
// to leave, so that a second finger does not take the player elsewhere
// while the answer is on its way.
void leavesOnItsAnswer(FeatureLayer& layer);

// The generic help page with the rows of a help table (the data table of
// that name followed by ".txt": title in column 0, content in column 1),
// under the title key; pushed over the current page. A table that cannot be
// read is logged and shows an empty page.
void showTableHelp(FeatureLayer& layer, const std::string& helpName, const std::string& titleKey = "@Explanation");
// Fills the shared help rows of the help list page from a data table (entry
// number in column 0, name in 1, description in 2; rows without a number are
// skipped) unless another feature filled them already, then changes page to
// the help list page.
void showForgeEquipHelp(FeatureLayer& layer, const std::string& tableFile);

// Defines luaCreat_<page>: logs the line and routes the container's events
// to the handler (which the caller wraps with its guard).
void defineCreationHook(FeatureLayer& layer, std::string_view page, std::string logLine,
                        host::PageContainer::EventHandler handler);
// The same for a page with an answer table (named by the table): entering
// registers the table before the handler runs, leaving removes it after, and
// an answer the table declares goes to the table's handler instead of this
// one (Answers::routed).
void defineCreationHook(FeatureLayer& layer, const Answers& answers, std::string logLine,
                        host::PageContainer::EventHandler handler);
// Replaces the page's creation hook with one that logs its own line first and
// installs the same event function.
void defineOwnCreationHook(FeatureLayer& layer, CommonPage& page, std::string logLine);
// The creation hook of a page that writes no line when it is created.
void defineQuietCreationHook(FeatureLayer& layer, std::string_view page, host::PageContainer::EventHandler handler);
// The same for a page with an answer table, routed through it as above.
void defineQuietCreationHook(FeatureLayer& layer, const Answers& answers, host::PageContainer::EventHandler handler);

// True for the host's transport failures of a request (send failed, no
// connection, timeout, packet error).
bool isTransportFailure(std::string_view event);

// The tip of an empty list: a grey bitmap-font text over its black shadow,
// centred at `at` under `parent`.
void addShadowedTip(FeatureLayer& layer, host::Node& parent, const std::string& text, host::Point at);

// Hook argument i, nil when not given.
const host::Value& arg(const host::Args& args, std::size_t i);
// A text argument: nullopt for nil; a number by its decimal text.
std::optional<std::string> textArg(const host::Value& v);

// The container of a creation hook's first argument; nullptr when none.
host::PageContainer* creationContainer(const host::Args& args);

// A dialog that keeps one showing. Opened again while it shows (a double tap
// on its opener), it is redrawn with the newest parameters instead of being
// pushed a second time, and a button can tell whether its own callback asked
// again, in which case the dialog stays with the new question.
class OneShowing {
 public:
  // The showing's container, from its load or entry until its exit.
  void shown(host::PageContainer& c) {
    container_ = &c;
    pushing_ = false;
  }
  void gone() {
    container_ = nullptr;
    pushing_ = false;
  }
  host::PageContainer* container() const { return container_; }
  // Counts the openings.
  void opened() { ++openings_; }
  int openings() const { return openings_; }
  // One opening of the page `name` through the message bus: the showing
  // container, for the caller to draw again; else nullptr, with the push
  // posted unless one is on its way already. A push through the bus lands
  // after the opener returns: an opening before then only replaces the
  // parameters the entry will show.
  host::PageContainer* ask(FeatureLayer& layer, const std::string& name);

 private:
  host::PageContainer* container_ = nullptr;
  bool pushing_ = false;
  int openings_ = 0;
};

template <class M>
M* need(FeatureLayer& layer, std::string_view who) {
  M* m = layer.module<M>();
  if (!m) logNotBuilt(layer, who, M::kName);
  return m;
}

namespace detail {
template <class Page>
void open(FeatureLayer& layer, typename Page::Opening&& opening, bool now) {
  Page* page = need<Page>(layer, kKit);
  if (!page) return;
  openPage(
      layer, Page::kName,
      [page, opening = std::move(opening)](host::PageContainer* shown) { page->onOpen(opening, shown); }, false, now);
}
}  // namespace detail

template <class Page>
void open(FeatureLayer& layer, typename Page::Opening opening) {
  detail::open<Page>(layer, std::move(opening), false);
}
template <class Page>
void openNow(FeatureLayer& layer, typename Page::Opening opening) {
  detail::open<Page>(layer, std::move(opening), true);
}

}  // namespace fl::pages
