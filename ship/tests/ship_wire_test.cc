// The shadow inherit and transform messages against bytes worked out by hand.
#include "wire_case.h"

#include "ShadowTransform_pb.pb.h"

namespace {

using wire::Build;
using wire::Case;
using wire::Hex;
namespace st = ShadowTransform_pb;

const Case kShipCases[] = {
    {"ShadowInfo", Build<st::OPGetShadowTransformInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"ShadowInfoAnswer",
     Build<st::OPGetShadowTransformInfoRet>([](auto& m) {
       m.set_version(3);
       auto* e = m.add_lefttimesinfos();
       e->set_id(7);
       e->set_lefttimes(2);
       m.set_adventurelefttime(3600);
       m.set_helpinfo("A_b");
     }),
     "08 03  12 04 08 07 10 02  18 90 1c  22 03 41 5f 62"},
    {"Transform",
     Build<st::OPShadowTransform>([](auto& m) {
       m.set_version(1);
       m.set_type(2);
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
       r->set_itemtype(32);
       r->set_itemid(1002);
       r->set_count(3);
       m.set_goldcoins(50);
       auto* s = m.add_soulinfo();
       s->set_id(5);
       s->set_itemid(1001);
       s->set_count(0);
       auto* t = m.add_toolinfo();
       t->set_id(9);
       t->set_itemid(60001);
       t->set_count(1);
       auto* e = m.add_lefttimesinfo();
       e->set_id(1);
       e->set_lefttimes(0);
     }),
     "08 3c 10 01 18 02  22 07 08 ea 07 10 20 18 03  28 32  32 07 08 05 10 e9 07 18 00"
     "  3a 08 08 09 10 e1 d4 03 18 01  42 04 08 01 10 00"},
};

WIRE_CASE_SUITE(ShipWire, kShipCases);

}  // namespace
