/*
 * Draws the rob targets held by the home page as recycled cells and carries a rob from the tapped
 * cell to its result. A list answer replaces the home page's targets and rebuilds the rows, and a
 * tap leads back to a target through the player id its cell drew. The rob answer is handled in two
 * parts: one books the transport record and the winnings, the other fills the result that the
 * popup shows. The battle comes as a message of its own, and the popup is pushed only when the
 * fight page reports its exit.
 */
#include "modes/raids/TransportMineSnatchPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_TransportMine_pb.pb.h"
#include "OP_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "modes/raids/SnatchPageKit.h"
#include "modes/raids/TransportMinePage.h"
#include "host/ServerDateManager.h"

namespace modes {

namespace pb = TransportMineStruct_pb;
namespace op = OP_TransportMine_pb;

namespace {

constexpr const char* kEnemyNameKey = "fightEnemyNameKey";
constexpr const char* kFightHolder = "LianMengTotemRob.fightmessage";
// The player id a row cell last drew, so a press acts on that player.
constexpr const char* kDrawnPlayer = "drawnPlayerId";

}  // namespace

// onFunciton is bound twice because the button built inside the list gets the row handler of
// kList, so its press arrives as a row event and not as a page event.
TransportMineSnatchPage::TransportMineSnatchPage(fl::FeatureLayer& layer)
    : layer_(layer), home_(layer.required<TransportMinePage>()) {
  declareAnswers();
  // The next-batch button stands in the list under the rows.
  presses_.close("return", [this] { fl::pages::postChangePage(layer_, "AdventurePage"); })
      .on("onFunciton", [this] { onChangeOpponent(); })
      .row(kList, "onFunciton", [this] { onChangeOpponent(); })
      .row(kList, "onsnatch", [this](host::PageContainer& cell) { onSnatch(cell); })
      // A row's button that does nothing here.
      .row(kList, "onDZAdd", [] {});
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreate__" + std::string(kName),
      guard_.wrap(presses_.routed(lifeCycle())));
}

// onSnatchResult calls this after onSnatch has stored the target, so clearing the grade or player
// id here would lose them before the popup opens.
void TransportMineSnatchPage::resetSnatch() {
  TransportMineSnatchPageParam.mStatus = 0;
  TransportMineSnatchPageParam.mNormalReward.reset();
  TransportMineSnatchPageParam.mSpecialReward.reset();
}

// Vitality is tested first, so a player short of both sees only the vitality box. A transport
// record without leftrobtime counts as no robs left. The answer can still refuse for the same
// reasons, with status 3 or 4.
bool TransportMineSnatchPage::canSnatch() {
  if (layer_.host().serverData().getUserBasicInfo().vitality() <= 0) {
    layer_.host().popupPage().Pop_NotEnough_Box("VitalityNotEnough");
    return false;
  }
  const auto& info = home().mTransportMineBaseInfo;
  if (!info.has_leftrobtime() || info.leftrobtime() <= 0) {
    kit::say(layer_, "@SnatchMaxLeftTime");
    return false;
  }
  return true;
}

bool TransportMineSnatchPage::sendSnatch(int playerId) {
  // One rob at a time: a second tap while a rob is on its way sends nothing.
  pb::OPTransportSnatch m;
  m.set_version(1);
  m.set_playerid(playerId);
  return fl::pages::ask(layer_, answers_, op::OPCODE_TRANSPORTMINE_SNATCHRET_S, op::OPCODE_TRANSPORTMINE_SNATCHINFO_C,
                        m, true);
}

// --- page events

fl::LifeCycle TransportMineSnatchPage::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) {
        const host::GameMessage* m = c.getMessage();
        // The exit message is listened for only once onBattle has registered it; anything else is
        // ignored.
        if (!m || m->getTypeId() != host::MSG_FIGHTPAGE_EXIT) return;
        // One fight, one popup: a later fight of another mode must not bring a
        // stale rob result.
        c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
        fl::pages::postPushPage(layer_, "TransportMineSnatchResultPage");
      });
}

// Nothing is requested here: the rows come from the targets the home page already holds.
void TransportMineSnatchPage::onEnter(host::PageContainer& c) {
  if (!list_.make(layer_.host(), c, kList, 6, 6)) layer_.log("TransportMineSnatchPage: no list " + std::string(kList));
  rebuildAllItem();
}

// Dropping the registration keeps a fight that closes after this page is gone from pushing the
// popup. The cells are cleared before the list that holds them is destroyed.
void TransportMineSnatchPage::onExit(host::PageContainer& c) {
  c.removeMessage(host::MSG_FIGHTPAGE_EXIT);
  clearList();
  list_.destroy();
}

void TransportMineSnatchPage::onChangeOpponent() {
  pb::OPTransportSnatchLoot m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, op::OPCODE_TRANSPORTMINE_SNATCHLISTRET_S, op::OPCODE_TRANSPORTMINE_SNATCHLISTINFO_C,
                 m, true);
}

