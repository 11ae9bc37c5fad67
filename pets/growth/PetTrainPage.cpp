/*
 * Runs pet training over three pages that hand their state on through board keys such as
 * PetTrainId, PetTrainType and PetTrainCount. PetTrainPage lists the roster and fetches the
 * attributes of the tapped pet; the answer fills the board and opens TrainPet. TrainPet sends a
 * training or a reset, passes the answer to PetTrainResult and then changes to it. PetTrainResult
 * shows old against new values, and the answer to its accept or give-up leads back to TrainPet.
 * Each step has to write the board before it changes page, because the next page draws from the
 * board when it is entered.
 */
#include "pets/growth/PetTrainPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "TrainPet_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "pets/PetInfoPage.h"
#include "pets/PetTeamPageUtility.h"
#include "pets/roster/PetListPage.h"
#include "host/ServerDateManager.h"

namespace pets {

namespace fp = fl::pages;

namespace {
// The attributes by id 1 to 4: board key stem, trained label, new label,
// change label.
struct Attr {
  // Joined to "PetTrained" or "PetMax" to form a board key, such as PetTrainedBlood.
  const char* key;
  const char* label;
  // Used on the result page alone, for the value after the training or reset.
  const char* newLabel;
  // Shows the signed difference on the result page, such as "+8".
  const char* change;
};
// The order carries meaning: entry i is attribute id i + 1 in a training answer, and the
// four-value arrays in onMaxAttrs and PetTrainResult::onEnter are filled in this same order.
// Reordering one without the others would put values under the wrong labels.
constexpr Attr kAttrs[] = {{"Blood", "mBlood", "mNewBlood", "mBloodChange"},
                           {"Attack", "mAttack", "mNewAttack", "mAtkChange"},
                           {"Defense", "mDefense", "mNewDefense", "mDefChange"},
                           {"Will", "mInternalForce", "mNewInternalForce", "mIFChange"}};
// Pills and gold of the training types 1 to 4.
constexpr int kPills[] = {5, 5, 50, 50};
// Indexed by type - 1 like the pills: type 4, at index 3, costs 50 pills and 10 gold.
constexpr int kGold[] = {0, 1, 0, 10};
constexpr const char* kList = "mContent";

std::int64_t gold(fl::FeatureLayer& layer) { return layer.host().serverData().getUserBasicInfo().goldcoins(); }
// Takes the new total, not a difference: the answers carry what the player has left.
void setGold(fl::FeatureLayer& layer, std::int64_t v) { layer.host().serverData().getUserBasicInfo().set_goldcoins(v); }
}  // namespace

// --- board

std::int64_t TrainBoard::number(const std::string& key, std::int64_t fallback) const {
  // A missing key gives the fallback silently, as it is an ordinary state; a value that does not
  // parse also gives the fallback but is logged.
  host::BlackBoard& board = layer_.host().board();
  if (!board.hasVarible(key)) return fallback;
  auto v = fl::toInteger<std::int64_t>(board.getVarible(key));
  if (!v) layer_.log("pet training: board key " + key + " is not a number: \"" + board.getVarible(key) + "\"");
  return v.value_or(fallback);
}

void TrainBoard::set(const std::string& key, std::int64_t v) { layer_.host().board().setVarible(key, std::to_string(v)); }

void TrainBoard::remove(const std::string& key) { layer_.host().board().delVarible(key); }

int TrainBoard::trainType() const {
  // The board value picks the button to select and the layout of the result page, so anything
  // outside 1 to kTrainTypeReset, such as 0, is read as type 1.
  const std::int64_t t = number("PetTrainType", 1);
  return t >= 1 && t <= kTrainTypeReset ? static_cast<int>(t) : 1;
}

std::int64_t TrainBoard::pills() const {
  // A player without a record for the pill item counts as having 0 pills.
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(kTrainPillItem);
  return tool ? tool->count() : 0;
}

void TrainBoard::drawTrained(host::PageContainer& c) {
  // Writes trained value and maximum together: 120 trained with a maximum of 300 reads "120(300)".
  for (const Attr& a : kAttrs)
    fp::setLabel(layer_, c, a.label,
                 std::to_string(number(std::string("PetTrained") + a.key)) + "(" +
                     std::to_string(number(std::string("PetMax") + a.key)) + ")");
}

void TrainBoard::drawPlayer(host::PageContainer& c) {
  const host::UserBasicInfo& basic = layer_.host().serverData().getUserBasicInfo();
  fp::setTTFLabel(layer_, c, "mPlayerName", basic.name());
  fp::setLabel(layer_, c, "mPlayerLv", std::to_string(basic.level()));
  fp::setLabel(layer_, c, "mGold", std::to_string(basic.goldcoins()));
  // Silver is turned into a number first and then formatted by the host; if it gives no number, 0
  // is shown.
  fp::setLabel(layer_, c, "mCoin",
               layer_.host().strings().toString(fl::toNumber(basic.silvercoins()).value_or(0)));
}

// The quality picture's control is a parameter because the training page and the result page name
// it differently.
void TrainBoard::drawPet(host::PageContainer& c, std::int64_t petId, const char* qualityControl) {
  auto pet = layer_.host().petViews().pet(petId);
  if (!pet) {
    layer_.log("pet training: no pet " + std::to_string(petId) + "; its card is not drawn");
    return;
  }
  fp::setLabel(layer_, c, "mMemberName", pet->name);
  fp::setLabel(layer_, c, "mMemberLV", std::to_string(pet->level));
  fp::setSprite(layer_, c, "mHeadPic", pet->iconPic);
  fp::setMenuImages(c, "mFace", pet->frameNormal, pet->frameSelected);
  fp::setSprite(layer_, c, qualityControl, pet->qualityImageFile);
}

// --- the list

PetTrainPage::PetTrainPage(fl::FeatureLayer& layer) : layer_(layer), board_(layer) {
  // These modules are used later: PetInfoPage opens from a row, PetListPage supplies the sort
  // order and PetTeamPageUtility tells which pets are in battle.
  for (const char* m : {PetInfoPage::kName, PetListPage::kName, PetTeamPageUtility::kName}) layer_.require(m);
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers().on<TrainPet_pb::OPPetMaxAttrRet>(
      OP_pb::OPCODE_PET_TRAIN_TRAINATTR_S,
      [this](host::PageContainer&, const TrainPet_pb::OPPetMaxAttrRet& m, const TrainPet_pb::OPPetMaxAttr* asked) {
        onMaxAttrs(m, asked);
      });
  page_->presses()
      .on("onToggleMemberButton",
          [](host::PageContainer& c) {
            if (host::MenuItemImage* tab = c.getVarMenuItemImage("mTab_1")) tab->selected();
          })
      .on("onFunciton", [this] { fp::postChangePage(layer_, "PetTreasureBoxPage"); })
      .row(kList, "onOprButton_2", [this](host::PageContainer& cell) { train(cell); })
      .row(kList, "onShowMemberInfo", [this](host::PageContainer& cell) {
        auto id = fl::pages::shownId(cell);
        if (!id) return;
        fp::open<PetInfoPage>(layer_, PetInfoPage::showing(*id, false));
      });
}

void PetTrainPage::onEnter(host::PageContainer& c) {
  list_.make(layer_, c, kList, 4, 4);
  // Drops the attributes left by the pet trained before. onMaxAttrs writes all eight keys again
  // before TrainPet opens.
  for (const Attr& a : kAttrs) {
    board_.remove(std::string("PetMax") + a.key);
    board_.remove(std::string("PetTrained") + a.key);
  }
  buildList(c);
}

void PetTrainPage::onExit(host::PageContainer&) {
  // The list and the empty-roster button belong to one visit; onEnter builds them anew.
  list_.destroy();
  longButton_.reset();
}

void PetTrainPage::buildList(host::PageContainer& c) {
  // Either the list or the long button fills the view, so both are cleared before the roster
  // decides which one comes.
  list_.clear();
  longButton_.reset();
  PetIds ids;
  host::RecordStore<host::PetInfo>& roster = layer_.host().serverData().pets();
  for (int i = 0; i < roster.count(); ++i)
    if (const host::PetInfo* p = roster.byIndex(i)) ids.push_back(p->id());
  if (ids.empty()) return showEmpty(c);
  if (auto* list = layer_.module<PetListPage>())
    std::stable_sort(ids.begin(), ids.end(),
                     [list](std::int64_t a, std::int64_t b) { return list->sortPetByQualityAndLevel_PetList(a, b); });
  list_.buildIds(layer_, "pet list", ids, kCellLayout,
                 guard_.wrap(page_->presses().rows(kList, [this](const std::string& e, host::PageContainer& cell) {
                   if (e == "luaRefreshItemView") drawCell(cell);
                 })));
}

void PetTrainPage::showEmpty(host::PageContainer& c) {
  host::ScrollView* view = c.getVarScrollView(kList);
  if (!view || !view->getContainer()) {
    layer_.log("PetTrainPage: no list mContent for the empty-roster button");
    return;
  }
  host::Host& h = layer_.host();
  // Kept in a member because the page holds this container for as long as its node is shown;
  // buildList and onExit let it go.
  longButton_ = h.createContainer(kLongButton);
  if (!longButton_) return;
  // The button's press is the page's own; it has no other events to take.
  longButton_->registerFunctionHandler(guard_.wrap(page_->presses().routed(fl::LifeCycle())));
  fp::setLabel(layer_, *longButton_, "mButtonLabel", fp::str(layer_, "@NonePetToTrain"));
  const host::Size size = longButton_->asNode()->getContentSize();
  view->getContainer()->addChild(longButton_->asNode());
  view->setContentSize(size);
  // The content is only as high as the button, so this offset lifts it to the top of the view: a
  // view 500 high with a button 80 high gives 420.
  view->setContentOffset({0, view->getViewSize().height - size.height});
  const host::Size area = view->getViewSize();
  fp::addShadowedTip(layer_, *view->getContainer(), fp::str(layer_, "@gotoPetTreasureBox"),
                     {area.width / 2, area.height / 2 - size.height});
}

void PetTrainPage::train(host::PageContainer& cell) {
  auto id = fl::pages::shownId(cell);
  if (!id) return;
  auto* general = layer_.module<fl::GeneralPacketHandler>();
  // A pet in a trial cannot be trained, so it is turned away before any request goes. Without the
  // packet handler module this check is skipped.
  if (general && general->petTrial().isPetIntrial(*id)) {
    layer_.host().messageBox().Msg_Box_Lan("@PetIsInTrial");
    return;
  }
  // The request carries a 32-bit pet id while the roster uses 64 bits; an id that does not fit
  // sends nothing.
  auto petId = fl::toInteger<std::int32_t>(static_cast<double>(*id));
  if (!petId) return;
  // One pet's fetch at a time: a second row's tap would name its pet over
  // the first's, and the first's attributes would train the second pet.
  if (!fp::ask<TrainPet_pb::OPPetMaxAttr>(layer_, page_->answers(), OP_pb::OPCODE_PET_TRAIN_TRAINATTR_S,
                                          OP_pb::OPCODE_PET_TRAIN_TRAINATTR_C, true,
                                          [&](TrainPet_pb::OPPetMaxAttr& m) { m.set_petid(*petId); }))
    return;
  // Reached only when ask took the request, so a refused tap leaves the id already on the board
  // alone.
  board_.set("PetTrainId", *id);
}

void PetTrainPage::drawCell(host::PageContainer& cell) {
  // A cell with no id, or whose pet has no view data, is left undrawn.
  auto id = fl::pages::shownId(cell);
  auto pet = id ? layer_.host().petViews().pet(*id) : std::nullopt;
  if (!pet) return;
  fp::setSprite(layer_, cell, "mHeadPic", pet->iconPic);
  fp::setMenuImages(cell, "mFace", pet->frameNormal, pet->frameSelected);
  fp::setLabel(layer_, cell, "mMPName", pet->name);
  fp::setSprite(layer_, cell, "mMemQualityPic", pet->qualityImageFile);
  fp::setLabel(layer_, cell, "mMPLevel", std::to_string(pet->level));
  bool inTeam = false;
  if (auto* team = layer_.module<PetTeamPageUtility>()) {
    const PetIds inBattle = team->getInbattlePets();
    inTeam = std::find(inBattle.begin(), inBattle.end(), *id) != inBattle.end();
  }
  fp::setVisible(layer_, cell, "mMPInBattlePic", inTeam);
  // The flag's picture is looked up only for pets in battle; for the others the sprite is hidden
  // and its picture does not matter.
  if (inTeam) fp::setSprite(layer_, cell, "mMPInBattlePic", layer_.host().settings().getSetting("Flag_InBattle"));
  fp::setLabel(layer_, cell, "mEvolutionLVNum", std::to_string(pet->evolutionLevel));
  // The row layout has two buttons. The first is hidden, and the second, whose press is
  // onOprButton_2, becomes the train button.
  fp::setVisible(layer_, cell, "mOprButton1", false);
  fp::setVisible(layer_, cell, "mOprName_1", false);
  fp::setLabel(layer_, cell, "mOprName_2", fp::str(layer_, "@MPTrain"));
}

void PetTrainPage::onMaxAttrs(const TrainPet_pb::OPPetMaxAttrRet& m, const TrainPet_pb::OPPetMaxAttr* asked) {
  // The attributes are those of the pet the request named.
  if (asked) board_.set("PetTrainId", asked->petid());
  // Writes one attribute set under four board keys, for example PetMaxBlood to PetMaxWill. A set
  // the answer leaves out is stored as zeros, so TrainPet finds every key present.
  auto store = [this](const char* stem, bool has, const TrainPet_pb::PetAttrInfo& a) {
    const std::int64_t v[4] = {a.blood(), a.attack(), a.defence(), a.will()};
    for (int i = 0; i < 4; ++i) board_.set(std::string(stem) + kAttrs[i].key, has ? v[i] : 0);
  };
  store("PetMax", m.has_maxattrs(), m.maxattrs());
  store("PetTrained", m.has_trainedattrs(), m.trainedattrs());
  // TrainPet::onEnter reads this count to decide whether the reset button can be pressed.
  board_.set("PetTrainCount", m.trainedcount());
  fp::changePageNow(layer_, TrainPet::kName);
}

// --- the training page

TrainPet::TrainPet(fl::FeatureLayer& layer) : layer_(layer), board_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<TrainPet_pb::OPTrainPetRet>(OP_pb::OPCODE_PET_TRAIN_TRAININFO_S,
                                      [this](host::PageContainer&, const TrainPet_pb::OPTrainPetRet& m,
                                             const TrainPet_pb::OPTrainPet* asked) {
                                        // The result shows the training the request asked for.
                                        if (asked) board_.set("PetTrainType", asked->type());
                                        showResult("trainPetAttr", m);
                                      })
      // The gold a training leaves is the player's once, whichever visit asked.
      .records([this](const TrainPet_pb::OPTrainPetRet& m) {
        // Without the has check, an answer that carries no gold would overwrite the player's total
        // with the field's default.
        if (m.has_goldcoins()) setGold(layer_, m.goldcoins());
      })
      .on<TrainPet_pb::OPResetPetAttrRet>(OP_pb::OPCODE_PET_TRAIN_RESETINFO_S,
                                          [this](host::PageContainer&, const TrainPet_pb::OPResetPetAttrRet& m,
                                                 const TrainPet_pb::OPResetPetAttr* asked) {
                                            // onReset has written this already, but a tap on a
                                            // select button while the answer is out puts a type
                                            // from 1 to 4 there. The result page would then draw
                                            // the reset as a training.
                                            if (asked) board_.set("PetTrainType", kTrainTypeReset);
                                            showResult("resetPetAttr", m);
                                          });
  page_->presses()
      .numbered("onSelect", 1, 4, [this](host::PageContainer& c, int n) { select(c, n); })
      .on("onTrain", [this] { onTrain(); })
      .on("onReset", [this] { onReset(); })
      .close("onQuit", [this] {
        // Leaving now would remove the pet id that the coming result page still needs.
        if (waiting()) return;
        board_.remove("PetTrainType");
        board_.remove("PetTrainId");
        fp::changePageNow(layer_, "AdventurePage");
      });
}

