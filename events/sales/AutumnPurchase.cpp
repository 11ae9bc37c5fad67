/*
 * Runs a limited sale page: it asks the server for the sale on entry, keeps the answer in info_
 * and content_, and draws the header, countdown and rows from that held state. Because drawing
 * reads the held state, an answer has to be recorded before its page handler runs. A buy press
 * opens a picker capped by saleMaximum, and the confirmed count goes out as a purchase request.
 * The countdown runs through an update handler named by timer_ and writes to the page held in
 * label_, so both are released on exit.
 */
#include "events/sales/AutumnPurchase.h"

#include <algorithm>
#include <cmath>

#include "OP_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/AddCountPage.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Main.h"
#include "framework/runtime/Packets.h"
#include "host/ResourceSummaries.h"

namespace events {

namespace {
namespace pb = LimitSale_pb;
// A cell's currency icons as its layout shows them.
constexpr const char* kLayoutGold = "layoutGoldShown";
constexpr const char* kLayoutSilver = "layoutSilverShown";
constexpr const char* kList = "mMAPSv";
}  // namespace

// A negative limit means no limit. With both limits the smaller one wins: a stock of 5 with 2 of
// 10 personal pieces used gives min(5, 8) = 5, and with unlimited stock the result is 8.
int saleMaximum(int serverLimitCount, int personalLimitCount, int personalLimitCounts) {
  if (personalLimitCount < 0) return serverLimitCount < 0 ? kUnlimitedPieces : serverLimitCount;
  // The subtraction runs in 64 bits because two int values can differ by more than an int holds.
  const std::int64_t left = static_cast<std::int64_t>(personalLimitCounts) - personalLimitCount;
  const std::int64_t most = serverLimitCount < 0 ? left : std::min<std::int64_t>(serverLimitCount, left);
  return fl::toIntegerClamped<int>(static_cast<double>(most), 0);
}

std::string purchaseFailureText(fl::FeatureLayer& layer, std::int64_t code, const std::string& page) {
  if (code >= 1 && code <= 6) return fl::pages::str(layer, keyWithCode("@AutumnPurchaseFailed", code));
  layer.log(page + ": purchase refused with code " + std::to_string(code) + ", which has no text of its own");
  return fl::pages::str(layer, "@GetRewardError");
}

bool takeSaleAnswer(fl::FeatureLayer& layer, const google::protobuf::Message* asked, const std::string& page,
                    int answerOpcode) {
  // Only the pointer's presence counts. The request's contents are not read, which lets one
  // function serve both kinds of request.
  if (asked) return true;
  layer.log(page + ": answer " + std::to_string(answerOpcode) + " to no request of this page; left to the other sale");
  return false;
}

AutumnPurchase::AutumnPurchase(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onExplanation",
          [this] {
            // The help comes with the sale's info answer, so a press before that answer, or for a
            // sale without help rows, opens nothing.
            if (info_.help.empty()) return;
            if (fl::Common* common = layer_.module<fl::Common>()) {
              common->CommonHelpPageVar.set(layer_.host().language(), info_.help);
              fl::pages::pushPageNow(layer_, "CommonHelpPage");
            }
          })
      .on("onMAPButton", [this] { pushRechargePage(layer_); })
      .row(kList, "onMAPButton",
           [this](host::PageContainer& cell) {
             // The row is looked up at press time because an answer may have replaced content_
             // since the cell was drawn. A cell that matches no held row does nothing.
             if (std::optional<Row> row = rowOf(cell)) onBuy(*row);
           })
      .row(kList, "onMAPFace", [this](host::PageContainer& cell) {
        if (std::optional<Row> row = rowOf(cell)) onFace(*row);
      });
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

fl::LifeCycle AutumnPurchase::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("MidAutumnPurchase.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
}

void AutumnPurchase::onEnter(host::PageContainer& c) {
  // The list is set up before the request goes out, since the answer's handler clears and fills
  // it.
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  pb::OPLimitShopInfo m;
  m.set_version(1);
  m.set_adventureid(kAdventureId);
  m.set_bneedupdate(1);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_LIMIT_SALE_GET_INFO_S, OP_pb::OPCODE_LIMIT_SALE_GET_INFO_C, m, true);
}

void AutumnPurchase::onExit(host::PageContainer& c) {
  if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(timer_);
  // label_ is a plain pointer and must not outlive its page. It is cleared only when it names the
  // closing page, so another page that has taken over the countdown keeps its label.
  if (label_ == &c) label_ = nullptr;
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
}

