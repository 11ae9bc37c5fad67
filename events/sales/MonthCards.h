#pragma once
// The month cards (activity 30): the 30 card, the 50 card and the permanent
// card, bought in the recharge shop and claimed here. The page keeps the last
// state of each card for the run and draws from it.
#include <cstdint>
#include <map>
#include <string>

#include "MonthlyCard_pb.pb.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

// What one answer or push carries for both month-card pages.
struct MonthCardOpcodes {
  static constexpr int kAdventureId = 30;
};

// The gold a claimed reward adds: its count when it is gold (main type 10,
// item 1001), else nothing.
std::int64_t monthCardGoldOf(const host::ResManager& res, const UserRewardInfo_pb::OPRewardInfoRet::RewardInfo& reward);

class SuperMonthCard final : public fl::Module, public MonthCardOpcodes {
 public:
  static constexpr const char* kName = "SuperMonthCard";
  enum CardType { RMB30 = 1, RMB50 = 2, FOREVER = 3 };

  struct CardInfo {
    int id = 0;
    std::string surplus;
    std::int64_t cost = 0;
    bool buy = false;
    bool reward = false;
  };

  explicit SuperMonthCard(fl::FeatureLayer& layer);

  const std::map<int, CardInfo>& cards() const { return cardInfo_; }

 private:
  using Status = google::protobuf::RepeatedPtrField<MonthlyCard_pb::OPMonthlyCardStatus>;
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void getCardInfo(const Status& list);
  void refreshPage(host::PageContainer& c);
  // The page drawn again from the cache, while it stands.
  void redraw();
  void claim(int id);
  bool bought(int id) const;
  bool claimable(int id) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::map<int, CardInfo> cardInfo_;
  bool bFirstEnter_ = false;
  fl::Guard guard_;
};

// The older page of the same activity: one view before buying and one after.
class MonthCard final : public fl::Module, public MonthCardOpcodes {
 public:
  static constexpr const char* kName = "MonthCard";
  static constexpr int kNoCard = 999;

  explicit MonthCard(fl::FeatureLayer& layer);

 private:
  using Status = google::protobuf::RepeatedPtrField<MonthlyCard_pb::OPMonthlyCardStatus>;
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void drawList(host::PageContainer& c, const Status& list);
  // The card a claim names: the last bought one of the list.
  void remember(const Status& list);
  void claim();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  int cardId_ = kNoCard;
  fl::Guard guard_;
};

}  // namespace events
