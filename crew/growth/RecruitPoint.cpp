/*
 * Runs a shop that sells goods for points, and the reminder popup that stands before a paid
 * refresh of its offer. Entering loads the group table and asks for the shop info; the info,
 * refresh and exchange answers each pass their goods to SplitAndSortList, which files them by
 * pool, and then to rebuildAllItem, which draws the list afresh. The groups have to be loaded
 * before goods arrive, because a pool finds its group by position in that table. The saved offset
 * and the pressed group carry the scroll position from a tap to the next rebuild, which uses them
 * up. Whether the reminder is silenced is kept in the user defaults, per player and for one day.
 */
#include "crew/growth/RecruitPoint.h"

#include <algorithm>

#include "HandbookInfo_pb.pb.h"
#include "host/Records.h"
#include "OP_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "crew/growth/PickerList.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/BuyCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "host/ServerDateManager.h"

namespace crew {

namespace pb = RecruitPoint_pb;

namespace {
const host::Color3B kRed{255, 0, 0};
const host::Color3B kValueColour{0, 255, 255};
constexpr int kToolsType = 60;
// The player's id is appended to this key and to the date keys below, so players sharing a device
// keep separate silences. The value is the text "true" or "false".
constexpr const char* kNotPop = "RecruitPoint_NotPop_";
constexpr const char* kDay = "RecruitPoint_Day_";
// Beside the day: without them the silence would hold on the same day of a later month.
constexpr const char* kYear = "RecruitPoint_Year_";
constexpr const char* kMonth = "RecruitPoint_Month_";
constexpr const char* kList = "mSV";

fl::CommonPage::Options shopOptions() {
  fl::CommonPage::Options o;
  o.ccbiFile = RecruitPoint::kLayout;
  return o;
}

// Quality grade for the shop's order: D first, S last; outside 1 to 5 as D.
int gradeOrder(int quality) {
  const int rank = qualityRank(quality);
  // An unranked quality shares place 1 with D instead of sorting ahead of it as 0.
  return rank == 0 ? 1 : rank;
}
}  // namespace

// --- the reminder popup

RecruitPointPop::RecruitPointPop(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) {
        showing_.entered(c);
        onEnter(c);
      })
      .exit([this](host::PageContainer& c) { showing_.left(c); })
      .unload([this](host::PageContainer& c) { showing_.left(c); });
  page_->presses()
      .close("onClose", [this] { close(); })
      // The layout's button named onEnter confirms; the page's entering event is luaEnter.
      .confirm("onEnter",
               [this] {
                 // The copy stays alive while it runs, even if the call replaces callback_. It
                 // gets the tick before close() clears it.
                 if (Callback cb = callback_) cb(checked_);
                 close();
               })
      .on("onClick1", [this](host::PageContainer& c) {
        checked_ = !checked_;
        if (host::MenuItemImage* box = c.getVarMenuItemImage("mClick1")) checked_ ? box->selected() : box->unselected();
      });
}

void RecruitPointPop::popup(Texts texts, Callback callback) {
  // Texts and callback are stored before the page is asked for, because onEnter draws from them.
  // When ask hands back a page it is filled here; otherwise the filling is left to the page's
  // enter handler.
  texts_ = std::move(texts);
  callback_ = std::move(callback);
  if (host::PageContainer* open = showing_.ask(layer_)) onEnter(*open);
}

void RecruitPointPop::onEnter(host::PageContainer& c) {
  // Can run more than once on the same page, from the enter handler and from popup(), so it also
  // undoes what an earlier filling left: the composed line and the tick.
  fl::pages::setLabel(layer_, c, "mTittle", texts_.title);
  const std::pair<const char*, const std::string*> lines[] = {
      {"mText2", &texts_.text2}, {"mText3", &texts_.text3}, {"mText4", &texts_.text4}, {"mText5", &texts_.text5}};
  for (const auto& [name, text] : lines) fl::pages::setLabel(layer_, c, name, *text);
  fl::pages::setLabel(layer_, c, "mCloseText", fl::pages::str(layer_, "@Close"));
  fl::pages::setLabel(layer_, c, "mEnterText", fl::pages::str(layer_, "@Confirm"));
  if (composed_) composed_->removeFromParent();
  composed_.reset();
  if (texts_.composed) {
    // The label is hidden, not dropped: drawComposed still reads its colour and height on the
    // page.
    fl::pages::setVisible(layer_, c, "mText1", false);
    drawComposed(c, *texts_.composed);
  } else {
    fl::pages::setVisible(layer_, c, "mText1", true);
    fl::pages::setLabel(layer_, c, "mText1", texts_.text1);
  }
  // Every filling starts unticked, so a silence has to be chosen anew each time.
  checked_ = false;
  if (host::MenuItemImage* box = c.getVarMenuItemImage("mClick1")) box->unselected();
}