// --- the list

void TransportMineSnatchPage::clearList() {
  button_.reset();
  list_.clear();
}

// An empty target list returns before the button is made, so the list then shows neither rows nor
// button.
void TransportMineSnatchPage::rebuildAllItem() {
  clearList();
  const int n = static_cast<int>(home().mSnatchLootTable.size());
  host::ScrollView* view = list_.view();
  if (!list_.exists() || n == 0) return;
  host::Node* content = view->getContainer();
  if (!content) return;

  // The next-batch button: always a real cell, at the bottom, under the rows.
  button_ = layer_.host().createContainer(kButtonLayout);
  if (!button_) return;
  // Sends the button's press through the kList rows, where the constructor bound onFunciton; the
  // empty callback is there because the button has nothing to draw.
  button_->registerFunctionHandler(guard_.wrap(presses_.rows(kList, {})));
  fl::pages::setLabel(layer_, *button_, "mButtonLabel", fl::pages::str(layer_, "@SkillBookLootNext"));
  std::shared_ptr<host::Node> button = button_->asNode();
  if (!button) return;
  button->setPosition({0, 0});
  content->addChild(button);
  // The button sits at the container's origin, so its height is passed along to leave room for it
  // below the rows.
  list_.buildNumbered(layer_.host(), n, kRowLayout,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& event, host::PageContainer& row) {
                        if (event == "luaRefreshItemView") drawRow(row);
                      })),
                      button->getContentSize().height);
}

void TransportMineSnatchPage::onSnatch(host::PageContainer& cell) {
  const auto id = fl::toInteger<int>(cell.getField(kDrawnPlayer));
  if (!id) return;
  const auto& table = home().mSnatchLootTable;
  // Looked up by id and not by row position, since a new batch may have replaced the table after
  // the cell was drawn. An id no longer listed does nothing.
  auto it = std::find_if(table.begin(), table.end(), [&](const pb::TransportLootPlayer& p) { return p.playerid() == *id; });
  if (it == table.end()) return;
  if (!canSnatch()) return;
  // Copied before the request goes out, so that nothing later reads through an iterator into a
  // table that a list answer replaces.
  const int quality = it->minequality();
  if (!sendSnatch(*id)) return;
  // Reached only when the request was sent. If a rob of player 12 is under way and player 15 is
  // tapped, sendSnatch returns false and the stored target stays 12.
  resetSnatch();
  TransportMineSnatchPageParam.mMineQuality = quality;
  TransportMineSnatchPageParam.mSnatchPlayerId = *id;
}

void TransportMineSnatchPage::drawRow(host::PageContainer& cell) {
  const host::CCReViSvItemData* data = cell.getItemDate();
  const auto& table = home().mSnatchLootTable;
  // Cleared first, so a cell that fails the range check below keeps no id from its earlier row and
  // a press on it finds no player.
  cell.setField(kDrawnPlayer, host::Value());
  // mID counts from 1: with 5 targets, 1 reads table[0], 5 reads table[4], and 0 or 6 draws
  // nothing.
  if (!data || data->mID < 1 || data->mID > static_cast<int>(table.size())) return;
  const pb::TransportLootPlayer& p = table[static_cast<std::size_t>(data->mID - 1)];
  cell.setField(kDrawnPlayer, host::Value(static_cast<double>(p.playerid())));
  fl::pages::setLabel(layer_, cell, "mPlayerName", p.playername());
  fl::pages::setLabel(layer_, cell, "mPlayerLV", std::to_string(p.playerlevel()));
  const std::string grade = home().gradeName(p.minequality());
  fl::pages::setLabel(layer_, cell, "mYsnatchtext",
                      fl::pages::langString(layer_, "@TransportMineIng", {host::Value(grade)}));
  fl::Common* common = layer_.module<fl::Common>();
  if (common) {
    if (host::Label* text = cell.getVarLabelBMFont("mYsnatchtext"))
      common->setQualityColor(text, host::Value(p.minequality()));
  }
  // Both nodes of each slot are set every time because cells are reused. A team of 2 shows slots 1
  // and 2 and hides 3; members past the third are not drawn.
  for (int k = 1; k <= 3; ++k) {
    const std::string head = "mHead" + std::to_string(k), frame = "mFrame" + std::to_string(k);
    const bool has = k <= p.teamitem_size();
    fl::pages::setVisible(layer_, cell, head, has);
    fl::pages::setVisible(layer_, cell, frame, has);
    if (!has) continue;
    const host::TableItem* crew = layer_.host().tableManagers().find("DiscipleTableManager", p.teamitem(k - 1).memberid());
    // A member the crew table lacks shows the layout's head, never the head of
    // the player the recycled cell showed before.
    fl::pages::setRowSprite(layer_, cell, head, crew ? crew->iconpic() : std::string());
    if (!crew) continue;
    if (common)
      if (host::Node* f = cell.getVarNode(frame)) common->setQualityColor(f, host::Value(crew->quality()));
  }
}

