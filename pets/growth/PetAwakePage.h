#pragma once
// Pet awakening: an A-quality pet at level 60 becomes its S-quality form for
// two tools. A panel of the activity hub; the picker, the help page and the
// exchange page come back through the hub and keep the choice when they say so.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "PetAwake_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/growth/AwakenEffect.h"
#include "pets/growth/PetAwakeConsumeInfo.h"
#include "pets/PetGrowthData.h"
#include "framework/pages/TouchBlock.h"

namespace pets {

class PetAwakePage final : public fl::Module, public PetAwakeInfoOwner {
 public:
  static constexpr const char* kName = "PetAwakePage";
  static constexpr const char* kLayout = "PetAwakenPage.ccbi";
  static constexpr const char* kPetKey = "AwakenPetIncreValue";
  static constexpr const char* kSFormKey = "SPetIncreProItemId";
  static constexpr int kAwakeLevel = 60;
  static constexpr double kEffectSeconds = 3.0;
  explicit PetAwakePage(fl::FeatureLayer& layer);

  PetAwakeInfo& petAwakeInfo() override { return info_; }
  bool effectRunning() const { return touch_.up(); }

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void drawChosen(host::PageContainer& c, const host::Pet& pet);
  void drawEmpty(host::PageContainer& c);
  // The first fate's percentage as text.
  std::string firstFateBonus(const host::Pet& pet);
  void addSpine(host::PageContainer& c, const char* holder, int itemId, std::shared_ptr<host::SpineContainer>& keep);
  void onClick();
  void onAwaken();
  void onCheck();
  void onSee();
  void onHelp();
  void onExchange();
  // The pet an answer awoke: the one its request named, else the one it
  // names itself.
  static std::optional<std::int64_t> awokenBy(const PetAwake_pb::OPPetAwakeRet& m,
                                              const PetAwake_pb::OPPetAwake* asked);
  // The awoken pet gone and the tools as the server left them, once.
  void recordAwoken(const PetAwake_pb::OPPetAwakeRet& m, const PetAwake_pb::OPPetAwake* asked);
  void onAwoken(host::PageContainer& c, const PetAwake_pb::OPPetAwakeRet& m, const PetAwake_pb::OPPetAwake* asked);
  void playSuccess(host::PageContainer& c);
  void endEffect();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  PetAwakeInfo info_;
  bool firstShort_ = false, secondShort_ = false;
  // The chosen pet's row has no cost entries: it cannot be awakened.
  bool unlisted_ = false;
  bool effectRan_ = false;
  fl::pages::TouchBlock touch_;
  std::shared_ptr<host::SpineContainer> petSpine_, sFormSpine_;
  AwakenEffect effect_;
  fl::Guard guard_;
};

}  // namespace pets
