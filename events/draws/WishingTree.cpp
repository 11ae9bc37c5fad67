/*
 * Runs a daily wish: the player picks a source crew member, the server answers with souls, and a
 * card reveal leads to a result popup. On entry the page first takes over a pick made in the
 * picker, then either asks the server for the day's counts or redraws from what it holds. A wish
 * goes from wish() to the answer declared in declareAnswers, on to takeWish, which builds the
 * cards, and then through onAnimationDone step by step. The state lives in the module and not in
 * the page, so it survives the trip to the picker; isWishing and animationIndex keep a second wish
 * and stray timeline ends out.
 */
#include "events/draws/WishingTree.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "MakeAWish_pb.pb.h"
#include "crew/growth/DiscipleSelect.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "framework/runtime/TableManagerForLua.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = MakeAWish_pb;
constexpr const char* kCrewTable = "DiscipleTableManager";
constexpr const char* kLastWishingTime = "LastWishingTime";
constexpr const char* kPicker = "DiscipleSelect";
// Crew grades that may be a source: A and S.
constexpr int kQualityA = 1;
constexpr int kQualityS = 5;
// Frame quality of both cards while no source is chosen.
constexpr int kDefaultQuality = 4;

// Null when the table module is absent; callers treat that like a missing table.
fl::ConfigManager* configOf(fl::FeatureLayer& layer) {
  fl::TableManagerForLua* tables = layer.module<fl::TableManagerForLua>();
  return tables ? &tables->configManager() : nullptr;
}
}  // namespace

WishingTree::WishingTree(fl::FeatureLayer& layer) : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onLeftPic",
          [this] {
            if (wishTo == 0) return;
            if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(A_SOUL, wishTo);
          })
      .on("onHitsChange", [this] { chooseSource(); })
      .on("onForMem", [this] { chooseSource(); })
      .on("onWishing", [this] { wish(); })
      .on("onLFPHelp", [this] { showHelp(); });
  fl::pages::defineCreationHook(layer_, answers_, "OnCreate__WishingTree", guard_.wrap(presses_.routed(lifeCycle())));
  // The popup has no registration of its own, so the tree registers its page here.
  layer_.host().registerScriptPage(WishingTreePopReward::kName);
  // Stays empty when the setting is missing; the item count then reads 0 on entry and no tool
  // count is passed on after a wish.
  tarotToolId_ = fl::pages::settingNumber(layer_, "TarotToolId");
}

// Takes the best row in one pass, whatever order the table is in. With rows for levels 0, 3 and 6
// and a player at level 4, level 0 is taken first, 3 replaces it and 6 is skipped as too high. Of
// two rows with the same level the first one met stays.
WishingTree::WishTimes WishingTree::wishTimesFor(const fl::ConfigTable* table, int vipLevel) {
  WishTimes best;
  std::optional<int> bestLevel;
  if (!table) return best;
  for (const auto& [key, row] : *table) {
    const auto level = fl::wholeCell(row, "vipLevel");
    // A row whose level is not a whole number is passed over.
    if (!level || *level > vipLevel || (bestLevel && *level <= *bestLevel)) continue;
    bestLevel = level;
    best = {fl::wholeCell(row, "freeTimes").value_or(0), fl::wholeCell(row, "totalTimes").value_or(0)};
  }
  return best;
}

