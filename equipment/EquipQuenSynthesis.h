#pragma once
// The set synthesis tab of the promotion hub: one piece is transformed into
// one of three set variants for a material cost read from a table.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "EquipFactory_pb.pb.h"
#include "equipment/EquipPicker.h"
#include "equipment/EquipPromotionTab.h"

namespace fl::equip {

class EquipQuenSynthesis final : public EquipPromotionTab {
 public:
  static constexpr const char* kName = "EquipQuenSynthesis";
  static constexpr const char* kLayout = "EquipQuenSynthesis.ccbi";
  static constexpr const char* kTable = "EquipPantsuitTransform.txt";

  // A row of the transform table.
  struct Transform {
    int sourceId = 0;
    int type = 0;
    int targetId = 0;
    std::string needTools;
  };

  explicit EquipQuenSynthesis(FeatureLayer& layer);

  // EquipQuenSynthesisStatus.equipList, in row order.
  std::vector<Transform> equipList;
  // EquipQuenSynthesisFlags.
  std::int64_t selectEquipId = 0;
  // Per set type: 9 nothing chosen, 2 no transform, 0 available, 1 chosen.
  std::array<int, 3> chooseFlag{9, 9, 9};
  int realSourceEquipItemId = 0;
  int sourceEquipItemId = 0;
  std::array<std::optional<int>, 3> targetEquipItemId;

  void readTables(host::PageContainer& c) override;
  host::PageContainer& getNode(host::PageContainer& c) override;
  void initNeedTools(host::PageContainer& c) override;
  void onInitParam(host::PageContainer& c) override;
  void refreshPage(host::PageContainer* c) override;
  void onExit(host::PageContainer& c) override;
  void showEquipList(host::PageContainer& c) override;
  std::int64_t* selection() override { return &selectEquipId; }

  EquipFilter equipFilter() const;
  void onReceiveOPDoEquipPantsuitTransformRet(const EquipFactory_pb::OPDoEquipPantsuitTransformRet& msg);
  // What a synthesis gives and takes of the player's data.
  void recordSynthesis(const EquipFactory_pb::OPDoEquipPantsuitTransformRet& msg);

 private:
  // Set button n (1 to 3): a refusal, the choice of the type, or the transform.
  void onChooseFlag(int n);
  void drawButtons();
  int chosenItemId() const;
};

}  // namespace fl::equip
