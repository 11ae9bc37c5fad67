// The shared list recipe, the list filler, the attribute helpers and the
// time formats of the helper table.
#include <cmath>

#include "framework/common/Common.h"
#include "framework/common/ListRows.h"
#include "host/ServerDateManager.h"

namespace fl {

namespace {
// These three container fields are the whole state of the shared recipe, so a container holds one
// such list at a time; a second initScrollView replaces the first.
constexpr const char* kScrollView = "mScrollView";
constexpr const char* kRootNode = "mScrollViewRootNode";
constexpr const char* kFacade = "m_pScrollViewFacade";

// Gives null when the field is unset or holds another kind of node, which the builders treat as a
// list that was not set up.
host::ScrollView* pageScrollView(host::PageContainer& c) {
  return dynamic_cast<host::ScrollView*>(c.getNodeField(kScrollView));
}

}  // namespace

// Must run before buildItems and buildScrollViewHorizontalAscend. The fields are written after
// both the view and its facade are known to exist, so a failed call leaves the container as it
// was. The facade is initialised before it is moved, because the container owns it from then on.
void Common::initScrollView(host::PageContainer* container, const std::string& scrollViewName, int setupSize,
                            int extra) {
  if (!container) return;
  host::ScrollView* view = container->getVarScrollView(scrollViewName);
  if (!view) return;
  auto facade = host_.createScrollViewFacade(*view);
  if (!facade) return;
  facade->init(setupSize, extra);
  container->setNodeField(kScrollView, view);
  container->setNodeField(kRootNode, view->getContainer());
  container->setFacadeField(kFacade, std::move(facade));
}

// Empties the list but keeps its fields, so it can be built again without another initScrollView.
// Parts that are not set are skipped, which makes a call before the setup harmless.
void Common::clearScrollView(host::PageContainer* container) {
  if (!container) return;
  if (auto* facade = container->getFacadeField(kFacade)) facade->clearAllItems();
  if (auto* root = container->getNodeField(kRootNode)) root->removeAllChildren();
}

void Common::deleteScrollView(host::PageContainer* container) {
  if (!container) return;
  // Clearing has to come first: clearScrollView finds the facade and the root node through the
  // fields that are reset below.
  clearScrollView(container);
  container->setFacadeField(kFacade, nullptr);
  container->setNodeField(kScrollView, nullptr);
  container->setNodeField(kRootNode, nullptr);
}

// Stores a view under its own name and makes no facade, so several can stand on one container:
// "mList" fills the fields "mList" and "mListRootNode". The name "mScrollView" would land on the
// fields that initScrollView uses.
bool Common::createCommonScrollview(host::PageContainer* container, const std::string& scrollViewName) {
  if (!container) return false;
  host::ScrollView* view = container->getVarScrollView(scrollViewName);
  if (!view) return false;
  container->setNodeField(scrollViewName, view);
  container->setNodeField(scrollViewName + "RootNode", view->getContainer());
  return true;
}

void Common::deleteCommonScrollview(host::PageContainer* container, const std::string& scrollViewName) {
  if (!container) return;
  // The children go before the fields are reset, since the root node is reached through its field.
  if (auto* root = container->getNodeField(scrollViewName + "RootNode")) root->removeAllChildren();
  container->setNodeField(scrollViewName, nullptr);
  container->setNodeField(scrollViewName + "RootNode", nullptr);
}

void Common::buildItems(host::PageContainer* container, int rowCount, const std::string& cellLayout,
                        host::PageContainer::EventHandler handler) {
  // With 0 rows this returns before touching the list, so rows built earlier stay; a caller whose
  // data became empty has to call clearScrollView.
  if (!container || rowCount <= 0 || cellLayout.empty() || !handler) return;
  host::CCReViScrollViewFacade* facade = container->getFacadeField(kFacade);
  host::ScrollView* view = pageScrollView(*container);
  if (!facade || !view) {
    layer_.log("buildItems: " + container->pageName() + " has no list; call initScrollView first");
    return;
  }
  lists::buildColumn(host_, *facade, view, lists::numberedRows(rowCount, true), cellLayout, handler);
}

// Lays the cells out from left to right, with row 1 at x = 0 and gap between neighbours. It needs
// the fields set by initScrollView and, like buildItems, leaves the list untouched for 0 rows.
void Common::buildScrollViewHorizontalAscend(host::PageContainer* container, int rowCount,
                                             const std::string& cellLayout, host::PageContainer::EventHandler handler,
                                             double gap) {
  if (!container || rowCount <= 0 || cellLayout.empty() || !handler) return;
  host::CCReViScrollViewFacade* facade = container->getFacadeField(kFacade);
  host::ScrollView* view = pageScrollView(*container);
  if (!facade || !view) {
    layer_.log("buildScrollViewHorizontalAscend: " + container->pageName() + " has no list; call initScrollView first");
    return;
  }
  // The cells are made before the rows because the positions and the content width depend on their
  // size.
  const lists::LiveCells live =
      lists::makeLiveCells(host_, *facade, static_cast<std::size_t>(rowCount), cellLayout, handler);
  const float g = static_cast<float>(gap);
  const host::Size cell = live.size;
  std::vector<host::CCReViSvItemData> rows;
  rows.reserve(static_cast<std::size_t>(rowCount));
  // Row numbers i start at 1 while the column index k starts at 0. With a cell width of 200 and a
  // gap of 100, three rows stand at x = 0, 300 and 600.
  for (int i = 1, k = 0; i <= rowCount; ++i, ++k) rows.push_back({i, i, {(cell.width + g) * static_cast<float>(k), 0}});
  lists::addRows(*facade, rows, live.cells);
  const float r = static_cast<float>(rowCount);
  // There is one gap fewer than there are cells: 3 cells of 200 with gaps of 100 give 200 * 3 +
  // 100 * 2 = 800, which is where the last cell ends.
  view->setContentSize({cell.width * r + g * (r - 1), cell.height});
  view->setContentOffset({0, 0});
  // This position counts from 0, so the last of three rows is 2.
  facade->setDynamicItemsStartPosition(rowCount - 1);
  view->forceRecaculateChildren();
  host_.scriptMath().setSwallowsTouches(view);
}

void Common::fillScrollView(int rowCount, host::ScrollView& view, const std::string& cellLayout,
                            std::function<void(const std::string&, host::PageContainer&, int row)> handler) {
  // Unlike buildItems, a row count of 0 is not stopped here but goes on to buildColumn.
  if (!handler || cellLayout.empty()) return;
  // Not kept here: the host keeps the facade alive while its list is shown.
  auto facade = host_.createScrollViewFacade(view);
  if (!facade) return;
  facade->init(6, 6);
  // The element is looked up when the event comes, by the row the cell shows
  // then: a recycled cell draws its new row, not its first one.
  const host::PageContainer::EventHandler byShownRow = [handler](const std::string& ev, host::PageContainer& c) {
    const host::CCReViSvItemData* shown = c.getItemDate();
    // Row 0 stands for a cell without item data. Global_FillScrollViewContent accepts rows from 1
    // to the size of the list, so it passes its handler a nullptr element then.
    handler(ev, c, shown ? shown->mID : 0);
  };
  lists::buildColumn(host_, *facade, &view, lists::numberedRows(rowCount, false), cellLayout, byShownRow);
}

void Common::Global_SetFightArrti(host::PageContainer* container, double type, const host::Value& value,
                                  const std::string& typeNode, const std::string& valueNode) {
  if (!container) return;
  // A type of 0 or less, or one that is no number, hides both controls.
  const bool shown = type > 0;
  host::Sprite* icon = container->getVarSprite(typeNode);
  host::Label* label = container->getVarLabelBMFont(valueNode);
  if (!icon) layer_.log("no such var sprite ====>" + typeNode);
  if (!label) layer_.log("noSuchLabelBMFont====>" + valueNode);
  // Icon and label are handled apart, so a layout that lacks one still gets the other updated.
  if (icon) icon->setVisible(shown);
  if (label) label->setVisible(shown);
  // Leaving here keeps the old texture and text on the hidden controls and avoids looking up a
  // setting for a type that has none to show.
  if (!shown) return;
  if (icon) icon->setTexture(getSettingVar("HandbookBuffType" + numberToText(type)));
  if (label) label->setString(valueText(value));
}

void Common::Global_RefreshSuitEffect(host::PageContainer* container, const SuitRecord& suit,
                                      const std::string& typeNode, const std::string& valueNode) {
  if (!container) return;
  Global_SetFightArrti(container, suit.type, suit.value, typeNode, valueNode);
  // Runs after the shared setter, which has already logged a missing label, so nothing is logged
  // again. White marks an active suit effect and black an inactive one; the colour is set even
  // while the label is hidden.
  if (host::Label* label = container->getVarLabelBMFont(valueNode)) {
    const bool active = host_.serverData().isHaveSuitEffect(suit.itemID);
    label->setColor(active ? host::Color3B{255, 255, 255} : host::Color3B{0, 0, 0});
  }
}

// --- time

namespace {
// Pads but never cuts: 7 gives "07", while 100 stays "100".
std::string twoDigits(double v) { return (v < 10 ? "0" : "") + numberToText(v); }

// Hours, minutes and seconds of the host's "H:MM:SS" text; a missing part is 0.
struct Hms {
  double hours = 0, minutes = 0, seconds = 0;
};
// Parts are taken from the left, so a text with a single part counts as hours. "1:02:03" gives 1,
// 2 and 3; as numbers they lose their leading zeros. Hours may go past 24 and are split into days
// in daysAndHours.
Hms readHms(const std::string& text) {
  auto parts = Split(text, ":");
  Hms t;
  if (parts.size() > 0) t.hours = toNumber(parts[0]).value_or(0);
  if (parts.size() > 1) t.minutes = toNumber(parts[1]).value_or(0);
  if (parts.size() > 2) t.seconds = toNumber(parts[2]).value_or(0);
  return t;
}

// A countdown past its end shows the end: a negative time (a timer that ran
// out between two ticks, an end already behind the server time) or one that
// is no number counts as 0, never as a negative or wrapped time.
double timeLeft(double s) { return std::isfinite(s) && s > 0 ? s : 0; }

// The clamp keeps the double inside the 64-bit range before the conversion.
std::int64_t wholeSeconds(double s) {
  return toIntegerClamped<std::int64_t>(std::clamp(s, -9.2e18, 9.2e18));
}

// The days and hours of a time with their unit texts; empty below an hour.
std::string daysAndHours(const Hms& t, host::Language& lang) {
  std::string out;
  if (t.hours > 0) {
    // From 24 hours on, days are split off: 50 hours give 2 days and 2 hours. The hour part is
    // written even when it is 0, so 24 hours give 1 day and 0 hours.
    if (t.hours >= 24) out += numberToText(std::floor(t.hours / 24)) + lang.getString("@Days");
    out += numberToText(std::fmod(t.hours, 24)) + lang.getString("@Hour");
  }
  return out;
}
}  // namespace

// Takes whole hours out first, then whole minutes from the rest: 3725 gives 1, 2 and 5, so
// "01:02:05". Days are not split off, so 360000 reads "100:00:00". Seconds are not rounded down,
// so a fraction stays in the last part.
std::string Common::secondsToHHMMSS(double second) {
  second = timeLeft(second);
  const double h = std::floor(second / 3600);
  const double m = std::floor((second - 3600 * h) / 60);
  const double s = second - 3600 * h - 60 * m;
  return twoDigits(h) + ":" + twoDigits(m) + ":" + twoDigits(s);
}

std::string Common::second2DateString(double second) const {
  Hms t = readHms(host_.maths().formatSecondsToTime(wholeSeconds(timeLeft(second))));
  auto& lang = host_.language();
  std::string out = daysAndHours(t, lang);
  // Minutes are written, even as 0, once there are hours, so no unit is missing in the middle:
  // 3605 seconds give 1 hour, 0 minutes, 5 seconds. Seconds are written in every case, so a
  // finished countdown still shows a text.
  if (t.hours > 0 || t.minutes > 0) out += numberToText(t.minutes) + lang.getString("@Minute");
  out += numberToText(t.seconds) + lang.getString("@Second");
  return out;
}

// Drops minutes and seconds, so anything below an hour gives an empty text that the caller has to
// expect.
std::string Common::second2DateHourString(double second) const {
  return daysAndHours(readHms(host_.maths().formatSecondsToTime(wholeSeconds(timeLeft(second)))), host_.language());
}

// Shows at most the two largest units that are not 0. Zero units are skipped, so the two need not
// be neighbours: 86405 seconds give 1 day and 5 seconds.
std::string Common::secondToDateXXYY(double second) const {
  second = timeLeft(second);
  const double h = std::floor(second / 3600);
  const double d = std::floor(h / 24);
  const double m = std::floor((second - 3600 * h) / 60);
  const double s = second - 3600 * h - 60 * m;
  auto& lang = host_.language();
  const std::pair<double, const char*> parts[] = {{d, "@Days"}, {h - 24 * d, "@Hour"}, {m, "@Minute"}, {s, "@Second"}};
  std::vector<std::string> got;
  for (const auto& [value, unit] : parts) {
    if (value > 0) got.push_back(numberToText(value) + lang.getString(unit));
    // Stops at the second unit found; after the loop there is one unit or none, and none means the
    // time is over.
    if (got.size() == 2) return got[0] + got[1];
  }
  if (got.size() == 1) return got[0];
  return lang.getString("@TimeEnd");
}

// Zero is added when allowZero is set; a negative value, or one that is no number, adds nothing
// either way.
void Common::appendTimePart(std::vector<std::string>& list, double value, const std::string& unit, bool allowZero) {
  if (value > 0 || (allowZero && value >= 0)) list.push_back(numberToText(value) + unit);
}

// An unknown timer reads as 0, so callers cannot tell it from one that has just run out.
double Common::getLeftTimeByKey(const std::string& timerKey) const {
  auto& timers = host_.timers();
  return timers.hasKey(timerKey) ? timers.getTimeLeft(timerKey) : 0;
}

void Common::updateTimeWithKeyAndFormatFunc(host::PageContainer* container, const std::string& timerKey,
                                            const std::string& labelName,
                                            const std::function<std::string(double)>& formatter) {
  const double left = getLeftTimeByKey(timerKey);
  // The text is made before the container is checked, so the formatter runs even when there is no
  // container to show it on.
  const std::string text = formatter ? formatter(left) : numberToText(left) + host_.language().getString("@Second");
  if (!container) return;
  if (host::Label* label = container->getVarLabelBMFont(labelName)) label->setString(text);
}

bool Common::isDifferendDay(std::int64_t a, std::int64_t b) const {
  // Compares the part before the first space of the host's date text, so the time of day does not
  // count. Taking element 0 relies on Split giving at least one part.
  auto datePart = [this](std::int64_t t) { return Split(host_.maths().formatTimeToDate(t), " ")[0]; };
  return datePart(a) != datePart(b);
}

// An absent time counts as the same day. The comparison is with the server's clock, not the one
// getLocalTime reads, and a time on a later day counts as crossed just like an earlier one.
bool Common::isCrossDay(std::optional<std::int64_t> time) const {
  if (!time) return false;
  return isDifferendDay(*time, host_.gamePrecedure().getServerTime());
}

std::int64_t Common::getLocalTime() const { return host_.gamePrecedure().getLocalTime(); }

}  // namespace fl
