#pragma once
// A page's answers, each declared once: its opcode (by the registry's name),
// its message type and its handler. Entering registers the table, leaving
// removes all of it, and delivery parses the packet into the declared type
// before the handler sees it, so what a page listens to, what it takes back
// and how it reads each answer cannot drift apart.
//
// An answer that only one tap asks for is declared `onceAsked`: it is
// registered when the page sends that request (`asked`) and, like every
// other, removed when the page leaves.
//
// Every answer knows its request. A request sent with fl::pages::ask for an
// answer the page reads is owed by the server (framework/runtime/Ledger.h)
// until its answer comes, its send fails or the connection is lost; answers
// of a kind pay owed requests in the order they went. For the visit that
// asked, the request is also on its way until its answer, a failure the page
// hears, or the page's exit: while a tap's request for an answer is on its
// way, another tap asking for that answer sends nothing (the wait flag is no
// guard: the host's waiting cover shows only after the frame). A request
// asked under a key (a row's claim) holds back only the taps of that key. A
// table that declares answers of a kind one per request (`onceAskedEach`)
// lets every tap's request go. Requests a page sends on its own (its entry,
// an answer's follow-up) are never held back, and answers read by the host
// alone (`unread`) keep no account.
//
// An answer acts once. What it gives or takes of the player's records is
// declared apart from what it shows (`records`): the records of the request
// it pays reach the player's data once, whichever page stands, even when its
// page has left; what it shows (messages, reward lists, rows) shows on the
// visit that asked, while that visit stands. An answer to an earlier visit's
// request brings its records alone, and one that comes again (nothing owed,
// the same bytes as the last paying one) does nothing.
//
// A handler that acts on what its request carried (ids, a target, a row, a
// count) takes that request as its third argument, never what the page
// shows when the answer comes:
//   answers_.onceAsked<CostRet>(op, [this](host::PageContainer& c, const CostRet& cost, const CostReq& asked) {...});
// taken by reference, an answer with no request of that type paid is
// logged and dropped (one-shot answers only). Taken by pointer, the handler
// runs in any case, with nullptr when it pays none of this page's requests
// (a push no one asked for), and acts as a push does:
//   answers_.on<ClaimRet>(op, [this](host::PageContainer& c, const ClaimRet& m, const Claim* asked) {...});
// Its records, taken the same ways but without the container:
//   .records([this](const ClaimRet& m, const Claim& asked) {...})
// and, for an answer that names what its request carried, which request it
// pays:
//   .names([](const DetailRet& m, const Detail& asked) { return m.id() == asked.id(); })
#include <google/protobuf/message.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Ledger.h"
#include "framework/runtime/Packets.h"
#include "framework/runtime/PageTables.h"

namespace fl {

class Answers {
 public:
  // What a declared answer does with the packet; the message is parsed into
  // the declared type, or is nullptr for an answer the page reads itself.
  // `asked` is the request of the page's it pays, or nullptr when none.
  using Handler = std::function<void(host::PageContainer&, const google::protobuf::Message* answer,
                                     const google::protobuf::Message* asked)>;
  // What an answer gives or takes of the player's records, apart from what
  // it shows; nullptr `asked` for an answer that pays no request.
  using Records = std::function<void(const google::protobuf::Message& answer, const google::protobuf::Message* asked)>;
  // Whether an answer names the request (what it carried: an id, a row).
  using Names = std::function<bool(const google::protobuf::Message& answer, const google::protobuf::Message& asked)>;

