#pragma once
// Star upgrade of one owned Vantaform item, paid with the upgrade tool: the
// card, each property now and at the next star, both star rows, the tools
// needed and owned, and a short star animation after a success.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "UserVantaformMoves_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/CommonPage.h"

namespace items {

class VantaformUpgradePage final : public fl::Module {
 public:
  static constexpr const char* kName = "VantaformUpgradePage";
  static constexpr const char* kLayout = "FormvantaEnhance.ccbi";
  static constexpr const char* kItemKey = "UpgradeVantaformId";
  static constexpr const char* kReturnKey = "JumpVantaformFromPage";
  static constexpr int kToolResType = 61001;

  explicit VantaformUpgradePage(fl::FeatureLayer& layer);

  std::int64_t upgradeSixId = 0;
  int needToolCount = 0;
  int needToolItemId = 1101022;
  // The values at the next star by attribute type: type t at index t.
  std::vector<int> attrValues;
  // The item and the star it stood at when the values above came: a success
  // writes the values only when its item still stands there, since the
  // answer itself carries none. They outlast the visit, for an answer that
  // comes after the page was left.
  std::int64_t valuesItem = 0;
  std::optional<int> valuesStar;
  bool isRunAction = false;

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onUpStar();
  void onQuit();

  void onInfo(host::PageContainer& c, const UserVantaformMoves_pb::OPVantastepUpStarInfoRet& m);
  void onUpgraded(const UserVantaformMoves_pb::OPVantastepUpStarRet& m,
                  const UserVantaformMoves_pb::OPVantastepUpStar* asked);
  // What a success gives the player: the tools' new counts and one star on
  // the item its request named, whichever page stands when it comes.
  void recordUpgrade(const UserVantaformMoves_pb::OPVantastepUpStarRet& m,
                     const UserVantaformMoves_pb::OPVantastepUpStar& asked);

  void requestInfo();
  void drawCard(host::PageContainer& c);
  void redraw(host::PageContainer& c);
  void playStar(host::PageContainer& c, int level);
  void endStar();
  std::int64_t ownedTools();
  // The star the item stands at in the player's data; none when not held.
  std::optional<int> starNow();

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  // Up while the star animation runs.
  fl::pages::TouchBlock touch_;
};

}  // namespace items
