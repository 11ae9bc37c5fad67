#pragma once
// The Tavik exchange: recipe 1 of "Exchanges.txt" trades Tavik's souls and
// an item for what the server grants, shown after the exchange animation.
#include <string>

#include "Exchange_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class CallOfTavik final : public fl::Module {
 public:
  static constexpr const char* kName = "CallOfTavik";

  struct Status {
    bool isMainEnough = false;
    bool isAdditionEnough = false;
    bool isRunningAni = false;
  };

  explicit CallOfTavik(fl::FeatureLayer& layer);

  const Status& status() const { return status_; }

 private:
  fl::LifeCycle lifeCycle();
  void buildItems(host::PageContainer& c);
  void onCall(host::PageContainer& c);
  void declareAnswers();
  void onAnimationDone(host::PageContainer& c);
  std::int64_t owned(int type, int itemId);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  Status status_;
  fl::Guard guard_;
};

// The help popup: the rows of "CallOfTavikHelp.txt", row 1 at the top.
class CallOfTavikHelpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "CallOfTavikHelpPage";

  explicit CallOfTavikHelpPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  std::vector<fl::HelpRecord> rows_;
  fl::Guard guard_;
};

}  // namespace events
