/*
 * Builds the sea train's popups once, in the constructor, and wires their presses. An opener that
 * carries values hands them to open() inside a callback; the callback stores them in the members
 * and, when the popup is already showing, draws it again, while a freshly entered popup is drawn
 * by its enter handler from the same members. Rolls and the ten-dice purchase are sent on the
 * train page's answer table, so both need that page. The hooks set at the end of the constructor
 * offer the roll request and three of the openers to callers that pass untyped script values.
 */
#include "events/voyage/OceanTrainPopups.h"

#include "OP_pb.pb.h"
#include "OceanTrain_pb.pb.h"
#include "events/voyage/OceanTrainPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/Action.h"
#include "host/Host.h"
#include "host/ResourceSummaries.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = OceanTrain_pb;
// Field under which drawRewardPicture() keeps the layout's sprite scale. The name does not depend
// on the sprite, so one container can hold just one picture drawn that way; mAwardPic and mPic sit
// in different popups.
constexpr const char* kBaseScale = "layoutScale";
}  // namespace

OceanTrainPopups::OceanTrainPopups(fl::FeatureLayer& layer) : layer_(layer) {
  auto chooser = makePage(kChooser, "SeaTrainInfoDice.ccbi");
  chooser->presses()
      .numbered("onDiceBtn", 1, 6,
                [this](int i) {
                  // A press on a face only opens the confirmation; the roll goes out when
                  // onConfirm2 runs the callback. Face 4 thus ends in sendMsgForDice(false, 4),
                  // with 100 shown as the price. No roll mode is passed, so enterConsume() hides
                  // the ten-dice offer.
                  PopupOceanTrainConsumeDice(costControlDiceGold, [this, i] { sendMsgForDice(false, i); }, std::nullopt);
                })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kChooser); });

  auto consume = makePage(kConsume, "SeaTrainInfoConsume.ccbi");
  consume->lifeCycle().enter([this](host::PageContainer& c) { enterConsume(c); });
  consume->presses()
      .confirm("onConfirm",
               [this] {
                 // No wait cover: a popup opened again before the answer buys nothing more.
                 if (const fl::Answers* train = trainAnswers()) {
                   pb::OPBuyDice m;
                   m.set_buycount(10);
                   fl::pages::ask(layer_, *train, OP_pb::OPCODE_OCEANTRAIN_BUY_DICE_RET_S,
                                  OP_pb::OPCODE_OCEANTRAIN_BUY_DICE_C, m, false);
                 }
                 // Runs whether or not the request was sent, so a missing train page still closes
                 // the popup.
                 closeConsume();
               })
      .confirm("onConfirm2",
               [this] {
                 // Copied first: the callback may open the popup again.
                 auto cb = consume_.CallBack;
                 if (cb) cb();
                 closeConsume();
               })
      .close("onClose", [this] { closeConsume(); });

  auto dice = makePage(kDice, "SeaTrainDiceAnime.ccbi");
  dice->lifeCycle()
      .enter([this](host::PageContainer& c) { enterDice(c); })
      .animationDone([this](host::PageContainer& c) {
        // The rolled face stays in view for one more second after its timeline ends, then the
        // popup closes itself; it has no close button wired here.
        c.asNode()->runAction(host::Action::sequence(
            {host::Action::delay(1.0), host::Action::callFunc([this] { fl::pages::postPopPage(layer_, kDice); })}));
      });

  auto circle = makePage(kCircle, "SeaTrainInfoAward.ccbi");
  circle->lifeCycle().enter([this](host::PageContainer& c) { enterCircle(c); });
  circle->presses()
      .on("onPicBtn", [this] { showFirstReward(circleRewards_); })
      .close("onClose", [this] { fl::pages::postPopPage(layer_, kCircle); });

  auto rod = makePage(kRod, "SeaTrainInfoDrumbo.ccbi");
  rod->lifeCycle().enter([this](host::PageContainer& c) { enterRod(c); });
  // Shared by the picture press and the close button. Resetting rod_ makes rodType() report none
  // once the hint has been closed.
  auto closeRod = [this] {
    rod_ = {};
    fl::pages::postPopPage(layer_, kRod);
  };
  rod->presses()
      .on("onPicBG",
          [this, closeRod] {
            // The reward must be read before closeRod(), which empties rod_. For a hint without a
            // reward this does nothing and the press just closes the popup.
            showFirstReward(rod_.rewardItem);
            closeRod();
          })
      .close("onClose", closeRod);

  // The global entry points that pages call by name.
  layer_.setHook("sendMsgForDice", [this](const host::Args& a) -> host::Value {
    // Nil means that no face was chosen; the request then carries no assigned number.
    const host::Value& face = fl::pages::arg(a, 1);
    sendMsgForDice(fl::pages::arg(a, 0).truthy(), face.isNil() ? std::nullopt : fl::toInteger<int>(face));
    return {};
  });
  layer_.setHook("PopupOceanTrainChooseRice", [this](const host::Args&) -> host::Value {
    PopupOceanTrainChooseRice();
    return {};
  });
  layer_.setHook("PopupOceanTrainDiceAnimation", [this](const host::Args& a) -> host::Value {
    // An argument that is not an integer falls back to face 1.
    PopupOceanTrainDiceAnimation(fl::toInteger<int>(fl::pages::arg(a, 0)).value_or(1));
    return {};
  });
  layer_.setHook("PopupOceanTrainConsumeDice", [this](const host::Args& a) -> host::Value {
    host::Value fn = fl::pages::arg(a, 1);
    std::function<void()> cb;
    // Anything but a function leaves the callback empty, which onConfirm2 tests before calling it.
    if (fn.isFunction()) cb = [fn] { fn(); };
    const host::Value& mode = fl::pages::arg(a, 2);
    // Nil and an unreadable mode differ: nil becomes none and hides the ten-dice offer, while
    // another value that is not an integer becomes 1 and keeps it. enterConsume() tests only
    // whether a mode is present, not its number.
    PopupOceanTrainConsumeDice(fl::toInteger<int>(fl::pages::arg(a, 0)).value_or(0), std::move(cb),
                               mode.isNil() ? std::nullopt : std::optional<int>(fl::toInteger<int>(mode).value_or(1)));
    return {};
  });
}