// Both the info answer and a purchase answer come through here. The help rows are left alone, so a
// purchase keeps those the info answer brought.
void AutumnPurchase::takeInfo(const pb::OPLimitShopInfoRet& info) {
  info_.gold = info.gold();
  info_.silver = info.silver();
  info_.endTime = info.endtime();
  info_.title = info.title();
  // Clearing first makes the message the full set of goods: an item it no longer names disappears
  // from the list.
  content_.clear();
  for (const auto& item : info.item()) {
    Row r;
    r.id = item.id();
    r.desc = item.desc();
    r.canGet = item.canget();
    r.realCost = item.realcost();
    r.fakeCost = item.fakecost();
    r.cointype = item.cointype();
    r.serverLimitCount = item.severlimitcount();
    r.personalLimitCount = item.personallimitcount();
    r.personalLimitCounts = item.personallimitcounts();
    r.reward = {item.reward().itemtype(), item.reward().itemid(), item.reward().count()};
    content_.push_back(std::move(r));
  }
}

void AutumnPurchase::drawHeader(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mMAPNum2", fl::pages::str(layer_, "@haveGoldCurrent") + std::to_string(info_.gold));
  // A sale with no time left starts no timer. Written as a negation, the test also stops on an end
  // time that is not a number.
  if (!(info_.endTime > 0)) return;
  layer_.host().timers().createTimeCalcultor(timer_, info_.endTime);
  // The label's page is set before the handler is registered, so that the first tick has somewhere
  // to write.
  label_ = &c;
  if (fl::Main* main = layer_.module<fl::Main>()) main->RegisterUpdateHandler(timer_, guard_.wrap([this] { tick(); }));
}

// info_.endTime holds the seconds last shown and changes only after at least a whole second. From
// 100, a reading of 99.4 gives 100.4 > 100 and returns, while 99 gives 100 > 100, which is false,
// so 99 is stored and shown.
void AutumnPurchase::tick() {
  const double left = layer_.host().timers().getTimeLeft(timer_);
  if (left + 1 > info_.endTime) return;
  info_.endTime = left;
  // The time is clamped so that the text never goes negative. The handler is dropped, but this
  // tick still goes on to write the final text.
  if (info_.endTime <= 0) {
    info_.endTime = 0;
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(timer_);
  }
  fl::Common* common = layer_.module<fl::Common>();
  if (label_ && common)
    fl::pages::setLabel(layer_, *label_, "mMAPNum1",
                        common->getLanguageString("@TimeLeft", common->second2DateHourString(std::floor(info_.endTime))));
}

void AutumnPurchase::rebuild(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // Old cells go before the empty check, so a sale that comes back without items shows no stale
  // rows.
  common->clearScrollView(&c);
  if (content_.empty()) return;
  common->buildItems(&c, static_cast<int>(content_.size()), "MidAutumnPurchaseContent.ccbi",
                     guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                       if (ev != "luaRefreshItemView") return;
                       if (std::optional<Row> row = rowOf(cell)) drawRow(cell, *row);
                     })));
  if (host::CCReViScrollViewFacade* f = c.getFacadeField("m_pScrollViewFacade"))
    layer_.host().scriptMath().setSwallowsTouches(f->scrollView());
}

void AutumnPurchase::declareAnswers() {
  // The other sale's answers travel under the same opcodes. The sale's
  // state and what a purchase gives are taken once as the answer to this
  // page's request comes, whichever visit asked.
  onSaleAnswer<pb::OPLimitShopInfoRet, pb::OPLimitShopInfo>(
      answers_, layer_, kName, OP_pb::OPCODE_LIMIT_SALE_GET_INFO_S,
      [this](host::PageContainer& c, const pb::OPLimitShopInfoRet&) {
        fl::pages::setLabel(layer_, c, "mMidAutumnTitle2", info_.title);
        drawHeader(c);
        rebuild(c);
      })
      .records([this](const pb::OPLimitShopInfoRet& m, const pb::OPLimitShopInfo&) {
        info_.help = helpRows(m.help());
        takeInfo(m);
      });
  onSaleAnswer<pb::OPGetShopItemRet, pb::OPGetShopItem>(
      answers_, layer_, kName, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_S,
      [this](host::PageContainer& c, const pb::OPGetShopItemRet& m) {
        // Every code but 0 is a refusal; the language table words the known ones.
        if (m.has_errorcode() && m.errorcode() != 0)
          layer_.host().messageBox().Msg_Box(purchaseFailureText(layer_, m.errorcode(), kName));
        else
          showClaimedRewards(layer_, m.reward(), "@AutumnPurchaseRewardTitle", "@AutumnPurchaseRewardContent");
        // An answer without the sale's state keeps the rows and header shown.
        if (!m.has_limitshopinfo()) {
          layer_.log(std::string(kName) + ": purchase answer without the sale; rows kept");
          return;
        }
        drawHeader(c);
        rebuild(c);
      })
      .records([this](const pb::OPGetShopItemRet& m, const pb::OPGetShopItem&) { takePurchase(m); });
}

