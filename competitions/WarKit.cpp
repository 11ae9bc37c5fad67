/*
 * Turns the server's match messages into the pages' own records and gives the contest pages their
 * shared countdowns, reward handling, messages and drawing helpers. The reward path rests on one
 * shared module: pages report themselves to EnteredPages on entering and leaving, and
 * takeRewardPush asks it whether the calling page may show the result. The drawing helpers take
 * the page container and the names of its controls from the caller, so they keep no state of their
 * own. Crew pictures and qualities come from the crew table, while row backgrounds and win marks
 * come from settings.
 */
#include "competitions/WarKit.h"

#include <algorithm>
#include <limits>

#include "OP_pb.pb.h"
#include "base/Numbers.h"
#include "framework/common/Common.h"
#include "framework/common/DropManager.h"
#include "framework/pages/PageKit.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"
#include "host/TableRows.h"

namespace competitions {

PlayerSide playerSideOf(const CsBattle_pb::CSPlayerInfo& info) {
  return {info.playeridentify(), info.playername(), info.servername(), info.playeritemid(), info.playerlevel()};
}

VsRecord vsRecordOf(const CsBattle_pb::CSPlayerVSInfo& info, const std::string& viewer) {
  VsRecord r;
  r.vsIdentify = info.vsidentify();
  r.battleId = info.battleid();
  r.battleStage = info.battlestage();
  r.battleGroup = info.battlegroup();
  r.player1 = playerSideOf(info.player1());
  r.hasPlayer2 = info.has_player2();
  if (r.hasPlayer2) r.player2 = playerSideOf(info.player2());
  r.winnerPlayer = info.winnerplayer();
  // Exchanging the two sides here means later code can treat player1 as the viewer without
  // comparing identities again. If the server sends A against B and the viewer is B, the record
  // holds B on the left, A on the right and hasChangePos true. A match without a second player is
  // left as sent.
  if (r.hasPlayer2 && r.player2.playerIdentify == viewer) {
    std::swap(r.player1, r.player2);
    r.hasChangePos = true;
  }
  return r;
}

// defaultTime is read only when the countdown is created, so changing it while timerExist is set
// does not alter the running one.
void TimerRecord::start(host::TimeCalculator& timers) {
  if (timerExist) return;
  timers.createTimeCalcultor(key(), defaultTime);
  timerExist = true;
}

// Returns true once per countdown: the key is removed on expiry, so the next call finds none and
// returns false until start runs again. With defaultTime 30 and laterTime 10, the first countdown
// lasts 30, the poll that finds it over sets defaultTime to 10, and the next start uses that.
bool TimerRecord::poll(host::TimeCalculator& timers) {
  if (!timers.hasKey(key())) return false;
  defaultTime = std::max(0.0, timers.getTimeLeft(key()));
  if (defaultTime > 0) return false;
  timers.removeTimeCalcultor(key());
  timerExist = false;
  defaultTime = laterTime;
  return true;
}

// --- entered pages

void EnteredPages::enter(const std::string& page) {
  // Removing the page first keeps each name in the list once. Entering A, B and then A again
  // leaves B, A, so A is topmost and a single exit takes it out fully.
  std::erase(entered_, page);
  entered_.push_back(page);
}

void EnteredPages::exit(const std::string& page) { std::erase(entered_, page); }

bool EnteredPages::isTopmost(const std::string& page) const { return !entered_.empty() && entered_.back() == page; }

void takeRewardPush(fl::FeatureLayer& layer, const std::string& page, const UserRewards_pb::OPUserRewardRet& m,
                    RewardPushLook look) {
  EnteredPages* entered = layer.module<EnteredPages>();
  // Without the EnteredPages module no page counts as topmost, and nothing is shown.
  const bool shows = entered && entered->isTopmost(page);
  const bool arena = look == RewardPushLook::Arena;
  if (m.has_errorcode()) {
    if (!shows) return;
    if (arena) return layer.host().messageBox().Msg_Box_Lan("@GetRewardError");
    return showMessage(layer, "@CSRewardError" + std::to_string(m.errorcode()));
  }
  // The page-independent handler holds the same arrival; the drop manager
  // writes it once however many receivers hand it over.
  if (fl::DropManager* drops = layer.module<fl::DropManager>()) drops->gotRewards(m);
  // This test comes after the drop manager has been given the rewards, so a covered page still
  // delivers the items and only the display is withheld.
  if (!shows) return;
  fl::Common* common = layer.module<fl::Common>();
  if (!common) return;
  if (arena)
    common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  else
    common->prepareRewardPage(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
  fl::pages::openRewardListNow(layer);
}

void declareLineupAnswers(fl::Answers& answers, fl::FeatureLayer& layer) {
  answers.on<CsBattle_pb::OPCSBattleArrayInfoRet>(
      OP_pb::OPCODE_CS_BATTLEARRAY_INFO_S,
      [&layer](host::PageContainer&, const CsBattle_pb::OPCSBattleArrayInfoRet& m,
               const CsBattle_pb::OPCSBattleArrayInfo* asked) {
        if (asked && !m.resultok()) showMessage(layer, "@CSGetBattleInfoFailed");
      });
  answers.on<CsBattle_pb::OPCSBattleUpdateBattleArrayRet>(
      OP_pb::OPCODE_CS_REFRESH_BATTLEARRAY_S,
      [&layer](host::PageContainer&, const CsBattle_pb::OPCSBattleUpdateBattleArrayRet& m,
               const CsBattle_pb::OPCSBattleUpdateBattleArray* asked) {
        if (asked) showMessage(layer, m.resultok() ? "@CSRefershBattleArraySuccess" : "@CSRefershBattleArrayFailed");
      });
}

// --- drawing

void showMessage(fl::FeatureLayer& layer, const std::string& key) {
  layer.host().messageBox().Msg_Box(fl::pages::str(layer, key));
}

void drawEditionNumber(fl::FeatureLayer& layer, host::PageContainer& c, int n, const EditionControls& ctl) {
  // A view without the single sprite has no place for the number, so nothing on it is touched.
  if (!c.getVarSprite(ctl.single)) return;
  const auto image = [](int k) { return "mainScene/u_CrossServerWarTitleNum" + std::to_string(k) + ".png"; };
  // Ten has an image of its own and fits the single sprite; negative numbers fall back to image 0.
  if (n <= 10) {
    fl::pages::setVisible(layer, c, ctl.singleNode, true);
    fl::pages::setVisible(layer, c, ctl.doubleNode, false);
    fl::pages::setSprite(layer, c, ctl.single, image(std::max(n, 0)));
    return;
  }
  if (n >= 100) return;
  fl::pages::setVisible(layer, c, ctl.singleNode, false);
  fl::pages::setVisible(layer, c, ctl.doubleNode, true);
  const int tens = n / 10, units = n % 10;
  // In the two-image form, image 10 stands in for a tens digit of 1 and for a units digit of 0. So
  // 15 uses images 10 and 5, 20 uses 2 and 10, and 25 uses 2 and 5.
  fl::pages::setSprite(layer, c, ctl.first, image(tens == 1 ? 10 : tens));
  fl::pages::setSprite(layer, c, ctl.second, image(units == 0 ? 10 : units));
}

void drawTitleDigits(fl::FeatureLayer& layer, host::PageContainer& c, int n, const EditionControls& ctl) {
  const auto image = [](int d) { return "mainScene/u_CrossAllServerWarNum0" + std::to_string(d) + ".png"; };
  const bool one = n < 10;
  fl::pages::setVisible(layer, c, ctl.singleNode, one);
  fl::pages::setVisible(layer, c, ctl.doubleNode, !one);
  // Unlike drawEditionNumber, each image here is a plain decimal digit, so 10 is drawn as 1 and 0.
  if (one) return fl::pages::setSprite(layer, c, ctl.single, image(n));
  fl::pages::setSprite(layer, c, ctl.first, image(n / 10));
  fl::pages::setSprite(layer, c, ctl.second, image(n % 10));
}

CrewLook crewLook(fl::FeatureLayer& layer, int itemId) {
  CrewLook look;
  const host::TableItem* row = layer.host().tableManagers().find("DiscipleTableManager", itemId);
  if (!row) return look;
  look.known = true;
  // An empty picture name counts as no picture, so callers need to test only the optional.
  if (row->has_iconpic() && !row->iconpic().empty()) look.icon = row->iconpic();
  look.quality = fl::Common::normalizeQuality(row->has_quality() ? host::Value(row->quality()) : host::Value());
  return look;
}

void drawCrew(fl::FeatureLayer& layer, host::PageContainer& c, const std::string& icon, const std::string& frame,
              int itemId, NoPicture noPicture) {
  const CrewLook look = crewLook(layer, itemId);
  // The sprite is left alone in one case only: the row exists, it has no picture and the caller
  // passed Keep.
  if (look.icon || !look.known || noPicture == NoPicture::EmptySlot)
    fl::pages::setSprite(layer, c, icon, look.icon.value_or(kEmptySlotIcon));
  if (fl::Common* common = layer.module<fl::Common>())
    if (host::MenuItemImage* f = c.getVarMenuItemImage(frame)) common->setFrameQuality(f, host::Value(look.quality));
}

void drawListHead(fl::FeatureLayer& layer, host::PageContainer& cell, const std::string& icon, const std::string& frame,
                  int itemId) {
  if (itemId != 0) return drawCrew(layer, cell, icon, frame, itemId);
  fl::pages::setSprite(layer, cell, icon, layer.host().settings().getSetting("CSBattleEmpty_Icon"));
  if (fl::Common* common = layer.module<fl::Common>())
    if (host::MenuItemImage* f = cell.getVarMenuItemImage(frame)) common->setFrameQuality(f, host::Value());
}

std::optional<float> fontSizeSetting(fl::FeatureLayer& layer, const std::string& key) {
  const std::optional<std::string> text = layer.host().settings().find(key);
  if (!text) return std::nullopt;
  const std::optional<double> size = fl::toNumber(*text);
  // The upper bound keeps the conversion to float within its range.
  if (!size || *size <= 0 || *size > std::numeric_limits<float>::max()) {
    layer.log("setting " + key + " is no font size: \"" + *text + "\"");
    return std::nullopt;
  }
  return static_cast<float>(*size);
}

std::string tenThousandsText(double amount) { return fl::numberToText(amount / 10000); }

std::string silverInTenThousands(std::int64_t count) { return tenThousandsText(static_cast<double>(count)) + "w"; }

std::optional<int> idPlus(fl::FeatureLayer& layer, const std::string& what, int id, int by) {
  // The sum is made in 64 bits, so the largest int plus 1 is found not to fit instead of
  // overflowing.
  const std::optional<int> next = fl::narrowed<int>(std::int64_t{id} + by);
  if (!next) layer.log("no " + what + " next to " + std::to_string(id));
  return next;
}

void drawListResult(fl::FeatureLayer& layer, host::PageContainer& cell, bool leftWins, bool rightWins) {
  // The two flags are independent, so a match with no winner yet can be drawn as "Lose" on both
  // sides. With only leftWins set, the left background key is "CSBattlePlayerBg_Left_Win" and the
  // right one ends in "Right_Lose".
  const std::string left = leftWins ? "Win" : "Lose", right = rightWins ? "Win" : "Lose";
  host::VaribleManager& settings = layer.host().settings();
  fl::pages::setSprite(layer, cell, "mLeftbg", settings.getSetting("CSBattlePlayerBg_Left_" + left));
  fl::pages::setSprite(layer, cell, "mRightbg", settings.getSetting("CSBattlePlayerBg_Right_" + right));
  fl::pages::setSprite(layer, cell, "mLeftPic", settings.getSetting("CSBattle_" + left + "_Icon"));
  fl::pages::setSprite(layer, cell, "mRightPic", settings.getSetting("CSBattle_" + right + "_Icon"));
}

}  // namespace competitions
