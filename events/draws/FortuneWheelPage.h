#pragma once
// The fortune wheel: eight slots of stars, a draw that the server decides
// as a chain of spins played back here, the reward tiers by star count,
// reset and collect, and the two-period countdown.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "FortuneWheel_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class FortuneWheelPage final : public fl::Module {
 public:
  static constexpr const char* kName = "FortuneWheelPage";
  static constexpr int kSlots = 8;
  // The wheel's answers, on which the exchange above it asks for its claims.
  const fl::Answers& answers() const { return answers_; }
  enum DrawStatus { NotStart = 0, InDraw = 1 };

  struct WheelInfo {
    int version = 0;
    std::string left_time_key = "FortuneWheelLeftTime";
    std::string show_left_time_key = "FortuneWheelShowLeftTime";
    bool has_inited = false;
    bool game_over = false;
    int draw_status = NotStart;
    int free_count = 0;
    int left_tools = 0;
    int draw_cost = 30;
    int reset_cost = 300;
    int current_stars = 0;
    std::optional<int> current_point;
    std::optional<double> next_rate;
    std::optional<int> left_reward_count;
    std::optional<int> total_reward_count;
    std::optional<std::string> help_info;
    std::vector<int> wheel_status;
    std::vector<FortuneWheel_pb::FWRewardItem> reward_items;
    std::optional<std::vector<FortuneWheel_pb::FWShopItem>> shop_items;
    std::optional<std::string> no_star_pic;
    double no_star_scale = 0.2;
    int adventure_tag = 0;
  };

  // Resting angle of each slot, slot 1 first.
  static constexpr float kRestingAngle[kSlots] = {338, 292, 248, 202, 158, 112, 68, 24};

  explicit FortuneWheelPage(fl::FeatureLayer& layer);

  const WheelInfo& wheelInfo() const { return info_; }
  bool chainPlaying() const { return !draw_time_finished_; }

 private:
  fl::LifeCycle lifeCycle();
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void onGameMessage(host::PageContainer& c);
  void takeState(const FortuneWheel_pb::OPFortuneWheelInfoRet& m);
  // A draw's chain played on the wheel (its state is taken in already).
  void playDraw(host::PageContainer& c, const FortuneWheel_pb::OPDrawRet& m);
  void refreshPage(host::PageContainer& c);
  void sendVersioned(int opcode);
  void onDraw();
  void onReset(host::PageContainer& c);
  void showRewardPreview(int n);
  void onCheck();
  void onShop();
  void setWheelRotation(float r);

  // The chain of spins.
  void runDrawAnimation();
  void setRotateResultOfSingleStep();
  void rotateTarget();
  void endOfSpin();
  int currentSlot() const;
  int starsOnScreen();
  void increaseStar();
  void showFinalSuccess();
  void showDrawFail();
  void finishChain();
  void runComboAnimation();
  void onComboEvent(const std::string& event, host::PageContainer& layerContainer);
  void onComboClick(host::PageContainer& layerContainer);
  void beginNextDraw();
  void exitSteps();
  void recoverRotation();
  float getRotationWhenDrawOver() const;
  host::Node* wheel() const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  WheelInfo info_;
  double frameSum_ = 0;
  host::PageContainer* page_ = nullptr;

  float last_rotation_ = 0;
  std::vector<int> draw_results_;
  std::optional<UserRewardInfo_pb::OPRewardInfoRet::RewardInfo> fail_reward_;
  bool draw_time_finished_ = true;
  bool combo_flag_ = false;
  std::string timeline_;
  bool leave_page_ = false;
  int rotate_step_ = 0;
  int draw_step_ = 0;
  float result_angle_ = 0;
  double result_time_ = 0;
  fl::pages::TouchBlock touch_;
  std::shared_ptr<host::PageContainer> ani_node_;
  fl::Guard guard_;
};

}  // namespace events
