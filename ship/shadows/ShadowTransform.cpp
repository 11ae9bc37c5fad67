/*
 * Turns souls of one kind into another, in two modes that each have their own table, costs and
 * rules. A soul picked in the shared picker comes back through onEnter, which finds its table row
 * and sets the count to 1; the count buttons then raise or lower it within what the player can
 * pay, and confirming sends row and count. ShadowTransformData carries the choice between these
 * steps and across page visits, and its 1-based row index ties the table rows to the server's left
 * times. Answers first update the player's data, then the page.
 */
#include "ship/shadows/ShadowTransform.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "ShadowTransform_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/DiscipleSelect.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PlayerDataViews.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace pb = ShadowTransform_pb;

namespace {
constexpr const char* kToolTable = "ToolTableManager";
constexpr const char* kDiscipleTable = "DiscipleTableManager";

// Part `at` (from 0) of a ":"-joined cell as a whole number.
template <class T>
std::optional<T> part(const std::vector<std::string>& parts, std::size_t at) {
  // Gives nothing for a missing part as well as for one that is no whole number, so a cell that is
  // too short makes its row unusable.
  return at < parts.size() ? fl::toInteger<T>(parts[at]) : std::nullopt;
}

// Takes rate times level off the base and rounds down: base 100, rate 2.5 and level 3 give 92.5,
// so 92. A high level can bring the result to zero or below, which the callers have to check.
std::int64_t flooredCost(std::int64_t base, double rate, int level) {
  return fl::toInteger<std::int64_t>(std::floor(static_cast<double>(base) - rate * level)).value_or(0);
}

// Null means that the transform went through, and it is given for any status outside 2 to 6.
// recordResult and onResult both decide by this method, so data and page agree on what failed.
const char* failureKey(int status) {
  switch (status) {
    case 2: return "@EverydayTask_goldless";
    case 3: return "@BattlePeakError103";
    case 4: return "@SoulNotEnough";
    case 5: return "@ConverionDiscipleError4";
    case 6: return "@OverflowLeftTimes";
    default: return nullptr;
  }
}
}  // namespace

// Reads one table line. The soul cell has the form "id:count", while the medicine cell has three
// parts of which the first is ignored. With decay, three more columns give the rates. On a bad
// cell the method returns early, before usable is set, so callers must test that flag before they
// use a row.
ShadowRow parseShadowRow(const host::TableReader& table, int row, bool decay) {
  ShadowRow r;
  const auto id = fl::toInteger<int>(table.getData(row, 0));
  const auto from = fl::Split(table.getData(row, 1), ":");
  const auto fromId = part<int>(from, 0);
  const auto fromCount = part<std::int64_t>(from, 1);
  const auto to = fl::toInteger<int>(table.getData(row, 2));
  const auto diamond = fl::toInteger<std::int64_t>(table.getData(row, 3));
  const auto medicine = fl::Split(table.getData(row, 4), ":");
  const auto medicineId = part<int>(medicine, 1);
  const auto medicineCount = part<std::int64_t>(medicine, 2);
  if (!id || !fromId || !fromCount || !to || !diamond || !medicineId || !medicineCount) return r;
  // Only the inherit table is read with rates, and one bad rate is enough to reject the row.
  if (decay) {
    const auto a = fl::toNumber(table.getData(row, 5));
    const auto b = fl::toNumber(table.getData(row, 6));
    const auto c = fl::toNumber(table.getData(row, 7));
    if (!a || !b || !c) return r;
    r.shadowDecreaseRate = *a;
    r.itemDecreaseRate = *b;
    r.diamondDecreaseRate = *c;
  }
  r.ID = *id;
  r.fromSoulItemId = *fromId;
  r.fromCount = *fromCount;
  r.toShadowID = *to;
  r.diamondConsume = *diamond;
  r.medicineItemId = *medicineId;
  r.medicineCount = *medicineCount;
  r.usable = true;
  return r;
}

