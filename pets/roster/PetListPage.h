#pragma once
// The pet roster: four tabs listing the player's pets, pet souls, pet skills
// and skill fragments, with the buttons that lead from an item to what can be
// done with it, recruiting from full soul stacks and building pet skills from
// full fragment stacks.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "PetSkillScrapBuild_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/CommonPage.h"
#include "framework/runtime/Guard.h"

namespace pets {

struct PetListData {
  // 1 pets, 2 souls, 3 skills, 4 fragments; kept when the roster closes.
  int mCurTabIndex = 1;
};

class PetListPage final : public fl::Module {
 public:
  static constexpr const char* kName = "PetListPage";
  static constexpr const char* kLayout = "PetMembersPage.ccbi";

  explicit PetListPage(fl::FeatureLayer& layer);

  PetListData data;

  // Strict orders (true: a goes first).
  bool sortPetByQualityAndLevel_PetList(std::int64_t a, std::int64_t b);
  bool sortPetSoulByQuality_PetList(std::int64_t a, std::int64_t b);
  bool sortSkillScrapByCountAndQualityAndItemId(std::int64_t a, std::int64_t b);
  // A fragment stack whose count reaches the cost of its quality.
  bool canBuildScrap(std::int64_t id);
  // The fragments one synthesis takes, by quality; kept for the whole run.
  const std::map<int, int>& quanlityParam() const { return QuanlityParam; }
  // The cost prompt of the fragment tab.
  std::string costPrompt();

  // The rank of a quality in the roster's orders: S 5, A 4, B 3, C 2, D 1, else 0.
  static int qualityRank(int quality);

 private:
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  void onReceiveMessage(host::PageContainer& c);
  void onTab(host::PageContainer& c, int tab);
  void onSell();
  void rebuild();
  void refreshPage(host::PageContainer& c);
  // A row's buttons: its two function buttons and its info.
  enum class RowPress { First, Second, Info };
  void onRowPress(host::PageContainer& cell, RowPress press);
  void drawRow(host::PageContainer& cell);

  // --- tabs
  std::vector<std::int64_t> tabIds(int tab);
  void drawPet(host::PageContainer& cell, std::int64_t id);
  void drawSoul(host::PageContainer& cell, std::int64_t id);
  void drawScrap(host::PageContainer& cell, std::int64_t id);
  void petButton(RowPress press, std::int64_t id);
  void soulButton(RowPress press, std::int64_t id, host::PageContainer& cell);
  void skillButton(RowPress press, std::int64_t id, host::PageContainer& cell);
  void scrapButton(RowPress press, std::int64_t id);

  // --- fragments
  void sendScrapInfo();
  void onScrapInfo(const PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet& m);
  // Hands the answer on as it came, so that one that does not parse still ends the mark.
  void onScrapBuild(const PetSkillScrapBuild_pb::OPPetSkillScrapBuildRet& m);
  std::optional<int> scrapQuality(std::int64_t id);
  std::optional<int> costOf(std::optional<int> quality) const;

  fl::FeatureLayer& layer_;
  std::shared_ptr<fl::CommonPage> page_;
  host::PageContainer* container_ = nullptr;
  fl::pages::RowList list_;
  std::map<int, int> QuanlityParam;
  bool needInitQuanlityParam = true;
  fl::Guard guard_;
};

}  // namespace pets
