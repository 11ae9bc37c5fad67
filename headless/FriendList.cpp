// The host applies the friend-list answer (86) to its friend store itself and
// then tells the pages through its server-data update message.
#include "UserFriendsInfo_pb.pb.h"
#include "headless/HeadlessHost.h"
#include "headless/Impl.h"

namespace headless {

namespace {

constexpr int kFriendListAnswer = 86;

}  // namespace

void HeadlessHost::deliverPacket(int opcode, const std::string& bytes) {
  if (opcode == kFriendListAnswer) {
    UserFriendsInfo_pb::OPUserFriendsInfoRet answer;
    if (answer.ParsePartialFromString(bytes)) {
      host::RecordStore<host::FriendInfo>& store = impl_->friends();
      store.clear();
      for (const auto& f : answer.friendsinfo()) {
        host::FriendInfo* r = store.getAndCreate(f.id());
        r->set_name(f.name());
        r->set_level(f.level());
        r->set_type(f.type());
        r->set_escortstatus(f.escortstatus());
        r->set_guardseting(f.guardseting());
      }
      host::MsgSeverInfoUpdate update;
      update.set_opcode(kFriendListAnswer);
      impl_->postHostMessage(host::GameMessage::make(update));
    } else {
      impl_->log("ServerDateManager: the friend list answer does not parse; the friend store stays");
    }
  }
  impl_->deliverPacket(opcode, bytes, "luaReceivePacket");
}

}  // namespace headless
