#pragma once
// The refine and evolution tab of the promotion hub: a piece is refined until
// its progress is full, then evolved into the next item of the evolution table.
#include <cstdint>
#include <map>
#include <string>

#include "EquipFactory_pb.pb.h"
#include "equipment/EquipPicker.h"
#include "equipment/EquipPromotionTab.h"

namespace fl::equip {

class EquipQuenEvolution final : public EquipPromotionTab {
 public:
  static constexpr const char* kName = "EquipQuenEvolution";
  static constexpr const char* kLayout = "EquipQuenEvolution.ccbi";
  static constexpr const char* kTable = "EquipEvolution.txt";

  // A row of the evolution table.
  struct Evolution {
    int sourceId = 0;
    int targetId = 0;
    int topRefineTimes = 0;
    std::string refineNeedSilver, refineNeedTools, evolutionNeedGold, evolutionNeedSilver, evolutionNeedTools;
  };

  explicit EquipQuenEvolution(FeatureLayer& layer);

  // EquipQuenEvolutionStatus.equipList, by source item id.
  std::map<int, Evolution> equipList;
  // EquipQuenEvolutionFlags.
  std::int64_t selectEquipId = 0;
  int check = 1;

  void readTables(host::PageContainer& c) override;
  host::PageContainer& getNode(host::PageContainer& c) override;
  void getOut(host::PageContainer& c) override;
  void initNeedTools(host::PageContainer& c) override;
  void onInitParam(host::PageContainer& c) override;
  void refreshPage(host::PageContainer* c) override;
  void onExit(host::PageContainer& c) override;
  void showEquipList(host::PageContainer& c) override;
  std::int64_t* selection() override { return &selectEquipId; }

  EquipFilter equipFilter() const;
  void onReceiveEquipRefineInfo(const EquipFactory_pb::OPDoEquipRefineRet& msg);
  void onReceiveEquipEvolutionInfo(const EquipFactory_pb::OPDoEquipEvolutionRet& msg);
  // What a refine or an evolution gives and takes of the player's data.
  void recordRefine(const EquipFactory_pb::OPDoEquipRefineRet& msg);
  void recordEvolution(const EquipFactory_pb::OPDoEquipEvolutionRet& msg);

  // An amount as the cost slots show it: above 10000 in units of 10000 and "W".
  static std::string amountText(double amount);
  // Progress as a percentage with one decimal at most, truncated.
  static std::string percentText(std::int64_t progress, std::int64_t cap);

 private:
  void onAnagenesis();
  void sendRefine(bool quick);
  void sendEvolution(bool saveLevel);
  void hideExtras();
  void drawCost(int slot, const std::string& cost);
};

}  // namespace fl::equip