void RecruitPointPop::drawComposed(host::PageContainer& c, const ComposedLine& line) {
  // Builds one line out of up to three labels, since the value has a colour of its own. A text
  // "Pay #v1# now" gives "Pay ", the value and " now"; only the first marker is replaced, and a
  // text without one is drawn whole in the plain colour.
  const std::string text = fl::pages::str(layer_, line.key);
  const std::size_t at = text.find("#v1#");
  struct Piece {
    std::string text;
    bool value;
  };
  std::vector<Piece> pieces;
  if (at == std::string::npos) {
    pieces.push_back({text, false});
  } else {
    pieces.push_back({text.substr(0, at), false});
    pieces.push_back({line.value, true});
    // Skips the four characters of "#v1#".
    pieces.push_back({text.substr(at + 4), false});
  }
  host::Node* model = c.getVarNode("mText1");
  const host::Color3B plain = model ? model->getColor() : host::Color3B{255, 255, 255};
  auto row = layer_.host().createNode();
  std::vector<std::shared_ptr<host::Label>> labels;
  float width = 0;
  for (const Piece& p : pieces) {
    // A marker at the very start or end of the text leaves an empty piece, which needs no label.
    if (p.text.empty()) continue;
    auto label = layer_.host().createLabel(p.text);
    label->setColor(p.value ? line.color : plain);
    // Anchored at the left edge, so that x below is where each label begins.
    label->setAnchorPoint({0, 0.5});
    width += label->getContentSize().width;
    labels.push_back(std::move(label));
  }
  // Centres the labels around the row's origin. Widths of 40, 20 and 40 make 100, so the labels
  // begin at -50, -10 and 10 and the last one ends at 50.
  float x = -width / 2;
  for (auto& label : labels) {
    label->setPosition({x, 0});
    x += label->getContentSize().width;
    row->addChild(label);
  }
  const float across = c.asNode()->getContentSize().width;
  row->setPosition({across / 2, model ? model->getPosition().y : 0});
  c.asNode()->addChild(row);
  // Kept so that the next filling or close() can take the row off the page again.
  composed_ = std::move(row);
}

void RecruitPointPop::close() {
  // Dropping the callback also frees what it captured. Closing without confirming therefore ends
  // the matter: nothing is stored and no refresh is sent.
  texts_ = {};
  callback_ = nullptr;
  checked_ = false;
  if (composed_) composed_->removeFromParent();
  composed_.reset();
  showing_.close(layer_);
}

// --- the shop

