/*
 * Runs the alliance shop: it asks the server for goods, lists them, sells them through the
 * quantity popup and counts down to the next renewal. Answers are split in two, with record
 * methods that write to the LianMeng model and the player, and on methods that draw or show a
 * message. rebuild and header read the model alone, so the record step has to come before them.
 * rows_ ties the list's row numbers to goods IDs, and the ID is looked up afresh at each use
 * because setGoods replaces the kept list. container_ is set from enter to exit and tells a late
 * confirmation whether the page still stands.
 */
#include "alliance/buildings/LianMengShopPage.h"

#include <algorithm>
#include <map>

#include "host/Records.h"
#include "OP_League_pb.pb.h"
#include "alliance/LianMeng.h"
#include "alliance/LianMengPage.h"
#include "alliance/buildings/LianMengShopBuyPage.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/DecisionPage.h"
#include "framework/pages/PageKit.h"
#include "host/ServerDateManager.h"

namespace alliance {

namespace {
// The goods of that id in the kept shop list (the last, should the list name
// one twice); nullptr when the list holds none.
const LeagueStruct_ext_pb::LeaguaShopGoodInfo* findGoods(const LianMeng& m, int goodsId) {
  // Runs through the whole list without stopping at a match, so the last one wins. The pointer
  // leads into the kept list, which setGoods clears, so it must not be held across an answer.
  const LeagueStruct_ext_pb::LeaguaShopGoodInfo* g = nullptr;
  for (const auto& x : m.LeaguaShopInfo.shopGoodInfoList)
    if (x.id() == goodsId) g = &x;
  return g;
}

// The shop's own kind of goods, drawn and looked up as a tool.
constexpr int kShopTool = 61;
constexpr int kPetSoul = 63;
constexpr const char* kList = "mlmjiansheshopico";

// Type 61 is looked up as TOOLS_TYPE and other types pass unchanged. onCell uses the result both
// to find the item and to decide whether a quality image is shown.
int lookupKind(int goodType) { return goodType == kShopTool ? LianMengShopPage::TOOLS_TYPE : goodType; }
}  // namespace

// A permission outside 2 to 4 has no key. onCell then shows an empty label instead of looking up a
// text.
std::string shopGradeKey(int permission) {
  switch (permission) {
    case 4: return "@LianMengShop_Buy1";
    case 3: return "@LianMengShop_Buy2";
    case 2: return "@LianMengShop_Buy3";
    default: return "";
  }
}

LianMengShopPage::LianMengShopPage(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // What the shop's answers give and take reaches the player whether or not
  // the shop still stands when they come.
  answers_
      .on<LeagueStruct_ext_pb::OPLeaguaShopBuyRet>(OP_League_pb::OPCODE_LEAGUASHOPBUYRET_S,
                                                   [this](host::PageContainer& c, const auto& m) { onPurchase(c, m); })
      .records([this](const LeagueStruct_ext_pb::OPLeaguaShopBuyRet& m) { recordPurchase(m); })
      // The goods and the buildings as the server has them now: the shop
      // that stands draws them, whichever of its visits asked (every entry
      // asks).
      .on<LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet>(OP_League_pb::OPCODE_GET_LEAGUASHOPINFORET_S,
                                                       [this](host::PageContainer& c, const auto& m) { onGoods(c, m); })
      .records([this](const LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet& m) { recordGoods(m); })
      .takenWhenever()
      .onceAsked<LeagueStruct_pb::OPGetLeaguaBuildingRet>(
          OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S,
          [this](host::PageContainer& c, const auto& m) { onBuildings(c, m); })
      .records([this](const LeagueStruct_pb::OPGetLeaguaBuildingRet& m) { recordBuildings(m); })
      .takenWhenever()
      .onceAsked<LeagueStruct_ext_pb::OPClearShopBuyCdRet>(OP_League_pb::OPCODE_CLEAR_SHOPBUY_CDRET,
                                                           [this](const auto& m) { onClearCd(m); })
      .records([this](const LeagueStruct_ext_pb::OPClearShopBuyCdRet& m) { recordClearCd(m); });
  presses_.close("onLMreturnfront", [this] { fl::pages::changePageNow(layer_, "LianMengBuildingPage"); })
      .on("onCOButton", [this] { askClearCd(); })
      .row(kList, "onLMSBuy", [this](host::PageContainer& cell) {
        // The row is turned into a goods ID at the press, through rows_. A cell that matches no
        // row does nothing.
        if (std::optional<int> goodsId = rowGoods(cell)) buy(*goodsId);
      })
      // Buttons of the layout that do nothing here: the goods' picture.
      .row(kList, "onLMShop", [] {});
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_LianMengShopPage",
      guard_.wrap(presses_.routed(lifeCycle())));
  // The value is the ID of the goods last offered in the popup, not a row number. buy sets it once
  // its checks have passed.
  layer_.setHook("getShopBuyGoodIndex", [this](const host::Args&) -> host::Value { return host::Value(chosen_); });
}