// Creates the page, holds it in pages_ for as long as the module lives, and registers its name
// with the host. The openers and pops must use this same name.
std::shared_ptr<fl::CommonPage> OceanTrainPopups::makePage(const char* name, const char* layout) {
  fl::CommonPage::Options o;
  o.ccbiFile = layout;
  auto page = fl::CommonPage::create(layer_, name, std::move(o));
  pages_.push_back(page);
  layer_.host().registerScriptPage(name);
  return page;
}

// --- openers

const fl::Answers* OceanTrainPopups::trainAnswers() {
  // The result points into the train page's own table, so it is fetched for each request and not
  // stored.
  OceanTrainPage* train = fl::pages::need<OceanTrainPage>(layer_, kName);
  return train ? &train->answers() : nullptr;
}

void OceanTrainPopups::sendMsgForDice(bool isUseGold, std::optional<int> assignNum) {
  const fl::Answers* train = trainAnswers();
  if (!train) return;
  pb::OPDoDice m;
  m.set_usegold(isUseGold);
  // Set just for a chosen face; a plain roll goes out without the field.
  if (assignNum) m.set_assignnum(*assignNum);
  fl::pages::ask(layer_, *train, OP_pb::OPCODE_OCEANTRAIN_DO_DICE_RET_S, OP_pb::OPCODE_OCEANTRAIN_DO_DICE_C, m, true);
}

void OceanTrainPopups::PopupOceanTrainChooseRice() { fl::pages::postPushPage(layer_, kChooser); }

// Common path of the openers that carry values. The opening receives the container when the popup
// already stands on top, and null when the enter handler is going to draw it.
void OceanTrainPopups::open(const char* page, fl::FeatureLayer::Opening opening) {
  fl::pages::openPage(layer_, page, std::move(opening), false, false);
}

