/*
 * Draws the shared beast from the server's answers and plays the firecracker throws at it. Entry
 * asks for the beast's state; the info answer builds the beast, starts two timers and sets it
 * walking, and the execute step shows one timer and leaves the hub when the other runs out. A tap
 * just sends a throw: bar, labels and animation wait for the throw answer, which refreshes first
 * and then plays. The NienScale flags tie refresh to the walk, and nodes made by a throw go into
 * throwNodes_ so that leaving can clear them.
 */
#include "events/voyage/HitBeastPage.h"

#include <algorithm>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/Host.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = HitBeast_pb;
// The walk covers 460 - 280 = 180 points at one height, which at 3 seconds a leg is 60 points a
// second.
constexpr host::Point kWalkStart{460, 360}, kWalkEnd{280, 360};
constexpr host::Point kCelebration{369, 377};
constexpr host::Point kGiftAway{600, 800};
constexpr double kBarScale = 4.9;
// The red envelopes the page throws over itself, made from this layout.
constexpr const char* kGifts = "NienRedEnvelope";

// Sends a thrown envelope off the screen, then takes it away.
void flyAway(const std::weak_ptr<host::Node>& held) {
  // Runs from a tap or from the gift's own timer, whichever comes first, so the envelope may
  // already be gone. Stopping its actions cancels a timer still waiting, which would otherwise
  // start a second flight.
  auto gone = held.lock();
  if (!gone) return;
  gone->stopAllActions();
  // The action belongs to the envelope, so it holds the envelope weakly; a strong pointer here
  // would make the node keep itself alive.
  gone->runAction(host::Action::sequence({host::Action::moveTo(0.5, kGiftAway), host::Action::callFunc([held] {
                                            if (auto leaving = held.lock()) leaving->removeFromParent();
                                          })}));
}
}  // namespace

// page_ has to exist before declareAnswers runs, because the answers are declared on it. The
// handlers capture this and read the state of whichever visit stands when they fire.
HitBeastPage::HitBeastPage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = "NienPage.ccbi";
  page_ = fl::CommonPage::create(layer_, kName, std::move(o));
  declareAnswers();
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); });
  page_->presses()
      .on("onHelp", [this] { fl::pages::showTableHelp(layer_, "HitNienHelp"); })
      .on("onShop", [this] { fl::pages::postChangePage(layer_, "HitBeastShopPage"); })
      .on("onRecharge", [this] { pushRechargePage(layer_); })
      .on("onClick1", [this] { hit(HitOne); })
      .on("onClick2", [this] { hit(HitTen); })
      // Decoration only: tapping an envelope sends nothing.
      .under(kGifts, "onRedClick", [](host::PageContainer& gift) { flyAway(gift.asNode()); });
  // onShop changes to this page by the same name, so it is registered along with the handler that
  // needs it.
  layer_.host().registerScriptPage("HitBeastShopPage");
}

// For 1712345678 the first six digits are 171234, reversed 432171, and that is the seed. Leading
// zeros after the reversal vanish: 1700000000 gives 000071, so 71. Six digits stay well inside 32
// bits.
std::uint32_t HitBeastPage::giftSeed(std::int64_t seconds) {
  // The clamp keeps a minus sign out of the digits, where it would turn into a wrong value in the
  // loop below; a negative time gives seed 0.
  std::string digits = std::to_string(std::max<std::int64_t>(0, seconds)).substr(0, 6);
  std::reverse(digits.begin(), digits.end());
  std::uint32_t seed = 0;
  for (char d : digits) seed = seed * 10 + static_cast<std::uint32_t>(d - '0');
  return seed;
}

// --- life cycle

