#pragma once
// The player's alliance as the client knows it: his own alliance and his
// standing in it, the lists the alliance pages show, the four alliance
// tables, the alliance entry that other features call, the expulsion push,
// and the alliance battle's state with the answers that feed it.
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "LeagueStruct_battle_pb.pb.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Packets.h"

namespace alliance {

// A receiver that lives as long as its owner: each packet on the opcode that
// parses as M goes to the owner's member handler. Kept in `receivers`.
template <class M, class Owner, class OnAnswer>
void keepAnswerReceiver(fl::FeatureLayer& layer, fl::Guard& guard,
                        std::vector<std::shared_ptr<host::PacketScriptHandler>>& receivers, int opcode, Owner* owner,
                        OnAnswer onAnswer) {
  receivers.push_back(layer.host().newPacketScriptHandler(
      opcode, guard.wrap([&layer, owner, onAnswer](const std::string& event, host::PacketScriptHandler& handler) {
        if (event != "luaReceivePacket") return;
        fl::Global_OnReceivePacketRet<M>(layer, handler,
                                         [&](const host::PacketReceiver&, M& m) { (owner->*onAnswer)(m); });
      })));
}

// An answer that a page-less receiver reads for whichever page asked (the
// model's, or the main page's). A page whose taps ask for it declares it in
// its own table, which then keeps what its taps have on their way and
// nothing more: the receiver does the work.
template <class M>
void readElsewhere(fl::Answers& answers, int opcode) {
  answers.onReceiver<M>(opcode, [](host::PageContainer&) {}, true);
}
// The user-alliance-info answer, and the battle's join and refresh answers,
// so declared.
void readsAllianceInfo(fl::Answers& answers);
void readsJoinBattle(fl::Answers& answers);
void readsRefreshBattle(fl::Answers& answers);
// The member list, which the main page's receiver reads.
void readsMemberList(fl::Answers& answers);
// The building list, which the main page's receiver reads.
void readsBuildingList(fl::Answers& answers);

// True, with the line the kit writes for a held tap, when the event being
// handled is a tap and a tap's request for one of the answers is on its way
// in the page's table: the tap then sends nothing at all, so that a tap
// that sends two requests sends both or neither.
bool heldBack(fl::FeatureLayer& layer, const fl::Answers& answers, std::initializer_list<int> answerOpcodes);

// --- the player's own alliance

struct LeaguaBase {
  // Placeholders until the first answer; no page shows them in the ordinary flow.
  int leaguaID = 0;
  std::string leaguaName = "some name";
  int leaguaLevel = 10;
  int leaguaMaxMemberCount = 80;
  int leaguaCurMemberCount = 20;
  std::int64_t leaguaFunds = 123456789;
  std::string ownerName;
  int leaguaRank = 0;
  int leaguaActiveMedal = 2;
  int playerGrade = 0;
  std::int64_t playerLeftContribution = 0;
  std::int64_t playerTotalContribution = 0;
  int playerKillCount = 0;
  std::string leaguaBroadcast = "boardcast...";
  double leaguaWinRate = 0;
  int transLeaderCoolTime = 0;
  int intrestLeftTimes = 0;
  int intrestMaxTimes = 0;
  int robLeftTimes = 0;
  int robMaxTimes = 0;
  // Whether an answer has carried the plunder counters yet; until then the
  // pages show none and leave the attempt count to the server.
  bool robCountersKnown = false;
  // Absent until an alliance-info answer carries it.
  std::optional<int> weekContrubition;
  int inRank = 0;
};

// The base-info fields every answer that carries them writes: the thirteen,
// and the broadcast and win rate only when present.
void takeLeaguaBase(LeaguaBase& k, const LeagueStruct_pb::LeaguaBaseInfo& b);

struct RankEntry {
  int leaguaID = 0;
  std::string leaguaName;
  int leaguaLevel = 0;
  int leaguaMaxMemberCount = 0;
  int leaguaCurMemberCount = 0;
  std::string ownerName;
  int leaguaRank = 0;
  double leaguaWinRate = 0;
  int medalID = 0;
};

struct WeekRankEntry {
  int playerID = 0;
  std::string playerName;
  int playerLevel = 0;
  int playerGrade = 0;
  int playerContribution = 0;
  int playerWeekContribution = 0;
};

struct ApplyEntry {
  int applyID = 0;
  int playerID = 0;
  std::string playerName;
  int playerLevel = 0;
};

struct MemberEntry {
  int playerID = 0;
  std::string playerName;
  int playerLevel = 0;
  int playerGrade = 0;
  int playerContribution = 0;
  int playerKillCount = 0;
};

struct MedalEntry {
  int ownerLeaguaID = 0;
  std::string ownerLeaguaName;
};

struct BuildingEntry {
  int buildingID = 0;
  int buildingLevel = 0;
  int buildingCurSchedule = 0;
  int buildingFinishSchedule = 0;
};

struct ShopInfo {
  std::vector<LeagueStruct_ext_pb::LeaguaShopGoodInfo> shopGoodInfoList;
  int cdTime = 0;
  int refreshTime = 0;
};

struct TotemEntry {
  int totemID = 0;
  int totemTotalHP = 0;
  int totemLeftHP = 0;
  int status = 0;  // 1 standing, 2 broken, 3 under repair
  int repairTime = 0;
};

// Writes the totems of an answer over a kept list, position by position;
// positions past the answer's count keep their records.
void storeTotems(std::vector<TotemEntry>& list,
                 const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaTotemInfo>& totems);

struct TotemInfo {
  std::vector<TotemEntry> _totemInfoList;
  int status = 0;  // the totem contribution: 1 ready, 2 not yet, 3 drawn
  int totalContribution = 0;
  int ReceiveContribution = 0;
  int coolDownSeconds = 0;
  bool autoRepairStatus = false;
};

// The weekly ranking's row count, which its page reads.
struct MemberWeekRankData {
  int MemNumber = 0;
};

// --- the four tables

struct BadgeRow {
  std::string index, name, filename;
};
struct BuildingRow {
  std::optional<double> buildingID, buildingType;
  std::string buildingName, buildingDescribe, buildingIcon;
};
struct BuildingLvlRow {
  std::string Num, C_Buff, C_Exp, D_Exp, D_Attack, D_Defense, D_Will;
};
struct HelpRow {
  std::string name, describe, iconpath, showType;
};

// Badges by data row number, whatever column 0 says; a row without column 0
// is skipped.
std::map<int, BadgeRow> parseBadges(const host::TableReader& t);
// Buildings by the number in column 5; rows without one are skipped.
std::map<int, BuildingRow> parseBuildings(const host::TableReader& t);
std::map<int, BuildingLvlRow> parseBuildingLevels(const host::TableReader& t);
std::map<int, HelpRow> parseHelp(const host::TableReader& t);

// --- the battle

enum LianMengBattleStage { BIDDINGSTAGE = 1, PUBLISHSTAGE = 2, PREPARESTAGE = 3, BATTLESTAGE = 4 };

struct BattleInfo {
  int battleStatus = 0;
  std::vector<LeagueStruct_battle_pb::StrongHold> strongHold;
  std::vector<LeagueStruct_battle_pb::BattleMSG> battleMSG;
  std::vector<LeagueStruct_battle_pb::BuildingInfo> buildingInfo;
  int buildingIndex = 0;
};

struct BattleReward {
  int type = 0;
  std::string name, icon;
  std::int64_t count = 0;
  int quality = 0;
};

// A scrolling message of the older result page; no answer fills them yet.
struct BattleScrollMessage {
  int index = 0;
  std::string lianmengName1, lianmengName2, playerName1, playerName2;
  int grade1 = 0, grade2 = 0, continuation = 0, contribution = 0;
};

struct BattleResultInfo {
  int finishTime = 0;
  int lastTime = 0;
  std::vector<LeagueStruct_battle_pb::LianMengContinueKillRank> continueKillRank;
  // Slot 1 (upper) and slot 2 (lower); empty until an answer fills it.
  std::array<std::optional<LeagueStruct_battle_pb::LianMengBattle>, 2> lianMengBattle;
  std::vector<LeagueStruct_battle_pb::BattleInfoList> attacterList, defencerList;
  int attackerNumLeft = 0, defencerNumLeft = 0;
  int killPersonNum = 0, totalTurnNum = 0, leftTurnNum = 0, fightStatus = 0, curStatus = 0;
  BattleReward reward;
  std::vector<BattleScrollMessage> scrollMSG;
  // The host's running clock when the answer arrived: the live page measures
  // the turn's progress budget from it.
  double receivedAt = 0;
};

struct ReceiveDispatch {
  int strongHoldId = 1;
  std::optional<int> status;  // absent until the first push
};

// Whether the own alliance attacks the stronghold numbered `bidNum` (from
// 1): not its owner, but its first bidder. Anything missing means no.
bool ownSideAttacks(const BattleInfo& battle, const std::string& ownName, std::optional<int> bidNum);

// The battle pages' countdown: minutes unpadded, a colon, two-digit seconds
// of the whole seconds left (65 reads 1:05); a time already over reads 0:00.
std::string battleClock(double secondsLeft);
// A side's restraint amount: the text without "_", read as a number, its
// absolute value; nullopt when that is no number.
std::optional<double> restraintAmount(const std::string& restraintNum);
std::string withoutUnderscores(std::string text);

// Where a refresh answer sends the player.
enum class RefreshPage { None, JoinPage, BattleMap, LivePage };
RefreshPage refreshPageFor(int lastTime, bool inBattleResultPage, bool joinBattle);
// Where a join answer sends the player.
enum class JoinPage { RefreshFirst, Stay, BattleMap };
JoinPage joinPageFor(int battleStatus, bool joinBattle, bool dispatchFlag);

class LianMeng final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMeng";
  // The level from which the alliance opens, as the first tick's rule.
  static constexpr int kOpenLevel = 17;

