#pragma once
// The points shop that the team battle and the peak score event share: the
// item list with its limit texts, the points, the remembered list position,
// the refresh when the reward list closes. Each shop supplies its messages,
// its captions and what its receive button does.
#include <optional>
#include <string>
#include <vector>

#include "UserRewardInfo_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PointsShopPage : public fl::Module {
 public:
  static constexpr const char* kLayout = "SlotsShop.ccbi";
  static constexpr const char* kCell = "SlotsShopContent.ccbi";

  // One offer as both shops read it.
  struct Item {
    int id = 0;
    UserRewardInfo_pb::OPRewardInfoRet::RewardInfo reward;
    std::string itemDesc;
    bool canGet = false;
    int needPoint = 0;
    bool isDefinitive = false;
    std::optional<int> serverLeftCount;  // negative: no limit
    std::optional<int> playerLeftCount;  // negative: no limit
    std::optional<int> winLoseType;      // 1: only for the winning server
  };

  struct Config {
    const char* name;
    const char* pointsCaption;
    const char* costCaption;
    // The player's line of an item without the player's count: "@NoLimit"
    // when true, else empty.
    bool unlimitedWithoutPlayerCount;
    // Draws the winner-only marker.
    bool winnerOnlyMarker;
  };

  // Kept while the client runs.
  std::vector<Item> items;
  int points = 0;
  std::optional<host::Point> rememberedPosition;

  // The points a shop answer carries; nullopt when it carries none.
  template <class Answer>
  static std::optional<int> pointsOf(const Answer& m) {
    return m.has_point() ? std::optional<int>(m.point()) : std::nullopt;
  }
  // The text a limit shows: "@NoLimit" when negative, else the key with the count.
  static std::string limitText(fl::FeatureLayer& layer, int count, const char* key);

 protected:
  PointsShopPage(fl::FeatureLayer& layer, Config config);

  virtual void sendListRequest() = 0;
  virtual void onRecieve(const Item& item) = 0;

  // Replaces the list and, when the answer carries them, the points; then
  // redraws.
  void takeList(std::vector<Item> list, std::optional<int> newPoints);
  void refresh();
  void rememberPosition();
  void showRewardList(const google::protobuf::RepeatedPtrField<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo>& reward);
  void showError(int code);
  void close() const;

  fl::FeatureLayer& layer_;
  // Each shop declares its answers here; the exchange a tap asks for is on
  // its way in it until its answer, a transport failure or the page's exit.
  fl::Answers answers_;
  fl::Guard guard_;

 private:
  fl::LifeCycle lifeCycle();
  void onCell(const std::string& event, host::PageContainer& cell);
  void drawCell(host::PageContainer& cell, const Item& item);

  Config config_;
  fl::Presses presses_;
  host::PageContainer* page_ = nullptr;
  WarList list_;
};

}  // namespace competitions
