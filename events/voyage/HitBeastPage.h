#pragma once
// The beast hunt on the activity hub: a beast that the whole server shares
// walks to and fro; the player throws one firecracker or ten at it, its bar
// and size follow its hit points, each throw drops a gift, and at zero hit
// points a celebration takes its place. Its shop button opens the event's
// ranking, rank rewards and score shop (HitBeastShopPage).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "HitBeast_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "framework/pages/TouchBlock.h"

namespace events {

class HitBeastPage final : public fl::Module {
 public:
  static constexpr const char* kName = "HitBeastPage";
  static constexpr int FirecrackersToolItemID = 2509001;
  static constexpr const char* HitBeastLeftTimeKey = "HITBEAST_LEFT_TIME";
  static constexpr const char* HitBeastLeftShowTimeKey = "HITBEAST_LEFT_SHOW_TIME";
  enum HitType { HitOne = 1, HitTen = 2 };

  // NienScale: the beast's stages by the share of hit points left.
  struct Scale {
    double scaleValue1 = 0.5, nienScale5000 = 0.8;
    bool boolScale5000 = false;
    double scaleValue2 = 0.2, nienScale2000 = 0.5;
    bool boolScale2000 = false;
  } NienScale;

  explicit HitBeastPage(fl::FeatureLayer& layer);

  // The gift generator's seed: the first six digits of the time in seconds, reversed.
  static std::uint32_t giftSeed(std::int64_t seconds);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onExecute(host::PageContainer& c);
  void declareAnswers();
  void hit(HitType type);
  void refresh(host::PageContainer& c, const HitBeast_pb::HitBeastBasicInfo& info, bool withBeast);
  void emptyBeastHolder(host::PageContainer& c);
  void walk();
  float facingScale() const;
  void playThrow(host::PageContainer& c, const std::shared_ptr<host::PageContainer>& target);
  void showGift(host::PageContainer& c, float scale);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  struct {
    HitType hitType = HitOne;
  } HitInfo;
  std::shared_ptr<host::PageContainer> nien_, happyNewYear_;
  bool boolActHpyNewYear = false;
  fl::pages::TouchBlock touch_;
  // Bumped on every exit, so a throw under way acts on no later visit.
  int visit_ = 0;
  // The firecrackers, beats and gifts of this visit's throws, dropped on exit.
  std::vector<std::weak_ptr<host::Node>> throwNodes_;
  fl::Guard guard_;
};

}  // namespace events
