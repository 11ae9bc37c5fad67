#pragma once
// Skill evolution, an activity of the hub: a grade-A skill that the table
// names evolves into another skill for two cost items. The page shows the
// target at the source's level with its value, and what the cost items need.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SkillEvolution_pb.pb.h"
#include "crew/growth/SkillEvolutionFlags.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"
#include "host/RecordTypes.h"

namespace crew {

// A cost entry of a table row, as the host's resource lookup gives it.
struct SkillEvolutionCost {
  int type = 0;
  int itemId = 0;
  std::int64_t count = 0;
  std::string name, icon;
  int quality = 0;
};

struct SkillEvolutionRow {
  int sourceSkill = 0;
  int targetSkill = 0;
  std::vector<std::string> needToolStr;
  std::vector<SkillEvolutionCost> needTool;
};

// The value text of a skill at a level: initQuantity + (level - 1) x
// initGrowthRate, in percent from type 3 on, else whole; each rounded up
// after taking off 0.0001 against floating-point error.
std::string evolutionQuantityString(int type, double initQuantity, double initGrowthRate, int level);

class SkillEvolution final : public fl::Module {
 public:
  static constexpr const char* kName = "SkillEvolution";
  static constexpr const char* kLayout = "SkillEvolutionPage.ccbi";
  static constexpr const char* kTable = "SkillEvolution.txt";
  static constexpr const char* kSound = "SkillEvolutionSuccess.mp3";

  explicit SkillEvolution(fl::FeatureLayer& layer);

  // Rows from 1 in table order; read once per run.
  std::vector<SkillEvolutionRow> costConfig;
  // The row (from 1) found for the current choice; 0 when none.
  std::size_t evolutionIndex = 0;

  // Whether the picker lists the skill: grade A and named by a row.
  bool skillFilter(const host::SkillInfo& skill) const;

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onAnimationDone(host::PageContainer& c);

  void onQualityFrame();
  void onUpgrade(host::PageContainer& c);
  void onDisassemble();
  void onHelp();

  void getCostInfoFromConfig();
  void onInitParam(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  void drawCost(host::PageContainer& c, const SkillEvolutionRow& row, bool withNeed);
  void runTimeline(host::PageContainer& c, const char* timeline);
  std::optional<SkillSnapshot> transformSkill(std::int64_t id, bool byItemId = false);
  void onEvolutionAnswer(host::PageContainer& c, const SkillEvolution_pb::OPDoEvolutionRet& m);

  fl::FeatureLayer& layer_;
  SkillEvolutionFlags& flags_;
  std::shared_ptr<fl::CommonPage> page_;
  // Up while the evolution animation plays.
  fl::pages::TouchBlock touchBlock_;
};

}  // namespace crew
