/*
 * Holds the war's state on the client and keeps it current from server packets. onReceivePacket
 * picks a handler by opcode; the handler merges the message into the kept fields and then posts an
 * opcode message, so listeners find the new state here. Point lists are filed under the current
 * mine, so that mine must be chosen before its answer arrives. The current list and the one in
 * resourceInfosMap are the same shared object, and paging, highlighting and takes all work on it
 * with positions counted from 1.
 */
#include "modes/raids/NewSnatchDataManager.h"

#include "host/Records.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Loader.h"
#include "host/ServerDateManager.h"

namespace modes {

using NewSnatchWar_pb::OPSnatchBasicInfoRet;

namespace {

constexpr int kIslandSize = 10;

// The first position (from 1) of an element that matches; 0 when none does.
template <class Pred>
int firstPosition(const ResourceList& list, Pred pred) {
  for (std::size_t i = 0; i < list.size(); ++i)
    if (pred(list[i])) return static_cast<int>(i) + 1;
  return 0;
}

}  // namespace

const OpcodeTable& NewSnatchDataManager::opcodesBasic() {
  // Built on the first call and kept for the program's life, so the returned reference stays
  // valid.
  static const OpcodeTable kTable = {{"OPCODE_NEW_SNATCH_BASICINFO_C", OPCODE_NEW_SNATCH_BASICINFO_C},
                                     {"OPCODE_NEW_SNATCH_BASICINFO_S", OPCODE_NEW_SNATCH_BASICINFO_S}};
  return kTable;
}

const OpcodeTable& NewSnatchDataManager::opcodesSnatch() {
  static const OpcodeTable kTable = {{"OPCODE_USER_BATTLERET_S", OPCODE_USER_BATTLERET_S}};
  return kTable;
}

const OpcodeTable& NewSnatchDataManager::opcodesShop() {
  static const OpcodeTable kTable = {{"OPCODE_NEW_SNATCH_EXCHANGE_C", OPCODE_NEW_SNATCH_EXCHANGE_C},
                                     {"OPCODE_NEW_SNATCH_EXCHANGE_S", OPCODE_NEW_SNATCH_EXCHANGE_S},
                                     {"OPCODE_GOT_REWARDS", OPCODE_GOT_REWARDS}};
  return kTable;
}

NewSnatchDataManager::NewSnatchDataManager(fl::FeatureLayer& layer) : layer_(layer) {
  fl::loadAll(layer_, {"NewSnatchWar_pb", NewSnatchWarUtility::kName});
}

// --- the kept basic info

const NewSnatchWar_pb::MineInfo* NewSnatchDataManager::getMineInfoByIndex(const host::Value& index) const {
  const auto i = fl::toInteger<int>(index);
  // Positions run from 1 to the list's size; a value that is no whole number is refused like one
  // out of range. The pointer returned leads into basicInfo and must not be held across an answer
  // that replaces the mines.
  if (!i || *i < 1 || *i > basicInfo.mineinfos_size()) return nullptr;
  return &basicInfo.mineinfos(*i - 1);
}

const NewSnatchWar_pb::MineInfo* NewSnatchDataManager::getMineInfoById(int id) const {
  for (const auto& mine : basicInfo.mineinfos())
    if (mine.id() == id) return &mine;
  return nullptr;
}

void NewSnatchDataManager::setCurrentMineInfoByIndex(const host::Value& index) {
  // Stores a copy, so the current mine outlives a replaced mine list but does not follow its new
  // values. A bad index leaves the current mine as it was.
  if (const auto* mine = getMineInfoByIndex(index)) currentMineInfo = *mine;
}

const NewSnatchWar_pb::ResourceInfo* NewSnatchDataManager::getCurrentResourceInfo() const {
  // Both the list and the index are checked because they are set separately: a shorter list can
  // arrive while an old index is still kept.
  if (!currentResourceInfos || currentResourceIndex < 1 ||
      currentResourceIndex > static_cast<int>(currentResourceInfos->size()))
    return nullptr;
  return &(*currentResourceInfos)[static_cast<std::size_t>(currentResourceIndex - 1)];
}

const ResourceList* NewSnatchDataManager::getResourcesInfoByMineId(int id) const {
  // The pointer is borrowed from the map's shared list; the next answer for the same mine puts
  // another list in its place. Null means no points have been received for this mine.
  for (const MinePoints& entry : resourceInfosMap)
    if (entry.id == id) return entry.resourceInfos.get();
  return nullptr;
}

void NewSnatchDataManager::setHighLightResourceIndex(int index) {
  if (index == -1) {
    highlightIndex = -1;
    return;
  }
  // Turns a position in the whole list into a slot on its page. With 10 per page, 23 becomes slot
  // 3 and 20 becomes slot 10, not 0. The division needs resourcesPerPage to be at least 1.
  const int slot = index % resourcesPerPage;
  highlightIndex = slot == 0 ? resourcesPerPage : slot;
}

// --- tests

bool NewSnatchDataManager::isMyselfResource(int resourceId) const {
  // A force with mine id -1 is passed over, whatever point it names.
  for (const auto& force : basicInfo.takeninfos())
    if (force.mineid() != -1 && force.resourceid() == resourceId) return true;
  return false;
}

bool NewSnatchDataManager::isEnemy(std::int64_t playerId) const {
  host::ServerDateManager& data = layer_.host().serverData();
  const int n = data.getUserFriendsInfoTotalNum(1);
  // This list counts from 0, unlike the positions elsewhere in this class. A player counts as an
  // enemy when the id matches and the entry's type is 2; a null entry is skipped.
  for (int i = 0; i < n; ++i) {
    const host::FriendInfo* f = data.getUserFriendsInfoIndex(i, 1);
    if (f && f->id() == playerId && f->type() == 2) return true;
  }
  return false;
}

std::string NewSnatchDataManager::getBasicRewardIconByIndex(int index) const {
  // Empty text stands for both a position out of range and an item the resource manager does not
  // know.
  if (index < 1 || index > basicInfo.basicrewards_size()) return "";
  const auto& r = basicInfo.basicrewards(index - 1);
  auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  return res ? res->icon() : "";
}

double NewSnatchDataManager::getEarningDesc(int index, double rate) const {
  if (index < 1 || index > basicInfo.basicrewards_size()) {
    layer_.log("NewSnatchDataManager: no base reward at " + std::to_string(index));
    return 0;
  }
  const auto& r = basicInfo.basicrewards(index - 1);
  auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
  if (!res) return 0;
  // Without a current mine the multiple is 0, and the result rests on the extra value alone.
  const double multiple = currentMineInfo ? currentMineInfo->multiple() : 0;
  // Both the multiples and the rate are percentages. A count of 200 with multiple 100, extra value
  // 50 and rate 50 gives 200 * 150 / 100 * 50 / 100 = 150. The cast to double comes first so that
  // fractions survive.
  const double amount =
      static_cast<double>(res->count()) * (multiple + basicInfo.extravalue()) / 100 * rate / 100;
  return fl::Common::setPrecision(host::Value(amount), host::Value(1)).asNumber(amount);
}

// Applies the formula of getEarningDesc to every base reward, but without setting a precision, and
// joins the results into one text.
std::string NewSnatchDataManager::calculateEarning(double battleRate) const {
  const double multiple = currentMineInfo ? currentMineInfo->multiple() : 0;
  std::string out;
  for (const auto& r : basicInfo.basicrewards()) {
    auto res = layer_.host().resources().getResInfoByTypeAndId(r.itemtype(), r.itemid(), r.count());
    if (!res) continue;
    const double amount =
        static_cast<double>(res->count()) * (multiple + basicInfo.extravalue()) / 100 * battleRate / 100;
    // Tests the text and not the loop position, so a skipped first reward leaves no leading comma.
    if (!out.empty()) out += ", ";
    out += res->name() + " x " + fl::numberToText(amount);
  }
  return out;
}

// --- paging

int NewSnatchDataManager::pageOf(int position) const { return (position + resourcesPerPage - 1) / resourcesPerPage; }

// Chooses the page to open on: the requested point if there is one, else the player's first force
// in this mine, else the first free point, else page 1.
int NewSnatchDataManager::calculateCurrentPageNumber() {
  const ResourceList empty;
  const ResourceList& list = currentResourceInfos ? *currentResourceInfos : empty;
  const int mineId = currentMineInfo ? currentMineInfo->id() : 0;
  // Here -1 means that no point was asked for.
  int target = gotoSelfResourceId();
  if (target == -1)
    for (const auto& force : basicInfo.takeninfos())
      if (force.mineid() == mineId) {
        target = force.resourceid();
        break;
      }
  if (target != -1) {
    const int position = firstPosition(list, [target](const auto& p) { return p.id() == target; });
    // The wanted point is not in this list. The highlight request is left pending, since it is
    // cleared only once a position is found.
    if (position == 0) return 1;
    if (getHighlight()) {
      // The request is used up here, so a later refresh of the list does not highlight the point
      // again.
      setHighlight(false);
      setHighLightResourceIndex(position);
    }
    // Page numbers round up: with 10 per page, position 10 is on page 1 and position 11 on page 2.
    return pageOf(position);
  }
  // A point whose player id is -1 is free to take.
  const int empty_ = firstPosition(list, [](const auto& p) { return p.playerid() == -1; });
  return empty_ == 0 ? 1 : pageOf(empty_);
}

// --- countdowns

void NewSnatchDataManager::setWarBeginTimer() {
  // Reads the kept info, not the message, so the caller has to store the new time before calling.
  if (!basicInfo.has_beginlefttime()) return;
  if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kGlobalBeginKey, "false");
  layer_.host().timers().createTimeCalcultor(warBeginKey, basicInfo.beginlefttime());
}

