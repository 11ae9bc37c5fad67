#pragma once
// What the pet chooser and the pet-skill chooser share: one full-screen list
// on "MemberReplace.ccbi", a choice of one row, an order button, and a
// confirm that either returns the choice to the caller's page or sends the
// caller's request and waits for its answer first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"
#include "pets/PetChooseUtility.h"

namespace pets {

// The caller's block, as the chooser reads and writes it.
struct ChooserBlock {
  std::optional<std::int64_t>* result;
  PetComparator* sortFunction;
  std::optional<PetIds>* exclude;
  std::string* jump2Page;
  std::optional<PetIds>* preselect;
  std::function<void(std::int64_t)>* confirmCallback;
  std::optional<int>* confirmOpcode;
  std::function<void()> clear;
};

class PetChooser {
 public:
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  PetChooser(fl::FeatureLayer& layer, PetChooseList& builder, ChooserBlock block, const char* pageName,
             const char* titleKey, std::function<void(SelectFunction)> registerSelect);

  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onChangeOrder();
  void onConfirm();
  // Pet chooser only: the first pet of the store that is not excluded.
  void selectFirst(const PetIds& storeOrder);

  std::optional<std::int64_t> choice() const { return visit_ ? visit_->choice : std::nullopt; }
  // True once when the last visit was left through its confirm, back to this page.
  bool takeReturn(std::string_view page) { return return_.take(page); }

 private:
  struct Visit {
    std::uint64_t serial = 0;
    host::PageContainer* container = nullptr;
    bool desOrder = true;
    std::optional<std::int64_t> choice;
    fl::pages::RowList list;
  };
  void rebuild();
  void select(host::PageContainer& cell);
  void confirmed(std::uint64_t serial);

  fl::FeatureLayer& layer_;
  PetChooseList& builder_;
  ChooserBlock block_;
  const char* pageName_;
  const char* titleKey_;
  std::function<void(SelectFunction)> registerSelect_;
  std::optional<Visit> visit_;
  std::uint64_t visits_ = 0;
  ChooserReturn return_;
  fl::Guard guard_;
};

}  // namespace pets
