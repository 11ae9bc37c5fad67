/*
 * Holds the steps that crew selection pages share: collecting the player's records, drawing a
 * candidate cell, moving the single mark, refusing bound members and returning to the hub. The
 * functions keep no state of their own; the caller owns the marked id and the marked cell and
 * passes them by reference, so drawing and tapping stay in step.
 */
#include "crew/upgrades/UpgradeCandidates.h"

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace crew {

std::vector<host::DiscipleInfo> allCrewRecords(host::ServerDateManager& data) {
  std::vector<host::DiscipleInfo> all;
  // An index without a record is skipped, so the result can be shorter than the total.
  for (int i = 0; i < data.getDiscipleInfoTotalNum(); ++i)
    if (const host::DiscipleInfo* d = data.getUserDiscipleInfoByIndex(i)) all.push_back(*d);
  return all;
}

// Looks records up by item id, that is by card, and returns the player's copy instead of the one
// in the list. Cards the player does not own drop out; repeated item ids are not merged.
std::vector<host::DiscipleInfo> ownedCandidates(host::ServerDateManager& data, const std::vector<host::DiscipleInfo>& list,
                                                const std::function<bool(const host::DiscipleInfo&)>& filter) {
  std::vector<host::DiscipleInfo> out;
  for (const host::DiscipleInfo& d : list) {
    if (filter && !filter(d)) continue;
    if (const host::DiscipleInfo* own = data.getUserDiscipleInfoByItemID(d.itemid())) out.push_back(*own);
  }
  return out;
}

// Looks up by member id, so different members with the same card each stay. A member listed twice
// is kept once, at its first place.
std::vector<host::DiscipleInfo> ownedMembers(host::ServerDateManager& data, const std::vector<host::DiscipleInfo>& list,
                                             const std::function<bool(const host::DiscipleInfo&)>& filter) {
  std::vector<host::DiscipleInfo> out;
  for (const host::DiscipleInfo& d : list) {
    if (filter && !filter(d)) continue;
    const host::DiscipleInfo* own = data.getUserDiscipleInfoByID(d.id());
    if (!own || std::any_of(out.begin(), out.end(), [&](const host::DiscipleInfo& o) { return o.id() == own->id(); }))
      continue;
    out.push_back(*own);
  }
  return out;
}

void drawCandidate(fl::FeatureLayer& layer, host::PageContainer& cell, const host::DiscipleInfo& crew,
                   const CandidateLook& look) {
  fl::Common* common = layer.module<fl::Common>();
  const auto card = layer.host().crewViews().disciple(crew.itemid(), true);
  // The helpers pass over elements the cell's layout lacks, which lets different row layouts share
  // this function.
  const auto sprite = [&](const char* name, const std::string& file) {
    if (cell.getVarSprite(name)) fl::pages::setSprite(layer, cell, name, file);
  };
  const auto label = [&](const char* name, const std::string& text) {
    fl::pages::setLabelIfAny(layer, cell, name, text);
  };
  const auto visible = [&](const char* name, bool on) {
    if (host::Node* n = cell.getVarNode(name)) n->setVisible(on);
  };
  if (card) {
    sprite("mHeadPic", card->iconPic);
    if (host::MenuItemImage* frame = cell.getVarMenuItemImage("mQualityFrame")) {
      frame->setNormalImage(card->frameNormal);
      frame->setSelectedImage(card->frameSelected);
    }
    sprite("mMemQuality", card->qualityImage);
  }
  visible("mAvailable", look.eligible);
  if (common) sprite("mBanners", common->getSettingVar("SmallIcon_GoldCoins"));
  label("mName", card ? card->name : "");
  label("mMemLevel", std::to_string(crew.level()));
  label("mMemValue", card ? std::to_string(card->value) : "");
  // The labels show what is required, not what is missing.
  label("mRequire1", look.levelText);
  visible("mRequire1", look.levelShort);
  label("mRequire", look.breakLevelText);
  visible("mRequire", look.breakLevelShort);
}

void drawCandidateMark(PickerList& view, host::PageContainer& cell, std::int64_t rowId, std::int64_t markedId,
                       host::PageContainer*& markedCell) {
  const bool marked = markedId != 0 && rowId == markedId;
  // A cell can be redrawn for another row. If it was the marked cell and its new row is not
  // marked, the pointer is dropped; otherwise the next tap would treat it as the cell that shows
  // the mark.
  if (marked)
    markedCell = &cell;
  else if (markedCell == &cell)
    markedCell = nullptr;
  if (cell.getVarMenuItemImage("mSelect")) view.drawMark(cell, marked);
}

void tapCandidate(PickerList& view, host::PageContainer& cell, std::int64_t rowId, std::int64_t& markedId,
                  host::PageContainer*& markedCell) {
  // Tapping the marked row again removes the mark. With 12 marked, a tap on 15 clears the cell of
  // 12 and marks 15; a second tap on 15 sets the id back to 0.
  if (markedId != 0 && rowId == markedId) {
    view.drawMark(cell, false);
    markedCell = nullptr;
    markedId = 0;
    return;
  }
  // The pointer is null while the marked row has no drawn cell; then there is no old mark to take
  // off and only the id moves.
  if (markedCell && markedCell != &cell) view.drawMark(*markedCell, false);
  view.drawMark(cell, true);
  markedCell = &cell;
  markedId = rowId;
}

// Returns true after showing a message, and the caller must then stop. No mark or an unknown
// member is not refused. A member with a doll gets the host text, and one with a host gets the
// doll text; the doll is checked first.
bool refusedAsBound(fl::FeatureLayer& layer, std::int64_t markedId, const std::string& hostKey,
                    const std::string& dollKey) {
  if (markedId == 0) return false;
  const auto member = layer.host().crewViews().disciple(markedId);
  if (!member) return false;
  if (member->dollId != 0) {
    layer.host().messageBox().Msg_Box_Lan(hostKey);
    return true;
  }
  if (member->hostId != 0) {
    layer.host().messageBox().Msg_Box_Lan(dollKey);
    return true;
  }
  return false;
}

void returnToHub(fl::FeatureLayer& layer, int adventurePageType) {
  // The page type is put on the board before the page change is posted, so the hub can find it
  // when it opens.
  layer.host().board().setField("toAdventurePageType", host::Value(static_cast<double>(adventurePageType)));
  fl::pages::postChangePage(layer, "AdventurePage");
}

}  // namespace crew