// Souls, medicine and gold each fall at a rate of their own. Level 0 takes nothing off.
ShadowCost decayedCost(const ShadowRow& row, int upgradeLevel) {
  return {flooredCost(row.fromCount, row.shadowDecreaseRate, upgradeLevel),
          flooredCost(row.medicineCount, row.itemDecreaseRate, upgradeLevel),
          flooredCost(row.diamondConsume, row.diamondDecreaseRate, upgradeLevel)};
}

// Amounts below 10000 stand in brackets and larger ones follow the text directly: 9999 gives
// "text(9999)" and 10000 gives "text10000".
std::string confirmCaption(const std::string& text, std::int64_t gold) {
  const std::string n = std::to_string(gold);
  return gold < 10000 ? text + "(" + n + ")" : text + n;
}

ShadowTransform::ShadowTransform(fl::FeatureLayer& layer) : layer_(layer) {
  // The picker module has to exist, as choosing a soul runs through its list and status.
  layer_.require(crew::DiscipleSelect::kName);
  answers_
      .on<pb::OPGetShadowTransformInfoRet>(
          OP_pb::OPCODE_GET_SHADOW_TRANSFORM_INFO_RET_S,
          [this](host::PageContainer& c, const pb::OPGetShadowTransformInfoRet& m) { onInfo(c, m); })
      .on<pb::OPShadowTransformRet>(
          OP_pb::OPCODE_DO_SHADOW_TRANSFORM_RET_S,
          [this](host::PageContainer& c, const pb::OPShadowTransformRet& m) { onResult(c, m); })
      // What a transform cost and gave is the player's even when the page
      // was left before the answer.
      .records([this](const pb::OPShadowTransformRet& m) { recordResult(m); });
  // The row index refers to the table of the current mode, so a mode change has to drop the
  // choice. The mode is set before the redraw, which reads its rows by it.
  const auto mode = [this](host::PageContainer& c, int transType) {
    ShadowTransformData.transType = transType;
    clearChoice();
    refreshPage(c);
  };
  presses_.on("onInheritance", [mode](host::PageContainer& c) { mode(c, Inherit); })
      .on("onTransformation", [mode](host::PageContainer& c) { mode(c, Transmit); })
      .on("onPicBtn", [this] { pickSoul(); })
      .on("onResultBtn",
          [this] {
            // The row index rests at 1 when nothing is chosen, so a row alone does not prove a
            // choice; the soul id is tested as well.
            const ShadowRow* row = chosenRow();
            if (ShadowTransformData.selectedSoulId != 0 && row && row->toShadowID != 0)
              if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(A_SOUL, row->toShadowID);
          })
      .on("onAddButton", [this](host::PageContainer& c) { countButton(c, 1); })
      .on("onAddButton10", [this](host::PageContainer& c) { countButton(c, 10); })
      .on("onReduceButton", [this](host::PageContainer& c) { countButton(c, -1); })
      .on("onReduceButton10", [this](host::PageContainer& c) { countButton(c, -10); })
      .on("onConfirm", [this] { sendTransform(); })
      .on("onHelp", [this] {
        if (fl::Common* common = layer_.module<fl::Common>())
          common->goHelpPage(ShadowTransformData.helpInfo.value_or("Sorry_There is no help now!"));
      });
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__ShadowTransform",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// --- rules

const std::vector<ShadowRow>& ShadowTransform::rows() const {
  // Inherit reads transmitConfig and the other mode transformConfig, matching how readTables fills
  // them.
  return ShadowTransformData.transType == Inherit ? transmitConfig : transformConfig;
}

// Resolves the 1-based index in the current mode's table. It gives null for 0, for an index past
// the end and for an unusable row. The pointer goes into the list itself and is valid until
// readTables clears that list.
const ShadowRow* ShadowTransform::chosenRow() const {
  const int i = ShadowTransformData.transIdIndex;
  const auto& list = rows();
  if (i < 1 || i > static_cast<int>(list.size()) || !list[static_cast<std::size_t>(i - 1)].usable) return nullptr;
  return &list[static_cast<std::size_t>(i - 1)];
}

// Finds the first usable row that starts from the chosen soul, and gives its position from 1, or 0
// when there is none. If several rows share a soul, the later ones are not reached.
int ShadowTransform::getTransIdIndex() const {
  const auto& list = rows();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].usable && list[i].fromSoulItemId == ShadowTransformData.selectedSoulItemId) return static_cast<int>(i) + 1;
  return 0;
}

