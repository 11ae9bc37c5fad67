#pragma once
// The sea-shell picking's ranking (SeaShellRankPage) on the shared two-tab
// rank page: the requests, the answers into the shared rank and reward
// data, and the reward push of a claim.
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/CommonRankPage.h"

namespace events {

class SeaShellRankPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaShellRankPage";

  explicit SeaShellRankPage(fl::FeatureLayer& layer);

  // SeaShellRankVar.set: the event version of the next ranking request. A
  // copy opened again in place keeps what it shows; the version serves the
  // next request.
  struct Opening {
    int version = 0;
  };
  void onOpen(const Opening& opening, host::PageContainer*) { version_ = opening.version; }

 private:
  void declareAnswers();

  fl::FeatureLayer& layer_;
  fl::CommonRankPage& shared_;
  std::shared_ptr<fl::CommonRankPage::RankPage> page_;
  int version_ = 0;
};

}  // namespace events
