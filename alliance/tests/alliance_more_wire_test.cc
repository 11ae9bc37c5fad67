// The alliance's extended and battle messages against bytes worked out by
// hand, and the odd spellings that the server knows them by.
#include "wire_case.h"

#include <google/protobuf/descriptor.h>

#include "LeagueStruct_battle_pb.pb.h"
#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace ext = LeagueStruct_ext_pb;
namespace battle = LeagueStruct_battle_pb;

// Each row gives a case name, a builder that fills one message and the bytes expected of it. A
// field opens with a tag, number * 8 + wire type: 08 is field 1 as a varint, 12 is field 2 as a
// length-prefixed string or message. The bytes follow the field numbers, not the order of the
// setters.
const Case kExtendedCases[] = {
    {"ApplyCoolingDown",
     Build<ext::OPApplyLeaguaRet>([](auto& m) {
       m.set_status(5);
       // 3725 is 29 * 128 + 13, and a varint sends the low seven bits first with the top bit
       // marking more to come: 8d, then 1d.
       m.set_quitcooldowntime(3725);
     }),
     "08 05 10 8d 1d"},
    {"DealTwoApplications",
     Build<ext::OPDealApplyLeagua>([](auto& m) {
       // These lists are unpacked, so each element repeats its tag: 08 07 08 09 and then 10 01 10
       // 00. A packed list would write one length-prefixed run instead.
       m.add_applyid(7);
       m.add_applyid(9);
       m.add_result(true);
       m.add_result(false);
     }),
     "08 07 08 09 10 01 10 00"},
    {"Broadcast", Build<ext::OPRefreshLeaguaBroadcast>([](auto& m) { m.set_broadcast("Ahoy"); }), "0a 04 41 68 6f 79"},
    {"BroadcastAnswer",
     Build<ext::OPRefreshLeaguaBroadcastRet>([](auto& m) {
       m.set_status(1);
       m.set_newbroadcast("Hi");
     }),
     "08 01 12 02 48 69"},
    {"DonationAnswer",
     Build<ext::OPDonateFoundsRet>([](auto& m) {
       m.set_status(1);
       // Past 32 bits, so the value takes five varint bytes. Field 2 holds the funds and is left
       // unset, which is why no 10 tag stands before the 18.
       m.set_silvercoins(5000000000LL);
     }),
     "08 01 18 80 e4 97 d0 12"},
    {"TotemContributionDrawn",
     Build<ext::OPReceiveTotemContributionRet>([](auto& m) {
       m.set_status(1);
       m.set_receivecontribution(40);
       m.set_playercontribution(900);
     }),
     "08 01 10 28 18 84 07"},
    {"ChangeBadge", Build<ext::OPChangeLeaguaActiveMedal>([](auto& m) { m.set_medalid(3); }), "08 03"},
    {"ChangeBadgeRefused", Build<ext::OPChangeLeaguaActiveMedalRet>([](auto& m) { m.set_status(false); }), "08 00"},
    {"ExpulsionPush", Build<ext::OPFireMemberPushMsg>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ShopBuyWithTool",
     Build<ext::OPLeaguaShopBuyRet>([](auto& m) {
       m.set_status(1);
       m.set_playercontribution(50);
       // mutable_toolinfo creates the child, marks it present and leaves it owned by m. Its seven
       // bytes follow tag 2a and length 07.
       auto* tool = m.mutable_toolinfo();
       tool->set_id(11);
       tool->set_itemid(3001);
       tool->set_count(2);
     }),
     "08 01 20 32 2a 07 08 0b 10 b9 17 18 02"},
    {"ShopOffer",
     Build<ext::OPGetLeaguaShopInfoRet>([](auto& m) {
       auto* g = m.add__shopgoodinfolist();
       g->set_id(4);
       g->set_goodtype(61);
       g->set_goodbuypermissions(3);
       m.set_refreshtime(60);
     }),
     "0a 06 08 04 18 3d 30 03 18 3c"},
    {"AttacksBought",
     Build<ext::OPAddAttackNumRet>([](auto& m) {
       m.set_status(1);
       m.set_goldcoins(150);
       m.set_leftattacknum(3);
     }),
     "08 01 10 96 01 18 03"},
};