void TrainPet::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  const int type = board_.trainType();
  // The reset type has no select button and no entry in the cost tables, so coming back from a
  // reset selects type 1.
  select(c, type == kTrainTypeReset ? 1 : type);
}

// Moves the highlight, sets the costs onTrain will check and records the type. The type must be 1
// to 4, since it indexes kPills and kGold.
void TrainPet::select(host::PageContainer& c, int type) {
  // The old button is released before the index changes. Pressing the selected button again
  // releases it and selects it once more, so it stays lit.
  if (host::MenuItemImage* before = c.getVarMenuItemImage("mSelect" + std::to_string(data.currentSelectIndex)))
    before->unselected();
  data.costBolds = kPills[type - 1];
  data.costColdCoins = kGold[type - 1];
  data.currentSelectIndex = type;
  if (host::MenuItemImage* button = c.getVarMenuItemImage("mSelect" + std::to_string(type))) button->selected();
  board_.set("PetTrainType", type);
}

void TrainPet::onEnter(host::PageContainer& c) {
  container_ = &c;
  // A count of 0 means there is no training to undo. onAccept writes 0 after a reset and 1 after a
  // training, so returning from an accepted reset finds the button disabled.
  if (board_.number("PetTrainCount") == 0)
    if (host::MenuItemImage* reset = c.getVarMenuItemImage("mResetBtn")) {
      reset->setDisabledImage("mainScene/u_buttenB03.png");
      reset->setEnabled(false);
    }
  data.id = board_.number("PetTrainId");
  draw(c);
  board_.set("PetTrainType", data.currentSelectIndex);
}