// A missing error code or code 0 counts as a completed purchase, and only then do records and
// totals reach the player. The sale is taken even from a refusal, so the rows can show the stock
// and limits it reports.
void AutumnPurchase::takePurchase(const pb::OPGetShopItemRet& m) {
  if (!(m.has_errorcode() && m.errorcode() != 0)) {
    takeRecords(layer_, m);
    PlayerTotals totals;
    // Only fields the message carries are passed on, so an absent total is not mistaken for 0.
    // Without a sale in the answer, limitshopinfo() yields the default message and both tests are
    // false.
    if (m.limitshopinfo().has_gold()) totals.gold = m.limitshopinfo().gold();
    if (m.limitshopinfo().has_silver()) totals.silver = std::to_string(m.limitshopinfo().silver());
    applyTotals(layer_, totals);
  }
  if (m.has_limitshopinfo()) takeInfo(m.limitshopinfo());
}

// Cells number their rows from 1, so row 1 is content_[0]. The result is a copy and stays valid if
// a later answer replaces content_.
std::optional<AutumnPurchase::Row> AutumnPurchase::rowOf(const host::PageContainer& cell) const {
  const std::optional<int> at = fl::pages::shownRow(cell, static_cast<int>(content_.size()));
  if (!at) return std::nullopt;
  return content_[static_cast<std::size_t>(*at - 1)];
}

void AutumnPurchase::onBuy(const Row& row) {
  fl::AddCountPage* picker = layer_.module<fl::AddCountPage>();
  if (!picker) return;
  const int most = saleMaximum(row.serverLimitCount, row.personalLimitCount, row.personalLimitCounts);
  // Only the id is captured by the callback: row refers to the press handler's local copy, which
  // is gone by the time the player confirms a count.
  const int id = row.id;
  picker->popup(
      host::Value(most),
      guard_.wrap([this, id](double count) {
        pb::OPGetShopItem m;
        m.set_adventureid(kAdventureId);
        m.set_id(id);
        m.set_num(fl::toIntegerClamped<int>(count, 0));
        // One purchase at a time: a second confirm before its answer sends nothing.
        fl::pages::ask(layer_, answers_, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_S, OP_pb::OPCODE_LIMIT_SALE_GET_REWARD_C, m,
                       true);
      }),
      fl::pages::str(layer_, "@AutumnPurExchangeTitle"), fl::pages::str(layer_, "@AutumnPurExchangeNotice"), host::Value(1));
}

void AutumnPurchase::onFace(const Row& row) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // Goods that are no tool have no pack to preview: their detail view instead.
  if (layer_.host().resources().getResMainType(row.reward.type) != 60) return common->showResInfo(row.reward.type, row.reward.itemId);
  common->showGiftPackage(row.reward.itemId);
}