// An index outside the server's list counts as no times left, which is also the case before the
// first answer has come.
int ShadowTransform::leftTimes(int index) const {
  const auto& left = ShadowTransformData.leftTimesInfos;
  return index >= 1 && index <= static_cast<int>(left.size()) ? left[static_cast<std::size_t>(index - 1)] : 0;
}

// In the inherit mode the price depends on the upgrade level of the player's own card of the
// target, with level 0 when there is no such card. The other mode takes the table's amounts
// unchanged.
ShadowCost ShadowTransform::costPerSoul() const {
  const ShadowRow* row = chosenRow();
  if (!row) return {};
  if (ShadowTransformData.transType != Inherit) return {row->fromCount, row->medicineCount, row->diamondConsume};
  const host::DiscipleInfo* card = layer_.host().serverData().getUserDiscipleInfoByItemID(row->toShadowID);
  return decayedCost(*row, card ? card->upgradelevel() : 0);
}

std::int64_t ShadowTransform::gold() const { return layer_.host().serverData().getUserBasicInfo().goldcoins(); }

std::int64_t ShadowTransform::soulCount() const {
  const auto view = layer_.host().crewViews().soul(ShadowTransformData.selectedSoulId);
  return view ? view->count : 0;
}

// The largest count the player can pay for, taken from the scarcest means. With 25 souls at 10, 9
// medicine at 2 and 100 gold at 30 the quotients are 2, 4 and 3, so the result is 2. Outside the
// inherit mode the left times cap it too. It works on the amounts readOwned stored, so those must
// be current.
std::int64_t ShadowTransform::affordable() const {
  const ShadowCost cost = costPerSoul();
  // Guards the divisions below. A gold cost of zero is allowed and just sets no bound.
  if (cost.souls <= 0 || cost.medicine <= 0) return 0;
  std::int64_t a = std::min(ownShadowNum / cost.souls, ownItemNum / cost.medicine);
  if (cost.gold > 0) a = std::min(a, gold() / cost.gold);
  if (ShadowTransformData.transType != Inherit) a = std::min<std::int64_t>(a, leftTimes(ShadowTransformData.transIdIndex));
  return std::max<std::int64_t>(a, 0);
}

// Multiplies the current count by the price per transform, so it has to run after a change of
// count or choice.
void ShadowTransform::setTotals() {
  const ShadowCost cost = costPerSoul();
  auto& d = ShadowTransformData;
  // Costs come from the tables: their totals hold to the 64-bit range.
  d.usedShadowNum = fl::saturatedMul(d.shadowCount, cost.souls);
  d.usedItemNum = fl::saturatedMul(d.shadowCount, cost.medicine);
  d.diamondCount = fl::saturatedMul(d.shadowCount, cost.gold);
}

// The medicine to look up comes from the chosen row, so soul id and row index must be set first. A
// tool the player does not have counts as 0.
void ShadowTransform::readOwned() {
  const ShadowRow* row = chosenRow();
  const host::ToolInfo* tool = row ? layer_.host().serverData().getUserToolInfoByItemId(row->medicineItemId) : nullptr;
  ownItemNum = tool ? tool->count() : 0;
  ownShadowNum = soulCount();
}

void ShadowTransform::msg(const std::string& key) { layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, key)); }

// --- events