fl::LifeCycle WishingTree::lifeCycle() {
  // The empty handlers claim events that need no work, so that they do not fall through to the
  // unexpected-event report at the end of the chain.
  return fl::LifeCycle()
      .init([] {})
      .execute([] {})
      .unload([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile("WishingTree.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this] {
        // No timeline ends on a page that is gone: the wish is over.
        if (animationIndex > 0) {
          animationIndex = 0;
          // The block is held just while animationIndex is above 0. Without this lift, leaving in
          // the middle of a reveal would keep it up.
          touch_.lift(layer_);
        }
        isWishing = false;
      })
      .animationDone([this](host::PageContainer& c) { onAnimationDone(c); })
      .failure([this] { isWishing = false; })
      .unexpected(layer_, "unExpected event Name : ");
}

// The table is keyed by doubles, hence the cast. The pointer leads into the config's own table, so
// use it at once and do not store it. A missing config, table or row all give null.
const fl::WishRecord* WishingTree::source(int crewId) {
  fl::ConfigManager* config = configOf(layer_);
  const auto* sources = config ? config->getWishingTreeCfg() : nullptr;
  if (!sources) return nullptr;
  auto it = sources->find(static_cast<double>(crewId));
  return it == sources->end() ? nullptr : &it->second;
}

// Sets source and target together so that they cannot drift apart. Without a usable row the source
// stays set but the target becomes 0, and pressing the target's picture then does nothing.
void WishingTree::takeSource(int crewId) {
  wishFrom = crewId;
  const fl::WishRecord* row = source(crewId);
  wishTo = row ? fl::toInteger<int>(row->to).value_or(0) : 0;
  if (!row) layer_.log("WishingTree: no wish row for source " + std::to_string(crewId) + "; no target");
}

void WishingTree::applyVipTimes() {
  fl::ConfigManager* config = configOf(layer_);
  // Only the limits change here; wishedTimes stays. Without a table both limits become 0, so
  // wish() turns down a player with 0 wishes made as having used all chances.
  const WishTimes t =
      wishTimesFor(config ? config->getWishTimesCfg() : nullptr, layer_.host().serverData().getUserBasicInfo().viplevel());
  freeWishTimes = t.freeTimes;
  canWishTimes = t.totalTimes;
}

// The steps build on each other: the pick sets wishFrom, the staleness check looks that source up,
// and its outcome decides between asking the server and drawing at once.
void WishingTree::onEnter(host::PageContainer& c) {
  host::Host& h = layer_.host();
  if (isSelecting) {
    crew::DiscipleSelect* picker = layer_.module<crew::DiscipleSelect>();
    // The ticket ties the pick to the opening made by chooseSource. If it was not confirmed for
    // that ticket, or the pick is 0, the earlier source stays.
    if (picker && picker->list.confirmedFor(pickerTicket_) && picker->list.selected.value_or(0) != 0)
      takeSource(*picker->list.selected);
    // Reset whether or not a pick was taken, so a later entry does not read the same pick again.
    isSelecting = false;
    pickerTicket_ = 0;
  }
  fl::Common* common = layer_.module<fl::Common>();
  if (!firstIn) {
    // Stays empty when no time is stored or the stored value is not a whole number; isCrossDay is
    // given that empty value to judge.
    std::optional<std::int64_t> last;
    if (common)
      if (auto stored = common->getBlackBoardVariable(host::Value(kLastWishingTime))) last = fl::toInteger<std::int64_t>(*stored);
    const bool sourceGone = h.serverData().getUserDiscipleInfoByItemID(wishFrom) == nullptr;
    // Either a source the player's data no longer holds or a change of day makes the held state
    // stale.
    if (sourceGone || (common && common->isCrossDay(last))) firstIn = true;
  }
  if (firstIn) {
    // The pictures stay hidden until the answer draws them, so those of an outdated source do not
    // show while waiting.
    for (const char* n : {"mPic", "mPic2", "mSoulPic"}) fl::pages::setVisible(layer_, c, n, false);
    pb::OPMakeAWishInfo m;
    m.set_version(1);
    // firstIn is cleared by the answer and not here, so an ask that is never answered is repeated
    // on the next entry.
    fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_MAKE_A_WISH_S_INFO_S, OP_pb::OPCODE_MAKE_A_WISH_INFO_C, m, true);
  } else {
    applyVipTimes();
    draw(c);
  }
  // The draw above has written the count of the last visit into the label, which is why the label
  // is set again after this fresh count.
  itemCount = tarotToolId_ && common ? common->getToolsCount(*tarotToolId_) : 0;
  fl::pages::setLabel(layer_, c, "mItemNum", std::to_string(itemCount));
  c.runAnimation("Default Timeline");
}

