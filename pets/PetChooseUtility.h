#pragma once
// The list builders of the pet and pet-skill lists that the choosers, the
// sell pages and the pet growth pages share: the player's pets (skills),
// filtered, sorted and marked, with the cell handlers (PetChooseContent,
// PetChooseSkillContent) that pass a cell's press to the selection function
// the page registered last.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace pets {

using PetIds = std::vector<std::int64_t>;
using PetComparator = std::function<bool(std::int64_t, std::int64_t)>;
using SelectFunction = std::function<void(host::PageContainer& cell)>;

// Whether the list is given and holds the id.
bool holdsId(const std::optional<PetIds>& list, std::int64_t id);

// Whether a chooser's last visit was left through the chooser's own confirm,
// and to which page. A chooser left by the host's navigation (the main menu,
// a jump) returns nothing, so its caller acts as if it had not been opened.
class ChooserReturn {
 public:
  // A visit begins: it has returned nothing yet.
  void opened() { to_.reset(); }
  void returnTo(std::string page) { to_ = std::move(page); }
  // True once, for the page the last visit returned to.
  bool take(std::string_view page) {
    if (!to_ || *to_ != page) return false;
    to_.reset();
    return true;
  }

 private:
  std::optional<std::string> to_;
};

// What the two builders share; each draws its own cells.
class PetChooseList {
 public:
  // The parameters of the next build.
  PetComparator sortFunction;
  std::optional<PetIds> exclude;
  std::optional<PetIds> selected;  // ids whose rows are marked
  std::optional<PetIds> include;   // when present, only these may show

  // The ids to show, in order.
  PetIds getAll();
  // Fills the list, first id on top; only desOrder == false reverses.
  void buildItem(host::CCReViScrollViewFacade& facade, std::optional<bool> desOrder = {});

  // The rows of the last build and their marks (mSelected).
  const std::vector<host::CCReViSvItemData>& facadeData() const { return rows_; }
  host::CCReViScrollViewFacade* facade() const { return facade_; }
  bool isMarked(std::int64_t id) const { return marked_.count(id) != 0; }
  void setMarked(std::int64_t id, bool on);
  // Draws the mark of the cell's row.
  void setSelect(host::PageContainer& cell);
  // Redraws the marks of the live cells.
  void redrawMarks();

  // Global_PetChooseContentInit / Global_PetChooseSkillContentInit: one
  // selection function at a time, the last registration wins.
  void setSelectFunction(SelectFunction f) { onSelect_ = std::move(f); }

 protected:
  // The builder's table is listed under its module's name.
  PetChooseList(fl::FeatureLayer& layer, const char* name, const char* cellLayout);
  virtual ~PetChooseList() = default;
  virtual PetIds storeIds() = 0;
  virtual void draw(host::PageContainer& cell, std::int64_t id) = 0;
  // A cell's events other than its presses: its drawing.
  void onCell(const std::string& event, host::PageContainer& cell);
  // The head icon at full size in its quality frame, as every chooser row shows it.
  void drawHead(host::PageContainer& cell, const std::string& icon, const std::string& frameNormal,
                const std::string& frameSelected);
  // Fills the list with these ids in this order, first on top.
  void buildRows(host::CCReViScrollViewFacade& facade, const PetIds& ids);

  fl::FeatureLayer& layer_;
  const char* cellLayout_;
  // The rows' tap goes to the selection function. The builder fills lists on
  // several pages' scroll views, so its rows go by their cell layout.
  fl::Presses presses_;
  std::vector<host::CCReViSvItemData> rows_;
  host::CCReViScrollViewFacade* facade_ = nullptr;
  std::vector<std::weak_ptr<host::PageContainer>> cells_;
  std::set<std::int64_t> marked_;
  SelectFunction onSelect_;
  fl::Guard guard_;
};

class PetChoosePetUtility final : public fl::Module, public PetChooseList {
 public:
  static constexpr const char* kName = "PetChoosePetUtility";
  static constexpr const char* kCellLayout = "PetMemberAnagenesisContent.ccbi";
  explicit PetChoosePetUtility(fl::FeatureLayer& layer);

  void initParameters(PetComparator sort, std::optional<PetIds> excludePets, std::optional<PetIds> selectedPets,
                      std::optional<PetIds> includePets);
  PetIds getAllPetsFromServer() { return getAll(); }
  // Marked pets first, then sortPetByQualityAndLevel_Up.
  bool sortPetByQualityAndLevelAndSelected(std::int64_t a, std::int64_t b);

 private:
  PetIds storeIds() override;
  void draw(host::PageContainer& cell, std::int64_t id) override;
};

class PetChooseSkillUtility final : public fl::Module, public PetChooseList {
 public:
  static constexpr const char* kName = "PetChooseSkillUtility";
  static constexpr const char* kCellLayout = "PetSkillAnagenesisContent.ccbi";
  explicit PetChooseSkillUtility(fl::FeatureLayer& layer);

  void initParameters(PetComparator sort, std::optional<PetIds> excludeSkills, std::optional<PetIds> selectedSkills,
                      std::optional<PetIds> includeSkills);
  PetIds getAllPetSkillsFromServer() { return getAll(); }
  // selectedItem of PetChooseSkillContent: the cell last drawn for a marked
  // row; the skill pickers read it and set it back to absent.
  host::PageContainer* selectedItem() const { return selectedItem_.lock().get(); }
  void clearSelectedItem() { selectedItem_.reset(); }

 private:
  PetIds storeIds() override;
  void draw(host::PageContainer& cell, std::int64_t id) override;
  std::weak_ptr<host::PageContainer> selectedItem_;
};

}  // namespace pets

namespace pets {

// A pet or pet-skill order by its name ("sortPetByQualityAndLevel_Up", ...),
// for callers that name one; nullptr for an unknown name.
PetComparator comparatorNamed(fl::FeatureLayer& layer, const std::string& name);
// Ids written as a comma-separated text ("5,6"); absent for nil.
std::optional<PetIds> idListArg(const host::Value& v);

// What a chooser's initParameters hook passes, by position: the chosen id,
// the order by its name, the ids left out, the page to go back to, the marked
// ids, the confirm function (called with the chosen id) and the confirm opcode.
struct ChooseHookArgs {
  std::optional<std::int64_t> selected;
  PetComparator sortFunction;
  std::optional<PetIds> exclude;
  std::string jump2Page;
  std::optional<PetIds> marked;
  std::function<void(std::int64_t)> confirm;
  std::optional<int> confirmOpcode;
};
ChooseHookArgs chooseHookArgs(fl::FeatureLayer& layer, const host::Args& a);

}  // namespace pets
