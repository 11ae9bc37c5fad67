#pragma once
// A popup over the island war's home page: the player gives one of three item
// packs to raise the mine level, sees the level it would reach with its extra
// earning rate, previews each pack, and closes the popup with the reward list
// that the donation brings.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/ConfigManager.h"

namespace modes {

class NewSnatchDataManager;

class NewSnatchDonationPage final : public fl::Module {
 public:
  static constexpr const char* kName = "NewSnatchDonationPage";
  static constexpr const char* kLayout = "LootDonationPage.ccbi";
  static constexpr const char* kDonationKey = "NewSnatchDonation";

  explicit NewSnatchDonationPage(fl::FeatureLayer& layer);

  // The next level's text and rate for a level; nullopt when the table does
  // not hold the level.
  struct NextLevel {
    std::string level;
    std::string rate;
  };
  std::optional<NextLevel> nextLevel(double mineLevel);

 private:
  // What a pack gives, for the message after its donation.
  struct Gain {
    std::string progress;
    std::string first;
    std::optional<std::string> second;
  };

  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void draw(host::PageContainer& c);
  void drawPack(host::PageContainer& c, int pack);
  void donate(int pack);
  void preview(int pack);
  void declareAnswers();
  void onReceiveMessage(host::PageContainer& c);
  void takeTable();

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  std::shared_ptr<fl::CommonPage> page_;
  // Rows of the mine level table in file order: level and rate texts.
  std::vector<std::pair<std::string, std::string>> levels_;
  std::array<std::optional<Gain>, 3> gains_;
  // The pack donated last (1 to 3); 0 before any donation.
  int lastDonated_ = 0;
};

}  // namespace modes
