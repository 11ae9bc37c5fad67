#pragma once
// Pet evolution: the player feeds up to five owned pets to a pet, sees the
// evolution exp they bring, and confirms; a rise in evolution level plays
// the level-up effect.
#include <cstdint>
#include <memory>
#include <optional>

#include "PetEvolution_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"
#include "pets/PetGrowthData.h"

namespace pets {

inline constexpr int EVOLUTION_MAX_LEVEL = 5;

class PetEvolutionPage final : public fl::Module, public PetEvolutionDataOwner {
 public:
  static constexpr const char* kName = "PetEvolutionPage";
  static constexpr const char* kLayout = "PetRaiseEvolution.ccbi";
  static constexpr const char* kAnimLayout = "PetRaiseEvolutionAnim.ccbi";
  static constexpr const char* kEffectLayout = "PetRaiseEvoluctionEffect.ccbi";
  static constexpr int kSlots = 5;
  explicit PetEvolutionPage(fl::FeatureLayer& layer);

  PetEvolutionData& petEvolutionData() override { return data; }
  PetEvolutionData data;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void drawExp(host::PageContainer& c, std::int64_t feedExp);
  // What the feed brings: each fed pet's swallow exp and its own.
  std::int64_t feedExp();
  // The chosen pet's card values and exp line, as the player's data has them.
  void drawValues(host::PageContainer& c);
  // The chosen pet when the player still owns it.
  std::optional<std::int64_t> ownedChosen();
  PetIds trialAndChosen();
  void onChoosePet();
  void onChooseFeed();
  void onQuickAdd();
  void onYes();
  void send();
  // The evolved pet's new exp, once, on the pet its request named.
  void recordEvolved(const PetEvolution_pb::OPEvolutionRet& m, const PetEvolution_pb::OPPetEvolution& asked);
  void onEvolved(host::PageContainer& c, const PetEvolution_pb::OPPetEvolution* asked);
  void playLevelUp(host::PageContainer& c);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  // Whether the answer recorded last raised its pet's evolution level, and
  // the request it answered: the level-up effect is that answer's, whatever
  // other requests went before it.
  struct Rise {
    const void* request = nullptr;
    bool rose = false;
  };
  Rise lastRise_;
  std::shared_ptr<host::SpineContainer> spine_;
  std::shared_ptr<host::PageContainer> ani_, raiseEffect_;
  fl::Guard guard_;
};

}  // namespace pets
