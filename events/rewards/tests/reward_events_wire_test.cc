// The reward-event messages against bytes worked out by hand from the field
// numbers: -1 and -2 travel as ten-byte negative varints, optional fields the
// pages always set are written, nested records keep their own numbering.
#include "wire_case.h"

#include "AccumulationConsume_pb.pb.h"
#include "AccumulationLogin_pb.pb.h"
#include "AddPower_pb.pb.h"
#include "AdventureCharge_pb.pb.h"
#include "AdventureRanks_pb.pb.h"
#include "DailyConsume_pb.pb.h"
#include "FollowFB_pb.pb.h"
#include "GetAdventurePowerInfo_pb.pb.h"
#include "InvitationFriends_pb.pb.h"
#include "RechargeEveryDay_pb.pb.h"
#include "RegressOwe_pb.pb.h"
#include "WechatShare_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;

namespace ch = AdventureCharge_pb;

// Tags here go beyond the first fields: 32 is field 6 with a length (6 * 8 + 2), and 40 is field 8
// as a varint (8 * 8 + 0).
const Case kChargeCases[] = {
    {"InfoRequest", Build<ch::OPAdventureChargeInfo>([](auto& m) {
       m.set_adventureid(40);
       m.set_bneedupdate(1);
       m.set_version(1);
     }),
     "08 28 10 01 18 01"},
    {"InfoAnswer", Build<ch::OPAdventureChargeInfoRet>([](auto& m) {
       m.set_lasttime(65);
       m.set_help("a_b");
       // The tier's length 1b is 27 bytes: 9 for the nested reward with its tag and length, 2 each
       // for cangetrewards and rewardstime, 11 for the total of -1, and 3 for the condition.
       auto* tier = m.add_items();
       auto* r = tier->add_rewards();
       r->set_rewardstype(60);
       // 1001 is e9 07: the low seven bits are 105, sent as e9 with the continuation bit, and 7 *
       // 128 makes up the other 896.
       r->set_rewardsid(1001);
       r->set_rewardsquantity(2);
       tier->set_cangetrewards(1);
       tier->set_rewardstime(0);
       tier->set_rewardstotaltimes(-1);
       tier->set_rewardcondition("T");
       m.set_chargetype(2);
       m.set_version(3);
     }),
     "08 41 22 03 61 5f 62  32 1b 0a 07 08 3c 10 e9 07 18 02 10 01 18 00 20 ff ff ff ff ff ff ff ff ff 01 2a 01 54"
     " 38 02 40 03"},
    {"ClaimRequest", Build<ch::OPAdventureChargeGetRewards>([](auto& m) {
       m.set_adventureid(40);
       m.set_id(2);
     }),
     "08 28 10 02"},
    {"ClaimRefused", Build<ch::OPAdventureChargeGetRewardsRet>([](auto& m) { m.set_errorcode(7); }), "40 07"},
    {"ClaimPaid", Build<ch::OPAdventureChargeGetRewardsRet>([](auto& m) {
       auto* r = m.add_reward();
       r->set_itemid(1);
       r->set_itemtype(2);
       r->set_count(3);
       // Setting a field of the nested message, even to 0, makes the message present: 3a 02 is
       // field 7 with two bytes, 08 00.
       m.mutable_chargeinfo()->set_lasttime(0);
       // 300 is ac 02, that is 44 + 2 * 128.
       m.set_goldcoins(300);
       m.set_silvercoins(10000000000LL);
     }),
     "0a 06 08 01 10 02 18 03  3a 02 08 00  48 ac 02  50 80 c8 af a0 25"},
};
WIRE_CASE_SUITE(ChargeWire, kChargeCases);