void NewSnatchDataManager::setWarEndTimer() {
  if (!basicInfo.has_endlefttime()) return;
  // The board's begin flag turns "true" with the end countdown, as setWarBeginTimer turns it
  // "false".
  if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kGlobalBeginKey, "true");
  layer_.host().timers().createTimeCalcultor(warEndKey, basicInfo.endlefttime());
}

bool NewSnatchDataManager::checkWarBegin() {
  auto* common = layer_.module<fl::Common>();
  // Without the common module the time left reads as 0, so the war counts as begun.
  const double left = common ? common->getLeftTimeByKey(warBeginKey) : 0;
  isWarBegin = left <= 0;
  return isWarBegin;
}

bool NewSnatchDataManager::checkWarEnd() {
  auto* common = layer_.module<fl::Common>();
  const double left = common ? common->getLeftTimeByKey(warEndKey) : 0;
  const bool ended = left <= 0;
  // Writes the same flag as checkWarBegin, so the later of the two calls decides it. While the end
  // countdown runs the war counts as begun; once it is over, it does not.
  isWarBegin = !ended;
  return ended;
}

// --- the router

bool NewSnatchDataManager::warSwitchedOff() const {
  const auto flag = layer_.host().settings().find(kOpenFlagSetting);
  // A missing setting leaves the war on; just the texts "false" and "0" switch it off.
  return flag && (*flag == "false" || *flag == "0");
}