RecruitPoint::RecruitPoint(fl::FeatureLayer& layer)
    : layer_(layer), page_(fl::CommonPage::create(layer, kName, shopOptions())) {
  layer.host().registerScriptPage(RecruitPointPop::kName);
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
  page_->answers()
      .on<pb::OPShopInfoRet>(OP_pb::OPCODE_GET_POINT_SHOP_INFO_S,
                             [this](host::PageContainer& c, const auto& m) { onShopInfo(c, m); })
      .on<pb::OPRefreshShopRet>(OP_pb::OPCODE_REFRESH_POINT_REWARDS_S,
                                [this](host::PageContainer& c, const auto& m) { onRefreshed(c, m); })
      .on<pb::OPGetRewardRet>(OP_pb::OPCODE_GET_POINT_REWARDS_S,
                              [this](host::PageContainer& c, const pb::OPGetRewardRet& m, const pb::OPGetReward* asked) {
                                onExchanged(c, m, asked);
                              })
      // The runtime applies the push to the player's data; the page only shows it.
      .on<UserRewards_pb::OPUserRewardRet>(OP_pb::OPCODE_GOT_REWARDS, [this](const auto& m) { onRewardPush(m); })
      // The host reads the handbook's answer and takes the player there; the
      // page holds it only so that a second tap meanwhile asks for nothing.
      .onReceiver<HandbookInfo_pb::OPHandbookInfoRet>(
          OP_pb::OPCODE_HANDBOOK_INFORET_S, [](host::PageContainer&) {}, true);
  page_->lifeCycle().message([this](host::PageContainer& c) {
    // The rebuild after a title tap is done here, not in the tap's own handler, because
    // rebuildAllItem clears the rows and with them the one that was tapped.
    const host::GameMessage* m = c.getMessage();
    if (m && m->getTypeId() == host::MSG_RECRUITPOINT_CLICKGROUP) rebuildAllItem(c);
  });
  page_->presses()
      .on("onRefresh", [this](host::PageContainer& c) { onRefreshShop(c); })
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "RecruitPointHelp", "@Explaination"); })
      .close("onBack",
             [this](host::PageContainer& c) {
               leave(c);
               fl::pages::postPopPage(layer_, kName);
             })
      .on("onHandBook",
          [this](host::PageContainer& c) {
            // Leaving forgets what is on its way, so the handbook asked for
            // already is looked for first: a second tap sends nothing.
            if (page_->answers().tapsRequestOnItsWay(OP_pb::OPCODE_HANDBOOK_INFORET_S))
              return layer_.log(std::string(kName) + ": the request answered by " +
                                std::to_string(OP_pb::OPCODE_HANDBOOK_INFORET_S) + " is on its way; the tap sends nothing");
            // Comes before the request below: leaving afterwards would forget the handbook request
            // along with the others.
            leave(c);
            HandbookInfo_pb::OPHandbookInfo m;
            m.set_version(1);
            fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_HANDBOOK_INFORET_S, OP_pb::OPCODE_HANDBOOK_INFO_C, m,
                           true);
          })
      .row(kList, "onTittle",
           [this](host::PageContainer& cell) {
             // Title and goods rows share one press handler; a row without goods is a title, and
             // each press here checks that it came from the right kind.
             if (const Row* r = rowOf(cell); r && !r->goods) onTitle(*r);
           })
      .row(kList, "onExChangeBtn",
           [this](host::PageContainer& cell) {
             if (const Row* r = rowOf(cell); r && r->goods) exchange(*r->goods);
           })
      .row(kList, "onShowSkillInfo", [this](host::PageContainer& cell) {
        const Row* r = rowOf(cell);
        if (!r || !r->goods) return;
        if (fl::Common* common = layer_.module<fl::Common>())
          common->showResInfo(r->goods->rewarditem().itemtype(), r->goods->rewarditem().itemid());
      });
}

// --- life cycle

void RecruitPoint::onEnter(host::PageContainer& c) {
  // Kept for code that is handed no page: onTitle gets only a row, and the count picker's callback
  // only a number.
  container_ = &c;
  host::Host& h = layer_.host();
  // onExit leaves the countdown running, so one from an earlier visit may still be there. Without
  // this, onExecute would act on it before the new info arrives.
  h.timers().removeTimeCalcultor(kTimer);
  // Also reopens every group, since each is loaded with isShow at 1.
  loadGroupList();
  showToolBlock(c);
  // Has to be set before resetRefreshPopup, which builds its storage keys from it.
  playerId = std::to_string(h.serverData().getUserBasicInfo().playerid());
  resetRefreshPopup();
  const auto tool = h.resources().getResInfoByTypeAndId(kToolsType, kRefreshToolItemID, 0);
  fl::pages::setLabel(layer_, c, "mItemName", tool ? tool->name() : "");
  fl::pages::setLabel(layer_, c, "mCostText", fl::pages::str(layer_, "@CostNum"));
  fl::pages::setLabel(layer_, c, "mTodayCD", fl::pages::str(layer_, "@TodayRefreshCount"));
  c.registerMessage(host::MSG_RECRUITPOINT_CLICKGROUP);
  getShopInfo();
}

