#pragma once
// The evolution feed chooser: the player ticks up to five owned pets to feed
// to the pet being evolved. Its utility also holds the two feed orders and
// the quick-add pick that the evolution page uses without the chooser.
#include <cstdint>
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

// The chooser's block: the selection is the caller's feed list, edited here
// and read back by the caller after confirm.
struct PetEvolutionChooseData {
  std::optional<PetIds> selPetIDs;  // in the order ticked, five at most
  PetComparator sortFunction;
  std::optional<PetIds> excludePets;
  std::string jump2Page;
  bool desOrder = true;  // sorted order; false lists the reverse
};

class PetEvolutionChooseUtility final : public fl::Module, public PetChooseList {
 public:
  static constexpr const char* kName = "PetEvolutionChooseUtility";
  static constexpr const char* kCellLayout = "PetMemberAnagenesisContent.ccbi";
  static constexpr std::size_t kMaxFeed = 5;
  explicit PetEvolutionChooseUtility(fl::FeatureLayer& layer);

  // includePets names pet item ids; when set, the exclusions are not looked at.
  void initParameters(PetComparator sort, std::optional<PetIds> excludePets, std::optional<PetIds> selectedPets,
                      std::optional<PetIds> includePets);

  // The feed value of a quality: D 1, C 2, B 3, A 4, S 5, anything else 6.
  static int qualityRank(int quality);
  // Selected pets first (when a selection is set), then cheaper quality,
  // lower level, lower evolution level; equal pets by id, so the order is fixed.
  bool sortPetByQualityAndLevel_Evolution(std::int64_t a, std::int64_t b);
  // The same without the selection.
  bool sortPetByQualityAndLevel_Quick(std::int64_t a, std::int64_t b);

  // Owned pets outside the pet team, filtered and sorted.
  PetIds getAllPetsFromServer();
  // Quick-add candidates: outside the pet team, grade D, C or B, not excluded; sorted.
  PetIds getAllPetsFromServerQuick();
  // Globle_quickAddEvolution: the first five candidates; none shows a message.
  PetIds quickAddEvolution(std::optional<PetIds> excludeList);
  // Lists the pets; with desOrder false the selected block and the rest are
  // each reversed, the selected block staying on top.
  void buildList(host::CCReViScrollViewFacade& facade, bool desOrder);

 private:
  PetIds storeIds() override;
  void draw(host::PageContainer& cell, std::int64_t id) override;
  int compareByValue(std::int64_t a, std::int64_t b);
  bool isTeamPet(std::int64_t id);
  std::optional<PetIds> includeItems_;
};

class PetEvolutionChoosePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetEvolutionChoosePage";
  static constexpr const char* kLayout = "MemberReplace.ccbi";
  explicit PetEvolutionChoosePage(fl::FeatureLayer& layer);

  void initParameters(std::optional<PetIds> sel, PetComparator func, std::optional<PetIds> ex, std::string jump);
  bool isSelected(std::int64_t id) const;
  // True once when the chooser's last visit was left through its confirm,
  // back to this page; a chooser left by the host's navigation returns nothing.
  bool takeReturn(std::string_view page) { return return_.take(page); }
  PetEvolutionChooseData block;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void rebuild();
  void onTap(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  PetEvolutionChooseUtility& utility_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::RowList list_;
  ChooserReturn return_;
  fl::Guard guard_;
};

}  // namespace pets
