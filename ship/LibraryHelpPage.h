#pragma once
// The help lists of the team page and of its ship view: each hook fills the
// shared rows from its table and changes to the list page.
#include <map>
#include <string>

#include "framework/FeatureLayer.h"

namespace ship {

struct LibraryHelpRow {
  std::string name;
  std::string describe;
  friend bool operator==(const LibraryHelpRow&, const LibraryHelpRow&) = default;
};

class LibraryHelpPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LibraryHelpPage";
  static constexpr const char* kTeamTable = "LibraryHelp.txt";
  static constexpr const char* kShipTable = "ShipEnhanceHelp.txt";

  explicit LibraryHelpPage(fl::FeatureLayer& layer);

  // Rows by id; replaced by each hook, read by the list page.
  std::map<int, LibraryHelpRow> LibraryHelpInfo;

  // Replaces the rows with those of the table and opens the list.
  void showHelp(const std::string& table);

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace ship
