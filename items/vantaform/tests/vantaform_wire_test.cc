// The Vantaform requests the pages send, and the answers they read, against
// bytes worked out by hand.
#include "wire_case.h"

#include "UserVantaformMoves_pb.pb.h"

namespace {

namespace pb = UserVantaformMoves_pb;
using wire::Build;
using wire::Case;

const Case kVantaformCases[] = {
    {"PlaceInSlot",
     Build<pb::OPVantastepUpBattle>([](auto& m) {
       m.set_position(3);
       m.set_vantasteptype(1);
       m.set_vantastepid(300);
     }),
     "08 03 10 01 18 ac 02"},
    {"StarInfoRequest", Build<pb::OPVantastepUpStarInfo>([](auto& m) { m.set_id(7); }), "08 07"},
    {"StarUpgrade", Build<pb::OPVantastepUpStar>([](auto& m) { m.set_id(7); }), "08 07"},
    {"PracticeInfo", Build<pb::OPVantastepPracticeInfo>([](auto& m) { m.set_version(1); }), "08 01"},
    {"Collect", Build<pb::OPVantastepReceive>([](auto& m) { m.set_version(1); }), "08 01"},
    {"SpeedUp",
     Build<pb::OPVantastepSpeedUp>([](auto& m) {
       m.set_version(1);
       m.set_buycount(2);
     }),
     "08 01 10 02"},
    {"Decompose",
     Build<pb::OPVantastepResolve>([](auto& m) {
       m.set_version(1);
       m.add_vantastepid(5);
       m.add_vantastepid(130);
     }),
     "08 01 10 05 10 82 01"},
    {"StarInfoAnswer",
     Build<pb::OPVantastepUpStarInfoRet>([](auto& m) {
       m.set_needtoolcount(4);
       m.add_attrvalues(0);
       m.add_attrvalues(45);
     }),
     "08 04 18 00 18 2d"},
    {"PracticeAnswer",
     Build<pb::OPVantastepPracticeInfoRet>([](auto& m) {
       m.set_lefttime(60);
       m.set_needgold(20);
       m.set_speedtimes(3);
       m.set_speedlimit(20);
       auto* item = m.add_vantastepinfo();
       item->set_id(0);
       item->set_itemid(10);
       item->set_quality(1);
       item->set_starlevel(1);
     }),
     "08 3c 10 14 18 03 20 14 2a 08 08 00 10 0a 18 01 20 01"},
};

WIRE_CASE_SUITE(VantaformWire, kVantaformCases);

}  // namespace
