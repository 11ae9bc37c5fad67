/*
 * Keeps a page's table of server answers and ties each arriving packet to the request it pays.
 * Answers are declared with add and the setters chained after it; ask registers the packet where
 * needed and books the request in the layer's ledger, marked with this table. routed wraps the
 * page's event handler: before handles entry, packets and failures, the page's handler follows
 * unless the packet was consumed, and after handles the exit. deliver settles with the ledger
 * first and only then decides whether a handler runs.
 */
#include "framework/runtime/Answers.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace fl {

Answers::Answers(FeatureLayer& layer, std::string page)
    : layer_(layer), page_(std::move(page)), listed_(layer.module<AnswerCatalogue>(), page_, this) {}

Answers::~Answers() = default;

Answers& Answers::add(int opcode, MessageConstructor make, Handler handle, bool oneShot, bool raw, bool perRequest) {
  if (find(opcode)) {
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " is declared twice; the first stands");
    // What the second declaration says besides describes nothing.
    lastDeclared_ = nullptr;
    return *this;
  }
  Answer a;
  a.opcode = opcode;
  a.make = std::move(make);
  a.handle = std::move(handle);
  a.oneShot = oneShot;
  a.raw = raw;
  a.perRequest = perRequest;
  answers_.push_back(std::move(a));
  // The chained setters change the answer this points at, and add sets it anew on each call. It is
  // null after a duplicate, so setters chained there do nothing.
  lastDeclared_ = &answers_.back();
  return *this;
}

Answers& Answers::setRecords(Records records) {
  if (lastDeclared_) lastDeclared_->records = std::move(records);
  return *this;
}

Answers& Answers::setNames(Names names) {
  if (lastDeclared_) lastDeclared_->names = std::move(names);
  return *this;
}

Answers& Answers::takenWhenever() {
  if (lastDeclared_) lastDeclared_->whenever = true;
  return *this;
}

Answers& Answers::endedByFailure() {
  if (lastDeclared_) lastDeclared_->endedByFailure = true;
  return *this;
}

Answers& Answers::everyTapAsks() {
  // Lifts the limit of one waiting tap for requests without a key; taps that carry a key are still
  // held back by an equal key.
  if (lastDeclared_) lastDeclared_->perRequest = true;
  return *this;
}

const Answers::Answer* Answers::find(int opcode) const {
  for (const Answer& a : answers_)
    if (a.opcode == opcode) return &a;
  return nullptr;
}

void Answers::enter(host::PageContainer& c) const {
  entered_ = &c;
  // Numbers the visits, so that deliver can tell a request of this visit from one asked in an
  // earlier one.
  ++visit_;
  // One-shot answers are left out here; they are registered when they are asked for.
  for (const Answer& a : answers_)
    if (!a.oneShot) c.registerPacket(a.opcode);
}

void Answers::asked(host::PageContainer& c, int opcode) const {
  const Answer* a = find(opcode);
  if (!a) {
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " is not in its table; not registered");
    return;
  }
  // The opcode is listed once however often it is asked, but the packet is registered each time.
  if (std::find(asked_.begin(), asked_.end(), opcode) == asked_.end()) asked_.push_back(opcode);
  c.registerPacket(opcode);
}

bool Answers::ask(host::PageContainer& c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
                  bool fromTap, std::string_view key, int requestOpcode) const {
  return keep(&c, opcode, std::move(request), fromTap, key, requestOpcode);
}

bool Answers::ask(int opcode, std::shared_ptr<const google::protobuf::Message> request, bool fromTap,
                  std::string_view key, int requestOpcode) const {
  // entered_ is null while no page is entered; keep then books the request without registering a
  // packet.
  return keep(entered_, opcode, std::move(request), fromTap, key, requestOpcode);
}

