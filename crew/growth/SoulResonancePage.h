#pragma once
// Host-and-doll resonance: a host crew member trains its resonance with a
// tool, once or up to ten times; its resonance level gives a bonus
// percentage that the page applies to the doll's values as the doll's share.
// The doll slot leads to the doll selection page.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ParasiticDoll_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"

namespace crew {

// The tool one training spends and how many ("ResonanceIdAndCount").
struct ResonanceCost {
  int toolId = 0;
  std::int64_t perTraining = 0;
  std::int64_t held = 0;
};

// The exp bar: the share of the current level reached, and its numbers.
struct ResonanceBar {
  double scale = 0;
  std::int64_t done = 0, span = 0;
};
ResonanceBar resonanceBar(const host::ParasiticManager& levels, std::int64_t exp);

class SoulResonancePage final : public fl::Module {
 public:
  static constexpr const char* kName = "SoulResonancePage";
  static constexpr const char* kLayout = "SoulResonancePage.ccbi";
  static constexpr const char* kDiscipleKey = "ResonanceDisciple";
  static constexpr const char* kAnimationKey = "SoulResonancePageAnimation";
  static constexpr const char* kHelpTable = "SoulResonanceHelp.txt";

  explicit SoulResonancePage(fl::FeatureLayer& layer);

  // SoulResonancePageData.
  std::int64_t benzunId = 0;
  std::int64_t muouId = 0;
  double addtion = 0;
  bool practiceOne = true;
  float width = 0, height = 0;
  bool isClickResonance = false;
  // SoulResonanceHelpInfo: help rows by index, each a language key.
  std::map<int, std::string> helpList;

  ResonanceCost cost();
  // The crew member "ResonanceDisciple" names; 0 when none.
  static std::int64_t namedCrew(host::BlackBoard& board);

 private:
  void onLoad(host::PageContainer& c);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onTrained(host::PageContainer& c, const ParasiticDoll_pb::OPParasiticUpgradeRet& answer);

  void train(host::PageContainer& c, bool batch);
  void onDollSlot(host::PageContainer& c);
  void onHelp();
  void drawHostAndDoll(host::PageContainer& c);
  void drawFates(host::PageContainer& c, const host::DiscipleView& hostView);
  void after(host::PageContainer& c, double seconds, std::function<void()> fn);
  void blockTouch();
  void releaseTouch();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  int blocks_ = 0;
  fl::pages::TouchBlock touchBlock_;
};

}  // namespace crew