// The message carries nothing but the opcode, so the state it announces must be in place before
// this call.
void NewSnatchDataManager::post(int opcode) {
  host::MsgSeverInfoUpdate m;
  m.set_opcode(opcode);
  layer_.host().messageManager().sendMessageForScript(host::GameMessage::make(std::move(m)));
}

void NewSnatchDataManager::onReceivePacket(const host::PacketReceiver& container) {
  if (warSwitchedOff()) return;
  const int opcode = container.getRecPacketOpcode();
  switch (opcode) {
    case OPCODE_NEW_SNATCH_BASICINFO_S:
      fl::Global_OnReceivePacketRet<OPSnatchBasicInfoRet>(
          layer_, container, [this](const host::PacketReceiver&, OPSnatchBasicInfoRet& m) {
            onReceiveBasicInfo(m);
            post(OPCODE_NEW_SNATCH_BASICINFO_S);
            initialised = true;
            host::BlackBoard& board = layer_.host().board();
            // The page turns only if the board asked for it with the value 1; an ordinary refresh
            // stops here.
            if (!board.hasVarible(kEnterGameKey) || fl::toNumber(board.getVarible(kEnterGameKey)) != 1.0) return;
            // The request is cleared before the page change so that the next basic info does not
            // trigger another one.
            if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kEnterGameKey, 0);
            fl::pages::changePageNow(layer_, checkWarBegin() ? "NewSnatchWarPage" : "NewSnatchWarPreparePage");
          });
      break;
    case OPCODE_NEW_SNATCH_RESOURCE_INFO_S:
      fl::Global_OnReceivePacketRet<NewSnatchWar_pb::OPResourceInfoRet>(
          layer_, container,
          [this](const host::PacketReceiver&, NewSnatchWar_pb::OPResourceInfoRet& m) { takeResourceInfo(m); });
      break;
    case OPCODE_NEW_SNATCH_TAKE_S:
      onReceiveTakenInfo(container, OPCODE_NEW_SNATCH_TAKE_S);
      break;
    case OPCODE_NEW_SNATCH_BUY_FIGHT_S:
    case OPCODE_NEW_SNATCH_EXCHANGE_S:
    case OPCODE_NEW_SNATCH_GIVE_S:
      // These three answers share one message type; the opcode travels along because
      // takeBasicInfoAnswer treats a donation differently.
      fl::Global_OnReceivePacketRet<OPSnatchBasicInfoRet>(
          layer_, container,
          [this, opcode](const host::PacketReceiver&, OPSnatchBasicInfoRet& m) { takeBasicInfoAnswer(opcode, m); });
      break;
    case OPCODE_USER_BATTLERET_S:
      // The battle's bytes are handed on as received; nothing of them is kept here.
      fl::pages::postShowFight(layer_, container.getRecPacketBuffer(), true);
      break;
    default:
      // The reward push among them: the page-independent receiver applies it.
      break;
  }
}