// Parts whose node the layout lacks are skipped. A cell can be drawn again for another row, so
// visibility and enabled state are set both ways, not just switched on.
void AutumnPurchase::drawRow(host::PageContainer& cell, const Row& row) {
  using fl::pages::setLabel;
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  if (host::Node* stock = cell.getVarNode("mMAPLabel")) {
    // Only -1 hides the stock label; a stock of 0 is still shown as a count.
    stock->setVisible(row.serverLimitCount != -1);
    if (row.serverLimitCount != -1) setLabel(layer_, cell, "mMAPLabel", common->getLanguageString("@ServerRemainCount", row.serverLimitCount));
  }
  if (cell.getVarNode("mMAPNumOfTime")) {
    setLabel(layer_, cell, "mMAPNumOfTime",
             row.personalLimitCount == -1 ? common->getLanguageString("@ExChangeExplan2")
                                          : common->getLanguageString("@ExChangeExplan1", row.personalLimitCount, row.personalLimitCounts));
    fl::pages::setVisible(layer_, cell, "mMAPNumOfTime", true);
  }
  // The node names differ from the currencies they show here: the mMAPDiamond nodes are the gold
  // icons and the mMAPGold nodes the silver ones.
  host::Node* gold1 = cell.getVarNode("mMAPDiamond1");
  host::Node* gold2 = cell.getVarNode("mMAPDiamond2");
  host::Node* silver1 = cell.getVarNode("mMAPGold1");
  host::Node* silver2 = cell.getVarNode("mMAPGold2");
  if (gold1 && gold2 && silver1 && silver2) {
    // Another currency shows the icons as the layout has them, not as the
    // row this cell drew before left them: their layout state is kept on the
    // cell before its first draw.
    if (!cell.getField(kLayoutGold).isBool()) {
      cell.setField(kLayoutGold, host::Value(gold1->isVisible()));
      cell.setField(kLayoutSilver, host::Value(silver1->isVisible()));
    }
    // Type 1001 shows the gold pair alone and 1002 the silver pair alone. Another value, such as
    // 1003, falls back on the layout state stored on the cell.
    const bool known = row.cointype == 1001 || row.cointype == 1002;
    const bool gold = known ? row.cointype == 1001 : cell.getField(kLayoutGold).asBool();
    const bool silver = known ? row.cointype == 1002 : cell.getField(kLayoutSilver).asBool();
    gold1->setVisible(gold);
    gold2->setVisible(gold);
    silver1->setVisible(silver);
    silver2->setVisible(silver);
  }
  if (cell.getVarNode("mMAPMLabel")) {
    std::string desc = row.desc;
    // Without a numeric setting the description is shown without added line breaks.
    if (auto width = fl::pages::settingNumber(layer_, "AuttumnPurchaseLineCount")) desc = common->stringAutoReturn(desc, *width);
    setLabel(layer_, cell, "mMAPMLabel", desc);
  }
  if (cell.getVarNode("mMAPOPnum")) setLabel(layer_, cell, "mMAPOPnum", fl::pages::str(layer_, "@OrigPrice") + std::to_string(row.fakeCost));
  if (cell.getVarNode("mMAPSPNum")) setLabel(layer_, cell, "mMAPSPNum", fl::pages::str(layer_, "@SalePrice") + std::to_string(row.realCost));
  if (cell.getVarMenuItemImage("mMAPButton")) fl::pages::setEnabled(layer_, cell, "mMAPButton", row.canGet == 1);
  if (cell.getVarNode("mMAPNum1")) setLabel(layer_, cell, "mMAPNum1", std::to_string(row.reward.count));
  host::ResManager& resources = layer_.host().resources();
  auto res = resources.getResInfoByTypeAndId(row.reward.type, row.reward.itemId, row.reward.count);
  const host::Frames& frames = layer_.host().frames();
  // Icon and frame are set on this path too, since a reused cell would otherwise keep those of the
  // row it drew before.
  if (!res) {
    layer_.log(std::string(kName) + ": no resource " + std::to_string(row.reward.type) + ":" + std::to_string(row.reward.itemId));
    fl::pages::setSprite(layer_, cell, "mMAPIcoPic", "");
    fl::pages::setMenuImages(cell, "mMAPFace", frames.getFrameNormalSpirte(4), frames.getFrameSelectedSpirte(4));
    return;
  }
  if (host::Sprite* icon = cell.getVarSprite("mMAPIcoPic")) {
    // The scale is read once and later draws start from it, so enlargements do not compound. With
    // a first scale of 0.5, the enlarged types get 1.25 on each draw instead of 3.125 on the
    // second.
    if (!iconScale_) iconScale_ = icon->getScaleX();
    icon->setTexture(res->icon());
    const int type = res->type();
    const int mainType = resources.getResMainType(type);
    double scale = *iconScale_;
    // These types scale relative to the kept value, while main types 62 to 64 get a fixed 0.8.
    // Other types return to the kept scale, which undoes what an earlier row set.
    if (type == 31 || type == 32 || type == 32001) scale = 2.5 * *iconScale_;
    else if (mainType == 62 || mainType == 63 || mainType == 64) scale = 0.8;
    icon->setScale(static_cast<float>(scale));
  }
  // Frames are chosen from qualities 1 to 5. A quality of 3 stays 3, while 7 becomes 4, as does
  // the quality of a reward of type 10 or 60.
  int quality = fl::toIntegerClamped<int>(static_cast<double>(res->quality()), 4);
  if (res->type() == 10 || res->type() == 60 || quality < 1 || quality > 5) quality = 4;
  fl::pages::setMenuImages(cell, "mMAPFace", frames.getFrameNormalSpirte(quality), frames.getFrameSelectedSpirte(quality));
}

}  // namespace events
