#pragma once
// The item-convert event (activity 22): rows that each consume up to three
// listed items for one target, within the row's own limit, under the
// event's countdown. Every check is the server's.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Convert_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "host/RecordTypes.h"

namespace events {

class AdventureConvert final : public fl::Module {
 public:
  static constexpr const char* kName = "AdventureConvert";
  static constexpr int kAdventureId = 22;
  // The cell has three consumption slots.
  static constexpr int kSlots = 3;

  struct Consume {
    int consumesType = 0, consumesId = 0, consumesQuantity = 0, itemCount = 0;
  };
  struct Target {
    int targetsType = 0, targetsId = 0, targetsQuantity = 0;
  };
  struct Row {
    std::vector<Consume> consume;
    Target target;
    int converttTime = 0, convertTotalTimes = 0;
  };
  struct ConvertInfo {
    double lastTime = 0;
    int version = 0;
    std::vector<Row> item;
  };

  explicit AdventureConvert(fl::FeatureLayer& layer);

  const ConvertInfo& convertInfo() const { return convertInfo_; }

  // The frame quality of an item of that display type and quality: tools and
  // user properties are framed as 4, and only 1 to 4 are framed at all.
  static int frameQuality(int type, int quality);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void sendInfo();
  void declareAnswers();
  void takeRows(const Convert_pb::OPConvertInfoRet& m);
  void refresh(host::PageContainer& c);
  void countdown();
  void rebuild(host::PageContainer& c);
  // The row a cell shows, when it is one of the held rows.
  std::optional<int> rowOf(const host::PageContainer& cell) const;
  void onConvert(int id);
  void onTarget(int id);
  void drawRow(host::PageContainer& cell, const Row& row);
  // Draws an icon of that display type at its scale and gives its frame quality.
  int drawIcon(host::Sprite* icon, const host::ResInfo& res);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  ConvertInfo convertInfo_;
  ActivityTexts texts_;
  TextCacheKeys keys_ = TextCacheKeys::of(kAdventureId);
  std::string countdownName_;
  host::PageContainer* countdownLabel_ = nullptr;
  host::PageContainer* page_ = nullptr;  // while entered
  std::optional<double> baseScale_;
  double crewScale_ = 0;
  std::optional<host::Point> savedOffset_;
  fl::Guard guard_;
};

}  // namespace events
