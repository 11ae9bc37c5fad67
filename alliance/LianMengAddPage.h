#pragma once
// The alliance page of a player who belongs to none: the server's alliances
// by rank, an apply button on each, and the button that founds a new one.
// The answer to an application is taken whatever page is showing.
#include <memory>
#include <string>
#include <vector>

#include "LeagueStruct_ext_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The cool-down text: every "#v1#", "#v2#" and "#v3#" of the template becomes
// the whole hours, minutes (0 to 59) and seconds (0 to 59) of the seconds.
std::string coolDownText(const std::string& textTemplate, std::int64_t seconds);

class LianMengAddPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengAddPage";
  static constexpr const char* kLayout = "LianMengAdd.ccbi";
  static constexpr const char* kCell = "LianMengAddContent.ccbi";
  static constexpr int kApplyLevel = 17;
  static constexpr int kCreateVipLevel = 7;

  explicit LianMengAddPage(fl::FeatureLayer& layer);

  void onApplyAnswer(const LeagueStruct_ext_pb::OPApplyLeaguaRet& answer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  void onFound();
  // The alliance a cell shows, when it is one of the built rows.
  const RankEntry* rowEntry(const host::PageContainer& cell);
  void onApply(const RankEntry& entry);
  LianMeng* model();

  fl::FeatureLayer& layer_;
  // Only the application's answer, which the module's receiver reads: the
  // table keeps each row's application while it is on its way.
  fl::Answers answers_;
  fl::Presses presses_;
  // The alliances as the rows were built, rank 1 first, so that a cell draws
  // and applies to what was built.
  std::vector<RankEntry> shown_;
  std::shared_ptr<host::PacketScriptHandler> receiver_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
