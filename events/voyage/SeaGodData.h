#pragma once
// The sea-god blessing's state, shared by its pages for the whole run: the
// sub-system table, the last answers, the placeholder that lets the pages
// draw before the first answer, and the stage's time left.
#include <functional>
#include <initializer_list>

#include "framework/runtime/Answers.h"
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "SeaGod_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/ConfigManager.h"

namespace events {

// Read-only access to the rows of the sub-system table, taken once.
class SeaGodConfigHelper {
 public:
  explicit SeaGodConfigHelper(fl::FeatureLayer& layer) : layer_(layer) {}
  int getConfigCount();
  // Rows from 1 in table order; nullptr outside.
  const fl::ConfigRow* getConfigItemByIndex(int index);
  const fl::ConfigRow* getConfigItemById(int id);
  static std::vector<std::string> getWaysByConfigItem(const fl::ConfigRow& row);
  // A part that is no number reads as absent, in its place.
  static std::vector<std::optional<double>> getContributionsByConfigItem(const fl::ConfigRow& row);
  static std::vector<std::optional<double>> getGainRatesByConfigItem(const fl::ConfigRow& row);
  // A cell of the row; empty when the row lacks it.
  static std::string cell(const fl::ConfigRow& row, const std::string& key);

 private:
  const fl::ConfigTable* rows();
  fl::FeatureLayer& layer_;
  const fl::ConfigTable* rows_ = nullptr;
  bool read_ = false;
};

class SeaGodDataManager final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaGodDataManager";
  static constexpr const char* kLeftTimeKey = "SeaGodLeftTime";

  bool hasDefaultValue = false;
  int version = 1;
  SeaGod_pb::OPGetSeaGodInfoRet seaGodInfo;
  std::vector<SeaGod_pb::ServerRewardItem> accumRewards;
  SeaGod_pb::OPGetServerRewardInfoRet serverGoodInfo;
  SeaGod_pb::OPSeaGodRankInfoRet rankInfo;
  std::vector<SeaGod_pb::SeaGodRewardItem> rewardItems;

  explicit SeaGodDataManager(fl::FeatureLayer& layer) : layer_(layer), config(layer) {}

  // Declares the answers on a page's table: what each stores and grants is
  // its records, taken once whichever page stands; the visit that asked
  // shows its reward list and message and tells the pages to redraw.
  void declareAnswers(fl::Answers& answers, std::initializer_list<int> opcodes);
  void fillDefaultData();
  // The stage and its seconds left (0 or less once run out); stage 1 and 0
  // before any base info in the run.
  std::pair<int, double> getLeftTimeInfo() const;

  // Sub-systems by the order column; those without a row go last.
  void sortSystems();
  // Claimable first, then not reached, then claimed; by need within a status.
  static void sortServerRewards(SeaGod_pb::OPGetServerRewardInfoRet& info);

 private:
  fl::FeatureLayer& layer_;

 public:
  SeaGodConfigHelper config;

 private:
  template <class M>
  void declare(fl::Answers& answers, int opcode, std::function<void(const M&)> keep,
               std::function<void(const M&)> show = {});
  void grant(const UserRewards_pb::OPUserRewardRet& rewards);
  void showRewards(const UserRewards_pb::OPUserRewardRet& rewards);
  void posted(int opcode);
};

// The two tab buttons of a blessing page show one picture while their tab is
// the current one.
void setSeaGodTabPictures(host::PageContainer& c, const char* first, const char* second);

}  // namespace events
