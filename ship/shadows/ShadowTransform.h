#pragma once
// Shadow inherit and transform, a panel of the activity hub: souls of one
// crew member become souls of another for source souls, medicine and gold.
// Inherit lowers the costs by the upgrade level of the target card the
// player owns; transform is limited by the server's transforms left per row.
// The state outlives the panel's exits: the hub creates the page afresh.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace ShadowTransform_pb {
class OPShadowTransformRet;
}  // namespace ShadowTransform_pb

namespace ship {

// One row of either table. A row whose cells do not all read as numbers is
// kept (positions match the server's transforms-left list) but never chosen.
struct ShadowRow {
  bool usable = false;
  int ID = 0;
  int fromSoulItemId = 0;
  std::int64_t fromCount = 0;
  int toShadowID = 0;
  std::int64_t diamondConsume = 0;
  int medicineItemId = 0;
  std::int64_t medicineCount = 0;
  double shadowDecreaseRate = 0;
  double itemDecreaseRate = 0;
  double diamondDecreaseRate = 0;
};

// Parses one table row; `decay` reads the three rate columns of the inherit table.
ShadowRow parseShadowRow(const host::TableReader& table, int row, bool decay);

// The cost of one soul obtained.
struct ShadowCost {
  std::int64_t souls = 0;
  std::int64_t medicine = 0;
  std::int64_t gold = 0;
};
// Each decayed cost floored on its own; not bounded below.
ShadowCost decayedCost(const ShadowRow& row, int upgradeLevel);
// The confirm caption: the gold in parentheses below 10000, bare from then on.
std::string confirmCaption(const std::string& text, std::int64_t gold);

class ShadowTransform final : public fl::Module {
 public:
  static constexpr const char* kName = "ShadowTransform";
  static constexpr const char* kLayout = "ShadowInheritance.ccbi";
  static constexpr const char* kInheritTable = "ShadowTransmit.txt";
  static constexpr const char* kTransformTable = "ShadowTransform.txt";
  static constexpr const char* kSelectKey = "ShadowTransformSelectSoul";
  static constexpr const char* kLeftTimeKey = "ShadowTransformLeftTime";
  static constexpr int Inherit = 1;
  static constexpr int Transmit = 2;
  static constexpr int A_SOUL = 32001;

  explicit ShadowTransform(fl::FeatureLayer& layer);

  struct Data {
    bool isFirstEnter = true;
    int transType = Inherit;
    int selectedSoulItemId = 0;
    std::int64_t selectedSoulId = 0;
    int transIdIndex = 1;
    std::int64_t shadowCount = 0;
    std::int64_t usedShadowNum = 0;
    std::int64_t usedItemNum = 0;
    std::int64_t diamondCount = 0;
    std::vector<int> leftTimesInfos;
    int version = 1;
    int adventureLeftTime = 1;
    std::optional<std::string> helpInfo;
  } ShadowTransformData;

  std::vector<ShadowRow> transmitConfig;
  std::vector<ShadowRow> transformConfig;
  std::int64_t ownShadowNum = 0;
  std::int64_t ownItemNum = 0;
  std::int64_t shadowConsume = 0;
  std::int64_t medicineConsume = 0;

  // The row index (from 1) of the first usable row of the current mode whose
  // source soul is the choice; 0 when none.
  int getTransIdIndex() const;
  // The transforms left of a transform row (from 1); a row the server's list
  // does not reach has none left.
  int leftTimes(int index) const;
  // The cost of one soul for the chosen row in the current mode.
  ShadowCost costPerSoul() const;
  // The largest count the player can pay for.
  std::int64_t affordable() const;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onInfo(host::PageContainer& c, const google::protobuf::Message& m);
  void recordResult(const ShadowTransform_pb::OPShadowTransformRet& m);
  void onResult(host::PageContainer& c, const google::protobuf::Message& m);
  void readTables();
  void clearChoice();
  void takeNewChoice();
  void countButton(host::PageContainer& c, int step);
  void pickSoul();
  void sendTransform();
  void updateLeftTime(host::PageContainer& c);
  void setConfirmState(host::PageContainer& c);
  void setMedicineCost(host::PageContainer& c, int itemId);
  void refreshPage(host::PageContainer& c);
  void setPageDefaultView(host::PageContainer& c);
  void onButtonRefreshPage(host::PageContainer& c);
  void setTotals();
  void readOwned();
  void msg(const std::string& key);

  const std::vector<ShadowRow>& rows() const;
  const ShadowRow* chosenRow() const;
  std::int64_t gold() const;
  std::int64_t soulCount() const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  fl::Guard guard_;
  int pickerTicket_ = 0;
};

}  // namespace ship
