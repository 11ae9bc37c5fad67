#pragma once
// The full-page help list: rows of the helper table's ForgeEquipHelpInfo on
// the recycling list. Leaving it changes back to HelpPageName.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace fl {

class Common;

// The help list of the "duanzaoHelp" layouts, which other help pages share:
// rows 1 to rows on the page's recycling list "m_pScrollViewFacade", added
// from the last so that row 1 stands on top; margin lies below the first row
// and extra is added to the content height.
void fillHelpList(FeatureLayer& layer, host::PageContainer& c, int rows, float margin, float extra,
                  const host::PageContainer::EventHandler& cellHandler);
// A help row: the title, and the content split at "#", each piece wrapped at
// the width of setting "ForgeEquipHelpLineCount" and ended by a line break.
void drawHelpRow(FeatureLayer& layer, host::PageContainer& cell, const std::string& title, const std::string& content);

class ForgeEquipHelpPage final : public Module {
 public:
  static constexpr const char* kName = "ForgeEquipHelpPage";
  static constexpr const char* kLayout = "duanzaoHelp.ccbi";
  static constexpr const char* kCellLayout = "duanzaoHelpcontent.ccbi";

  explicit ForgeEquipHelpPage(FeatureLayer& layer);

  // The rows shown: ForgeEquipHelpInfo from 1 up to its first gap.
  int rowCount() const;

  // What leaving the page by its return does besides changing back, on
  // every return.
  void addReturnAction(std::function<void()> action) { returnActions_.push_back(std::move(action)); }
  // The same for one opener: the pet pages that open this help add the
  // setting of their keep-selection flags (confirmExit) when they load, so
  // that they keep the player's choice; it runs only on the return of a help
  // that page opened, since another page's help must not bring back a choice
  // the player abandoned.
  void addReturnAction(std::string opener, std::function<void()> action) {
    openerActions_.emplace_back(std::move(opener), std::move(action));
  }
  // Said by a page as it opens the help; the help's exit forgets it.
  void openedBy(std::string opener) { opener_ = std::move(opener); }

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void refreshCell(host::PageContainer& cell);
  void onReturn();

  FeatureLayer& layer_;
  Common& common_;
  Presses presses_;
  Guard guard_;
  std::vector<std::function<void()>> returnActions_;
  std::vector<std::pair<std::string, std::function<void()>>> openerActions_;
  // The page that opened the help now shown, if it said so.
  std::string opener_;
};

}  // namespace fl
