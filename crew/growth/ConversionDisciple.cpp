/*
 * Runs the crew exchange page and its confirmation popup. The table gives a row per quality, the
 * server gives the used counts, and the choice is a list of crew ids filled by the picker or by
 * the quick button. An exchange prunes that list, checks limits, may stop for the popup, and then
 * sends the ids. An answer is handled in two parts: recordAnswer changes the player's data and the
 * counts, while onAnswer shows messages and rewards. Ids are looked up afresh at each use, because
 * crew members can change or vanish between visits.
 */
#include "crew/growth/ConversionDisciple.h"

#include <algorithm>

#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "crew/growth/MultipleDiscipleSelect.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/Records.h"

namespace crew {

namespace pb = ConversionDisciple_pb;

namespace {
// Values of the message's type field. The answer carries the type back, which is how it is matched
// to its request and how recordAnswer tells the two apart.
constexpr int kAskCounts = 1;
constexpr int kExchange = 2;
}  // namespace

ConversionDisciple::ConversionDisciple(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  answers_
      .on<pb::OPConversionDiscipleRet>(OP_pb::OPCODE_DISCIPLE_CONVERT_S,
                                       [this](host::PageContainer& c, const auto& m) { onAnswer(c, m); })
      .records([this](const pb::OPConversionDiscipleRet& m) { recordAnswer(m); })
      // The counts and the exchange share one answer, which says which it is.
      .names([](const pb::OPConversionDiscipleRet& m, const pb::OPConversionDisciple& asked) {
        return m.type() == asked.type();
      });
  // All five frames do the same thing: the slot number is ignored, as the picker edits the whole
  // choice at once.
  presses_.numbered("onFrame", 1, kSlots, [this](int) { chooseDisciple(); })
      .on("onQuickUpMem", [this](host::PageContainer& c) { quickUpMem(c); })
      .on("onExchangeQN", [this](host::PageContainer& c) { exChangeAgentia(c); });
  fl::pages::defineQuietCreationHook(layer_, answers_, guard_.wrap(presses_.routed(lifeCycle())));
  layer_.host().registerScriptPage(ConversionPopPage::kName);
  layer_.host().registerScriptPage(MultipleDiscipleSelect::kName);
}

fl::LifeCycle ConversionDisciple::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onMessage(c); });
}

// --- life cycle

void ConversionDisciple::onEnter(host::PageContainer& c) {
  // Paired with the removal in onExit. The message is what brings the page back to a confirmed
  // exchange once the popup has closed.
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  // The table is read on the first visit and kept for later ones. It is read before the counts are
  // asked for, since limits and labels need its rows.
  if (isFirstEnter) {
    getConversionConfigFromFile();
    getConversionInfo(c);
    isFirstEnter = false;
  }
  host::BlackBoard& board = layer_.host().board();
  fl::Common* common = layer_.module<fl::Common>();
  // chooseDisciple sets this flag before it leaves for the picker. It is put back to "false" at
  // once, so that a later visit does not take this for another return.
  if (board.hasVarible(kSelectedKey) && board.getVarible(kSelectedKey) == "true") {
    board.setVarible(kSelectedKey, "false");
    // Only a visit this page opened and the player confirmed brings a choice.
    MultipleDiscipleSelect* picker = layer_.module<MultipleDiscipleSelect>();
    if (picker && picker->list.confirmedFor(pickerTicket_)) {
      // A confirmed visit with nothing selected empties the choice, while an unconfirmed one
      // leaves the earlier choice as it was.
      quickUpMemList = picker->list.selected.value_or(std::vector<std::int64_t>{});
      picker->list.selected.reset();
    }
    pickerTicket_ = 0;
    getConversionInfo(c);
  }
  // recordAnswer stores the server time under this key. When that time lies on another day, the
  // kept counts are out of date and are asked for again.
  if (board.hasVarible(kTimeKey)) {
    if (auto t = fl::toInteger<std::int64_t>(board.getVarible(kTimeKey)); t && common && common->isCrossDay(*t))
      getConversionInfo(c);
  }
  // Comes before drawing, so that the slots and sums leave out crew members who went into battle
  // or a line-up, or were removed, since the last visit.
  pruneChoice();
  refreshItems(c);
  refreshUsedCounts(c);
}

void ConversionDisciple::onExit(host::PageContainer& c) { c.removeMessage(host::MSG_MAINFRAME_POPPAGE); }

