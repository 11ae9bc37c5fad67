#pragma once
// The two pet treasure boxes: each opens once or ten times for gold, and a
// single open is free while free opens are left and the box is not cooling
// down. An open plays the box animation, then shows its rewards on a result
// page; new pets among them are revealed one by one.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "OpenPetTreasure_pb.pb.h"
#include "UserRewardInfo_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace pets {

using BoxInfo = OpenPetTreasure_pb::OPPetTreasureInfoRet::BoxInfo;
using BoxReward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;

// PetTreasureBoxData: the box page's state, new on every entry.
struct PetTreasureBoxData {
  int boxID = 0, count = 0;  // of the last open request
  std::vector<BoxInfo> boxInfo;
  // The reward push of the last open; absent until one came.
  std::optional<std::vector<BoxReward>> reward;
  std::array<bool, 3> inCD{};  // boxes 1 and 2
  // While the one-open result page shows: redraws its cost line.
  std::function<void()> fillCostinfo;
};

class PetTreasureBoxPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTreasureBoxPage";
  static constexpr const char* kLayout = "PetChestPage.ccbi";
  static constexpr int kBoxes = 2;
  explicit PetTreasureBoxPage(fl::FeatureLayer& layer);

  static std::string countdownKey(int box) { return "PET_TREASURE_BOX_LEFT_TIME_" + std::to_string(box); }
  // Sends an open and records what it asked for.
  void OpenTreaureBox(int boxID, int count);
  // Absent while the page is not entered.
  std::shared_ptr<PetTreasureBoxData> state;
  // The box's row of "PetTreasureBox.txt" as numbers: one price, ten price, free opens.
  struct Prices {
    double onePrice = 0, tenPrice = 0, freeTime = 0;
  };
  Prices prices(int box);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onOpened(host::PageContainer& c, const OpenPetTreasure_pb::OPOpenPetTreasureRet& m,
                const OpenPetTreasure_pb::OPOpenPetTreasure* asked);
  void onRewards(host::PageContainer& c, const UserRewards_pb::OPUserRewardRet& m);
  void drawBoxes(host::PageContainer& c, const OpenPetTreasure_pb::OPPetTreasureInfoRet& info);
  void drawFree(host::PageContainer& c, int box, int restTime);
  void endCoolDown(int box, int generation);
  void showBoxControls(host::PageContainer& c, bool on);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  // A box's pending cool-down end: a drawing that starts another makes the
  // earlier one stale (generation); `end` is the host's running time it is
  // due at, 0 when none is pending; `rest` the free opens shown after it.
  struct CoolDown {
    int generation = 0;
    double end = 0;
    int rest = 0;
  };
  std::array<CoolDown, 3> cool_{};
  fl::Guard guard_;
};

}  // namespace pets
