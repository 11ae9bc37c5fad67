/*
 * Runs the page that awakens a chosen fruit at a cost in tools: two slot containers show the fruit
 * and its cost, and one button either sends the request or, after a success, resets the page.
 * NoxpodAwakeInfo.awakeNoxpodId carries the choice; the chooser writes it on confirm and
 * refreshSubContainerPage draws both slots from it. An accepted answer books the tools and, on the
 * open page, blocks touch and plays a timed sequence that leads to showResult. Each onEnter builds
 * new slots; onExit releases them, with any running sequence and the touch block.
 */
#include "items/noxpod/NoxpodAwake.h"

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/noxpod/NoxpodAwakeSelect.h"
#include "items/noxpod/NoxpodUnitl.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = UserNoxpod_pb;

namespace {
constexpr host::Color3B kRed{255, 0, 0};
constexpr host::Color3B kWhite{255, 255, 255};

// The node of the page that holds slot n (1 the fruit, 2 its cost).
std::string slotHolder(int n) { return fl::pages::numbered("mAwakenBtnNode", n); }
}  // namespace

NoxpodAwake::NoxpodAwake(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); });
  page_->answers()
      .on<pb::OPNoxpodAwakeRet>(OP_pb::OPCODE_NOXPOD_AWAKE_S,
                                [this](host::PageContainer& c, const pb::OPNoxpodAwakeRet& m) { onAwakeRect(c, m); })
      // The tools spent, stored at once whichever page stands; the fruit
      // awakened is no longer the one chosen to awaken.
      .records([this](const pb::OPNoxpodAwakeRet& m, const pb::OPNoxpodAwake* asked) {
        if (m.state() != 1) return;
        if (fl::DropManager* drops = layer_.module<fl::DropManager>())
          for (const auto& tool : m.toolinfo()) drops->gotTool(tool);
        // asked may be null, and another fruit may have been chosen since the request. With 7
        // requested and 9 now chosen, the 9 is kept; a choice that is still 7 is cleared.
        if (asked && NoxpodAwakeInfo.awakeNoxpodId == asked->mainid()) NoxpodAwakeInfo.awakeNoxpodId = 0;
      });
  page_->presses()
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "NoxpodAwakeHelp"); })
      .on("onImprintBtn", [this](host::PageContainer& c) { onAwake(c); });
  // Both slots report to the same table: the fruit slot's button opens the
  // chooser; the cost slot's button does nothing here.
  for (int n = 1; n <= 2; ++n)
    page_->presses()
        .under(slotHolder(n), "onPicBtn1", [this] { onChooseAwakeNoxpod(); })
        .under(slotHolder(n), "onPicBtn2", [] {});
  layer.require(NoxpodUnitl::kName);
  layer.require(NoxpodAwakeSelect::kName);
  layer.host().registerScriptPage(NoxpodAwakeSelect::kName);
}

// --- life cycle

void NoxpodAwake::onEnter(host::PageContainer& c) {
  container_ = &c;
  host::Host& h = layer_.host();
  for (int n = 1; n <= 2; ++n) {
    const std::string k = std::to_string(n);
    const std::string layout = "NoxpodAwakenBtn" + k + ".ccbi";
    std::shared_ptr<host::PageContainer> slot = h.createContainer(layout);
    // The holder's name given to rows ties the slot's presses to the handlers the constructor
    // registered under that same name, so the two must stay equal.
    slot->registerFunctionHandler(guard_.wrap(page_->presses().rows(slotHolder(n), {})));
    if (host::Node* node = c.getVarNode(slotHolder(n))) {
      node->removeAllChildren();
      node->addChild(slot->asNode());
    }
    (n == 1 ? NoxpodAwakeInfo.subContainer1 : NoxpodAwakeInfo.subContainer2) = std::move(slot);
  }
  fl::pages::setLabel(layer_, c, "mLVToplimit", fl::pages::str(layer_, "@NeedAwakeMaxLevel"));
  // Comes after the loop, since it returns without drawing while either slot is null.
  refreshSubContainerPage();
  NoxpodAwakeInfo.changePageState = 0;
}

void NoxpodAwake::onExit(host::PageContainer& c) {
  // The sequence's steps must not outlive the page, nor its touch block.
  if (sequenceRunning_)
    if (host::Node* node = c.getVarNode("mAwakenBtnNode1")) node->stopAllActions();
  sequenceRunning_ = false;
  touch_.lift(layer_);
  // The choice must survive the trip to the chooser, because confirming an unchanged selection
  // there writes nothing back. If 7 was chosen and is confirmed again, the 7 kept here is what
  // this page shows next.
  if (NoxpodAwakeInfo.changePageState != 1) NoxpodAwakeInfo.awakeNoxpodId = 0;
  NoxpodAwakeInfo.showAnimationSuccess = false;
  NoxpodAwakeInfo.subContainer1.reset();
  NoxpodAwakeInfo.subContainer2.reset();
  container_ = nullptr;
}

