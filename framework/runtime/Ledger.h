#pragma once
// What the server owes: every request a page asks for (fl::pages::ask), from
// its send until its answer comes, its send fails or the connection is lost.
// The server answers every request it receives, in order, so a timeout and a
// page's exit end nothing: the late answer still answers its request.
//
// - `luaSendPacketFailed` ends the request just sent: the newest owed of the
//   opcode the host names (the answer's, else the request's own).
// - `luaPacketError` ends the oldest owed of that opcode.
// - `luaConnectFailed` drops every owed request.
// - `luaTimeout` ends nothing (but for an answer its table declares ended by
//   any failure, Answers::endedByFailure).
//
// An answer pays one owed request: the oldest on its opcode, whichever page
// asked and under whichever request opcode, or, where the asking table says
// what an answer names (Answers::names), the oldest whose request it names.
// Each arrival is settled once, at its first receiver, and the records of
// the request it pays (Answers::records) reach the player then, whichever
// page stands; what the answer shows is its asking visit's alone. An answer
// that pays nothing and repeats the last paying one of its opcode byte for
// byte is an answer that came again: it changes nothing.
//
// The ledger holds the opcodes of what is owed on a packet handler of its
// own, so an answer whose page has left still reaches the player's records.
#include <google/protobuf/message.h>

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.h"

namespace fl {

class Answers;
class FeatureLayer;

class Ledger {
 public:
  // One request the server owes an answer to.
  struct Owed {
    std::uint64_t serial = 0;
    // The answer's opcode, and the request's own.
    int answer = 0;
    int request = 0;
    // The request as it was sent (never changed again).
    std::shared_ptr<const google::protobuf::Message> asked;
    // The table that asked, and the visit of its page that did.
    const Answers* table = nullptr;
    std::weak_ptr<const int> tableAlive;
    std::uint64_t visit = 0;
    // A tap's request holds back the next tap asking for the same answer
    // (under its key, when it has one).
    bool fromTap = false;
    std::string key;
    // On its way for the visit that asked: until its answer, a failure the
    // page hears, or the page's exit. Owed all the same after it.
    bool waiting = true;
  };
  using Entry = std::shared_ptr<Owed>;

  explicit Ledger(host::Host& host);
  ~Ledger();
  Ledger(const Ledger&) = delete;
  Ledger& operator=(const Ledger&) = delete;

  // A request sent: owed from now on.
  Entry owe(Owed owed);

  // What the arrival being delivered settled: the owed request it pays, and
  // whether it is an answer that came again.
  struct Settlement {
    Entry paid;
    bool repeat = false;
  };
  // Settles the packet the receiver is handed now, once per arrival: the
  // request it pays leaves the ledger and its records reach the player.
  Settlement settle(const host::PacketReceiver& receiver);
  // A failure event the receiver is handed now, acted on once per event.
  void failed(const host::PacketReceiver& receiver, std::string_view event);
  // Ends an owed request before its answer (a page that takes it as lost).
  void end(const Entry& entry);

  // Every owed request on an answer, oldest first.
  const std::deque<Entry>* owedOn(int answer) const;
  // Every owed request, by answer.
  const std::map<int, std::deque<Entry>>& owed() const { return owed_; }
  std::size_t size() const;
  // The arrival settled last, and what it settled (a scenario replay reads
  // which request an answer paid).
  std::uint64_t settledArrival() const { return settledArrival_; }
  const Settlement& settled() const { return settled_; }
  // The serial the next owed request takes.
  std::uint64_t nextSerial() const { return serial_ + 1; }
  // The ledger's own receiver, which holds the opcodes of what is owed.
  const host::LuaPacketHandler& receiver() const { return *receiver_; }

  // An owed list keeps at most this many of an answer: a server that never
  // answers would otherwise grow it for ever.
  static constexpr std::size_t kMostOwedOfAnAnswer = 256;

 private:
  void hold(int opcode);
  void letGo(int opcode);
  void remove(int answer, std::deque<Entry>::iterator it);
  // The oldest (else the newest) owed whose answer, else whose request, is
  // the opcode.
  std::pair<int, std::deque<Entry>::iterator> find(int opcode, bool newest);
  void dropAll();

  host::Host& host_;
  std::map<int, std::deque<Entry>> owed_;
  // How many owed requests keep an opcode on the ledger's handler.
  std::map<int, int> held_;
  std::shared_ptr<host::LuaPacketHandler> receiver_;
  std::uint64_t serial_ = 0;
  // The arrival settled last, and the last failure event acted on.
  std::uint64_t settledArrival_ = 0;
  Settlement settled_;
  std::uint64_t failedArrival_ = 0;
  // The bytes of the last answer on an opcode that paid a request.
  std::map<int, std::string> lastPaid_;
};

}  // namespace fl