fl::LifeCycle ShadowTransform::lifeCycle() {
  return fl::LifeCycle()
      .init([] {})
      .unload([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { updateLeftTime(c); })
      .exit([] {})
      .unexpected(layer_, "unExpected event Name : ");
}

void ShadowTransform::readTables() {
  for (const bool inherit : {true, false}) {
    auto& list = inherit ? transmitConfig : transformConfig;
    const char* file = inherit ? kInheritTable : kTransformTable;
    // Cleared before the lookup, so a missing table leaves an empty list and not the rows of an
    // earlier visit.
    list.clear();
    const host::TableReader* table = layer_.host().tables().getTableReader(file);
    if (!table) {
      layer_.log(std::string("ShadowTransform: no table ") + file);
      continue;
    }
    for (int row = 1; row < table->getLineCount(); ++row) {
      // Unusable rows are kept in the list. Dropping them would shift the later positions, which
      // also index the server's left times.
      list.push_back(parseShadowRow(*table, row, inherit));
      if (!list.back().usable) layer_.log(std::string("ShadowTransform: unusable row ") + std::to_string(row) + " of " + file);
    }
  }
}

void ShadowTransform::onEnter(host::PageContainer& c) {
  readTables();
  auto& d = ShadowTransformData;
  // The info is asked for on the first entry only. Later entries work with the stored values,
  // which transform answers keep up to date.
  if (d.isFirstEnter) {
    pb::OPGetShadowTransformInfo m;
    m.set_version(d.version);
    fl::pages::send(layer_, OP_pb::OPCODE_GET_SHADOW_TRANSFORM_INFO_C, m, true);
    d.isFirstEnter = false;
  }
  fl::Common* common = layer_.module<fl::Common>();
  crew::DiscipleSelect* picker = layer_.module<crew::DiscipleSelect>();
  // pickSoul sets this flag before it opens the picker. It is reset at once, so that an entry by
  // another way later does not pass for a return from the picker.
  if (common && common->getBlackBoardVariable(host::Value(kSelectKey)) == std::optional<std::string>("true")) {
    common->setBlackBoardVariable(host::Value(kSelectKey), host::Value("false"));
    // Only a picker visit this page opened and the player confirmed carries a
    // choice; one left through the market counts as any other entry.
    if (!picker || !picker->list.confirmedFor(pickerTicket_)) {
      clearChoice();
    } else if (picker->list.selectedId == 0 || picker->list.selected.value_or(0) == 0) {
      // A confirmed visit with nothing selected clears the choice. If the same soul comes back,
      // neither this branch nor the next runs, and the count set before is kept.
      clearChoice();
    } else if (picker->list.selected.value_or(0) != d.selectedSoulItemId) {
      takeNewChoice();
    }
  } else {
    clearChoice();
  }
  // A ticket is good for one return from the picker.
  pickerTicket_ = 0;
  setConfirmState(c);
  fl::pages::setVisible(layer_, c, "mSurplusNumNode", false);
  const ShadowRow* row = chosenRow();
  // The row's plain amounts; countButton only tests whether they are above zero.
  shadowConsume = row ? row->fromCount : 0;
  medicineConsume = row ? row->medicineCount : 0;
  refreshPage(c);
  // Must follow the full redraw: in the inherit mode it recomputes the totals with the decayed
  // price, while takeNewChoice has set them from the table's plain amounts.
  onButtonRefreshPage(c);
}

// A soul id of 0 marks that nothing is chosen. The row index goes to 1 and not to 0, so the
// table's first row still supplies a medicine icon for the empty page.
void ShadowTransform::clearChoice() {
  auto& d = ShadowTransformData;
  d.selectedSoulId = 0;
  d.selectedSoulItemId = 0;
  d.transIdIndex = 1;
  d.shadowCount = 0;
  d.usedShadowNum = d.usedItemNum = d.diamondCount = 0;
  ownShadowNum = ownItemNum = 0;
}

// Expects a picker, which onEnter has checked. The order matters: the row search needs the new
// soul item id, and readOwned needs both the soul id and the row index.
void ShadowTransform::takeNewChoice() {
  crew::DiscipleSelect* picker = layer_.module<crew::DiscipleSelect>();
  auto& d = ShadowTransformData;
  d.selectedSoulItemId = picker->list.selected.value_or(0);
  d.selectedSoulId = picker->list.selectedId;
  d.transIdIndex = getTransIdIndex();
  d.shadowCount = 1;
  const ShadowRow* row = chosenRow();
  d.usedShadowNum = row ? row->fromCount : 0;
  d.usedItemNum = row ? row->medicineCount : 0;
  d.diamondCount = row ? row->diamondConsume : 0;
  readOwned();
}

void ShadowTransform::pickSoul() {
  fl::Common* common = layer_.module<fl::Common>();
  crew::DiscipleSelect* picker = layer_.module<crew::DiscipleSelect>();
  if (!common || !picker) return;
  // Tells the next onEnter that the player comes from the picker.
  common->setBlackBoardVariable(host::Value(kSelectKey), host::Value("true"));
  picker->list.isSelectingSoul = true;
  std::vector<crew::PickRow> offered;
  host::ServerDateManager& data = layer_.host().serverData();
  const bool inherit = ShadowTransformData.transType == Inherit;
  // Walks the player's souls, passes over kinds with a count of 0, and offers those that a usable
  // row of the current mode starts from.
  for (int i = 0; i < data.getSoulInfoTotalNum(); ++i) {
    const host::SoulInfo* soul = data.getUserSoulInfoByIndex(i);
    if (!soul || soul->count() == 0) continue;
    for (const ShadowRow& row : rows()) {
      if (!row.usable || row.fromSoulItemId != soul->itemid()) continue;
      // Inheriting needs the target's card in the player's hands; its upgrade level also sets the
      // price in costPerSoul.
      if (!inherit || data.getUserDiscipleInfoByItemID(row.toShadowID)) offered.push_back(crew::rowOf(*soul));
    }
  }
  picker->list.setList(offered, {},
                       [](const crew::DiscipleList& l, const crew::PickRow& a, const crew::PickRow& b) {
                         return l.sortSoulByQuality(a, b);
                       },
                       picker->list.sortDesc);
  // Opens the list with the current choice as its starting point. The ticket lets onEnter tell
  // this visit from other uses of the shared picker.
  pickerTicket_ = picker->list.open({ShadowTransformData.selectedSoulItemId, ShadowTransformData.selectedSoulId});
  picker->status.markPrevPage("AdventurePage", "@ChooseASoul");
  fl::pages::postChangePage(layer_, "DiscipleSelect");
}

// Steps are 1, 10, -1 and -10. A step down needs no check of means, and the count stays at 1 or
// more; a step up must be payable in full.
void ShadowTransform::countButton(host::PageContainer& c, int step) {
  auto& d = ShadowTransformData;
  if (d.selectedSoulId == 0) return msg("@ShadowTransformNoSelectedSoul");
  std::int64_t& n = d.shadowCount;
  if (n == 0) return;
  if (step < 0) {
    if (n <= 1) return;
    // A step of ten down stops at 1: 15 becomes 5, while 10 and 8 both become 1.
    n = step == -1 ? n - 1 : (n <= 10 ? 1 : n - 10);
  } else {
    if (shadowConsume <= 0 || medicineConsume <= 0) return;
    const ShadowCost cost = costPerSoul();
    const bool inherit = d.transType == Inherit;
    // The decayed price can fall to zero or below at a high card level. Such a price is logged and
    // the count stays as it was.
    if (inherit && (cost.souls <= 0 || cost.medicine <= 0 || cost.gold <= 0)) {
      layer_.log("shadow transform consume data error");
      return;
    }
    // These tests ask whether one more transform is possible, for the step of ten as well, and the
    // first that fails picks the message. Passing them all means that affordable() is at least n +
    // 1.
    if (fl::saturatedMul(n + 1, cost.souls) > ownShadowNum) return msg("@SoulNotEnough");
    if (fl::saturatedMul(n + 1, cost.medicine) > ownItemNum) return msg("@PropIsNotEnough");
    if (!inherit && n + 1 > leftTimes(d.transIdIndex)) return msg("@OverflowLeftTimes");
    if (fl::saturatedMul(n + 1, cost.gold) > gold()) return msg("@BUYNotEnoughRMB");
    // A step of ten goes as far as the means allow: from 4 with 9 affordable it adds min(10, 5)
    // and ends at 9, and with 30 affordable it ends at 14. The difference is positive thanks to
    // the tests above.
    n = step == 1 ? n + 1 : n + std::min<std::int64_t>(10, affordable() - n);
  }
  setTotals();
  onButtonRefreshPage(c);
}

void ShadowTransform::sendTransform() {
  const ShadowRow* row = chosenRow();
  if (!row) return;
  const auto& d = ShadowTransformData;
  // The message field holds 32 bits while the count has 64; a count that does not fit sends
  // nothing.
  const auto count = fl::fittingId<std::int32_t>(layer_, "ShadowTransform", "transform count", d.shadowCount);
  if (!count) return;
  pb::OPShadowTransform m;
  m.set_version(d.version);
  m.set_type(d.transType);
  // The server gets the row's ID from the table, not its position in the list.
  m.set_transformid(row->ID);
  m.set_transformcount(*count);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DO_SHADOW_TRANSFORM_RET_S, OP_pb::OPCODE_DO_SHADOW_TRANSFORM_C, m, true);
}

