// Every shared message module against bytes worked out by hand: field key
// (number << 3 | wire type), then a varint, a fixed 32-bit value or a length
// and its content. Negative int32 values take ten varint bytes.
#include "wire_case.h"

#include "FightAttr_pb.pb.h"
#include "AdventureInfo_pb.pb.h"
#include "Convert_pb.pb.h"
#include "CorsairInfo_pb.pb.h"
#include "CsCommon_pb.pb.h"
#include "DisposeFriendsInfo_pb.pb.h"
#include "GreatLibrary_pb.pb.h"
#include "HandbookInfo_pb.pb.h"
#include "Instruction_pb.pb.h"
#include "Notification_pb.pb.h"
#include "PetInfo_pb.pb.h"
#include "PetSkillInfo_pb.pb.h"
#include "PetSkillScrapBuild_pb.pb.h"
#include "PetSoulInfo_pb.pb.h"
#include "Ping_pb.pb.h"
#include "ShowUserBattle_pb.pb.h"
#include "SkillBookInfo_pb.pb.h"
#include "TitleInfo_pb.pb.h"
#include "UserBasicInfo_pb.pb.h"
#include "UserBattleArray_pb.pb.h"
#include "UserBattle_pb.pb.h"
#include "UserDiscipleInfo_pb.pb.h"
#include "UserEnergyCore_pb.pb.h"
#include "UserEquipInfo_pb.pb.h"
#include "UserFriendsInfo_pb.pb.h"
#include "UserNoxpod_pb.pb.h"
#include "UserRewardInfo_pb.pb.h"
#include "UserRewards_pb.pb.h"
#include "UserSkillInfo_pb.pb.h"
#include "UserSoulInfo_pb.pb.h"
#include "UserToolInfo_pb.pb.h"
#include "UserVantaformMoves_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;

using Disciple = UserDiscipleInfo_pb::OPUserDiscipleInfoRet::DiscipleInfo;
using Equip = UserEquipInfo_pb::OPUserEquipInfoRet::EquipInfo;
using Skill = UserSkillInfo_pb::OPUserSkillInfoRet::SkillInfo;
using SkillBookPart = SkillBookInfo_pb::OPGetSkillBookInfoRet::SkillBookPartItem;
using Soul = UserSoulInfo_pb::OPUserSoulInfoRet::SoulInfo;
using Tool = UserToolInfo_pb::OPUserToolInfoRet::ToolInfo;
using Reward = UserRewardInfo_pb::OPRewardInfoRet::RewardInfo;
using Slot = UserBattleArray_pb::OPUserBattleArrayRet::BattleArrayInfo;
using BattleRet = UserBattle_pb::OPUserBattleRet;
using Pet = PetInfo_pb::OPPetInfoRet::Pet;
using PetSkill = PetSkillInfo_pb::OPPetSkillInfoRet::PetSkill;
using PetSoul = PetSoulInfo_pb::OPPetSoulInfoRet::PetSoul;

// Sets all three fields even when a value is 0, so that each is present and gets written. With 2,
// 3, 4 the record is 08 02 10 03 18 04. It takes a reference, so it can fill an element in place
// inside a parent message, which keeps ownership.
void SetTool(Tool& t, int id, int itemid, int count) {
  t.set_id(id);
  t.set_itemid(itemid);
  t.set_count(count);
}

// Fills the reward record that several modules embed, so their rows share one byte pattern: 1, 10,
// 5 gives 08 01 10 0a 18 05. Parents then differ just in the key and length placed before it.
void SetReward(Reward& r, int itemId, int itemType, int count) {
  r.set_itemid(itemId);
  r.set_itemtype(itemType);
  r.set_count(count);
}