void HitBeastPage::onEnter(host::PageContainer& c) {
  if (host::ScrollView* bg = c.getVarScrollView("mNienBG")) bg->setTouchEnabled(false);
  // The throws' answer is heard from entry on, as the info answer is.
  page_->answers().asked(c, OP_pb::OPCODE_HITBEAST_HIT_S);
  pb::OPHitBeastInfo m;
  m.set_version(1);
  fl::pages::ask(layer_, page_->answers(), c, OP_pb::OPCODE_HITBEAST_INFO_S, OP_pb::OPCODE_HITBEAST_INFO_C, m, false);
  fl::pages::setLabel(layer_, c, "mClick1", fl::pages::str(layer_, "@HitOne"));
  fl::pages::setLabel(layer_, c, "mClick2", fl::pages::str(layer_, "@HitTen"));
  fl::pages::setLabel(layer_, c, "mPrompt", fl::pages::str(layer_, "@Prompt"));
}

void HitBeastPage::onExit(host::PageContainer& c) {
  // Throw callbacks compare their own number with this one, so those of the visit that ends here
  // return before they touch its container.
  ++visit_;
  boolActHpyNewYear = false;
  // The next visit builds a new picture at its natural size; with these flags left set, refresh
  // would skip shrinking it.
  NienScale.boolScale5000 = NienScale.boolScale2000 = false;
  emptyBeastHolder(c);
  host::TimeCalculator& timers = layer_.host().timers();
  for (const char* key : {HitBeastLeftTimeKey, HitBeastLeftShowTimeKey})
    if (timers.hasKey(key)) timers.removeTimeCalcultor(key);
  // Weak entries: firecrackers and gifts that have already left the screen simply fail to lock and
  // are passed over.
  for (const auto& held : throwNodes_)
    if (auto node = held.lock()) {
      node->stopAllActions();
      node->removeFromParent();
    }
  throwNodes_.clear();
  // A throw cut short by leaving holds no touches.
  touch_.lift(layer_);
}

// Clears whichever figure stands, beast or celebration. The endless walk is stopped before the
// container is let go, and the holder is emptied even when neither pointer is set.
void HitBeastPage::emptyBeastHolder(host::PageContainer& c) {
  for (auto* held : {&nien_, &happyNewYear_})
    if (*held) {
      (*held)->asNode()->stopAllActions();
      *held = nullptr;
    }
  if (host::Node* holder = c.getVarNode("mNienPic")) holder->removeAllChildren();
}

void HitBeastPage::onExecute(host::PageContainer& c) {
  if (fl::Common* common = layer_.module<fl::Common>())
    fl::pages::setLabel(layer_, c, "mCountDown", common->secondToDateXXYY(common->getLeftTimeByKey(HitBeastLeftTimeKey)));
  host::TimeCalculator& timers = layer_.host().timers();
  // The timer exists from the info answer on. Without the hasKey test a page still waiting for
  // that answer could be taken for one whose time is up.
  if (timers.hasKey(HitBeastLeftShowTimeKey) && timers.getTimeLeft(HitBeastLeftShowTimeKey) <= 0) removeFromHub(layer_, c.getTag());
}

// --- throws

void HitBeastPage::hit(HitType type) {
  // Kept on the page because playThrow reads the kind from here when the answer comes, not from
  // the answer.
  HitInfo.hitType = type;
  pb::OPHitBeast m;
  m.set_type(type);
  fl::pages::ask(layer_, page_->answers(), OP_pb::OPCODE_HITBEAST_HIT_S, OP_pb::OPCODE_HITBEAST_HIT_C, m, false);
}