  struct Answer {
    int opcode = 0;
    MessageConstructor make;
    Handler handle;
    bool oneShot = false;
    // The page reads the receiver itself (hands the bytes to another module),
    // or nobody reads it (an answer registered and left unread).
    bool raw = false;
    // Handed to the page's own receive handler (the opcode tables of the
    // page bases, whose pages read their answers themselves).
    bool toPage = false;
    // One answer comes per request: every tap's request goes, and each
    // answer answers the oldest on its way.
    bool perRequest = false;
    Records records;
    Names names;
    // Taken whenever it comes: an answer that comes again acts again, and
    // one to an earlier visit's request acts on the visit that stands.
    bool whenever = false;
    // Any failure the page hears for it ends its request, a timeout too
    // (a server that refuses only by a failure).
    bool endedByFailure = false;
  };

  // The table of one page, listed in the layer's catalogue under its name
  // while it lives.
  Answers(FeatureLayer& layer, std::string page);
  ~Answers();
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

  // An answer taken whenever it arrives while the page is open. The handler
  // takes (host::PageContainer&, const M&), (const M&) or, to read the
  // request it answers when one is on its way, (host::PageContainer&,
  // const M&, const Request*).
  template <class M, class F>
  Answers& on(int opcode, F handler) {
    return add(opcode, messageOf<M>(), wrap<M, false>(std::move(handler)), false, false);
  }
  // An answer registered only once the request that asks for it is sent; one
  // tap's request for it at a time. The handler may also take the request
  // (host::PageContainer&, const M&, const Request&), or a pointer to it.
  template <class M, class F>
  Answers& onceAsked(int opcode, F handler) {
    return add(opcode, messageOf<M>(), wrap<M, true>(std::move(handler)), true, false);
  }
  // The same for answers that come one per request: every tap's request
  // goes, and each answer is matched to its request in the order they went.
  template <class M, class F>
  Answers& onceAskedEach(int opcode, F handler) {
    return add(opcode, messageOf<M>(), wrap<M, true>(std::move(handler)), true, false, true);
  }
  // An answer whose bytes the page hands on unparsed; M is the type they
  // carry, which tests and the fuzz send. The handler takes the container,
  // or the container and the request the answer answers (nullptr when none
  // of this page's is on its way), so that a page can tell an answer to its
  // own request from one to another page's.
  template <class M>
  Answers& onReceiver(int opcode, std::function<void(host::PageContainer&)> handler, bool oneShot = false) {
    return add(
        opcode, messageOf<M>(),
        [h = std::move(handler)](host::PageContainer& c, const google::protobuf::Message*,
                                 const google::protobuf::Message*) { h(c); },
        oneShot, true);
  }
  template <class M>
  Answers& onReceiverAsked(int opcode,
                           std::function<void(host::PageContainer&, const google::protobuf::Message* asked)> handler,
                           bool oneShot = false) {
    return add(
        opcode, messageOf<M>(),
        [h = std::move(handler)](host::PageContainer& c, const google::protobuf::Message*,
                                 const google::protobuf::Message* asked) { h(c, asked); },
        oneShot, true);
  }

  // An answer whose form is not the client's (the host reads its bytes):
  // handed on unparsed, without a type.
  Answers& onBytes(int opcode, std::function<void(host::PageContainer&)> handler, bool oneShot = false);
  // An answer registered and not read by the page: the host reads it, or
  // nothing does, so it has no type.
  Answers& unread(int opcode, bool oneShot = false);
  // An answer registered with the table and handed to the page's own
  // receive handler, for a page base whose opcode table names its answers
  // without their types.
  Answers& forPage(int opcode);

  // --- what the answer declared last does besides its handler
  // Its records: (const M&), (const M&, const Request&) for the request it
  // pays (none paid: not called), or (const M&, const Request*) (nullptr for
  // an answer that pays none of the page's requests). They run once for the
  // request it pays, before what it shows, or alone when the visit that
  // asked has left; for an answer that pays no request, on every page that
  // takes it.
  template <class F>
  Answers& records(F f) {
    return setRecords(wrapRecords(std::move(f)));
  }
  // Which request an answer pays: the oldest owed whose request it names.
  // (const M&, const Request&); a request of another type is not named.
  template <class F>
  Answers& names(F f) {
    return setNames(wrapNames(std::move(f)));
  }
  // Taken whenever it comes (Answer::whenever).
  Answers& takenWhenever();
  // Ended by any failure the page hears for it (Answer::endedByFailure).
  Answers& endedByFailure();
  // Every tap's request for it goes, as for answers that come one per
  // request (Answer::perRequest): a page asks again on each press until one
  // comes.
  Answers& everyTapAsks();

