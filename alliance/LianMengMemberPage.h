#pragma once
// The members of the player's alliance with grade, level, contribution and
// kills. The leader selects a member to hand over the leadership or fire him,
// and disbands when alone; the others quit, and grades 1 and 2 ask for
// promotion. Every change is confirmed first.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "alliance/LianMeng.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

// Grade, then level, then total contribution, then player id, each ascending:
// laid out from the bottom, the leader stands on top.
void sortMembers(std::vector<MemberEntry>& members);
// The members of an answer's list.
std::vector<MemberEntry> membersOf(const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaMemberInfo>& list);

class LianMengMemberPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengMemberPage";
  static constexpr const char* kLayout = "LianMengMember.ccbi";
  static constexpr const char* kCell = "LianMengMemberContent.ccbi";
  static constexpr const char* kTransferTimer = "LMTransLeaderCoolTime";

  explicit LianMengMemberPage(fl::FeatureLayer& layer);

 private:
  struct Selection {
    std::weak_ptr<host::PageContainer> cell;
    int playerID = 0;
  };

  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  // The member a cell shows, while the rows are those of the held list.
  const MemberEntry* rowMember(const host::PageContainer& cell);
  void onSelect(host::PageContainer& cell, const MemberEntry& e);
  void enterSteps(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onTransfer();
  void onKickedout();
  void onFound();
  void onPromote();
  void onWeekRank();
  void onDisband(const LeagueStruct_ext_pb::OPDisbandLeaguaRet& answer);
  void onQuit(const LeagueStruct_ext_pb::OPQuitLeaguaRet& answer);
  void onPromoted(host::PageContainer& c, const LeagueStruct_pb::OPUpgradeLeaguaMemberRet& answer);
  void onFired(host::PageContainer& c, const LeagueStruct_pb::OPFireLeaguaMemberRet& answer);
  void onTransferred(host::PageContainer& c, const LeagueStruct_pb::OPTransferLeaguaOwnerRet& answer);
  void clearSelection();
  const MemberEntry* selectedMember() const;
  // Asks in the decision dialog; on yes sends the request, kept in the
  // page's table as on its way until its answer (a second yes meanwhile
  // sends nothing).
  void confirmThenSend(const std::string& text, const std::string& title, int answerOpcode, int opcode,
                       std::shared_ptr<const google::protobuf::Message> request);
  static std::shared_ptr<const google::protobuf::Message> disbandRequest();
  int viewerGrade();
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  // The shown page, while it is entered: the answers of confirmed changes
  // are registered on it.
  host::PageContainer* page_ = nullptr;
  std::optional<Selection> mCurSellectedContent;
  int rows_ = 0;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