void RecruitPoint::leave(host::PageContainer& c) {
  // Runs on a leaving button and again from onExit, so each step must bear repeating. The message
  // and the answers are cut off before groups is emptied, because rebuildAllItem indexes groups by
  // pool without a check of its own.
  c.removeMessage(host::MSG_RECRUITPOINT_CLICKGROUP);
  // Leaving by a button stops the answers at once, before the page's exit.
  if (const fl::Answers* answers = page_->answerTable()) answers->exit(c);
  savedOffset_.reset();
  pressedGroup_.reset();
  groups.clear();
}

void RecruitPoint::onExit(host::PageContainer& c) {
  leave(c);
  for (Row& r : rows_)
    if (r.cell) r.cell->asNode()->removeFromParent();
  // The cells were taken out of the list first; clearing the rows alone would only drop this
  // page's hold on them.
  rows_.clear();
  // The picker's callback may come after the page has gone; the null tells it there is no list to
  // read.
  container_ = nullptr;
}

void RecruitPoint::onExecute(host::PageContainer& c) {
  host::TimeCalculator& timers = layer_.host().timers();
  // Without a timer the label shows zero and nothing is asked, so an offer with no countdown stays
  // quiet.
  const bool running = timers.hasKey(kTimer);
  const double left = running ? std::max(timers.getTimeLeft(kTimer), 0.0) : 0.0;
  if (fl::Common* common = layer_.module<fl::Common>())
    fl::pages::setLabel(layer_, c, "mRefreshTime", common->secondToDateXXYY(left));
  if (running && left <= 0) {
    // Removed before asking, or the next execution would find it over and ask again. The info
    // answer starts the next countdown.
    timers.removeTimeCalcultor(kTimer);
    getShopInfo();
    resetRefreshPopup();
  }
}

void RecruitPoint::loadGroupList() {
  groups.clear();
  const host::TableReader* reader = layer_.host().tables().getTableReader(kGroupTable);
  if (!reader) return layer_.log(std::string(kName) + ": no table " + kGroupTable);
  for (int row = 1; row < reader->getLineCount(); ++row) {
    if (reader->getColumnCount(row) < 4)
      layer_.log(std::string(kName) + ": " + kGroupTable + " row " + std::to_string(row) + " is short");
    // A short row is logged yet still added, because pools find their group by position: table row
    // 3 becomes groups[2], the group of pool 3. Skipping a row would shift every group after it.
    // The last value, 1, means the group starts open.
    groups.push_back({reader->getData(row, 0), reader->getData(row, 1), reader->getData(row, 2),
                      reader->getData(row, 3), 1});
  }
}

// --- reminder

void RecruitPoint::resetRefreshPopup() {
  // Ends the silence once the server's date differs from the stored one. A tick made on 5 March
  // holds while day, month and year all match; on 6 March the new date is stored and the flag goes
  // back to "false".
  host::Host& h = layer_.host();
  const host::LocalDate date = h.localClock().localDate(h.gamePrecedure().getServerTime());
  host::UserDefaults& store = h.userDefaults();
  auto stored = [&](const char* key) {
    const auto text = store.get(key + playerId);
    // A missing or unreadable entry counts as 0, which is no day, month or year of a real date, so
    // a player's first visit always writes the entries.
    return text ? fl::toInteger<int>(*text).value_or(0) : 0;
  };
  if (stored(kDay) == date.day && stored(kMonth) == date.month && stored(kYear) == date.year) return;
  store.set(kDay + playerId, std::to_string(date.day));
  store.set(kMonth + playerId, std::to_string(date.month));
  store.set(kYear + playerId, std::to_string(date.year));
  store.set(kNotPop + playerId, "false");
  store.flush();
}

