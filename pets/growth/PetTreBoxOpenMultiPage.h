#pragma once
// The result of ten treasure box opens: ten reward slots appearing one by
// one, pausing at each pet of a kind new to the player to reveal it.
#include <cstddef>
#include <map>
#include <memory>
#include <set>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace pets {

class PetTreBoxOpenMultiPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetTreBoxOpenMultiPage";
  static constexpr const char* kLayout = "PetChestAniBuyTen.ccbi";
  static constexpr int kSlots = 10;
  static constexpr double kSlotDelay = 0.1;
  explicit PetTreBoxOpenMultiPage(fl::FeatureLayer& layer);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  // Handles the slot at the position (from 1): a reveal or the slot at once.
  void handle(int position);
  void reveal(int position);
  void setSlotVisible(host::PageContainer& c, int slot, bool on);

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  int shownRewards_ = 0;
  // Pet item id -> how many of the shown rewards carry it; kinds revealed.
  std::map<int, int> petKinds_;
  std::set<int> revealed_;
  fl::Guard guard_;
};

}  // namespace pets