void NewSnatchDataManager::onReceiveBasicInfo(const OPSnatchBasicInfoRet& msg) {
  // An absent field leaves the kept value alone. An empty list looks the same as one left out, so
  // the kept list stays in that case too.
  OPSnatchBasicInfoRet& kept = basicInfo;
  // Present singular fields and non-empty lists replace the kept value; the
  // order matters where a field has an effect.
  if (msg.has_beginlefttime()) {
    // Stored before the timer is set, because setWarBeginTimer reads it from basicInfo.
    kept.set_beginlefttime(msg.beginlefttime());
    setWarBeginTimer();
  }
  // Handled after the begin time, so when a message carries both, the board's begin flag ends up
  // "true".
  if (msg.has_endlefttime()) {
    kept.set_endlefttime(msg.endlefttime());
    setWarEndTimer();
  }
  if (msg.has_begintime()) kept.set_begintime(msg.begintime());
  if (msg.mineinfos_size() > 0) *kept.mutable_mineinfos() = msg.mineinfos();
  if (msg.takeninfos_size() > 0) *kept.mutable_takeninfos() = msg.takeninfos();
  if (msg.has_minelevelprogress()) kept.set_minelevelprogress(msg.minelevelprogress());
  if (msg.has_minelevel()) kept.set_minelevel(msg.minelevel());
  if (msg.has_extravalue()) kept.set_extravalue(msg.extravalue());
  if (msg.totalrewards_size() > 0) *kept.mutable_totalrewards() = msg.totalrewards();
  if (msg.has_accountinterval()) kept.set_accountinterval(msg.accountinterval());
  if (msg.basicrewards_size() > 0) *kept.mutable_basicrewards() = msg.basicrewards();
  if (msg.has_leftfightcount()) kept.set_leftfightcount(msg.leftfightcount());
  if (msg.has_fightcountlimit()) kept.set_fightcountlimit(msg.fightcountlimit());
  if (msg.has_hasbuycount()) kept.set_hasbuycount(msg.hasbuycount());
  if (msg.has_buylimitvip()) kept.set_buylimitvip(msg.buylimitvip());
  if (msg.has_vitality()) {
    kept.set_vitality(msg.vitality());
    // The shared user info never goes below 0, while basicInfo keeps the number as sent; the gold
    // below is treated the same way.
    layer_.host().serverData().getUserBasicInfo().set_vitality(msg.vitality() > 0 ? msg.vitality() : 0);
  }
  if (msg.snatchmessages_size() > 0) *kept.mutable_snatchmessages() = msg.snatchmessages();
  if (msg.shopitems_size() > 0) *kept.mutable_shopitems() = msg.shopitems();
  if (msg.has_fightpoint()) kept.set_fightpoint(msg.fightpoint());
  if (msg.giveitems_size() > 0) *kept.mutable_giveitems() = msg.giveitems();
  if (msg.has_gold()) {
    kept.set_gold(msg.gold());
    layer_.host().serverData().getUserBasicInfo().set_goldcoins(msg.gold() > 0 ? msg.gold() : 0);
  }
  if (msg.has_pexel()) {
    kept.set_pexel(msg.pexel());
    layer_.host().scriptMath().modifySilverCoins(std::to_string(msg.pexel()));
  }
  if (msg.rank7_size() > 0) *kept.mutable_rank7() = msg.rank7();
  if (msg.rank8_size() > 0) *kept.mutable_rank8() = msg.rank8();
  if (msg.has_hasdonate()) kept.set_hasdonate(msg.hasdonate());
  if (msg.has_levelvaluecurrent()) kept.set_levelvaluecurrent(msg.levelvaluecurrent());
  if (msg.has_levelvaluenext()) kept.set_levelvaluenext(msg.levelvaluenext());
}