void WishingTree::draw(host::PageContainer& c) {
  // With 2 free wishes, the label says free while 0 or 1 have been made, and switches to using an
  // item at 2.
  fl::pages::setLabel(layer_, c, "mSearch", fl::pages::str(layer_, wishedTimes >= freeWishTimes ? "@wishUsingItem" : "@wishFree"));
  fl::pages::setLabel(layer_, c, "mWishNum1", std::to_string(wishedTimes));
  fl::pages::setLabel(layer_, c, "mWishNum2", std::to_string(canWishTimes));
  fl::pages::setLabel(layer_, c, "mItemNum", std::to_string(itemCount));
  fl::Common* common = layer_.module<fl::Common>();
  const bool chosen = wishFrom != 0;
  for (const char* n : {"mPic", "mPic2", "mSoulPic"}) fl::pages::setVisible(layer_, c, n, chosen);
  fl::pages::setVisible(layer_, c, "mTextPrompt", !chosen);
  if (!chosen) {
    if (common) {
      common->setFrameQuality(c.getVarMenuItemImage("mForMem"), host::Value(kDefaultQuality));
      common->setFrameQuality(c.getVarMenuItemImage("mFace"), host::Value(kDefaultQuality));
    }
    return;
  }
  host::TableManagers& tables = layer_.host().tableManagers();
  const host::TableItem* from = tables.find(kCrewTable, wishFrom);
  const host::TableItem* to = tables.find(kCrewTable, wishTo);
  // The counts are already written at this point; only the pictures and frames keep what they had.
  if (!from || !to) {
    layer_.log("unexcepted Disciple : from " + std::to_string(wishFrom) + " to " + std::to_string(wishTo));
    return;
  }
  fl::pages::setSprite(layer_, c, "mPic2", from->iconpic());
  fl::pages::setSprite(layer_, c, "mPic", to->iconpic());
  if (common) {
    common->setFrameQuality(c.getVarMenuItemImage("mForMem"), host::Value(from->quality()));
    common->setFrameQuality(c.getVarMenuItemImage("mFace"), host::Value(to->quality()));
  }
}

void WishingTree::chooseSource() {
  crew::DiscipleSelect* picker = fl::pages::need<crew::DiscipleSelect>(layer_, kName);
  if (!picker) return;
  host::TableManagers& tables = layer_.host().tableManagers();
  // The picker is a module used by other pages too, so its mode and list are set anew at each
  // opening.
  picker->list.isSelectingSoul = false;
  picker->list.setList(crew::allCrew(layer_.host().serverData()), [this, &tables](const crew::PickRow& r) {
    if (r.itemid == 0) return host::Value(false);
    const host::TableItem* row = tables.find(kCrewTable, r.itemid);
    if (!row || (row->quality() != kQualityA && row->quality() != kQualityS)) return host::Value(false);
    const fl::WishRecord* wish = source(r.itemid);
    // A row without an isOpen value counts as closed, the same as any value other than 1.
    return host::Value(wish && wish->isOpen && *wish->isOpen == 1);
  });
  // Tells the next onEnter to look at the picker. This flag and the ticket below survive the page
  // change because they belong to the module.
  isSelecting = true;
  picker->status.markPrevPage("AdventurePage", "@selectWishTo");
  pickerTicket_ = picker->list.open({wishFrom});
  fl::pages::postChangePage(layer_, kPicker);
}

void WishingTree::wish() {
  if (isWishing) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (wishFrom == 0) return box.Msg_Box_Lan("@noDiscipleSelected");
  // With 1 free wish out of 3, the first needs no item, the second and third need a tarot, and a
  // fourth press finds wishedTimes equal to the total and is refused.
  if (wishedTimes >= freeWishTimes) {
    if (wishedTimes == canWishTimes) return box.Msg_Box_Lan("@chancesAllUsed");
    if (itemCount <= 0) return box.Msg_Box_Lan("@noMoreTarot");
  }
  pb::OPMakeAWish m;
  m.set_discipleid(wishFrom);
  // isWishing is raised only after the ask went out. Raised before a refused ask, it would block
  // the button with no answer to come.
  if (!fl::pages::ask(layer_, answers_, OP_pb::OPCODE_MAKE_A_WISH_S, OP_pb::OPCODE_MAKE_A_WISH_C, m, true)) return;
  isWishing = true;
  layer_.host().sound().playEffect("WishingTreeEffect.mp3");
}

