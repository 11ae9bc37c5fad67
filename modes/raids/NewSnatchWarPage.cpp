/*
 * Draws the home page of a running island war from the manager's basic info and turns taps into
 * requests or page changes. Entering caches the scroll view, draws labels and report rows, and
 * starts a one-second checker that counts down and changes to the waiting page at the end. Taps on
 * a mine, a force or a report meet in enterMine, which asks for the mine's points; the island page
 * opens later, when the answer reaches onReceiveMessage. Leaving stops the checker and removes the
 * rows.
 */
#include "modes/raids/NewSnatchWarPage.h"

#include <algorithm>

#include "framework/common/Common.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "modes/raids/NewSnatchDataManager.h"
#include "modes/raids/NewSnatchWarUtility.h"
#include "modes/raids/SnatchPageKit.h"

namespace modes {

namespace {

constexpr host::Color3B kBlue{0, 0, 255};
constexpr host::Color3B kGreen{0, 255, 0};
constexpr const char* kScrollView = "mSV";
constexpr const char* kScrollField = "NewSnatchWarPage.mSV";
constexpr const char* kContentField = "NewSnatchWarPage.mSVContent";

std::string num(double n) { return fl::numberToText(n); }

}  // namespace

NewSnatchWarPage::NewSnatchWarPage(fl::FeatureLayer& layer)
    : layer_(layer), manager_(layer.required<NewSnatchDataManager>()), utility_(layer.required<NewSnatchWarUtility>()) {
  fl::CommonPage::Options o;
  page_ = fl::CommonPage::createSub(layer_, nullptr, kName, std::move(o));
  page_->lifeCycle()
      .load([this](host::PageContainer& c) { onLoad(c); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .message([this](host::PageContainer& c) { onReceiveMessage(c); });
  kit::declareWarAnswers(page_->answers(), manager_);
  // The layout numbers the slots and the forces with two digits ("onMineBtn01").
  page_->presses()
      .on("onShop", [this] { fl::pages::postPushPage(layer_, "NewSnatchShopPage"); })
      .on("onRank",
          [this] {
            const auto& info = manager_.getBasicInfo();
            if (info.rank7_size() > 0 || info.rank8_size() > 0)
              fl::pages::postPushPage(layer_, "NewSnatchRankPage");
            else
              kit::say(layer_, "@NewSnatchNoRankData");
          })
      .on("onDonation", [this] { onDonation(); })
      .on("onHelp", [this] { onHelp(); })
      .numberedTwoDigits("onMineBtn", 1, 3, [this](int slot) { onMineSlot(slot); })
      .numberedTwoDigits("onMine", 1, 3, [this](int force) { onForce(force); });

  // The shop and rank pages, which this page also opens, are registered by
  // NewSnatchWarPreparePage.
  for (const char* name : {"NewSnatchDonationPage", "NewSnatchIslandPage", "NewSnatchEnemyInfoPage"})
    layer_.host().registerScriptPage(name);
}

// --- life cycle

void NewSnatchWarPage::onLoad(host::PageContainer& c) {
  c.loadCcbiFile(kLayout);
  container_ = &c;
  const auto& forces = manager_.getSelfMineInfos();
  for (int n = 1; n <= 3; ++n) {
    // With only one force in the list, mForce01 is set, and forces 2 and 3 are logged and keep the
    // layout's text.
    if (n > forces.size()) {
      layer_.log("NewSnatchWarPage: the basic info holds no force " + std::to_string(n));
      continue;
    }
    fl::pages::setLabel(layer_, c, "mForce0" + std::to_string(n),
                        fl::pages::langString(layer_, "@NewSnatchBattleForce", {num(forces[n - 1].rate()) + "%"}));
  }
}

void NewSnatchWarPage::onEnter(host::PageContainer& c) {
  if (!info_) info_ = &manager_.getBasicInfo();
  container_ = &c;
  c.registerMessage(host::MSG_MAINFRAME_POPPAGE);
  c.registerMessage(host::MSG_SEVERINFO_UPDATE);
  // The lookup runs when the field is empty, as onExit leaves it, and must come before refresh:
  // rebuildReports draws no rows without the content field.
  if (!c.getNodeField(kScrollField)) {
    if (host::ScrollView* view = c.getVarScrollView(kScrollView)) {
      c.setNodeField(kScrollField, view);
      c.setNodeField(kContentField, view->getContainer());
    }
  }
  refresh(c);
  // scheduleTask does nothing while the record is marked working, so onExit must unschedule it or
  // the next entry would get no checker of its own.
  utility_.scheduleTask(manager_.schedulerForWarEnd, [this](double) { checkEnd(); }, 1);
}

void NewSnatchWarPage::onExit(host::PageContainer& c) {
  utility_.unscheduleTask(manager_.schedulerForWarEnd);
  c.removeMessage(host::MSG_MAINFRAME_POPPAGE);
  c.removeMessage(host::MSG_SEVERINFO_UPDATE);
  // The rows are reached through kContentField, so they are removed before that field is set to
  // null.
  clearReports(c);
  c.setNodeField(kScrollField, nullptr);
  c.setNodeField(kContentField, nullptr);
  if (container_ == &c) container_ = nullptr;
}

// The war's end is tested before the container, so the page change is posted even when no
// container is held.
void NewSnatchWarPage::checkEnd() {
  if (manager_.checkWarEnd()) {
    // Stopped before the page change is posted, so that a further tick cannot post it a second
    // time.
    utility_.unscheduleTask(manager_.schedulerForWarEnd);
    manager_.setWarBeginTimer();
    fl::pages::postChangePage(layer_, "NewSnatchWarPreparePage");
    return;
  }
  if (!container_) return;
  const double left = layer_.host().timers().getTimeLeft(manager_.warEndKey);
  fl::pages::setLabel(layer_, *container_, "mTimeText", fl::Common::secondsToHHMMSS(left));
}

void NewSnatchWarPage::onReceiveMessage(host::PageContainer& c) {
  const host::GameMessage* m = c.getMessage();
  if (!m) return;
  if (m->getTypeId() == host::MSG_MAINFRAME_POPPAGE) {
    if (fl::pages::poppedPage(c) == "GoodsShowListPage") refresh(c);
    return;
  }
  if (m->getTypeId() != host::MSG_SEVERINFO_UPDATE) return;
  const auto* update = m->getTrueType<host::MsgSeverInfoUpdate>();
  if (!update) return;
  if (update->opcode() == NewSnatchDataManager::OPCODE_NEW_SNATCH_RESOURCE_INFO_S) {
    // The answer to enterMine's request: a null or empty list keeps the player here with a
    // message.
    const ResourceList* points = manager_.getCurrentResourceInfos();
    if (points && !points->empty()) {
      fl::pages::postChangePage(layer_, "NewSnatchIslandPage");
    } else {
      kit::say(layer_, "@NewSnatchNoResourceInfos");
    }
  } else if (update->opcode() == NewSnatchDataManager::OPCODE_NEW_SNATCH_BASICINFO_S) {
    refresh(c);
  }
}

// --- drawing

void NewSnatchWarPage::refresh(host::PageContainer& c) {
  refreshLabels(c);
  rebuildReports(c);
}

void NewSnatchWarPage::refreshLabels(host::PageContainer& c) {
  const auto& info = info_ ? *info_ : manager_.getBasicInfo();
  const auto& mines = info.mineinfos();
  // Mines fill the slots in reverse: the first mine goes to slot 3 and the third to slot 1 (4 - 1
  // = 3, 4 - 3 = 1). onMineSlot turns the number back the same way, so the two must change
  // together. A fourth mine would not be drawn.
  for (int i = 1; i <= std::min(3, mines.size()); ++i) {
    const auto& mine = mines[i - 1];
    const std::string slot = std::to_string(4 - i);
    fl::pages::setLabel(layer_, c, "mProfitRatio0" + slot, num(mine.multiple()));
    // A total of -1 means no limit; otherwise the label reads taken over total, such as 3/10.
    fl::pages::setLabel(layer_, c, "mPositionNum0" + slot,
                        mine.resourcetotalcount() == -1
                            ? fl::pages::str(layer_, "@NoLimit")
                            : num(mine.resourcetakencount()) + "/" + num(mine.resourcetotalcount()));
  }
  if (mines.size() < 3) layer_.log("NewSnatchWarPage: the basic info holds " + std::to_string(mines.size()) + " mines");

  const auto& forces = info.takeninfos();
  for (int n = 1; n <= std::min(3, forces.size()); ++n) {
    const auto& force = forces[n - 1];
    const std::string k = std::to_string(n);
    // A mineid of -1 marks a force that holds no mine: it gets a fixed text and a disabled button.
    const bool holds = force.mineid() != -1;
    fl::pages::setLabel(layer_, c, "mMineText0" + k,
                        holds ? kit::pointName(layer_, force.mineid(), force.resourceid())
                              : fl::pages::str(layer_, "@CSBattleRank_999"));
    fl::pages::setEnabled(layer_, c, "mMineBtn0" + k, holds);
  }

  fl::pages::setLabel(layer_, c, "mMineLVNum", num(info.minelevel()));
  fl::pages::setLabel(layer_, c, "mExtraProfitNum", num(info.extravalue()) + "%");
  fl::pages::setLabel(layer_, c, "mExpText", num(info.levelvaluecurrent()) + "/" + num(info.levelvaluenext()));
  if (host::Sprite* bar = c.getVarSprite("mMineProgressBar")) {
    // A progress outside 0 to 1 fills the bar: 0.4 stays 0.4, while 1.2 and -0.1 both give 1.0.
    const float progress = info.minelevelprogress();
    bar->setScaleX(progress < 0 || progress > 1 ? 1.0f : progress);
  }
}

void NewSnatchWarPage::clearReports(host::PageContainer& c) {
  if (host::Node* content = c.getNodeField(kContentField)) content->removeAllChildren();
}

void NewSnatchWarPage::rebuildReports(host::PageContainer& c) {
  // Old rows go before the empty check, so an empty list still clears the ones drawn last time.
  clearReports(c);
  const auto& reports = (info_ ? *info_ : manager_.getBasicInfo()).snatchmessages();
  auto* view = dynamic_cast<host::ScrollView*>(c.getNodeField(kScrollField));
  host::Node* content = c.getNodeField(kContentField);
  if (reports.empty() || !content) return;
  host::HandBuiltNodes& make = layer_.host().handBuiltNodes();
  const float width = view ? view->getViewSize().width : kDefaultRowWidth;
  const int n = reports.size();
  float widest = 0;

  // One piece of a row: placed after the last, underlined when tappable.
  auto place = [&](host::Node& row, std::shared_ptr<host::Node> piece, float& x) {
    // Anchored at its left middle, so x is the left edge; a piece 120 wide placed at 0 starts the
    // next one at 120.
    piece->setAnchorPoint({0, 0.5f});
    piece->setPosition({x, kRowHeight / 2});
    x += piece->getContentSize().width;
    row.addChild(std::move(piece));
  };
  auto tappable = [&](host::Node& row, const std::string& text, host::Color3B color, int tag, float& x) {
    auto label = make.createSystemFontLabel(text, "Helvetica", 20);
    label->setColor(color);
    const float w = label->getContentSize().width;
    auto item = make.createTapItem(label, guard_.wrap([this](int t) { onReportTap(t); }));
    item->setTag(tag);
    // The underline is added before place moves x past the label; afterwards it would lie under
    // the next piece.
    row.addChild(make.createLine({x, 2}, {x + w, 2}, color));
    place(row, std::move(item), x);
  };

  for (int i = 1; i <= n; ++i) {
    const auto& report = reports[i - 1];
    auto row = layer_.host().createNode();
    row->setAnchorPoint({0, 0});
    row->setContentSize({width, kRowHeight});
    // y grows upwards, so the first report gets the highest row: three rows of height 30 sit at
    // 60, 30 and 0.
    row->setPosition({0, kRowHeight * static_cast<float>(n - i)});
    float x = 0;
    // The tag is ten times the 1-based report number plus the kind of tap, 1 for the name and 2
    // for the quick look: report 12 gives 121 and 122.
    tappable(*row, "{" + report.snatchername() + "}", kBlue, 10 * i + 1, x);
    place(*row,
          make.createBitmapFontLabel(fl::pages::str(layer_, "@NewSnatchSnatchMsg") + "{" +
                                         kit::pointName(layer_, report.mineid(), report.resourceid()) + "}",
                                     kReportFont),
          x);
    tappable(*row, fl::pages::str(layer_, "@NewSnatchQuickSee"), kGreen, 10 * i + 2, x);
    widest = std::max(widest, row->getContentSize().width);
    content->addChild(std::move(row));
  }
  const float height = kRowHeight * static_cast<float>(n);
  if (view) {
    view->setContentSize({widest, height});
    // Lines up the content's top with the view's top: in a view 200 high, 90 of rows give an
    // offset of 110 and 300 of rows give -100.
    view->setContentOffset({0, view->getViewSize().height - height});
  }
}

// --- presses

void NewSnatchWarPage::onReportTap(int tag) {
  const auto& reports = manager_.getBasicInfo().snatchmessages();
  // Undoes the tag: 122 gives kind 2 and position 12. The position is checked against the list at
  // the time of the tap, which may differ from the one drawn.
  const int kind = tag % 10;
  const int position = (tag - kind) / 10;
  if (position < 1 || position > reports.size() || (kind != 1 && kind != 2)) {
    kit::say(layer_, "@NewSnatchWrongMsg");
    return;
  }
  const auto& report = reports[position - 1];
  if (kind == 1) {
    manager_.setSnatchMessage(report);
    fl::pages::postPushPage(layer_, "NewSnatchEnemyInfoPage");
  } else {
    goToReport(report);
  }
}

bool NewSnatchWarPage::enterMine(const NewSnatchWar_pb::MineInfo& mine) {
  // One mine asked for until its points come: a second tap meanwhile changes
  // nothing, so the points are taken for the mine they belong to.
  NewSnatchWar_pb::OPResourceInfo m;
  m.set_mineid(mine.id());
  if (!fl::pages::ask(layer_, page_->answers(), NewSnatchDataManager::OPCODE_NEW_SNATCH_RESOURCE_INFO_S,
                      NewSnatchDataManager::OPCODE_NEW_SNATCH_RESOURCE_INFO_C, m, true))
    return false;
  manager_.setCurrentMineInfo(mine);
  return true;
}

void NewSnatchWarPage::onMineSlot(int slot) {
  const auto* mine = manager_.getMineInfoByIndex(4 - slot);
  if (!mine || slot < 1 || slot > 3) return;
  const NewSnatchWar_pb::MineInfo chosen = *mine;
  if (!enterMine(chosen)) return;
  // Replaces any point that an earlier force or report tap left as the target with -1.
  manager_.setGotoSelfResourceId(-1);
}

// Jumps to the point a force holds. An unknown force or mine sends nothing. The target and
// highlight are set only after enterMine succeeds, since a refused tap must not redirect the
// request already on its way.
void NewSnatchWarPage::onForce(int force) {
  const auto& forces = manager_.getSelfMineInfos();
  if (force < 1 || force > forces.size()) return;
  const auto taken = forces[force - 1];
  const auto* mine = manager_.getMineInfoById(taken.mineid());
  if (!mine) return;
  const NewSnatchWar_pb::MineInfo chosen = *mine;
  if (!enterMine(chosen)) return;
  manager_.setGotoSelfResourceId(taken.resourceid());
  manager_.setHighlight(true);
}

void NewSnatchWarPage::goToReport(const NewSnatchWar_pb::SnatchMessage& report) {
  const auto* mine = manager_.getMineInfoById(report.mineid());
  if (!mine) return;
  const NewSnatchWar_pb::MineInfo chosen = *mine;
  if (!enterMine(chosen)) return;
  manager_.setGotoSelfResourceId(report.resourceid());
  manager_.setHighlight(true);
}

void NewSnatchWarPage::onDonation() {
  // Only the value 1 blocks a donation; any other value opens the page.
  if (manager_.getBasicInfo().hasdonate() == 1)
    kit::say(layer_, "@error_1136");
  else
    fl::pages::postPushPage(layer_, "NewSnatchDonationPage");
}

void NewSnatchWarPage::onHelp() { kit::showHelp(layer_, kName, "NewSnatchWarHelp"); }

}  // namespace modes