// --- answers

void TransportMineSnatchPage::declareAnswers() {
  answers_
      .on<pb::OPTransportSnatchLootRet>(op::OPCODE_TRANSPORTMINE_SNATCHLISTRET_S,
                                        [this](const pb::OPTransportSnatchLootRet& m) {
                                          home().mSnatchLootTable.assign(m._transportlootplayer().begin(),
                                                                         m._transportlootplayer().end());
                                          rebuildAllItem();
                                        })
      .on<pb::OPTransportSnatchRet>(op::OPCODE_TRANSPORTMINE_SNATCHRET_S,
                                    [this](const pb::OPTransportSnatchRet& m) { onSnatchResult(m); })
      // What a robbery won is the player's even when the page was left
      // before the answer.
      .records([this](const pb::OPTransportSnatchRet& m) { recordSnatchResult(m); })
      .onReceiver<UserBattle_pb::OPUserBattleRet>(OP_pb::OPCODE_USER_BATTLERET_S,
                                                  [this](host::PageContainer& c) { onBattle(c); });
}

void TransportMineSnatchPage::onBattle(host::PageContainer& c) {
  const std::string& bytes = c.getRecPacketBuffer();
  // The alliance's plunder page keeps the last battle; while it is not built
  // the bytes are not kept there.
  if (layer_.hasHook(kFightHolder))
    layer_.callHook(kFightHolder, {host::Value(bytes)});
  else
    layer_.log("TransportMineSnatchPage: LianMengTotemRob is not built; the battle is not kept there");
  // The fight page gets its battle bytes before it is shown, and the exit is registered here so
  // that only a battle from this page leads to the rob result.
  layer_.host().fightPage().setMessage(bytes);
  fl::pages::postShowCover(layer_, "FightPage");
  c.registerMessage(host::MSG_FIGHTPAGE_EXIT);
}

void TransportMineSnatchPage::recordSnatchResult(const pb::OPTransportSnatchRet& m) {
  // Taken for every status, so a refused rob also refreshes the robs left that canSnatch reads;
  // winnings are booked for status 1 alone.
  if (m.has__transportmineinfo()) home().mTransportMineBaseInfo = m._transportmineinfo();
  if (m.status() != 1) return;
  // Without the drop manager the items are skipped, but coins and vitality are still taken.
  if (fl::DropManager* drops = fl::pages::need<fl::DropManager>(layer_, kName)) {
    for (const auto& r : m.skillbookinfo()) drops->gotSkillBook(r);
    for (const auto& r : m.soulinfo()) drops->gotSoul(r);
    for (const auto& r : m.skillinfo()) drops->gotSkill(r);
    for (const auto& r : m.equipinfo()) drops->gotEquipment(r);
    for (const auto& r : m.toolinfo()) drops->gotTool(r);
    for (const auto& r : m.discipleinfo()) drops->gotDisciple(r);
  }
  host::UserBasicInfo& me = layer_.host().serverData().getUserBasicInfo();
  // An absent field would read as 0, so each value is applied only when the answer carries it.
  if (m.has_goldcoins()) me.set_goldcoins(m.goldcoins());
  if (m.has_silvercoins()) layer_.host().scriptMath().modifySilverCoins(std::to_string(m.silvercoins()));
  if (m.has_vitality()) me.set_vitality(m.vitality());
}

void TransportMineSnatchPage::onSnatchResult(const pb::OPTransportSnatchRet& m) {
  kit::board(layer_, kEnemyNameKey, true);
  // Cleared before the status is looked at, so a refusal such as status 3 leaves mStatus at 3 with
  // both rewards unset, not those of an earlier rob.
  resetSnatch();
  TransportMineSnatchPageParam.mStatus = m.status();
  switch (m.status()) {
    case 1:
      break;
    case 3:
      return kit::say(layer_, "@SnatchMaxLeftTime");
    case 4:
      return kit::say(layer_, "@TransportMineSnatchNotEnoughtVitality");
    case 5:
      return kit::say(layer_, "@TransportMineSnatchNotTrans");
    case 6:
      return kit::say(layer_, "@TransportMineSnatchBySnatchMaxLeftTimes");
    case 7:
      return kit::say(layer_, "@TransportMineSnatchNotOpen");
    default:
      return;
  }
  // A won rob always sets mNormalReward, even to an empty vector, which keeps it distinct from the
  // unset value of a refusal. mSpecialReward stays unset unless the answer has one.
  TransportMineSnatchPageParam.mNormalReward.emplace(m.rewardinfo().begin(), m.rewardinfo().end());
  if (m.has_specialrewardinfo()) TransportMineSnatchPageParam.mSpecialReward = m.specialrewardinfo();
}

}  // namespace modes
