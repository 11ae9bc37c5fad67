// The repair, plunder and cool-down messages against bytes worked out by hand.
#include "wire_case.h"

#include "LeagueStruct_ext_pb.pb.h"
#include "LeagueStruct_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
namespace ext = LeagueStruct_ext_pb;
namespace core = LeagueStruct_pb;

// Each case holds a name, the message built through the setters and the expected bytes in hex. A
// tag byte is the field number times 8 plus the wire type, so 08 is field 1 as a varint.
const Case kBuildUpCases[] = {
    {"ClearCoolDownAnswer",
     Build<ext::OPClearShopBuyCdRet>([](auto& m) {
       m.set_status(1);
       // 250 needs two varint bytes: its low seven bits, 7a, with the continuation bit give fa,
       // and the remaining 1 follows.
       m.set_goldcoins(250);
     }),
     "08 01 10 fa 01"},
    {"RepairCost", Build<ext::OPGetTotemRepairCostRet>([](auto& m) { m.set_cost(300); }), "08 ac 02"},
    {"WholeAllianceRepair",
     Build<core::OPRepairTotem>([](auto& m) {
       // A negative int is sign-extended to 64 bits before encoding, so -1 takes ten bytes.
       m.set_totemid(-1);
       m.set_type(1);
       m.set_autorepair(true);
     }),
     "08 ff ff ff ff ff ff ff ff ff 01 10 01 18 01"},
    {"RepairAnswer",
     Build<core::OPRepairTotemRet>([](auto& m) {
       m.set_status(2);
       // The nested message is six bytes long, fields 1, 4 and 5. The tag 28 occurs twice: inside
       // it is the repair time, after it the outer auto-repair flag.
       auto* t = m.add__toteminfolist();
       t->set_totemid(3);
       t->set_status(3);
       t->set_repairtime(10);
       m.set_autorepair(true);
     }),
     "08 02 12 06 08 03 20 03 28 0a 28 01"},
    {"TotemAttack",
     Build<ext::OPGetLeaguaRob>([](auto& m) {
       m.set_version(1);
       m.set_leaguaid(40);
       m.set_totemid(3);
     }),
     "08 01 10 28 18 03"},
    {"TotemAttackAnswer",
     Build<ext::OPGetLeaguaRobRet>([](auto& m) {
       m.set_status(1);
       m.set_contribution(6);
       // The remaining attempts are field 6 here but field 4 in the badge plunder answer, and the
       // badge won is field 9 here but 7 there.
       m.set_roblefttimes(-1);
       m.set_gotbadgeid(2);
     }),
     "08 01 10 06 30 ff ff ff ff ff ff ff ff ff 01 48 02"},
    {"BadgePlunder",
     Build<ext::OPRobLeaguaMedal>([](auto& m) {
       m.set_version(1);
       m.set_leaguaid(55);
       m.set_medalid(2);
     }),
     "08 01 10 37 18 02"},
    {"BadgePlunderAnswer",
     Build<ext::OPRobLeaguaMedalRet>([](auto& m) {
       m.set_status(3);
       // A zero that was set is still written, as 20 00, so a reader can tell no attempts left
       // from an absent field.
       m.set_roblefttimes(0);
       m.set_gotbadgeid(1);
     }),
     "08 03 20 00 38 01"},
    {"TargetBadges",
     Build<core::OPGetLeaguaOwnMedalRet>([](auto& m) {
       auto* b = m.add__medalinfolist();
       b->set_medalid(2);
       b->set_ownerleaguaid(55);
       b->set_count(3);
     }),
     "0a 06 08 02 10 37 20 03"},
    {"TargetBadgesAsked", Build<core::OPGetLeaguaOwnMedal>([](auto& m) { m.set_leaguaid(40); }), "08 28"},
};

WIRE_CASE_SUITE(AllianceBuildUpWire, kBuildUpCases);

}  // namespace