const Case kRankCases[] = {
    {"Request", Build<AdventureRanks_pb::OPGetRank10>([](auto& m) { m.set_adventureid(32); }), "08 20"},
    {"Answer", Build<AdventureRanks_pb::OPGetRank10Ret>([](auto& m) {
       m.set_adventureid(32);
       // The item's length 0b is 11: 3 bytes for the nick, 4 for the description and 2 each for
       // exp and id.
       auto* i = m.add_item();
       i->set_nick("A");
       i->set_desc("L9");
       i->set_exp(5);
       i->set_id(77);
     }),
     "08 20 12 0b 0a 01 41 12 02 4c 39 18 05 20 4d"},
};
WIRE_CASE_SUITE(RankWire, kRankCases);

const Case kAccumulationCases[] = {
    {"ConsumeInfoAnswer", Build<AccumulationConsume_pb::OPAccumulationConsumeInfoRet>([](auto& m) {
       m.set_servertime(1);
       // The status is JSON carried as a plain string, so the wire holds its seven characters
       // unchanged behind "12 07".
       m.set_consumestatus("{\"s\":1}");
       // The low seven bits of -5 are 7b, sent as fb with the continuation bit; the sign bits fill
       // the rest up to ten bytes.
       m.set_stoptime(-5);
     }),
     "08 01 12 07 7b 22 73 22 3a 31 7d 18 fb ff ff ff ff ff ff ff ff 01"},
    {"ConsumeClaimRequest", Build<AccumulationConsume_pb::OPAccumulationConsumeGetReward>([](auto& m) {
       m.set_version(1);
       m.set_id(3);
     }),
     "08 01 10 03"},
    {"ConsumeClaimAnswer", Build<AccumulationConsume_pb::OPAccumulationConsumeGetRewardRet>([](auto& m) {
       // Fields left unset take no bytes, so the answer goes straight from field 3 (18) to field 7
       // (38) and field 11 (5a).
       m.set_power(10);
       m.set_silvercoins(5);
       auto* t = m.add_toolinfo();
       t->set_id(9);
       t->set_itemid(1001);
       t->set_count(4);
     }),
     "18 0a 38 05 5a 07 08 09 10 e9 07 18 04"},
    {"LoginInfoAnswer", Build<AccumulationLogin_pb::OPAccumulationLoginInfoRet>([](auto& m) {
       m.set_servertime(1);
       m.set_loginstatus("{}");
     }),
     "08 01 12 02 7b 7d"},
    {"LoginClaimAnswer", Build<AccumulationLogin_pb::OPAccumulationLoginGetRewardRet>([](auto& m) {
       m.set_goldcoins(50);
       // Field 13 with a length is 13 * 8 + 2 = 106, the byte 6a.
       m.set_loginstatus("x");
     }),
     "30 32 6a 01 78"},
};
WIRE_CASE_SUITE(AccumulationWire, kAccumulationCases);

const Case kDailyCases[] = {
    {"ConsumeInfoAnswer", Build<DailyConsume_pb::OPDailyConsumeInfoRet>([](auto& m) {
       m.set_todayconsumcount(300);
       // The repeated status is unpacked: the tag 10 comes before each value, in the order added.
       // Declaring the field packed would give "12 02 01 03" and fail this case.
       m.add_status(1);
       m.add_status(3);
     }),
     "08 ac 02 10 01 10 03"},
    {"ConsumeClaimRequest", Build<DailyConsume_pb::OPGetDailyConsumeReward>([](auto& m) { m.set_id(2); }), "08 02"},
    {"ConsumeClaimAnswer", Build<DailyConsume_pb::OPGetDailyConsumeRewardRet>([](auto& m) {
       // A bool travels as a varint, so true is 01.
       m.set_success(true);
       m.set_id(2);
     }),
     "08 01 10 02"},
    {"RechargeTier", Build<RechargeEveryDay_pb::EveryDayItem>([](auto& m) {
       m.set_id(1);
       auto* r = m.add_reward();
       r->set_itemid(1001);
       r->set_itemtype(60);
       r->set_count(2);
       // Enums travel as their number; the expected "18 01" pins CAN_GET to 1.
       m.set_flag(RechargeEveryDay_pb::CAN_GET);
       m.set_needconsume(60);
     }),
     "08 01 12 07 08 e9 07 10 3c 18 02 18 01 20 3c"},
    {"RechargeClaimAnswer", Build<RechargeEveryDay_pb::OPRechargeEveryDayGetRewardRet>([](auto& m) {
       // 90000 is 90 bf 05: 16 + 63 * 128 + 5 * 16384. With its tag that makes the nested length
       // 04.
       m.mutable_inforet()->set_stoptime(90000);
     }),
     "6a 04 10 90 bf 05"},
};
WIRE_CASE_SUITE(DailyWire, kDailyCases);