bool Answers::keep(host::PageContainer* c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
                   bool fromTap, std::string_view key, int requestOpcode) const {
  const Answer* a = find(opcode);
  // Only an answer the page reads keeps an account; one read by the host
  // alone, or none of the table's, is registered (or not) as it was.
  const bool kept = a && a->handle;
  if (kept && fromTap) {
    // A key is compared even for a perRequest answer. With a tap's request under key "a" waiting,
    // another tap with "a" is refused and one with "b" goes through. Without a key, any waiting
    // tap on this opcode blocks the next unless the answer is perRequest.
    const bool held = !key.empty() ? tapsRequestOnItsWay(opcode, key) : !a->perRequest && tapsRequestOnItsWay(opcode);
    if (held) return false;
  }
  // Standing answers were registered by enter. An opcode outside the table also comes this way, so
  // that asked can log it.
  if (!a || a->oneShot) {
    if (!c) {
      // Nothing of the page stands to hear it, but the server owes it all
      // the same: its records come through the ledger.
      layer_.log(page_ + ": answer " + std::to_string(opcode) + " asked while the page is not entered; not registered");
      if (!kept) return true;
    } else {
      asked(*c, opcode);
    }
  }
  if (kept && request) {
    Ledger::Owed owed;
    owed.answer = opcode;
    owed.request = requestOpcode;
    owed.asked = std::move(request);
    // The pointer tells whose entry this is. It is paired with tableAlive because a later table
    // could sit at the same address once this one is gone.
    owed.table = this;
    owed.tableAlive = alive_;
    // Asked before the page is entered: for the visit its entry begins.
    owed.visit = entered_ ? visit_ : visit_ + 1;
    owed.fromTap = fromTap;
    owed.key = std::string(key);
    layer_.ledger().owe(std::move(owed));
  }
  return true;
}

// Builds a list of its own, so giveUp and answeredThrough can end entries in the ledger while they
// walk it.
std::vector<Ledger::Entry> Answers::mine(int opcode, bool waitingOnly) const {
  std::vector<Ledger::Entry> out;
  if (const auto* list = layer_.ledger().owedOn(opcode))
    for (const Ledger::Entry& e : *list)
      if (e->table == this && !e->tableAlive.expired() && (!waitingOnly || e->waiting)) out.push_back(e);
  return out;
}

std::size_t Answers::onItsWay(int opcode) const { return mine(opcode, true).size(); }

// Counts more than onItsWay: a request whose wait was ended, by exit for example, is still owed
// until the ledger ends it.
std::size_t Answers::owed(int opcode) const { return mine(opcode, false).size(); }

// The pointers are borrowed from the ledger's entries, so use them before those entries end. With
// thisVisit set and no page entered, the result is empty.
std::vector<const google::protobuf::Message*> Answers::owedRequests(int opcode, bool thisVisit) const {
  std::vector<const google::protobuf::Message*> out;
  for (const Ledger::Entry& e : mine(opcode, false))
    if (!thisVisit || (entered_ && e->visit == visit_)) out.push_back(e->asked.get());
  return out;
}

void Answers::giveUp(int opcode) const {
  for (const Ledger::Entry& e : mine(opcode, false)) layer_.ledger().end(e);
}

bool Answers::tapsRequestOnItsWay(int opcode, std::string_view key) const {
  for (const Ledger::Entry& e : mine(opcode, true))
    if (e->fromTap && (key.empty() || e->key == key)) return true;
  return false;
}

// Looks across all opcodes, unlike tapsRequestOnItsWay, and at requests from taps and others
// alike.
bool Answers::keyOnItsWay(std::string_view key) const {
  for (const auto& [opcode, list] : layer_.ledger().owed())
    for (const Ledger::Entry& e : list)
      if (e->table == this && e->waiting && e->key == key) return true;
  return false;
}

std::vector<const google::protobuf::Message*> Answers::requestsOnItsWay(int opcode) const {
  std::vector<const google::protobuf::Message*> out;
  for (const Ledger::Entry& e : mine(opcode, true)) out.push_back(e->asked.get());
  return out;
}

bool Answers::answeredThrough(int opcode, const google::protobuf::Message* request) const {
  if (!request) return false;
  const std::vector<Ledger::Entry> waiting = mine(opcode, true);
  const auto found = std::find_if(waiting.begin(), waiting.end(),
                                  [request](const Ledger::Entry& e) { return e->asked.get() == request; });
  if (found == waiting.end()) return false;
  // Ends the entries up to and including the found one, even those no longer waiting. With A, B
  // and C owed in that order, a match on B ends A and B and leaves C.
  for (const Ledger::Entry& e : mine(opcode, false)) {
    layer_.ledger().end(e);
    if (e == *found) break;
  }
  return true;
}