void HitBeastPage::declareAnswers() {
  page_->answers().on<pb::OPHitBeastInfoRet>(OP_pb::OPCODE_HITBEAST_INFO_S,
                                             [this](host::PageContainer& c, const pb::OPHitBeastInfoRet& m) {
                                               // In these answers a status of 0 means failure; the
                                               // beast already drawn stays as it is.
                                               if (m.status() == 0) return layer_.log("error to get data");
                                               // A second info answer in one visit would otherwise
                                               // put another beast on top of the first.
                                               emptyBeastHolder(c);
                                               const pb::HitBeastBasicInfo& info = m.hitbeastbasicinfo();
                                               // With no hit points left no beast is made; refresh
                                               // puts up the celebration instead.
                                               if (info.currentbeastblood() != 0) {
                                                 nien_ = layer_.host().createContainer("NienPic.ccbi");
                                                 if (host::Node* holder = c.getVarNode("mNienPic"))
                                                   holder->addChild(nien_->asNode());
                                               }
                                               refresh(c, info, true);
                                               host::TimeCalculator& timers = layer_.host().timers();
                                               timers.createTimeCalcultor(HitBeastLeftTimeKey, m.lefttime());
                                               timers.createTimeCalcultor(HitBeastLeftShowTimeKey, m.leftshowendtime());
                                               // Comes after refresh, which decides between beast
                                               // and celebration; walk does nothing for the latter.
                                               walk();
                                             });
  // Every throw goes and every answer plays one, all of the kind tapped
  // last. Each throw answer is taken whenever it comes: one that comes again
  // plays again, and one to a throw of a visit left plays on the visit that
  // stands. It carries nothing of the player's to record.
  page_->answers()
      .onceAskedEach<pb::OPHitBeastRet>(OP_pb::OPCODE_HITBEAST_HIT_S,
                                        [this](host::PageContainer& c, const pb::OPHitBeastRet& m) {
                                          // Before the beast is drawn a throw has nothing to change or to land on.
                                          const bool drawn = nien_ || happyNewYear_;
                                          // Refreshing first means the bar and the button states
                                          // change as the firecracker takes off, not when it
                                          // lands.
                                          refresh(c, m.hitbeastbasicinfo(), drawn);
                                          // Chosen after refresh, so the throw that takes the last
                                          // hit points already flies at the celebration.
                                          const auto& target = boolActHpyNewYear ? happyNewYear_ : nien_;
                                          if (target) playThrow(c, target);
                                        })
      .takenWhenever();
}

// Updates labels and buttons on every call, but the beast, its size and the bar only when
// withBeast is set and there is a total. The firecracker count comes from the player's own tool
// data, not from info; a tool the player lacks counts as 0.
void HitBeastPage::refresh(host::PageContainer& c, const pb::HitBeastBasicInfo& info, bool withBeast) {
  using fl::pages::setLabel;
  const int current = info.currentbeastblood(), total = info.totalbeastblood();
  setLabel(layer_, c, "mLuckyValue", std::to_string(info.playerinfo().luckypoint()));
  setLabel(layer_, c, "mServiceRank", std::to_string(info.playerinfo().rank()));
  setLabel(layer_, c, "mExpText", std::to_string(current) + "/" + std::to_string(total));
  const host::ToolInfo* tool = layer_.host().serverData().getUserToolInfoByItemId(FirecrackersToolItemID);
  const long long crackers = tool ? tool->count() : 0;
  setLabel(layer_, c, "mFireCrackerNum", fl::pages::langString(layer_, "@FireCrackerLeft", {host::Value(static_cast<double>(crackers))}));
  fl::pages::setEnabled(layer_, c, "mClickBtn1", crackers >= 1);
  fl::pages::setEnabled(layer_, c, "mClickBtn2", crackers > 9);
  // Without a total there is no share of hit points to show.
  if (!withBeast || total <= 0) return;
  // The cast matters: dividing the integers would give 0 for every value below the total and set
  // off the celebration too early.
  const double ratio = static_cast<double>(current) / total;
  // Taken before the holder may be emptied below; the branch that empties it does not use the
  // pointer again.
  host::Node* picture = nien_ ? nien_->getVarNode("mPicNode") : nullptr;
  // An exact comparison is sound here, as 0 divided by a positive total is exactly 0. The flag
  // keeps later answers at zero from building the celebration again.
  if (ratio == 0 && !boolActHpyNewYear) {
    emptyBeastHolder(c);
    happyNewYear_ = layer_.host().createContainer("NienPic2.ccbi");
    if (host::Node* holder = c.getVarNode("mNienPic")) holder->addChild(happyNewYear_->asNode());
    boolActHpyNewYear = true;
    happyNewYear_->runAnimation("Timeline1");
    happyNewYear_->asNode()->setPosition(kCelebration);
  } else if (ratio <= NienScale.scaleValue2 && !NienScale.boolScale2000) {
    if (picture) picture->setScale(static_cast<float>(NienScale.nienScale2000));
    // Both flags are set, since a beast at 0.15 has passed both marks. With the first one left
    // false, the next refresh would fall into the branch below and grow the beast from 0.5 back to
    // 0.8.
    NienScale.boolScale2000 = NienScale.boolScale5000 = true;
  } else if (ratio <= NienScale.scaleValue1 && !NienScale.boolScale5000) {
    if (picture) picture->setScale(static_cast<float>(NienScale.nienScale5000));
    NienScale.boolScale5000 = true;
  }
  if (host::Node* bar = c.getVarNode("mExp")) {
    const float scale = static_cast<float>(ratio * kBarScale);
    // The marker sits at the bar's right end. The content size is unscaled, so it is multiplied by
    // the scale: a bar 100 wide at half hit points puts the marker 245 points to the right of the
    // bar's position.
    bar->setScaleX(scale);
    if (host::Node* marker = c.getVarNode("mExpBanner1"))
      marker->setPosition({bar->getPosition().x + bar->getContentSize().width * scale, marker->getPosition().y});
  }
  fl::pages::setVisible(layer_, c, "mExpBanner1", ratio > 0);
  fl::pages::setVisible(layer_, c, "mExpBanner2", ratio > 0);
}

