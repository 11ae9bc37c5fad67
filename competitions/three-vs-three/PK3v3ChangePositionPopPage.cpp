/*
 * Lets positions of a 3v3 team be rearranged in a popup. Entering copies the team's order from the
 * main page into newPlayerIds_; a tap on a person moves the selection, and a tap on a change
 * button rewrites the copy through swapped and redraws. The main page's data is only read here, so
 * closing without confirming leaves the team as it was.
 */
#include "competitions/three-vs-three/PK3v3ChangePositionPopPage.h"

#include "OP_pb.pb.h"
#include "PK3v3_pb.pb.h"
#include "competitions/three-vs-three/PK3v3Common.h"
#include "competitions/three-vs-three/PK3v3Page.h"
#include "framework/pages/PageKit.h"

namespace competitions {

namespace pb = PK3v3_pb;

PK3v3ChangePositionPopPage::PK3v3ChangePositionPopPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_.close("onClose", [this] { fl::pages::postPopPage(layer_, kName); })
      .confirm("onYes", [this] { onYes(); })
      // The third position's button calls back by its control's name.
      .numbered("onButten", 1, 2, [this](host::PageContainer& c, int n) { onPerson(c, n); })
      .on("mButten3", [this](host::PageContainer& c) { onPerson(c, 3); })
      .numbered("onChange", 1, 3, [this](host::PageContainer& c, int n) { onChangePosition(c, n); });
  fl::pages::defineCreationHook(
      layer_, kName, std::string("OnCreate__") + kName,
      guard_.wrap(presses_.routed(lifeCycle())));
}

PK3v3Page* PK3v3ChangePositionPopPage::main() { return layer_.module<PK3v3Page>(); }

// A missing page or team counts as 0 members, which makes onPerson turn down every tap and swapped
// return its order unchanged.
int PK3v3ChangePositionPopPage::memberCount() {
  PK3v3Page* page = main();
  return page && page->PK33Data.teamInfo ? page->PK33Data.teamInfo->teammembers_size() : 0;
}

fl::LifeCycle PK3v3ChangePositionPopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); });
}

void PK3v3ChangePositionPopPage::onEnter(host::PageContainer& c) {
  fl::competitions::readNameLook(layer_, name_, "Pk3v3_Name_FontSize", "Pk3v3_Name_Length");
  PK3v3Page* page = main();
  // The order is taken afresh on each entry, dropping swaps that were not confirmed. -1 marks an
  // empty position.
  newPlayerIds_ = page && page->PK33Data.teamInfo ? fl::competitions::positionIds(*page->PK33Data.teamInfo)
                                                  : std::array<std::int32_t, 3>{-1, -1, -1};
  refreshPage(c);
}

void PK3v3ChangePositionPopPage::refreshPage(host::PageContainer& c) {
  PK3v3Page* page = main();
  if (!page) return;
  const auto& team = page->PK33Data.teamInfo;
  for (int i = 1; i <= 3; ++i) {
    const std::int32_t id = newPlayerIds_[static_cast<std::size_t>(i - 1)];
    // The member stays null for an empty position, or for an id that is no longer in the team, and
    // the slot is then drawn without a member.
    const pb::OPTeamMember* member = nullptr;
    if (team && id != -1)
      for (const pb::OPTeamMember& m : team->teammembers())
        if (m.playerid() == id) {
          member = &m;
          break;
        }
    PK3v3Page::drawTeamSlot(layer_, c, i, member, name_);
  }
  PK3v3Page::swapButtons(layer_, c, page->PK33Data.isCaptain, selectedPlayer_, memberCount());
}

void PK3v3ChangePositionPopPage::onPerson(host::PageContainer& c, int j) {
  // Tapping the selected position again or one beyond the team's size does nothing: with two
  // members, position 3 cannot be chosen.
  if (j == selectedPlayer_ || j > memberCount() || j < 1) return;
  selectedPlayer_ = j;
  if (PK3v3Page* page = main()) PK3v3Page::swapButtons(layer_, c, page->PK33Data.isCaptain, selectedPlayer_, memberCount());
}

std::array<std::int32_t, 3> PK3v3ChangePositionPopPage::swapped(std::array<std::int32_t, 3> order, int members,
                                                                 int selected, int tapped) {
  // For two members the selection and the tapped button play no part: {7, 9, -1} becomes {9, 7,
  // -1} whichever is tapped.
  if (members == 2) return {order[1], order[0], -1};
  // The range checks protect the indexing below. With {7, 8, 9}, selected 1 and tapped 3, the
  // result is {9, 8, 7}; tapping the selected position itself changes nothing.
  if (members >= 3 && selected >= 1 && selected <= 3 && tapped >= 1 && tapped <= 3)
    std::swap(order[static_cast<std::size_t>(tapped - 1)], order[static_cast<std::size_t>(selected - 1)]);
  return order;
}

void PK3v3ChangePositionPopPage::onChangePosition(host::PageContainer& c, int tapped) {
  // The selection stays on its position and does not follow the player who was moved away from it.
  newPlayerIds_ = swapped(newPlayerIds_, memberCount(), selectedPlayer_, tapped);
  refreshPage(c);
}

void PK3v3ChangePositionPopPage::onYes() {
  PK3v3Page* page = main();
  // The comparison uses the team's order at the moment of confirming, not the one copied on entry,
  // so swaps that cancel out send nothing if the team has not changed meanwhile.
  if (page && page->PK33Data.teamInfo && fl::competitions::positionIds(*page->PK33Data.teamInfo) != newPlayerIds_) {
    const std::string order = fl::competitions::positionOrderText(newPlayerIds_);
    fl::pages::send<pb::OPUpdatePosition>(layer_, OP_pb::OPCODE_3V3_TEAM_UPDATE_C, true,
                                          [&](pb::OPUpdatePosition& m) { m.set_newteamindex(order); });
  }
  fl::pages::postPopPage(layer_, kName);
}

}  // namespace competitions
