/*
 * Builds an island from its layout, puts a slot container into each slot node it finds, and draws
 * a range of points into those slots. Loading creates the slots, so it comes before any drawing,
 * and a refresh hides the slots its range does not reach. Timeline ends are reported through the
 * slot listener, while walking figures finish in a callback. Slots count from 1, so entry 0 of the
 * slot arrays stays unused.
 */
#include "modes/raids/NewSnatchIslandContainer.h"

#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

constexpr host::Color3B kSelfColour{255, 136, 17};
constexpr host::Color3B kEnemyColour{255, 0, 0};
constexpr double kWalkSeconds = 1;
// Negative, so figures walk to the left: one starting at x 200 ends at 0, one starting at 0 ends
// at -200.
constexpr float kWalkDistance = -200;
constexpr float kFigureScale = 0.2f;

}  // namespace

NewSnatchIslandContainer::NewSnatchIslandContainer(fl::FeatureLayer& layer,
                                                   host::PageContainer::EventHandler functionListener,
                                                   host::PageContainer::EventHandler islandListener)
    : layer_(layer), functionListener_(std::move(functionListener)), islandListener_(std::move(islandListener)) {
  load();
}

std::string NewSnatchIslandContainer::islandPicture(int mineId) {
  // Pictures are numbered against the mine ids: mine 1 gives 4 - 1 = 3, so u_LootNewPic03.png, and
  // mine 3 gives 01.
  return "mainScene/u_LootNewPic0" + std::to_string(4 - mineId) + ".png";
}

std::string NewSnatchIslandContainer::background(int mineId) {
  // 97 is the letter a, so mine 1 gives 97 + 3 - 1 = 99, the letter c, and mine 3 gives a. The
  // cast turns the sum back into a character; as an int it could not be joined to the string.
  return std::string("mainScene/u_LootNewBG02") + static_cast<char>(97 + 3 - mineId) + ".jpg";
}

void NewSnatchIslandContainer::load() {
  if (ccbContainer) ccbContainer->asNode()->removeAllChildren();
  ccbContainer = layer_.host().createContainer(ccbiFile);
  // step() is built on this width, so the layout has to be loaded before an island is placed or
  // scrolled by a step.
  const host::Size size = ccbContainer->asNode()->getContentSize();
  width = size.width;
  height = size.height;
  addResources();
  ccbContainer->registerFunctionHandler(islandListener_);
}

void NewSnatchIslandContainer::addResources() {
  for (int k = 1; k <= kSlots; ++k) {
    // Cleared first, so that a slot whose node is missing stays null and is skipped by everything
    // that goes through slot().
    slots_[k].reset();
    host::Node* node = ccbContainer->getVarNode("mNode" + std::to_string(k));
    if (!node) continue;
    node->removeAllChildren();
    auto slot = layer_.host().createContainer(islandCcbifile);
    slot->registerFunctionHandler(functionListener_);
    // The tag is how the page learns which slot was tapped or has ended its timeline.
    slot->setTag(k);
    slot->asNode()->setTag(k);
    // Read while the slot is fresh, before refreshResource can recolour the label; afterwards the
    // layout's colour could no longer be told from an owner's.
    if (host::Label* name = slot->getVarLabelTTF("mName")) nameColours_[k] = name->getColor();
    node->addChild(slot->asNode());
    slots_[k] = std::move(slot);
  }
}

host::PageContainer* NewSnatchIslandContainer::slot(int index) const {
  // Out-of-range indexes give null, among them the 0 that the page's slotOf returns when there is
  // no point.
  return index >= 1 && index <= kSlots ? slots_[index].get() : nullptr;
}

void NewSnatchIslandContainer::scrollToRight() {
  if (ccbContainer) ccbContainer->asNode()->runAction(host::Action::moveBy(kScrollSeconds, {step(), 0}));
}

void NewSnatchIslandContainer::scrollToLeft() {
  if (ccbContainer) ccbContainer->asNode()->runAction(host::Action::moveBy(kScrollSeconds, {-step(), 0}));
}

// Shifts the island at once, without an action; page turns use it to place islands that are out of
// view.
void NewSnatchIslandContainer::moveBy(float distance) {
  if (!ccbContainer) return;
  auto node = ccbContainer->asNode();
  const host::Point at = node->getPosition();
  node->setPosition({at.x + distance, at.y});
}

void NewSnatchIslandContainer::refreshPage(int mineId, const std::vector<NewSnatchWar_pb::ResourceInfo>& resourceInfos,
                                           const std::vector<int>& ownerTypes, int begin, int theEnd) {
  fl::pages::setSprite(layer_, *ccbContainer, "mIslandBG", background(mineId));
  for (int k = 1; k <= kSlots; ++k) {
    // With begin 11, slot 3 shows point 13, which is element 12 of the list.
    const int point = begin + k - 1;
    host::Node* node = ccbContainer->getVarNode("mNode" + std::to_string(k));
    // A point the list lacks is left out as if the page ended before it.
    const bool shown = point <= theEnd && point >= 1 && point <= static_cast<int>(resourceInfos.size());
    if (shown) {
      // An owner list shorter than the points is allowed: the points beyond it are drawn as
      // kOther.
      const int owner = point <= static_cast<int>(ownerTypes.size()) ? ownerTypes[point - 1] : kOther;
      refreshResource(mineId, owner, k, resourceInfos[point - 1]);
    }
    if (node) node->setVisible(shown);
  }
}

