#pragma once
// The helper table that almost every page calls: language strings and
// settings, the board, setters that change several controls by name, number
// rounding, table helpers, the shared list recipe, time formats, qualities,
// reward previews, resource details and help pages.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/RewardStrings.h"

namespace fl {

// Control name to the value a setter applies to it.
using ControlMap = std::map<std::string, host::Value>;

// A protocol reward record (itemType, itemId, count) as the preview and
// quality helpers take it.
struct RewardItem {
  int itemType = 0;
  int itemId = 0;
  std::int64_t count = 0;
  friend bool operator==(const RewardItem&, const RewardItem&) = default;
};

inline int rewardItemType(const RewardItem& r) { return r.itemType; }
inline int rewardItemId(const RewardItem& r) { return r.itemId; }
inline std::int64_t rewardCount(const RewardItem& r) { return r.count; }
template <class M>
  requires requires(const M& m) { m.itemtype(); m.itemid(); m.count(); }
int rewardItemType(const M& m) { return m.itemtype(); }
template <class M>
  requires requires(const M& m) { m.itemid(); }
int rewardItemId(const M& m) { return m.itemid(); }
template <class M>
  requires requires(const M& m) { m.count(); }
std::int64_t rewardCount(const M& m) { return m.count(); }

// One entry of the goods preview list.
struct GoodsEntry {
  int type = 0;
  std::string name;
  std::string icon;
  std::int64_t count = 0;
  int quality = 0;
  std::optional<int> itemId;  // only where the filling function sets it
};

// The goods preview's input (shown by GoodsShowListPage).
struct GoodsViewFeed {
  std::optional<std::string> mTitle = "@PackPreviewTitleView";
  std::optional<std::string> mMsgContent = "@PackPreviewMsgView";
  std::vector<GoodsEntry> mViewGoodsListInfo;
};

// A row of the generic help page.
struct HelpRecord {
  std::string title;
  std::optional<std::string> content;
  friend bool operator==(const HelpRecord&, const HelpRecord&) = default;
};

// The generic help page's input (CommonHelpPage).
struct HelpPageInput {
  std::vector<HelpRecord> rows;
  std::string title;
  // Stores the rows and looks the title key up at once ("@Explanation" by default).
  void set(host::Language& language, std::vector<HelpRecord> helpInfo, std::optional<std::string> titleKey = {});
};

// A row of the table help page (ForgeEquipHelpPage).
struct ForgeHelpEntry {
  std::string name;
  std::string describe;
  friend bool operator==(const ForgeHelpEntry&, const ForgeHelpEntry&) = default;
};

// The suit bonus shown beside an item.
struct SuitRecord {
  double type = 0;
  host::Value value;
  int itemID = 0;
};

// Where isInTable found the value: no position at all for an empty list.
struct InTable {
  bool found = false;
  std::optional<int> position;
  friend bool operator==(const InTable&, const InTable&) = default;
};

class Common final : public Module {
 public:
  static constexpr const char* kName = "common";
  explicit Common(FeatureLayer& layer);

  // Tag of the seed and soul badges on an item icon.
  static constexpr int kBadgeTag = 9999;

  // --- text and settings
  std::string getLanguageString(const std::string& key, const std::vector<host::Value>& values = {}) const;
  template <class V, class... Rest>
    requires(!std::is_same_v<std::decay_t<V>, std::vector<host::Value>>)
  std::string getLanguageString(const std::string& key, const V& first, const Rest&... rest) const {
    return getLanguageString(key, std::vector<host::Value>{host::Value(first), host::Value(rest)...});
  }
  static std::string fill(std::string_view text, const std::vector<host::Value>& values) { return fl::fill(text, values); }
  std::string getSettingVar(const std::string& key) const;
  host::Color3B getColorFromSetting(const std::string& key) const;
  static std::string trim(const host::Value& v) { return fl::trim(v); }
  static double stringToInt(std::string_view digits);
  std::string getShortStringByLength(const std::string& text, int limit) const;
  std::string stringAutoReturn(const std::string& text, int width) const;
  // printf conventions ("%d", "%s", "%5.2f", "%%"); a conversion without a
  // value is written as it stands.
  void log(std::string_view format, const std::vector<host::Value>& values = {}) const;
  static std::string format(std::string_view format, const std::vector<host::Value>& values);

  // --- board
  void setBlackBoardVariable(const host::Value& key, const host::Value& value);
  std::optional<std::string> getBlackBoardVariable(const host::Value& key, bool remove = false);

  // --- control setters: a control the layout lacks is logged and skipped
  void setStringForLabel(host::PageContainer* container, const ControlMap& controls);
  void setStringForTTFLabel(host::PageContainer* container, const ControlMap& controls);
  void setTextureForSprite(host::PageContainer* container, const ControlMap& controls);
  void setScaleForNodes(host::PageContainer* container, const ControlMap& controls);
  void setButtonsEnabled(host::PageContainer* container, const ControlMap& controls);
  void setButtonsSelected(host::PageContainer* container, const ControlMap& controls);
  void setNormalImageForMenuImage(host::PageContainer* container, const ControlMap& controls);
  void setDisabledImageForMenuImage(host::PageContainer* container, const ControlMap& controls);
  static void setNodeVisible(host::Node* node, bool flag);