  // Registers every answer that is not one-shot on the container.
  void enter(host::PageContainer& c) const;
  // Registers a one-shot answer as its request goes out; an opcode the table
  // lacks is logged and not registered.
  void asked(host::PageContainer& c, int opcode) const;
  // The table's side of fl::pages::ask: registers a one-shot answer and owes
  // the request (sent, so never changed again) in the layer's ledger. False,
  // with nothing registered or owed, when `fromTap` and a tap's request
  // already waits for the answer: under the same key, or, without a key,
  // any for an answer that is not one per request. `c` is the page's
  // container (a one-shot answer is registered on it).
  // `requestOpcode` is the request's own: a failure the host tells under it
  // acts as one told under the answer does.
  bool ask(host::PageContainer& c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
           bool fromTap, std::string_view key = {}, int requestOpcode = 0) const;
  // The same on the container the table was last entered on; a one-shot
  // answer asked while the page is not entered is logged and registered
  // nowhere, but owed all the same (its records come through the ledger).
  bool ask(int opcode, std::shared_ptr<const google::protobuf::Message> request, bool fromTap,
           std::string_view key = {}, int requestOpcode = 0) const;
  // Takes an answer back once it has come, for an answer the page takes
  // once (per visit, or per request that asks for it): no further answer of
  // it reaches this visit, so nothing of it is on its way for the visit any
  // more (the server still owes what it owes). Leaving takes it back in any
  // case.
  void answered(host::PageContainer& c, int opcode) const;
  // The same once the page is owed no more of the answer: a one-shot that
  // each of several requests asks for stays heard until the last is paid.
  void answeredAll(host::PageContainer& c, int opcode) const;
  // Removes every answer of the table, one-shots included; nothing is on its
  // way for the visit any more.
  void exit(host::PageContainer& c) const;
  // Parses the packet the container holds into its declared type and calls
  // the handler; a packet that does not parse is logged and dropped. False
  // when the answer is the page's own to read: none declared under that
  // opcode, or one declared for the page.
  bool deliver(host::PageContainer& c) const;

  // The container events of a page routed through the table: entering
  // registers the table before the page's own handler runs, leaving removes
  // it after, an answer the table declares goes to its handler instead of
  // the page's, and a transport failure for one ends what it ends (the
  // ledger) and frees the tap that waits for it before the page sees the
  // failure. Once the table is gone the routed handler does nothing.
  host::PageContainer::EventHandler routed(host::PageContainer::EventHandler page) const;
  // The same routing for one event, for a page base that routes its own.
  // False when the event was an answer the table took.
  bool before(const std::string& event, host::PageContainer& c) const;
  void after(const std::string& event, host::PageContainer& c) const;

