#pragma once
// The pet popup: one pet, owned or previewed from its table item, with its
// card, description, fates and soul skill, and three buttons: the opener's
// change action (or close), exp transfer and the trial.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"

namespace pets {

struct PetInfoData {
  std::int64_t petID = 0;
  bool isItemID = false;
  bool needChange = false;
  std::function<void(std::int64_t)> changeAction;
  std::string ChangeText;
};

class PetInfoPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetInfoPage";
  static constexpr const char* kLayout = "MemberInfo.ccbi";
  explicit PetInfoPage(fl::FeatureLayer& layer);

  // Callers open the popup with the pet it shows and, for an opener that
  // wants its own first button, the change action (fl::pages::open).
  using Opening = PetInfoData;
  void onOpen(const Opening& opening, host::PageContainer* shown);
  static Opening showing(std::int64_t id, bool isItemID) { return {id, isItemID, false, nullptr, {}}; }
  static Opening changing(std::int64_t id, bool isItemID, std::function<void(std::int64_t)> action, std::string text) {
    return {id, isItemID, true, std::move(action), std::move(text)};
  }

 private:
  // The host's hooks fill the popup: the pet, then, for an opener that wants
  // its own first button, the change.
  void initPetID(std::int64_t id, bool isItemID);
  void initChange(bool flag, std::function<void(std::int64_t)> action, std::string text);
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onFirst();
  void onTransferExp();
  void onTrial(host::PageContainer& c);
  void close();
  // The player-level cap of feeding or sending a pet: 4x for quality 5, else 3x.
  int playerLevelCap(int quality);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  PetInfoData data_;
  std::shared_ptr<host::PageContainer> card_;
};

}  // namespace pets
