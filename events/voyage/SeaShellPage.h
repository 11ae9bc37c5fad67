#pragma once
// The sea-shell picking (SeaShellPage): shells of five colours picked one or
// ten at a time, what is left of each as numbers and one proportional bar,
// the pick animation by the shell's quality with its reward list at the end,
// a marquee of everyone's recent picks, the picking and display countdowns,
// the colour previews, the help and the way to the ranking.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SeaShell_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class SeaShellPage final : public fl::Module {
 public:
  static constexpr const char* kName = "SeaShellPage";
  static constexpr const char* kNoTimeline = "SeaShellPageDefault";

  enum Colors { Red = 1, Purple = 2, Blue = 3, Green = 4, White = 5, Max = 5 };

  struct ShellInfo {
    int version = 0;
    std::string left_time_key = "SeaShellLeftTime";
    std::string show_left_time_key = "SeaShellShowLeftTime";
    bool has_inited = false;
    bool game_over = false;
    std::vector<int> shell_left{10, 10, 20, 30, 30};
    int free_count = 0;
    int draw_cost = 0;
    int max_count = 0;
    int ten_CollNeed = 0;
    std::optional<int> current_point;
    std::optional<std::string> help_info;
    std::vector<SeaShell_pb::OPSeaShellInfoRet::SeaShellRewards> reward_items;
    int adventure_tag = 0;
    bool measured = false;
    float origin_scale = 0, origin_width = 0, origin_x = 0;
    std::string timeline = kNoTimeline;
    bool reward_ready = false;
    std::vector<SeaShell_pb::OPSeaShellMessageRet::SeaShellMessage> shell_messages;
    bool received_new_message = false;
    bool received_best = false;
    int last_num_of_best = 0;
    std::string last_first_best_name;
    bool scrollview_builded = false;
    float messages_offset_x = 0;
  };

  // One segment of the ratio bar: its horizontal scale and centre.
  struct Segment {
    float scaleX = 0;
    float x = 0;
  };
  // The five segments share the first segment's layout width in proportion
  // to the counts; with no shells left at all every segment is empty.
  static std::vector<Segment> ratioBar(const std::vector<int>& counts, float originScale, float originWidth,
                                       float originX);
  // The pick animation of a single pick by the shell's quality.
  static std::string pickTimeline(int quality);

  explicit SeaShellPage(fl::FeatureLayer& layer);

  const ShellInfo& shellInfo() const { return info_; }

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void applyInfo(const SeaShell_pb::OPSeaShellInfoRet& m);
  void refreshPage(host::PageContainer& c);
  void onPick(host::PageContainer& c, bool ten);
  void sendPick(bool ten);
  void startPickAnimation(const std::string& timeline);
  void onPickAnimationDone();
  void onRewardPush(const UserRewards_pb::OPUserRewardRet& m);
  void onFeed(const SeaShell_pb::OPSeaShellMessageRet& m);
  void rebuildMarquee();
  void stepMarquee();
  void onMarqueeCell(const std::string& event, host::PageContainer& cell);
  void countdown(host::PageContainer& c);
  void showPreview(int shell);

  fl::FeatureLayer& layer_;
  ShellInfo info_;
  double frameSum_ = 0;
  host::PageContainer* page_ = nullptr;
  std::shared_ptr<host::PageContainer> anim_;
  bool marqueeReady_ = false;
  fl::pages::TouchBlock touch_;
  std::shared_ptr<fl::CommonPage> commonPage_;
  fl::Guard guard_;
};

}  // namespace events
