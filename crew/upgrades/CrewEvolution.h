#pragma once
// The evolution and super-evolution panels of the activity hub: a crew member
// of a card whose table row allows it becomes a crew member of the row's
// target card, for a drug and an essence item. The two panels are one design
// on their own table, opcodes, layout and keys.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "UserDiscipleInfo_pb.pb.h"
#include "UserSkillInfo_pb.pb.h"
#include "UserToolInfo_pb.pb.h"
#include "crew/upgrades/UpgradeFlows.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/LifeCycle.h"
#include "host/RecordTypes.h"

namespace crew {

struct EvolutionPanelConfig {
  const char* name;
  const char* layout;
  const char* table;
  const char* selectPage;
  const char* animationPage;
  int helpRequest, helpAnswer, request, answer;
  const char* chooseEvent;
  const char* helpEvent;
  const char* upgradeEvent;
  const char* chosenSlot;
  const char* targetSlot;
  const char* essenceShortKey;
  bool super;  // no names on the cards, no break-level label, no essence name
};

// The texts the panel draws; the checks compare them as numbers.
struct EvolutionValues {
  std::string lv, lvMain, breakLv, breakLvMain, drug, drugMain, essence, essenceMain, essenceName;
  std::string quantity, quantityMain;
  std::string potential, potentialMain, attack, attackMain, defense, defenseMain, health, healthMain, volition,
      volitionMain;
};

class EvolutionPanel : public fl::Module {
 public:
  static constexpr int kDrugId = 1101008;
  static constexpr int kSuccess = 1;

  // Kept for the life of the module once a help answer came.
  std::optional<std::string> helpInfo;

 protected:
  EvolutionPanel(fl::FeatureLayer& layer, const EvolutionPanelConfig& config);

 private:
  enum class Status { Normal = 1, Selected = 2, Evolution = 3 };
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  template <class HelpAnswer, class Answer, class Request>
  void declareAnswers();
  void onMessage(host::PageContainer& c);
  void chooseDisciple();
  void evolutionDisciple(host::PageContainer& c);
  void showHelp(host::PageContainer& c);
  void onEvolved(host::PageContainer& c, int result);
  // What an evolution answer gives and takes of the player's data, once,
  // whichever page stands: the records it carries, and the crew member its
  // request named (`consumed`, 0 for none) unless it wrote that one back.
  void recordEvolved(int result, const google::protobuf::RepeatedPtrField<
                                     UserDiscipleInfo_pb::OPUserDiscipleInfoRet_DiscipleInfo>& disciples,
                     const google::protobuf::RepeatedPtrField<UserToolInfo_pb::OPUserToolInfoRet_ToolInfo>& tools,
                     const google::protobuf::RepeatedPtrField<UserSkillInfo_pb::OPUserSkillInfoRet_SkillInfo>& skills,
                     std::int64_t consumed);

  void showMainPage(host::PageContainer& c, bool isEvolution);
  void goPageSelected(host::PageContainer& c);
  void goPageEvolution(host::PageContainer& c, bool afterEvolution);
  void goPageNormal(host::PageContainer& c);
  void viewPlayerInfo(host::PageContainer& c, bool before, bool after, bool left, bool right, bool afterEvolution);
  void setVarColor(host::PageContainer& c, const char* label, const std::string& have, const std::string& need);
  void clearBeforeColor(host::PageContainer& c);
  void clearSelectCrewPic(host::PageContainer& c, bool chosen, bool target);
  void clearSelectCrew();
  // A card node into a slot, replacing what it held.
  void putCard(host::PageContainer& c, bool target, const host::TableItem& card, const std::string& name,
               const std::string& level, const std::string& breakLevel, std::optional<int> rebirths);
  const EvolutionTable& table();
  const EvolutionRow* row(std::int64_t itemId);
  // What a chosen card is previewed and evolved from: its row, its target's
  // row and both cards of the crew table.
  struct Preview {
    const EvolutionRow* rowX = nullptr;
    const EvolutionRow* rowY = nullptr;
    const host::TableItem* cardX = nullptr;
    const host::TableItem* cardY = nullptr;
    int target = 0;
  };
  // None when a row or a card is missing or the target id is no card id.
  std::optional<Preview> preview(int card);
  FlowSelection& flow();

  fl::FeatureLayer& layer_;
  EvolutionPanelConfig config_;
  fl::Answers answers_;
  fl::Presses presses_;
  UpgradeFlows& flows_;
  EvolutionValues values_;
  // The cards drawn into the two slots, kept while they are shown.
  std::shared_ptr<host::PageContainer> cards_[2];
  // What the target card shows: the card and the record its level comes from.
  int targetCard_ = 0;
  fl::Guard guard_;
};

class CrewEvolution final : public EvolutionPanel {
 public:
  static constexpr const char* kName = "CrewEvolution";
  explicit CrewEvolution(fl::FeatureLayer& layer);
};

class CrewSuperEvolution final : public EvolutionPanel {
 public:
  static constexpr const char* kName = "CrewSuperEvolution";
  explicit CrewSuperEvolution(fl::FeatureLayer& layer);
};

}  // namespace crew