void TrainPet::onExit(host::PageContainer&) {
  // Read before data is cleared, because it decides whether the type on the board survives. It is
  // set once the player presses train or reset: the result page then still needs the type to
  // choose its layout. On any other exit the type goes back to 1.
  const bool moved = data.changePageState;
  data = Data{};
  if (!moved) board_.set("PetTrainType", 1);
  container_ = nullptr;
}

void TrainPet::draw(host::PageContainer& c) {
  fp::setLabel(layer_, c, "mTabTrain", fp::str(layer_, "@mTabName_1"));
  board_.drawPlayer(c);
  board_.drawPet(c, data.id, "mMemberQuality");
  fp::setLabel(layer_, c, "mTrainningBolusText", fp::str(layer_, "@PetTrainAgent"));
  fp::setLabel(layer_, c, "mTrainningBolus", std::to_string(board_.pills()));
  board_.drawTrained(c);
}

bool TrainPet::waiting() const {
  const fl::Answers& answers = page_->answers();
  // Training, reset and quit all ask this first, so a request for one holds back the other two
  // until its answer comes.
  if (!answers.tapsRequestOnItsWay(OP_pb::OPCODE_PET_TRAIN_TRAININFO_S) &&
      !answers.tapsRequestOnItsWay(OP_pb::OPCODE_PET_TRAIN_RESETINFO_S))
    return false;
  // Its answer moves on to the result page, as the waiting cover would
  // have kept this tap from coming before it.
  layer_.log("TrainPet: a training or a reset is on its way; the tap does nothing");
  return true;
}