void OceanTrainPopups::PopupOceanTrainConsumeDice(int costGoldNum, std::function<void()> callback,
                                                  std::optional<int> mbuyTimes) {
  Consume consume;
  consume.costGoldNum = costGoldNum;
  consume.CallBack = std::move(callback);
  consume.mbuyTenTimes = mbuyTimes;
  // The opening owns its copy of the values. consume_ changes only when the opening runs, so a
  // popup still on screen keeps its own price and callback until then.
  open(kConsume, [this, consume = std::move(consume)](host::PageContainer* shown) {
    consume_ = consume;
    if (shown) enterConsume(*shown);
  });
}

void OceanTrainPopups::PopupOceanTrainDiceAnimation(int mDiceNum) {
  open(kDice, [this, mDiceNum](host::PageContainer* shown) {
    diceNum_ = mDiceNum;
    if (shown) enterDice(*shown);
  });
}

void OceanTrainPopups::PopupOceanTrainCircleReward(Rewards rewardInfos, int mCirclenum) {
  open(kCircle, [this, rewardInfos = std::move(rewardInfos), mCirclenum](host::PageContainer* shown) {
    circleRewards_ = rewardInfos;
    circleNum_ = mCirclenum;
    if (shown) enterCircle(*shown);
  });
}

void OceanTrainPopups::PopupOceanTrainRod(std::optional<int> rodType, std::optional<Rewards> rewardItem) {
  open(kRod, [this, rod = Rod{rodType, std::move(rewardItem)}](host::PageContainer* shown) {
    rod_ = rod;
    if (shown) enterRod(*shown);
  });
}

// --- the popups

void OceanTrainPopups::closeConsume() {
  // A roll or purchase started from the chooser closes it too.
  fl::pages::postPopPage(layer_, kConsume);
  fl::pages::postPopPage(layer_, kChooser);
}

// Shows the fixed ten-dice price of 200 beside the price given by the opener, such as 100 from the
// chooser.
void OceanTrainPopups::enterConsume(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mConsumeNum", std::to_string(kTenDicePrice));
  fl::pages::setLabel(layer_, c, "mConsumeNum2", std::to_string(consume_.costGoldNum));
  fl::pages::setLabel(layer_, c, "mGood", fl::pages::str(layer_, "@BuytenTimes"));
  fl::pages::setLabel(layer_, c, "mGood2", fl::pages::str(layer_, "@BuyOneTimes"));
  if (!consume_.mbuyTenTimes) {
    fl::pages::setVisible(layer_, c, "mBtnNode", false);
    fl::pages::setLabel(layer_, c, "mContent", fl::pages::str(layer_, "@ConsumptionLuckContent"));
  }
}

void OceanTrainPopups::enterDice(host::PageContainer& c) {
  // Face 3 gives mainScene/Dice_C_03.png. The 0 is fixed text, so the pattern suits one-digit
  // faces.
  fl::pages::setSprite(layer_, c, "mDice", "mainScene/Dice_C_0" + std::to_string(diceNum_) + ".png");
  // The end of this animation is what triggers the delayed close set up in the constructor.
  c.runAnimation("Timeline1");
}