// --- answers

void ShadowTransform::onInfo(host::PageContainer&, const google::protobuf::Message& message) {
  const auto& m = static_cast<const pb::OPGetShadowTransformInfoRet&>(message);
  auto& d = ShadowTransformData;
  // Later requests send this version back.
  d.version = m.version();
  d.leftTimesInfos.clear();
  // The order of the entries is kept, since leftTimes finds them by row position.
  for (const auto& e : m.lefttimesinfos()) d.leftTimesInfos.push_back(e.lefttimes());
  d.adventureLeftTime = m.adventurelefttime();
  host::TimeCalculator& timers = layer_.host().timers();
  // Only a timer that is already running is restarted with the new time. If there is none yet,
  // updateLeftTime creates it from the value stored above.
  if (timers.hasKey(kLeftTimeKey)) timers.createTimeCalcultor(kLeftTimeKey, d.adventureLeftTime);
  if (m.has_helpinfo()) d.helpInfo = m.helpinfo();
}

// Touches data only and needs no page, so it can run after the page was left.
void ShadowTransform::recordResult(const pb::OPShadowTransformRet& m) {
  auto& d = ShadowTransformData;
  d.adventureLeftTime = m.adventurelefttime();
  // A failed transform still brings the remaining time, but gold, souls, tools and left times stay
  // as they are.
  if (failureKey(m.status())) return;
  // An answer without the total leaves the player's gold as it was.
  if (m.has_goldcoins())
    layer_.host().serverData().getUserBasicInfo().set_goldcoins(std::max<std::int64_t>(m.goldcoins(), 0));
  if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
    for (const auto& s : m.soulinfo()) drops->gotSoul(s);
    for (const auto& t : m.toolinfo()) drops->gotTool(t);
  }
  // Left times belong to the other mode, so an inherit answer leaves the stored list alone.
  if (m.type() != Inherit) {
    d.leftTimesInfos.clear();
    for (const auto& e : m.lefttimesinfo()) d.leftTimesInfos.push_back(e.lefttimes());
  }
}