// --- slots

void NoxpodAwake::refreshSubContainerPage() {
  host::PageContainer* fruitSlot = NoxpodAwakeInfo.subContainer1.get();
  host::PageContainer* costSlot = NoxpodAwakeInfo.subContainer2.get();
  if (!fruitSlot || !costSlot) return;
  fl::Common* common = layer_.module<fl::Common>();
  const std::int64_t id = NoxpodAwakeInfo.awakeNoxpodId;
  const auto fruit = id != 0 && common && common->hasSelectedNoxpod(id) ? layer_.host().noxpodServices().noxpod(id)
                                                                        : std::nullopt;
  if (!fruit) {
    fruitSlot->runAnimation("Timeline1");
    fl::pages::setLabel(layer_, *fruitSlot, "mText1", " ");
    costSlot->runAnimation("Timeline3");
    fl::pages::setVisible(layer_, *costSlot, "mTextNode3", false);
    fl::pages::setLabel(layer_, *costSlot, "mText2", " ");
    return;
  }
  fl::pages::setSprite(layer_, *fruitSlot, "mPic1", fruit->iconPic);
  fl::pages::setLabel(layer_, *fruitSlot, "mText1", fruit->name);
  fl::pages::setVisible(layer_, *fruitSlot, "mTextNode1", true);
  fruitSlot->runAnimation("Timeline2");

  NoxpodUnitl* unitl = layer_.module<NoxpodUnitl>();
  const AwakeConsume cost = unitl ? unitl->getNoxpodConsumeInfoById(fruit->itemID) : AwakeConsume{fruit->itemID, 0, 0};
  const host::TableItem* tool = layer_.host().tableManagers().find("ToolTableManager", cost.toolItemId);
  if (tool) fl::pages::setSprite(layer_, *costSlot, "mPic2", tool->iconpic());
  fl::pages::setLabel(layer_, *costSlot, "mText2", tool ? tool->name() : std::string(" "));
  const std::int64_t owned = common->getToolsCount(cost.toolItemId);
  fl::pages::setVisible(layer_, *costSlot, "mTextNode3", true);
  if (host::Label* text = costSlot->getVarLabelBMFont("mText3")) {
    // The needed count comes first: a cost of 20 with 5 owned reads "20/5" in red. With 20 owned
    // the text is white, as an exact match suffices, the same test onAwake applies before sending.
    fl::pages::setLabel(layer_, *costSlot, "mText3", std::to_string(cost.count) + "/" + std::to_string(owned));
    text->setColor(owned < cost.count ? kRed : kWhite);
  }
  costSlot->runAnimation("Timeline2");
  layer_.host().sound().playEffect("SD_window_open.mp3");
}

// --- presses

void NoxpodAwake::onChooseAwakeNoxpod() {
  NoxpodAwakeSelect* chooser = fl::pages::need<NoxpodAwakeSelect>(layer_, kName);
  NoxpodUnitl* unitl = fl::pages::need<NoxpodUnitl>(layer_, kName);
  if (!chooser || !unitl) return;
  NoxpodAwakeInfo.changePageState = 1;
  NoxpodAwakeSelect::Block& block = chooser->NoxpodAwakeList;
  // Filled before the page change, since the chooser draws its rows from this block when it is
  // entered. Passing the block's own sortDesc keeps the last sort direction; without it setList
  // would go back to descending.
  block.setList(layer_.host().noxpodServices(), unitl->getAllNoxpodList(), &NoxpodUnitl::awakeNoxpodMainFilter,
                &NoxpodUnitl::sortByQualityAndLevel, block.sortDesc);
  // Both ids start equal, so the chooser can tell a changed selection from an untouched one.
  block.selectedId = NoxpodAwakeInfo.awakeNoxpodId;
  block.selectedConfirmId = NoxpodAwakeInfo.awakeNoxpodId;
  fl::pages::postChangePage(layer_, NoxpodAwakeSelect::kName);
}