  explicit LianMeng(fl::FeatureLayer& layer);

  // --- entry
  // The requests below go for a page when it hands its table (`asking`),
  // which declares the answer (readsAllianceInfo, readsJoinBattle,
  // readsRefreshBattle): the table keeps a tap's request as on its way until
  // its answer, so that another tap asking for the same answer sends
  // nothing. False when nothing went.
  bool LianMeng_gotoMainPage(const fl::Answers* asking = nullptr);
  void setHasLeagua(bool hasLeagua);
  void UpdateLeaguaContribution(std::optional<std::int64_t> left, std::optional<std::int64_t> total);
  void initLianMengServerData();
  bool GoToLianMengBattlePage(const fl::Answers* asking = nullptr);
  // Opens the weekly contribution rank, as the member and building pages'
  // buttons do: the flags, then the weekly member list and the alliance
  // info, asked for the page (readsMemberList, readsAllianceInfo). A tap
  // while a tap's request for either answer is on its way changes nothing.
  bool openWeekRank(bool fromBuilding, const fl::Answers& asking);

  // --- answers
  void onUserLeaguaInfo(const LeagueStruct_pb::OPGetUserLeaguaInfoRet& answer);
  void onFireMemberPush();
  void onJoinBattle(const LeagueStruct_battle_pb::OPLianMengJoinBattleRet& answer);
  void onRefreshBattle(const LeagueStruct_battle_pb::OPLianMengRefreshBattleRet& answer);
  void onReceiveDispatch(const LeagueStruct_battle_pb::OPLianMengReceiveDispatchRet& push);

