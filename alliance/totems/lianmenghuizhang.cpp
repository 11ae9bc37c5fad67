/*
 * Draws a scroll view that shows either a three-column badge grid or a log of badges changing
 * hands, and sends the claims and active badge changes pressed in the grid. Presses send requests
 * through fl::pages::ask, and the handlers registered in the constructor take the answers. Holders
 * and the active badge live in the shared LianMeng model, while the last log and the pressed tab
 * live in the page object. Recorders write that model and page handlers draw from it, so a drawing
 * method needs no answer passed to it. mTabIndex decides whether an arriving list may be drawn.
 */
#include "alliance/totems/lianmenghuizhang.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "LeagueStruct_ext_pb.pb.h"
#include "OP_League_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"

namespace alliance {

namespace op = OP_League_pb;

namespace {
// Names the scroll view and is also the key the row presses are registered under; drawGrid passes
// the same key to presses_.rows, so the two uses must stay equal.
constexpr const char* kContent = "mEquipContent";
constexpr int kPerLine = 3;

// Pads to at least two digits without cutting longer numbers: 7 gives "07", 123 gives "123". The
// longest int takes 11 characters and the terminator, which fits the buffer.
std::string twoDigits(int n) {
  char out[16];
  std::snprintf(out, sizeof out, "%02d", n);
  return out;
}

// Gives nullptr when the layout lacks the view, so callers test the result before clearing or
// filling it.
host::Node* contentRoot(host::PageContainer& c) {
  host::ScrollView* view = c.getVarScrollView(kContent);
  return view ? view->getContainer() : nullptr;
}
}  // namespace

std::vector<int> badgeGrid(const std::map<int, BadgeRow>& badges, const std::map<int, MedalEntry>& holders) {
  // Badge 1 never takes a cell, and badge 2 takes one only when the holder list names it. With
  // badges 1 to 5 and holders for 2, 3 and 4, count is 4 and the result is {3, 4, 0, 2}; without a
  // holder entry for 2 it is {3, 4, 0}.
  const int count = static_cast<int>(badges.size()) - (holders.count(2) ? 1 : 2);
  if (count <= 0) return {};
  std::vector<int> cells(static_cast<std::size_t>(count), 0);
  int next = 0;
  for (const auto& [id, row] : badges) {
    if (id == 1 || !holders.count(id)) continue;
    if (id == 2) {
      // The map runs in ascending id, so badge 2 is met before the higher ids; writing it to the
      // back leaves next untouched, and the limit below keeps the others off that cell.
      cells.back() = 2;
      continue;
    }
    // A table with gaps in its rows may list more badges than it has cells.
    if (next >= count - (holders.count(2) ? 1 : 0)) continue;
    // next advances only for a badge that is placed, so badges without a holder entry leave no
    // hole between the others; the zeros gather after them.
    cells[static_cast<std::size_t>(next++)] = id;
  }
  return cells;
}

std::string fillPlaceholders(const std::string& t, const std::vector<std::pair<std::string, std::string>>& values) {
  std::string out;
  for (std::size_t i = 0; i < t.size();) {
    // The first matching pair in list order wins, so a placeholder that begins with another one
    // must stand before it. An empty placeholder would match everywhere and advance i by 0,
    // looping forever, hence the empty test.
    auto match = std::find_if(values.begin(), values.end(),
                              [&](const auto& v) { return !v.first.empty() && t.compare(i, v.first.size(), v.first) == 0; });
    if (match == values.end()) {
      out += t[i++];
      continue;
    }
    out += match->second;
    i += match->first.size();
  }
  return out;
}

lianmenghuizhang::lianmenghuizhang(fl::FeatureLayer& layer)
    : layer_(layer), answers_(layer, kName), presses_(layer, kName) {
  layer_.require(LianMeng::kName);
  // The holders and the active badge an answer gives are kept whether or
  // not the page still stands.
  answers_
      .on<LeagueStruct_pb::OPReceiveLeaguaMedalRet>(op::OPCODE_RECEIVE_LEAGUAMEDALRET_S,
                                                    [this](host::PageContainer& c, const auto& a) { onClaimed(c, a); })
      .records([this](const LeagueStruct_pb::OPReceiveLeaguaMedalRet& a) { recordClaimed(a); })
      .on<LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet>(
          op::OPCODE_CHANGE_LEAGUAMEDALRET,
          [this](host::PageContainer&, const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet& a,
                 const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal* asked) { onChanged(a, asked); })
      .records([this](const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet& a,
                      const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal* asked) { recordChanged(a, asked); })
      // The tab answers, which the tabs register as they are pressed.
      // A tab's list is kept whenever it comes, and drawn only while its tab
      // is the one pressed last: two tabs answered in the other order end on
      // the tab the player chose.
      .onceAsked<LeagueStruct_pb::OPGetLeaguaMedalRet>(op::OPCODE_GET_LEAGUAMEDALRET_S,
                                                       [this](host::PageContainer& c, const auto&) {
                                                         // The grid is drawn from the model's holder map,
                                                         // which the recorder below fills, so this handler
                                                         // needs nothing from the answer itself.
                                                         if (mTabIndex == 1) drawGrid(c);
                                                       })
      .records([this](const LeagueStruct_pb::OPGetLeaguaMedalRet& a) { replaceHolders(a._medalinfolist()); })
      .onceAsked<LeagueStruct_pb::OPGetMedalChangeInfoRet>(
          op::OPCODE_GET_MEDALCHANGEINFORET_S,
          [this](host::PageContainer& c, const LeagueStruct_pb::OPGetMedalChangeInfoRet& a,
                 const LeagueStruct_pb::OPGetMedalChangeInfo& asked) {
            // Both log tabs share this one list, and it is replaced even when the check below
            // stops the drawing.
            ChangeMessage.assign(a.medalchangeinfolist().begin(), a.medalchangeinfolist().end());
            // Reverses the mapping in onLogTab: type 1 belongs to tab 2, any other type to tab 3.
            // The two places must change together.
            const int tab = asked.type() == 1 ? 2 : 3;
            if (mTabIndex != tab) return;
            setTabs(c, tab);
            drawLog(c);
          });
  // Without the model no press of the page does anything.
  // The way back asks the model for the alliance; one tap's request at a time.
  readsAllianceInfo(answers_);
  // The model is looked up at each press, not once at construction, and f is copied into the
  // handler because the handler outlives this constructor.
  auto withModel = [this](auto f) {
    return [this, f](host::PageContainer& c) {
      if (LianMeng* m = model()) f(*m, c);
    };
  };
  // A grid cell stands for the badge of its id; an empty cell does nothing.
  auto withBadge = [](auto f) {
    // The id is the one drawGrid gave the cell with setId, where 0 marks an empty cell.
    return [f](host::PageContainer& cell) {
      if (const int badgeId = cell.getId(); badgeId > 0) f(badgeId);
    };
  };
  presses_.on("onAll", withModel([this](LianMeng&, host::PageContainer& c) { onAllTab(c); }))
      .on("onChange", withModel([this](LianMeng&, host::PageContainer& c) { onLogTab(c, 2); }))
      .on("onNews", withModel([this](LianMeng&, host::PageContainer& c) { onLogTab(c, 3); }))
      .close("onReturn", withModel([this](LianMeng& m, host::PageContainer&) { m.LianMeng_gotoMainPage(&answers_); }))
      .row(kContent, "onLMlingqu", withBadge([this](int badgeId) { onClaim(badgeId); }))
      .row(kContent, "onLMHZ", withBadge([this](int badgeId) { onChangeActive(badgeId); }));
  fl::pages::defineCreationHook(
      layer_, answers_, "OnCreat_lianmenghuizhang",
      guard_.wrap(presses_.routed(lifeCycle())));
}

// The result can be null, so each caller tests it and gives up quietly.
LianMeng* lianmenghuizhang::model() {
  return fl::pages::need<LianMeng>(layer_, kName);
}

// --- events

fl::LifeCycle lianmenghuizhang::lifeCycle() {
  return fl::LifeCycle()
      .load([this](host::PageContainer& c) {
        LianMeng* m = model();
        if (!m) return;
        c.loadCcbiFile(kLayout);
      })
      .enter([this](host::PageContainer& c) {
        LianMeng* m = model();
        if (!m) return;
        // Must come before drawGrid, since drawBadge reads this flag to decide whether a free
        // badge shows mHZLQ.
        alreadyGotSpecialMedal = m->LeagueMedalInfoList_alreadyGotSpecialMedal;
        // Each visit starts on the badge grid, whichever tab the last one left on.
        mTabIndex = 1;
        drawGrid(c);
      });
}

// The tab switches at once and the result of ask is ignored, unlike in onLogTab: a holder list
// fits this tab whichever request brought it. The previous content stays in the view until the
// answer redraws it.
void lianmenghuizhang::onAllTab(host::PageContainer& c) {
  mTabIndex = 1;
  setTabs(c, 1);
  LeagueStruct_pb::OPGetLeaguaMedal msg;
  msg.set_version(1);
  fl::pages::ask(layer_, answers_, c, op::OPCODE_GET_LEAGUAMEDALRET_S, op::OPCODE_GET_LEAGUAMEDAL_C, msg, true);
}

void lianmenghuizhang::onLogTab(host::PageContainer& c, int tab) {
  LeagueStruct_pb::OPGetMedalChangeInfo msg;
  msg.set_version(1);
  msg.set_type(tab == 2 ? 1 : 2);
  // The two log tabs share one answer: while the other tab's list is on its
  // way, the tab stays as it is, so the list that comes is the tab's shown.
  if (!fl::pages::ask(layer_, answers_, c, op::OPCODE_GET_MEDALCHANGEINFORET_S, op::OPCODE_GET_MEDALCHANGEINFO_C, msg,
                      true))
    return;
  mTabIndex = tab;
  setTabs(c, mTabIndex);
}

// Disables the selected tab's button and enables the other two. It leaves mTabIndex alone, so
// callers that switch tabs set both.
void lianmenghuizhang::setTabs(host::PageContainer& c, int selected) {
  fl::pages::setEnabled(layer_, c, "mTabAll", selected != 1);
  fl::pages::setEnabled(layer_, c, "mTabChange", selected != 2);
  fl::pages::setEnabled(layer_, c, "mTabNews", selected != 3);
}

void lianmenghuizhang::recordClaimed(const LeagueStruct_pb::OPReceiveLeaguaMedalRet& a) {
  LianMeng* m = model();
  if (!m) return;
  replaceHolders(a._medalinfolist());
  // Worked out afresh from the whole list, so it can also turn false. Badges 1 and 2 do not count:
  // an alliance holding only badge 2 leaves the flag false, while holding badge 5 sets it.
  alreadyGotSpecialMedal = std::any_of(a._medalinfolist().begin(), a._medalinfolist().end(), [&](const auto& r) {
    return r.medalid() > 2 && r.ownerleaguaid() == m->LeaguaBaseInfo.leaguaID;
  });
}

void lianmenghuizhang::onClaimed(host::PageContainer& c, const LeagueStruct_pb::OPReceiveLeaguaMedalRet&) {
  if (!model()) return;
  // The redrawn grid tells the outcome; the status is not shown. A log tab
  // pressed since the claim stays on its log.
  if (mTabIndex == 1) drawGrid(c);
}

void lianmenghuizhang::recordChanged(const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet& a,
                                     const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal* asked) {
  LianMeng* m = model();
  // A refused change leaves the active badge as it was; onChanged tells the player.
  if (!m || !a.status()) return;
  // The badge the answered request named, whatever was chosen since.
  if (asked)
    m->LeaguaBaseInfo.leaguaActiveMedal = asked->medalid();
  else
    layer_.log("lianmenghuizhang: a change answer no request of this page awaits; the active badge stays");
}

// Only reports the outcome, as recordChanged handles the stored badge. A refusal keeps the player
// on this page; a success returns to the main page.
void lianmenghuizhang::onChanged(const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedalRet& a,
                                 const LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal*) {
  LianMeng* m = model();
  if (!m) return;
  if (!a.status()) {
    layer_.host().messageBox().Msg_Box_Lan("@LeagueChangeFailed");
    return;
  }
  layer_.host().messageBox().Msg_Box_Lan("@LianMengChangeMedalDone");
  m->LianMeng_gotoMainPage(&answers_);
}

void lianmenghuizhang::replaceHolders(
    const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaMedalInfo>& list) {
  LianMeng* m = model();
  if (!m) return;
  // The answer's list replaces the map whole: a badge it leaves out loses its entry and so its
  // place in the grid. If an id comes twice, the later entry stands.
  m->LeagueMedalInfoList.clear();
  for (const auto& r : list) m->LeagueMedalInfoList[r.medalid()] = MedalEntry{r.ownerleaguaid(), r.ownerleaguaname()};
}

// --- the grid

void lianmenghuizhang::drawGrid(host::PageContainer& c) {
  LianMeng* m = model();
  if (!m) return;
  setTabs(c, 1);
  host::ScrollView* view = c.getVarScrollView(kContent);
  host::Node* root = contentRoot(c);
  if (!view || !root) {
    layer_.log("lianmenghuizhang: the layout has no scroll view mEquipContent");
    return;
  }
  root->removeAllChildren();
  const std::vector<int> cells = badgeGrid(m->LianMengBadges, m->LeagueMedalInfoList);
  // Rounds up to whole lines: 7 cells give (7 + 2) / 3 = 3 lines, 6 cells give 2, and no cells
  // give 0.
  const int lines = (static_cast<int>(cells.size()) + kPerLine - 1) / kPerLine;
  // Positions depend on the largest cell, so this first pass creates and measures all cells and
  // the second one places them.
  host::Size cellSize;
  std::vector<std::shared_ptr<host::PageContainer>> made;
  for (int badgeId : cells) {
    auto cell = layer_.host().createContainer(kBadgeCell);
    // The row presses read the badge from this id; without it a tap would not know which badge it
    // means.
    cell->setId(badgeId);
    // A cell draws nothing on its own events: only its presses act.
    cell->registerFunctionHandler(guard_.wrap(presses_.rows(kContent, {})));
    const host::Size s = cell->asNode()->getContentSize();
    cellSize.width = std::max(cellSize.width, s.width);
    cellSize.height = std::max(cellSize.height, s.height);
    made.push_back(std::move(cell));
  }
  for (std::size_t i = 0; i < made.size(); ++i) {
    const int column = static_cast<int>(i) % kPerLine;
    const int line = static_cast<int>(i) / kPerLine;
    made[i]->asNode()->setPosition({cellSize.width * static_cast<float>(column),
                                    cellSize.height * static_cast<float>(lines - 1 - line)});
    root->addChild(made[i]->asNode());
    // An empty cell stays as the layout has it.
    if (cells[i] != 0) drawBadge(*made[i], cells[i]);
  }
  const float height = cellSize.height * static_cast<float>(lines);
  view->setContentSize({cellSize.width * kPerLine, height});
  // Shows the top line first. A view 300 high with content 450 high at scale 1 gets the offset
  // -150, which brings the upper end of the content to the upper end of the view.
  view->setContentOffset({0, view->getViewSize().height - height * view->getScaleY()});
}

void lianmenghuizhang::drawBadge(host::PageContainer& cell, int badgeId) {
  LianMeng* m = model();
  if (!m) return;
  // A badge missing from the table keeps the picture of the layout, and the holder part below
  // still runs.
  if (auto badge = m->LianMengBadges.find(badgeId); badge != m->LianMengBadges.end()) {
    if (host::MenuItemImage* image = cell.getVarMenuItemImage("mlmhuizhang")) image->setNormalImage(badge->second.filename);
  }
  auto holder = m->LeagueMedalInfoList.find(badgeId);
  if (holder == m->LeagueMedalInfoList.end()) return;
  const MedalEntry& h = holder->second;
  // Owner 0 means nobody holds the badge. mHZLQ then shows only while the alliance has no special
  // badge yet.
  if (h.ownerLeaguaID == 0) {
    fl::pages::setVisible(layer_, cell, "mHZLQ", !alreadyGotSpecialMedal);
    fl::pages::setVisible(layer_, cell, "mHZGH", false);
    fl::pages::setVisible(layer_, cell, "mLMName", false);
  } else if (h.ownerLeaguaID == m->LeaguaBaseInfo.leaguaID) {
    fl::pages::setVisible(layer_, cell, "mHZLQ", false);
    // Of the alliance's own badges, the active one shows the "in use" text in mLMName and the
    // others show mHZGH, so the two are never visible together.
    const bool active = badgeId == m->LeaguaBaseInfo.leaguaActiveMedal;
    fl::pages::setVisible(layer_, cell, "mHZGH", !active);
    fl::pages::setVisible(layer_, cell, "mLMName", active);
    if (active) fl::pages::setTTFLabel(layer_, cell, "mLMName", fl::pages::langString(layer_, "@LMBadgeUsing"));
  } else {
    fl::pages::setVisible(layer_, cell, "mHZLQ", false);
    fl::pages::setVisible(layer_, cell, "mHZGH", false);
    fl::pages::setVisible(layer_, cell, "mLMName", true);
    fl::pages::setTTFLabel(layer_, cell, "mLMName", h.ownerLeaguaName);
  }
}

void lianmenghuizhang::onClaim(int badgeId) {
  LianMeng* m = model();
  if (!m) return;
  const LeaguaBase& b = m->LeaguaBaseInfo;
  host::MessageBoxPage& box = layer_.host().messageBox();
  // The refusals below follow the same order, so the player hears the first condition that fails:
  // grade 3 at level 5 gets the grade message, grade 4 at level 6 the level message. Nothing local
  // changes here; recordClaimed stores the result when the answer comes.
  if (b.playerGrade == 4 && b.leaguaLevel >= kClaimLevel && !alreadyGotSpecialMedal) {
    // One claim on its way at a time: an alliance receives one special badge.
    LeagueStruct_pb::OPReceiveLeaguaMedal request;
    request.set_medalid(badgeId);
    fl::pages::ask(layer_, answers_, op::OPCODE_RECEIVE_LEAGUAMEDALRET_S, op::OPCODE_RECEIVE_LEAGUAMEDAL_C, request,
                   true);
  } else if (b.playerGrade != 4) {
    box.Msg_Box_Lan("@LianMengBadgeCantReceive");
  } else if (b.leaguaLevel < kClaimLevel) {
    box.Msg_Box_Lan("@LianMengBadgeCantReceive2");
  } else {
    box.Msg_Box_Lan("@LianMengBadgeCantReceive3");
  }
}

void lianmenghuizhang::onChangeActive(int badgeId) {
  LianMeng* m = model();
  if (!m) return;
  const int grade = m->LeaguaBaseInfo.playerGrade;
  // Grades 3 and 4 may change the shown badge, while claiming in onClaim takes grade 4.
  if (grade != 3 && grade != 4) {
    layer_.host().messageBox().Msg_Box_Lan("@LianMengChangeBadgeCantStart");
    return;
  }
  auto holder = m->LeagueMedalInfoList.find(badgeId);
  // Only a badge the alliance holds can become active; for any other the press ends without a
  // message.
  if (holder == m->LeagueMedalInfoList.end() || holder->second.ownerLeaguaID != m->LeaguaBaseInfo.leaguaID) return;
  // The badge asked about is the one sent, and the one its answer makes
  // active, whatever is tapped meanwhile.
  auto onAnswer = guard_.wrap([this, id = badgeId](bool yes) {
    if (!yes) return;
    // The answer makes active the badge this request names.
    LeagueStruct_ext_pb::OPChangeLeaguaActiveMedal request;
    request.set_medalid(id);
    fl::pages::ask(layer_, answers_, op::OPCODE_CHANGE_LEAGUAMEDALRET, op::OPCODE_CHANGE_LEAGUAMEDAL, request, true);
  });
  // Adapts the hook's loosely typed arguments to the bool onAnswer takes: a truthy first argument
  // counts as yes.
  host::Function callback = [onAnswer](const host::Args& a) -> host::Value {
    onAnswer(fl::pages::arg(a, 0).truthy());
    return {};
  };
  // The request is sent only from the callback, so when the hook is not there nothing is asked or
  // changed, and the log line is the only trace.
  if (!layer_.callHook("ShowDecisionPage", {host::Value("@LianMengChangeBadgeAsk"), host::Value(callback)}))
    layer_.log("lianmenghuizhang: ShowDecisionPage is not built");
}

// --- the logs

std::string lianmenghuizhang::logText(const LeagueStruct_pb::MedalChangeInfo& e) {
  // A missing model is tolerated here: the line is still written, with an empty badge name, as it
  // is for a badge the table does not list.
  const LianMeng* m = layer_.module<LianMeng>();
  const host::LocalDate date = layer_.host().localClock().localDate(e.changetime());
  std::string medal;
  if (m)
    if (auto badge = m->LianMengBadges.find(e.medalid()); badge != m->LianMengBadges.end()) medal = badge->second.name;
  char year[16];
  std::snprintf(year, sizeof year, "%04d", date.year);
  // {league1} is the alliance that holds the badge after the change and {league2} the one that
  // held it before, so the order is new holder first.
  return fillPlaceholders(fl::pages::str(layer_, "@LMMedalMessageContent"),
                          {{"{yy}", year},
                           {"{mm}", twoDigits(date.month)},
                           {"{dd}", twoDigits(date.day)},
                           {"{league1}", e.afterownerleaguaname()},
                           {"{league2}", e.beforeownerleaguaname()},
                           {"{medal}", medal},
                           {"{player}", e.robplayername()}});
}

void lianmenghuizhang::drawLog(host::PageContainer& c) {
  host::ScrollView* view = c.getVarScrollView(kContent);
  host::Node* root = contentRoot(c);
  if (!view || !root) {
    layer_.log("lianmenghuizhang: the layout has no scroll view mEquipContent");
    return;
  }
  root->removeAllChildren();
  // Passed to stringAutoReturnForLua as the line width for each entry; a missing setting gives 0.
  const int width = fl::pages::settingNumber(layer_, "LianMengHuizhangLineCount").value_or(0);
  host::Size cellSize;
  std::vector<std::shared_ptr<host::PageContainer>> made;
  for (const auto& entry : ChangeMessage) {
    auto cell = layer_.host().createContainer(kLogCell);
    fl::pages::setLabel(layer_, *cell, "mlmbiandong",
                        layer_.host().maths().stringAutoReturnForLua(logText(entry), width, 0));
    const host::Size s = cell->asNode()->getContentSize();
    cellSize.width = std::max(cellSize.width, s.width);
    cellSize.height = std::max(cellSize.height, s.height);
    made.push_back(std::move(cell));
  }
  const int n = static_cast<int>(made.size());
  for (int i = 0; i < n; ++i) {
    // Entries keep the order of ChangeMessage, the first at the top: three cells 40 high are
    // placed at 80, 40 and 0. An empty list leaves the view cleared with a content height of 0.
    made[static_cast<std::size_t>(i)]->asNode()->setPosition({0, cellSize.height * static_cast<float>(n - 1 - i)});
    root->addChild(made[static_cast<std::size_t>(i)]->asNode());
  }
  const float height = cellSize.height * static_cast<float>(n);
  view->setContentSize({cellSize.width, height});
  view->setContentOffset({0, view->getViewSize().height - height * view->getScaleY()});
}

}  // namespace alliance