void NewSnatchIslandContainer::refreshResource(int mineId, int ownerType, int index,
                                               const NewSnatchWar_pb::ResourceInfo& info) {
  host::PageContainer* c = slot(index);
  if (!c) return;
  const std::string picture = islandPicture(mineId);
  fl::pages::setSprite(layer_, *c, "mIslandPic", picture);
  fl::pages::setSprite(layer_, *c, "mIslandPicLight", picture);
  // The light is added at full strength over the destination colour scaled by the destination's
  // alpha.
  if (host::Sprite* light = c->getVarSprite("mIslandPicLight"))
    layer_.host().sceneEffects().setBlendFunc(*light, host::GL_ONE, host::GL_DST_ALPHA);
  if (host::Label* name = c->getVarLabelTTF("mName")) {
    fl::pages::setTTFLabel(layer_, *c, "mName", info.playername());
    // Set on each redraw, because a slot is reused for other points and would otherwise keep the
    // last owner's colour.
    name->setColor(ownerType == kSelf    ? kSelfColour
                   : ownerType == kEnemy ? kEnemyColour
                                         : nameColours_[index]);
  }
  fl::pages::setLabel(layer_, *c, "mNumber", std::to_string(kit::pointNumber(info.id(), mineId)));
  // A player id of -1 marks an empty point, which has no holding time or battle rate to show.
  if (info.playerid() == -1) {
    fl::pages::setVisible(layer_, *c, "mTime", false);
    return;
  }
  fl::pages::setVisible(layer_, *c, "mTime", true);
  fl::pages::setLabel(layer_, *c, "mTime",
                      fl::Common::secondsToHHMMSS(info.takentime()) + "\n" +
                          fl::pages::str(layer_, "@GoalFightForce") + ": " + fl::numberToText(info.battlerate()) +
                          "%");
}

void NewSnatchIslandContainer::highlightResource(int index) {
  host::PageContainer* c = slot(index);
  if (!c) return;
  // The flag goes up before the timeline starts, since the page tells by it which animation has
  // ended. A missing slot returns earlier and leaves no flag behind.
  kit::setBoard(layer_, kHighlightKey, "true");
  c->runAnimation("Timeline3");
}

bool NewSnatchIslandContainer::runOccupyAnimation(int index) {
  host::PageContainer* c = slot(index);
  if (!c) return false;
  c->runAnimation("Timeline1");
  return true;
}

std::shared_ptr<host::Node> NewSnatchIslandContainer::walker(int index, host::Point from, const char* path,
                                                           const char* name) {
  host::Node* node = ccbContainer ? ccbContainer->getVarNode("mNode" + std::to_string(index)) : nullptr;
  if (!node) return nullptr;
  auto plain = layer_.host().createNode();
  plain->setPosition(from);
  auto figure = layer_.host().spines().create(path, name);
  if (!figure) return nullptr;
  figure->node()->setScale(kFigureScale);
  plain->addChild(figure->node());
  figure->runAnimation(1, name, -1);
  // Attached last, so a figure that could not be created leaves nothing in the slot.
  node->addChild(plain);
  return plain;
}

void NewSnatchIslandContainer::walk(const std::shared_ptr<host::Node>& node, std::function<void()> then) {
  // The action belongs to the node, so a strong pointer inside its callback would make the node
  // keep itself alive.
  std::weak_ptr<host::Node> weak = node;
  node->runAction(host::Action::sequence(
      {host::Action::moveBy(kWalkSeconds, {kWalkDistance, 0}),
       host::Action::callFunc(guard_.wrap([weak, then = std::move(then)] {
         if (auto n = weak.lock()) {
           n->stopAllActions();
           n->removeFromParent();
         }
         then();
       }))}));
}

bool NewSnatchIslandContainer::runPreSnatchAnimation(int index) {
  // The walk ends in the slot's timeline, whose end the view waits for.
  if (!slot(index)) return false;
  auto plain = walker(index, {200, -45}, "spine/Loot/Loot_tavik", "Loot_sp_tavik");
  if (!plain) return false;
  walk(plain, [this, index] {
    // The slot is looked up again when the walk ends rather than held as a pointer across it.
    if (host::PageContainer* c = slot(index)) c->runAnimation("Timeline2");
  });
  return true;
}

bool NewSnatchIslandContainer::runPostSnatchAnimation(int index, std::function<void()> done) {
  auto plain = walker(index, {0, -45}, "spine/Loot/Loot_tukko", "Loot_sp_tukko");
  if (!plain) return false;
  walk(plain, [this, done = std::move(done)] {
    if (done) done();
    // The island page takes the pop of this name as its signal to redraw and to end the animating
    // state.
    fl::pages::postPopPage(layer_, kRefreshPage);
  });
  return true;
}

}  // namespace modes
