// The worship view and the rules help of the peak war's main page.
#include <cmath>

#include "OP_pb.pb.h"
#include "competitions/WarKit.h"
#include "competitions/peak-war/PeakSpanServicePage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"

namespace competitions {

namespace {

namespace pb = CSSuperBattle_pb;

// These are the name prefixes of the three worship levels' layout variables, lowest first. Index i
// here matches table row i + 1 and the caption at index i, so the order of both arrays has to
// follow the ids of the worship table.
constexpr const char* kLevels[] = {"mLW", "mIW", "mSW"};
constexpr const char* kCaptions[] = {"@LowerWorship", "@INtermediateWorship", "@SeniorWorship"};


}  // namespace

void PeakSpanServicePage::WorshipTable::readTable(fl::FeatureLayer& layer) {
  if (data) return;
  std::map<int, WorshipRow> rows;
  host::TableReaderManager& tables = layer.host().tables();
  if (const host::TableReader* reader = tables.getTableReader(kWorshipTable)) {
    for (int r = 1; r < reader->getLineCount(); ++r) {
      const auto id = fl::toInteger<int>(fl::trim(reader->getData(r, 0)));
      if (!id) {
        layer.log("PeakSpanServicePage: worship row " + std::to_string(r) + " has no id");
        continue;
      }
      if (rows.count(*id)) continue;
      // Only a cell that reads as the number zero makes the cost silver. Any other number, or text
      // that gives no number at all, counts as gold.
      const auto gold = fl::toNumber(fl::trim(reader->getData(r, 2)));
      rows.emplace(*id, WorshipRow{reader->getData(r, 1), !(gold && *gold == 0), reader->getData(r, 3), reader->getData(r, 4)});
    }
  } else {
    layer.log(std::string("PeakSpanServicePage: cannot read ") + kWorshipTable);
  }
  // This is stored even when the table could not be read. The empty map then stops further
  // attempts, and the view reports each level's row as absent instead.
  data = std::move(rows);
  tables.removeTableReader(kWorshipTable);
}

// Works like the worship table's loader, with a single text column per id. A line without an id or
// with a repeated id is passed over without a log line.
void PeakSpanServicePage::RoleTable::readTable(fl::FeatureLayer& layer) {
  if (data) return;
  std::map<int, std::string> rows;
  host::TableReaderManager& tables = layer.host().tables();
  if (const host::TableReader* reader = tables.getTableReader(kHelpTable)) {
    for (int r = 1; r < reader->getLineCount(); ++r) {
      const auto id = fl::toInteger<int>(fl::trim(reader->getData(r, 0)));
      if (id && !rows.count(*id)) rows.emplace(*id, reader->getData(r, 1));
    }
  } else {
    layer.log(std::string("PeakSpanServicePage: cannot read ") + kHelpTable);
  }
  data = std::move(rows);
  tables.removeTableReader(kHelpTable);
}

// Returns an empty string when the amount is no finite number. refreshWTKPage relies on that to
// tell a cost it can't show from one it can.
std::string PeakSpanServicePage::tenThousands(const std::string& amount) {
  const auto n = fl::toNumber(fl::trim(amount));
  if (!n || !std::isfinite(*n)) return {};
  return tenThousandsText(*n);
}

// --- worship

void PeakSpanServicePage::onWorshipButton(host::PageContainer& c) {
  // The view is drawn at once from the table and the last known `hasWorshiped`, without waiting
  // for the server. The answer reaches onWorshipInfo, which draws it again with the server's flag.
  PeakWarWorshipTable.readTable(layer_);
  refreshWTKPage(c);
  fl::pages::ask<pb::OPCSSBWorshipInfo>(layer_, answers_, OP_pb::OPCODE_CSSB_WORSHIP_INFO_S, OP_pb::OPCODE_CSSB_WORSHIP_INFO_C,
                                        true, [](pb::OPCSSBWorshipInfo& m) { m.set_version(1); });
}

// Switches the page from its main node to the worship node, then fills cost and rewards for each
// level. A level without a table row keeps whatever its labels already show.
void PeakSpanServicePage::refreshWTKPage(host::PageContainer& c) {
  fl::pages::setVisible(layer_, c, "mWTKNode", true);
  fl::pages::setVisible(layer_, c, "mMainNode", false);
  fl::pages::setVisible(layer_, c, "mRegistrationNode2", false);
  for (int i = 1; i <= 3; ++i) {
    const std::string prefix = kLevels[i - 1];
    const std::string num = prefix + "Num";
    auto it = PeakWarWorshipTable.data ? PeakWarWorshipTable.data->find(i) : std::map<int, WorshipRow>::iterator{};
    // The test for `data` has to come first: without a table `it` is a default iterator, which
    // must not be compared with end().
    if (!PeakWarWorshipTable.data || it == PeakWarWorshipTable.data->end()) {
      logOnce("PeakSpanServicePage: no worship row " + std::to_string(i));
      continue;
    }
    const WorshipRow& row = it->second;
    if (row.isCostGold) {
      fl::pages::setLabel(layer_, c, num + "1", fl::pages::langString(layer_, "@PeakWarCostGold", {host::Value(row.costCount)}));
    } else {
      const std::string amount = tenThousands(row.costCount);
      if (amount.empty())
        logOnce("PeakSpanServicePage: worship row " + std::to_string(i) + " has no cost");
      else
        fl::pages::setLabel(layer_, c, num + "1", fl::pages::langString(layer_, "@PeakWarCostPeXel", {host::Value(amount)}));
    }
    // Rewards are comma-separated entries of the form type:id:count. For example, "1:20:50,1:21:6"
    // becomes the first item's name with "*50 ", then the second's with "*6 ". An entry with fewer
    // than three parts, or with a part that is no integer, is logged and left out while the others
    // still show.
    std::string rewards;
    for (const std::string& entry : fl::Split(fl::trim(row.WorshipReward), ",")) {
      const auto parts = fl::Split(fl::trim(entry), ":");
      const auto type = parts.size() >= 3 ? fl::toInteger<int>(fl::trim(parts[0])) : std::nullopt;
      const auto id = parts.size() >= 3 ? fl::toInteger<int>(fl::trim(parts[1])) : std::nullopt;
      const auto count = parts.size() >= 3 ? fl::toInteger<std::int64_t>(fl::trim(parts[2])) : std::nullopt;
      if (!type || !id || !count) {
        logOnce("PeakSpanServicePage: worship reward entry \"" + entry + "\" is malformed");
        continue;
      }
      // An item the resources don't know keeps its count but gets no name, so it reads as "*50 ".
      const auto info = layer_.host().resources().getResInfoByTypeAndId(*type, *id, *count);
      rewards += (info ? info->name() : std::string()) + "*" + fl::trim(parts[2]) + " ";
    }
    fl::pages::setLabel(layer_, c, num + "2", rewards);
  }
  drawTerm(c, "mTitleNum2", "mTitleNode2", "mTitleNode4", "mTitleNumSub3", "mTitleNumSub4");
  refreshWorShipBtnStatus(c);
}

// The three buttons share one flag, so a worship at one level disables them all and gives them the
// same caption.
void PeakSpanServicePage::refreshWorShipBtnStatus(host::PageContainer& c) {
  for (int i = 0; i < 3; ++i) {
    const std::string prefix = kLevels[i];
    fl::pages::setEnabled(layer_, c, prefix + "Btn", !hasWorshiped);
    fl::pages::setLabel(layer_, c, prefix + "Label", fl::pages::str(layer_, hasWorshiped ? "@PeakWarHasWorShip" : kCaptions[i]));
  }
}

void PeakSpanServicePage::worship(int type) {
  // One worship at a time: the answer says whether the player has worshipped.
  fl::pages::ask<pb::OPCSSBWorship>(layer_, answers_, OP_pb::OPCODE_CSSB_WORSHIP_S, OP_pb::OPCODE_CSSB_WORSHIP_C, true,
                                    [&](pb::OPCSSBWorship& m) { m.set_worshiptype(type); });
}

void PeakSpanServicePage::onWorshipInfo(host::PageContainer& c, const pb::OPCSSBWorshipInfoRet& m) {
  // The flag has to be set before the redraw, because refreshWTKPage ends by drawing the buttons
  // from it.
  hasWorshiped = m.hasworshiped();
  PeakWarWorshipTable.readTable(layer_);
  refreshWTKPage(c);
}

void PeakSpanServicePage::onWorship(host::PageContainer& c, const pb::OPCSSBWorshipRet& m) {
  hasWorshiped = m.worshipsucc();
  if (!m.worshipsucc()) return showMessage(layer_, "@CSWorshipFailed");
  showMessage(layer_, "@PeakWarWorshipSuccess");
  refreshWorShipBtnStatus(c);
}

// --- rules

void PeakSpanServicePage::onRoleBtn() {
  // Before the first state answer there is no term to date the text with; the
  // text is built once per run, so it waits for one.
  if (mainPageData.currentTerm <= 0) {
    layer_.log("PeakSpanServicePage: rules asked before the term is known");
    return;
  }
  // The first press builds the text and sends the request, and the help page opens when onRule
  // gets the answer. Later presses open it directly from the stored text and send nothing.
  if (PeakSpanServicePageData.isFirstRequestRole) {
    PeakSpanServicePageData.isFirstRequestRole = false;
    PeakSpanServicePageData.helpInfo = initHelpInfo();
    fl::pages::ask<pb::OPCSSBRule>(layer_, answers_, OP_pb::OPCODE_CSSB_RULE_S, OP_pb::OPCODE_CSSB_RULE_C, true,
                                   [](pb::OPCSSBRule& m) { m.set_version(1); });
    return;
  }
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(PeakSpanServicePageData.helpInfo.value_or(""));
}

std::string PeakSpanServicePage::initHelpInfo() {
  PeakWarRoleTable.readTable(layer_);
  // Dereferencing `data` is sound here because readTable leaves a map behind even when the table
  // can't be read. The whole help text sits in row 1.
  auto it = PeakWarRoleTable.data->find(1);
  if (it == PeakWarRoleTable.data->end()) {
    layer_.log("PeakSpanServicePage: no help row 1");
    return {};
  }
  PeakWarTools* t = tools();
  if (!t) return {};
  const int term = mainPageData.currentTerm;
  if (!t->timeTable.cell(term, TimeColumn::RegisterStartTime)) layer_.log("PeakSpanServicePage: no time row of term " + std::to_string(term));
  const auto d = [&](TimeColumn col) { return t->dateConvert1(t->getTimeStr(term, col)); };
  std::vector<host::Value> slots;
  // Adds both halves of a converted time as two consecutive slots. The calls below give 18 slots
  // in all: eight times fill two each, while Riichi2to1Time and Top2to1Time add only their second
  // half, as slots 11 and 14. Moving or adding a call shifts each later slot of the template.
  const auto both = [&](TimeColumn col) {
    const auto p = d(col);
    slots.emplace_back(p.first);
    slots.emplace_back(p.second);
  };
  both(TimeColumn::RegisterStartTime);
  both(TimeColumn::RegisterEndTime);
  both(TimeColumn::RoundBattleBeginTime);
  both(TimeColumn::RoundBattleEndTime);
  both(TimeColumn::Riichi16to8Time);
  slots.emplace_back(d(TimeColumn::Riichi2to1Time).second);
  both(TimeColumn::Top16to8Time);
  slots.emplace_back(d(TimeColumn::Top2to1Time).second);
  both(TimeColumn::ReviewEndTime);
  both(TimeColumn::PeakWarFinishTime);
  // The template is data: its slots are filled in order, and a template with
  // another count of slots keeps the extra ones as written.
  return fl::Common::format(it->second, slots);
}

// Finishes the first press of the rules button by opening the text that onRoleBtn stored before it
// sent the request.
void PeakSpanServicePage::onRule(const pb::OPCSSBRuleRet& m) {
  mainPageData.currentTerm = m.currentterm();
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(PeakSpanServicePageData.helpInfo.value_or(""));
}

}  // namespace competitions