void WishingTree::declareAnswers() {
  // The counts, the source and the soul a wish gives are taken once as each
  // answer comes, whichever visit asked; the cards show on the visit that
  // asked. Asked only on the first entry of a day.
  answers_
      .onceAsked<pb::OPMakeAWishInfoRet>(OP_pb::OPCODE_MAKE_A_WISH_S_INFO_S,
                                         [this](host::PageContainer& c, const pb::OPMakeAWishInfoRet&) { draw(c); })
      .records([this](const pb::OPMakeAWishInfoRet& m) {
        canWishTimes = m.total_wish_times();
        freeWishTimes = m.free_wish_times();
        wishedTimes = m.wish_times();
        // The server's last source replaces any chosen before.
        wishFrom = m.last_select_discipleid();
        // A source of 0 skips takeSource below, so without this the old target would stay.
        wishTo = 0;
        if (wishFrom != 0) takeSource(wishFrom);
        firstIn = false;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->setBlackBoardVariable(
              host::Value(kLastWishingTime),
              host::Value(static_cast<double>(layer_.host().gamePrecedure().getServerTime())));
      });
  answers_
      .on<pb::OPMakeAWishRet>(OP_pb::OPCODE_MAKE_A_WISH_S,
                              [this](host::PageContainer& c, const pb::OPMakeAWishRet& m, const pb::OPMakeAWish* asked) {
                                // Filled before takeWish, which may open the popup with it
                                // straight away.
                                popRewardInfo = {m.itemid(), m.soulcount()};
                                draw(c);
                                // The cards are those of the source the wish was made from.
                                takeWish(c, asked ? asked->discipleid() : wishFrom, m.itemid(), m.soulcount());
                              })
      .records([this](const pb::OPMakeAWishRet& m) {
        canWishTimes = m.total_wish_times();
        freeWishTimes = m.free_wish_times();
        wishedTimes = m.wish_times();
        itemCount = m.left_tarot();
        if (fl::DropManager* drops = layer_.module<fl::DropManager>()) {
          host::SoulInfo souls;
          souls.set_id(m.id());
          souls.set_itemid(m.itemid());
          souls.set_count(m.soulcount());
          drops->addSoul(souls);
          // Both places take the number of tarots left, not the number spent.
          if (tarotToolId_) drops->updateToolCount(*tarotToolId_, m.left_tarot());
        }
      });
}

// Fills the page's cards from the source's options and looks for the one that equals the prize. If
// the third option matches, the reveal plays "Entrance", "Animation3" and "AnimationOpen3" in
// turn.
void WishingTree::takeWish(host::PageContainer& c, int from, int itemId, int soulCount) {
  // Every wish starts from no match, so no earlier card replays.
  animation.reset();
  const fl::WishRecord* row = source(from);
  if (row) {
    const std::size_t n = std::min<std::size_t>(row->options.size(), 4);
    for (std::size_t i = 0; i < n; ++i) {
      const fl::ItemCfg& option = row->options[i];
      const std::string k = std::to_string(i + 1);
      host::Node* holder = c.getVarNode("mTarotMen" + k);
      // A missing holder also takes its option out of the match, as there would be no card to turn
      // over.
      if (!holder) continue;
      // A wish shows its own four cards: the earlier wish's go.
      holder->removeAllChildren();
      std::shared_ptr<host::PageContainer> card = layer_.host().createContainer("WishingTreeTarot.ccbi");
      // An unreadable id or count still yields a card, with a blank number or without pictures.
      const auto crewId = fl::toInteger<int>(option.id);
      const auto count = fl::toInteger<int>(option.count);
      fl::pages::setLabel(layer_, *card, "mTarotNum", count ? std::to_string(*count) : std::string());
      if (auto view = crewId ? layer_.host().crewViews().disciple(*crewId, true) : std::nullopt) {
        fl::pages::setSprite(layer_, *card, "mQualityPic", view->qualityBgImage);
        fl::pages::setSprite(layer_, *card, "mTarotMemPic", view->bodyPic);
      } else {
        layer_.log("WishingTree: no crew " + (crewId ? std::to_string(*crewId) : std::string("?")) + " for card " + k);
      }
      holder->addChild(card->asNode());
      // An empty optional never equals a number, so an unreadable option cannot match. When two
      // options are the same, the later card is the one revealed.
      if (crewId == itemId && count == soulCount) animation = {"Entrance", "Animation" + k, "AnimationOpen" + k};
    }
  }
  if (!animation) {
    // Nothing to reveal: the result opens at once and the wish ends.
    layer_.log("WishingTree: no card of source " + std::to_string(from) + " matches " + std::to_string(soulCount) +
               " of " + std::to_string(itemId));
    fl::pages::openNow<WishingTreePopReward>(layer_, popRewardInfo);
    isWishing = false;
    return;
  }
  // Wishing until the reveal ends, also for an answer that comes after a
  // failure ended the wish.
  isWishing = true;
  // Counts the running step from 1, so the step's name sits at index animationIndex - 1; 0 means
  // that no reveal is running.
  animationIndex = 1;
  touch_.block(layer_);
  c.runAnimation((*animation)[0]);
}

