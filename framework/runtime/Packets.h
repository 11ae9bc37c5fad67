#pragma once
// Sending requests and parsing what a receiver holds, with the small list
// helpers that pages use beside them.
#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl {

// Makes an empty message of one request or answer type; may give nullptr when
// the type is not built (a feature's message module that has not landed).
using MessageConstructor = std::function<std::unique_ptr<google::protobuf::Message>()>;

template <class M>
std::unique_ptr<google::protobuf::Message> makeMessage() {
  return std::make_unique<M>();
}
// A plain function rather than a lambda: every type's constructor is then the
// same kind of callable, so a source naming many types compiles the wrapper
// once.
template <class M>
MessageConstructor messageOf() {
  return &makeMessage<M>;
}
// True for the host's transport failures of a request (send failed, no
// connection, timeout, packet error).
bool isTransportFailure(std::string_view event);

// By full type name, "Module_pb.Name".
MessageConstructor messageNamed(std::string fullName);

using MessageFill = std::function<void(google::protobuf::Message&)>;
using MessageReceived = std::function<void(const host::PacketReceiver&, google::protobuf::Message&)>;

// Sends one request through the host's PacketManager (the container is not
// used). The fill is always called. Required fields left unset are sent as
// they are rather than dropping the request. False, with a log line, only when
// the constructor made nothing.
bool Global_OnSendPacket(FeatureLayer& layer, host::PageContainer* container, const MessageConstructor& make,
                         int opcode, bool wait, const MessageFill& fill);

template <class M, class Fill>
bool Global_OnSendPacket(FeatureLayer& layer, host::PageContainer* container, int opcode, bool wait, Fill&& fill) {
  return Global_OnSendPacket(layer, container, messageOf<M>(), opcode, wait,
                             [&fill](google::protobuf::Message& m) { fill(static_cast<M&>(m)); });
}

// Parses the packet the receiver holds and hands it on. Bytes that do not
// parse are logged and on-received is not called; so is a constructor that
// makes nothing. Missing required fields are not a parse failure: they read
// as their defaults, as every absent field does. True when on-received ran.
bool Global_OnReceivePacketRet(FeatureLayer& layer, const host::PacketReceiver& receiver,
                               const MessageConstructor& make, const MessageReceived& onReceived);
// The same for a message of the prototype's type: nothing is made on the heap
// to learn the type.
bool Global_OnReceivePacketRet(FeatureLayer& layer, const host::PacketReceiver& receiver,
                               const google::protobuf::Message& prototype, const MessageReceived& onReceived);

template <class M, class OnReceived>
bool Global_OnReceivePacketRet(FeatureLayer& layer, const host::PacketReceiver& receiver, OnReceived&& onReceived) {
  return Global_OnReceivePacketRet(layer, receiver, M::default_instance(),
                                   [&onReceived](const host::PacketReceiver& r, google::protobuf::Message& m) {
                                     onReceived(r, static_cast<M&>(m));
                                   });
}

// Applies a message carrying the universal reward lists to the player's data
// (the container is not used).
void Global_RefreshUserRewards(FeatureLayer& layer, host::PageContainer* container,
                               const google::protobuf::Message& rewards);

// True when some element equals the value; false for an absent list.
template <class T, class U>
bool isDataInArr(const U& value, const std::vector<T>* list) {
  if (!list) return false;
  for (const T& e : *list)
    if (e == value) return true;
  return false;
}

// A new list without the elements equal to the value; absent for an absent list.
template <class T, class U>
std::optional<std::vector<T>> removeDataFromArr(const U& value, const std::vector<T>* list) {
  if (!list) return std::nullopt;
  std::vector<T> out;
  out.reserve(list->size());
  for (const T& e : *list)
    if (!(e == value)) out.push_back(e);
  return out;
}

// The value when the total is absent, else their sum.
inline double add_value(std::optional<double> total, double value) { return total ? *total + value : value; }

// A module that takes a packet from another module's receiver, which only
// knows it by name (the island war's data manager takes 4002 this way).
class PacketConsumer {
 public:
  virtual ~PacketConsumer() = default;
  virtual void onReceivePacket(const host::PacketReceiver& receiver) = 0;
};

}  // namespace fl