void TrainPet::onTrain() {
  if (waiting()) return;
  data.changePageState = true;
  board_.set("PetTrainCount", 1);
  host::ToolInfo* pills = layer_.host().serverData().getUserToolInfoByItemId(kTrainPillItem);
  // A missing pill record is treated like too few pills.
  if (!pills || pills->count() < data.costBolds) {
    layer_.host().messageBox().Msg_Box_Lan("@PetAgentNotEnough");
    return;
  }
  if (gold(layer_) < data.costColdCoins) {
    layer_.host().messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
    return;
  }
  auto petId = fl::toInteger<std::int32_t>(static_cast<double>(data.id));
  if (!petId) {
    layer_.log("TrainPet: pet id " + std::to_string(data.id) + " does not fit the request");
    return;
  }
  const int type = data.currentSelectIndex;
  // The pills come off the local record only when ask reports that the request went: 60 pills and
  // type 3 leave 10. Gold is not touched here, because the answer brings the new total.
  if (!fp::ask<TrainPet_pb::OPTrainPet>(layer_, page_->answers(), OP_pb::OPCODE_PET_TRAIN_TRAININFO_S,
                                        OP_pb::OPCODE_PET_TRAIN_TRAININFO_C, true, [&](TrainPet_pb::OPTrainPet& m) {
                                          m.set_petid(*petId);
                                          m.set_type(type);
                                        }))
    return;
  // No answer of the training carries the pill count.
  pills->set_count(pills->count() - data.costBolds);
}