  bool declares(int opcode) const { return find(opcode) != nullptr; }
  // A one-shot asked for in this visit, from its creation or its last exit
  // on (the page checks read it: a one-shot is held only once asked).
  bool asked(int opcode) const;
  // How many of this visit's requests for the answer are on their way, and
  // whether one a tap sent is (then a further tap's request for it is held),
  // under the key when one is given.
  std::size_t onItsWay(int opcode) const;
  bool tapsRequestOnItsWay(int opcode, std::string_view key = {}) const;
  // Whether a request asked under the key is on its way for any answer (a
  // row whose claim has not been answered).
  bool keyOnItsWay(std::string_view key) const;
  // This visit's requests on their way for the answer, oldest first.
  std::vector<const google::protobuf::Message*> requestsOnItsWay(int opcode) const;
  // How many of the page's requests for the answer the server owes, of any
  // visit (the checks read it).
  std::size_t owed(int opcode) const;
  // The page's requests the server still owes the answer, oldest first:
  // every visit's, or with `thisVisit` those of the visit that stands.
  std::vector<const google::protobuf::Message*> owedRequests(int opcode, bool thisVisit = false) const;
  // Gives up every request of the page's owed the answer, for a page whose
  // one failure ends them all.
  void giveUp(int opcode) const;
  // Ends `request` (found among this visit's on their way for the answer)
  // and every request of the page's sent before it, for a page that takes
  // them as lost when the host reports nothing (a request sent without its
  // wait). False, with nothing ended, when `request` is not on its way.
  bool answeredThrough(int opcode, const google::protobuf::Message* request) const;
  // The container the table was last entered on; nullptr once it left.
  host::PageContainer* entered() const { return entered_; }
  // The page's visits so far: each entry begins one.
  std::uint64_t visit() const { return visit_; }
  const Answer* find(int opcode) const;
  const std::vector<Answer>& answers() const { return answers_; }
  bool empty() const { return answers_.empty(); }
  const std::string& page() const { return page_; }

  // --- the ledger's questions to the table that asked
  // Whether the answer the receiver holds pays the owed request: yes, unless
  // the answer names its requests and names another.
  bool claims(const host::PacketReceiver& r, const Ledger::Owed& owed) const;
  // The records of the answer the receiver holds, for the owed request it pays.
  void recordPaid(const host::PacketReceiver& r, const Ledger::Owed& owed) const;
  bool endedByFailure(int opcode) const;

 private:
  Answers& add(int opcode, MessageConstructor make, Handler handle, bool oneShot, bool raw, bool perRequest = false);
  Answers& setRecords(Records records);
  Answers& setNames(Names names);

  // The parameters of a handler that is no generic lambda.
  template <class F>
  struct Signature : Signature<decltype(&F::operator())> {};
  template <class C, class R, class... A>
  struct Signature<R (C::*)(A...) const> {
    using Args = std::tuple<A...>;
  };
  template <class C, class R, class... A>
  struct Signature<R (C::*)(A...)> {
    using Args = std::tuple<A...>;
  };
  template <class F, std::size_t I>
  using Arg = std::decay_t<std::tuple_element_t<I, typename Signature<F>::Args>>;