void RecruitPoint::onRefreshShop(host::PageContainer& c) {
  // Checked again at the tap, since the page may have stayed open past midnight and the silence
  // must not outlast its day.
  resetRefreshPopup();
  host::UserDefaults& store = layer_.host().userDefaults();
  if (store.get(kNotPop + playerId).value_or("false") == "true") {
    store.set(kNotPop + playerId, "true");
    store.flush();
    return sendRefresh();
  }
  RecruitPointPop* popup = fl::pages::need<RecruitPointPop>(layer_, kName);
  if (!popup) return;
  std::string price;
  // The price is read back from the label that onShopInfo filled with the refresh cost, so the
  // popup names the same figure as the page.
  if (host::Label* cost = c.getVarLabelBMFont("mCostNum")) price = cost->getString();
  RecruitPointPop::Texts texts;
  texts.title = fl::pages::str(layer_, "@RecruitPointPopTittle");
  texts.composed = RecruitPointPop::ComposedLine{"@RecruitPointPopText1", fl::pages::str(layer_, "@PeXel") + "*" + price,
                                                 kValueColour};
  texts.text2 = fl::pages::str(layer_, "@RecruitPointPopText2");
  texts.text3 = fl::pages::str(layer_, "@RecruitPointPopText3");
  texts.text4 = fl::pages::str(layer_, "@RecruitPointPopText4");
  texts.text5 = fl::pages::str(layer_, "@RecruitPointPopText5");
  // Copied so that the answer is stored under the player who was asked, even if playerId changes
  // while the popup is open.
  const std::string id = playerId;
  popup->popup(std::move(texts), [this, id](bool checked) {
    host::UserDefaults& defaults = layer_.host().userDefaults();
    // Runs on confirming only. An unticked box stores "false", so the next refresh asks again.
    defaults.set(kNotPop + id, checked ? "true" : "false");
    defaults.flush();
    sendRefresh();
  });
}

// --- requests

void RecruitPoint::getShopInfo() {
  fl::pages::ask<pb::OPShopInfo>(layer_, page_->answers(), OP_pb::OPCODE_GET_POINT_SHOP_INFO_S,
                                 OP_pb::OPCODE_GET_POINT_SHOP_INFO_C, true, [](pb::OPShopInfo& m) { m.set_version(1); });
}

void RecruitPoint::sendRefresh() {
  fl::pages::ask<pb::OPRefreshShop>(layer_, page_->answers(), OP_pb::OPCODE_REFRESH_POINT_REWARDS_S,
                                    OP_pb::OPCODE_REFRESH_POINT_REWARDS_C, true,
                                    [](pb::OPRefreshShop& m) { m.set_version(1); });
}

void RecruitPoint::exchange(const pb::RewardItem& goods) {
  fl::BuyCountPage* picker = fl::pages::need<fl::BuyCountPage>(layer_, kName);
  if (!picker) return;
  // The argument lives in a row of the list, and a rebuild while the picker is open would destroy
  // it. The callback works on this copy instead.
  const pb::RewardItem kept = goods;
  const auto res = layer_.host().resources().getResInfoByTypeAndId(goods.rewarditem().itemtype(),
                                                                    goods.rewarditem().itemid(), goods.rewarditem().count());
  const std::string name = res ? res->name() : "";
  picker->popup(host::Value(goods.needpoint()), host::Value(goods.exchangecount()),
                [this, kept](double count) {
                  const auto n = fl::toInteger<int>(count);
                  // A count that does not convert to an int, or is below 1, sends nothing.
                  if (!n || *n < 1) return;
                  // One exchange on its way at a time.
                  if (!fl::pages::ask<pb::OPGetReward>(layer_, page_->answers(), OP_pb::OPCODE_GET_POINT_REWARDS_S,
                                                       OP_pb::OPCODE_GET_POINT_REWARDS_C, true,
                                                       [&kept, n](pb::OPGetReward& m) {
                                                         m.set_itemid(kept.rewarditem().itemid());
                                                         m.set_itemtype(kept.rewarditem().itemtype());
                                                         m.set_count(*n);
                                                       }))
                    return;
                  // Reached only when the request went out. The saved offset lets the rebuild
                  // after the answer keep the player's place in the list.
                  if (container_)
                    if (host::ScrollView* view = container_->getVarScrollView(kList))
                      savedOffset_ = view->getContentOffset();
                },
                fl::pages::str(layer_, "@ExchangeTool"), name, host::Value(1), host::Value(10),
                fl::pages::str(layer_, "@PointCost"), false);
}

// --- answers

void RecruitPoint::showRefreshCount(host::PageContainer& c, int count) {
  fl::pages::setLabel(layer_, c, "mRefreshNum", std::to_string(count));
  if (count != 0) return;
  // With no refreshes left today the button is locked, and the count and its caption turn red.
  fl::pages::setEnabled(layer_, c, "mRefreshBtn", false);
  for (const char* name : {"mTodayCD", "mRefreshNum"})
    if (host::Node* n = c.getVarNode(name)) n->setColor(kRed);
}

