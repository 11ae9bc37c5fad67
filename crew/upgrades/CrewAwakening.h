#pragma once
// The awakening panel of the activity hub and its candidate list: one crew
// member becomes the card its awakening row names, at level 1 and break
// level 0 with its rebirth count kept, for a number of awakening items; the
// unspent potential comes back as a reward, more of it with the energy item.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/Records.h"
#include "crew/growth/PickerList.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"

namespace CrewAwakening_pb {
class OPCrewAwakening;
class OPCrewAwakeningRet;
}  // namespace CrewAwakening_pb
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/ServerDateManager.h"

namespace crew {

// The awakening-table row of a card item id; nullptr when the table has none.
const host::TableItem* awakeningRow(fl::FeatureLayer& layer, std::int64_t itemId);

// The reward preview's two texts from the chosen member and its row.
struct AwakeningReward {
  std::string withoutItem;  // mUCItemNum1
  std::string extra;        // mUCItemNum2
};
// N and Y are the reward settings; Y is 0 with the toggle off.
AwakeningReward awakeningReward(const host::DiscipleInfo& member, const host::TableItem& row, double n, double y,
                                bool toggleOn);

class CrewAwakening final : public fl::Module {
 public:
  static constexpr const char* kName = "CrewAwakening";
  static constexpr const char* kLayout = "UpgradeCards.ccbi";
  static constexpr int kItemId = 1101003;
  static constexpr int kAdventureId = 38;

  explicit CrewAwakening(fl::FeatureLayer& layer);

  // CrewAwakeningSelectedItemInfo: a copy of the chosen member's record.
  std::optional<host::DiscipleInfo> selected;
  bool toCrewAwakenSelect = false;
  // The list's marked server id (0 = none) and the cell that shows it.
  std::int64_t contentSelectedItemid = 0;
  host::PageContainer* contentSelectedItem = nullptr;

  std::int64_t awakenedCrewId = 0;
  std::int64_t awakenedCrewItemid = 0;
  std::int64_t transCrewId = 0;
  bool itemEnough = false;
  bool potentialDrugSelectedFlag = false;
  int defaultFlag = -1;

 private:
  enum class Drawing { Normal, Selected, Awakened };
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onMessage(host::PageContainer& c);
  void clearSelection();
  void dropSelection();

  void drawShared(host::PageContainer& c, Drawing d, const host::TableItem* row);
  void drawNormal(host::PageContainer& c);
  void drawSelected(host::PageContainer& c);
  void drawAwakened(host::PageContainer& c);
  void drawReward(host::PageContainer& c);
  void blankBefore(host::PageContainer& c);
  void putCard(host::PageContainer& c, int slot, const host::TableItem* row, int level, int breakLevel);
  void flipToggle(host::PageContainer& c);

  void chooseDisciple();
  void awaken(host::PageContainer& c);
  void onAwakened(host::PageContainer& c, const CrewAwakening_pb::OPCrewAwakeningRet& m,
                  const CrewAwakening_pb::OPCrewAwakening* asked);
  void showFailure(int status);
  void requestHelp(host::PageContainer& c);
  void transferExp();
  double setting(const char* key) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::shared_ptr<host::PageContainer> cards_[2];
  // The member an awakening answer's request named, as the player's data
  // held it before the answer's records: what its animation starts from.
  std::optional<host::DiscipleInfo> memberBefore_;
  fl::Guard guard_;
};

class CrewAwakeningDiscipleSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "CrewAwakeningDiscipleSelect";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kRowLayout = "MemberReplaceContent.ccbi";
  static constexpr int kAdventurePageType = 123;

  using Filter = std::function<bool(const host::DiscipleInfo&)>;
  // Whether a comes before b, given the direction flag.
  using Comparator = std::function<bool(const host::DiscipleInfo&, const host::DiscipleInfo&, bool descending)>;

  struct Entry {
    int flag = 0;
    host::DiscipleInfo content;
    std::int64_t lessAwakeningLevel = -1;
    std::int64_t lessAwakeningBreakLevel = -1;
  };

  explicit CrewAwakeningDiscipleSelect(fl::FeatureLayer& layer);

  void setList(const std::vector<host::DiscipleInfo>& list, const Filter& filter = {}, Comparator sortFunc = {},
               std::optional<bool> descending = {});
  // S (quality 5) counted as 0, then the item id; the flag reverses both.
  bool sortByQuality(const host::DiscipleInfo& a, const host::DiscipleInfo& b, bool descending) const;

  struct Status {
    std::optional<std::string> title;
    std::optional<std::string> prevPage;
  } status;

  const std::vector<Entry>& entries() const { return order_; }

 private:
  fl::LifeCycle lifeCycle();
  host::PageContainer::EventHandler pageHandler();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void rebuild(host::PageContainer& c);
  void sortAllCells();
  void createCell(host::PageContainer& cell);
  void onSelected(host::PageContainer& cell);
  void confirm();
  const Entry* entryOf(const host::PageContainer& cell) const;
  CrewAwakening* panel() const;

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  PickerList view_;
  std::vector<host::DiscipleInfo> records_;
  std::vector<Entry> order_;
  Comparator sortFunc_;
  bool descending_ = false;
  bool clickConfirm_ = false;
  fl::Guard guard_;
};

}  // namespace crew