  // The alliance ranking, each record under its rank (a later one wins).
  static std::map<int, RankEntry> rankListOf(
      const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaRankInfo>& records);
  // The weekly ranking's rows, in answer order.
  static std::vector<WeekRankEntry> weekRankListOf(
      const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaMemberInfo>& records);
  // The buildings, each under its id (a later record wins).
  static std::map<int, BuildingEntry> buildingListOf(
      const google::protobuf::RepeatedPtrField<LeagueStruct_pb::LeaguaBuildingInfo>& records);

  // Shared by name with the other alliance modules.
  bool HasLeagua = false;
  bool isLeagueWeekRank = false;
  bool isFromLeagueBuilding = false;
  LeaguaBase LeaguaBaseInfo;
  std::map<int, RankEntry> LeaguaRankInfoList;
  std::vector<WeekRankEntry> LeagueWeekRankInfoList;
  std::map<int, ApplyEntry> LeaguaApplyInfoList;
  std::vector<MemberEntry> LeaguaMemberInfoList;
  std::map<int, MedalEntry> LeagueMedalInfoList;
  bool LeagueMedalInfoList_alreadyGotSpecialMedal = false;
  std::map<int, BuildingEntry> LeaguaBuildingInfoList;
  ShopInfo LeaguaShopInfo;
  TotemInfo LeagueTotemInfo;
  static constexpr std::array<int, 5> LeagueTotemIndex = {3, 4, 5, 6, 7};
  MemberWeekRankData LianMengMemberWeekRankData;
  // A plunder target's badges, as the last badge-list answer gave them.
  std::vector<LeagueStruct_pb::LeaguaMedalInfo> LianMengTotemFlagsListInfo;