// The smaller stage is asked first because its flag implies the other one as well.
float HitBeastPage::facingScale() const {
  if (NienScale.boolScale2000) return static_cast<float>(NienScale.nienScale2000);
  if (NienScale.boolScale5000) return static_cast<float>(NienScale.nienScale5000);
  return 1.0f;
}

// Loops for 6 seconds a round: face one way, 3 seconds out, face the other way, 3 seconds back.
// Needs the beast to be in place and does nothing once the celebration stands.
void HitBeastPage::walk() {
  if (boolActHpyNewYear || !nien_) return;
  host::Node* beast = nien_->asNode().get();
  beast->setPosition(kWalkStart);
  // Held weakly, as the endless action would otherwise keep the beast's container alive after the
  // page has dropped it.
  std::weak_ptr<host::PageContainer> held = nien_;
  auto face = [this, held](float sign) {
    return host::Action::callFunc(guard_.wrap([this, held, sign] {
      auto nien = held.lock();
      if (!nien) return;
      // Mirroring is done with the sign of the horizontal scale, so the stage's size has to be
      // multiplied in; a bare 1 or -1 would stretch a shrunken beast to full width at the first
      // turn.
      if (host::Node* picture = nien->getVarNode("mPicNode")) picture->setScaleX(sign * facingScale());
      nien->runAnimation("Timeline1");
    }));
  };
  beast->runAction(host::Action::repeatForever(host::Action::sequence(
      {face(1), host::Action::moveTo(3, kWalkEnd), face(-1), host::Action::moveTo(3, kWalkStart)})));
}

