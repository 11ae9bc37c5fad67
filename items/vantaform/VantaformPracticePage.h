#pragma once
// Vantaform practice, activity 198 of the hub: the server produces items over
// time into five pending places; the page counts down to the next one,
// collects them all, sells speed-ups for gold and leads to the bag and to
// decomposition.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "UserVantaformMoves_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class VantaformPracticePage final : public fl::Module {
 public:
  static constexpr const char* kName = "VantaformPracticePage";
  static constexpr const char* kLayout = "FormvantaPage.ccbi";
  static constexpr const char* kCellLayout = "FormvantaPageContent.ccbi";
  static constexpr const char* kTimer = "VantaformLeftGetTime";
  static constexpr const char* kSeenKey = "LastLoginVantaformCount";
  static constexpr int kPlaces = 5;
  static constexpr int kMaxOwned = 500;
  static constexpr int kMaxBuy = 10;

  explicit VantaformPracticePage(fl::FeatureLayer& layer);

  int needGold = 0;
  // Table item ids of the pending items; absent before the first answer.
  std::optional<std::vector<int>> vantaStepInfos;
  int speedTimes = 1;
  int speedLimit = 0;
  std::int64_t serverTime = 0;
  int lastLoginVantaformCount = 0;

  // The largest speed-up count the player may buy now (at least 0).
  int largestSpeedUp() const;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void onCollect();
  void onSpeedUp();
  // The tap on a pending place's cell: the item it holds.
  void onCell(host::PageContainer& cell);

  void onInfo(host::PageContainer& c, const UserVantaformMoves_pb::OPVantastepPracticeInfoRet& m);
  void onCollected(host::PageContainer& c, const UserVantaformMoves_pb::OPVantastepReceiveRet& m);
  void onSpedUp(const UserVantaformMoves_pb::OPVantastepSpeedUpRet& m);

  void requestInfo();
  void redraw(host::PageContainer& c, bool full);
  void clearPlaces(host::PageContainer& c);
  template <class Ids>
  void showObtained(const Ids& ids);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  // mSixNode: the cell shown in each pending place, by place number.
  std::map<int, std::shared_ptr<host::PageContainer>> mSixNode;
};

}  // namespace items