// Shows what came of the transform; the gains themselves are booked in recordResult. A failure
// shows its message and keeps the choice and count.
void ShadowTransform::onResult(host::PageContainer& c, const google::protobuf::Message& message) {
  const auto& m = static_cast<const pb::OPShadowTransformRet&>(message);
  auto& d = ShadowTransformData;
  if (const char* key = failureKey(m.status())) return msg(key);
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
    fl::pages::openRewardListNow(layer_);
  }
  fl::UserSoulManager* souls = layer_.module<fl::UserSoulManager>();
  // Checks whether any of the chosen soul remain. If so, the choice is kept for another round.
  const host::SoulInfo* left = souls ? souls->getUserSoulInfoByItemID(d.selectedSoulItemId) : nullptr;
  if (!left || left->count() == 0) {
    clearChoice();
  } else {
    // The count returns to 1 before the totals are computed from it. Owned amounts are read again
    // because the transform has used some up.
    d.shadowCount = 1;
    setTotals();
    readOwned();
    setConfirmState(c);
  }
  refreshPage(c);
}

// --- drawing

void ShadowTransform::updateLeftTime(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // The timer is created once, at the first update without one, and counts on by itself; creating
  // it each time would hold the display at the start value.
  if (!timers.hasKey(kLeftTimeKey)) timers.createTimeCalcultor(kLeftTimeKey, ShadowTransformData.adventureLeftTime);
  if (fl::Common* common = layer_.module<fl::Common>())
    fl::pages::setLabel(layer_, c, "mRemainingTimeNum", common->secondToDateXXYY(timers.getTimeLeft(kLeftTimeKey)));
}