void ConversionDisciple::onMessage(host::PageContainer& c) {
  // The popup's confirm button sets confirmAOrB before it closes, so the flag is already true when
  // this message arrives. After a cancel it is still false and nothing is sent.
  if (fl::pages::poppedPage(c) == ConversionPopPage::kName && confirmAOrB) exChangeAgentia(c);
}

// --- table and requests

void ConversionDisciple::getConversionConfigFromFile() {
  host::TableReaderManager& tables = layer_.host().tables();
  const host::TableReader* reader = tables.getTableReader(kTable);
  // Cleared before the reader is checked: with no table there are no rows, rowOfQuality finds
  // nothing and memberFilter turns everyone down.
  mConversionConfigInfo.clear();
  if (!reader) {
    layer_.log(std::string("ConversionDisciple: no table ") + kTable);
    return;
  }
  const auto number = [&](int row, int column) -> std::int64_t {
    const std::string text = reader->getData(row, column);
    if (auto n = fl::toInteger<std::int64_t>(text)) return *n;
    layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " column " + std::to_string(column) +
               " is no number: \"" + text + "\"; read as 0");
    return 0;
  };
  // A bad part becomes 0 rather than being skipped, so the later parts keep their positions:
  // "8,x,3" reads as 8, 0, 3.
  const auto numbers = [&](int row, int column) {
    std::vector<std::int64_t> out;
    const std::string text = reader->getData(row, column);
    for (const std::string& part : fl::Split(text, ",")) {
      if (auto n = fl::toInteger<std::int64_t>(part)) {
        out.push_back(*n);
      } else {
        layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " column " + std::to_string(column) +
                   " holds no number: \"" + part + "\"; read as 0");
        out.push_back(0);
      }
    }
    return out;
  };
  for (int row = 1; row < reader->getLineCount(); ++row) {
    ExchangeRow r;
    r.quality = static_cast<int>(std::clamp<std::int64_t>(number(row, 0), 0, 5));
    // An id held to int's range would name another reward: one that does not fit reads as none.
    const auto id = [&](int column) {
      const std::int64_t n = number(row, column);
      if (auto v = fl::narrowed<int>(n)) return *v;
      layer_.log(std::string(kTable) + ": row " + std::to_string(row) + " column " + std::to_string(column) +
                 " holds no id: " + std::to_string(n) + "; read as 0");
      return 0;
    };
    r.rewardId = id(1);
    r.rewardType = id(2);
    r.count = number(row, 3);
    r.costTypes = numbers(row, 4);
    r.costs = numbers(row, 5);
    // Unlike the ids, a level limit may be held to int's range, because the nearest end still
    // works as a limit.
    r.levelLimit = fl::toIntegerClamped<int>(static_cast<double>(number(row, 6)));
    r.countLimit = number(row, 7);
    mConversionConfigInfo.push_back(std::move(r));
  }
  // Released once the rows have been copied out; reader must not be used after this.
  tables.removeTableReader(kTable);
}

void ConversionDisciple::getConversionInfo(host::PageContainer&) {
  pb::OPConversionDisciple m;
  m.set_type(kAskCounts);
  // The counts and the exchange share one answer: both are kept on their
  // way so that each answer meets its own request.
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DISCIPLE_CONVERT_S, OP_pb::OPCODE_DISCIPLE_CONVERT_C, m, true);
}

// --- choosing

const ExchangeRow* ConversionDisciple::rowOfQuality(int quality) const {
  // Qualities count from 1. The 0 that qualityOf gives for an unknown crew member ends here as
  // nullptr, as does a quality beyond the last row, so callers have to check the result.
  if (quality < 1 || quality > static_cast<int>(mConversionConfigInfo.size())) return nullptr;
  return &mConversionConfigInfo[static_cast<std::size_t>(quality - 1)];
}

int ConversionDisciple::qualityOf(std::int64_t discipleId) {
  const auto v = layer_.host().crewViews().disciple(discipleId);
  return v ? v->quality : 0;
}

bool ConversionDisciple::memberFilter(const PickRow& row) {
  host::Host& h = layer_.host();
  const auto v = h.crewViews().disciple(row.id);
  if (!v || v->isInBattle) return false;
  if (h.crewViews().isInLineup(row.id)) return false;
  const ExchangeRow* config = rowOfQuality(v->quality);
  return config && row.level >= config->levelLimit;
}