// Each row holds a unique name, a message filled by a lambda and the expected bytes. Wider gaps in
// the hex mark field boundaries for the reader. Setters may run in any order, since output follows
// field numbers, but elements of a repeated field keep the order in which they were added. When a
// nested value changes size, the length bytes of its parents must change too.
const Case kCoreCases[] = {
    // --- player basic info
    {"BasicInfoRequest", Build<UserBasicInfo_pb::OPUserBasicInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"BasicInfoAnswer",
     Build<UserBasicInfo_pb::OPUserBasicInfoRet>([](auto& m) {
       m.set_level(30);
       // After key 58 come the seven-bit groups 0, 100, 23, 80 and 18, lowest first. 18 * 2^28 +
       // 80 * 2^21 + 23 * 2^14 + 100 * 2^7 makes 5000000000, which a 32-bit field would cut off.
       m.set_silvercoins(5000000000LL);  // beyond 32 bits
       m.set_goldcoins(1000);
       m.set_name("Ann");
       // Field 19 needs a two-byte key: 19 * 8 = 152, written 98 01. This holds from field 16
       // upwards, so the next key, field 20, is a0 01.
       m.set_hasgotcontinuelogin(true);
       m.set_titletotalnum(3);
     }),
     "08 1e  58 80 e4 97 d0 12  60 e8 07  7a 03 41 6e 6e  98 01 01  a0 01 03"},
    {"BasicInfoSettings",
     Build<UserBasicInfo_pb::OPUserBasicInfoRet::SettingInfo>([](auto& m) {
       m.set_music(1);
       // Zero is written as 10 00 because the field was set; proto2 drops unset fields, not zero
       // ones.
       m.set_sound(0);
     }),
     "08 01 10 00"},

    // --- crew members
    {"DiscipleRequest",
     Build<UserDiscipleInfo_pb::OPUserDiscipleInfo>([](auto& m) {
       m.set_version(1);
       m.set_id(3);
     }),
     "08 01 10 03"},
    {"DiscipleRecordWithResonance",
     Build<Disciple>([](auto& m) {
       m.set_id(7);
       m.set_itemid(1001);
       m.set_level(5);
       m.set_rebirthcount(2);
       m.set_dollid(9);
       // Both key and value take two bytes here: 88 01 is field 17, and 96 01 is 22 + 128 = 150.
       m.set_parasiticexp(150);
     }),
     "08 07  10 e9 07  18 05  68 02  70 09  88 01 96 01"},
    {"DiscipleAnswer",
     Build<UserDiscipleInfo_pb::OPUserDiscipleInfoRet>([](auto& m) {
       m.set_servertime(100);
       // The returned pointer belongs to the answer. Its two fields take four bytes, which is the
       // 04 after key 12.
       auto* d = m.add_disciple();
       d->set_id(1);
       d->set_itemid(2);
     }),
     "08 64  12 04 08 01 10 02"},

    // --- equipment
    {"EquipRecord",
     Build<Equip>([](auto& m) {
       m.set_id(11);
       m.set_itemid(2001);
       m.set_level(3);
       m.set_refinetopexp(500);
       auto* p = m.add_pinfo();
       p->set_type(1);
       p->set_num(40);
       p = m.add_pinfo();
       p->set_type(2);
       // A negative number makes the entry longer: two bytes for the type, one for the key and ten
       // for -1 give the length 0d, 13. The first entry, with 40, needs only 4.
       p->set_num(-1);
       // Stones are field 7 (key 3a), so they stand after the pinfo entries in field 6 and before
       // the flags in fields 10 to 12.
       auto* s = m.add_stoneinfo();
       s->set_status(1);
       s->set_color(2);
       s->set_stoneid(3);
       m.set_inbattle(true);
       m.set_islock(1);
       m.set_battleid(4);
     }),
     "08 0b  10 d1 0f  18 03  28 f4 03"
     "  32 04 08 01 10 28  32 0d 08 02 10 ff ff ff ff ff ff ff ff ff 01"
     "  3a 06 08 01 10 02 18 03  50 01  58 01  60 04"},
    {"EquipRequest",
     Build<UserEquipInfo_pb::OPUserEquipleInfo>([](auto& m) { m.set_version(1); }), "08 01"},

    // --- skills and skill books
    {"SkillRecordFloatQuantity",
     Build<Skill>([](auto& m) {
       m.set_id(5);
       m.set_itemid(300);
       m.set_level(2);
       // Key 25 is field 4 with wire type 5. The four bytes follow lowest first, cd cc cc 3d, and
       // are not a varint. A change of the field to double would alter both the key and the width.
       m.set_quantity(0.1f);  // a 32-bit real: 0x3dcccccd
       m.set_consume(4);
       m.set_isborn(1);
       m.set_inbattle(true);
     }),
     "08 05  10 ac 02  18 02  25 cd cc cc 3d  28 04  30 01  38 01"},
    {"SkillBookRequest",
     Build<SkillBookInfo_pb::OPGetSkillBookInfo>([](auto& m) {
       m.set_version(1);
       m.set_skillid(12);
     }),
     "08 01 10 0c"},
    {"SkillBookPart",
     Build<SkillBookPart>([](auto& m) {
       m.set_skillid(12);
       // Part 0 is a real value that must reach the wire as 10 00; the presence tests show that a
       // record without its part does not parse.
       m.set_partid(0);
       m.set_count(3);
     }),
     "08 0c 10 00 18 03"},

    // --- souls and tools
    {"SoulRecordCountZero",
     Build<Soul>([](auto& m) {
       m.set_id(1);
       m.set_itemid(1001);
       // An emptied stack is still sent with its count, 18 00, because the count is required in
       // this record.
       m.set_count(0);
     }),
     "08 01 10 e9 07 18 00"},
    {"ToolAnswer",
     Build<UserToolInfo_pb::OPUserToolInfoRet>([](auto& m) {
       // A present-day time in seconds takes five varint bytes: 6 * 2^28 + 42 * 2^21 + 79 * 2^14 +
       // 98 * 2^7 = 1700000000.
       m.set_servertime(1700000000);
       SetTool(*m.add_tools(), 2, 3, 4);
     }),
     "08 80 e2 cf aa 06  12 06 08 02 10 03 18 04"},

    // --- rewards
    {"RewardTriple", Build<Reward>([](auto& m) { SetReward(m, 1001, 31, 2); }), "08 e9 07 10 1f 18 02"},
    {"RewardList",
     Build<UserRewardInfo_pb::OPRewardInfoRet>([](auto& m) { SetReward(*m.add_reward(), 1, 10, 5); }),
     "0a 06 08 01 10 0a 18 05"},
    {"UniversalRewardTotalsScrapsVantaform",
     Build<UserRewards_pb::OPUserRewardRet>([](auto& m) {
       SetReward(*m.add_reward(), 1, 10, 100);
       SetTool(*m.add_toolinfo(), 9, 8, 7);
       m.set_gold(250);
       // Silver is text in this message, so the digits travel as characters 31 to 35 after a
       // length of 5, while gold just before it is a varint (fa 01 = 122 + 128 = 250).
       m.set_silver("12345");
       auto* scrap = m.add_skillscrapinfo();
       scrap->set_scrapid(7);
       // 3001 is written b9 17, that is 57 + 23 * 128. With the id and the count the entry comes
       // to seven bytes.
       scrap->set_scrapitemid(3001);
       scrap->set_scrapcount(12);
       auto* v = m.add_vantaforminfo();
       v->set_id(1);
       v->set_itemid(2);
       v->set_quality(5);
       v->set_starlevel(1);
       // Ids and values are two separate repeated fields, paired by position. ATTACK goes out as
       // 28 02 and its value 30 as 30 1e, where the first 30 is the key and 1e the value.
       v->add_attrids(FightAttr_pb::ATTACK);
       v->add_attrvalues(30);
     }),
     "0a 06 08 01 10 0a 18 64  22 06 08 09 10 08 18 07  58 fa 01  62 05 31 32 33 34 35"
     "  72 07 08 07 10 b9 17 18 0c  7a 0c 08 01 10 02 18 05 20 01 28 02 30 1e"},
    {"UniversalRewardPiecesPetSoulsError",
     Build<UserRewards_pb::OPUserRewardRet>([](auto& m) {
       // The skill id is left out on purpose of this row's bytes: the entry starts at key 10,
       // field 2, and is four bytes long.
       auto* part = m.add_skillbookpartitem();
       part->set_partid(1);
       part->set_count(2);
       auto* soul = m.add_petsoulinfo();
       soul->set_id(1);
       soul->set_itemid(2);
       soul->set_count(3);
       // The error code can travel together with content; it is field 13 and so closes the
       // message.
       m.set_errorcode(5);
     }),
     "3a 04 10 01 18 02  52 06 08 01 10 02 18 03  68 05"},

    // --- line-up
    {"LineupRequest", Build<UserBattleArray_pb::OPUserBattleArray>([](auto& m) { m.set_version(1); }), "08 01"},
    {"LineupSlot",
     Build<Slot>([](auto& m) {
       m.set_id(1);
       m.set_discipleid(7);
       // Position 0 is set explicitly and appears as 38 00. The same goes for equip1 below,
       // written as 58 00.
       m.set_position(0);
       auto* f = m.add_fates();
       f->set_fateid(21);
       f->set_status(1);
       m.set_skill1(5);
       m.set_equip1(0);
       // Ids and values are added in matching order. The wire holds first all ids, 70 01 70 09,
       // then all values, 78 64 78 09, each element with its own key because the fields are not
       // packed. The nth id belongs to the nth value, so BLOOD has 100 and HIT has 9.
       m.add_attrids(FightAttr_pb::BLOOD);
       m.add_attrids(FightAttr_pb::HIT);
       m.add_attrvalues(100);
       m.add_attrvalues(9);
       // Field 16 is the first to need a two-byte key, 80 01.
       m.set_finalskill(3);
     }),
     "08 01  10 07  38 00  42 04 08 15 10 01  48 05  58 00  70 01 70 09  78 64 78 09  80 01 03"},
    {"LineupAnswerWithShip",
     Build<UserBattleArray_pb::OPUserBattleArrayRet>([](auto& m) {
       m.set_servertime(10);
       m.add_battle()->set_id(1);
       m.set_hasaurenpoint(true);
       // mutable_corsairinfo() creates the nested message and marks it present. Lengths build up
       // from the inside: the tool takes 6 bytes, the part 2 + 2 + 6 = 10 (0a), and the ship 2 +
       // 10 + 5 = 17 (11).
       auto* ship = m.mutable_corsairinfo();
       auto* part = ship->add_corsair();
       part->set_type(1);
       SetReward(*part->mutable_uptool(), 5, 60, 2);
       // 0.5 is 0x3f000000, written lowest byte first as 00 00 00 3f after key 45, field 8 with
       // wire type 5.
       ship->set_percentattrvalue(0.5f);
     }),
     "08 0a  12 02 08 01  30 01  42 11 0a 0a 08 01 3a 06 08 05 10 3c 18 02 45 00 00 00 3f"},

    // --- battle
    {"BattleRequest",
     Build<UserBattle_pb::OPUserBattle>([](auto& m) {
       m.set_version(1);
       m.set_type(UserBattle_pb::OPUserBattle::CHALLENGE);
       // 12345 is 57 + 96 * 128, hence b9 60.
       m.set_opponentid(12345);
       m.set_stage(0);
     }),
     "08 01 10 01 18 b9 60 20 00"},
    {"BattleAnswerResult",
     Build<BattleRet>([](auto& m) {
       // Three levels of nesting: the soul takes 6 bytes, the item 4 + 2 + 6 = 12 (0c), and the
       // result 2 + 3 + 2 + 2 + 12 = 21 (15). Adding a field to the soul would change all three
       // lengths.
       auto* r = m.mutable_result();
       r->set_winlose(BattleRet::Result::JUSTWIN);
       r->set_gotcoin(500);
       r->set_gotexp(20);
       auto* item = r->add_gotitem();
       // The type and the nested record are separate fields, so both are set: SOUL goes out as 4,
       // and the soul itself follows in field 6.
       item->set_type(BattleRet::Result::GotItemResult::SOUL);
       item->set_count(1);
       auto* soul = item->mutable_soul();
       soul->set_id(1);
       soul->set_itemid(2);
       soul->set_count(3);
       m.set_userpower(40);
     }),
     "32 15 08 02 10 f4 03 18 14 2a 0c 08 04 10 01 32 06 08 01 10 02 18 03  48 28"},

    // --- another player's line-up
    {"ShowLineupRequest",
     Build<ShowUserBattle_pb::OPShowUserBattleArray>([](auto& m) {
       m.set_version(1);
       m.set_isnpc(0);
       m.set_relationtype(1);
       // 300 needs two bytes, ac 02, that is 44 + 2 * 128.
       m.set_relationid(300);
     }),
     "08 01 10 00 18 01 20 ac 02"},
    {"ShowLineupAnswer",
     Build<ShowUserBattle_pb::OPShowUserBattleArrayRet>([](auto& m) {
       m.add_usertitle()->set_titleid(2);
       m.set_playername("Bo");
       m.set_playerlevel(40);
     }),
     "2a 02 08 02  42 02 42 6f  48 28"},

    // --- ping and notifications
    {"PingWideTime",
     Build<Ping_pb::OPPing>([](auto& m) {
       // 2^32 is the smallest value that no longer fits in 32 unsigned bits. Four empty groups and
       // then 10 give 16 * 2^28, so a narrowed time field would show up here.
       m.set_time(4294967296LL);
       m.add_data(1);
       // Each element has its own key 10, and -2 takes the full ten bytes, beginning with fe.
       m.add_data(-2);
     }),
     "08 80 80 80 80 10  10 01  10 fe ff ff ff ff ff ff ff ff 01"},
    {"NotificationRequest", Build<Notification_pb::OPNotification>([](auto& m) { m.set_version(1); }), "08 01"},
    {"NotificationPush",
     Build<Notification_pb::OPNotificationRet>([](auto& m) {
       auto* e = m.add_events();
       // 3600 is 16 + 28 * 128, written 90 1c. With its key that is three bytes, and the key text
       // takes six, so the event is nine bytes long.
       e->set_seconds(3600);
       e->set_notifykey("Meal");
     }),
     "0a 09 08 90 1c 12 04 4d 65 61 6c"},

    // --- pets
    {"PetRecord",
     Build<Pet>([](auto& m) {
       m.set_id(1);
       m.set_itemid(2);
       m.set_level(3);
       m.set_exp(4);
       m.set_evolutionexp(5);
       m.set_battleid(6);
       // Two ids are added, then two values in the same order, so ATTACK goes with 50 and DEFENCE
       // with 60.
       m.add_attrids(FightAttr_pb::ATTACK);
       m.add_attrids(FightAttr_pb::DEFENCE);
       m.add_attrvalues(50);
       m.add_attrvalues(60);
       // Set to 0 and therefore written as 48 00. Without this call the record would end after the
       // values, which the presence tests treat as a different state.
       m.set_skill0(0);
     }),
     "08 01 10 02 18 03 20 04 28 05 30 06  38 02 38 03  40 32 40 3c  48 00"},
    {"PetAnswerEmpty", Build<PetInfo_pb::OPPetInfoRet>([](auto& m) { m.set_servertime(1); }), "08 01"},
    {"PetSkillRecord",
     Build<PetSkill>([](auto& m) {
       m.set_id(1);
       m.set_itemid(2);
       m.set_level(3);
       // The battle flag is not set, so no bytes stand for it, and the record ends at the fourth
       // field.
       m.set_consume(4);
     }),
     "08 01 10 02 18 03 20 04"},
    {"PetSoulRecord",
     Build<PetSoul>([](auto& m) {
       m.set_id(1);
       m.set_itemid(2);
       m.set_count(0);
     }),
     "08 01 10 02 18 00"},
    {"PetSkillScrapRules",
     Build<PetSkillScrapBuild_pb::OPPetSkillScrapInfoRet>([](auto& m) {
       m.set_status(1);
       // The rules stay in the order added, 5 before 4, since repeated entries are not sorted. A
       // need of 0 is still written, as 10 00.
       auto* q = m.add_quanlityparams();
       q->set_quanlity(5);
       q->set_need(0);
       q = m.add_quanlityparams();
       q->set_quanlity(4);
       q->set_need(10);
     }),
     "08 01  1a 04 08 05 10 00  1a 04 08 04 10 0a"},
    {"PetSkillScrapBuildRequest",
     Build<PetSkillScrapBuild_pb::OPPetSkillScrapBuild>([](auto& m) {
       m.set_version(1);
       m.set_scrapid(7);
     }),
     "08 01 10 07"},

    // --- Noxpod fruits
    {"NoxpodAwakeRequest", Build<UserNoxpod_pb::OPNoxpodAwake>([](auto& m) { m.set_mainid(77); }), "08 4d"},
    {"NoxpodAwakeAnswer",
     Build<UserNoxpod_pb::OPNoxpodAwakeRet>([](auto& m) {
       m.set_state(1);
       m.set_awakeid(77);
       // A tool used up in the process is sent with count 0, so the entry ends in 18 00 instead of
       // stopping early.
       SetTool(*m.add_toolinfo(), 1, 2, 0);
     }),
     "08 01 10 4d 1a 06 08 01 10 02 18 00"},
    {"NoxpodFruitRecord",
     Build<UserNoxpod_pb::UserNoxpodInfo>([](auto& m) {
       m.set_id(3);
       m.add_attrids(FightAttr_pb::CRIT);
       m.add_attrvalues(7);
       // Fates and advanced fates have the same shape but lie in different fields, 7 (key 3a) and
       // 14 (key 72). Swapping the two lists would change the keys and nothing else.
       auto* f = m.add_fate();
       f->set_fateid(1);
       f->set_status(0);
       auto* a = m.add_adfateinfos();
       a->set_fateid(2);
       a->set_status(1);
     }),
     "08 03  28 06  30 07  3a 04 08 01 10 00  72 04 08 02 10 01"},

    // --- Vantaform
    {"VantaformResolveRequest",
     Build<UserVantaformMoves_pb::OPVantastepResolve>([](auto& m) {
       m.set_version(1);
       // The ids are deliberately out of order: 3, 1, 2 must come out as 10 03 10 01 10 02.
       m.add_vantastepid(3);
       m.add_vantastepid(1);
       m.add_vantastepid(2);
     }),
     "08 01 10 03 10 01 10 02"},
    {"VantaformResolveAnswer",
     Build<UserVantaformMoves_pb::OPVantastepResolveRet>([](auto& m) {
       m.set_success(true);
       SetReward(*m.add_reward(), 1, 2, 3);
     }),
     "08 01 12 06 08 01 10 02 18 03"},
    {"VantaformStarPreview",
     Build<UserVantaformMoves_pb::OPVantastepUpStarInfoRet>([](auto& m) {
       m.set_needtoolcount(2);
       // An added element is written even when it is 0. Were 18 00 dropped, 10 and 20 would move
       // up a place and stand for the wrong attributes.
       m.add_attrvalues(0);
       m.add_attrvalues(10);
       m.add_attrvalues(20);
     }),
     "08 02 18 00 18 0a 18 14"},

    // --- ship
    {"ShipUpgradeRequest", Build<CorsairInfo_pb::OPUpgradeCorcair>([](auto& m) { m.set_id(4); }), "08 04"},
    {"ShipSkinOff", Build<CorsairInfo_pb::OPChangePaintsuit>([](auto& m) { m.set_paintsuit(0); }), "08 00"},
    {"SeaRouteShips",
     Build<CorsairInfo_pb::OPTidespanRet>([](auto& m) {
       // The ship entry is 12 bytes: 5 for the name, 3 for player 1234 (d2 09 = 82 + 9 * 128) and
       // 4 for type and item. The item is field 6, so its key is 30.
       auto* s = m.add_shipinfo();
       s->set_name("Kai");
       s->set_playerid(1234);
       s->set_shiptype(2);
       s->set_itemid(5);
       m.set_cityid(1);
     }),
     "0a 0c 0a 03 4b 61 69 10 d2 09 18 02 30 05  10 01"},

    // --- library
    {"LibraryBook",
     Build<GreatLibrary_pb::GLBook>([](auto& m) {
       m.set_bookid(1);
       // NORMAL goes out as 1, unlike the default state of 0 that the presence tests expect from a
       // fresh book.
       m.set_bookstate(GreatLibrary_pb::GLBook::NORMAL);
       m.set_booklevel(1);
     }),
     "08 01 10 01 18 01"},
    {"LibraryAttribute",
     Build<GreatLibrary_pb::GLAttribute>([](auto& m) {
       m.set_attributevalue(15);
       // HIT is written as 9, the same number that the line-up slot above shows for HIT of
       // FightAttr.
       m.set_attributetype(GreatLibrary_pb::GLAttribute::HIT);
     }),
     "08 0f 10 09"},

    // --- friends and enemies
    {"FriendsRequest", Build<UserFriendsInfo_pb::OPUserFriendsInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"FriendsRecordEnemy",
     Build<UserFriendsInfo_pb::OPUserFriendsInfoRet::FriendsInfo>([](auto& m) {
       // 88 is 58 in hex and fits in one byte, being below 128. It is a value here, not the key of
       // field 11.
       m.set_id(88);
       m.set_name("Rob");
       m.set_level(20);
       m.set_type(2);
     }),
     "08 58 12 03 52 6f 62 18 14 20 02"},
    {"AddEnemyRequest",
     Build<DisposeFriendsInfo_pb::OPDisposeFriendsInfo>([](auto& m) {
       m.set_version(1);
       m.set_id(88);
       m.set_oprtype(2);
       m.set_friendtype(2);
     }),
     "08 01 10 58 18 02 20 02"},
    {"AddEnemyRefused",
     Build<DisposeFriendsInfo_pb::OPDisposeFriendsInfoRet>([](auto& m) {
       // A negative status costs ten bytes and shows that the field is a plain int32; a zigzag
       // type would write -1 as 01.
       m.set_status(-1);
       m.set_servertime(5);
     }),
     "08 ff ff ff ff ff ff ff ff ff 01 10 05"},

    // --- energy cores
    {"CoreSale",
     Build<UserEnergyCore_pb::OPSellCore>([](auto& m) {
       // Sold cores are a bare list of ids, one key per id, with no count in front.
       m.add_usercoreid(5);
       m.add_usercoreid(6);
     }),
     "08 05 08 06"},
    {"CoreFusionAnswer",
     Build<UserEnergyCore_pb::OPCoreFusionRet>([](auto& m) {
       m.set_status(-2);
       m.set_maxcount(100);
       m.set_fusioncount(3);
       m.set_leftgold(999);
       // The fused core is a nested record of four pairs, eight bytes. Its exp of 0 has to be set,
       // because the presence tests show that a core without it does not parse.
       auto* c = m.mutable_targetcore();
       c->set_id(1);
       c->set_type(2);
       c->set_level(1);
       c->set_exp(0);
     }),
     "08 fe ff ff ff ff ff ff ff ff 01  10 64  18 03  20 e7 07  2a 08 08 01 10 02 18 01 20 00"},

    // --- handbook and titles
    {"HandbookRequest", Build<HandbookInfo_pb::OPHandbookInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"HandbookAnswer",
     Build<HandbookInfo_pb::OPHandbookInfoRet>([](auto& m) {
       auto* d = m.add_discipleinfo();
       d->set_itemid(1001);
       d->set_status(1);
       // The pet entry has an item id and no status, so it is two bytes long; the member entry
       // before it carries both.
       m.add_petinfo()->set_itemid(3);
     }),
     "12 05 08 e9 07 10 01  32 02 08 03"},
    {"TitleAnswer",
     Build<TitleInfo_pb::OPTitleInfoRet>([](auto& m) {
       m.set_servertime(1);
       auto* t = m.add_titles();
       t->set_titleid(4);
       // Progress is text, so the slash is sent as 2f among the digits. The title skips field 2
       // and goes from key 08 to key 1a.
       t->set_progress("3/10");
     }),
     "08 01 12 08 08 04 1a 04 33 2f 31 30"},

    // --- instruction
    {"InstructionStep", Build<Instruction_pb::OPInstructionStep>([](auto& m) { m.set_opertype(1); }), "08 01"},
    {"InstructionChoices",
     Build<Instruction_pb::OPInstruction>([](auto& m) {
       m.set_version(1);
       m.set_name("Li");
       m.set_discipleselecteditemid(1001);
     }),
     "08 01 12 02 4c 69 18 e9 07"},

    // --- activity hub
    {"AdventureList",
     Build<AdventureInfo_pb::OPAdventureInfoRet>([](auto& m) {
       auto* a = m.add_adventureitem();
       a->set_id(3);
       a->set_adventureid(22);
     }),
     "12 04 08 03 10 16"},
    {"AdventureRequest", Build<AdventureInfo_pb::OPAdventureInfo>([](auto& m) { m.set_version(1); }), "08 01"},

    // --- cross-server records
    {"CrossServerPlayer",
     Build<CsCommon_pb::CSPlayBasicInfo>([](auto& m) {
       m.set_playeridentify("s1-9");
       m.set_playername("Mo");
       m.set_playerlevel(50);
       m.set_playericon(1001);
       // 123456 takes three groups, 64 + 68 * 128 + 7 * 16384, written c0 c4 07. The keys jump
       // from 12 to 20 and from 28 to 40, since fields that were not set leave no trace.
       m.set_playervalue(123456);
     }),
     "0a 04 73 31 2d 39  12 02 4d 6f  20 32  28 e9 07  40 c0 c4 07"},

    // --- item conversion
    {"ConvertInfoRequest",
     Build<Convert_pb::OPConvertInfo>([](auto& m) {
       m.set_adventureid(22);
       m.set_bneedupdate(1);
       // The version is field 3 in this request, not field 1 as in many others, so its bytes come
       // last.
       m.set_version(1);
     }),
     "08 16 10 01 18 01"},
    {"ConvertRequest",
     Build<Convert_pb::OPConvert>([](auto& m) {
       m.set_adventureid(52);
       m.set_id(1);
     }),
     "08 34 10 01"},
    {"ConvertAnswerWithNewList",
     Build<Convert_pb::OPConvertRet>([](auto& m) {
       // The new list holds 2 bytes of time and one item of 19 bytes with a two-byte head, 23 (17)
       // in all. In the item, the consume entry takes 8 bytes and the total of -1 takes 11.
       auto* info = m.mutable_converinfo();
       info->set_lasttime(60);
       auto* item = info->add_item();
       auto* c = item->add_consume();
       c->set_consumestype(60);
       c->set_consumesid(1);
       c->set_consumesquantity(2);
       item->set_converttotaltimes(-1);
       m.set_errorcode(3);
       m.set_goldcoins(10);
       // Silver is a number in this answer, 50 63, while the universal reward sends it as text.
       m.set_silvercoins(99);
       m.add_deletedequip(4);
     }),
     "3a 17 08 3c 2a 13 0a 06 08 3c 10 01 18 02 20 ff ff ff ff ff ff ff ff ff 01"
     "  40 03  48 0a  50 63  58 04"},
};

WIRE_CASE_SUITE(CoreWire, kCoreCases);

}  // namespace

// An attribute id the client does not know yet (here 99) stays in its place,
// so every id still pairs with the value at the same position.
TEST(FightAttributeLists, AnUnknownIdKeepsThePairing) {
  Pet pet;
  // The partial parse is needed because the pet's required fields are not in these bytes. The ids
  // are 99 and 2, the values 10 and 20.
  ASSERT_TRUE(pet.ParsePartialFromString(wire::Hex("38 63  38 02  40 0a  40 14")));
  // Two entries mean that 99 was kept. In a field declared as a proto2 enum, the parser would move
  // an undeclared number to the unknown fields, leaving one id, and ATTACK would then line up with
  // 10 instead of 20.
  ASSERT_EQ(pet.attrids_size(), 2);
  EXPECT_EQ(pet.attrids(0), 99);
  EXPECT_EQ(pet.attrids(1), FightAttr_pb::ATTACK);
  ASSERT_EQ(pet.attrvalues_size(), 2);
  EXPECT_EQ(pet.attrvalues(1), 20);
}