void Answers::droppedUnasked(int opcode, const google::protobuf::Message* asked, const std::string& wanted) const {
  if (!asked)
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " answers no request on its way; dropped");
  else
    layer_.log(page_ + ": answer " + std::to_string(opcode) + " answers a " + asked->GetDescriptor()->full_name() +
               ", not the " + wanted + " its handler reads; dropped");
}

// Declared raw and without a constructor, so deliver parses nothing and the handler reads the
// packet from the container itself.
Answers& Answers::onBytes(int opcode, std::function<void(host::PageContainer&)> handler, bool oneShot) {
  return add(
      opcode, nullptr,
      [h = std::move(handler)](host::PageContainer& c, const google::protobuf::Message*,
                               const google::protobuf::Message*) { h(c); },
      oneShot, true);
}

// Without a handler, ask keeps no ledger entry for this answer and refuses no tap.
Answers& Answers::unread(int opcode, bool oneShot) { return add(opcode, nullptr, nullptr, oneShot, true); }

// toPage makes deliver step aside before it settles anything, so the packet reaches the page's own
// handler.
Answers& Answers::forPage(int opcode) {
  add(opcode, nullptr, nullptr, false, true);
  if (lastDeclared_) lastDeclared_->toPage = true;
  return *this;
}

void Answers::answered(host::PageContainer& c, int opcode) const {
  if (!declares(opcode)) return;
  c.removePacket(opcode);
  // Only the wait ends, which frees the tap; the entries stay owed in the ledger.
  for (const Ledger::Entry& e : mine(opcode, true)) e->waiting = false;
}

void Answers::answeredAll(host::PageContainer& c, int opcode) const {
  // With two requests owed, the packet stays registered after the first is paid, so the second
  // answer can still arrive.
  if (owed(opcode) == 0) answered(c, opcode);
}

bool Answers::asked(int opcode) const { return std::find(asked_.begin(), asked_.end(), opcode) != asked_.end(); }

void Answers::exit(host::PageContainer& c) const {
  // An exit from another container must not clear the one that is entered now.
  if (entered_ == &c) entered_ = nullptr;
  asked_.clear();
  // The entries stay in the ledger, so an answer that comes after the page has closed can still be
  // matched to its request.
  for (const auto& [opcode, list] : layer_.ledger().owed())
    for (const Ledger::Entry& e : list)
      if (e->table == this) e->waiting = false;
  for (const Answer& a : answers_) c.removePacket(a.opcode);
}

bool Answers::parsed(const Answer& a, const host::PacketReceiver& r,
                     const std::function<void(const google::protobuf::Message&)>& use) const {
  if (!a.make) return false;
  return Global_OnReceivePacketRet(layer_, r, a.make,
                                   [&](const host::PacketReceiver&, google::protobuf::Message& m) { use(m); });
}

bool Answers::claims(const host::PacketReceiver& r, const Ledger::Owed& owed) const {
  const Answer* a = find(owed.answer);
  // Without a names function or a stored request there is nothing to compare, so the answer counts
  // as a match.
  if (!a || !a->names || !owed.asked) return true;
  const std::unique_ptr<google::protobuf::Message> m = a->make ? a->make() : nullptr;
  // An answer that does not parse names nothing; it pays the oldest, as it would unnamed.
  if (!m || !m->ParsePartialFromString(r.getRecPacketBuffer())) return true;
  return a->names(*m, *owed.asked);
}

void Answers::recordPaid(const host::PacketReceiver& r, const Ledger::Owed& owed) const {
  const Answer* a = find(owed.answer);
  if (!a || !a->records) return;
  // The request goes along with the message, so records can read what was asked as well as what
  // was answered.
  parsed(*a, r, [&](const google::protobuf::Message& m) { a->records(m, owed.asked.get()); });
}

bool Answers::endedByFailure(int opcode) const {
  const Answer* a = find(opcode);
  return a && a->endedByFailure;
}