// Hands the picker the whole crew with memberFilter as the test. The sort direction is taken from
// the picker as it stands, so a caller who wants another one sets sortDesc first.
void ConversionDisciple::fillPickerList() {
  MultipleDiscipleSelect* picker = layer_.module<MultipleDiscipleSelect>();
  if (!picker) return;
  picker->list.setList(
      allCrew(layer_.host().serverData()), [this](const PickRow& r) { return host::Value(memberFilter(r)); },
      &MultipleDiscipleList::sortByQualityAndLevel, picker->list.sortDesc);
}

void ConversionDisciple::chooseDisciple() {
  MultipleDiscipleSelect* picker = fl::pages::need<MultipleDiscipleSelect>(layer_, kName);
  if (!picker) return;
  fillPickerList();
  // The present choice goes in as the selection, so the player edits it instead of starting over.
  picker->list.selected = quickUpMemList;
  picker->list.maxSelectedCount = kSlots;
  picker->status.markPrevPage("AdventurePage", "@ConverionDiscipleChooseMember");
  if (fl::Common* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kSelectedKey, "true");
  // The ticket stands for this one opening. onEnter compares it with the confirmed one, so a
  // selection made in the picker for some other page is not taken over.
  pickerTicket_ = picker->list.open();
  fl::pages::postChangePage(layer_, MultipleDiscipleSelect::kName);
}

void ConversionDisciple::quickUpMem(host::PageContainer& c) {
  // Emptied first, so each early return below leaves an empty choice and redraws the page to
  // match.
  quickUpMemList.clear();
  MultipleDiscipleSelect* picker = layer_.module<MultipleDiscipleSelect>();
  if (!picker) return refreshItems(c);
  picker->list.sortDesc = false;
  fillPickerList();
  const std::vector<PickRow>& rows = *picker->list.list;
  if (rows.empty()) {
    showMessage("@ConverionDiscipleNoDiscipleUse");
    return refreshItems(c);
  }
  picker->list.sortList();
  for (const PickRow& r : *picker->list.list) {
    // Stops at five; a shorter list simply leaves the remaining slots empty.
    if (static_cast<int>(quickUpMemList.size()) >= kSlots) break;
    quickUpMemList.push_back(r.id);
  }
  refreshItems(c);
}

void ConversionDisciple::pruneChoice() {
  host::ServerDateManager& data = layer_.host().serverData();
  std::erase_if(quickUpMemList, [&](std::int64_t id) {
    // The row is rebuilt from the player's current data, so level and state are today's. A removed
    // crew member gives null, which is tested before it is dereferenced.
    const host::DiscipleInfo* d = data.getUserDiscipleInfoByID(id);
    const bool keep = d && memberFilter(rowOf(*d));
    if (!keep) layer_.log("ConversionDisciple: crew member " + std::to_string(id) + " is no longer offered; dropped");
    return !keep;
  });
}

// --- exchanging

void ConversionDisciple::exChangeAgentia(host::PageContainer& c) {
  // The size is compared because pruning only ever removes: an equal size means the same choice,
  // and no redraw is needed.
  const std::size_t before = quickUpMemList.size();
  pruneChoice();
  if (quickUpMemList.size() != before) refreshItems(c);
  if (quickUpMemList.empty()) return showMessage("@ConverionDiscipleNoSelected");

  // Passes if at least one quality has room left. Before any counts have arrived the loop has no
  // entries, so the exchange stops here.
  bool canExchangeAny = false;
  for (std::size_t i = 0; i < usedCounts.size() && i < mConversionConfigInfo.size(); ++i)
    if (usedCounts[i] < mConversionConfigInfo[i].countLimit) canExchangeAny = true;
  if (!canExchangeAny) return showMessage("@ConversionDiscipleAllReached");

  for (std::int64_t id : quickUpMemList) {
    const int q = qualityOf(id);
    const ExchangeRow* row = rowOfQuality(q);
    // rowOfQuality is null for quality 0, so q - 1 below cannot go under zero. A quality the
    // server sent no count for is skipped, not refused.
    if (!row || q > static_cast<int>(usedCounts.size())) continue;
    if (usedCounts[static_cast<std::size_t>(q - 1)] >= row->countLimit)
      return showMessage("@ConversionDiscipleReachedLimitCount", {host::Value(gradeLetter(q))});
  }

  const bool hasAOrB = std::any_of(quickUpMemList.begin(), quickUpMemList.end(), [this](std::int64_t id) {
    const int q = qualityOf(id);
    return q == 1 || q == 2;
  });
  // The first pass ends here with the question. After a confirmation onMessage calls this method
  // again from the top, so the pruning and the limit checks are repeated on fresh data.
  if (hasAOrB && !confirmAOrB) {
    if (ConversionPopPage* pop = fl::pages::need<ConversionPopPage>(layer_, kName))
      pop->ask([this] { confirmAOrB = true; });
    return;
  }

  pb::OPConversionDisciple m;
  // The request has five separate fields instead of a list, so the setters are put in slot order
  // and index i fills the matching one. Fields beyond the choice stay unset.
  void (pb::OPConversionDisciple::*slots[kSlots])(std::int32_t) = {
      &pb::OPConversionDisciple::set_didone, &pb::OPConversionDisciple::set_didtwo,
      &pb::OPConversionDisciple::set_didthree, &pb::OPConversionDisciple::set_didfour,
      &pb::OPConversionDisciple::set_didfive};
  for (std::size_t i = 0; i < quickUpMemList.size() && i < kSlots; ++i) {
    // One id too large for 32 bits, such as 3000000000, stops the whole request; sending the rest
    // would exchange a different group than the one shown.
    const auto id = fl::fittingId<std::int32_t>(layer_, kName, "crew member", quickUpMemList[i]);
    if (!id) return;
    (m.*slots[i])(*id);
  }
  m.set_type(kExchange);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_DISCIPLE_CONVERT_S, OP_pb::OPCODE_DISCIPLE_CONVERT_C, m, true);
  // Dropped after sending, so the next exchange with an A or a B asks again.
  confirmAOrB = false;
}

