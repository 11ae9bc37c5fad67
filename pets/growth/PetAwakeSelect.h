#pragma once
// The awakening picker: the player's A-quality pets, one of which may be
// chosen; pets below the awakening level or in a trial team are listed but
// cannot be chosen. The order, once set, stays for the run.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace pets {

struct PetAwakeSelectData {
  std::int64_t selectedPetId = 0;
  std::function<bool(std::int64_t, std::int64_t)> sortFunc;
};

class PetAwakeSelect final : public fl::Module {
 public:
  static constexpr const char* kName = "PetAwakeSelect";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  static constexpr const char* kCellLayout = "PetMemberAnagenesisContent.ccbi";
  static constexpr int kAwakeLevel = 60;
  explicit PetAwakeSelect(fl::FeatureLayer& layer);

  PetAwakeSelectData data;
  std::vector<std::int64_t> PetAwakeSelectList;

  // Sorts the list, setting the order on first use.
  void sortList();
  // Why a pet cannot be chosen, or nullopt when it can.
  std::optional<std::string> unavailable(std::int64_t petId);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onSelected(host::PageContainer& cell);
  void drawRow(host::PageContainer& cell, std::int64_t petId);
  void drawMark(host::PageContainer& cell, std::int64_t petId);
  void onConfirm();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  fl::pages::RowList list_;
  std::weak_ptr<host::PageContainer> selectedRow_;
  fl::Guard guard_;
};

}  // namespace pets