WIRE_CASE_SUITE(AllianceExtendedWire, kExtendedCases);

const Case kBattleCases[] = {
    {"JoinWithVersionAlone", Build<battle::OPLianMengJoinBattle>([](auto& m) { m.set_version(1); }), "08 01"},
    {"JoinWithBidPastThirtyTwoBits",
     Build<battle::OPLianMengJoinBattle>([](auto& m) {
       m.set_version(1);
       // A bid amount is text: ten ASCII digits behind tag 12 and length 0a, 39 for each 9 and 30
       // for each 0. No integer width limits it.
       m.set_bidamount("9999000000");
       m.set_strongholdindex(2);
     }),
     "08 01 12 0a 39 39 39 39 30 30 30 30 30 30 20 02"},
    {"JoinWithTotem",
     Build<battle::OPLianMengJoinBattle>([](auto& m) {
       m.set_version(1);
       m.set_buildingindex(5);
     }),
     "08 01 18 05"},
    {"WatchWithoutOperateType",
     Build<battle::OPLianMengRefreshBattle>([](auto& m) {
       m.set_version(1);
       m.set_strongholdindex(1);
       m.set_inbattlepage(true);
     }),
     "08 01 10 01 20 01"},
    {"TakePart",
     Build<battle::OPLianMengRefreshBattle>([](auto& m) {
       m.set_version(1);
       m.set_strongholdindex(3);
       m.set_operatetype(1);
       // A false that was set is still written, as 20 00, because presence is tracked apart from
       // the value. In the case before this one operatetype was never set, so its tag 18 is
       // missing altogether.
       m.set_inbattlepage(false);
     }),
     "08 01 10 03 18 01 20 00"},
    {"Bid",
     Build<battle::StrongHoldBid>([](auto& m) {
       m.set_index(1);
       m.set_bidname("Tide");
       m.set_bidamount("500");
       m.set_bidnum(12);
       m.set_bidbadgeid(3);
     }),
     "08 01 12 04 54 69 64 65 1a 03 35 30 30 20 0c 28 03"},
    {"JoinAnswer",
     Build<battle::OPLianMengJoinBattleRet>([](auto& m) {
       m.set_battlestatus(1);
       auto* hold = m.add_stronghold();
       hold->set_holdname("A");
       m.set_finishtime(90);
       m.set_errorcode(7);
     }),
     "10 01 1a 03 0a 01 41 28 5a 48 07"},
    {"RefreshAnswerLeftAlliance",
     Build<battle::OPLianMengRefreshBattleRet>([](auto& m) {
       // A negative varint is sign-extended to 64 bits, so -1 costs ten bytes: nine ff and a final
       // 01.
       m.set_lasttime(-1);
       // From field 16 up the tag itself needs two bytes: 18 * 8 is 144, written 90 01. Fields 19
       // and 21 below open with 9a 01 and aa 01 in the same way.
       m.set_battlestatus(4);
       m.set_enemyname("Ka");
       m.add_toolinfo()->set_count(2);
     }),
     "48 ff ff ff ff ff ff ff ff ff 01 90 01 04 9a 01 02 4b 61 aa 01 02 18 02"},
    {"MemberAtStronghold",
     Build<battle::StrongHoldMemberSingle>([](auto& m) {
       m.set_index(1);
       m.set_name("Ed");
       m.set_memberid(77);
       m.set_discipleid(1203);
     }),
     "08 01 12 02 45 64 18 4d 20 b3 09"},
    {"DispatchReceived",
     Build<battle::OPLianMengReceiveDispatchRet>([](auto& m) {
       m.set_status(1);
       m.set_strongholdid(3);
     }),
     "08 01 10 03"},
    {"SendDispatch",
     Build<battle::OPLianMengSendDispatch>([](auto& m) {
       m.set_version(1);
       m.set_strongholdid(2);
       m.set_memberid(300);
     }),
     "08 01 10 02 18 ac 02"},
};

