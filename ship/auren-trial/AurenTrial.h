#pragma once
// The Auren trial: the player buys a trial with silver, may motivate the
// coach with gold for a better offer, and banks the trial's Auren points when
// it ends. A team button leads to the team page.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Auren_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace ship {

class AurenTrial final : public fl::Module {
 public:
  static constexpr const char* kName = "AurenTrial";
  static constexpr const char* kLayout = "AurenTrialPage.ccbi";
  static constexpr int AurenToolItemID = 1510001;
  static constexpr double kBubbleSeconds = 2;

  explicit AurenTrial(fl::FeatureLayer& layer);

  // AurenTrialData
  struct Data {
    int version = 0;
  } AurenTrialData;

  struct State {
    int status = 0;
    std::int64_t trialCost = 1;
    std::int64_t trialLeftCount = 0;
    std::int64_t trialMaxCount = 1;
    int coachItemId = 0;
    std::int64_t aurenPoint = 1;
    std::int64_t motivateCost = 1;
    std::int64_t motivateLeftCount = 0;
    std::int64_t motivateMaxCount = 1;
    std::int64_t multiple = 1;
    std::string helpInfo;
    bool noBubble = true;
  } state;

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void applyTrial(const Auren_pb::TrialInfo& t);
  void applyMotivate(const Auren_pb::MotivateInfo& m);
  void onTrial(host::PageContainer& c);
  void onMotivate(host::PageContainer& c);
  // The help rows from the trial's help text, on the common help page.
  void showHelp();
  void refreshPage(host::PageContainer& c);
  void startBubble(host::PageContainer& c);
  void stopBubble();
  // The player's silver as a number; 0 (with a log line) when the text is none.
  double silver() const;
  std::int64_t gold() const;
  std::int64_t points() const;
  void say(const std::string& key, const std::vector<host::Value>& values = {});

  fl::FeatureLayer& layer_;
  fl::Answers answers_{layer_, kName};
  fl::Presses presses_{layer_, kName};
  std::optional<int> bubbleTimer_;
  double bubbleElapsed_ = 0;
  host::PageContainer* shown_ = nullptr;
  fl::Guard guard_;
};

}  // namespace ship