// Checks no cost, because the price of a reset arrives with its answer; PetTrainResult::onAccept
// compares it with the player's gold.
void TrainPet::onReset() {
  if (waiting()) return;
  data.changePageState = true;
  data.currentSelectIndex = kTrainTypeReset;
  board_.set("PetTrainType", kTrainTypeReset);
  auto petId = fl::toInteger<std::int32_t>(static_cast<double>(data.id));
  if (!petId) return;
  fp::ask<TrainPet_pb::OPResetPetAttr>(layer_, page_->answers(), OP_pb::OPCODE_PET_TRAIN_RESETINFO_S,
                                       OP_pb::OPCODE_PET_TRAIN_RESETINFO_C, true,
                                       [&](TrainPet_pb::OPResetPetAttr& m) { m.set_petid(*petId); });
}

void TrainPet::showResult(const std::string& kind, const google::protobuf::Message& m) {
  // The result page must have the message before the page changes, as its onEnter draws from the
  // fields filled here.
  if (auto* result = dynamic_cast<PetTrainResult*>(layer_.require(PetTrainResult::kName)))
    result->initAttrData(kind, m);
  fp::changePageNow(layer_, PetTrainResult::kName);
}

// --- the result page

PetTrainResult::PetTrainResult(fl::FeatureLayer& layer) : layer_(layer), board_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<TrainPet_pb::OPDealTrainStatusRet>(OP_pb::OPCODE_PET_TRAIN_DEAL_S,
                                             [this](const TrainPet_pb::OPDealTrainStatusRet&) {
                                               // Accepting and giving up share this answer, so both
                                               // return to the training page, which draws whatever
                                               // trained values the board then holds.
                                               fp::changePageNow(layer_, TrainPet::kName);
                                             })
      .records([this](const TrainPet_pb::OPDealTrainStatusRet& m) {
        if (m.has_goldcoins()) setGold(layer_, m.goldcoins());
      });
  page_->presses()
      .confirm("onAccept", [this] { onAccept(); })
      .close("onGiveup", [this] {
        // Deals 2 and 4 give up a training and a reset. The flag is set only if the request went,
        // so that onExit keeps the training type for the page the player returns to.
        if (deal(board_.trainType() == kTrainTypeReset ? 4 : 2)) changePageState = true;
      });
}