// Decides whether the confirm button can be pressed, which takes a chosen soul with a usable row
// and enough means.
void ShadowTransform::setConfirmState(host::PageContainer& c) {
  const auto& d = ShadowTransformData;
  bool on = false;
  const ShadowRow* row = chosenRow();
  if (d.selectedSoulItemId != 0 && d.selectedSoulId != 0 && d.transIdIndex != 0 && row) {
    // A count above 1 was reached through countButton, which has checked the means. A count of 1
    // is set without a check, so souls and medicine are compared with the row's amounts here.
    if (d.shadowCount > 1) {
      on = true;
    } else {
      const auto soul = layer_.host().crewViews().soul(d.selectedSoulId);
      const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(row->medicineItemId);
      on = soul && soul->count >= row->fromCount && tool && tool->count() >= row->medicineCount;
    }
  }
  fl::pages::setEnabled(layer_, c, "mConfirm", on);
}

void ShadowTransform::setMedicineCost(host::PageContainer& c, int itemId) {
  const host::TableItem* item = layer_.host().tableManagers().find(kToolTable, itemId);
  if (item) fl::pages::setSprite(layer_, c, "mItemposter", item->iconpic());
  // The icon shows when the table knows the item or, below, when the player owns it. The label
  // reads used/owned, and "0/0" when the player has no such tool.
  fl::pages::setVisible(layer_, c, "mItemposter", item != nullptr);
  if (const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(itemId)) {
    fl::pages::setVisible(layer_, c, "mItemposter", true);
    fl::pages::setLabel(layer_, c, "mConsumptionNum2",
                        std::to_string(ShadowTransformData.usedItemNum) + "/" + std::to_string(tool->count()));
  } else {
    fl::pages::setLabel(layer_, c, "mConsumptionNum2", "0/0");
  }
}

void ShadowTransform::refreshPage(host::PageContainer& c) {
  const auto& d = ShadowTransformData;
  const bool inherit = d.transType == Inherit;
  if (host::MenuItemImage* tab = c.getVarMenuItemImage("mInheritance")) inherit ? tab->selected() : tab->unselected();
  if (host::MenuItemImage* tab = c.getVarMenuItemImage("mTransformation")) inherit ? tab->unselected() : tab->selected();
  // The empty view also appears when the adventure's time has run out, even with a soul chosen.
  if (d.selectedSoulItemId == 0 || d.selectedSoulId == 0 || d.adventureLeftTime <= 0) return setPageDefaultView(c);
  const auto soul = layer_.host().crewViews().soul(d.selectedSoulId);
  // A chosen soul without a view leaves the rest of the page as drawn before.
  if (!soul) return;
  const ShadowRow* row = chosenRow();
  fl::pages::setSprite(layer_, c, "mPic", soul->iconPic);
  if (host::Node* pic = c.getVarNode("mPic")) {
    pic->setVisible(true);
    pic->setScale(1);
  }
  fl::pages::setLabel(layer_, c, "mConsumptionNum1", std::to_string(d.usedShadowNum) + "/" + std::to_string(soul->count));
  setMedicineCost(c, row ? row->medicineItemId : 0);
  fl::pages::setLabel(layer_, c, "mConsumptionTex3", fl::pages::str(layer_, inherit ? "@ConsumptionTex" : "@ConsumptionTexTrans"));
  fl::pages::setLabel(layer_, c, "mConfirmMenuTex",
                      confirmCaption(fl::pages::str(layer_, inherit ? "@ConfirmTex" : "@ConfirmTexTrans"), d.diamondCount));
  // Left times limit only the other mode, so inherit hides their node.
  fl::pages::setVisible(layer_, c, "mSurplusNumNode", !inherit);
  if (!inherit)
    fl::pages::setLabel(layer_, c, "mSurplusNum", std::to_string(leftTimes(d.transIdIndex)) + fl::pages::str(layer_, "@RecruitNum"));
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(d.shadowCount));
  const host::TableItem* target = row ? layer_.host().tableManagers().find(kDiscipleTable, row->toShadowID) : nullptr;
  // Without a usable row or a table entry for the target there is nothing to show, so the picture
  // is hidden and its button disabled further down.
  fl::pages::setVisible(layer_, c, "mResult", target != nullptr);
  if (target) {
    fl::pages::setSprite(layer_, c, "mResult", target->iconpic());
    if (host::Node* pic = c.getVarNode("mResult")) pic->setScale(1);
    if (fl::Common* common = layer_.module<fl::Common>())
      common->setFrameQuality(c.getVarMenuItemImage("mResultBtn"), host::Value(target->quality()));
  }
  // With a soul chosen the target's detail is reachable again.
  fl::pages::setEnabled(layer_, c, "mResultBtn", target != nullptr);
}