MinePoints& NewSnatchDataManager::onReceiveResourceInfo(const ResourceList& resourceInfos) {
  // The points are filed under the mine current at this moment, or under 0 when none is chosen.
  const int mineId = currentMineInfo ? currentMineInfo->id() : 0;
  auto list = std::make_shared<ResourceList>(resourceInfos);
  for (MinePoints& entry : resourceInfosMap)
    if (entry.id == mineId) {
      // The entry gets a new list and the old one is not overwritten, so whoever still holds the
      // old pointer keeps unchanged data.
      entry.resourceInfos = std::move(list);
      return entry;
    }
  // Growing the vector can move its entries, so a reference returned earlier must not be kept past
  // this.
  resourceInfosMap.push_back({mineId, std::move(list)});
  return resourceInfosMap.back();
}

void NewSnatchDataManager::onReceiveResourceInfoRet(const ResourceList& resourceInfos, int opcode) {
  // Shares the list with the map's entry, so a point changed through one is seen through the
  // other.
  currentResourceInfos = onReceiveResourceInfo(resourceInfos).resourceInfos;
  // A mine without a limit (-1), and one that reports no points or a
  // negative count, is paged ten to an island: the paging divides by it.
  const int total = currentMineInfo ? currentMineInfo->resourcetotalcount() : -1;
  // Has to come before the page count and the page choice, as both divide by it. A limit of 4
  // gives 4 points a page, a limit of 25 gives 10.
  resourcesPerPage = total < 1 ? kIslandSize : std::min(total, kIslandSize);
  // 25 points at 10 a page make 3 pages; an empty list makes 0.
  maxPage = pageOf(static_cast<int>(currentResourceInfos->size()));
  host::BlackBoard& board = layer_.host().board();
  // The board can ask once for the current page to be kept across a refresh; the flag is reset as
  // soon as it has been honoured.
  if (board.hasVarible(kIgnorePageKey) && board.getVarible(kIgnorePageKey) == "true") {
    if (auto* common = layer_.module<fl::Common>()) common->setBlackBoardVariable(kIgnorePageKey, "false");
  } else {
    currentPageNumber = calculateCurrentPageNumber();
  }
  post(opcode);
}

