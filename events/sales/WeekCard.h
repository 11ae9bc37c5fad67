#pragma once
// The week cards (activity 68): two cards bought in the recharge shop, each
// with up to four rewards that the holder claims here.
#include <array>
#include <string>
#include <vector>

#include "WeekCard_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

// The 12-byte tail of a name, moved forward to the next character start so
// no UTF-8 character is split.
std::string nameTail(const std::string& name, std::size_t bytes);

class WeekCard final : public fl::Module {
 public:
  static constexpr const char* kName = "WeekCard";
  static constexpr int kAdventureId = 68;
  static constexpr int kCards = 2;
  static constexpr int kSlotsPerCard = 4;

  struct CardState {
    int statue = -1;
    int canTouch = -1;
  };

  explicit WeekCard(fl::FeatureLayer& layer);

  const std::array<CardState, kCards>& states() const { return weekCardType_; }

 private:
  using Status = WeekCard_pb::OPWeekCardStatus;
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void declareAnswers();
  void drawCards(host::PageContainer& c, const google::protobuf::RepeatedPtrField<Status>& list);
  // The cards' states a claim reads, as an answer's list gives them.
  void takeCards(const google::protobuf::RepeatedPtrField<Status>& list);
  void drawCard(host::PageContainer& c, int n, const Status& card);
  void drawSlot(host::PageContainer& c, int slot, const WeekCard_pb::Reward& reward);
  void press(int n);
  // Slot s of the goods (1 to kCards * kSlotsPerCard, card by card).
  void showGiftDescription(int slot);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::array<CardState, kCards> weekCardType_{};
  std::vector<Status> rewardList_;
  fl::Guard guard_;
};

}  // namespace events
