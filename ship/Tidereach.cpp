/*
 * Runs the ships and scenery behind the main page from hooks that the constructor registers. The
 * first entry builds background, city and ships through init; later entries rebuild just the own
 * ship, until leaving the main frame clears the flag and the next entry builds everything anew.
 * The execute hooks advance the two drifting slots by frame time, and a slot whose run is over
 * draws another record and starts again. Slots hold raw node pointers into the current background,
 * so the two have to be replaced together.
 */
#include "ship/Tidereach.h"

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "ship/ShipInstructionSys.h"
#include "ship/TidepathPopupPage.h"
#include "host/ServerDateManager.h"

namespace ship {

namespace {
// Possible durations of one crossing, in the unit of getFrameTime. initOtherPlayerShip draws an
// index from 0 to 5, so a change in the number of entries needs a change there too.
constexpr int kRunLengths[] = {10, 30, 50, 60, 80, 120};
// The distance between the two start positions: 900 - (-150) = 1050. Changing one of the three
// means adjusting the others.
constexpr double kCrossing = 1050;
constexpr double kLeftStart = -150;
constexpr double kRightStart = 900;

// A setting that does not parse as a number gives the fallback.
double settingValue(fl::FeatureLayer& layer, const std::string& key, double fallback) {
  return fl::toNumber(layer.host().settings().getSetting(key)).value_or(fallback);
}

void setX(host::Node* node, double x) {
  if (!node) return;
  host::Point p = node->getPosition();
  p.x = static_cast<float>(x);
  node->setPosition(p);
}
}  // namespace

Tidereach::Tidereach(fl::FeatureLayer& layer) : layer_(layer), presses_(layer, kName) {
  layer_.require(TidepathPopupPage::kName);
  // The ship cells' one button.
  presses_.on("onShipPic", [this](host::PageContainer& cell) { onShipPic(cell); });
  // The flag is raised last because it decides between the full build and the refresh. A refresh
  // picks up a changed skin and leaves the drifting ships where they are.
  layer_.setHook("Global_NotifyEnterMainPage", [this](const host::Args&) -> host::Value {
    if (!hasEnterMainPage)
      init();
    else
      loadSelfShip();
    if (ShipInstructionSys* tutorial = layer_.module<ShipInstructionSys>()) tutorial->start();
    hasEnterMainPage = true;
    return {};
  });
  layer_.setHook("Global_NotifyExitMainPage", [](const host::Args&) -> host::Value { return {}; });
  layer_.setHook("Global_NotifyExecuteMainPage", [this](const host::Args&) -> host::Value {
    execute();
    return {};
  });
  layer_.setHook("Global_NotifyExecuteMainFrame", [this](const host::Args&) -> host::Value {
    if (hasEnterMainPage) execute();
    return {};
  });
  // Lowering the flag also stops the main frame's execute hook above from moving ships until the
  // page is entered again.
  layer_.setHook("Global_NotifyExitMainFrame", [this](const host::Args&) -> host::Value {
    hasEnterMainPage = false;
    return {};
  });
  // Arguments are the skeleton name, the scale (1 if it is no number) and an optional container to
  // build into.
  layer_.setHook("createOneShip", [this](const host::Args& args) -> host::Value {
    const auto name = fl::pages::textArg(fl::pages::arg(args, 0));
    const double scale = fl::toNumber(fl::pages::arg(args, 1)).value_or(1);
    host::PageContainer* holder = fl::pages::arg(args, 2).asContainer();
    host::Node* node = holder ? holder->asNode().get() : nullptr;
    auto cell = createOneShip(name.value_or(""), scale, node);
    host::PageContainer* made = cell.get();
    // A cell in a node's tree lives with the tree.
    if (!node) looseShips_.push_back(std::move(cell));
    return host::Value(made);
  });
}

bool Tidereach::reachTidepathLevel() {
  // A missing limit counts as 0.
  const auto level = fl::pages::settingNumber(layer_, "ShipEnhance_Limit_Level");
  return layer_.host().serverData().getUserBasicInfo().level() >= level.value_or(0);
}

Tidereach::ShipLook Tidereach::getDefaultShip() {
  return {layer_.host().settings().getSetting("SE_defualt_spineship"),
          settingValue(layer_, "SE_defualt_spineshipScale", 1)};
}

Tidereach::ShipLook Tidereach::getSelfShipName() {
  host::ShipViews& views = layer_.host().shipViews();
  const int skin = views.getActivedSuitEffect();
  // An active skin whose id has no row falls through to the default look as well.
  if (skin > 0)
    if (auto row = views.getItemByID(skin)) return {row->spineName, row->spineScale};
  return getDefaultShip();
}

std::shared_ptr<host::PageContainer> Tidereach::createOneShip(const std::string& shipName, double shipScale,
                                                              host::Node* shipNode) {
  auto cell = layer_.host().createContainer(kShipCell);
  cell->registerFunctionHandler(guard_.wrap(presses_.routed(fl::LifeCycle())));
  // If no skeleton can be created, the cell is still returned, just without a ship in it.
  if (auto spine = layer_.host().spines().create("spine/Ship/" + shipName, shipName)) {
    if (host::Node* holder = cell->getVarNode("mShip")) holder->addChild(spine->node());
    spine->runAnimation(1, "Idle", -1);
    spine->node()->setScale(static_cast<float>(shipScale));
  }
  // Without a node the returned pointer is what keeps the cell alive, so the caller has to store
  // it.
  if (shipNode) {
    shipNode->removeAllChildren();
    shipNode->addChild(cell->asNode());
  }
  return cell;
}

// --- the sea view

void Tidereach::init() {
  host::PageContainer* frame = layer_.host().mainFrame().getMainFrameContainer();
  host::Node* holder = frame ? frame->getVarNode("mMainFrameBG") : nullptr;
  background = layer_.host().createContainer(kBackground);
  if (holder) {
    holder->removeAllChildren();
    holder->addChild(background->asNode());
  }
  // The old slots point at nodes of the previous background and must be emptied before anything
  // moves them. Below the required level they stay empty and execute passes over them.
  for (Slot& s : ships) s = Slot{};
  selfShip.reset();
  runCityAnimation();
  loadSelfShip();
  if (reachTidepathLevel()) {
    ships[0].node = background->getVarNode("mShipNode1");
    ships[1].node = background->getVarNode("mShipNode2");
    initOtherPlayerShip(0);
    initOtherPlayerShip(1);
  }
}

void Tidereach::runCityAnimation() {
  if (!background) return;
  // Both layers share the number and differ in the suffix: 3 loads MainFrameCityA03a.ccbi and
  // MainFrameCityA03b.ccbi.
  curCity = layer_.host().random().uniform(1, 5);
  // Held weakly because the callback below belongs to an action on this background's own node; a
  // strong pointer there would let the background keep itself alive.
  const std::weak_ptr<host::PageContainer> owner = background;
  for (int layerNo : {1, 2}) {
    host::Node* node = background->getVarNode("mCityNode" + std::to_string(layerNo));
    if (!node) continue;
    // Back to the start for each cycle: the first layer ends at 650 - 1300 = -650 and the second
    // at 650 - 1600 = -950.
    setX(node, 650);
    node->removeAllChildren();
    auto city = layer_.host().createContainer("MainFrameCityA0" + std::to_string(curCity) + (layerNo == 1 ? "a" : "b") + ".ccbi");
    node->addChild(city->asNode());
    if (layerNo == 1) {
      node->runAction(host::Action::moveBy(180, {-1300, 0}));
    } else {
      // The next cycle starts when the slower layer ends, while its background lives.
      node->runAction(host::Action::sequence({host::Action::moveBy(180.1, {-1600, 0}), host::Action::callFunc([this, owner] {
                                                // Comparing with the current background keeps a
                                                // callback from a replaced one from restarting the
                                                // new one's city.
                                                if (owner.lock() && owner.lock() == background) runCityAnimation();
                                              })}));
    }
  }
}

void Tidereach::loadSelfShip() {
  if (!background || !reachTidepathLevel()) return;
  ShipLook look = getSelfShipName();
  // The look's own scale and the position's scale multiply: 0.5 with a setting of 0.8 gives 0.4.
  look.scale *= settingValue(layer_, "TidepathShip_middleScale", 1);
  selfShip = createOneShip(look.name, look.scale, background->getVarNode("mShipNodeMe"));
  fl::pages::setVisible(layer_, *selfShip, "mNameNode", false);
}

// Draws without repeats: the indexes lie in a bag, a drawn one is removed, and the bag is refilled
// once empty. With three records the bag is 0, 1, 2; drawing position 1 leaves 0, 2. The bag
// outlives init, so a rebuilt sea goes on with the rest of it.
std::optional<host::SeaRouteShip> Tidereach::randomSelectOneShip() {
  host::ShipViews& views = layer_.host().shipViews();
  if (!shipIndexs || shipIndexs->empty()) {
    shipIndexs.emplace();
    for (int i = 0; i < views.getTidespanShipInfoSize(); ++i) shipIndexs->push_back(i);
  }
  // Still empty after the refill means there are no records; the draw below would otherwise get
  // the range 0 to -1.
  if (shipIndexs->empty()) return std::nullopt;
  const int at = layer_.host().random().uniform(0, static_cast<int>(shipIndexs->size()) - 1);
  const int index = (*shipIndexs)[static_cast<std::size_t>(at)];
  shipIndexs->erase(shipIndexs->begin() + at);
  const host::SeaRouteShip* record = views.getTidespanShipByIndex(index);
  return record ? std::optional(*record) : std::nullopt;
}

void Tidereach::initOtherPlayerShip(int slot) {
  Slot& s = ships[slot];
  host::RandomSource& random = layer_.host().random();
  const int total = kRunLengths[random.uniform(0, 5)];
  auto record = randomSelectOneShip();
  // Without a record the slot stays as it was. One that already has a ship keeps its expired time
  // and tries again at the next execute; one that never had a ship stays empty until init runs
  // again.
  if (!record) return;
  const bool left2right = random.uniform(0, 1) == 0;
  setX(s.node, left2right ? -100 : kRightStart);
  ShipLook look = getDefaultShip();
  // A ship type without a row sails with the default look.
  if (auto row = layer_.host().shipViews().getItemByID(record->shiptype())) look = {row->spineName, row->spineScale};
  look.scale *= settingValue(layer_, slot == 0 ? "TidepathShip_frontScale" : "TidepathShip_backScale", 1);
  s.cell = createOneShip(look.name, look.scale, s.node);
  // The name label can be of either kind in the layout, so the setter is chosen by what the cell
  // has.
  if (s.cell->getVarLabelTTF("mName"))
    fl::pages::setTTFLabel(layer_, *s.cell, "mName", record->name());
  else
    fl::pages::setLabel(layer_, *s.cell, "mName", record->name());
  if (host::Node* plate = s.cell->getVarNode("mNameNode")) {
    host::Point p = plate->getPosition();
    // Slot 0 is the front ship and gets the higher, larger name plate; slot 1 is the back one.
    p.y = slot == 0 ? 60 : 0;
    plate->setPosition(p);
    plate->setScale(slot == 0 ? 0.8f : 0.6f);
  }
  s.shipinfo = *record;
  s.time = 0;
  s.totaltime = total;
  s.left2right = left2right;
}

void Tidereach::setShipPosition(int slot) {
  Slot& s = ships[slot];
  s.time += layer_.host().gamePrecedure().getFrameTime();
  if (s.time < s.totaltime) {
    // Position follows from elapsed time, not from the last position. After 10 of 30, d is 1050 *
    // 10 / 30 = 350, which puts a ship from the left at 200 and one from the right at 550.
    const double d = kCrossing * s.time / s.totaltime;
    setX(s.node, s.left2right ? kLeftStart + d : kRightStart - d);
  } else {
    initOtherPlayerShip(slot);
  }
}

void Tidereach::execute() {
  if (!reachTidepathLevel()) return;
  // A slot that never had a ship is not moved.
  for (int slot : {0, 1})
    if (ships[slot].cell) setShipPosition(slot);
}

void Tidereach::onShipPic(host::PageContainer& cell) {
  // The cell is recognised by its address. Cells built through the createOneShip hook match
  // neither the own ship nor a slot, so tapping them does nothing.
  if (selfShip.get() == &cell) return onSelfShipClicked();
  for (Slot& s : ships) {
    if (s.cell.get() != &cell || !s.shipinfo) continue;
    // The popup gets a copy of the record, so it keeps showing the tapped player after the slot
    // has moved on to another ship.
    fl::pages::open<TidepathPopupPage>(layer_, TidepathPopupPage::Opening{*s.shipinfo});
    return;
  }
}

void Tidereach::onSelfShipClicked() {
  if (!reachTidepathLevel()) {
    layer_.host().messageBox().Msg_Box(fl::pages::langString(
        layer_, "@ShipEnhanceLevel", {host::Value(fl::pages::settingNumber(layer_, "ShipEnhance_Limit_Level").value_or(0))}));
    return;
  }
  host::BlackBoard& board = layer_.host().board();
  // The index has to be on the board before the page change is posted, so that it is there when
  // the team page opens.
  board.setField("TeamShowIndex", board.getField("mainPageShipEnhanceTag"));
  fl::pages::postChangePage(layer_, "TeamPage");
}

}  // namespace ship
