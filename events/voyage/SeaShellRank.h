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
  static constexpr int OPCODE_GOT_REWARD_S = 1002;
  static constexpr int OPCODE_SEASHELL_RANKINFO_C = 3139;
  static constexpr int OPCODE_SEASHELL_RANKINFO_S = 3140;
  static constexpr int OPCODE_SEASHELL_REWARD_INFO_C = 3141;
  static constexpr int OPCODE_SEASHELL_REWARD_INFO_S = 3142;
  static constexpr int OPCODE_SEASHELL_GETGIFT_C = 3143;
  static constexpr int OPCODE_SEASHELL_GETGIFT_S = 3144;

  explicit SeaShellRankPage(fl::FeatureLayer& layer);

  // SeaShellRankVar.set: the event version of the next ranking request.
  void set(int v) { version = v; }
  int version = 0;

 private:
  void onReceivePacket(fl::CommonRankPage::RankPage& page, host::PageContainer& c);

  fl::FeatureLayer& layer_;
  fl::CommonRankPage& shared_;
  std::shared_ptr<fl::CommonRankPage::RankPage> page_;
};

}  // namespace events
