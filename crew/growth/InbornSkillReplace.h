#pragma once
// Innate-skill replacement, a timed activity of the hub: a crew member out of
// the line-up takes a skill from the bag, allowed for its quality, as its new
// innate skill, at the server's chance and a gold cost.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "InbornSkillReplace_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"
#include "host/RecordTypes.h"

namespace crew {

// The activity's state for the whole run.
class InbornSkillFlags final : public fl::Module {
 public:
  static constexpr const char* kName = "InbornSkillFlags";
  explicit InbornSkillFlags(fl::FeatureLayer&) {}

  std::int64_t selectedDiscipleId = 0;
  std::int64_t selectedSkillId = 0;
  double successPercentage = 0.0;
  bool isFirstEnter = true;
  std::int64_t totalReplaceCount = 0;
  std::int64_t usedReplaceCount = 0;
};

// A row of "InbornSkillReplaceConfig.txt": the row at position N serves crew
// members of quality N.
struct ReplaceCostRow {
  int quality = 0;
  std::int64_t cost = 0;
  std::vector<int> canReplaceItemIds;
};

// The success chance as the page shows it: capped at 1, in whole percent
// rounded down (a hair added, so that 0.29 reads 29).
int successPercentText(double chance);

class InbornSkillReplace final : public fl::Module {
 public:
  static constexpr const char* kName = "InbornSkillReplace";
  static constexpr const char* kLayout = "ReplaceSkill.ccbi";
  static constexpr const char* kTable = "InbornSkillReplaceConfig.txt";
  static constexpr const char* kCrewKey = "InbornSkillSelectDisciple";
  static constexpr const char* kSkillKey = "InbornSkillSelectSkill";
  static constexpr const char* kTimerKey = "InbornSkillReplaceEndTime";
  static constexpr int kAdventureId = 51;
  static constexpr int SKILL_TYPE = 41;

  explicit InbornSkillReplace(fl::FeatureLayer& layer);

  std::vector<ReplaceCostRow> costConfig;
  std::string helpInfo = "Yeah_Default help";

  // Whether the skill may become the crew member's innate skill.
  bool canReplaceSkill(std::int64_t discipleId, std::int64_t skillId);
  // Whether the skill picker lists the record.
  bool skillFilter(const host::SkillInfo& skill);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onInfo(host::PageContainer& c, const InbornSkillReplace_pb::OPInbornSkillReplaceInfoRet& answer);
  void onReceiveMessage(host::PageContainer& c);
  void onAnimationDone(host::PageContainer& c);

  void onChooseDisciple();
  void onChooseSkill();
  void showSkillInfo();
  void doReplace(host::PageContainer& c);
  void sendReplace();

  void getCostInfoFromConfig();
  void checkReplaceData();
  void getSuccessPercentage(host::PageContainer& c);
  void refreshPage(host::PageContainer& c);
  void drawBar(host::PageContainer& c);
  const ReplaceCostRow* rowOfQuality(int quality) const;
  // A request naming the chosen crew member and skill.
  template <class Pair>
  std::optional<Pair> pair() const;
  void onReplaceResult(host::PageContainer& c, const InbornSkillReplace_pb::OPInbornSkillReplaceResultRet& m);
  // What the info and the replacement answers give the player and the state
  // the page keeps of the server's, once, whichever page stands.
  void recordInfo(const InbornSkillReplace_pb::OPInbornSkillReplaceInfoRet& m);
  void recordReplaceResult(const InbornSkillReplace_pb::OPInbornSkillReplaceResultRet& m);
  void releaseTouch();

  fl::FeatureLayer& layer_;
  InbornSkillFlags& flags_;
  std::shared_ptr<fl::CommonPage> page_;
  int version_ = 0;
  std::string animation_;
  int tag_ = 0;
  double leftTime_ = 0;
  int crewTicket_ = 0;
  int skillTicket_ = 0;
  // Up while the replacement animation plays.
  fl::pages::TouchBlock touchBlock_;
};

}  // namespace crew