  template <class M, bool Asked, class F>
  Handler wrap(F f) const {
    if constexpr (std::is_invocable_v<F&, host::PageContainer&, const M&> || std::is_invocable_v<F&, const M&>) {
      return [f = std::move(f)](host::PageContainer& c, const google::protobuf::Message* m,
                                const google::protobuf::Message*) {
        const M& typed = static_cast<const M&>(*m);
        if constexpr (std::is_invocable_v<F&, host::PageContainer&, const M&>)
          f(c, typed);
        else
          f(typed);
      };
    } else {
      using Args = typename Signature<F>::Args;
      static_assert(std::tuple_size_v<Args> == 3, "a handler takes (c, answer), (answer) or (c, answer, request)");
      using Third = std::tuple_element_t<2, Args>;
      if constexpr (std::is_pointer_v<std::decay_t<Third>>) {
        // By pointer: the request when one of its type is paid, else nullptr.
        using Request = std::remove_cv_t<std::remove_pointer_t<std::decay_t<Third>>>;
        static_assert(std::is_base_of_v<google::protobuf::Message, Request>, "the request is a message");
        return [f = std::move(f)](host::PageContainer& c, const google::protobuf::Message* m,
                                  const google::protobuf::Message* asked) {
          f(c, static_cast<const M&>(*m), dynamic_cast<const Request*>(asked));
        };
      } else {
        static_assert(Asked, "only an answer asked for by a request (onceAsked) can take its request by reference");
        using Request = std::decay_t<Third>;
        static_assert(std::is_base_of_v<google::protobuf::Message, Request>, "the request is a message");
        return [this, f = std::move(f)](host::PageContainer& c, const google::protobuf::Message* m,
                                        const google::protobuf::Message* asked) {
          const auto* request = dynamic_cast<const Request*>(asked);
          if (!request) {
            droppedUnasked(c.getRecPacketOpcode(), asked, Request::default_instance().GetTypeName());
            return;
          }
          f(c, static_cast<const M&>(*m), *request);
        };
      }
    }
  }
  template <class F>
  Records wrapRecords(F f) const {
    using Args = typename Signature<F>::Args;
    using M = Arg<F, 0>;
    static_assert(std::is_base_of_v<google::protobuf::Message, M>, "records take the answer first");
    if constexpr (std::tuple_size_v<Args> == 1) {
      return [f = std::move(f)](const google::protobuf::Message& m, const google::protobuf::Message*) {
        f(static_cast<const M&>(m));
      };
    } else {
      static_assert(std::tuple_size_v<Args> == 2, "records take (answer) or (answer, request)");
      using Second = std::tuple_element_t<1, Args>;
      if constexpr (std::is_pointer_v<std::decay_t<Second>>) {
        using Request = std::remove_cv_t<std::remove_pointer_t<std::decay_t<Second>>>;
        return [f = std::move(f)](const google::protobuf::Message& m, const google::protobuf::Message* asked) {
          f(static_cast<const M&>(m), dynamic_cast<const Request*>(asked));
        };
      } else {
        using Request = std::decay_t<Second>;
        return [f = std::move(f)](const google::protobuf::Message& m, const google::protobuf::Message* asked) {
          if (const auto* request = dynamic_cast<const Request*>(asked)) f(static_cast<const M&>(m), *request);
        };
      }
    }
  }
  template <class F>
  Names wrapNames(F f) const {
    using M = Arg<F, 0>;
    using Request = Arg<F, 1>;
    return [f = std::move(f)](const google::protobuf::Message& m, const google::protobuf::Message& asked) {
      const auto* request = dynamic_cast<const Request*>(&asked);
      return request && f(static_cast<const M&>(m), *request);
    };
  }
  // What both forms of ask do, on the container given (nullptr: none entered).
  bool keep(host::PageContainer* c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
            bool fromTap, std::string_view key, int requestOpcode) const;
  // A transport failure told under `opcode`, heard by the page: the oldest
  // of its requests on their way for that answer, else the oldest sent
  // under that request opcode, is on its way no longer.
  void failed(int opcode) const;
  void droppedUnasked(int opcode, const google::protobuf::Message* asked, const std::string& wanted) const;
  // The page's requests the ledger owes on the answer, oldest first; this
  // visit's on their way only, or every one.
  std::vector<Ledger::Entry> mine(int opcode, bool waitingOnly) const;
  // Parses what the receiver holds into the answer's type and calls `use`;
  // false when it does not parse.
  bool parsed(const Answer& a, const host::PacketReceiver& r,
              const std::function<void(const google::protobuf::Message&)>& use) const;

  FeatureLayer& layer_;
  std::string page_;
  std::vector<Answer> answers_;
  // The answer the declarations that follow one (records, names) describe;
  // a vector's element moves as it grows, so it is set anew with each.
  Answer* lastDeclared_ = nullptr;
  PageTables<Answers>::Entry listed_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  mutable std::vector<int> asked_;
  mutable host::PageContainer* entered_ = nullptr;
  mutable std::uint64_t visit_ = 0;
};

// Every page's answer table by page name, for the checks that walk every
// page (one table per page).
class AnswerCatalogue final : public Module, public PageTables<Answers> {
 public:
  static constexpr const char* kName = "AnswerCatalogue";
  explicit AnswerCatalogue(FeatureLayer&) {}
};

}  // namespace fl
