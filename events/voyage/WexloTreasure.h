#pragma once
// The silver exchange on the activity hub: the player trades diamonds for
// silver at the server's price, as many times as the period allows.
#include <cstdint>
#include <optional>
#include <string>

#include "WexloTreasure_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class WexloTreasure final : public fl::Module {
 public:
  static constexpr const char* kName = "WexloTreasure";
  static constexpr int USER_PROPERTY_TYPE = 10;
  static constexpr int USER_PROPERTY_SILVER_COINS = 1002;

  // WexloTreasureData.
  struct Data {
    int version = 1;
    int ActivityId = 1;
    std::optional<std::string> helpInfo;
  } WexloTreasureData;

  // What the page shows; it outlives the visit.
  struct State {
    int payCount = 1, paySum = 2, diamondResume = 10;
    // Silver outgrows 32 bits.
    std::int64_t pexelAcquired = 100;
    long long diamonds = 0;
    std::string silver = "0";
  } state;

  explicit WexloTreasure(fl::FeatureLayer& layer);

 private:
  fl::LifeCycle lifeCycle();
  void declareAnswers();
  void onExchange();
  void onReceiveWexloTreasureInfo(const WexloTreasure_pb::OPGetWexloTreasureInfoRet& m);
  // What an exchange answer gives or takes of the player, and what it shows.
  void onReceiveWexloTreasureResult(const WexloTreasure_pb::OPWexloTreasureRet& m);
  void showWexloTreasureResult(const WexloTreasure_pb::OPWexloTreasureRet& m);
  static bool refused(int status);
  void setPayData(const WexloTreasure_pb::OPGetWexloTreasureInfoRet& m);
  void readWallet();
  void refreshPage(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  // The yield an exchange answer gave: what was held before its next state
  // was taken, for the list it opens.
  std::int64_t yieldGiven_ = 0;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
};

}  // namespace events