WIRE_CASE_SUITE(AllianceBattleWire, kBattleCases);

// --- names the server knows the fields by

struct Spelling {
  const google::protobuf::Descriptor* message;
  const char* field;
  int number;
};

TEST(AllianceSpellings, FieldsKeepTheProtocolsSpelling) {
  // Generated accessors are lower-cased, so set_strongholdindex looks the same on both battle
  // messages although their fields are spelled strongholdIndex and strongHoldIndex. Only the
  // descriptors show the difference, which matters to code that looks fields up by name.
  const Spelling spellings[] = {
      {LeagueStruct_pb::OPGetLeaguaOwnMedal::descriptor(), "leaguaId", 1},
      {ext::OPChangeLeaguaActiveMedal::descriptor(), "medalId", 1},
      {ext::OPAddAttackNumRet::descriptor(), "goldCoins", 2},
      {ext::OPReceiveTotemContributionRet::descriptor(), "receiveContribution", 2},
      {LeagueStruct_pb::OPGetTotemInfoRet::descriptor(), "ReceiveContribution", 4},
      {battle::OPLianMengJoinBattle::descriptor(), "strongholdIndex", 4},
      {battle::OPLianMengRefreshBattle::descriptor(), "strongHoldIndex", 2},
      {battle::StrongHoldMemberSingle::descriptor(), "DiscipleId", 4},
      {battle::StrongHoldMember::descriptor(), "stronghold_name", 2},
      {battle::OPLianMengRefreshBattleRet::descriptor(), "attacterList", 10},
  };
  for (const Spelling& s : spellings) {
    const auto* f = s.message->FindFieldByName(s.field);
    ASSERT_NE(f, nullptr) << s.message->name() << "." << s.field;
    EXPECT_EQ(f->number(), s.number) << s.message->name() << "." << s.field;
  }
  // Lookup is case-sensitive, so each message must refuse the other's spelling.
  EXPECT_EQ(battle::OPLianMengJoinBattle::descriptor()->FindFieldByName("strongHoldIndex"), nullptr);
  EXPECT_EQ(battle::OPLianMengRefreshBattle::descriptor()->FindFieldByName("strongholdIndex"), nullptr);
  EXPECT_EQ(ext::OPAddAttackNumRet::descriptor()->FindFieldByName("goldcoins"), nullptr);
}

TEST(AllianceModules, OneRecordAndThirtyOneMessagesBesideTwentyThreeBattleMessages) {
  // Counts top-level messages only; nested ones are left out. The 32 are the shop record, which
  // has to be declared first, and 31 others.
  EXPECT_EQ(ext::OPApplyLeagua::descriptor()->file()->message_type_count(), 32);
  EXPECT_EQ(ext::LeaguaShopGoodInfo::descriptor()->index(), 0);
  EXPECT_EQ(battle::StrongHoldBid::descriptor()->file()->message_type_count(), 23);
  // The shop's buy answer embeds the protocol core's five item records.
  const auto* buy = ext::OPLeaguaShopBuyRet::descriptor();
  EXPECT_EQ(buy->FindFieldByName("toolInfo")->message_type()->full_name(), "UserToolInfo_pb.OPUserToolInfoRet.ToolInfo");
  EXPECT_EQ(buy->FindFieldByName("discipleInfo")->message_type()->full_name(),
            "UserDiscipleInfo_pb.OPUserDiscipleInfoRet.DiscipleInfo");
}

