// The messages of founding, applications, members, grades and badges against
// bytes worked out by hand.
#include "wire_case.h"

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
namespace core = LeagueStruct_pb;
namespace ext = LeagueStruct_ext_pb;

// Sets fields 1 to 6 in order, zeros included, so all six appear in the bytes. The weekly
// contribution, field 7, is left to the caller, since only the weekly answer carries it.
void fillMember(core::LeaguaMemberInfo& m, int id, const char* name, int level, int grade, int contribution, int kills) {
  m.set_playerid(id);
  m.set_playername(name);
  m.set_playerlevel(level);
  m.set_playergrade(grade);
  m.set_playercontribution(contribution);
  m.set_playerkillcount(kills);
}

const Case kCases[] = {
    {"FoundRequest", Build<core::OPCreateLeagua>([](auto& m) { m.set_leaguaname("Sea"); }), "0a 03 53 65 61"},
    {"FoundAnswerWithGold",
     Build<core::OPCreateLeaguaRet>([](auto& m) {
       m.set_status(1);
       // 400 is 3 * 128 + 16, which gives 90 03. The tag 18 is field 3; field 2 is not set and
       // leaves no bytes.
       m.set_goldcoins(400);
     }),
     "08 01 18 90 03"},
    {"ApplicationList",
     Build<core::OPGetLeaguaApplyInfoRet>([](auto& m) {
       // The entry is field 2 of the answer. Its length of 9 covers three two-byte numbers and the
       // three bytes of the one-letter name.
       auto* a = m.add__leaguaapplyinfos();
       a->set_applyid(1);
       a->set_playerid(2);
       a->set_playername("C");
       a->set_playerlevel(17);
     }),
     "12 09 08 01 10 02 1a 01 43 20 11"},
    {"DecisionAnswer",
     Build<ext::OPDealApplyLeaguaRet>([](auto& m) {
       m.set_status(3);
       m.set_leaguacurmembercount(30);
     }),
     "08 03 10 1e"},
    {"WeeklyMembersRequest",
     Build<core::OPGetLeaguaMember>([](auto& m) {
       m.set_version(1);
       m.set_needweekinfo(1);
     }),
     "08 01 10 01"},
    {"WeeklyMembersAnswer",
     Build<core::OPGetLeaguaMemberRet>([](auto& m) {
       auto* e = m.add__memberinfolist();
       // The length 11 is hex for 17 bytes: the six common fields take 15, with 300 as ac 02, and
       // the weekly contribution adds 38 46. The 18 01 after them belongs to the outer message.
       fillMember(*e, 5, "Al", 30, 4, 300, 2);
       e->set_playerweekcontribution(70);
       m.set_inrank(1);
     }),
     "0a 11 08 05 12 02 41 6c 18 1e 20 04 28 ac 02 30 02 38 46 18 01"},
    {"FireRequest", Build<core::OPFireLeaguaMember>([](auto& m) { m.set_playerid(300); }), "08 ac 02"},
    {"FireRefusedWithList",
     Build<core::OPFireLeaguaMemberRet>([](auto& m) {
       m.set_status(2);
       // The refusal still carries a member list. Contribution and kills are zero but set, so 28
       // 00 30 00 is written and counts towards the length of 13.
       fillMember(*m.add__memberinfolist(), 9, "B", 1, 1, 0, 0);
     }),
     "08 02 12 0d 08 09 12 01 42 18 01 20 01 28 00 30 00"},
    {"PromotionRequest", Build<core::OPUpgradeLeaguaMember>([](auto& m) { m.set_version(1); }), "08 01"},
    {"PromotionAnswerWithGrade",
     Build<core::OPUpgradeLeaguaMemberRet>([](auto& m) {
       m.set_status(1);
       m.set_playergrade(3);
     }),
     "08 01 18 03"},
    {"TransferRequest", Build<core::OPTransferLeaguaOwner>([](auto& m) { m.set_playerid(42); }), "08 2a"},
    {"TransferAnswer",
     Build<core::OPTransferLeaguaOwnerRet>([](auto& m) {
       m.set_status(1);
       m.set_playergrade(3);
       // 86400 is 5 * 16384 + 35 * 128 + 0, so its groups from the lowest are 00, 23 and 05,
       // written as 80 a3 05.
       m.set_cooltime(86400);
     }),
     "08 01 18 03 20 80 a3 05"},
    {"QuitRequest", Build<ext::OPQuitLeagua>([](auto& m) { m.set_version(1); }), "08 01"},
    {"DisbandRefusedForAuction", Build<ext::OPDisbandLeaguaRet>([](auto& m) { m.set_status(5); }), "08 05"},
    {"BadgeList",
     Build<core::OPGetLeaguaMedalRet>([](auto& m) {
       auto* b = m.add__medalinfolist();
       b->set_medalid(3);
       // An owner id of 0 is set explicitly and written as 10 00, which makes the entry four bytes
       // long. Leaving it out would be a different message.
       b->set_ownerleaguaid(0);
       m.set_alreaygotspecialmedal(true);
     }),
     "0a 04 08 03 10 00 10 01"},
    {"NewsRequest",
     Build<core::OPGetMedalChangeInfo>([](auto& m) {
       m.set_version(1);
       m.set_type(2);
     }),
     "08 01 10 02"},
    {"ChangeLog",
     Build<core::OPGetMedalChangeInfoRet>([](auto& m) {
       m.set_version(1);
       // The entry sets only fields 2, 4, 5 and 6, and its first byte is therefore 10. The leading
       // 08 01 is the outer version.
       auto* e = m.add_medalchangeinfolist();
       e->set_medalid(4);
       e->set_afterownerleaguaname("Ka");
       // The time takes five varint bytes, f8 8c b8 cd 06, lowest group first; with its tag that
       // is 6 of the entry's 16 bytes.
       e->set_changetime(1773012600);
       e->set_robplayername("Al");
     }),
     "08 01 12 10 10 04 22 02 4b 61 28 f8 8c b8 cd 06 32 02 41 6c"},
    {"ClaimRequest", Build<core::OPReceiveLeaguaMedal>([](auto& m) { m.set_medalid(3); }), "08 03"},
    {"ClaimAnswer",
     Build<core::OPReceiveLeaguaMedalRet>([](auto& m) {
       m.set_status(1);
       // The claimed badge comes back as a list entry of seven bytes, with the new owner's id in
       // field 2 and the name in field 3.
       auto* b = m.add__medalinfolist();
       b->set_medalid(3);
       b->set_ownerleaguaid(7);
       b->set_ownerleaguaname("T");
     }),
     "08 01 12 07 08 03 10 07 1a 01 54"},
};

WIRE_CASE_SUITE(AllianceMembersWire, kCases);

}  // namespace
