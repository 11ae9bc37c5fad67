/*
 * Runs the page that advances one fruit by spending a tool and, where the cost names one, a second
 * fruit. onEnter settles which fruits are meant from the board and the chooser, then asks the
 * server for the state. The answer fills current and ConsumeToolInfo, from which the drawing
 * methods show levels and cost. onProgressNox tests what was drawn and sends the advance with
 * touches blocked. Its answer takes the spent fruit out of the bag, plays an effect and only then
 * redraws the page.
 */
#include "items/noxpod/NoxpodAdvancePage.h"

#include <algorithm>
#include <array>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "framework/common/OutsideNumbers.h"
#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "items/noxpod/NoxpodSelectPage.h"
#include "host/ServerDateManager.h"

namespace items {

namespace pb = NoxpodAdvance_pb;

namespace {
constexpr host::Color3B kGreen{0, 255, 0};
constexpr host::Color3B kRed{255, 0, 0};
// In the order of the values array in drawLevels: the advance level, four current values, four
// next values. Change both together, as they are matched by index.
constexpr const char* kLevelLabels[] = {"mInfoText",  "mGongText1", "mFangText1", "mTiText1", "mYiText1",
                                        "mGongText2", "mFangText2", "mTiText2",   "mYiText2"};

// Three numbers "a:b:c"; nullopt when the entry is not that.
std::optional<std::array<std::int64_t, 3>> triple(const std::string& entry) {
  const std::vector<std::string> parts = fl::Split(entry, ":");
  // Parts after the third are ignored: "3:105:20:9" gives 3, 105 and 20, while "3:105" gives
  // nullopt.
  if (parts.size() < 3) return std::nullopt;
  std::array<std::int64_t, 3> out{};
  for (std::size_t i = 0; i < 3; ++i) {
    const auto n = fl::toInteger<std::int64_t>(parts[i]);
    // One part that is no integer rejects the whole entry, so a caller never gets a half-filled
    // triple.
    if (!n) return std::nullopt;
    out[i] = *n;
  }
  return out;
}

// A type or item id of the cost table; one past int's range names none (0),
// since held to the range it would name another item.
int narrow(std::int64_t n) { return fl::narrowed<int>(n).value_or(0); }

std::string plus(std::int64_t n) { return "+" + std::to_string(n); }
}  // namespace

// Reads the cost as "tool,fruit", each "type:id:count". "3:105:20,4:210:1" gives 20 of tool 105
// and 1 of fruit 210. An entry that is missing or malformed leaves its three fields at the
// defaults of ConsumeTools, independently of the other entry. The page takes a fruitItemId of 0 to
// mean that no fruit is spent.
ConsumeTools parseConsumeTools(const std::string& needTools) {
  ConsumeTools t;
  const std::vector<std::string> entries = fl::Split(needTools, ",");
  if (!entries.empty()) {
    if (const auto tool = triple(entries[0])) {
      t.toolType = narrow((*tool)[0]);
      t.toolItemId = narrow((*tool)[1]);
      t.toolCount = (*tool)[2];
    }
  }
  if (entries.size() > 1) {
    if (const auto fruit = triple(entries[1])) {
      t.fruitType = narrow((*fruit)[0]);
      t.fruitItemId = narrow((*fruit)[1]);
      t.fruitCount = (*fruit)[2];
    }
  }
  return t;
}

NoxpodAdvancePage::NoxpodAdvancePage(fl::FeatureLayer& layer) : layer_(layer) {
  fl::CommonPage::Options o;
  o.ccbiFile = kLayout;
  page_ = fl::CommonPage::create(layer, kName, std::move(o));
  page_->lifeCycle()
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .failure([this](host::PageContainer& c) { onPacketError(c); });
  // The advance answer is used in two ways: consumed brings the bag up to date from the request
  // that was sent, and dealDoNoxpodAdvanceInfo moves the page on. The latter gets a pointer, which
  // is null when no advance was on its way.
  page_->answers()
      .on<pb::OPNoxpodAdvanceInfoRet>(
          OP_pb::OPCODE_NOXPOD_ADVANCEINFO_S,
          [this](host::PageContainer& c, const pb::OPNoxpodAdvanceInfoRet& m) { dealAdvanceInfo(c, m); })
      .on<pb::OPDoNoxpodAdvanceRet>(OP_pb::OPCODE_NOXPOD_DOADVANCE_S,
                                    [this](host::PageContainer& c, const pb::OPDoNoxpodAdvanceRet& m,
                                           const pb::OPDoNoxpodAdvance* asked) { dealDoNoxpodAdvanceInfo(c, m, asked); })
      .records([this](const pb::OPDoNoxpodAdvanceRet& m, const pb::OPDoNoxpodAdvance& asked) { consumed(m, asked); });
  page_->presses()
      .on("onClick", [this] { onSelectNoxpod(); })
      .on("onItemBtn1",
          [this] {
            if (fl::Common* common = layer_.module<fl::Common>())
              common->showResInfo(ConsumeToolInfo.toolType, ConsumeToolInfo.toolItemId);
          })
      .on("onItemBtn2", [this] { onSelectCostNoxpod(); })
      .on("onHelpBtn", [this] { onShowHelpInfo(); })
      .on("onAwakenBtn", [this] { onProgressNox(); });
  // The chooser carries the choices between visits, so it is loaded along with this page and not
  // at the first press.
  layer.require(NoxpodSelectPage::kName);
  layer.host().registerScriptPage(NoxpodSelectPage::kName);
}

// --- life cycle

void NoxpodAdvancePage::onEnter(host::PageContainer& c) {
  NoxAdvanceInfo.toolNotEnough = false;
  NoxAdvanceInfo.isClearFruitId = true;
  NoxpodSelectPage* chooser = layer_.module<NoxpodSelectPage>();
  host::BlackBoard& board = layer_.host().board();
  NoxAdvanceInfo.noxPodId = 0;
  // A fruit named on the board wins over the one the chooser remembers, and is copied to the
  // chooser because onExit deletes the board entry. A board value that is no integer gives 0,
  // which stands for no fruit throughout this page.
  if (board.hasVarible(kBoardKey)) {
    NoxAdvanceInfo.noxPodId = fl::toInteger<std::int64_t>(board.getVarible(kBoardKey)).value_or(0);
    if (chooser) chooser->SelectNoxpodId.advanceFruitId = NoxAdvanceInfo.noxPodId;
  } else if (chooser) {
    NoxAdvanceInfo.noxPodId = chooser->SelectNoxpodId.advanceFruitId;
  }
  NoxAdvanceInfo.consumeFruitId = 0;
  if (chooser) {
    // A consume choice made for another fruit, or for a fruit the bag no
    // longer holds, is not this advancement's.
    const NoxpodSelectPage::Chosen& chosen = chooser->SelectNoxpodId;
    if (chosen.consumeForFruitId == NoxAdvanceInfo.noxPodId &&
        layer_.host().serverData().getUserNoxpodById(chosen.consumeFruitId))
      NoxAdvanceInfo.consumeFruitId = chosen.consumeFruitId;
    // Taken out of the chooser once read, so a choice holds for this one visit.
    chooser->SelectNoxpodId.consumeFruitId = 0;
    chooser->SelectNoxpodId.consumeForFruitId = 0;
  }
  // Drawn before the request, so name, picture and cells appear at once. The level labels of a set
  // fruit wait for the answer, since current is empty.
  draw(c);
  drawFixedTexts(c);
  if (NoxAdvanceInfo.noxPodId != 0) requestInfo();
}

void NoxpodAdvancePage::onExit(host::PageContainer& c) {
  layer_.host().board().delVarible(kBoardKey);
  // The effect's timed redraw must not outlive the page, nor its touch block.
  if (effectRunning_) {
    c.asNode()->stopAllActions();
    clearEffects(c);
  }
  // Also needed without an effect: the page may be left while an advance is still unanswered.
  touch_.lift(layer_);
  // Without a state the next visit cannot advance until its own answer has come.
  current.reset();
  ConsumeToolInfo = ConsumeTools{};
  // The flag is false only after onSelectCostNoxpod, when the page expects to come back to the
  // same fruit. Any other exit forgets the fruit.
  if (NoxAdvanceInfo.isClearFruitId)
    if (NoxpodSelectPage* chooser = layer_.module<NoxpodSelectPage>()) chooser->SelectNoxpodId.advanceFruitId = 0;
}

void NoxpodAdvancePage::clearEffects(host::PageContainer& c) {
  effectRunning_ = false;
  // The same two nodes that dealDoNoxpodAdvanceInfo adds the effects to; the lists must agree, or
  // an effect stays on the page.
  for (const char* node : {"mTextAnim", "mLightAnimNode"})
    if (host::Node* n = c.getVarNode(node)) n->removeAllChildren();
}

// --- presses

std::vector<std::int64_t> NoxpodAdvancePage::excludeAdvanceNox() {
  // Collects the owned fruits of quality 5 that the chooser is given for advancing. The quality
  // comes from the table row of the kind, the level from the owned fruit, with 0 when there is no
  // view of it.
  host::ServerDateManager& data = layer_.host().serverData();
  host::NoxpodServices& noxpods = layer_.host().noxpodServices();
  struct Entry {
    std::int64_t id;
    int advanceLevel, level;
  };
  std::vector<Entry> found;
  for (int i = 0; i < data.getUsrNoxpodCount(); ++i) {
    const host::NoxpodInfo* r = data.getUserNoxpodByIndex(i);
    const auto kind = noxpods.noxpod(r->itemid(), true);
    if (!kind || kind->quality != 5) continue;
    const auto v = noxpods.noxpod(r->id());
    found.push_back({r->id(), r->advancelevel(), v ? v->level : 0});
  }
  // Highest advance level first, then highest level; equal fruits keep their bag order. Advance
  // level and level of 2/10, 1/90 and 2/30 come out as 2/30, 2/10, 1/90.
  std::stable_sort(found.begin(), found.end(), [](const Entry& a, const Entry& b) {
    if (a.advanceLevel != b.advanceLevel) return a.advanceLevel > b.advanceLevel;
    return a.level > b.level;
  });
  std::vector<std::int64_t> ids;
  for (const Entry& e : found) ids.push_back(e.id);
  return ids;
}

// Collects the fruits that may be spent on this advancement: those of the item the cost names or
// of the same item as the advanced fruit. The advanced fruit itself and fruits in battle are left
// out, so neither can be offered.
std::vector<std::int64_t> NoxpodAdvancePage::excludeConsumeNox() {
  host::ServerDateManager& data = layer_.host().serverData();
  host::NoxpodServices& noxpods = layer_.host().noxpodServices();
  const host::NoxpodInfo* advanced = data.getUserNoxpodById(NoxAdvanceInfo.noxPodId);
  std::vector<host::NoxpodView> found;
  for (int i = 0; i < data.getUsrNoxpodCount(); ++i) {
    const host::NoxpodInfo* r = data.getUserNoxpodByIndex(i);
    const bool kind = r->itemid() == ConsumeToolInfo.fruitItemId || (advanced && r->itemid() == advanced->itemid());
    if (!kind || r->id() == NoxAdvanceInfo.noxPodId) continue;
    const auto v = noxpods.noxpod(r->id());
    if (v && !v->isInBattle) found.push_back(*v);
  }
  // Quality 5 is ranked 0 and so comes before the others, which follow in ascending order: 4, 5, 3
  // becomes 5, 3, 4.
  const auto rank = [](int quality) { return quality == 5 ? 0 : quality; };
  std::stable_sort(found.begin(), found.end(), [&rank](const host::NoxpodView& a, const host::NoxpodView& b) {
    if (rank(a.quality) != rank(b.quality)) return rank(a.quality) < rank(b.quality);
    // Among fruits of quality 5 the least advanced comes first. After that a higher level goes
    // first in any quality, and the lower item id settles what is left.
    if (a.quality == 5 && a.advanceLevel != b.advanceLevel) return a.advanceLevel < b.advanceLevel;
    if (a.level != b.level) return a.level > b.level;
    return a.itemID < b.itemID;
  });
  std::vector<std::int64_t> ids;
  for (const host::NoxpodView& v : found) ids.push_back(v.id);
  return ids;
}

void NoxpodAdvancePage::onSelectNoxpod() {
  NoxpodSelectPage* chooser = fl::pages::need<NoxpodSelectPage>(layer_, kName);
  if (!chooser) return;
  chooser->initNoxpodSelectInfo(excludeAdvanceNox(), NoxAdvanceInfo.noxPodId, NoxpodSelectPage::kAdvance);
}

void NoxpodAdvancePage::onSelectCostNoxpod() {
  // The cell is shown only when the cost names a fruit.
  if (ConsumeToolInfo.fruitItemId == 0) return;
  NoxpodSelectPage* chooser = fl::pages::need<NoxpodSelectPage>(layer_, kName);
  if (!chooser) return;
  // Keeps the advanced fruit remembered through the exit that the chooser causes. The present
  // choice is stored along with the fruit it was made for, because onEnter accepts a choice only
  // if that fruit matches.
  NoxAdvanceInfo.isClearFruitId = false;
  chooser->SelectNoxpodId.consumeFruitId = NoxAdvanceInfo.consumeFruitId;
  chooser->SelectNoxpodId.consumeForFruitId = NoxAdvanceInfo.noxPodId;
  chooser->initNoxpodSelectInfo(excludeConsumeNox(), NoxAdvanceInfo.consumeFruitId, NoxpodSelectPage::kConsume);
}

void NoxpodAdvancePage::onShowHelpInfo() {
  // The table is read at the first press and kept. A failed read leaves helpTable empty, so the
  // next press tries again.
  if (!helpTable) {
    host::TableReaderManager& tables = layer_.host().tables();
    const host::TableReader* reader = tables.getTableReader(kHelpTable);
    if (!reader) return layer_.log(std::string("NoxpodAdvancePage: ") + kHelpTable + " cannot be read; no help");
    std::map<std::int64_t, std::string> rows;
    // Row 0 is skipped: with a line count of 3, rows 1 and 2 are read. Rows whose id is no integer
    // are passed over, and of two rows with one id the first stays.
    for (int row = 1; row < reader->getLineCount(); ++row) {
      const auto id = fl::toInteger<std::int64_t>(reader->getData(row, 0));
      if (id) rows.emplace(*id, reader->getData(row, 1));
    }
    // The texts have been copied into rows by now, so the reader can go.
    tables.removeTableReader(kHelpTable);
    helpTable = std::move(rows);
  }
  auto it = helpTable->find(1);
  if (it == helpTable->end()) return;
  if (fl::Common* common = layer_.module<fl::Common>()) common->goHelpPage(it->second);
}

void NoxpodAdvancePage::onProgressNox() {
  host::MessageBoxPage& box = layer_.host().messageBox();
  if (NoxAdvanceInfo.noxPodId == 0) return box.Msg_Box_Lan("@error_2025");
  // Until the fruit's state has arrived there is nothing to test or advance.
  if (!current) return;
  // The flag is the result of the last drawToolCell, so the cost has to be drawn before this test
  // means anything; dealAdvanceInfo sees to that by drawing as soon as current is set.
  if (NoxAdvanceInfo.toolNotEnough) return box.Msg_Box_Lan("@error_2028");
  if (ConsumeToolInfo.fruitItemId != 0 && NoxAdvanceInfo.consumeFruitId == 0) return box.Msg_Box_Lan("@error_2027");
  // The attack value alone decides here: 300 now and 300 next refuses the advance, whatever the
  // other three values are.
  if (current->currentprop().attack() == current->nextprop().attack()) return box.Msg_Box_Lan("@error_2029");
  // Ids are 64 bits wide on the page but 32 in the message; one that does not fit stops the
  // request instead of naming another fruit. A consumeFruitId of 0 fits and is then left out of
  // the message.
  const auto fruit = fl::fittingId<std::int32_t>(layer_, kName, "fruit", NoxAdvanceInfo.noxPodId);
  const auto consumed = fl::fittingId<std::int32_t>(layer_, kName, "fruit", NoxAdvanceInfo.consumeFruitId);
  if (!fruit || !consumed) return;
  if (!fl::pages::ask<pb::OPDoNoxpodAdvance>(layer_, page_->answers(), OP_pb::OPCODE_NOXPOD_DOADVANCE_S,
                                             OP_pb::OPCODE_NOXPOD_DOADVANCE_C, true, [&](pb::OPDoNoxpodAdvance& m) {
                                               m.set_fruitid(*fruit);
                                               if (*consumed != 0) m.set_consumefruitid(*consumed);
                                             }))
    return;
  // Blocked only once the request is really on its way, since otherwise no answer would come to
  // lift it. A refused advance, a packet error, the end of the effect or leaving the page lifts it
  // again.
  touch_.block(layer_);
}

// --- answers

void NoxpodAdvancePage::requestInfo() {
  const auto fruit = fl::fittingId<std::int32_t>(layer_, kName, "fruit", NoxAdvanceInfo.noxPodId);
  if (!fruit) return;
  // Asked, so that the state of a fruit an earlier visit asked about is not
  // drawn as this visit's.
  fl::pages::ask<pb::OPNoxpodAdvanceInfo>(layer_, page_->answers(), OP_pb::OPCODE_NOXPOD_ADVANCEINFO_S,
                                          OP_pb::OPCODE_NOXPOD_ADVANCEINFO_C, true,
                                          [&](pb::OPNoxpodAdvanceInfo& m) { m.set_fruitid(*fruit); });
}

void NoxpodAdvancePage::onPacketError(host::PageContainer&) {
  // A lost advance answer must not leave every touch blocked; the answer
  // that comes after all still acts.
  if (!effectRunning_) touch_.lift(layer_);
}

void NoxpodAdvancePage::dealAdvanceInfo(host::PageContainer& c, const pb::OPNoxpodAdvanceInfoRet& m) {
  current = m.fruitinfo();
  // Parsed before drawing, because the cost cells and toolNotEnough are worked out from
  // ConsumeToolInfo.
  ConsumeToolInfo = parseConsumeTools(current->needtools());
  draw(c);
}

void NoxpodAdvancePage::consumed(const pb::OPDoNoxpodAdvanceRet& m, const pb::OPDoNoxpodAdvance& asked) {
  // The server has consumed the fruit the request named, whether or not it
  // sent the new state.
  if (!m.issucceed() || !asked.has_consumefruitid() || asked.consumefruitid() == 0) return;
  const std::int64_t fruit = asked.consumefruitid();
  layer_.host().serverData().removeUserNoxpodById(fruit);
  // The player may have picked another fruit in the meantime; only a choice that names the spent
  // fruit is cleared.
  if (NoxAdvanceInfo.consumeFruitId != fruit) return;
  NoxAdvanceInfo.consumeFruitId = 0;
  // No page may be entered when the answer comes. The bag is then still corrected, and only the
  // drawing is left out.
  if (host::PageContainer* c = page_->answers().entered()) drawFruitCell(*c);
}

void NoxpodAdvancePage::dealDoNoxpodAdvanceInfo(host::PageContainer& c, const pb::OPDoNoxpodAdvanceRet& m,
                                                const pb::OPDoNoxpodAdvance* asked) {
  if (!asked) {
    layer_.log(std::string(kName) + ": an advance answer without an advance on its way; ignored");
    return;
  }
  if (!m.issucceed()) return touch_.lift(layer_);
  NoxAdvanceInfo.consumeFruitId = 0;
  // The advance succeeded but brought no new state: the effect is skipped, the spent fruit's cell
  // is emptied and the state is asked for separately.
  if (!m.has_fruitinfo()) {
    touch_.lift(layer_);
    drawFruitCell(c);
    return requestInfo();
  }
  // The new state is stored at once, but the labels and the cost on screen stay as they were until
  // the callback below redraws them.
  current = m.fruitinfo();
  host::Host& h = layer_.host();
  const std::pair<const char*, const char*> effects[] = {{"mTextAnim", "NoxpodProgressAnim.ccbi"},
                                                         {"mLightAnimNode", "PetAwakenPageEffect.ccbi"}};
  for (const auto& [node, layout] : effects) {
    host::Node* parent = c.getVarNode(node);
    if (!parent) continue;
    std::shared_ptr<host::PageContainer> effect = h.createContainer(layout);
    parent->addChild(effect->asNode());
    effect->runAnimation("Timeline1");
  }
  // Tells onPacketError to leave the touch block alone and onExit that there is a timed action to
  // stop.
  effectRunning_ = true;
  // Touches stay blocked while the effect plays, also when a timeout had
  // lifted the block before the answer came.
  touch_.block(layer_);
  host::PageContainer* page = &c;
  // The callback keeps a bare pointer to the page. That holds only because onExit stops the node's
  // actions while effectRunning_ is set, so keep the flag and the action together.
  c.asNode()->runAction(host::Action::sequence({host::Action::delay(kEffectSeconds), host::Action::callFunc([this, page] {
    touch_.lift(layer_);
    if (current) ConsumeToolInfo = parseConsumeTools(current->needtools());
    draw(*page);
    clearEffects(*page);
  })}));
}

// --- drawing

void NoxpodAdvancePage::draw(host::PageContainer& c) {
  const auto fruit = NoxAdvanceInfo.noxPodId != 0 ? layer_.host().noxpodServices().noxpod(NoxAdvanceInfo.noxPodId)
                                                   : std::nullopt;
  fl::pages::setVisible(layer_, c, "mExplain1", NoxAdvanceInfo.noxPodId != 0);
  fl::pages::setVisible(layer_, c, "mPic1", NoxAdvanceInfo.noxPodId != 0);
  if (fruit) {
    fl::pages::setTTFLabel(layer_, c, "mExplain1", fruit->name);
    fl::pages::setSprite(layer_, c, "mPic1", fruit->iconPic);
  }
  drawLevels(c);
  drawToolCell(c);
  drawFruitCell(c);
}

void NoxpodAdvancePage::drawFixedTexts(host::PageContainer& c) {
  const std::pair<const char*, const char*> texts[] = {{"mInfo", "@ProgressLV"},
                                                       {"mNoxpod1", "@ProgressBefore"},
                                                       {"mNoxpod2", "@ProgressAfter"},
                                                       {"mAdvancedMaterials", "@AdvancedMaterials"},
                                                       {"mAwakenBtnTex", "@NoxpodAdvance"}};
  for (const auto& [label, key] : texts) fl::pages::setLabel(layer_, c, label, fl::pages::str(layer_, key));
}

void NoxpodAdvancePage::drawLevels(host::PageContainer& c) {
  if (NoxAdvanceInfo.noxPodId == 0) {
    for (const char* label : kLevelLabels) fl::pages::setLabel(layer_, c, label, "+0");
    return;
  }
  // Before the answer the labels keep what they show, as there are no numbers to put in.
  if (!current) return;
  const pb::AddvanceProperty& now = current->currentprop();
  const pb::AddvanceProperty& next = current->nextprop();
  const std::int64_t values[] = {current->advancelevel(), now.attack(),  now.defence(),  now.health(), now.rp(),
                                 next.attack(),           next.defence(), next.health(), next.rp()};
  for (std::size_t i = 0; i < std::size(kLevelLabels); ++i) fl::pages::setLabel(layer_, c, kLevelLabels[i], plus(values[i]));
}

void NoxpodAdvancePage::drawToolCell(host::PageContainer& c) {
  host::Host& h = layer_.host();
  const host::ToolInfo* stack = h.serverData().getUserToolInfoByItemId(ConsumeToolInfo.toolItemId);
  const std::int64_t owned = stack ? stack->count() : 0;
  host::Label* num = c.getVarLabelBMFont("mItemNum1");
  // With no fruit chosen the cell shows the default tool of ConsumeTools with a need of 0, for
  // example "0/7" in green. toolNotEnough is not touched on this path.
  if (NoxAdvanceInfo.noxPodId == 0) {
    const host::TableItem* tool = h.tableManagers().find("ToolTableManager", ConsumeTools{}.toolItemId);
    fl::pages::setLabel(layer_, c, "onItemName1", tool ? tool->name() : std::string());
    if (tool) fl::pages::setSprite(layer_, c, "mPic2", tool->iconpic());
    if (num) {
      fl::pages::setLabel(layer_, c, "mItemNum1", "0/" + std::to_string(owned));
      num->setColor(kGreen);
    }
    return;
  }
  const auto info =
      h.resources().getResInfoByTypeAndId(ConsumeToolInfo.toolType, ConsumeToolInfo.toolItemId, ConsumeToolInfo.toolCount);
  fl::pages::setLabel(layer_, c, "onItemName1", info ? info->name() : std::string());
  if (info) fl::pages::setSprite(layer_, c, "mPic2", info->icon());
  // Needed stands before owned: a cost of 20 with 12 owned reads "20/12" in red and blocks the
  // advance. Having no stack at all counts as not enough even at a cost of 0.
  NoxAdvanceInfo.toolNotEnough = !stack || ConsumeToolInfo.toolCount > owned;
  if (num) {
    fl::pages::setLabel(layer_, c, "mItemNum1", std::to_string(ConsumeToolInfo.toolCount) + "/" + std::to_string(owned));
    num->setColor(NoxAdvanceInfo.toolNotEnough ? kRed : kGreen);
  }
}

// The cell has three states: hidden when no fruit is set or the cost names none, a prompt to
// choose when nothing is picked, and the picked fruit with its name and picture.
void NoxpodAdvancePage::drawFruitCell(host::PageContainer& c) {
  const bool named = NoxAdvanceInfo.noxPodId != 0 && ConsumeToolInfo.fruitItemId != 0;
  fl::pages::setVisible(layer_, c, "mItemNode2", named);
  if (!named) return;
  const auto fruit = NoxAdvanceInfo.consumeFruitId != 0
                         ? layer_.host().noxpodServices().noxpod(NoxAdvanceInfo.consumeFruitId)
                         : std::nullopt;
  fl::pages::setVisible(layer_, c, "mItemNum2", fruit.has_value());
  fl::pages::setVisible(layer_, c, "mPic3", fruit.has_value());
  if (!fruit) return fl::pages::setLabel(layer_, c, "mItemName2", fl::pages::str(layer_, "@NoxpodProgressSelect"));
  fl::pages::setLabel(layer_, c, "mItemName2", fruit->name);
  fl::pages::setSprite(layer_, c, "mPic3", fruit->iconPic);
  // Fixed text, since the request can name just one fruit to spend.
  fl::pages::setLabel(layer_, c, "mItemNum2", "1/1");
}

}  // namespace items