void RecruitPoint::onShopInfo(host::PageContainer& c, const pb::OPShopInfoRet& m) {
  // Status 0 leaves the page as it stands, with no message; the refresh and exchange answers
  // follow the same rule.
  if (m.status() == 0) return;
  host::TimeCalculator& timers = layer_.host().timers();
  // An offer already due starts no countdown: a timer over at once would ask
  // again on every round trip.
  if (m.refreshtime() > 0)
    timers.createTimeCalcultor(kTimer, m.refreshtime());
  else
    timers.removeTimeCalcultor(kTimer);
  fl::pages::setLabel(layer_, c, "mCostNum", std::to_string(m.refreshcost()));
  // Totals the answer leaves out stay as the page shows them.
  if (m.has_havepoint()) fl::pages::setLabel(layer_, c, "mIntegralNum", std::to_string(m.havepoint()));
  if (m.has_refreshcount()) showRefreshCount(c, m.refreshcount());
  // Must precede the rebuild, which draws from splitList and not from the answer.
  SplitAndSortList(m.rewarditem());
  rebuildAllItem(c);
}

void RecruitPoint::onRefreshed(host::PageContainer& c, const pb::OPRefreshShopRet& m) {
  if (m.status() == 0) return;
  layer_.host().messageBox().Msg_Box(fl::pages::str(layer_, "@RefreshSuccess"));
  SplitAndSortList(m.rewarditem());
  showToolBlock(c);
  if (m.has_refreshcount()) showRefreshCount(c, m.refreshcount());
  // The goods are new, so the list goes back to its top instead of to a place saved for the old
  // ones. Groups the player closed stay closed.
  savedOffset_.reset();
  pressedGroup_.reset();
  rebuildAllItem(c);
}

void RecruitPoint::onExchanged(host::PageContainer& c, const pb::OPGetRewardRet& m, const pb::OPGetReward* asked) {
  if (m.status() == 0) return;
  // The goods and count its request named; an answer no exchange of this
  // visit asked for names none.
  std::string name;
  int count = 0;
  if (asked) {
    const auto res = layer_.host().resources().getResInfoByTypeAndId(asked->itemtype(), asked->itemid(), asked->count());
    name = res ? res->name() : "";
    count = asked->count();
  }
  layer_.host().messageBox().Msg_Box(
      fl::pages::langString(layer_, "@ExchangeSuccess", {host::Value(name + "*" + std::to_string(count))}));
  SplitAndSortList(m.rewarditem());
  if (m.has_havepoint()) fl::pages::setLabel(layer_, c, "mIntegralNum", std::to_string(m.havepoint()));
  // Only the pressed group is dropped. The offset saved by exchange() is still wanted, but without
  // the shift that a title tap calls for.
  pressedGroup_.reset();
  rebuildAllItem(c);
}

void RecruitPoint::onRewardPush(const UserRewards_pb::OPUserRewardRet& m) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // The rewards are handed over before the list is opened, so the page has them to show.
  common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardList(layer_);
}

// --- goods and the list

bool RecruitPoint::comesFirst(const pb::RewardItem& a, const pb::RewardItem& b) const {
  // Compares by flag, main type, quality and item id, each deciding only when those before it are
  // equal. Goods with ishigh 1 stand before goods with 0 whatever their type; after that lower
  // values come first, so a D item precedes an S item of the same main type.
  if (a.ishigh() != b.ishigh()) return a.ishigh() > b.ishigh();
  host::ResManager& res = layer_.host().resources();
  const int ma = res.getResMainType(a.rewarditem().itemtype()), mb = res.getResMainType(b.rewarditem().itemtype());
  if (ma != mb) return ma < mb;
  auto quality = [&res](const pb::RewardItem& g) {
    const auto info = res.getResInfoByTypeAndId(g.rewarditem().itemtype(), g.rewarditem().itemid(), g.rewarditem().count());
    return gradeOrder(info ? info->quality() : 0);
  };
  const int qa = quality(a), qb = quality(b);
  if (qa != qb) return qa < qb;
  return a.rewarditem().itemid() < b.rewarditem().itemid();
}