// Copies what the drawing needs out of the message, so the message need not outlive the call. A
// kind that does not match the message's type leaves the fields as they were.
void PetTrainResult::initAttrData(const std::string& kind, const google::protobuf::Message& msg) {
  if (kind == "trainPetAttr") {
    const auto* m = dynamic_cast<const TrainPet_pb::OPTrainPetRet*>(&msg);
    if (!m) return;
    // A side without both entries changes nothing.
    auto change = [](const google::protobuf::RepeatedField<std::int32_t>& f) {
      return f.size() >= 2 ? Change{f.Get(0), f.Get(1)} : Change{};
    };
    // The pair is attribute id, then amount: 1 and 8 raise Blood by 8.
    trainAdd = change(m->addpetattr());
    trainMinus = change(m->reducepetattr());
  } else if (kind == "resetPetAttr") {
    const auto* m = dynamic_cast<const TrainPet_pb::OPResetPetAttrRet*>(&msg);
    if (!m) return;
    const TrainPet_pb::PetAttrInfo& a = m->petbasicattrs();
    resetData = {a.blood(), a.attack(), a.defence(), a.will(), m->traintimes(), m->resetcostcoins()};
  }
}

void PetTrainResult::onEnter(host::PageContainer& c) {
  const std::int64_t petId = board_.number("PetTrainId");
  board_.drawPlayer(c);
  // Starts from the trained values on the board; the code below turns them into the new values,
  // which onAccept stores.
  for (int i = 0; i < 4; ++i) values[i] = board_.number(std::string("PetTrained") + kAttrs[i].key);
  board_.drawPet(c, petId, "mMemQuality");
  board_.drawTrained(c);
  fl::Common* common = layer_.module<fl::Common>();
  auto colour = [common](const char* key) { return common ? common->getColorFromSetting(key) : host::Color3B{}; };
  auto showChange = [&](const Attr& a, const std::string& text, host::Color3B col) {
    fp::setLabel(layer_, c, a.change, text);
    fp::setVisible(layer_, c, a.change, true);
    if (host::Node* n = c.getVarNode(a.change)) n->setColor(col);
  };
  // A training answer holds changes to add to the old values, while a reset answer holds the
  // resulting values themselves, so the two branches work in opposite directions.
  if (board_.trainType() != kTrainTypeReset) {
    for (int i = 0; i < 4; ++i) {
      const Attr& a = kAttrs[i];
      std::int64_t v = values[i];
      // Ids start at 1 and the table at 0. With Blood at 120 and an increase of id 1 by 8, the
      // change label reads "+8", the new label 128, and values[0] becomes 128.
      if (trainAdd.pro == i + 1) {
        v += trainAdd.num;
        showChange(a, "+" + std::to_string(trainAdd.num), colour("TrainAddColor"));
      } else if (trainMinus.pro == i + 1) {
        v -= trainMinus.num;
        showChange(a, "-" + std::to_string(trainMinus.num), colour("TrainMinusColor"));
      } else {
        // Hides the label, which may still show a change from an earlier result.
        fp::setVisible(layer_, c, a.change, false);
      }
      fp::setLabel(layer_, c, a.newLabel, std::to_string(v));
      values[i] = v;
    }
    fp::setLabel(layer_, c, "mText1", fp::str(layer_, "@JiChuShuXing"));
    fp::setLabel(layer_, c, "mText2", fp::str(layer_, "@XinJiChuShuXing"));
    fp::setLabel(layer_, c, "mTabTrain", fp::str(layer_, "@mTabName_1"));
    fp::setLabel(layer_, c, "mTrainningBolusText", fp::str(layer_, "@PetTrainAgent"));
    fp::setLabel(layer_, c, "mTrainningBolus", std::to_string(board_.pills()));
    fp::setVisible(layer_, c, "mResetNode", false);
  } else {
    // Despite their names, these fields hold the values after the reset, listed in the order of
    // kAttrs.
    const std::int64_t after[4] = {resetData.healBefore, resetData.attBefore, resetData.defBefore, resetData.rpBefore};
    for (int i = 0; i < 4; ++i) {
      const Attr& a = kAttrs[i];
      fp::setLabel(layer_, c, a.newLabel, std::to_string(after[i]));
      // Old minus new, so a loss is positive: 120 falling to 100 gives 20 and shows "-20" in red.
      // An unchanged attribute takes the other branch and shows "+0" in green.
      const std::int64_t diff = values[i] - after[i];
      if (diff > 0)
        showChange(a, "-" + std::to_string(diff), {255, 0, 0});
      else
        showChange(a, "+" + std::to_string(-diff), {0, 255, 0});
      values[i] = after[i];
    }
    fp::setLabel(layer_, c, "mText1", fp::str(layer_, "@PetResetPro"));
    fp::setLabel(layer_, c, "mText2", fp::str(layer_, "@PetResetProAfter"));
    // Shows five pills for each training counted in the answer: 7 trainings read 35.
    fp::setLabel(layer_, c, "mTrainningBolus", std::to_string(resetData.trainTimes * 5));
    fp::setLabel(layer_, c, "mResetCostNum", std::to_string(resetData.resetCostCoins));
    fp::setLabel(layer_, c, "mTabTrain", fp::str(layer_, "@PetTrainReset"));
    fp::setLabel(layer_, c, "mTrainningBolusText", fp::str(layer_, "@PetReturnAgent"));
    fp::setVisible(layer_, c, "mResetCostText", true);
    fp::setLabel(layer_, c, "mResetCostText", fp::str(layer_, "@ResetCostText"));
    fp::setVisible(layer_, c, "mResetNode", true);
  }
}

