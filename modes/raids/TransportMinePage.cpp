/*
 * Drives the transport page from one shared state: mTransportMineBaseInfo with its panel type, the
 * rank rows, the broadcasts and the remaining rewards. Server answers update that state and then
 * call onChangePanel, which redraws whichever panel the type selects. onEnter requests the full
 * data when none is held yet, and onExecute ticks the countdown and polls through
 * onCheckOpenStatus, with mCurrSyncData holding back a second poll while one is pending. An escort
 * tap takes two round trips: the grade table is fetched first, and its answer goes on to
 * onGetMineScort.
 */
#include "modes/raids/TransportMinePage.h"

#include <algorithm>
#include <cmath>

#include "AdventureStatus_pb.pb.h"
#include "OP_TransportMine_pb.pb.h"
#include "OP_pb.pb.h"
#include "framework/common/Common.h"
#include "framework/common/Json.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/RewardStrings.h"
#include "framework/pages/PageKit.h"
#include "framework/pages/Requests.h"
#include "framework/pages/TouchBlock.h"
#include "framework/runtime/GoddessAutoReceive.h"

namespace modes {

namespace pb = TransportMineStruct_pb;
namespace op = OP_TransportMine_pb;

namespace {

// Pads to two digits for clock texts, so 7 gives "07" and 42 stays "42". Callers pass remainders
// from 0 to 59.
std::string twoDigits(std::int64_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

constexpr const char* kRankView = "myunbaohomeview";
constexpr const char* kRankCell = "yunbaohome1content.ccbi";

}  // namespace

// --- rules

std::string TransportMinePage::countdownText(double secondsLeft) {
  // Fractions are dropped and negative times become 0 before the split. 3725.9 seconds gives 3725,
  // hence 1 hour, 2 minutes, 5 seconds and the text "1:02:05"; 65 seconds has no hour part and
  // gives "01:05".
  const auto t = fl::toIntegerClamped<std::int64_t>(std::max(0.0, std::floor(secondsLeft)));
  const std::int64_t h = t / 3600;
  std::string text = twoDigits((t / 60) % 60) + ":" + twoDigits(t % 60);
  return h > 0 ? std::to_string(h) + ":" + text : text;
}

// The letters do not follow the numbers to the end: 1 to 4 run from A to D, but 5 is S. Any other
// quality yields an empty name.
std::string TransportMinePage::gradeLetter(int quality) {
  switch (quality) {
    case 1:
      return "A";
    case 2:
      return "B";
    case 3:
      return "C";
    case 4:
      return "D";
    case 5:
      return "S";
    default:
      return "";
  }
}

void TransportMinePage::readMineTable(
    const google::protobuf::RepeatedPtrField<AdventureStatus_pb::RewardDisplayInfo>& rows) {
  // The table is replaced as a whole, in the order the server sent it. gradeRow looks rows up by
  // position, so the row for quality 1 has to come first, quality 2 second and so on.
  mTransportMineTable.clear();
  for (const auto& r : rows)
    mTransportMineTable.push_back({r.quality(), gradeLetter(r.quality()), r.reward1count(), r.reward2count()});
}

// Turns a quality starting at 1 into a table position, so quality 3 reads element 2. Null comes
// back for a quality below 1, above the table size, or while the table is still empty, and callers
// must check for it. The pointer holds only until readMineTable refills the table.
const TransportMinePage::GradeRow* TransportMinePage::gradeRow(int quality) const {
  if (quality < 1 || static_cast<std::size_t>(quality) > mTransportMineTable.size()) return nullptr;
  return &mTransportMineTable[static_cast<std::size_t>(quality - 1)];
}

void TransportMinePage::takeRank(const google::protobuf::RepeatedPtrField<pb::TransportRankInfo>& rows) {
  // An empty list means nothing new here: the ranking already held stays on screen instead of
  // being wiped.
  if (rows.empty()) return;
  mRankData.clear();
  for (const auto& r : rows) mRankData.push_back({r.playerid(), r.playername(), r.guardtimes()});
  // Most guard times first. The stable sort leaves players with equal counts in the order the
  // server sent them.
  std::stable_sort(mRankData.begin(), mRankData.end(),
                   [](const RankRow& a, const RankRow& b) { return a.guardTimes > b.guardTimes; });
}

// Adds only indexes not held yet. emplace leaves an existing entry alone, so a broadcast sent
// again keeps its first content and the wrapped text already cached in it.
void TransportMinePage::addBroadcasts(const google::protobuf::RepeatedPtrField<pb::TransportBroadcastInfo>& rows) {
  for (const auto& b : rows)
    mTransportBroadcastInfo.emplace(b.index(), Broadcast{b.index(), b.msgtype(), b.msgcontent(), b.isaboutself(), {}});
}

// Unlike broadcasts, a reward sent again overwrites the held one, since its remaining capacity
// changes. Indexes absent from the answer keep their last values.
void TransportMinePage::takeLeftReward(const google::protobuf::RepeatedPtrField<pb::TransportRewardInfo>& rows) {
  for (const auto& r : rows) mTransportRewardInfo[r.index()] = r;
}

// True once the server clock has gone past the stored surplus time, not while time remains. At the
// exact second it is still false, and it is false when the server sent no such time.
bool TransportMinePage::hasSurplusTime() const {
  return mTransportMineBaseInfo.has_surplustime() &&
         layer_.host().gamePrecedure().getServerTime() > mTransportMineBaseInfo.surplustime();
}

std::string TransportMinePage::castText(int msgType, const std::string& msgContent) {
  const auto json = fl::parseJson(msgContent);
  // Content that is not a JSON object is taken as finished text and shown unchanged, whatever its
  // message type.
  if (!json || !json->isObject()) return msgContent;
  auto text = [&json](const char* key) -> std::string {
    const fl::JsonValue* v = json->member(key);
    if (!v) return "";
    if (const std::string* s = v->string()) return *s;
    if (auto n = v->number()) return fl::numberToText(*n);
    return "";
  };
  // A number or a numeric text; 0 when neither.
  auto number = [&text](const char* key) { return fl::toInteger<int>(fl::toNumber(text(key))).value_or(0); };
  auto rewards = [this, &text](const char* key) { return fl::getRewardInfo(layer_.host(), text(key)).value_or(""); };
  // The grade letter comes from the loaded mine table, so a quality without a row there leaves
  // this part of the message empty.
  const std::string grade = gradeRow(number("mineQuality")) ? gradeRow(number("mineQuality"))->name : "";
  using V = std::vector<host::Value>;
  switch (msgType) {
    case 1:
      return fl::pages::langString(layer_, "@TransportMineSnatchSuccessCast",
                                   V{host::Value(text("name")), host::Value(text("bySnatchName")), host::Value(grade),
                                     host::Value(rewards("snatchContent"))});
    case 2:
      return fl::pages::langString(layer_, "@TransportMineEscortSuccessCast", V{host::Value(text("name"))});
    case 3:
      // Only qualities 1 and 5, the grades A and S, have a message of their own; the others give
      // an empty text.
      if (number("mineQuality") == 1)
        return fl::pages::langString(layer_, "@TransportMineQualityCast", V{host::Value(text("name"))});
      if (number("mineQuality") == 5)
        return fl::pages::langString(layer_, "@TransportMineQualityCastS", V{host::Value(text("name"))});
      return "";
    case 4:
      // Type 4 covers two events. Status 1 is a transport with a surprise reward and names one
      // player; any other status is a snatch, which also names the player snatched from and lists
      // both the loot and the surprise.
      if (number("transportStatus") == 1)
        return fl::pages::langString(
            layer_, "@TransportMineSpecialTransportCast",
            V{host::Value(text("name")), host::Value(grade), host::Value(rewards("surpriseContent"))});
      return fl::pages::langString(layer_, "@TransportMineSpecialSnatchCast",
                                   V{host::Value(text("name")), host::Value(text("bySnatchName")), host::Value(grade),
                                     host::Value(rewards("snatchContent")), host::Value(rewards("surpriseContent"))});
    default:
      return "";
  }
}

// Builds the display text on first use and keeps it in the broadcast, so redraws neither parse nor
// wrap it again. An empty result counts as built too, because the optional is then set. The
// returned reference points into b and lives as long as that entry.
const std::string& TransportMinePage::onSplitCastInfo(Broadcast& b) {
  if (b.msgCastInfo) return *b.msgCastInfo;
  std::string text = castText(b.msgType, b.msgContent);
  // A width of 0 or less is treated like a missing setting: the text stays on one line and a log
  // entry is written. Because the result is cached, that happens once per broadcast, not on each
  // redraw.
  if (const auto width = fl::pages::settingNumber(layer_, "TransportMineLineCount"); width && *width > 0)
    text = layer_.host().maths().stringAutoReturnForLua(text, *width, 0);
  else
    layer_.log("TransportMinePage: the setting TransportMineLineCount is missing or no width; the line is not wrapped");
  return *(b.msgCastInfo = std::move(text));
}

// --- module load

TransportMinePage::TransportMinePage(fl::FeatureLayer& layer) : layer_(layer) {
  // Answers and presses are registered before the creation hook is defined, since the hook wraps
  // the life cycle with the presses routed into it.
  declareAnswers();
  presses_
      .on("onyunbaoescort",
          [this](host::PageContainer& c) {
            // The flag must be set before the request goes out. The page start sends the same
            // request, and the flag is what tells the answer that a tap is waiting for the escort
            // step.
            isOnClickTansportMine = true;
            startTransportMine(c);
          })
      .on("onYBgrab", [this](host::PageContainer& c) { onSnatchLoot(c); })
      .on("onyunbaograb", [this](host::PageContainer& c) { onSnatchLoot(c); })
      .on("onYBask", [this] { layer_.host().social().showEscortFriendsPage(); })
      .on("onSysMsgBtn",
          [this] {
            if (panelOf(mTransportMineBaseInfo.paneltype()) == 4) fl::pages::postChangePage(layer_, "SysMsgPage");
          })
      // The cell's tag is the player it drew.
      .row(kRankView, "onyunbaoview", [this](host::PageContainer& shown) {
        layer_.host().scriptMath().showTeamBattleView(shown.getTag(), 1, false);
      });
  fl::pages::defineQuietCreationHook(layer_, answers_, guard_.wrap(presses_.routed(lifeCycle())));
}

std::int64_t TransportMinePage::now() { return layer_.host().gamePrecedure().getServerTime(); }

double TransportMinePage::transportSeconds() {
  const auto minutes = fl::pages::settingNumber(layer_, kTransportTimeSetting);
  // With a missing setting the transport length counts as 0, so createSurplusTimer then counts
  // down to the plain surplus time on every panel.
  if (!minutes) {
    layer_.log("TransportMinePage: the setting TransportMineTranstTime is missing or no number; taken as 0");
    return 0;
  }
  return static_cast<double>(*minutes) * 60;
}

void TransportMinePage::createSurplusTimer() {
  double left = static_cast<double>(mTransportMineBaseInfo.surplustime() - now());
  // Outside panel 3 the countdown ends one transport length before the surplus time. With 10000
  // seconds left and a transport of 30 minutes it starts at 10000 - 1800 = 8200; on panel 3 it
  // starts at the full 10000.
  if (panelOf(mTransportMineBaseInfo.paneltype()) != 3) left -= transportSeconds();
  // A countdown never starts below zero.
  layer_.host().timers().createTimeCalcultor(kSurplusKey, std::max(0.0, left));
}

// --- page events

fl::LifeCycle TransportMinePage::lifeCycle() {
  return fl::LifeCycle()
      .init([this](host::PageContainer& c) {
        fl::pages::freeTouches(layer_);
        startTransportMine(c);
      })
      .load([](host::PageContainer& c) { c.loadCcbiFile(kLayout); })
      .enter([this](host::PageContainer& c) { onEnter(c); })
      .execute([this](host::PageContainer& c) { onExecute(c); })
      // An escort tap belongs to its visit: the grade table a later visit asks
      // for at its start must not run an escort nobody tapped for.
      .exit([this] { isOnClickTansportMine = false; });
}

// Asks for the grade table, used both at page start and by an escort tap. The answer handler
// checks the same adventure id, fills the table and continues with the escort only if a tap set
// the flag.
void TransportMinePage::startTransportMine(host::PageContainer& c) {
  AdventureStatus_pb::OPAdventureStatus m;
  m.set_adventureid(DOUBLE_REWARD_ID);
  fl::pages::ask(layer_, answers_, c, OP_pb::OPCODE_MINEADVENTURE_GET_S, OP_pb::OPCODE_MINEADVENTURE_GET_C, m, true);
}

void TransportMinePage::onEnter(host::PageContainer& c) {
  // Cleared on entry so that a request left unanswered by an earlier visit cannot block
  // onCheckOpenStatus for this one.
  mCurrSyncData = false;
  const host::LocalClockFields today = layer_.host().deviceClock().now();
  if (mLastInitDay == 0) {
    mLastInitDay = today.dayOfMonth;
  } else if (today.dayOfMonth != mLastInitDay && today.minute > 10) {
    mIsInitData = false;
    mLastInitDay = today.dayOfMonth;
  }
  if (!mIsInitData) {
    // Until the server has answered, panel 1 is drawn as a starting state. The full answer later
    // replaces the whole base info and redraws the panel it names.
    mTransportMineBaseInfo.set_paneltype(1);
    onChangePanel(c);
    // Marks the full request as pending; its answer clears the mark and sets mIsInitData, which
    // lets the countdown and the polling in onExecute begin.
    mCurrSyncData = true;
    pb::OPGetTransportMine m;
    m.set_version(1);
    fl::pages::send(layer_, op::OPCODE_GET_TRANSPORTMINEINFO_C, m, true);
  } else {
    onChangePanel(c);
  }
  layer_.host().timers().createTimeCalcultor(TransportMinePageDelayKey, kPollSeconds);
}

void TransportMinePage::onExecute(host::PageContainer& c) {
  if (mIsInitData) onRefreshTimes(c);
  // A panel change requested through this flag is carried out on the next tick, where the
  // container is at hand, and the flag is cleared so it is drawn once.
  if (mPageChange) {
    onChangePanel(c);
    mPageChange = false;
  }
  if (auto* receive = layer_.module<fl::GoddessAutoReceive>()) {
    // A guard name that arrived through the invite module is copied into the base info as well as
    // the label, so a later redraw of the panel keeps it. Clearing needSyncName makes this a
    // single transfer.
    auto& invite = receive->transportMine();
    if (invite.needSyncName) {
      invite.needSyncName = false;
      mTransportMineBaseInfo.set_guardplayername(invite.playerName);
      fl::pages::setLabel(layer_, c, "mname", invite.playerName);
    }
  }
  auto& timers = layer_.host().timers();
  // Polling waits for the first full answer. When the timer runs out it is removed, one check is
  // made and the timer starts afresh, giving one check per kPollSeconds rather than one per tick.
  if (timers.hasKey(TransportMinePageDelayKey) && mIsInitData && timers.getTimeLeft(TransportMinePageDelayKey) <= 0) {
    timers.removeTimeCalcultor(TransportMinePageDelayKey);
    onCheckOpenStatus();
    timers.createTimeCalcultor(TransportMinePageDelayKey, kPollSeconds);
  }
}

// Chooses what a poll asks for. Past the surplus time, panel 3 asks for the arrival rewards and
// any other panel for the full data. Before that time, broadcasts are requested on all panels
// except 1, which shows none and so sends nothing. mCurrSyncData is set with each request and
// cleared by the matching answer.
void TransportMinePage::onCheckOpenStatus() {
  if (mCurrSyncData) return;
  const int panel = panelOf(mTransportMineBaseInfo.paneltype());
  if (hasSurplusTime()) {
    mCurrSyncData = true;
    if (panel == 3) {
      pb::OPTransportArrivedRewardInfo m;
      m.set_version(1);
      fl::pages::send(layer_, op::OPCODE_TRANSPORT_ARRIVED_REWARDINFO_C, m, true);
    } else {
      pb::OPGetTransportMine m;
      m.set_version(1);
      fl::pages::send(layer_, op::OPCODE_GET_TRANSPORTMINEINFO_C, m, true);
    }
  } else if (panel != 1) {
    mCurrSyncData = true;
    pb::OPGetTransportBroadcast m;
    m.set_version(1);
    fl::pages::send(layer_, op::OPCODE_GET_TRANSPORTMINE_BROADCASTINFO_C, m, true);
  }
}

// --- drawing

void TransportMinePage::onChangePanel(host::PageContainer& c, bool askRank) {
  const int panel = panelOf(mTransportMineBaseInfo.paneltype());
  fl::pages::setVisible(layer_, c, "yunbaohome1", panel == 1);
  fl::pages::setVisible(layer_, c, "myunbaohomeview", panel == 1);
  fl::pages::setVisible(layer_, c, "yunbaohome2", panel == 2 || panel == 4);
  fl::pages::setVisible(layer_, c, "yunbaohome3", panel == 3);
  if (panel == 1) {
    setEscortRank(c);
    // The rank is requested only once the server time has passed the held rank day, and not while
    // an earlier rank request is pending. The list already held is drawn first, so the panel is
    // not blank in the meantime.
    if (askRank && !mCurrReqRank && now() > mCurrRankDay) {
      mCurrReqRank = true;
      pb::OPGetTransportRank m;
      m.set_version(1);
      fl::pages::send(layer_, op::OPCODE_GET_TRANSPORTMINE_RANKINFO_C, m, true);
    }
    // Panel 1 has neither broadcasts nor escort details, so the drawing below is left out for it.
    return;
  }
  if (panel == 2 || panel == 4) {
    fl::pages::setVisible(layer_, c, "mEscortNode", panel == 2);
    fl::pages::setVisible(layer_, c, "mArrivedNode", panel == 4);
  }
  if (panel == 3) {
    const GradeRow* row = gradeRow(mTransportMineBaseInfo.minequality());
    fl::pages::setLabel(layer_, c, "mEscortQualityTxt",
                        (row ? row->name : std::string()) + fl::pages::str(layer_, "@EscortQualityTxt"));
  }
  onRefreshTimes(c);
  if (panel == 3) onInitTransportEscortPanel(c);
  onRefreshCast(c);
}

// Rebuilds the rank list in two passes. The first creates and fills the cells and finds the
// greatest height and width; the second places them, because positions depend on the final row
// height and the number of cells.
void TransportMinePage::setEscortRank(host::PageContainer& c) {
  host::ScrollView* view = c.getVarScrollView(kRankView);
  host::Node* content = view ? view->getContainer() : nullptr;
  if (!content) return;
  content->removeAllChildren();
  host::Host& h = layer_.host();
  std::vector<std::shared_ptr<host::PageContainer>> cells;
  float height = 0, width = 0;
  for (std::size_t i = 0; i < mRankData.size(); ++i) {
    const RankRow& row = mRankData[i];
    auto cell = h.createContainer(kRankCell);
    // If a cell cannot be created the list stops there, and the layout below uses the number of
    // cells made, so no gap is left.
    if (!cell) break;
    cell->registerFunctionHandler(guard_.wrap(presses_.rows(kRankView, {})));
    // The press handler registered in the constructor reads this tag to know whose team to show.
    cell->setTag(row.playerId);
    fl::pages::setVisible(layer_, *cell, "mRankingPic", i == 0);
    fl::pages::setVisible(layer_, *cell, "mRankingNum", i != 0);
    fl::pages::setLabel(layer_, *cell, "mRankingNum", std::to_string(i + 1));
    fl::pages::setLabel(layer_, *cell, "mName", row.playerName);
    fl::pages::setLabel(layer_, *cell, "mMPLevel", std::to_string(row.guardTimes));
    const host::Size s = cell->asNode()->getContentSize();
    height = std::max(height, s.height);
    width = std::max(width, s.width);
    cells.push_back(std::move(cell));
  }
  const std::size_t n = cells.size();
  for (std::size_t i = 0; i < n; ++i) {
    // y grows upward, so the first rank gets the highest position. Three cells of height 50 stand
    // at 100, 50 and 0.
    cells[i]->asNode()->setPosition({0, height * static_cast<float>(n - 1 - i)});
    content->addChild(cells[i]->asNode());
  }
  const float contentHeight = height * static_cast<float>(n);
  view->setContentSize({width, contentHeight});
  // Puts the top of the list at the top of the view. A view 120 high with 150 of content gets an
  // offset of -30; with shorter content the offset is positive and the rows still begin at the
  // top.
  view->setContentOffset({0, view->getViewSize().height - contentHeight});
  h.scriptMath().setSwallowsTouches(view);
}

void TransportMinePage::onRefreshCast(host::PageContainer& c) {
  // The map is ordered by index, so its last key is the highest. With no broadcast above index 0
  // the four text views are left as they are.
  if (mTransportBroadcastInfo.empty() || mTransportBroadcastInfo.rbegin()->first <= 0) return;
  // Each kind of text fills two views, one on each of two layouts: first the broadcasts about
  // others, then those about the player.
  onSetRefreshCast(c, "mYunbaoHome2Text1", false);
  onSetRefreshCast(c, "mYunbaoHomeTText1", false);
  onSetRefreshCast(c, "mYunbaoHome2Text2", true);
  onSetRefreshCast(c, "mYunbaoHomeTText2", true);
}

void TransportMinePage::onSetRefreshCast(host::PageContainer& c, const std::string& viewName, bool aboutSelf) {
  host::ScrollView* view = c.getVarScrollView(viewName);
  host::Node* content = view ? view->getContainer() : nullptr;
  if (!content) return;
  content->removeAllChildren();
  host::Host& h = layer_.host();
  const fl::Common* common = layer_.module<fl::Common>();
  const host::Color3B color = common ? common->getColorFromSetting("TransportMineCastContent") : host::Color3B{};
  // Highest index at the bottom, lower ones stacked above it; indexes below
  // 0 are not listed. The walk visits only the keys held, however sparse.
  std::vector<std::shared_ptr<host::Label>> lines;
  float y = 0;
  for (auto it = mTransportBroadcastInfo.rbegin(); it != mTransportBroadcastInfo.rend() && it->first >= 0; ++it) {
    // Each view takes one kind only. A skipped entry does not move y, so the lines shown stay
    // close together.
    if ((it->second.isSelf == 1) != aboutSelf) continue;
    auto line = h.createLabel(onSplitCastInfo(it->second));
    line->setAnchorPoint({0, 0});
    line->setColor(color);
    line->setPosition({0, y});
    // Wrapped texts differ in height, so each line is stacked by its own measured height. Lines of
    // 20 and 40 put the third at y = 60, and the final y is the content height.
    y += line->getContentSize().height;
    lines.push_back(std::move(line));
  }
  // Added from the top line down, so lines of one height keep that order.
  for (auto it = lines.rbegin(); it != lines.rend(); ++it) content->addChild(*it);
  view->setContentSize({view->getViewSize().width, y});
  // Offset 0 shows the bottom of the content, where the broadcast with the highest index stands.
  view->setContentOffset({0, 0});
  h.scriptMath().setSwallowsTouches(view);
}

void TransportMinePage::onInitTransportEscortPanel(host::PageContainer& c) {
  const GradeRow* row = gradeRow(mTransportMineBaseInfo.minequality());
  // Remaining capacity by reward index, 1 for gold and 2 for experience; an index the server has
  // not sent counts as 0.
  auto left = [this](int index) {
    auto it = mTransportRewardInfo.find(index);
    return it == mTransportRewardInfo.end() ? 0 : it->second.surpluscapacity();
  };
  // The label may be of either font kind or absent, and is written only if present. The text is
  // the remaining amount over the grade's full amount, such as "30/100", with 0 as the total when
  // the grade has no row.
  if (c.getVarLabelBMFont("mGoldTxt") || c.getVarLabelTTF("mGoldTxt"))
    fl::pages::setLabel(layer_, c, "mGoldTxt", std::to_string(left(1)) + "/" + std::to_string(row ? row->gold : 0));
  if (c.getVarLabelBMFont("mExpTxt") || c.getVarLabelTTF("mExpTxt"))
    fl::pages::setLabel(layer_, c, "mExpTxt", std::to_string(left(2)) + "/" + std::to_string(row ? row->exp : 0));
  const std::string& guard = mTransportMineBaseInfo.guardplayername();
  fl::pages::setLabel(layer_, c, "mname", guard.empty() ? fl::pages::str(layer_, "@NoFriendEscort") : guard);
}

void TransportMinePage::onRefreshTimes(host::PageContainer& c) {
  auto& timers = layer_.host().timers();
  // Creates the countdown on first need, so this can be called from a redraw or a tick without any
  // preparation. An existing timer is left running.
  if (!timers.hasKey(kSurplusKey)) createSurplusTimer();
  const std::string text = countdownText(timers.getTimeLeft(kSurplusKey));
  fl::pages::setLabel(layer_, c, "myunbaoHomeTtime", text);
  fl::pages::setLabel(layer_, c, "myunbaoHome2time", text);
}

// --- buttons

void TransportMinePage::onGetMineScort(host::PageContainer& c) {
  // Escorting is offered on panel 2 only. The check is made here, after the grade table has
  // arrived, so it judges the panel as it is at that moment and not at the tap.
  if (panelOf(mTransportMineBaseInfo.paneltype()) != 2) {
    layer_.host().messageBox().Msg_Box_Lan("@TransportMineNotAllowed");
    return;
  }
  // Once a quality has been obtained, the view page opens with the one held and no further request
  // is sent.
  if (mReqQuality) return fl::pages::postPushPage(layer_, "TransportMineViewPage");
  pb::OPTransportObtainEscort m;
  m.set_version(1);
  m.set_type(1);
  fl::pages::ask(layer_, answers_, c, op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S,
                 op::OPCODE_TRANSPORTMINE_OBTAINESCORTINFO_C, m, true);
}

void TransportMinePage::onSnatchLoot(host::PageContainer& c) {
  pb::OPTransportSnatchLoot m;
  m.set_version(1);
  fl::pages::ask(layer_, answers_, c, op::OPCODE_TRANSPORTMINE_SNATCHLISTRET_S,
                 op::OPCODE_TRANSPORTMINE_SNATCHLISTINFO_C, m, true);
}

// --- answers

void TransportMinePage::declareAnswers() {
  answers_.on<pb::OPGetTransportMineRet>(op::OPCODE_GET_TRANSPORTMINERET_S,
                                         [this](host::PageContainer& c, const pb::OPGetTransportMineRet& m) {
                                           // The base info is replaced first, because the timer
                                           // and the redraw below both read the surplus time and
                                           // panel type from it.
                                           mTransportMineBaseInfo = m._transportmineinfo();
                                           takeRank(m._transportrank());
                                           if (m.has_rankday()) mCurrRankDay = m.rankday();
                                           takeLeftReward(m._transportleftreward());
                                           addBroadcasts(m._transportbroadcast());
                                           // Restarts the countdown from the new surplus time, but
                                           // only when that still lies ahead.
                                           if (mTransportMineBaseInfo.surplustime() > now()) createSurplusTimer();
                                           onChangePanel(c);
                                           mIsInitData = true;
                                           mCurrSyncData = false;
                                         });
  answers_.on<pb::OPGetTransportBroadcastRet>(op::OPCODE_GET_TRANSPORTMINE_BROADCASTRET_S,
                                              [this](host::PageContainer& c, const pb::OPGetTransportBroadcastRet& m) {
                                                addBroadcasts(m._transportbroadcast());
                                                takeLeftReward(m._transportleftreward());
                                                // The whole panel is redrawn, not just the texts,
                                                // since the remaining rewards shown on panel 3 may
                                                // have changed with this answer.
                                                onChangePanel(c);
                                                mCurrSyncData = false;
                                              });
  answers_.on<pb::OPGetTransportRankRet>(op::OPCODE_GET_TRANSPORTMINE_RANKRET_S,
                                         [this](host::PageContainer& c, const pb::OPGetTransportRankRet& m) {
                                           mCurrReqRank = false;
                                           takeRank(m._transportrank());
                                           if (m.has_rankday()) mCurrRankDay = m.rankday();
                                           // Drawn without asking: a rank day still behind would ask forever.
                                           onChangePanel(c, false);
                                         });
  answers_.on<pb::OPTransportArrivedRewardRet>(
      op::OPCODE_TRANSPORT_ARRIVED_REWARDRAT_S,
      [this](host::PageContainer& c, const pb::OPTransportArrivedRewardRet& m) {
        mCurrSyncData = false;
        ArrivalResult result;
        result.mStatus = 1;
        result.mNormal.assign(m.rewardinfo().begin(), m.rewardinfo().end());
        if (m.has_specialrewardinfo()) result.mSpecial = m.specialrewardinfo();
        // The quality has to be saved before the base info is overwritten below; otherwise the
        // result would carry the quality of the new state instead of the transport that just
        // arrived.
        result.mineQuality = mTransportMineBaseInfo.minequality();
        TransportMineAutoReceiveResultReward = std::move(result);
        mTransportMineBaseInfo = m._transportmineinfo();
        onChangePanel(c);
        layer_.host().messageBox().Msg_Box_Lan("@TransportMineArrived");
      });
  // The three below are asked for by a tap (or the page's start), each once
  // per request.
  answers_.onceAsked<AdventureStatus_pb::OPAdventureStatusRet>(
      OP_pb::OPCODE_MINEADVENTURE_GET_S,
      [this](host::PageContainer& c, const AdventureStatus_pb::OPAdventureStatusRet& m) {
        // Other features may receive this opcode for their own adventure ids. Such an answer is
        // ignored without being marked as answered, so the page's own request stays open.
        if (!m.has_adventureid() || m.adventureid() != DOUBLE_REWARD_ID) return;
        readMineTable(m.rdinfo());
        // The request is closed before the escort step, which may send a request of its own. The
        // tap flag is also cleared first, so one tap leads to one escort attempt.
        answers_.answered(c, OP_pb::OPCODE_MINEADVENTURE_GET_S);
        if (isOnClickTansportMine) {
          isOnClickTansportMine = false;
          onGetMineScort(c);
        }
      });
  answers_.onceAsked<pb::OPTransportObtainEscortRet>(
      op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S,
      [this](host::PageContainer& c, const pb::OPTransportObtainEscortRet& m) {
        // Only the quality is taken over; panel type, times and guard name stay as held. It is
        // stored before the view page is pushed.
        mTransportMineBaseInfo.set_minequality(m._transportmineinfo().minequality());
        mReqQuality = true;
        fl::pages::postPushPage(layer_, "TransportMineViewPage");
        answers_.answered(c, op::OPCODE_TRANSPORTMINE_OBTAINESCORTRET_S);
      });
  answers_.onceAsked<pb::OPTransportSnatchLootRet>(
      op::OPCODE_TRANSPORTMINE_SNATCHLISTRET_S, [this](const pb::OPTransportSnatchLootRet& m) {
        // The loot list is stored before the page change, and each answer replaces the earlier
        // list completely.
        mSnatchLootTable.assign(m._transportlootplayer().begin(), m._transportlootplayer().end());
        fl::pages::postChangePage(layer_, "TransportMineSnatchPage");
      });
}

}  // namespace modes