// Both reward popups draw through here. The display data is returned so that the caller can fill
// its own labels, and it is returned even if the layout lacks the sprite.
std::optional<host::ResInfo> OceanTrainPopups::drawRewardPicture(host::PageContainer& c, const std::string& sprite,
                                                                 const fl::RewardItem& r, double largeFactor) {
  host::ResManager& res = layer_.host().resources();
  auto info = res.getResInfoByTypeAndId(r.itemType, r.itemId, r.count);
  if (!info) {
    layer_.log(std::string(kName) + ": item " + std::to_string(r.itemType) + ":" + std::to_string(r.itemId) +
               " is unknown; its picture stays as the layout has it");
    return std::nullopt;
  }
  const int main = res.getResMainType(r.itemType);
  if (host::Sprite* pic = c.getVarSprite(sprite)) {
    // The layout's scale is kept on the container so that a second showing never compounds it.
    host::Value base = c.getField(kBaseScale);
    // Say the layout scale is 0.5 and the factor 3: the first showing stores 0.5 and sets 1.5. The
    // second starts from the stored 0.5 and sets 1.5 again, where reading the sprite would give
    // 4.5.
    if (!base.isNumber()) {
      base = host::Value(static_cast<double>(pic->getScaleX()));
      c.setField(kBaseScale, base);
    }
    // Only main types accepted by checkRewardScale() are enlarged; the others keep the layout's
    // scale.
    const double scale = base.asNumber() * (fl::Common::checkRewardScale(main) ? largeFactor : 1.0);
    pic->setTexture(info->icon());
    pic->setScale(static_cast<float>(scale));
    if (fl::Common* common = layer_.module<fl::Common>()) {
      common->addSeedIcon(host::Value(r.itemType), host::Value(r.itemId), pic);
      common->addSoulIcon(main, pic);
    }
  }
  return info;
}

void OceanTrainPopups::enterCircle(host::PageContainer& c) {
  if (circleRewards_.empty()) {
    layer_.log(std::string(kName) + ": no reward to show; the popup stays as the layout has it");
    return;
  }
  // Only the first reward of the list is shown.
  const fl::RewardItem& r = circleRewards_.front();
  auto info = drawRewardPicture(c, "mAwardPic", r, 3.0);
  // For an unknown item the frame and name stay as they are, while the count and the lap number
  // below are still written.
  if (info) {
    if (fl::Common* common = layer_.module<fl::Common>())
      common->setFrameQuality(c.getVarMenuItemImage("mPicBtn"), host::Value(info->quality()));
    fl::pages::setLabel(layer_, c, "mPicName", info->name());
  }
  fl::pages::setLabel(layer_, c, "mPicNum", std::to_string(r.count));
  fl::pages::setLabel(layer_, c, "mPicType", fl::pages::str(layer_, "@CircleNumTex") + "  " + std::to_string(circleNum_));
}

// Maps the hint type to one of three nodes: 1 shows mNode2, 2 and 3 share mNode1, and 4 shows
// mNode3. A missing type counts as 0 and hides all three.
void OceanTrainPopups::enterRod(host::PageContainer& c) {
  const int type = rod_.type.value_or(0);
  const char* shown = type == RodType_Lose ? "mNode2" : type == RodType_Reward ? "mNode3"
                      : (type == RodType_OnlySingle || type == RodType_OnlyEvent) ? "mNode1" : nullptr;
  // All three nodes are set each time, because a redraw in place may follow a hint of another
  // type. The null test must come first, as a std::string cannot be built from null; the string
  // makes the comparison one of text instead of pointers.
  for (const char* node : {"mNode1", "mNode2", "mNode3"}) fl::pages::setVisible(layer_, c, node, shown && std::string(shown) == node);
  if (type == RodType_OnlySingle || type == RodType_OnlyEvent) {
    fl::pages::setVisible(layer_, c, "mOdd", type == RodType_OnlySingle);
    fl::pages::setVisible(layer_, c, "mEven", type == RodType_OnlyEvent);
  }
  if (type == RodType_Reward) {
    if (!rod_.rewardItem || rod_.rewardItem->empty()) {
      layer_.log(std::string(kName) + ": no reward to show; the picture stays as the layout has it");
      return;
    }
    const fl::RewardItem& r = rod_.rewardItem->front();
    // Name and count share one label: five of an item read as its name followed by *5.
    if (auto info = drawRewardPicture(c, "mPic", r, 2.5))
      fl::pages::setLabel(layer_, c, "mPicName", info->name() + "*" + std::to_string(r.count));
  }
}

// Shows the details of the first reward. The optional parameter lets it take both the plain lap
// list and the rod's optional one; none and an empty list do nothing.
void OceanTrainPopups::showFirstReward(const std::optional<Rewards>& rewards) {
  if (!rewards || rewards->empty()) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->showResInfo(rewards->front().itemType, rewards->front().itemId);
}

}  // namespace events
