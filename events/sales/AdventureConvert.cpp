/*
 * Drives an exchange page on which a row trades its listed items for one target. The constructor
 * wires taps, server answers and the life cycle, and entering the page requests the rows along
 * with the version of the cached texts. An answer has to be copied into convertInfo_ and texts_
 * before the page is drawn, because refresh and rebuild read those copies and not the message. An
 * exchange answer may carry the same row data and then goes through the same steps. A row's number
 * is its position in the held list counted from 1, and taps, requests and cell drawing depend on
 * that.
 */
#include "events/sales/AdventureConvert.h"

#include <cmath>

#include "host/Records.h"
#include "OP_pb.pb.h"
#include "events/ActivityPage.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/RowList.h"
#include "framework/runtime/Main.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

namespace {
namespace pb = Convert_pb;
const char* const kCell = "MidAutumnExchangeContent.ccbi";
// Shared by the scroll view set-up, the tap bindings and the row event handler, which have to
// agree on this name.
constexpr const char* kList = "mMAESv";
}  // namespace

// Type 60 with quality 2 gives 4 because of the type. Type 31 with quality 3 keeps 3, while type
// 31 with quality 0 or 7 falls outside the range and gives 4.
int AdventureConvert::frameQuality(int type, int quality) {
  if (type == 10 || type == 60) return 4;
  return quality < 1 || quality > 4 ? 4 : quality;
}

// The body runs once the members are built, so guard_ can already wrap handlers here although it
// is declared last.
AdventureConvert::AdventureConvert(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  declareAnswers();
  presses_
      .on("onExplanation",
          [this] {
            // The help text is absent until the cache or an answer has supplied it, and until then
            // the tap does nothing.
            if (!texts_.help) return;
            showHelp(layer_, texts_.help);
          })
      .row(kList, "onMAECButton",
           [this](host::PageContainer& cell) {
             // A cell that shows none of the held rows yields no number, and its tap is dropped.
             if (std::optional<int> id = rowOf(cell)) onConvert(*id);
           })
      .row(kList, "MAECFaceTarget", [this](host::PageContainer& cell) {
        if (std::optional<int> id = rowOf(cell)) onTarget(*id);
      });
  // Tied to the page last, when the answers and presses it routes have been declared.
  fl::pages::defineCreationHook(layer_, answers_, std::string("OnCreat_") + kName,
                                guard_.wrap(presses_.routed(lifeCycle())));
}

