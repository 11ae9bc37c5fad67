#pragma once
// The two-tab rank page that event features build their rank pages on: the
// player ranking and the rank rewards. The shared part owns the layout, the
// tabs, the lists and their rows; the feature page in charge of the data
// (the delegate) sends the requests, fills the two shared data blocks from
// the answers and asks for a redraw with refreshContent.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

class CommonRankPage final : public Module {
 public:
  static constexpr const char* kName = "CommonRankPage";
  static constexpr const char* kLayout = "LuckyPrizeRank.ccbi";

  struct RankRow {
    std::int32_t rank = 0;
    std::string nick;
    std::int32_t score = 0;
  };
  // The ranking tab's data, one block for all rank pages.
  struct RankInfo {
    double myRankData = 0;
    std::int64_t myRank = 0;  // 0: not ranked
    double canGet = 0;
    std::int64_t rankSize = 100;
    std::vector<RankRow> rankList;
  };
  struct RewardRow {
    std::vector<RewardItem> reward;
    std::string title;  // finished text
    std::int32_t canGet = 0;
    std::int32_t id = 0;  // 1 for the first-place row
  };
  struct RewardInfo {
    double myRankData = 0;
    std::int64_t myRank = 0;
    std::vector<RewardRow> rewardList;
  };

  class RankPage;
  using Handler = std::function<void(RankPage& page, host::PageContainer& c, const std::string& event)>;

  struct Options {
    std::string headTitle1, headTitle2, rankTitle2, rankItemTitle;  // language keys
    // The base's own map of callbacks to named handlers (setHandler); a
    // feature declares its presses in the page's press table.
    std::map<std::string, std::string> handlerMap;
    std::map<std::string, int> opcode;
    bool showLog = false;
  };

  // One feature's rank page: its titles, its handlers, and what it supplies
  // as the data delegate.
  class RankPage {
   public:
    const std::string& name() const { return name_; }
    const Options& options() const { return options_; }
    // Defines or replaces the handler of that name.
    void setHandler(const std::string& handlerName, Handler h) { handlers_[handlerName] = std::move(h); }

    // What the delegate supplies.
    std::function<void(host::PageContainer&)> getRankList;
    std::function<void(host::PageContainer&)> getRewardList;
    // Claim for the reward row at that index of rewardList (from 1).
    std::function<void(int index)> getRewardResult;

    void buildItem(host::PageContainer& c);
    void rebuildAllItem(host::PageContainer& c);
    void clearAllItem(host::PageContainer& c);
    void refreshContent(host::PageContainer& c);
    void onLPRank(host::PageContainer& c);
    void onLPReceiveReward(host::PageContainer& c);
    // The page's answer table: entering registers it before the page's own
    // entry, leaving removes it after the exit, and an answer it declares
    // goes to its handler instead of onReceivePacket.
    Answers& answers() { return answers_; }
    // The page's press table: the shared tabs and reward rows, and what the
    // feature adds (its close).
    Presses& presses() { return presses_; }
    // The opcode table's answers (names ending in "S") are in the answer
    // table, handed to onReceivePacket; entering registers them already,
    // these register (remove) the table by hand.
    void registerPacket(host::PageContainer& c) const;
    void removePacket(host::PageContainer& c) const;

    void onFunction(const std::string& event, host::PageContainer& c);

   private:
    friend class CommonRankPage;
    RankPage(CommonRankPage& shared, std::string name, Options options);
    void route(const std::string& event, host::PageContainer& c);
    void sharedLoad(host::PageContainer& c);
    void sharedExit(host::PageContainer& c);
    void refreshRankCell(host::PageContainer& cell);
    void refreshRewardCell(host::PageContainer& cell);
    void onRewardIcon(host::PageContainer& cell, int number);

    CommonRankPage& shared_;
    std::string name_;
    Options options_;
    std::map<std::string, std::string> handlerMap_;
    std::map<std::string, Handler> handlers_;
    Answers answers_;
    Presses presses_;
    Guard guard_;
  };

  explicit CommonRankPage(FeatureLayer& layer);

  // new: a rank page under the name, which also becomes the delegate; its
  // creation hook replaces any earlier one of that name.
  std::shared_ptr<RankPage> create(const std::string& pageName, Options options);
  // new for a feature whose data comes in answers: on enter the page becomes
  // the delegate again, makes its list, registers the answers of its opcode
  // table and asks for the ranking tab; on exit it removes the answers and
  // the rows; "onClose" pops it. Each answer goes to onReceivePacket.
  std::shared_ptr<RankPage> createAnswered(const std::string& pageName, Options options, Handler onReceivePacket);

  int mCurrentTabIndex = 1;
  std::shared_ptr<RankPage> rankDataDelegate;
  RankInfo adventureRankInfo;
  RewardInfo adventureRewardInfo;

 private:
  FeatureLayer& layer_;
  Common& common_;
  // Pages by name; a later page of the same name replaces the earlier.
  std::map<std::string, std::shared_ptr<RankPage>> pages_;
};

}  // namespace fl
