#pragma once
// The pet chooser: the player picks one pet for another page, which set up
// PetChooseData and changed here, and goes back to that page.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "pets/PetChooser.h"

namespace pets {

struct PetChooseData {
  std::optional<std::int64_t> selPetID;  // the choice, written on a plain confirm
  PetComparator sortFunction;
  std::optional<PetIds> excludePets;
  std::string jump2Page;
  std::optional<PetIds> selPets;  // its first id is the choice on entry
  // Sends the caller's request with the chosen pet; the chooser then waits
  // for confirmOpcode before it changes back.
  std::function<void(std::int64_t)> confirmCallback;
  std::optional<int> confirmOpcode;
};

class PetChoosePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetChoosePage";
  explicit PetChoosePage(fl::FeatureLayer& layer);

  // Sets the block (a call with nothing clears it) and sets up the pet list
  // builder with the same order, exclusions and preselection.
  void initParameters(std::optional<std::int64_t> selPetID = {}, PetComparator sortFunction = nullptr,
                      std::optional<PetIds> excludePets = {}, std::string jump2Page = {},
                      std::optional<PetIds> selPets = {}, std::function<void(std::int64_t)> confirmCallback = nullptr,
                      std::optional<int> confirmOpcode = {});
  PetChooseData block;
  const PetChooser& chooser() const { return chooser_; }
  // True once when the chooser's last visit was left through its own
  // confirm, back to this page; a chooser left by the host's navigation
  // returns nothing.
  bool takeReturn(std::string_view page) { return chooser_.takeReturn(page); }

 private:
  fl::FeatureLayer& layer_;
  PetChoosePetUtility& builder_;
  PetChooser chooser_;
  std::shared_ptr<fl::CommonPage> page_;
};

}  // namespace pets