const Case kGiftCases[] = {
    {"Bag", Build<RegressOwe_pb::OweRewardInfo>([](auto& m) {
       m.set_id(1);
       m.set_type(60);
       // 5001 is 89 27, that is 9 + 39 * 128.
       m.set_itemid(5001);
       m.set_count(1);
       m.set_info("Bag");
       m.set_status(1);
     }),
     "08 01 10 3c 18 89 27 20 01 2a 03 42 61 67 30 01"},
    {"ClaimAnswer", Build<RegressOwe_pb::OPGetOweRewardRet>([](auto& m) {
       m.set_status(2);
       // The reward is a nested message whose gold is field 11, so "58 05" sits inside "12 02".
       m.add_userreward()->set_gold(5);
       m.mutable_info()->set_lefttime(30);
     }),
     "08 02 12 02 58 05 1a 02 10 1e"},
    {"MealInfoAnswer", Build<GetAdventurePowerInfo_pb::OPGetAdventurePowerRet>([](auto& m) {
       m.set_servertime(1);
       m.set_status(1);
       m.set_amstatus(2);
       m.set_pmstatus(0);
     }),
     "08 01 10 01 18 02 20 00"},
    {"MealClaim", Build<AddPower_pb::OPAddPower>([](auto& m) { m.set_typeid_(1); }), "08 01"},
    {"MealClaimAnswer", Build<AddPower_pb::OPAddPowerRet>([](auto& m) {
       m.set_servertime(1);
       m.set_status(1);
       m.set_power(120);
     }),
     "08 01 10 01 18 78"},
};
WIRE_CASE_SUITE(GiftWire, kGiftCases);

namespace inv = InvitationFriends_pb;
const Case kSocialCases[] = {
    {"ShareReport", Build<inv::IssueInvitationCode>([](auto& m) {
       // The value of ShareFriendPage::kShared. Its low seven bits are 7e, sent as fe, followed by
       // the sign bits.
       m.set_status(-2);
       m.set_code("AB");
     }),
     "08 fe ff ff ff ff ff ff ff ff 01 12 02 41 42"},
    {"StatusRequest", Build<inv::GetShareStatus>([](auto& m) { m.set_version(-1); }),
     "08 ff ff ff ff ff ff ff ff ff 01"},
    {"TaskClaim", Build<inv::ReceiveReward>([](auto& m) { m.set_id(3); }), "08 03"},
    {"StatusAnswer", Build<inv::GetShareStatusRet>([](auto& m) {
       m.set_invitedcount(2);
       m.set_code("X");
       // The task's length 13 is 19 bytes: 8 for the four numbers, 3 for the description and 8 for
       // the displayed reward with its tag and length.
       auto* t = m.add_rewards();
       t->set_id(1);
       t->set_rewardstatus(0);
       t->set_donecount(1);
       t->set_totalcount(5);
       t->set_taskdescription("T");
       auto* r = t->add_displayrewards();
       r->set_itemid(1);
       r->set_itemtype(10);
       r->set_count(20);
     }),
     "10 02 1a 01 58 22 13 08 01 10 00 18 01 20 05 2a 01 54 32 06 08 01 10 0a 18 14"},
    {"TaskClaimAnswer", Build<inv::ReceiveRewardRet>([](auto& m) {
       m.set_status(1);
       m.set_goldnum(100);
       // Silver is text here, so 5 travels as the character 35 behind a length, while the gold
       // beside it is a varint.
       m.set_silvernumstr("5");
     }),
     "08 01 48 64 52 01 35"},
    {"WechatInfoRequest", Build<WechatShare_pb::OPWechatShare>([](auto& m) { m.set_version(1); }), "08 01"},
    {"WechatShareReport", Build<WechatShare_pb::OPWechatShare>([](auto& m) {
       m.set_version(1);
       // This field is all that separates a share report from the info request above; WeChatShare
       // sends both.
       m.set_doshare(1);
     }),
     "08 01 10 01"},
    {"WechatSharePaid", Build<WechatShare_pb::OPWechatShareRet>([](auto& m) {
       // Status 2 is the one for which WeChatShare takes over the balance and restarts its
       // countdown. 520 is 88 04 (8 + 4 * 128) and 3600 is 90 1c (16 + 28 * 128).
       m.set_status(2);
       m.set_goldcoin(520);
       m.set_leftsecond(3600);
     }),
     "08 02 10 88 04 28 90 1c"},
    {"FollowRequest", Build<FollowFB_pb::OPFollowFBState>([](auto& m) { m.set_types(1); }), "08 01"},
    {"FollowAnswer", Build<FollowFB_pb::OPFollowFBStateRet>([](auto& m) {
       // 3 is FOLLOWFB_STATE_FINISH, the state in which the follow page disables its button.
       m.set_states(3);
       m.mutable_rewards()->set_gold(5);
     }),
     "08 03 12 02 58 05"},
};
WIRE_CASE_SUITE(SocialWire, kSocialCases);

