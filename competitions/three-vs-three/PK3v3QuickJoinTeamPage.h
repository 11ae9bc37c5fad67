#pragma once
// The quick-join popup: up to three offered teams with their members, an
// application to one of them, and the next group of offers under the
// 30-second cool-down shared with the main page.
#include <optional>
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3QuickJoinTeamPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3QuickJoinTeamPage";
  static constexpr const char* kLayout = "PK3v3FashMatch.ccbi";

  explicit PK3v3QuickJoinTeamPage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  // `asked`: the answer is to this page's own request.
  void onQuickAdd(host::PageContainer& c, const PK3v3_pb::OPQuickAddTeamRet& m, bool asked);
  void drawRows(host::PageContainer& c);
  void onApply(int row);
  void onNextGroup();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  std::optional<std::vector<PK3v3_pb::OPTeamInfo>> teamInfos_;
};

}  // namespace competitions