LianMeng* LianMengShopPage::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

// Goods that have left the list count as a stock of 0, which brings the popup's cap to 0 as well.
int LianMengShopPage::stockOf(int goodsId) {
  LianMeng* m = model();
  const LeagueStruct_ext_pb::LeaguaShopGoodInfo* g = m ? findGoods(*m, goodsId) : nullptr;
  return g ? g->goodcount() : 0;
}

fl::LifeCycle LianMengShopPage::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        c.loadCcbiFile(kLayout);
        list_.make(layer_, c, kList, 6, 6);
      })
      .enter([this](host::PageContainer& c) {
        // Set before enter runs. askClearCd's callback uses this pointer later, when it has no
        // container of its own.
        container_ = &c;
        enter(c);
      })
      .execute([this](host::PageContainer& c) { tick(c); })
      .exit([this] {
        // Undoes what belongs to this showing. The null pointer makes a yes that comes after the
        // exit ask for nothing.
        container_ = nullptr;
        list_.destroy();
        rows_.clear();
      });
}

void LianMengShopPage::enter(host::PageContainer& c) {
  LianMeng* m = model();
  // The buildings are asked for when none are known, because header needs the shop's level from
  // them. The goods are asked for on each run, and onPurchase runs this method again after a
  // purchase answer.
  if (m && m->LeaguaBuildingInfoList.empty()) {
    // The answer is the shop's: the main page's receiver leaves it alone.
    if (auto* main = layer_.module<LianMengPage>()) main->shopAsksForBuildings();
    LeagueStruct_pb::OPGetLeaguaBuilding request;
    request.set_version(1);
    fl::pages::ask(layer_, answers_, c, OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S,
                   OP_League_pb::OPCODE_GET_LEAGUABUILDING_C, request, true);
  }
  askGoods();
}

// Called on entering and when the countdown runs out. It draws nothing: the rows change when the
// answer reaches recordGoods and onGoods.
void LianMengShopPage::askGoods() {
  LeagueStruct_ext_pb::OPGetLeaguaShopInfo request;
  request.set_version(1);
  fl::pages::ask(layer_, answers_, OP_League_pb::OPCODE_GET_LEAGUASHOPINFORET_S,
                 OP_League_pb::OPCODE_GET_LEAGUASHOPINFO_C, request, true);
}

bool LianMengShopPage::askPurchase(int goodsId, int count) {
  LeagueStruct_ext_pb::OPLeaguaShopBuy request;
  request.set_id(goodsId);
  request.set_goodnum(count);
  // The request is keyed by the goods ID, so purchases of different goods carry different keys.
  return fl::pages::askFor(layer_, answers_, fl::pages::rowKey(goodsId), OP_League_pb::OPCODE_LEAGUASHOPBUYRET_S,
                           OP_League_pb::OPCODE_LEAGUASHOPBUY_C, request, true);
}

void LianMengShopPage::setGoods(
    const google::protobuf::RepeatedPtrField<LeagueStruct_ext_pb::LeaguaShopGoodInfo>& goods) {
  LianMeng* m = model();
  if (!m) return;
  // Keyed by id: of two offers with one id the later one stands.
  std::map<int, LeagueStruct_ext_pb::LeaguaShopGoodInfo> byId;
  // Assigning through the key lets a later offer overwrite an earlier one with the same ID.
  for (const auto& g : goods) byId[g.id()] = g;
  auto& list = m->LeaguaShopInfo.shopGoodInfoList;
  list.clear();
  // The map hands the goods back in ascending ID order, which becomes the order of the rows.
  // Offers with IDs 7, 3, 7 end as 3, 7, the 7 being the second one received.
  for (auto& [id, g] : byId) list.push_back(g);
}

// Works without a container, so the model is brought up to date even when no shop page is there to
// draw it.
void LianMengShopPage::recordGoods(const LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet& a) {
  LianMeng* m = model();
  if (!m) return;
  setGoods(a._shopgoodinfolist());
  m->LeaguaShopInfo.cdTime = a.cdtime();
  m->LeaguaShopInfo.refreshTime = a.refreshtime();
}