TEST(AllianceBattleMessages, BidKeepsItsFiveFixedFields) {
  // A parse that lacks required fields logs an error, and this holds the log back until the test
  // ends. The bytes below fill fields 1 to 4, and without field 5 the parse must fail.
  const google::protobuf::LogSilencer quiet;
  battle::StrongHoldBid bid;
  // Everything but the badge.
  EXPECT_FALSE(bid.ParseFromString(Hex("08 01 12 01 41 1a 01 31 20 01")));
  battle::OPLianMengRefreshBattle watch;
  ASSERT_TRUE(watch.ParseFromString(Hex("08 01 10 01 20 01")));
  EXPECT_FALSE(watch.has_operatetype());
}

TEST(AllianceBattleMessages, RefreshAnswerWithoutEnemyNameSaysSo) {
  battle::OPLianMengRefreshBattleRet m;
  // Tag 48 with value 0: the last time was sent and is zero, while the enemy's name was not sent
  // at all. Only the has-methods tell these two states apart.
  ASSERT_TRUE(m.ParseFromString(Hex("48 00")));
  EXPECT_FALSE(m.has_enemyname());
  EXPECT_TRUE(m.has_lasttime());
  EXPECT_EQ(m.lasttime(), 0);
}

// --- alliance funds, 64 bits wide in every message that carries them

// 3,000,000,000 (0xB2D05E00) is past int32. A peer that still writes int32
// sends a negative value sign-extended to ten bytes, which reads back as the
// same number.
constexpr std::int64_t kFunds = 3000000000;

// funds is captured by value because the builder runs after this call has returned. T needs a
// set_leaguafunds, and no other field is filled, so the expected bytes hold the funds alone.
template <typename T>
std::function<std::unique_ptr<google::protobuf::Message>()> WithFunds(std::int64_t funds) {
  return Build<T>([funds](T& m) { m.set_leaguafunds(funds); });
}

// The base info's required fields, at zero, come before its funds.
std::function<std::unique_ptr<google::protobuf::Message>()> BaseInfoWithFunds(std::int64_t funds) {
  return Build<LeagueStruct_pb::LeaguaBaseInfo>([funds](auto& m) {
    m.set_leaguaid(0);
    m.set_leaguaname("");
    m.set_leagualevel(0);
    m.set_leaguamaxmembercount(0);
    m.set_leaguafunds(funds);
  });
}

// The funds sit under a different number in each message: field 6 in the base info (30), 3 in the
// totem repair (18), 2 in the donation (10) and 8 in the join answer (40). The value bytes after
// the tag are the same in all four. For -5 the first byte is fb, the low bits 7b with the
// continuation bit set.
const Case kFundsCases[] = {
    {"BaseInfoPastInt32", BaseInfoWithFunds(kFunds), "08 00 12 00 18 00 20 00 30 80 bc c1 96 0b"},
    {"BaseInfoNegative", BaseInfoWithFunds(-5), "08 00 12 00 18 00 20 00 30 fb ff ff ff ff ff ff ff ff 01"},
    {"RepairTotemPastInt32", WithFunds<LeagueStruct_pb::OPRepairTotemRet>(kFunds), "18 80 bc c1 96 0b"},
    {"RepairTotemNegative", WithFunds<LeagueStruct_pb::OPRepairTotemRet>(-5), "18 fb ff ff ff ff ff ff ff ff 01"},
    {"DonationPastInt32", WithFunds<ext::OPDonateFoundsRet>(kFunds), "10 80 bc c1 96 0b"},
    {"DonationNegative", WithFunds<ext::OPDonateFoundsRet>(-5), "10 fb ff ff ff ff ff ff ff ff 01"},
    {"JoinBattlePastInt32", WithFunds<battle::OPLianMengJoinBattleRet>(kFunds), "40 80 bc c1 96 0b"},
    {"JoinBattleNegative", WithFunds<battle::OPLianMengJoinBattleRet>(-5), "40 fb ff ff ff ff ff ff ff ff 01"},
};

WIRE_CASE_SUITE(AllianceFundsWire, kFundsCases);

}  // namespace