void PetTrainResult::onExit(host::PageContainer&) {
  trainAdd = trainMinus = Change{};
  // onAccept compares this cost with the player's gold for trainings too, and a training answer
  // does not overwrite it. Left in place, the price of an earlier reset could block accepting a
  // training.
  resetData.resetCostCoins = 0;
  // Without an accept or give-up that went out, the type falls back to 1; otherwise the training
  // page selects the same type again.
  if (!changePageState) board_.set("PetTrainType", 1);
  changePageState = false;
}

void PetTrainResult::onAccept() {
  if (resetData.resetCostCoins > gold(layer_)) {
    layer_.host().messageBox().Msg_Box_Lan("@BUYNotEnoughRMB");
    return;
  }
  const bool reset = board_.trainType() == kTrainTypeReset;
  // The new values are kept only once the acceptance goes: a give-up on its
  // way holds this tap back and keeps the old ones.
  if (!deal(reset ? 3 : 1)) return;
  // After an accepted reset nothing is left to undo, and the training page disables its reset
  // button on 0.
  board_.set("PetTrainCount", reset ? 0 : 1);
  changePageState = true;
  // The training page draws from these keys without fetching again, so the accepted values have to
  // be here before it opens. A give-up skips this, and the old values show.
  for (int i = 0; i < 4; ++i) board_.set(std::string("PetTrained") + kAttrs[i].key, values[i]);
}

// Type 1 accepts a training, 2 gives it up, 3 accepts a reset and 4 gives it up. Returns false
// when no request went, and the callers then leave their state unchanged.
bool PetTrainResult::deal(int type) {
  auto petId = fl::toInteger<std::int32_t>(static_cast<double>(board_.number("PetTrainId")));
  if (!petId) return false;
  return fp::ask<TrainPet_pb::OPDealTrainStatus>(layer_, page_->answers(), OP_pb::OPCODE_PET_TRAIN_DEAL_S,
                                                 OP_pb::OPCODE_PET_TRAIN_DEAL_C, true,
                                                 [&](TrainPet_pb::OPDealTrainStatus& m) {
                                                   m.set_petid(*petId);
                                                   m.set_type(type);
                                                 });
}

}  // namespace pets
