#pragma once
// The pet help page: headings with their paragraphs, opened with the rows of
// one of the pet help tables, and a way back to the page that opened it.
#include <map>
#include <optional>
#include <string>

#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"
#include "pets/PetTables.h"

namespace pets {

struct PetHelpData {
  std::string backPage;
  // Rows numbered from 1; absent when cleared.
  std::optional<std::map<int, PetHelpRow>> table;
  void initParameters(std::string back, std::map<int, PetHelpRow> rows) {
    backPage = std::move(back);
    table = std::move(rows);
  }
};

class PetHelpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetHelpPage";
  static constexpr const char* kLayout = "duanzaoHelp.ccbi";
  static constexpr const char* kCellLayout = "duanzaoHelpcontent.ccbi";
  explicit PetHelpPage(fl::FeatureLayer& layer);

  PetHelpData data;
  // The rows a help shows: 1 to the last consecutive number from 1.
  static int rowCount(const std::map<int, PetHelpRow>& table);
  // A body split at every "#", each piece wrapped and followed by a line break.
  std::string body(const std::string& describe);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void drawRow(host::PageContainer& cell);

  fl::FeatureLayer& layer_;
  fl::Presses presses_;
  fl::pages::RowList list_;
  // The table shown, kept for the rows drawn as they scroll into view.
  std::map<int, PetHelpRow> shown_;
  fl::Guard guard_;
};

// Opens the pet help on one of the pet help tables, with the way back to
// `backPage`.
void showPetHelp(fl::FeatureLayer& layer, const std::string& backPage, PetTable<PetHelpRow> PetTables::*table);

}  // namespace pets