template <class Goods>
void RecruitPoint::SplitAndSortList(const Goods& goods) {
  totalList.assign(goods.begin(), goods.end());
  splitList.clear();
  const int pools = static_cast<int>(groups.size());
  // Walks the answer backwards, and the stable sort keeps that order among goods comesFirst cannot
  // tell apart: if A and B tie and the answer lists A first, B is shown first.
  for (auto it = totalList.rbegin(); it != totalList.rend(); ++it) {
    // Goods of a pool without a group row have no title to stand under.
    if (it->poolid() < 1 || it->poolid() > pools) {
      layer_.log(std::string(kName) + ": goods of pool " + std::to_string(it->poolid()) + " have no group; left out");
      continue;
    }
    // Pools count from 1, and past the check above each key has a group at key - 1. A pool without
    // goods gets no key and so no title.
    splitList[it->poolid()].push_back(*it);
  }
  for (auto& [pool, list] : splitList)
    std::stable_sort(list.begin(), list.end(), [this](const pb::RewardItem& a, const pb::RewardItem& b) {
      return comesFirst(a, b);
    });
}

void RecruitPoint::showToolBlock(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mItemNum", std::to_string(refreshToolCount) + "/1");
  // The cost is shown in place of the item name whatever the tool count is.
  fl::pages::setVisible(layer_, c, "mItemNameNode", false);
  fl::pages::setVisible(layer_, c, "mCostNode", true);
}