TEST(RewardEventMessages, InvitationModuleDeclaresSixteenMessages) {
  // Any message of the module leads to its file descriptor, which lists the top-level messages in
  // the order they are declared. The test therefore fails when one is moved, not just when one is
  // added or renamed.
  const auto* file = inv::ReceiveRewardRet::descriptor()->file();
  // An ASSERT, so that the loop below doesn't index past the end of a shorter list.
  ASSERT_EQ(file->message_type_count(), 16);
  const char* names[] = {"ReceiveRewardRet", "SocialPlatformBind", "ReceiveInvitationCode", "ReceiveInvitationCodeRet",
                         "IssueInvitationCode", "IssueInvitationCodeRet", "VerifyInvitationCode",
                         "VerifyInvitationCodeRet", "ShareRewardInfo", "GetShareStatus", "GetShareStatusRet",
                         "ReceiveReward", "ReportNewInvitation", "ConfirmInvite", "ConfirmInviteRet", "OPCSFRegister"};
  for (int i = 0; i < 16; ++i) EXPECT_EQ(file->message_type(i)->name(), names[i]);
}

TEST(RewardEventMessages, ChargeAnswerWithoutTextsStillCarriesKindAndVersion) {
  ch::OPAdventureChargeInfoRet m;
  // Holds fields 1, 7 and 8 and no text. An absent text must read as not set, which differs from a
  // text set to "".
  ASSERT_TRUE(m.ParseFromString(Hex("08 00 38 04 40 02")));
  EXPECT_FALSE(m.has_contentheadtitle());
  EXPECT_FALSE(m.has_help());
  EXPECT_EQ(m.chargetype(), 4);
  EXPECT_EQ(m.version(), 2);
}

TEST(RewardEventMessages, RequiredFieldsAreChecked) {
  const google::protobuf::LogSilencer quiet;
  // The rank item needs its four fields; the share status answer needs its status.
  EXPECT_FALSE(AdventureRanks_pb::RankItem().ParseFromString(Hex("0a 01 41")));
  // "10 05" is field 2 alone, so the required status is missing and parsing fails. "08 05" carries
  // a status and nothing else, which is enough.
  EXPECT_FALSE(WechatShare_pb::OPWechatShareRet().ParseFromString(Hex("10 05")));
  EXPECT_TRUE(WechatShare_pb::OPWechatShareRet().ParseFromString(Hex("08 05")));
}

}  // namespace