void NoxpodAwake::onAwake(host::PageContainer& c) {
  // After a success the press puts the page back: it undoes what showResult switched on and sends
  // nothing. The answer has set the choice to 0, so the refresh draws empty slots, and the next
  // press counts as an ordinary request again.
  if (NoxpodAwakeInfo.showAnimationSuccess) {
    fl::pages::setVisible(layer_, c, "mPic3", false);
    fl::pages::setVisible(layer_, c, "mFruitName", false);
    refreshSubContainerPage();
    fl::pages::setMenuImages(c, "mImprintBtn", kButtonReady, kButtonReady);
    fl::pages::setVisible(layer_, c, "mLVToplimitNode", false);
    NoxpodAwakeInfo.showAnimationSuccess = false;
    return;
  }
  fl::Common* common = layer_.module<fl::Common>();
  host::MessageBoxPage& box = layer_.host().messageBox();
  const std::int64_t id = NoxpodAwakeInfo.awakeNoxpodId;
  const host::NoxpodInfo* record = id != 0 ? layer_.host().serverData().getUserNoxpodById(id) : nullptr;
  if (!record || !common) return box.Msg_Box_Lan("@NoxpodAwake_Remind");
  NoxpodUnitl* unitl = layer_.module<NoxpodUnitl>();
  const AwakeConsume cost = unitl ? unitl->getNoxpodConsumeInfoById(record->itemid()) : AwakeConsume{};
  if (common->getToolsCount(cost.toolItemId) < cost.count) return box.Msg_Box_Lan("@error_1098");
  // The choice is held in 64 bits but sent as a 32-bit mainid; an id that does not fit ends the
  // press without a request.
  const auto mainId = fl::fittingId<std::int32_t>(layer_, kName, "fruit", id);
  if (!mainId) return;
  fl::pages::ask<pb::OPNoxpodAwake>(layer_, page_->answers(), OP_pb::OPCODE_NOXPOD_AWAKE_S, OP_pb::OPCODE_NOXPOD_AWAKE_C,
                                    true, [&](pb::OPNoxpodAwake& m) { m.set_mainid(*mainId); });
}

// --- answers

void NoxpodAwake::onAwakeRect(host::PageContainer& c, const pb::OPNoxpodAwakeRet& m) {
  NoxpodAwakeInfo.changePageState = 1;
  if (m.state() != 1) return;
  // Stays until the last step of the sequence, the early return for a missing node, or onExit
  // lifts it; a new way out of the animation must lift it too.
  touch_.block(layer_);
  NoxpodAwakeInfo.awakeNoxpodId = 0;
  runSuceessAniamtion(c, m.awakeid());
}

void NoxpodAwake::runSuceessAniamtion(host::PageContainer& c, std::int64_t awakeId) {
  // Set before the node check, so that the next press resets the page whether the sequence ran or
  // the result came at once.
  NoxpodAwakeInfo.showAnimationSuccess = true;
  for (host::PageContainer* slot : {NoxpodAwakeInfo.subContainer1.get(), NoxpodAwakeInfo.subContainer2.get()})
    if (slot) slot->runAnimation("Timeline3");
  c.runAnimation("Timeline1");
  if (host::PageContainer* slot = NoxpodAwakeInfo.subContainer1.get()) fl::pages::setLabel(layer_, *slot, "mText1", " ");
  if (host::PageContainer* slot = NoxpodAwakeInfo.subContainer2.get()) {
    fl::pages::setLabel(layer_, *slot, "mText2", " ");
    fl::pages::setVisible(layer_, *slot, "mTextNode3", false);
  }
  host::Node* node = c.getVarNode("mAwakenBtnNode1");
  if (!node) {
    layer_.log("NoxpodAwake: no mAwakenBtnNode1; the result is shown at once");
    showResult(c, awakeId);
    return touch_.lift(layer_);
  }
  host::SoundManager& sound = layer_.host().sound();
  // Keeps the pointer, not a copy of the text, so it must be given string literals or other names
  // that last until the step runs.
  const auto play = [&sound](const char* file) { return host::Action::callFunc([&sound, file] { sound.playEffect(file); }); };
  host::PageContainer* page = &c;
  sequenceRunning_ = true;
  // Sounds start at 0, 0.2, 2.7 and 3.2 seconds; the result appears at 6.7 and touch returns at
  // 8.2. The steps hold this and a raw page pointer, which is why onExit stops them on this same
  // node.
  node->runAction(host::Action::sequence({
      play("SD_window_close.mp3"),
      host::Action::delay(0.2),
      play("SD_machine_loop.mp3"),
      host::Action::delay(2.5),
      play("SD_machine_work.mp3"),
      host::Action::delay(0.5),
      play("SD_light_flicker.mp3"),
      host::Action::delay(3.5),
      host::Action::callFunc([this, page, awakeId] { showResult(*page, awakeId); }),
      host::Action::delay(1.5),
      host::Action::callFunc([this] {
        sequenceRunning_ = false;
        touch_.lift(layer_);
      }),
  }));
}

void NoxpodAwake::showResult(host::PageContainer& c, std::int64_t awakeId) {
  const auto fruit = layer_.host().noxpodServices().noxpod(awakeId);
  // A failed lookup leaves picture and name as they were, but the page still goes over to its
  // result state, so the button's next press resets it.
  if (!fruit) layer_.log("NoxpodAwake: awakened fruit " + std::to_string(awakeId) + " is not held");
  if (fruit) {
    fl::pages::setSprite(layer_, c, "mPic3", fruit->iconPic);
    fl::pages::setLabel(layer_, c, "mFruitName", fruit->name);
  }
  fl::pages::setVisible(layer_, c, "mPic3", true);
  fl::pages::setVisible(layer_, c, "mFruitName", true);
  fl::pages::setMenuImages(c, "mImprintBtn", kButtonResult, kButtonResult);
  fl::pages::setVisible(layer_, c, "mLVToplimitNode", true);
}

}  // namespace items