// Resets what is drawn but not the stored choice, which is clearChoice's task.
void ShadowTransform::setPageDefaultView(host::PageContainer& c) {
  const auto& d = ShadowTransformData;
  const bool inherit = d.transType == Inherit;
  fl::pages::setLabel(layer_, c, "mConsumptionNum1", "0/0");
  fl::pages::setLabel(layer_, c, "mConsumptionNum2", "0/0");
  const auto& list = rows();
  // Shows the first row's medicine as an example of the cost. When the player owns that tool, this
  // replaces the "0/0" set just before with used/owned.
  setMedicineCost(c, !list.empty() && list.front().usable ? list.front().medicineItemId : 0);
  fl::pages::setLabel(layer_, c, "mConsumptionTex3", fl::pages::str(layer_, inherit ? "@ConsumptionTex" : "@ConsumptionTexTrans"));
  fl::pages::setLabel(layer_, c, "mConfirmMenuTex",
                      confirmCaption(fl::pages::str(layer_, inherit ? "@ConfirmTex" : "@ConfirmTexTrans"), d.diamondCount));
  fl::pages::setLabel(layer_, c, "mNum", "0");
  fl::pages::setEnabled(layer_, c, "mConfirm", false);
  fl::pages::setEnabled(layer_, c, "mResultBtn", false);
  for (const char* n : {"mPic", "mResult", "mSurplusNumNode"}) fl::pages::setVisible(layer_, c, n, false);
}

// Redraws the numbers that a count change affects, without the pictures of refreshPage.
void ShadowTransform::onButtonRefreshPage(host::PageContainer& c) {
  const auto& d = ShadowTransformData;
  const bool inherit = d.transType == Inherit;
  // Inherit totals are worked out again here because their price depends on the card's level. In
  // the other mode the plain totals set earlier still hold.
  if (inherit) setTotals();
  const ShadowRow* row = chosenRow();
  setMedicineCost(c, row ? row->medicineItemId : 0);
  fl::pages::setLabel(layer_, c, "mConfirmMenuTex",
                      confirmCaption(fl::pages::str(layer_, inherit ? "@ConfirmTex" : "@ConfirmTexTrans"), d.diamondCount));
  const auto soul = layer_.host().crewViews().soul(d.selectedSoulId);
  // Used and owned souls, or "0/0" while no soul is chosen.
  fl::pages::setLabel(layer_, c, "mConsumptionNum1",
                      soul ? std::to_string(d.usedShadowNum) + "/" + std::to_string(soul->count) : std::string("0/0"));
  fl::pages::setLabel(layer_, c, "mNum", std::to_string(d.shadowCount));
}

}  // namespace ship
