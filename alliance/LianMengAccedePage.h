#pragma once
// The players who have applied to join the alliance, for its officers to
// accept or reject one by one or all at once.
#include <optional>
#include <string>
#include <vector>

#include "LeagueStruct_ext_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMeng;

class LianMengAccedePage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengAccedePage";
  static constexpr const char* kLayout = "LianMengAccede.ccbi";
  static constexpr const char* kCell = "LianMengAccedeContent.ccbi";

  explicit LianMengAccedePage(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  // The application a cell shows, while it is still undecided.
  std::optional<int> rowApplication(const host::PageContainer& cell);
  void decideOne(host::PageContainer& cell, bool accept);
  void onEnter(host::PageContainer& c);
  void buildRows(host::PageContainer& c);
  void decideAll(bool accept);
  void send(const std::vector<int>& ids, bool accept, const std::string& key);
  void onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPDealApplyLeaguaRet& answer);
  // What a decision answer changes of the alliance: the member count, and
  // every application decided before it leaves the list.
  void record(const LeagueStruct_ext_pb::OPDealApplyLeaguaRet& answer, const LeagueStruct_ext_pb::OPDealApplyLeagua& asked);
  // A failure of a decision: every decision still owed is given up, and its
  // applications can be decided again.
  void giveUpDecisions();
  LianMeng* model();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  bool hasApply = false;
  // The application ids of the rows as built, top first.
  std::vector<int> rowIds_;
  fl::pages::RowList list_;
  fl::Guard guard_;
};

}  // namespace alliance