bool Answers::deliver(host::PageContainer& c) const {
  const Answer* a = find(c.getRecPacketOpcode());
  if (!a) return false;
  // Must come before settle, which takes the paid request out of the ledger.
  if (a->toPage) return false;
  // Settled once per arrival, whichever receiver comes first: the request it
  // pays leaves the ledger, and that request's records are the player's.
  const Ledger::Settlement settled = layer_.ledger().settle(c);
  if (settled.repeat && !a->whenever) {
    layer_.log(page_ + ": answer " + std::to_string(a->opcode) +
               " came again and answers no request; it changes nothing");
    return true;
  }
  const Ledger::Entry& paid = settled.paid;
  // False also when the request paid belongs to another table. The handler here then still runs,
  // but gets a null request, and the records are not taken again.
  const bool mine = paid && paid->table == this;
  if (mine) paid->waiting = false;
  // Both must match: the request's visit is the current one, and the packet came to the container
  // entered now. A whenever answer skips this test.
  if (mine && (paid->visit != visit_ || entered_ != &c) && !a->whenever) {
    layer_.log(page_ + ": answer " + std::to_string(a->opcode) +
               " answers a request of an earlier visit; its records are kept, nothing is shown");
    return true;
  }
  const google::protobuf::Message* asked = mine ? paid->asked.get() : nullptr;
  // An answer that pays none of the page's requests (a push no one asked
  // for) brings its records on every page that takes it.
  const bool recordsHere = !paid && a->records;
  if (a->raw) {
    if (a->handle) a->handle(c, nullptr, asked);
    return true;
  }
  // The handler may replace the table's entries while it runs.
  const Handler handle = a->handle;
  const Records records = recordsHere ? a->records : nullptr;
  Global_OnReceivePacketRet(layer_, c, a->make, [&](const host::PacketReceiver&, google::protobuf::Message& m) {
    // Records go first, so the handler works on data that is already up to date.
    if (records) records(m, nullptr);
    if (handle) handle(c, &m, asked);
  });
  return true;
}

bool Answers::before(const std::string& event, host::PageContainer& c) const {
  if (event == "luaEnter") {
    // Runs ahead of the page's own luaEnter handler, so a request made there finds the page
    // entered and counts for this visit.
    enter(c);
    return true;
  }
  if (event == "luaReceivePacket") return !deliver(c);
  // A failure for an answer of the table: the ledger ends what it ends, the
  // tap that waits for it is free, and the page still hears of it.
  if (isTransportFailure(event)) {
    // A timeout ends no request, so it frees the tap the oldest of the
    // page's waits for; the other failures end theirs in the ledger.
    if (event == "luaTimeout") failed(c.getRecPacketOpcode());
    layer_.ledger().failed(c, event);
  }
  return true;
}

// The opcode may be that of the answer or of the request. The answer's is tried first, and one
// call frees at most one waiting request.
void Answers::failed(int opcode) const {
  if (const std::vector<Ledger::Entry> waiting = mine(opcode, true); !waiting.empty()) {
    waiting.front()->waiting = false;
    return;
  }
  // Told under the request's own opcode: the oldest of the page's sent under it.
  Ledger::Entry oldest;
  // The ledger groups entries by answer, so the oldest can be in any group and the lowest serial
  // decides.
  for (const auto& [answer, list] : layer_.ledger().owed())
    for (const Ledger::Entry& e : list)
      if (e->table == this && e->waiting && e->request == opcode && (!oldest || e->serial < oldest->serial))
        oldest = e;
  if (oldest) oldest->waiting = false;
}

void Answers::after(const std::string& event, host::PageContainer& c) const {
  // Left until the page's handler has run, so that handler can still query its waiting requests on
  // luaExit.
  if (event == "luaExit") exit(c);
}

host::PageContainer::EventHandler Answers::routed(host::PageContainer::EventHandler page) const {
  return [table = this, alive = std::weak_ptr<const int>(alive_), page = std::move(page)](const std::string& event,
                                                                                          host::PageContainer& c) {
    // The handler can outlive the table. alive is checked before the raw table pointer is used,
    // and an event that comes later is ignored.
    if (alive.expired()) return;
    FeatureLayer::ActingPage acting(table->layer_, c);
    if (!table->before(event, c)) return;
    if (page) page(event, c);
    // The page's handler may have ended the table's owner.
    if (!alive.expired()) table->after(event, c);
  };
}

}  // namespace fl
