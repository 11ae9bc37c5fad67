/*
 * Draws the alliance's construction page from the LianMeng model and turns its presses into page
 * changes, a donation page or a rank request. Entering the page and a MSG_MAINFRAME_REFRESH
 * message both run onEnter, which redraws the header and icons and ends in select. select stores
 * sellectedItemID, which onDonate here and the tribute page later use to look up the building.
 * That number is a position in LianMengBuildings, while levels and progress are keyed by the
 * building ID held in the row, so the two must not be mixed.
 */
#include "alliance/buildings/LianMengBuildingPage.h"

#include <cctype>

#include "OP_League_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"

namespace alliance {

namespace {
constexpr const char* kIconCallback = "onmlmjiansheico";
// The icon buttons the layout binds, one per building position; a position
// the table lacks selects nothing.
constexpr int kIconSlots = 12;

// An absent number and one that does not convert both become 0, so callers can compare the result
// without a further test.
int integerOf(const std::optional<double>& n) { return n ? fl::toInteger<int>(*n).value_or(0) : 0; }

// A name for which the layout yields no image is passed over, so callers may build names for
// positions that are not drawn.
void setSelected(host::PageContainer& c, const std::string& name, bool on) {
  if (host::MenuItemImage* item = c.getVarMenuItemImage(name)) {
    if (on) item->selected(); else item->unselected();
  }
}
}  // namespace

std::string fillBuildingDescribe(const std::string& describe, int buildingID, std::optional<int> buildingType,
                                 const BuildingLvlRow* row) {
  const std::string* first = nullptr;
  const std::string* second = nullptr;
  if (row) {
    // The type is tested before the ID: building 12 of type 3 fills "%d1" from C_Exp, not from
    // Num. This is also the one kind with a value for "%d2". An absent type is not equal to 3 and
    // falls through to the IDs.
    if (buildingType == 3) {
      first = &row->C_Exp;
      second = &row->C_Buff;
    } else if (buildingID == 12) {
      first = &row->Num;
    } else if (buildingID == 8) {
      first = &row->D_Exp;
    } else if (buildingID == 9) {
      first = &row->D_Attack;
    } else if (buildingID == 10) {
      first = &row->D_Defense;
    } else if (buildingID == 11) {
      first = &row->D_Will;
    }
  }
  std::string out;
  for (std::size_t i = 0; i < describe.size(); ++i) {
    // A placeholder is three characters long, "%d" and one digit. The length test keeps the
    // digit's index inside the text, so a "%d" that ends the text is copied as it is.
    if (describe.compare(i, 2, "%d") == 0 && i + 2 < describe.size() &&
        std::isdigit(static_cast<unsigned char>(describe[i + 2]))) {
      const char digit = describe[i + 2];
      // With C_Exp "5" and C_Buff "10", "+%d1, %d2%" becomes "+5, 10%". "%d3" finds no value and
      // is copied character by character.
      const std::string* value = digit == '1' ? first : digit == '2' ? second : nullptr;
      if (value) {
        out += *value;
        // Skips the "d" and the digit, while the loop's own step skips the percent sign. The
        // inserted value is not scanned again, so a placeholder inside it would stay as written.
        i += 2;
        continue;
      }
    }
    out += describe[i];
  }
  return out;
}

LianMengBuildingPage::LianMengBuildingPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  readsMemberList(answers_);
  readsAllianceInfo(answers_);
  presses_.on("onLMjuanxian", [this] { onDonate(); })
      .on("onLMshop", [this] { fl::pages::changePageNow(layer_, "LianMengShopPage"); })
      .close("onLMreturn", [this] { fl::pages::changePageNow(layer_, "LianMengPage"); })
      .on("onHelp",
          [this] {
            layer_.host().board().setField("LianMengHelpType", host::Value(3));
            fl::pages::changePageNow(layer_, "LianMengHelpPage");
          })
      .on("onLMContribution", [this] { onContribution(); })
      .numbered(kIconCallback, 1, kIconSlots, [this](host::PageContainer& c, int k) { onIcon(c, k); });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengBuildingPage",
      guard_.wrap(presses_.routed(lifeCycle())));
  // Reads the member when called, so the caller gets the selection of that moment, as a position
  // and not a building ID.
  layer_.setHook("getSellectedBuildingID", [this](const host::Args&) -> host::Value {
    return host::Value(sellectedItemID);
  });
}

LianMeng* LianMengBuildingPage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

fl::LifeCycle LianMengBuildingPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        onEnter(c);
        // The registration lasts until the exit handler removes it. Meanwhile the message handler
        // below redraws the page through the same onEnter, which therefore has to bear being run
        // repeatedly on one showing.
        c.registerMessage(host::MSG_MAINFRAME_REFRESH);
      })
      .exit([this](host::PageContainer& c) { c.removeMessage(host::MSG_MAINFRAME_REFRESH); })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        if (m && m->getTypeId() == host::MSG_MAINFRAME_REFRESH) onEnter(c);
      });
}

void LianMengBuildingPage::onDonate() {
  const LianMeng* m = model();
  if (!m) return;
  // The page is chosen by the building ID in the row, not by the position. A position the table
  // lacks leads to the tribute page, whose donate looks it up again and sends nothing.
  auto it = m->LianMengBuildings.find(sellectedItemID);
  const bool funds = it != m->LianMengBuildings.end() && integerOf(it->second.buildingID) == kFundsBuilding;
  fl::pages::postPushPage(layer_, funds ? "LianMengJuanXianPage" : "LianMengJinGongPage");
}