// Leaves the message unread and draws from the model, so it depends on recordGoods having stored
// the same answer first.
void LianMengShopPage::onGoods(host::PageContainer& c, const LeagueStruct_ext_pb::OPGetLeaguaShopInfoRet&) {
  if (!model()) return;
  rebuild(c);
  header(c);
}

void LianMengShopPage::recordBuildings(const LeagueStruct_pb::OPGetLeaguaBuildingRet& a) {
  LianMeng* m = model();
  if (!m) return;
  // Replaces the whole list, so a building missing from this answer is no longer known afterwards.
  m->LeaguaBuildingInfoList = LianMeng::buildingListOf(a._buildinginfolist());
}

void LianMengShopPage::onBuildings(host::PageContainer& c, const LeagueStruct_pb::OPGetLeaguaBuildingRet&) {
  if (!model()) return;
  rebuild(c);
  header(c);
  answers_.answeredAll(c, OP_League_pb::OPCODE_GET_LEAGUABUILDINGRET_S);
}

void LianMengShopPage::rebuild(host::PageContainer&) {
  LianMeng* m = model();
  // Cleared before the model is tested, so a missing model leaves an empty list rather than old
  // rows.
  list_.clear();
  rows_.clear();
  if (!m) return;
  // Filled before the cells are built, since their events find their goods through rows_. Its
  // order has to match the row numbers: row k stands for rows_[k - 1].
  for (const auto& g : m->LeaguaShopInfo.shopGoodInfoList) rows_.push_back(g.id());
  list_.buildNumbered(layer_.host(), static_cast<int>(rows_.size()), kCell,
                      guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
                        onCell(ev, cell);
                      })));
}

void LianMengShopPage::header(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  fl::pages::setLabel(layer_, c, "mlmjsgongxiannum", std::to_string(m->LeaguaBaseInfo.playerLeftContribution));
  // Building 1 is the one whose level the shop shows. Until the buildings are known the label
  // stays empty, and onBuildings runs this method again.
  auto shop = m->LeaguaBuildingInfoList.find(1);
  fl::pages::setLabel(layer_, c, "mLMshopLVnum",
                      shop == m->LeaguaBuildingInfoList.end() ? "" : std::to_string(shop->second.buildingLevel));
  const int seconds = m->LeaguaShopInfo.refreshTime;
  host::Host& h = layer_.host();
  // Restarts the countdown from the stored number of seconds each time the header is drawn.
  h.timers().createTimeCalcultor(kTimer, seconds);
  // Matches the time drawn below, so tick leaves the label alone until the value changes. A
  // negative time shows as 0.
  lastShown_ = std::max(0, seconds);
  // A shop without a renewal time asks for nothing.
  renewDue_ = seconds > 0;
  fl::pages::setLabel(layer_, c, "mLjsshoptime2", h.maths().formatSecondsToTime(lastShown_));
}

void LianMengShopPage::tick(host::PageContainer& c) {
  host::Host& h = layer_.host();
  // The timer is created by header, so frames that pass before its first run have nothing to
  // count.
  if (!h.timers().hasKey(kTimer)) return;
  // A long frame may step past 0: the first time at or below it shows 0 and
  // asks for the renewal once.
  const std::int64_t left = std::max<std::int64_t>(0, fl::toIntegerClamped<std::int64_t>(h.timers().getTimeLeft(kTimer)));
  // The flag drops before the request goes out, so later frames at 0 do not ask again while the
  // answer is on its way. If a frame jumps from 1 second left to below 0, left becomes 0, one
  // request is sent and the label shows 0. header raises the flag again when it gets a time above
  // 0.
  if (left == 0 && renewDue_) {
    renewDue_ = false;
    askGoods();
  }
  // This runs on each frame, so the label is written just when the shown second differs from the
  // last one.
  if (left == lastShown_) return;
  lastShown_ = left;
  fl::pages::setLabel(layer_, c, "mLjsshoptime2", h.maths().formatSecondsToTime(left));
}

std::optional<int> LianMengShopPage::rowGoods(const host::PageContainer& cell) const {
  auto row = fl::pages::shownRow(cell, static_cast<int>(rows_.size()));
  if (!row) return std::nullopt;
  // Rows count from 1 and the vector from 0: row 3 reads rows_[2].
  return rows_[static_cast<std::size_t>(*row - 1)];
}

