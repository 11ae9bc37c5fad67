/*
 * Pairs each arriving answer with the request it pays and keeps the books on what is still owed.
 * owe files an entry under its answer opcode and holds its opcodes on the ledger's own handler;
 * settle, failed and end take entries out through remove, which releases those holds. Events come
 * in through that handler or from callers of settle and failed, so both remember the last arrival
 * number and act on it once. The lists, the hold counts and the handler's registrations must
 * change together.
 */
#include "framework/runtime/Ledger.h"

#include <algorithm>

#include "framework/runtime/Answers.h"
#include "framework/runtime/Packets.h"

namespace fl {

Ledger::Ledger(host::Host& host) : host_(host), receiver_(host.newLuaPacketHandler()) {
  // Made with the layer, before any page acts, so the handler is no page's.
  receiver_->registerFunctionHandler([this](const std::string& event) {
    if (event == "luaReceivePacket")
      settle(*receiver_);
    else if (isTransportFailure(event))
      failed(*receiver_, event);
  });
}

// The handler is shared and its callback holds this, so the callback is cleared before the ledger
// goes.
Ledger::~Ledger() { receiver_->registerFunctionHandler(nullptr); }

void Ledger::hold(int opcode) {
  if (opcode == 0) return;
  // Counted, since several entries may need one opcode. Two requests owed the same answer register
  // it once, and only the second letGo takes it off the handler.
  if (held_[opcode]++ == 0) receiver_->registerPacket(opcode);
}

void Ledger::letGo(int opcode) {
  if (opcode == 0) return;
  auto it = held_.find(opcode);
  if (it == held_.end()) return;
  if (--it->second > 0) return;
  held_.erase(it);
  receiver_->removePacket(opcode);
}

Ledger::Entry Ledger::owe(Owed owed) {
  owed.serial = ++serial_;
  auto made = std::make_shared<Owed>(std::move(owed));
  std::deque<Entry>& list = owed_[made->answer];
  // With 256 entries on the list, the oldest is removed before the new one is added, so the length
  // stays at 256.
  if (list.size() >= kMostOwedOfAnAnswer) {
    host_.log().log("Ledger: " + std::to_string(list.size()) + " requests are owed answer " +
                    std::to_string(made->answer) + "; the oldest is given up");
    remove(made->answer, list.begin());
  }
  hold(made->answer);
  // An entry whose request and answer share an opcode holds it once. remove makes the same test,
  // so holds and releases match.
  if (made->request != made->answer) hold(made->request);
  // Asked of the map again because remove erases a list that it empties, which would end the
  // earlier reference.
  owed_[made->answer].push_back(made);
  return made;
}

void Ledger::remove(int answer, std::deque<Entry>::iterator it) {
  auto list = owed_.find(answer);
  if (list == owed_.end()) return;
  // This copy keeps the entry alive after the erase, as its opcodes are still read below.
  const Entry gone = *it;
  list->second.erase(it);
  if (list->second.empty()) owed_.erase(list);
  letGo(gone->answer);
  if (gone->request != gone->answer) letGo(gone->request);
}

void Ledger::end(const Entry& entry) {
  if (!entry) return;
  auto list = owed_.find(entry->answer);
  if (list == owed_.end()) return;
  auto it = std::find(list->second.begin(), list->second.end(), entry);
  if (it != list->second.end()) remove(entry->answer, it);
}

const std::deque<Ledger::Entry>* Ledger::owedOn(int answer) const {
  auto it = owed_.find(answer);
  return it == owed_.end() ? nullptr : &it->second;
}

std::size_t Ledger::size() const {
  std::size_t n = 0;
  for (const auto& [answer, list] : owed_) n += list.size();
  return n;
}

Ledger::Settlement Ledger::settle(const host::PacketReceiver& receiver) {
  const std::uint64_t arrival = receiver.getRecPacketArrival();
  // The same packet may be handed in by several receivers; the later ones get the stored result.
  // Arrival 0 is not matched, so such a packet is settled each time.
  if (arrival != 0 && arrival == settledArrival_) return settled_;
  const int opcode = receiver.getRecPacketOpcode();
  Settlement s;
  if (auto list = owed_.find(opcode); list != owed_.end()) {
    // A request whose page is gone from the run has no one to read its answer.
    std::vector<Entry> gone;
    // Collected first, because end changes the deque being walked. These entries must go before
    // claims is called, since table is a raw pointer that tableAlive vouches for.
    for (const Entry& e : list->second)
      if (e->tableAlive.expired()) gone.push_back(e);
    for (const Entry& e : gone) end(e);
  }
  // Looked up again: the clearing above may have erased the whole list.
  if (auto list = owed_.find(opcode); list != owed_.end())
    for (auto it = list->second.begin(); it != list->second.end(); ++it)
      if ((*it)->table->claims(receiver, **it)) {
        // Copied out before remove, which invalidates the iterator; the break is needed for the
        // same reason.
        s.paid = *it;
        remove(opcode, it);
        break;
      }
  const std::string& bytes = receiver.getRecPacketBuffer();
  if (s.paid) {
    lastPaid_[opcode] = bytes;
  } else if (auto last = lastPaid_.find(opcode); last != lastPaid_.end()) {
    // After paying bytes A, an unpaid A is a repeat. An unpaid B forgets A, so a further unpaid A
    // is no longer one.
    if (last->second == bytes)
      s.repeat = true;
    else
      lastPaid_.erase(last);
  }
  // Stored before the records are written, so a settle of the same arrival reached from there gets
  // this result and pays nothing more.
  settledArrival_ = arrival;
  settled_ = s;
  // The records of what it pays are the player's now, once, whichever page
  // stands (a receiver served later finds them settled).
  if (s.paid) s.paid->table->recordPaid(receiver, *s.paid);
  return s;
}

std::pair<int, std::deque<Ledger::Entry>::iterator> Ledger::find(int opcode, bool newest) {
  if (auto list = owed_.find(opcode); list != owed_.end() && !list->second.empty())
    return {opcode, newest ? std::prev(list->second.end()) : list->second.begin()};
  // Told under the request's own opcode.
  std::pair<int, std::deque<Entry>::iterator> best{0, {}};
  std::uint64_t bestSerial = 0;
  for (auto& [answer, list] : owed_)
    for (auto it = list.begin(); it != list.end(); ++it) {
      if ((*it)->request != opcode) continue;
      const std::uint64_t serial = (*it)->serial;
      // Serials compare age across lists. If request 12 is owed under answer 20 with serial 5 and
      // under answer 21 with serial 3, the oldest is 3 and the newest 5. An answer of 0 tells the
      // caller that nothing was found.
      if (best.first == 0 || (newest ? serial > bestSerial : serial < bestSerial)) {
        best = {answer, it};
        bestSerial = serial;
      }
    }
  return best;
}

// Goes through remove entry by entry so that each opcode hold is released too.
void Ledger::dropAll() {
  while (!owed_.empty()) remove(owed_.begin()->first, owed_.begin()->second.begin());
}

void Ledger::failed(const host::PacketReceiver& receiver, std::string_view event) {
  const std::uint64_t arrival = receiver.getRecPacketArrival();
  if (arrival != 0 && arrival == failedArrival_) return;
  failedArrival_ = arrival;
  const int opcode = receiver.getRecPacketOpcode();
  if (event == "luaConnectFailed") return dropAll();
  if (event == "luaSendPacketFailed" || event == "luaPacketError") {
    auto [answer, it] = find(opcode, event == "luaSendPacketFailed");
    if (answer != 0) remove(answer, it);
    return;
  }
  // A timeout ends only what a table says any failure ends.
  auto [answer, it] = find(opcode, false);
  // tableAlive is tested before table is followed, because the page that asked may be gone.
  if (answer != 0 && !(*it)->tableAlive.expired() && (*it)->table->endedByFailure(answer)) remove(answer, it);
}

}  // namespace fl