// Plays one throw in two beats: the landing after 1 second, then the finish 0.5 seconds later for
// ten and 0.2 for one. The finish drops the gift, and showGift is what frees the touches blocked
// here.
void HitBeastPage::playThrow(host::PageContainer& c, const std::shared_ptr<host::PageContainer>& target) {
  const bool ten = HitInfo.hitType == HitTen;
  host::Node* from = c.getVarNode(ten ? "mClick2" : "mClick1");
  std::shared_ptr<host::Node> pageNode = c.asNode();
  if (!from || !pageNode) return;
  // Blocked only after the checks above, since a return there would leave nobody to lift it.
  touch_.block(layer_);
  auto cracker = layer_.host().createContainer(ten ? "NienFireCracker.ccbi" : "NienFireCracker2.ccbi");
  std::shared_ptr<host::Node> crackerNode = cracker->asNode();
  const host::Point start = from->getPosition(), aim = target->asNode()->getPosition();
  crackerNode->setPosition(start);
  pageNode->addChild(crackerNode);
  throwNodes_.push_back(crackerNode);
  // The flight lasts 1 second, the same as the first delay below. The jump is relative: from (100,
  // 100) to a target at (400, 360) it moves by (300, 460), ending 200 points above the target's
  // position as it was at the throw.
  crackerNode->runAction(host::Action::jumpBy(1, {aim.x - start.x, aim.y - start.y + 200}, 250, 1));
  // The beats of the throw run on a node of their own, so removing the
  // firecracker does not cut them short.
  std::shared_ptr<host::Node> beats = layer_.host().createNode();
  pageNode->addChild(beats);
  throwNodes_.push_back(beats);
  const int visit = visit_;
  host::PageContainer* page = &c;
  // walker is empty when the celebration stands, and pauseWalk then does nothing; hit may be
  // either figure.
  std::weak_ptr<host::PageContainer> walker = nien_, hit = target;
  auto pauseWalk = [walker](bool pause) {
    if (auto nien = walker.lock()) pause ? nien->asNode()->pauseSchedulerAndActions() : nien->asNode()->resumeSchedulerAndActions();
  };
  auto land = guard_.wrap([this, visit, cracker, pauseWalk, hit, ten] {
    // This test also guards the bare page pointer in finish, which is not used once the visit has
    // ended.
    if (visit != visit_) return;
    pauseWalk(true);
    if (ten) {
      // Ten firecrackers vanish on landing and the target shows the hit; a single one stays to
      // play its own animation and is removed in finish.
      cracker->asNode()->removeFromParent();
      if (auto t = hit.lock()) t->runAnimation("Timeline2");
    } else {
      cracker->runAnimation("Timeline1");
    }
  });
  auto finish = guard_.wrap([this, visit, cracker, pauseWalk, hit, page, beats, ten] {
    if (visit != visit_) return;
    if (!ten) cracker->asNode()->removeFromParent();
    pauseWalk(false);
    // Back to the timeline that both the walking beast and the celebration run normally.
    if (auto t = hit.lock()) t->runAnimation("Timeline1");
    showGift(*page, ten ? 1.0f : 0.5f);
    beats->removeFromParent();
  });
  beats->runAction(host::Action::sequence({host::Action::delay(1), host::Action::callFunc(land),
                                           host::Action::delay(ten ? 0.5 : 0.2), host::Action::callFunc(finish)}));
}

void HitBeastPage::showGift(host::PageContainer& c, float scale) {
  host::RandomSource& random = layer_.host().random();
  // The drop point follows from the seed: a draw of 100 puts the envelope at x = 169 + 100 = 269.
  random.seed(giftSeed(layer_.host().gamePrecedure().getLocalTime()));
  const int r = random.uniform(0, 300);
  auto gift = layer_.host().createContainer(std::string(kGifts) + ".ccbi");
  std::shared_ptr<host::Node> node = gift->asNode();
  node->setScale(scale);
  node->setPosition({static_cast<float>(169 + r), 527});
  if (auto pageNode = c.asNode()) pageNode->addChild(node);
  // Drops entries whose nodes are gone, so the list does not grow with every throw of a long
  // visit.
  std::erase_if(throwNodes_, [](const std::weak_ptr<host::Node>& w) { return w.expired(); });
  throwNodes_.push_back(node);
  touch_.lift(layer_);
  std::weak_ptr<host::Node> held = node;
  gift->registerFunctionHandler(guard_.wrap(page_->presses().rows(kGifts, {})));
  // An envelope nobody taps leaves by itself after 5 seconds.
  node->runAction(host::Action::sequence({host::Action::delay(5), host::Action::callFunc([held] { flyAway(held); })}));
}

}  // namespace events