  // --- numbers
  static double round45(const host::Value& v);
  static host::Value setPrecision(const host::Value& n, const host::Value& precision);
  static std::int64_t getPowSize(std::int64_t num);

  // --- tables
  static std::shared_ptr<host::Table> table_combine(const std::vector<host::Value>& keys,
                                                    const std::vector<host::Value>& values);
  static std::shared_ptr<host::Table> table_merge(const std::vector<std::shared_ptr<host::Table>>& tables);
  template <class K, class V>
  static std::map<K, V> table_merge(std::initializer_list<std::map<K, V>> maps) {
    std::map<K, V> out;
    for (const auto& m : maps)
      for (const auto& [k, v] : m) out.insert_or_assign(k, v);
    return out;
  }
  static void table_map(host::Table& table, const std::function<host::Value(const host::Value&)>& fn);
  static std::vector<host::Value> table_keys(const host::Table& table);
  static std::vector<host::Value> table_values(const host::Table& table);
  static bool table_isEmpty(const host::Table& table);
  template <class T, class U>
  static InTable isInTable(const std::vector<T>& list, const U& value) {
    if (list.empty()) return {false, std::nullopt};
    for (std::size_t i = list.size(); i-- > 0;)
      if (list[i] == value) return {true, static_cast<int>(i + 1)};
    return {false, 0};
  }
  static host::Value deepCopy(const host::Value& v) { return fl::deepCopy(v); }

  // --- reward strings and comma lists
  static std::vector<ParsedReward> parseRewardConfig(std::string_view str, std::string_view entrySep = ",",
                                                     std::string_view partSep = ":") {
    return fl::parseRewardConfig(str, entrySep, partSep);
  }
  static std::vector<std::string> parseConfigString(const host::Value& list) { return fl::parseConfigString(list); }
  static std::vector<host::Value> parseConfigString(const host::Value& list, const host::Value& converter) {
    return fl::parseConfigString(list, converter);
  }

  // --- player-data answers
  bool hasSelectedDisciple(std::optional<std::int64_t> id);
  bool hasSelectedNoxpod(std::optional<std::int64_t> id);
  bool isInPetBattleList(const host::Value& petId);
  std::optional<int> getAdventureIdByTag(std::int64_t tag);
  std::int64_t getToolsCount(int itemId);

  // --- the shared list recipe (page list fields on the container)
  void initScrollView(host::PageContainer* container, const std::string& scrollViewName, int setupSize = 3,
                      int extra = 3);
  void clearScrollView(host::PageContainer* container);
  void deleteScrollView(host::PageContainer* container);
  bool createCommonScrollview(host::PageContainer* container, const std::string& scrollViewName);
  void deleteCommonScrollview(host::PageContainer* container, const std::string& scrollViewName);
  void buildItems(host::PageContainer* container, int rowCount, const std::string& cellLayout,
                  host::PageContainer::EventHandler handler);
  void buildScrollViewHorizontalAscend(host::PageContainer* container, int rowCount, const std::string& cellLayout,
                                       host::PageContainer::EventHandler handler, double gap = 100);

  // A list without page list fields: element 1 at the bottom, the list open
  // at the top. Each cell event gets the element of the row the cell shows at
  // that moment (nullptr past the end).
  template <class T>
  void Global_FillScrollViewContent(std::vector<T> elements, host::ScrollView& view, const std::string& cellLayout,
                                    std::function<void(const std::string&, host::PageContainer&, const T*)> handler) {
    if (!handler) return;
    auto rows = std::make_shared<const std::vector<T>>(std::move(elements));
    const int n = static_cast<int>(rows->size());
    fillScrollView(n, view, cellLayout, [rows, handler](const std::string& ev, host::PageContainer& cell, int row) {
      const T* element = row >= 1 && row <= static_cast<int>(rows->size()) ? &(*rows)[static_cast<std::size_t>(row - 1)] : nullptr;
      handler(ev, cell, element);
    });
  }
  // The core of the filler: the handler gets the row (mID) a cell shows.
  void fillScrollView(int rowCount, host::ScrollView& view, const std::string& cellLayout,
                      std::function<void(const std::string&, host::PageContainer&, int row)> handler);
  void Global_SetFightArrti(host::PageContainer* container, double type, const host::Value& value,
                            const std::string& typeNode, const std::string& valueNode);
  void Global_RefreshSuitEffect(host::PageContainer* container, const SuitRecord& suit, const std::string& typeNode,
                                const std::string& valueNode);