// Only enter and exit change the state of this class; unload and message just write to the log.
fl::LifeCycle AdventureConvert::lifeCycle() {
  return fl::LifeCycle()
      .load([](host::PageContainer& c) { c.loadCcbiFile("MidAutumnExchange.ccbi"); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .exit([this](host::PageContainer& c) { onExit(c); })
      .unload([this] { layer_.log("AdventureConvert.onUnLoad"); })
      .message([this] { layer_.log("AdventureConvert.onGameMessage"); });
}

void AdventureConvert::onEnter(host::PageContainer& c) {
  // Kept because onConvert receives only a row number and needs the page to find the list's scroll
  // position.
  page_ = &c;
  keys_ = TextCacheKeys::of(kAdventureId);
  if (fl::Common* common = layer_.module<fl::Common>()) common->initScrollView(&c, kList, 6, 6);
  sendInfo();
}

void AdventureConvert::onExit(host::PageContainer& c) {
  layer_.log("AdventureConvert.onExit");
  // The name stays empty until refresh has started a countdown, so an exit before that has no
  // update handler to remove.
  if (!countdownName_.empty())
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(countdownName_);
  // The pointers are compared first, so the exit of one container does not clear a pointer that
  // already refers to another.
  if (countdownLabel_ == &c) countdownLabel_ = nullptr;
  if (page_ == &c) page_ = nullptr;
  if (fl::Common* common = layer_.module<fl::Common>()) common->deleteScrollView(&c);
  // An offset saved on this visit must not be applied to the list of a later one.
  savedOffset_.reset();
}

// The cached texts are loaded before the message is filled, since the version sent to the server
// is read from texts_.
void AdventureConvert::sendInfo() {
  const int needUpdate = loadCachedTexts(layer_.host().userDefaults(), keys_, texts_);
  pb::OPConvertInfo m;
  m.set_adventureid(kAdventureId);
  m.set_bneedupdate(needUpdate);
  m.set_version(texts_.version);
  fl::pages::ask(layer_, answers_, OP_pb::OPCODE_CONVERT_INFO_S, OP_pb::OPCODE_CONVERT_INFO_C, m, true);
}

// Replaces the held rows and updates the texts from one answer. It serves the info answer and the
// row data inside an exchange answer. A text the message lacks leaves both the held and the stored
// copy as they were.
void AdventureConvert::takeRows(const pb::OPConvertInfoRet& m) {
  convertInfo_.lastTime = m.lasttime();
  host::UserDefaults& store = layer_.host().userDefaults();
  // Stored as they come, changed or not.
  if (m.has_contentheadtitle()) {
    texts_.head = m.contentheadtitle();
    store.set(keys_.head, *texts_.head);
  }
  if (m.has_contenttailtitle()) {
    texts_.tail = m.contenttailtitle();
    store.set(keys_.tail, *texts_.tail);
  }
  if (m.has_help()) {
    texts_.help = m.help();
    store.set(keys_.help, *texts_.help);
  }
  // The texts are flushed before the version is written. If the program stops between the two
  // flushes, the store holds an old version with newer texts, and not a new version that vouches
  // for old texts.
  store.flush();
  convertInfo_.version = m.version();
  texts_.version = m.version();
  store.set(keys_.version, std::to_string(m.version()));
  store.flush();
  // The new rows replace the old ones as a whole; without the clear, a second answer would append
  // its rows behind the first.
  convertInfo_.item.clear();
  for (const auto& item : m.item()) {
    Row row;
    // The values are matched to the fields of Consume by position, so this order must follow the
    // struct: type, id, quantity needed, count.
    for (const auto& k : item.consume())
      row.consume.push_back({k.consumestype(), k.consumesid(), k.consumesquantity(), k.itemcount()});
    row.target = {item.target().targetstype(), item.target().targetsid(), item.target().targetsquantity()};
    row.converttTime = item.convertttime();
    row.convertTotalTimes = item.converttotaltimes();
    convertInfo_.item.push_back(std::move(row));
  }
}

// Shows the held texts and starts the countdown again from the held time. It runs after the info
// answer and after an exchange answer.
void AdventureConvert::refresh(host::PageContainer& c) {
  fl::pages::setLabel(layer_, c, "mMAETitle", texts_.head.value_or(""));
  fl::pages::setLabel(layer_, c, "mMAEPrompt", texts_.tail.value_or(""));
  // With no time left no countdown is started here, and the time label is not written.
  if (!(convertInfo_.lastTime > 0)) return;
  // The name is kept in a member because countdown reads the timer by it and onExit removes the
  // handler by it.
  countdownName_ = "RechargeFeedback_" + std::to_string(kAdventureId);
  countdownLabel_ = &c;
  layer_.host().timers().createTimeCalcultor(countdownName_, convertInfo_.lastTime);
  if (fl::Main* main = layer_.module<fl::Main>()) main->RegisterUpdateHandler(countdownName_, guard_.wrap([this] { countdown(); }));
}

// Runs as the update handler that refresh registers. It copies the timer's remaining time back
// into convertInfo_, so a refresh that gets no new time from the server continues from the current
// value and not from the starting one.
void AdventureConvert::countdown() {
  convertInfo_.lastTime = layer_.host().timers().getTimeLeft(countdownName_);
  if (convertInfo_.lastTime <= 0) {
    // A timer that has run past its end is brought back to zero, so that the label shows no
    // negative time.
    convertInfo_.lastTime = 0;
    if (fl::Main* main = layer_.module<fl::Main>()) main->RemoveUpdateHandler(countdownName_);
  }
  // Drawn after the end check, so the last run still writes the zero. The label pointer is null
  // once its page has exited.
  if (countdownLabel_) fl::pages::setLabel(layer_, *countdownLabel_, "mMAECNum1", timeLeftText(layer_, convertInfo_.lastTime));
}

// Clears the list and builds it again from the held rows. Containers are made for the first rows
// only, up to the number the facade can keep live; later rows are added as bare position data. The
// cells are filled when they receive the refresh event, not here.
void AdventureConvert::rebuild(host::PageContainer& c) {
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  common->clearScrollView(&c);
  host::CCReViScrollViewFacade* facade = c.getFacadeField("m_pScrollViewFacade");
  if (!facade) return;
  host::ScrollView* view = facade->scrollView();
  // The answer's first row at the bottom, its last at the top.
  const int n = static_cast<int>(convertInfo_.item.size());
  const int live = facade->getMaxDynamicControledItemViewsNum();
  // One handler serves the containers made below. It asks the cell for its row at the time of the
  // event, so the same cell can be drawn for different rows.
  host::PageContainer::EventHandler handler =
      guard_.wrap(presses_.rows(kList, [this](const std::string& ev, host::PageContainer& cell) {
        if (ev != "luaRefreshItemView") return;
        // Row numbers start at 1 and the vector at 0, hence the subtraction.
        if (std::optional<int> id = rowOf(cell)) drawRow(cell, convertInfo_.item[static_cast<std::size_t>(*id - 1)]);
      }));
  host::Size cell;
  for (int k = 0; k < n; ++k) {
    // Row numbers run from 1 while positions run from 0. With cells 120 high, the third row has k
    // = 2 and sits at y = 240. The first row is placed before a cell has been measured, which does
    // no harm because its offset is zero at whatever height.
    host::CCReViSvItemData row{k + 1, k, {0, cell.height * static_cast<float>(k)}};
    if (k >= live) {
      facade->addItem(row);
      continue;
    }
    auto made = layer_.host().createContainer(kCell);
    made->setId(k);
    made->registerFunctionHandler(handler);
    const host::Size s = made->asNode()->getContentSize();
    // The largest cell measured so far sets the size used for the positions and for the whole
    // content.
    cell.width = std::max(cell.width, s.width);
    cell.height = std::max(cell.height, s.height);
    // The size has to be read before this line, because the facade takes over the container here.
    facade->addItem(row, std::move(made));
  }
  if (!view) return;
  const float height = cell.height * static_cast<float>(n);
  view->setContentSize({cell.width, height});
  // Lines up the top of the content with the top of the view. With a view 500 high, content 800
  // high and a scale of 1, the offset is -300, so the list opens on the answer's last row.
  view->setContentOffset({0, view->getViewSize().height - height * view->getScaleY()});
  // The start position is the index of the top row; an empty list has none and would pass -1.
  if (n > 0) facade->setDynamicItemsStartPosition(n - 1);
  layer_.host().scriptMath().setSwallowsTouches(view);
}

void AdventureConvert::declareAnswers() {
  // The rows are the module's and an exchange's goods, removals and totals
  // the player's: taken once as each answer comes, whichever visit asked;
  // the list and the result show on the visit that asked.
  answers_
      .on<pb::OPConvertInfoRet>(OP_pb::OPCODE_CONVERT_INFO_S,
                                [this](host::PageContainer& c, const pb::OPConvertInfoRet&) {
                                  refresh(c);
                                  rebuild(c);
                                })
      .records([this](const pb::OPConvertInfoRet& m) { takeRows(m); });
  answers_
      .on<pb::OPConvertRet>(OP_pb::OPCODE_CONVERT_DO_CONVERT_S,
                            [this](host::PageContainer& c, const pb::OPConvertRet& m) {
                              // An error does not end the handling: after the message box, the
                              // list is still redrawn from the held rows.
                              if (m.has_errorcode())
                                layer_.host().messageBox().Msg_Box(
                                    fl::pages::str(layer_, keyWithCode("@AdventureConvertError", m.errorcode())));
                              if (!m.reward().empty()) showClaimedRewards(layer_, m.reward());
                              refresh(c);
                              rebuild(c);
                              // rebuild has just moved the list to its top, so the offset from the
                              // time of the tap is put back afterwards. In the other order it
                              // would be lost.
                              if (savedOffset_)
                                if (host::CCReViScrollViewFacade* facade = c.getFacadeField("m_pScrollViewFacade"))
                                  if (host::ScrollView* view = facade->scrollView()) view->setContentOffset(*savedOffset_);
                            })
      .records([this](const pb::OPConvertRet& m) {
        takeRecords(layer_, m);
        host::ServerDateManager& data = layer_.host().serverData();
        for (int id : m.deletedequip()) data.removeEquipInfoById(id);
        for (int id : m.deleteskill()) data.removeSkillInfoById(id);
        // Only the totals present in the answer are filled in, so an absent one is not mistaken
        // for zero.
        PlayerTotals totals;
        if (m.has_goldcoins()) totals.gold = m.goldcoins();
        if (m.has_silvercoins()) totals.silver = std::to_string(m.silvercoins());
        applyTotals(layer_, totals);
        // The answer may bring the rows with their new counts. They must be held before the redraw
        // on the page, which reads them from convertInfo_.
        if (m.has_converinfo()) takeRows(m.converinfo());
      });
}

// The quality is returned even when the cell has no such sprite, so the caller can still set the
// frame.
int AdventureConvert::drawIcon(host::Sprite* icon, const host::ResInfo& res) {
  const int type = res.type();
  const bool crew = type == 31 || type == 32 || type == 32001;
  if (icon) {
    icon->setTexture(res.icon());
    icon->setScale(static_cast<float>(crew ? crewScale_ : baseScale_.value_or(1)));
  }
  return frameQuality(type, res.quality());
}

// Checks against the rows held now, not those held when the cell was drawn. Callers index the
// vector with the result minus 1 and make no range check of their own.
std::optional<int> AdventureConvert::rowOf(const host::PageContainer& cell) const {
  return fl::pages::shownRow(cell, static_cast<int>(convertInfo_.item.size()));
}

void AdventureConvert::onConvert(int id) {
  pb::OPConvert m;
  m.set_adventureid(kAdventureId);
  m.set_id(id);
  // A row's exchange on its way holds back that row's taps only.
  if (!fl::pages::askFor(layer_, answers_, fl::pages::rowKey(id), OP_pb::OPCODE_CONVERT_DO_CONVERT_S,
                         OP_pb::OPCODE_CONVERT_DO_CONVERT_C, m, true))
    return;
  // The position is saved only when the request has gone out, for the answer handler to restore
  // after it rebuilds the list.
  if (page_)
    if (host::CCReViScrollViewFacade* facade = page_->getFacadeField("m_pScrollViewFacade"))
      if (host::ScrollView* view = facade->scrollView()) savedOffset_ = view->getContentOffset();
}

void AdventureConvert::onTarget(int id) {
  const Row row = convertInfo_.item[static_cast<std::size_t>(id - 1)];
  fl::Common* common = layer_.module<fl::Common>();
  host::ResManager& resources = layer_.host().resources();
  auto res = resources.getResInfoByTypeAndId(row.target.targetsType, row.target.targetsId, row.target.targetsQuantity);
  if (!common || !res) return;
  // A target that is no tool has no pack to preview: its detail view instead.
  if (resources.getResMainType(res->type()) != 60) return common->showResInfo(res->type(), res->itemid());
  const host::TableItem* tool = layer_.host().tableManagers().find("ToolTableManager", res->itemid());
  // A tool whose content field is blank or reads "none" has nothing to preview, and the tap ends
  // here.
  if (!tool || tool->includestr() == "none" || fl::trim(tool->includestr()).empty()) return;
  common->showRewardPage2(tool->includestr(), "@PackPreviewTitleView", "@PackPreviewMsgView");
}

void AdventureConvert::drawRow(host::PageContainer& cell, const Row& row) {
  using fl::pages::setLabel;
  // The layout's own icon scale is read once, before drawIcon changes it. Read again from a reused
  // cell, it could be the enlarged scale, and the icons would grow further. A layout scale of 0.4
  // gives 0.4 for ordinary icons and 1.0 for crew.
  if (!baseScale_) {
    if (host::Sprite* first = cell.getVarSprite("mMAECIcoPic1")) {
      baseScale_ = first->getScaleX();
      crewScale_ = 2.5 * *baseScale_;
    }
  }
  // The slots are hidden first because a cell may have shown a longer row before. A row that
  // consumes two items then leaves the third slot hidden.
  for (int j = 1; j <= kSlots; ++j)
    for (const char* control : {"mMAECEqNameNum", "mMAECNum", "mMAECIcoPic", "mMAECFace"})
      fl::pages::setVisible(layer_, cell, control + std::to_string(j), false);
  if (row.consume.size() > static_cast<std::size_t>(kSlots))
    layer_.log(std::string(kName) + ": a row consumes " + std::to_string(row.consume.size()) + " items; the first " +
               std::to_string(kSlots) + " are shown");
  host::ResManager& resources = layer_.host().resources();
  const host::Frames& frames = layer_.host().frames();
  for (std::size_t i = 0; i < row.consume.size() && i < static_cast<std::size_t>(kSlots); ++i) {
    const Consume& k = row.consume[i];
    const std::string j = std::to_string(i + 1);
    for (const char* control : {"mMAECEqNameNum", "mMAECNum", "mMAECIcoPic", "mMAECFace"})
      fl::pages::setVisible(layer_, cell, control + j, true);
    auto res = resources.getResInfoByTypeAndId(k.consumesType, k.consumesId, k.consumesQuantity);
    // The count comes first and the need second: a count of 3 against a need of 5 reads "(3/5)".
    // It is set before the resource check, so unknown goods still show their numbers.
    setLabel(layer_, cell, "mMAECNum" + j, "(" + std::to_string(k.itemCount) + "/" + std::to_string(k.consumesQuantity) + ")");
    if (!res) {
      // A reused cell shows nothing of the row it drew before.
      layer_.log(std::string(kName) + ": no resource " + std::to_string(k.consumesType) + ":" + std::to_string(k.consumesId));
      setLabel(layer_, cell, "mMAECEqNameNum" + j, "");
      fl::pages::setSprite(layer_, cell, "mMAECIcoPic" + j, "");
      // Without a resource there is no quality to read, so the slot gets frame 4, the same one
      // frameQuality falls back to.
      fl::pages::setMenuImages(cell, "mMAECFace" + j, frames.getFrameNormalSpirte(4), frames.getFrameSelectedSpirte(4));
      continue;
    }
    setLabel(layer_, cell, "mMAECEqNameNum" + j, res->name());
    const int quality = drawIcon(cell.getVarSprite("mMAECIcoPic" + j), *res);
    fl::pages::setMenuImages(cell, "mMAECFace" + j, frames.getFrameNormalSpirte(quality), frames.getFrameSelectedSpirte(quality));
  }
  setLabel(layer_, cell, "mMAECNumTarget", "(" + std::to_string(row.target.targetsQuantity) + ")");
  if (auto res = resources.getResInfoByTypeAndId(row.target.targetsType, row.target.targetsId, row.target.targetsQuantity)) {
    setLabel(layer_, cell, "mMAECEqNameNumTarget", res->name());
    const int quality = drawIcon(cell.getVarSprite("mMAECIcoPicTarget"), *res);
    if (host::MenuItemImage* frame = cell.getVarMenuItemImage("mMAECFaceTarget")) frame->setNormalImage(frames.getFrameNormalSpirte(quality));
  } else {
    layer_.log(std::string(kName) + ": no resource " + std::to_string(row.target.targetsType) + ":" +
               std::to_string(row.target.targetsId));
    setLabel(layer_, cell, "mMAECEqNameNumTarget", "");
    fl::pages::setSprite(layer_, cell, "mMAECIcoPicTarget", "");
    if (host::MenuItemImage* frame = cell.getVarMenuItemImage("mMAECFaceTarget")) frame->setNormalImage(frames.getFrameNormalSpirte(4));
  }
  fl::Common* common = layer_.module<fl::Common>();
  if (!common) return;
  // A total of -1 selects a text that takes no numbers; otherwise both numbers are passed to the
  // text, for example 2 and 5.
  setLabel(layer_, cell, "mMAECExChangeNum",
           row.convertTotalTimes == -1 ? common->getLanguageString("@ExChangeExplan2")
                                       : common->getLanguageString("@ExChangeExplan1", row.converttTime, row.convertTotalTimes));
}

}  // namespace events