void LianMengShopPage::onCell(const std::string& event, host::PageContainer& cell) {
  // Filling a cell is the one event handled here; the buy press is bound in the constructor.
  if (event != "luaRefreshItemView") return;
  const std::optional<int> row = rowGoods(cell);
  if (!row) return;
  const int goodsId = *row;
  LianMeng* m = model();
  if (!m) return;
  // The row gives an ID and the list gives the goods, so a cell refreshed after the goods have
  // gone from the list is left as it is.
  const LeagueStruct_ext_pb::LeaguaShopGoodInfo* g = findGoods(*m, goodsId);
  if (!g) return;
  host::Host& h = layer_.host();
  const int kind = lookupKind(g->goodtype());
  const auto res = h.resources().getResInfoByTypeAndId(kind, g->goodid(), g->goodcount());
  if (!res) layer_.log("LianMengShopPage: no item " + std::to_string(kind) + "/" + std::to_string(g->goodid()));
  // An unknown item gets quality 0 and, further down, an empty name, while its count and price
  // still come from the offer.
  const int quality = res ? res->quality() : 0;
  if (fl::Common* common = layer_.module<fl::Common>())
    common->setFrameQuality(cell.getVarMenuItemImage("mFace"), host::Value(quality));
  // Goods the host does not know show no picture rather than the last row's.
  if (res) fl::pages::setSprite(layer_, cell, "mLMSPic", res->icon());
  fl::pages::setVisible(layer_, cell, "mLMSPic", static_cast<bool>(res));
  if (host::Sprite* pic = cell.getVarSprite("mLMSPic")) {
    const int t = g->goodtype();
    // Disciples, souls and pet souls are drawn at 0.8 of their picture's size and the rest at
    // 0.26. The test uses the offer's own type, not the one lookupKind returns.
    pic->setScale(t == DISCIPLE_TYPE || t == SOUL_TYPE || t == kPetSoul ? 0.8f : 0.26f);
  }
  // Tools carry no quality image. Both branches set the visibility, so what the cell showed for
  // another row does not carry over.
  if (kind == TOOLS_TYPE) {
    fl::pages::setVisible(layer_, cell, "mEquipQuality", false);
  } else {
    fl::pages::setSprite(layer_, cell, "mEquipQuality", h.frames().getQualityImageFile(quality));
    fl::pages::setVisible(layer_, cell, "mEquipQuality", true);
  }
  fl::pages::setLabel(layer_, cell, "mLMSName", res ? res->name() : "");
  fl::pages::setVisible(layer_, cell, "mLMShopY", g->goodtype() == SOUL_TYPE);
  // A player below the required grade sees a note on the row: grade 3 against a permission of 4
  // shows the "@LianMengShop_Buy1" text. The row stays in the list, and buy repeats the comparison
  // before opening the popup.
  if (m->LeaguaBaseInfo.playerGrade < g->goodbuypermissions()) {
    fl::pages::setVisible(layer_, cell, "mLMSQX", true);
    const std::string key = shopGradeKey(g->goodbuypermissions());
    fl::pages::setLabel(layer_, cell, "mLMSQX", key.empty() ? "" : fl::pages::str(layer_, key));
  } else {
    fl::pages::setVisible(layer_, cell, "mLMSQX", false);
  }
  fl::pages::setLabel(layer_, cell, "mLMSNum", std::to_string(g->goodcount()));
  fl::pages::setLabel(layer_, cell, "mLMSGold", std::to_string(g->goodprice()));
}

void LianMengShopPage::buy(int goodsId) {
  LianMeng* m = model();
  if (!m) return;
  const LeagueStruct_ext_pb::LeaguaShopGoodInfo* g = findGoods(*m, goodsId);
  if (!g) return;
  // The bag is tested before the grade and for goods of whatever kind. With a limit of 200, a
  // player holding 200 pieces is sent to the selling page and sees neither the grade message nor
  // the popup.
  host::Host& h = layer_.host();
  // Without a bag size the bag is not tested.
  if (auto limit = fl::pages::settingNumber(layer_, "EquipNumLimit");
      limit && h.serverData().getUserEquipInfoTotalNum() >= *limit) {
    fl::pages::postPushPage(layer_, "EquipSellFullPage");
    return;
  }
  if (g->goodbuypermissions() > m->LeaguaBaseInfo.playerGrade) {
    h.messageBox().Msg_Box_Lan("@LianMengShop_BuyNoPower");
    return;
  }
  chosen_ = g->id();
  // The popup buys the goods it was opened for.
  const int id = chosen_;
  // Both functions hold the ID and not the pointer found above, because a goods answer may rebuild
  // the list while the popup stands. The stock is then read from the current list, and a later
  // choice of other goods does not alter what this opening buys.
  fl::pages::open<LianMengShopBuyPage>(
      layer_, {[this, id] { return stockOf(id); }, [this, id](int quantity) { askPurchase(id, quantity); }});
}