void RecruitPoint::rebuildAllItem(host::PageContainer& c) {
  host::ScrollView* view = c.getVarScrollView(kList);
  // The old cells leave the scroll container before they are forgotten; otherwise they would stay
  // on screen beneath the new ones.
  for (Row& r : rows_)
    if (r.cell) r.cell->asNode()->removeFromParent();
  rows_.clear();
  if (!view || !view->getContainer()) return layer_.log(std::string(kName) + ": no list mSV");
  host::Host& h = layer_.host();
  // A cell's events are its presses only.
  const host::PageContainer::EventHandler handler = page_->presses().rows(kList, {});
  // One height serves all titles and one all goods, as each kind is created from a single layout.
  float titleH = 0, goodsH = 0, width = 0;
  for (const auto& [pool, list] : splitList) {
    if (list.empty()) continue;
    // The index relies on SplitAndSortList having kept only pools from 1 to the number of groups.
    const Group& g = groups[static_cast<std::size_t>(pool - 1)];
    Row title{h.createContainer(kTitleLayout), pool, std::nullopt};
    title.cell->registerFunctionHandler(handler);
    fl::pages::setLabel(layer_, *title.cell, "mTittleText", g.groupName);
    fl::pages::setSprite(layer_, *title.cell, "mBanner", g.groupIcon);
    // The table writes "none" for a group without a second banner, which then stays as the layout
    // has it.
    if (g.groupIcon2 != "none") {
      fl::pages::setVisible(layer_, *title.cell, "mBanner2", true);
      fl::pages::setSprite(layer_, *title.cell, "mBanner2", g.groupIcon2);
    }
    titleH = title.cell->asNode()->getContentSize().height;
    width = std::max(width, title.cell->asNode()->getContentSize().width);
    rows_.push_back(std::move(title));
    // A closed group keeps its title, so it can be opened again, but gets no goods rows.
    if (g.isShow != 1) continue;
    for (const pb::RewardItem& goods : list) {
      Row row{h.createContainer(kGoodsLayout), pool, goods};
      row.cell->registerFunctionHandler(handler);
      const auto& item = goods.rewarditem();
      const auto res = h.resources().getResInfoByTypeAndId(item.itemtype(), item.itemid(), item.count());
      const int mainType = h.resources().getResMainType(item.itemtype());
      if (host::Sprite* head = row.cell->getVarSprite("mHeadPic")) {
        head->setTexture(res ? res->icon() : "");
        const bool card = mainType == 31 || mainType == 32 || mainType == 62 || mainType == 63;
        head->setScale(card ? 0.9f : 0.3f);
      }
      if (fl::Common* common = layer_.module<fl::Common>())
        common->setFrameQuality(row.cell->getVarMenuItemImage("mQualityFrame"), host::Value(res ? res->quality() : 0));
      fl::pages::setLabel(layer_, *row.cell, "mName", (res ? res->name() : std::string()) + "*1");
      fl::pages::setLabel(layer_, *row.cell, "mNumText", fl::pages::str(layer_, "@UserHaveCount"));
      fl::pages::setLabel(layer_, *row.cell, "mNum", std::to_string(item.count()));
      fl::pages::setLabel(layer_, *row.cell, "mResidueDegreeNum", std::to_string(goods.exchangecount()));
      fl::pages::setLabel(layer_, *row.cell, "mScoreNum", std::to_string(goods.needpoint()));
      // Goods with no exchanges left stay listed but cannot be bought. The cell is new at each
      // rebuild, so nothing has to be switched back.
      if (goods.exchangecount() == 0) {
        fl::pages::setEnabled(layer_, *row.cell, "mExChangeBtn", false);
        for (const char* name : {"mResidueDegreeText", "mResidueDegreeNum"})
          if (host::Node* n = row.cell->getVarNode(name)) n->setColor(kRed);
      }
      // The member outlasts this rebuild. When every group is closed no goods row is made and
      // goodsH stays 0, yet the offset below still needs the height.
      goodsH = goodsHeight_ = row.cell->asNode()->getContentSize().height;
      width = std::max(width, row.cell->asNode()->getContentSize().width);
      rows_.push_back(std::move(row));
    }
  }
  float height = 0;
  for (const Row& r : rows_) height += r.goods ? goodsH : titleH;
  // Positions count up from the bottom, so the total is needed first. A title of 50 with two goods
  // of 100 makes 250: the title lands at 200 and the goods at 100 and 0.
  float y = height;
  for (Row& r : rows_) {
    y -= r.goods ? goodsH : titleH;
    r.cell->asNode()->setPosition({0, y});
    view->getContainer()->addChild(r.cell->asNode());
  }
  view->setContentSize({width, height});
  if (!savedOffset_) {
    // Shows the top of the list. A view of 400 over content of 1000 gets -600; content of 250 gets
    // 150, which lifts it to the top edge of the view.
    view->setContentOffset({0, view->getViewSize().height - height});
  } else {
    host::Point offset = *savedOffset_;
    if (pressedGroup_) {
      const auto it = splitList.find(*pressedGroup_);
      const float moved = it == splitList.end() ? 0 : static_cast<float>(it->second.size()) * goodsHeight_;
      // onTitle has already flipped isShow, so this is the group's new state. Closing three goods
      // of 100 in a view of 400 over content of 1000 turns an offset of -600 into -300, which is
      // again the top of the shortened content of 700.
      const bool collapsed = groups[static_cast<std::size_t>(*pressedGroup_ - 1)].isShow != 1;
      // The content shrank or grew below the pressed title: the rows above it stay put.
      offset.y += collapsed ? moved : -moved;
    }
    view->setContentOffset(offset);
  }
  // Both serve one rebuild only; a later one with no tap or exchange before it starts from the
  // top.
  savedOffset_.reset();
  pressedGroup_.reset();
}

RecruitPoint::Row* RecruitPoint::rowOf(const host::PageContainer& cell) {
  // Matches by address, so a cell from before the last rebuild finds no row. The pointer returned
  // holds until the rows are next rebuilt.
  const auto it = std::find_if(rows_.begin(), rows_.end(), [&cell](const Row& r) { return r.cell.get() == &cell; });
  return it == rows_.end() ? nullptr : &*it;
}

void RecruitPoint::onTitle(const Row& title) {
  // After a leaving button the groups are already empty while the titles still stand until onExit;
  // a tap in between stops here.
  if (title.pool < 1 || title.pool > static_cast<int>(groups.size())) return;
  Group& g = groups[static_cast<std::size_t>(title.pool - 1)];
  g.isShow = g.isShow == 1 ? -1 : 1;
  // The rebuild needs both values: the offset to start from, and the group whose goods appear or
  // vanish. Without an offset it ignores the group and goes to the top.
  pressedGroup_ = title.pool;
  if (container_)
    if (host::ScrollView* view = container_->getVarScrollView(kList)) savedOffset_ = view->getContentOffset();
  host::MsgRecruitPointClickGroup m;
  fl::pages::postMessage(layer_, host::GameMessage::make(m));
}

}  // namespace crew