void NewSnatchDataManager::takeBasicInfoAnswer(int opcode, const OPSnatchBasicInfoRet& m) {
  // Tested here as well as in the router, so a caller that comes another way is held to the same
  // switch.
  if (warSwitchedOff()) return;
  onReceiveBasicInfo(m);
  // Not posted for a donation: the home page redraws when the donation's
  // reward list closes.
  if (opcode != OPCODE_NEW_SNATCH_GIVE_S) post(opcode);
}

void NewSnatchDataManager::takeResourceInfo(const NewSnatchWar_pb::OPResourceInfoRet& m) {
  if (warSwitchedOff()) return;
  onReceiveResourceInfoRet(ResourceList(m.resourceinfos().begin(), m.resourceinfos().end()),
                           OPCODE_NEW_SNATCH_RESOURCE_INFO_S);
}

void NewSnatchDataManager::onReceiveTakenInfo(const host::PacketReceiver& container, int) {
  // No request is passed on, so takeTaken puts the answered point at the current index.
  fl::Global_OnReceivePacketRet<NewSnatchWar_pb::OPTakeRet>(
      layer_, container, [this](const host::PacketReceiver&, NewSnatchWar_pb::OPTakeRet& m) { takeTaken(m); });
}

void NewSnatchDataManager::takeTaken(const NewSnatchWar_pb::OPTakeRet& m, const NewSnatchWar_pb::OPTake* asked) {
  if (warSwitchedOff()) return;
  // The answer is applied in steps: the single point, the basic info, the full list, the status.
  // The take's opcode is posted last, when all of them are in place.
  if (m.has_resourceinfo()) {
    if (asked) {
      // The point the take named, whichever point is current by now.
      NewSnatchWar_pb::ResourceInfo* named = nullptr;
      // Looks through every mine's list, since the player may have moved to another mine since
      // asking. The first point that matches is kept and overwritten in place, which also updates
      // the current list if it is the same one.
      for (MinePoints& entry : resourceInfosMap)
        if (entry.id == asked->mineid() && entry.resourceInfos)
          for (auto& point : *entry.resourceInfos)
            if (!named && point.id() == asked->resourceid()) named = &point;
      if (named)
        *named = m.resourceinfo();
      else
        layer_.log("NewSnatchDataManager: no point " + std::to_string(asked->resourceid()) + " of mine " +
                   std::to_string(asked->mineid()) + " for the take's point");
    } else if (currentResourceInfos && currentResourceIndex >= 1 &&
               currentResourceIndex <= static_cast<int>(currentResourceInfos->size())) {
      (*currentResourceInfos)[static_cast<std::size_t>(currentResourceIndex - 1)] = m.resourceinfo();
    } else {
      layer_.log("NewSnatchDataManager: no current point " + std::to_string(currentResourceIndex) +
                 " for the take's point");
    }
  }
  // Merged before a full list is paged, because the page choice looks at the player's forces in
  // basicInfo.
  if (m.has_basicinfo()) onReceiveBasicInfo(m.basicinfo());
  if (m.has_addfightpoint()) addFightPoint = m.addfightpoint();
  // A full list takes the place of the current mine's list, including a point written into it
  // above, and posts its own opcode ahead of the take's.
  if (m.resourceinfos_size() > 0)
    onReceiveResourceInfoRet(ResourceList(m.resourceinfos().begin(), m.resourceinfos().end()),
                             OPCODE_NEW_SNATCH_RESOURCE_INFO_S);
  takenStatus = m.status();
  post(OPCODE_NEW_SNATCH_TAKE_S);
}

}  // namespace modes