  // --- time
  static std::string secondsToHHMMSS(double seconds);
  std::string second2DateString(double seconds) const;
  std::string second2DateHourString(double seconds) const;
  std::string secondToDateXXYY(double seconds) const;
  static void appendTimePart(std::vector<std::string>& list, double value, const std::string& unit, bool allowZero);
  void updateTimeWithKeyAndFormatFunc(host::PageContainer* container, const std::string& timerKey,
                                      const std::string& labelName,
                                      const std::function<std::string(double)>& formatter = nullptr);
  double getLeftTimeByKey(const std::string& timerKey) const;
  bool isCrossDay(std::optional<std::int64_t> time) const;
  bool isDifferendDay(std::int64_t a, std::int64_t b) const;
  std::int64_t getLocalTime() const;

  // --- quality
  // 1 to 5; anything else (absent, no number, out of range) counts as 4.
  static int normalizeQuality(const host::Value& quality);
  static int compareQuality(const host::Value& a, const host::Value& b);
  // S first, then A, B, C, D.
  template <class Rewards>
  void comparQuality(Rewards& rewards) const {
    std::stable_sort(rewards.begin(), rewards.end(), [this](const auto& a, const auto& b) {
      return sortKey(a) < sortKey(b);
    });
  }
  // D first, then C, B, A, S; equal qualities by item id, ascending.
  template <class Rewards>
  void ReverseSortQuality(Rewards& rewards) const {
    std::stable_sort(rewards.begin(), rewards.end(), [this](const auto& a, const auto& b) {
      int ka = sortKey(a), kb = sortKey(b);
      if (ka != kb) return ka > kb;
      return rewardItemId(a) < rewardItemId(b);
    });
  }
  void setQualityColor(host::Node* node, const host::Value& quality);
  void setFrameQuality(host::MenuItemImage* frame, const host::Value& quality);
  void setScaleByResInfoType(host::Node* node, const host::Value& type, std::optional<double> scale = {});
  static bool checkRewardScale(int mainType);

  // --- reward previews and details
  template <class Range>
  static std::vector<RewardItem> rewardItems(const Range& records) {
    std::vector<RewardItem> out;
    for (const auto& r : records) out.push_back({rewardItemType(r), rewardItemId(r), rewardCount(r)});
    return out;
  }
  std::string getRewardsDesc(const std::vector<RewardItem>* rewards) const;
  void prepareRewardPage(const std::vector<RewardItem>& rewards, const std::optional<std::string>& title = {},
                         const std::optional<std::string>& message = {});
  void prepareRewardPage2(const std::vector<RewardItem>& rewards, const std::optional<std::string>& title = {},
                          const std::optional<std::string>& message = {});
  void showRewardPage(const std::vector<RewardItem>& rewards, const std::optional<std::string>& title = {},
                      const std::optional<std::string>& message = {});
  // Opens the reward list with the feed as it stands. Each opening lists
  // what the feed held then and goes over a list that stands (closing it
  // shows the one before); the feed keeps what was filled last for the
  // callers that read it after the close. post... opens it once the event
  // being handled is done.
  void showPrepareRewardPage();
  void postPrepareRewardPage();
  void showRewardPage2(const std::string& rewardStr, const std::optional<std::string>& title,
                       const std::optional<std::string>& message);
  void showGiftPackage(int itemId);
  void showGiftPackageWithTitle(int itemId, const std::optional<std::string>& title,
                                const std::optional<std::string>& message = {});
  void showResInfo(int type, int itemId);

  // --- help pages, badges, icons
  void goHelpPage(const std::string& helpString);
  void showHelpPage(const std::string& helpFile, const std::string& pageName);
  void addSeedIcon(const host::Value& type, const host::Value& itemId, host::Node* icon);
  void addSoulIcon(int mainType, host::Node* icon);
  std::string getFightAttrIconById(int attrId, bool noneAdd = false) const;

  // --- the inputs of the shared preview and help pages
  GoodsViewFeed GoodsViewPage;
  // The feed the reward list's next copy lists, handed over as it opens.
  std::optional<GoodsViewFeed> openedGoodsView;
  HelpPageInput CommonHelpPageVar;
  std::map<int, ForgeHelpEntry> ForgeEquipHelpInfo;
  std::string HelpPageName = "AdventurePage";

 private:
  // Quality of a reward record mapped for sorting: S 0, A 1, B 2, C 3, D 4.
  int qualitySortKey(int itemType, int itemId, std::int64_t count) const;
  template <class R>
  int sortKey(const R& r) const {
    return qualitySortKey(rewardItemType(r), rewardItemId(r), rewardCount(r));
  }
  // A tool's contents when it is a gift pack; nullopt otherwise.
  std::optional<std::string> giftPackContents(int itemId) const;
  template <class Control>
  void applyControls(host::PageContainer* container, const ControlMap& controls,
                     Control* (host::PageContainer::*lookup)(const std::string&), const char* missingLog,
                     const std::function<void(Control&, const host::Value&)>& apply);
  void defineHooks();

  FeatureLayer& layer_;
  host::Host& host_;
};

}  // namespace fl
