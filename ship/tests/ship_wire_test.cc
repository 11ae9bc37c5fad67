// The shadow inherit and transform messages against bytes worked out by hand.
#include "wire_case.h"

#include "Auren_pb.pb.h"
#include "ExploreEnergyCore_pb.pb.h"
#include "Quobble_pb.pb.h"
#include "ShadowTransform_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace st = ShadowTransform_pb;
namespace ec = ExploreEnergyCore_pb;
namespace qb = Quobble_pb;
namespace au = Auren_pb;

// Each case pairs a built message with its expected protobuf bytes. A field starts with a tag, the
// field number times 8 plus the wire type: 08 is field 1 as a varint, 12 is field 2 with a length
// before its content. Changing a field number or type in a message definition therefore breaks its
// case here.
const Case kShipCases[] = {
    {"ShadowInfo", Build<st::OPGetShadowTransformInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ShadowInfoAnswer",
     Build<st::OPGetShadowTransformInfoRet>([](auto& m) {
       m.set_version(3);
       auto* e = m.add_lefttimesinfos();
       e->set_id(7);
       e->set_lefttimes(2);
       // Varints carry seven bits a byte, lowest group first, with the high bit set while more
       // follow: 3600 = 28 * 128 + 16 gives 90 1c.
       m.set_adventurelefttime(3600);
       m.set_helpinfo("A_b");
     }),
     "08 03  12 04 08 07 10 02  18 90 1c  22 03 41 5f 62"},
    {"Transform",
     Build<st::OPShadowTransform>([](auto& m) {
       m.set_version(1);
       m.set_type(2);
       // 300 = 2 * 128 + 44, so the value takes two bytes, ac 02.
       m.set_transformid(300);
       m.set_transformcount(4);
     }),
     "08 01 10 02 18 ac 02 20 04"},
    {"TransformAnswer",
     Build<st::OPShadowTransformRet>([](auto& m) {
       m.set_adventurelefttime(60);
       m.set_status(1);
       m.set_type(2);
       auto* r = m.add_reward();
       // Set before the item id but written after it: the bytes follow field numbers, and here the
       // id is field 1 (08 ea 07) and the type field 2 (10 20).
       r->set_itemtype(32);
       r->set_itemid(1002);
       r->set_count(3);
       m.set_goldcoins(50);
       auto* s = m.add_soulinfo();
       s->set_id(5);
       s->set_itemid(1001);
       // A zero that was set is still written, here as 18 00. Leaving the setter out would drop
       // those two bytes and shorten the nested length from 7 to 5.
       s->set_count(0);
       auto* t = m.add_toolinfo();
       t->set_id(9);
       // 60001 needs three varint bytes, e1 d4 03: 97 + 84 * 128 + 3 * 16384.
       t->set_itemid(60001);
       t->set_count(1);
       auto* e = m.add_lefttimesinfo();
       e->set_id(1);
       e->set_lefttimes(0);
     }),
     "08 3c 10 01 18 02  22 07 08 ea 07 10 20 18 03  28 32  32 07 08 05 10 e9 07 18 00"
     "  3a 08 08 09 10 e1 d4 03 18 01  42 04 08 01 10 00"},
    {"ExploreInfo", Build<ec::OPFetchExploreInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ExploreInfoAnswer",
     Build<ec::OPFetchExploreInfoRet>([](auto& m) {
       m.set_poolid(3);
       m.set_freetimes(2);
       // The accessor ends in an underscore because typeid is a C++ keyword; the name has no
       // effect on the bytes.
       m.set_typeid_(1);
       m.set_cooldowntime(3600);
       m.set_usedtimes(4);
       m.set_totaltimes(10);
     }),
     "08 03 10 02 18 01 20 90 1c 28 04 30 0a"},
    {"Explore", Build<ec::OPExploreEnergyCore>([](auto& m) { m.set_typeid_(4); }), "08 04"},
    {"ExploreAnswer",
     Build<ec::OPExploreEnergyCoreRet>([](auto& m) {
       m.set_poolid(2);
       auto* t = m.add_toolinfo();
       t->set_id(9);
       t->set_itemid(60001);
       t->set_count(5);
       m.set_goldcoins(150);
       // Silver travels as text in this message, so its bytes are a length of 5 and the ASCII
       // digits 31 32 30 30 30, not a varint.
       m.set_silvercoins("12000");
       m.set_freetimes(0);
       m.set_typeid_(2);
       m.set_cooldowntime(60);
       m.set_usedtimes(1);
       m.set_totaltimes(10);
     }),
     "08 02  12 08 08 09 10 e1 d4 03 18 05  20 96 01  2a 05 31 32 30 30 30  30 00 38 02 40 3c 48 01 50 0a"},
    {"Merge", Build<ec::OPMergeEnergyCore>([](auto& m) { m.set_type(501); }), "08 f5 03"},
    {"MergeAnswer",
     Build<ec::OPMergeEnergyCoreRet>([](auto& m) {
       auto* t = m.add_toolinfo();
       t->set_id(9);
       t->set_itemid(60001);
       t->set_count(2);
     }),
     "0a 08 08 09 10 e1 d4 03 18 02"},
    {"MergeCounts",
     Build<ec::OPUpdateMergeDataRet>([](auto& m) {
       // Repeated numbers are unpacked here: each element repeats its tag, 08 f5 03 then 08 f6 03.
       // A packed field would have one tag and a length instead. The single count shows that the
       // two lists are encoded independently.
       m.add_type(501);
       m.add_type(502);
       m.add_count(1);
     }),
     "08 f5 03 08 f6 03 10 01"},
    {"QuobbleAllCrew", Build<qb::OPAllDiscipleQuobbleInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"QuobbleAllCrewAnswer",
     Build<qb::OPAllDiscipleQuobbleInfoRet>([](auto& m) {
       m.set_version(1);
       auto* u = m.add_useinfo();
       u->set_discipleid(12);
       u->set_usedcount(5);
     }),
     "08 01 12 04 08 0c 10 05"},
    {"QuobbleCrew", Build<qb::OPDiscipleQuobbleInfo>([](auto& m) { m.set_discipleid(12); }), "08 0c"},
    {"QuobbleCrewAnswer",
     Build<qb::OPDiscipleQuobbleInfoRet>([](auto& m) {
       auto* a = m.add_attributes();
       a->set_attrids(2);  // ATTACK
       a->set_attrvalues(30);
       auto* q = m.add_quobbleinfo();
       q->set_quobbleid(7);
       q->set_usedcount(2);
       m.set_version(1);
     }),
     "0a 04 08 02 10 1e  12 04 08 07 10 02  18 01"},
    {"QuobbleUse",
     Build<qb::OPUseQuobble>([](auto& m) {
       m.set_discipleid(12);
       m.set_quobbleid(7);
       m.set_usecount(1);
     }),
     "08 0c 10 07 18 01"},
    {"QuobbleUseAnswer",
     Build<qb::OPUseQuobbleInfoRet>([](auto& m) {
       // Two levels of nesting: the outer length 06 covers the inner tag, its length 04 and the
       // four bytes of the entry. The inner entry sits in field 2, hence 12.
       auto* q = m.mutable_disquobbleinfo()->add_quobbleinfo();
       q->set_quobbleid(7);
       q->set_usedcount(3);
     }),
     "0a 06 12 04 08 07 10 03"},
    {"AurenState", Build<au::OPInit>([](auto& m) { m.set_version(0); }), "08 00"},
    {"AurenStateAnswer",
     Build<au::OPInitRet>([](auto& m) {
       // The bytes begin with 12, field 2: a field that is never set leaves no trace, not even a
       // zero.
       m.set_helpinfo("A_b");
       m.set_endflag(1);
       auto* t = m.mutable_trialinfo();
       t->set_trialcost(500);
       t->set_trialleftcount(3);
       t->set_trialmaxcount(5);
       t->set_totalaurenpoint(120);
       auto* o = m.mutable_motivateinfo();
       o->set_coachitemid(1001);
       o->set_aurenpoint(20);
     }),
     "12 03 41 5f 62  18 01  22 09 08 f4 03 10 03 18 05 20 78  2a 05 08 e9 07 10 14"},
    {"AurenTrialStarted",
     Build<au::MotivateInfo>([](auto& m) {
       m.set_coachitemid(1001);
       m.set_aurenpoint(20);
       m.set_motivatecost(50);
       m.set_motivateleftcount(2);
       m.set_motivatemaxcount(3);
       // 4500 = 35 * 128 + 20 gives 94 23, in the same field 6 that the next case fills with a far
       // larger value.
       m.set_leftsilver(4500);
       m.set_leftgold(90);
     }),
     "08 e9 07 10 14 18 32 20 02 28 03 30 94 23 38 5a"},
    // Silver past 2^31 survives the wire.
    {"AurenSilverPastThirtyTwoBits", Build<au::MotivateInfo>([](auto& m) { m.set_leftsilver(5000000000); }),
     "30 80 e4 97 d0 12"},
    {"AurenMotivated",
     Build<au::OPMotivateRet>([](auto& m) {
       // Just the points are set in the nested message, so it holds two bytes, 10 3c, and nothing
       // for the coach item.
       m.mutable_motivateinfo()->set_aurenpoint(60);
       m.set_multiple(3);
     }),
     "0a 02 10 3c 10 03"},
    {"AurenEnded",
     Build<au::OPEndRet>([](auto& m) {
       m.set_aurenpoint(60);
       auto* t = m.mutable_trialinfo();
       // The total points are left unset here, so the nested trial info ends after field 3 and is
       // 7 bytes long, against 9 in the state answer above.
       t->set_trialcost(500);
       t->set_trialleftcount(2);
       t->set_trialmaxcount(5);
     }),
     "08 3c 12 07 08 f4 03 10 02 18 05"},
    {"AurenUpgrade",
     Build<au::OPAurenUpgrade>([](auto& m) {
       m.set_version(1);
       m.set_battleid(2);
       m.set_aurentype(12);
       m.set_count(1);
     }),
     "08 01 10 02 18 0c 20 01"},
};

WIRE_CASE_SUITE(ShipWire, kShipCases);

}  // namespace
