#pragma once
// Pet skill evolution: an A-quality pet skill becomes the skill its consume
// row names, for two growth items. A panel of the activity hub; the pages it
// opens come back through the hub and keep the choice when they say so.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "PetSkillEvolution_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/Guard.h"
#include "pets/growth/AwakenEffect.h"

namespace pets {

struct PetSkillCostRow {
  int sourceSkill = 0;
  std::vector<std::string> needToolStr;
  int targetSkill = 0;
};

// One growth item of a consume row: item id and count, 0 and 0 when the row
// does not say.
struct PetSkillCost {
  int itemId = 0;
  std::int64_t count = 0;
};

struct PetSkillSelectData {
  std::optional<std::int64_t> selectedSkillId;
  std::vector<PetSkillCostRow> costConfig;
  bool firstEnter = true;
  int changePageState = 0;
  bool confirmExit = false;
};

class PetSkillEvolution final : public fl::Module {
 public:
  static constexpr const char* kName = "PetSkillEvolution";
  static constexpr const char* kLayout = "PetAwakenSkill.ccbi";
  static constexpr const char* kTable = "PetSkillConsumeInfo.txt";
  static constexpr double kEffectSeconds = 3.0;
  explicit PetSkillEvolution(fl::FeatureLayer& layer);

  PetSkillSelectData data;

  // The row of a source skill's item id, or the default row.
  PetSkillCostRow rowFor(int itemId) const;
  // Entry n (0 or 1) of a row's needs; a malformed row needs nothing.
  PetSkillCost costOf(const PetSkillCostRow& row, std::size_t n) const;
  bool effectRunning() const { return touch_.up(); }

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void readTable();
  void draw(host::PageContainer& c);
  void dropChoice();
  void onEvolution();
  void onExchange();
  void onHelp();
  // The growth items as the server left them, the evolved skill gone and
  // the new one the player's, once.
  void recordEvolved(const PetSkillEvolution_pb::OPPetSkillEvolutionRet& m,
                     const PetSkillEvolution_pb::OPPetSkillEvolution* asked);
  void onEvolved(host::PageContainer& c, const PetSkillEvolution_pb::OPPetSkillEvolutionRet& m,
                 const PetSkillEvolution_pb::OPPetSkillEvolution* asked);
  void playSuccess(host::PageContainer& c);
  void endEffect();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  std::int64_t hasAgentCount_ = 0, costAgentCount_ = 0, hasEssenceCount_ = 0, costEssenceCount_ = 0;
  AwakenEffect effect_;
  fl::pages::TouchBlock touch_;
  fl::Guard guard_;
};

}  // namespace pets