  std::map<int, BadgeRow> LianMengBadges;
  std::map<int, BuildingRow> LianMengBuildings;
  std::map<int, BuildingLvlRow> LianmengBuildingLvlInfo;
  std::map<int, HelpRow> LianmengHelpInfo;

  // The battle.
  BattleInfo LianmengBattleInfo;
  BattleResultInfo LianmengBattleResultInfo;
  ReceiveDispatch LianMengReceiveDispatch;
  bool LianMengJoinBattle = false;
  bool JoinLianMengBattle = false;
  bool RefreshLianMengBattle = false;
  bool InBattleResultPage = true;
  bool LianMengDispatchFlag = false;
  int LianMengBattleResaultSecond = 1;

  bool needEnter() const { return needEnter_; }

  // --- what the battle pages share
  // The stronghold the player works on ("LianMengCurBidNum"), as a number.
  std::optional<int> curBidNum() const;
  void setCurBidNum(int number);
  // Stronghold `number` (from 1) of the last join answer; nullptr when none.
  const LeagueStruct_battle_pb::StrongHold* strongHoldAt(std::optional<int> number) const;
  // The leader and the deputy leaders.
  bool isOfficer() const { return LeaguaBaseInfo.playerGrade == 3 || LeaguaBaseInfo.playerGrade == 4; }
  // A badge's picture; nullopt for an id the badge table lacks.
  std::optional<std::string> badgeImage(int badgeId) const;
  // The picture of a side's totem by its building index: the building table
  // one key higher, the setting "noLianMengBuildingIcon" for no totem or a
  // key the table lacks.
  std::string totemImage(int buildingIndex) const;
  // The stage-end rule of the map, bid, match and totem pages: once the stage
  // timer has run out, one join request per join answer. True when it sent.
  bool rerequestAtStageEnd();
  bool sendJoinBattle(const std::function<void(LeagueStruct_battle_pb::OPLianMengJoinBattle&)>& extra = {},
                      const fl::Answers* asking = nullptr);
  bool sendRefreshBattle(int strongHoldIndex, std::optional<int> operateType, bool inBattlePage,
                         const fl::Answers* asking = nullptr);
  // Leaving the battle, as the two result pages' quit does: the refresh with
  // the leave operation for the picked stronghold, then the join request.
  // With `asking`, a tap while another tap's quit is on its way sends
  // neither. False when nothing went.
  bool quitBattle(const std::string& page, const fl::Answers* asking = nullptr);

 private:
  void loadTables();
  void setBoard(const std::string& key, const std::string& value);
  void sendRefresh();

  fl::FeatureLayer& layer_;
  bool needEnter_ = false;
  std::vector<std::shared_ptr<host::PacketScriptHandler>> receivers_;
  fl::Guard guard_;
};

}  // namespace alliance