void LianMengBuildingPage::onIcon(host::PageContainer& c, int position) {
  const LianMeng* m = model();
  // An icon past the table selects nothing.
  if (!m || !m->LianMengBuildings.count(position)) {
    layer_.log("LianMengBuildingPage: no building at " + std::string(kIconCallback) + std::to_string(position));
    return;
  }
  select(c, position);
}

void LianMengBuildingPage::onEnter(host::PageContainer& c) {
  const LianMeng* m = model();
  if (!m) return;
  const LeaguaBase& b = m->LeaguaBaseInfo;
  fl::pages::setTTFLabel(layer_, c, "mLMName", b.leaguaName);
  fl::pages::setLabel(layer_, c, "mLMLV", std::to_string(b.leaguaLevel));
  fl::pages::setLabel(layer_, c, "mlmpeople",
                      std::to_string(b.leaguaCurMemberCount) + "/" + std::to_string(b.leaguaMaxMemberCount));
  fl::pages::setLabel(layer_, c, "mLMMoney", std::to_string(b.leaguaFunds));
  // Walks up from position 1 and stops at the first gap: with keys 1, 2 and 4, the icon of
  // position 4 is not set. The table's positions have to be consecutive for each icon to be drawn.
  for (int k = 1;; ++k) {
    auto it = m->LianMengBuildings.find(k);
    if (it == m->LianMengBuildings.end()) break;
    fl::pages::setSprite(layer_, c, "mlmjiansheico" + std::to_string(k), it->second.buildingIcon);
  }
  // A remembered position the table no longer has falls back to the first.
  select(c, m->LianMengBuildings.count(sellectedItemID) ? sellectedItemID : 1);
}

void LianMengBuildingPage::select(host::PageContainer& c, int position) {
  // The old frame is cleared before the new one is lit, so selecting the current position again
  // leaves it lit. In the reverse order that frame would end up dark.
  setSelected(c, "mmlmjiansheframe" + std::to_string(sellectedItemID), false);
  setSelected(c, "mmlmjiansheframe" + std::to_string(position), true);
  // Stored before the table is consulted. With an empty table onEnter passes 1, so the selection
  // becomes 1 and the details below keep what they showed.
  sellectedItemID = position;
  const LianMeng* m = model();
  if (!m) return;
  auto it = m->LianMengBuildings.find(position);
  if (it == m->LianMengBuildings.end()) return;
  const BuildingRow& row = it->second;
  const int id = integerOf(row.buildingID);
  fl::pages::setSprite(layer_, c, "mlmjsico", row.buildingIcon);
  fl::pages::setLabel(layer_, c, "mLMBDName", row.buildingName);

  // Two lookups lead to the level row: the building ID finds the entry, and the entry's level
  // finds the row. A building with ID 9 at level 3 thus takes "%d1" from D_Attack of level row 3,
  // unless its type is 3. If either lookup fails, lvl stays null and the description keeps its
  // placeholders.
  auto info = m->LeaguaBuildingInfoList.find(id);
  const BuildingEntry* entry = info == m->LeaguaBuildingInfoList.end() ? nullptr : &info->second;
  const BuildingLvlRow* lvl = nullptr;
  if (entry) {
    auto l = m->LianmengBuildingLvlInfo.find(entry->buildingLevel);
    if (l != m->LianmengBuildingLvlInfo.end()) lvl = &l->second;
  }
  std::optional<int> type;
  // A type that does not convert leaves the optional empty, and the description is then filled by
  // ID.
  if (row.buildingType) type = fl::toInteger<int>(*row.buildingType);
  const int width = fl::pages::settingNumber(layer_, "LMCreateDesLineCount").value_or(0);
  fl::pages::setLabel(layer_, c, "mlmjsxinxi",
                      fl::pages::autoReturn(layer_, fillBuildingDescribe(row.buildingDescribe, id, type, lvl), width));
  // A building the last answer did not carry shows no level and no progress.
  fl::pages::setLabel(layer_, c, "mlmjslmLV", entry ? std::to_string(entry->buildingLevel) : "");
  // The funds building shows the alliance's funds in place of progress. They come from the
  // alliance info, so they appear even when the building has no entry.
  if (id == kFundsBuilding) {
    fl::pages::setLabel(layer_, c, "mlmjsjinduTex", fl::pages::str(layer_, "@LianMeng_Zijin"));
    fl::pages::setLabel(layer_, c, "mlmjsjindu", std::to_string(m->LeaguaBaseInfo.leaguaFunds));
  } else {
    fl::pages::setLabel(layer_, c, "mlmjsjinduTex", fl::pages::str(layer_, "@LianMeng_Jindu"));
    std::string progress;
    // An entry with 40 of 100 done shows "40/100", and one at kMaxLevel shows "MAX" whatever its
    // schedule says.
    if (entry)
      progress = entry->buildingLevel == kMaxLevel ? "MAX"
                                                   : std::to_string(entry->buildingCurSchedule) + "/" +
                                                         std::to_string(entry->buildingFinishSchedule);
    fl::pages::setLabel(layer_, c, "mlmjsjindu", progress);
  }
}

void LianMengBuildingPage::onContribution() {
  // The weekly rank shows on its answer.
  if (LianMeng* m = model(); m && m->openWeekRank(true, answers_)) fl::pages::leavesOnItsAnswer(layer_);
}

}  // namespace alliance