void ConversionDisciple::recordAnswer(const pb::OPConversionDiscipleRet& m) {
  // Written for every answer, whatever its status.
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setBlackBoardVariable(kTimeKey,
                                  host::Value(static_cast<double>(layer_.host().gamePrecedure().getServerTime())));
  // A failed answer leaves the counts, the crew and the choice untouched.
  if (m.status() != 0) return;
  if (m.type() != kAskCounts && m.type() != kExchange) return;
  if (m.type() == kExchange) {
    fl::RewardRecord reward;
    auto& tools = reward.lists["toolInfo"];
    // The list holds pointers into the answer itself, so reward must not outlive m.
    for (const pb::ToolInfo& t : m.toolinfo()) tools.push_back(&t);
    if (m.has_silvercoins()) reward.silver = std::to_string(m.silvercoins());
    if (m.has_goldcoins()) reward.gold = m.goldcoins();
    if (fl::DropManager* drop = layer_.module<fl::DropManager>()) drop->gotRewards(reward);
    for (std::int32_t id : m.discipleid()) layer_.host().serverData().removeDiscipleInfoById(id);
  }
  // Replaced as a whole, not added up: the answer carries the totals, with index 0 for quality 1.
  usedCounts.assign(m.usedcounts().begin(), m.usedcounts().end());
  // The page may stand: its counts are the answer's, and crew members that
  // are gone leave the choice.
  if (host::PageContainer* c = answers_.entered()) {
    refreshUsedCounts(*c);
    if (m.type() == kExchange) {
      // Those just given away leave the slots here, since the page may be on a later visit than
      // the one that asked and onAnswer would not clear them.
      std::erase_if(quickUpMemList, [&m](std::int64_t id) {
        return std::find(m.discipleid().begin(), m.discipleid().end(), id) != m.discipleid().end();
      });
      refreshItems(*c);
    }
  }
}

void ConversionDisciple::onAnswer(host::PageContainer& c, const pb::OPConversionDiscipleRet& m) {
  if (m.status() != 0) {
    // Error texts are keyed by the positive number, so status -3 gives a key ending in Error3.
    // Widening to 64 bits first keeps the negation from overflowing.
    const std::int64_t code = -static_cast<std::int64_t>(m.status());
    return showMessage("@ConverionDiscipleError" + std::to_string(code));
  }
  // An answer with counts alone has nothing more to show: recordAnswer has the labels.
  if (m.type() != kExchange) return;
  if (fl::Common* common = layer_.module<fl::Common>()) {
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
    fl::pages::openRewardList(layer_);
  }
  quickUpMemList.clear();
  refreshItems(c);
}

// --- drawing