void WishingTree::onAnimationDone(host::PageContainer& c) {
  if (!animation || animationIndex <= 0) return;
  // Only the end of the step that runs moves the reveal on.
  const host::Value ended = c.getField("animationName");
  // The end of "Default Timeline", started on entry, is turned away here during a reveal. If the
  // field holds no string, the event counts as the end of the current step.
  if (ended.isString() && ended.asString() != (*animation)[static_cast<std::size_t>(animationIndex - 1)]) return;
  if (animationIndex == static_cast<int>(animation->size())) {
    // Set to 0 before the default timeline starts, so that its end is stopped by the first check
    // above.
    animationIndex = 0;
    c.runAnimation("Default Timeline");
    touch_.lift(layer_);
    fl::pages::openNow<WishingTreePopReward>(layer_, popRewardInfo);
    isWishing = false;
    return;
  }
  ++animationIndex;
  // Called at each step but lifted once at the end, so the block must not count its calls.
  touch_.block(layer_);
  c.runAnimation((*animation)[static_cast<std::size_t>(animationIndex - 1)]);
}

void WishingTree::showHelp() {
  fl::ConfigManager* config = configOf(layer_);
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  std::vector<fl::HelpRecord> rows;
  // Without config or help rows the page still opens, with an empty list.
  if (const auto* help = config ? config->getWishingTreeHelpInfo() : nullptr)
    for (const fl::HelpRow& r : *help) rows.push_back({r.title, r.content});
  common->CommonHelpPageVar.set(layer_.host().language(), std::move(rows), "@WishingTreeHelp");
  fl::pages::postPushPage(layer_, "CommonHelpPage");
}

// --- the result popup

WishingTreePopReward::WishingTreePopReward(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  // Both leave the popup for the tree beneath.
  const auto leave = [this] { fl::pages::postPopPage(layer_, kName); };
  presses_.close("onWishTree", leave).close("onClose", leave);
  defineCreationHook(layer_, kName, "OnCreate__WishingTreePopReward", guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle WishingTreePopReward::lifeCycle() {
  return fl::LifeCycle()
      .init([] {})
      .on("luaCreate", [] {})
      .execute([] {})
      .exit([] {})
      .unload([] {})
      .animationDone([] {})
      .load([](host::PageContainer& c) { c.loadCcbiFile("WishingTreePopUp.ccbi"); })
      .enter([this](host::PageContainer& c) { fill(c); })
      .unexpected(layer_, "unExpected event Name : ");
}

// Stores the souls first: if the page is not shown yet, its enter step fills it from them.
void WishingTreePopReward::onOpen(const Opening& opening, host::PageContainer* shown) {
  souls_ = opening;
  if (shown) fill(*shown);
}

void WishingTreePopReward::fill(host::PageContainer& c) {
  const Opening& info = souls_;
  fl::pages::setLabel(layer_, c, "mTitle", fl::pages::str(layer_, "@wishCongratulationTitle"));
  fl::pages::setLabel(layer_, c, "mText", fl::pages::str(layer_, "@wishCongratulation"));
  fl::pages::setLabel(layer_, c, "mNumber1", std::to_string(info.count));
  const auto view = layer_.host().crewViews().disciple(info.discipleId, true);
  // Title, text and count are set by now; an unknown crew member leaves out the name, description
  // and picture.
  if (!view) return layer_.log("WishingTreePopReward: no crew " + std::to_string(info.discipleId));
  fl::pages::setLabel(layer_, c, "mName", view->name);
  const host::TableItem* row = layer_.host().tableManagers().find(kCrewTable, info.discipleId);
  std::string describe = row ? row->describe() : std::string();
  // The description is wrapped only when the setting exists and is above 0; otherwise it is shown
  // as it stands.
  if (const auto width = fl::pages::settingNumber(layer_, "WishingTreePopLineCount"); width && *width > 0)
    describe = fl::pages::autoReturn(layer_, describe, *width);
  fl::pages::setLabel(layer_, c, "mIntroduction", describe);
  fl::pages::setSprite(layer_, c, "mPic", view->iconPic);
  if (host::Sprite* pic = c.getVarSprite("mPic")) pic->setScale(1.0f);
  if (host::MenuItemImage* face = c.getVarMenuItemImage("mFace")) face->setColor(view->frameColor);
}

}  // namespace events
