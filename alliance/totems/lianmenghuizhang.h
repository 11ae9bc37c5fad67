#pragma once
// The alliance badges: every badge with its holder, where the leader claims a
// free badge and the officers choose which held badge the alliance shows,
// and two logs of badges changing hands.
#include <optional>
#include <string>
#include <vector>

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// The cells of the badge grid: badge ids in cell order (0 for a cell left
// empty). Badge 1 never shows, badge 2 takes the last cell, the others the
// next free cells in table order; only badges the holder list names count.
std::vector<int> badgeGrid(const std::map<int, BadgeRow>& badges, const std::map<int, MedalEntry>& holders);

// One pass over the template: each placeholder is replaced once and the
// values are never read for placeholders themselves.
std::string fillPlaceholders(const std::string& textTemplate, const std::vector<std::pair<std::string, std::string>>& values);

class lianmenghuizhang final : public fl::Module {
 public:
  static constexpr const char* kName = "lianmenghuizhang";
  static constexpr const char* kLayout = "lianmenghuizhang.ccbi";
  static constexpr const char* kBadgeCell = "lianmenghzcontent1.ccbi";
  static constexpr const char* kLogCell = "lianmenghzcontent2.ccbi";
  static constexpr int kClaimLevel = 7;

  explicit lianmenghuizhang(fl::FeatureLayer& layer);

  // Page state kept between visits.
  bool alreadyGotSpecialMedal = false;
  std::vector<LeagueStruct_pb::MedalChangeInfo> ChangeMessage;
  int mTabIndex = 1;

 private:
  fl::LifeCycle lifeCycle();
  void onAllTab(host::PageContainer& c);
  // The change log (tab 2) or the news (tab 3).
  void onLogTab(host::PageContainer& c, int tab);
  // The holders a claim's answer gives, whichever page stands.
  void recordClaimed(const LeagueStruct_pb::OPReceiveLeaguaMedalRet& answer);
  void onClaimed(host::PageContainer& c, const LeagueStruct_pb::OPReceiveLeaguaMedalRet& answer);
  // `asked` is the change request the answer answers, nullptr for none.
  void recordChanged(const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet& answer,
                     const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal* asked);
  void onChanged(const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet& answer,
                 const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal* asked);
  void drawGrid(host::PageContainer& c);
  void drawBadge(host::PageContainer& cell, int badgeId);
  void drawLog(host::PageContainer& c);
  std::string logText(const LeagueStruct_pb::MedalChangeInfo& entry);
  void setTabs(host::PageContainer& c, int selected);
  void onClaim(int badgeId);
  void onChangeActive(int badgeId);
  void replaceHolders(const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaMedalInfo>& list);
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace alliance