void ConversionDisciple::refreshItems(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  std::int64_t rewards = 0, cost = 0;
  // A crew member without a table row adds nothing to either sum. Counts of 10 and 4 show 14, and
  // sums too large stay at the end of the 64-bit range instead of wrapping.
  for (std::int64_t id : quickUpMemList) {
    const ExchangeRow* row = rowOfQuality(qualityOf(id));
    if (!row) continue;
    rewards = fl::saturatedAdd(rewards, row->count);
    if (!row->costs.empty()) cost = fl::saturatedAdd(cost, row->costs.front());
  }
  fl::pages::setLabel(layer_, c, "mBackQNNum", std::to_string(rewards));
  fl::pages::setLabel(layer_, c, "mCostGoldNum", std::to_string(cost));
  const ExchangeRow* first = rowOfQuality(1);
  // The currency caption comes from the first cost type of quality 1 and covers the whole sum,
  // whichever qualities are chosen.
  const bool paid = first && !first->costTypes.empty() && first->costTypes.front() == 2;
  fl::pages::setLabel(layer_, c, "mCostGoldTex",
                      paid ? fl::pages::str(layer_, "@ConsumptionOfDiamond") + ": " : fl::pages::str(layer_, "@CostGold"));
  for (int n = 1; n <= kSlots; ++n) {
    const std::string k = std::to_string(n);
    const bool filled = n <= static_cast<int>(quickUpMemList.size());
    std::optional<host::DiscipleView> v;
    if (filled) v = layer_.host().crewViews().disciple(quickUpMemList[static_cast<std::size_t>(n - 1)]);
    // An empty slot, or one whose crew member can no longer be looked up, gets the frame of
    // quality 4, no picture, and the hint to choose.
    if (common) common->setFrameQuality(c.getVarMenuItemImage("mFrame" + k), host::Value(v ? v->quality : 4));
    if (host::Sprite* pic = c.getVarSprite("mMemPic" + k)) {
      pic->setVisible(v.has_value());
      if (v) pic->setTexture(v->iconPic);
    }
    if (host::Node* hint = c.getVarNode("mClickChooseTex" + k)) hint->setVisible(!v);
  }
}

void ConversionDisciple::refreshUsedCounts(host::PageContainer& c) {
  for (std::size_t i = 0; i < usedCounts.size(); ++i) {
    // Index 0 belongs to quality 1 and label mMemExchangeNum1. Counts beyond the table's rows are
    // skipped, as there is no limit to put after the slash.
    const ExchangeRow* row = rowOfQuality(static_cast<int>(i) + 1);
    if (!row) continue;
    fl::pages::setLabel(layer_, c, "mMemExchangeNum" + std::to_string(i + 1),
                        fl::numberToText(static_cast<double>(usedCounts[i])) + "/" +
                            fl::numberToText(static_cast<double>(row->countLimit)));
  }
}

void ConversionDisciple::showMessage(const std::string& key, const std::vector<host::Value>& values) {
  layer_.host().messageBox().Msg_Box(fl::pages::langString(layer_, key, values));
}

// --- the confirmation popup

ConversionPopPage::ConversionPopPage(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  presses_
      .confirm("onViewPackage",
               [this] {
                 // Moved out and cleared before the call, so it runs once at most, and a callback
                 // that asks again does not have its new question wiped. Closing comes last, so
                 // the opener's flag is set before the page hears that the popup is gone.
                 const std::function<void()> confirmed = std::move(confirmed_);
                 confirmed_ = nullptr;
                 if (confirmed) confirmed();
                 popup_.close(layer_);
               })
      .close("onFunction2", [this] { popup_.close(layer_); })
      .close("onClose", [this] { popup_.close(layer_); });
  fl::pages::defineQuietCreationHook(layer_, "ConversionPopPage", guard_.wrap(presses_.routed(lifeCycle())));
}

void ConversionPopPage::ask(std::function<void()> confirmed) {
  // A new question replaces the callback of an earlier one, including one left behind by a cancel.
  confirmed_ = std::move(confirmed);
  // If the popup already stands it is redrawn here; otherwise the enter step draws it.
  if (host::PageContainer* open = popup_.ask(layer_)) draw(*open);
}

fl::LifeCycle ConversionPopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) {
        // The container is noted before drawing and given up on exit as well as on unload, so that
        // ask does not draw into a page that has gone.
        popup_.entered(c);
        draw(c);
      })
      .exit([this](host::PageContainer& c) { popup_.left(c); })
      .unload([this](host::PageContainer& c) { popup_.left(c); });
}

void ConversionPopPage::draw(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@ConverionExchangePopPageTitle"));
  fl::pages::setLabel(layer_, c, "mPopMsg", fl::pages::str(layer_, "@ConverionExchangeAorB"));
  fl::pages::setLabel(layer_, c, "mFunction1", fl::pages::str(layer_, "@arena_reward_change"));
  fl::pages::setLabel(layer_, c, "mFunction", fl::pages::str(layer_, "@Cancle"));
}

}  // namespace crew