void LianMengShopPage::recordPurchase(const LeagueStruct_ext_pb::OPLeaguaShopBuyRet& a) {
  LianMeng* m = model();
  if (!m) return;
  // Taken from the answer whatever its status.
  m->LeaguaShopInfo.cdTime = a.cdtime();
  // An answer without the contribution total leaves it as it was.
  if (a.has_playercontribution()) m->LeaguaBaseInfo.playerLeftContribution = a.playercontribution();
  // What was bought is handed over by kind, and an answer may carry more than one kind. The test
  // is whether the field is present, not the status.
  if (fl::DropManager* drop = layer_.module<fl::DropManager>()) {
    if (a.has_toolinfo()) drop->gotTool(a.toolinfo());
    if (a.has_equipinfo()) drop->gotEquipment(a.equipinfo());
    if (a.has_skillinfo()) drop->gotSkill(a.skillinfo());
    if (a.has_soulinfo()) drop->gotSoul(a.soulinfo());
    if (a.has_discipleinfo()) drop->gotDisciple(a.discipleinfo());
  }
  // The goods are replaced on success alone. With another status the kept list stands until
  // onPurchase's new request is answered.
  if (a.status() == 1) setGoods(a._shopgoodinfolist());
}

void LianMengShopPage::onPurchase(host::PageContainer& c, const LeagueStruct_ext_pb::OPLeaguaShopBuyRet& a) {
  if (!model()) return;
  host::MessageBoxPage& box = layer_.host().messageBox();
  switch (a.status()) {
    case 1:
      box.Msg_Box_Lan("@LianMengShop_BuySuccess");
      break;
    case 2: box.Msg_Box_Lan("@LianMengShop_Buy_LowContribution"); break;
    case 3: box.Msg_Box_Lan("@LianMengShop_Buy_NoPower"); break;
    case 4: box.Msg_Box_Lan("@LianMengShop_BuyOver"); break;
    case 5: box.Msg_Box_Lan("@LianMengShop_Buy_DataError"); break;
    default: break;
  }
  // Runs after failures too and asks for the goods again. The rows and header are redrawn when
  // that answer arrives, not here.
  enter(c);
}

void LianMengShopPage::askClearCd() {
  fl::DecisionPage* decision = layer_.module<fl::DecisionPage>();
  if (!decision) return;
  // The cost is fetched as text and placed in the question unchanged; the request sent after a yes
  // does not carry it.
  const std::string cost = layer_.host().settings().getSetting("RefreshLianMengShopCost");
  decision->show(fl::pages::langString(layer_, "@LianMengShop_confirmCD", {host::Value(cost)}),
                 guard_.wrap([this](bool yes) {
                   // The choice comes after askClearCd has returned, so the page may have been
                   // left meanwhile. That is why the callback looks at container_ again instead of
                   // relying on the state at the press.
                   if (!yes) return;
                   // Only a yes waits for the answer; a page left meanwhile asks nothing.
                   if (!container_) return;
                   LeagueStruct_ext_pb::OPClearShopBuyCd request;
                   request.set_version(1);
                   fl::pages::ask(layer_, answers_, *container_, OP_League_pb::OPCODE_CLEAR_SHOPBUY_CDRET,
                                  OP_League_pb::OPCODE_CLEAR_SHOPBUY_CD, request, true);
                 }));
}

void LianMengShopPage::recordClearCd(const LeagueStruct_ext_pb::OPClearShopBuyCdRet& a) {
  // The gold is a new total and is taken whatever the status, whereas the waiting time below is
  // cleared on status 1 alone.
  if (a.has_goldcoins()) layer_.host().serverData().getUserBasicInfo().set_goldcoins(a.goldcoins());
  if (a.status() == 1)
    if (LianMeng* m = model()) m->LeaguaShopInfo.cdTime = 0;
}

// Shows a message for statuses 1 and 2 and stays silent for others. The figures were already moved
// by recordClearCd, and nothing is redrawn here.
void LianMengShopPage::onClearCd(const LeagueStruct_ext_pb::OPClearShopBuyCdRet& a) {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (a.status() == 1)
    box.Msg_Box_Lan("@LianMengShop_RefreshCD_success");
  else if (a.status() == 2)
    box.Msg_Box_Lan("@LianMengShop_RefreshCD_faild");
}

}  // namespace alliance
