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
// answer the page reads (one-shot or taken for the whole visit) is on its way
// until its answer comes, a transport failure for that answer reaches the
// page, or the page leaves; answers of a kind are matched to their requests
// in the order they went. While a tap's request for an answer is on its way,
// another tap asking for that answer sends nothing (the wait flag is no
// guard: the host's waiting cover shows only after the frame). A request
// asked under a key (a row's claim) holds back only the taps of that key. A
// table that declares answers of a kind one per request (`onceAskedEach`)
// lets every tap's request go. Requests a page sends on its own (its entry,
// an answer's follow-up) are never held back, and answers read by the host
// alone (`unread`) keep no account.
//
// A handler that acts on what its request carried (ids, a target, a row, a
// count) takes that request as its third argument, never what the page
// shows when the answer comes:
//   answers_.onceAsked<CostRet>(op, [this](host::PageContainer& c, const CostRet& cost, const CostReq& asked) {...});
// taken by reference, an answer with no request of that type on its way is
// logged and dropped (one-shot answers only). Taken by pointer, the handler
// runs in any case, with nullptr when none is on its way (an answer sent
// twice, or a push no one asked for), and acts as it did before requests
// were kept:
//   answers_.on<ClaimRet>(op, [this](host::PageContainer& c, const ClaimRet& m, const Claim* asked) {...});
#include <google/protobuf/message.h>

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Packets.h"
#include "framework/runtime/PageTables.h"

namespace fl {

class Answers {
 public:
  // What a declared answer does with the packet; the message is parsed into
  // the declared type, or is nullptr for an answer the page reads itself.
  // `asked` is the request the answer answers (the oldest on its way), or
  // nullptr when none is.
  using Handler = std::function<void(host::PageContainer&, const google::protobuf::Message* answer,
                                     const google::protobuf::Message* asked)>;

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

  // Registers every answer that is not one-shot on the container.
  void enter(host::PageContainer& c) const;
  // Registers a one-shot answer as its request goes out; an opcode the table
  // lacks is logged and not registered.
  void asked(host::PageContainer& c, int opcode) const;
  // The table's side of fl::pages::ask: registers a one-shot answer and keeps
  // the request (sent, so never changed again) as on its way. False, with
  // nothing registered or kept, when `fromTap` and a tap's request already
  // waits for the answer: under the same key, or, without a key, any for an
  // answer that is not one per request. `c` is the page's container (a
  // one-shot answer is registered on it).
  // `requestOpcode` is the request's own: a transport failure the host tells
  // under it ends the request as one told under the answer does.
  bool ask(host::PageContainer& c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
           bool fromTap, std::string_view key = {}, int requestOpcode = 0) const;
  // The same on the container the table was last entered on; a one-shot
  // answer asked while the page is not entered is logged and not kept.
  bool ask(int opcode, std::shared_ptr<const google::protobuf::Message> request, bool fromTap,
           std::string_view key = {}, int requestOpcode = 0) const;
  // Takes an answer back once it has come, for an answer the page takes
  // once (per visit, or per request that asks for it); what was on its way
  // for it is no longer, since no further answer reaches the page. Leaving
  // takes it back in any case.
  void answered(host::PageContainer& c, int opcode) const;
  // Removes every answer of the table, one-shots included, and forgets what
  // was on its way.
  void exit(host::PageContainer& c) const;
  // Parses the packet the container holds into its declared type and calls
  // the handler; a packet that does not parse is logged and dropped. False
  // when the answer is the page's own to read: none declared under that
  // opcode, or one declared for the page.
  bool deliver(host::PageContainer& c) const;

  // The container events of a page routed through the table: entering
  // registers the table before the page's own handler runs, leaving removes
  // it after, an answer the table declares goes to its handler instead of
  // the page's, and a transport failure for one ends the oldest request on
  // its way for it before the page sees the failure. Once the table is gone
  // the routed handler does nothing.
  host::PageContainer::EventHandler routed(host::PageContainer::EventHandler page) const;
  // The same routing for one event, for a page base that routes its own.
  // False when the event was an answer the table took.
  bool before(const std::string& event, host::PageContainer& c) const;
  void after(const std::string& event, host::PageContainer& c) const;

  bool declares(int opcode) const { return find(opcode) != nullptr; }
  // A one-shot asked for in this visit, from its creation or its last exit
  // on (the page checks read it: a one-shot is held only once asked).
  bool asked(int opcode) const;
  // How many requests for the answer are on its way, and whether one a tap
  // sent is (then a further tap's request for it is held), under the key
  // when one is given.
  std::size_t onItsWay(int opcode) const;
  bool tapsRequestOnItsWay(int opcode, std::string_view key = {}) const;
  // Whether a request asked under the key is on its way for any answer (a
  // row whose claim has not been answered).
  bool keyOnItsWay(std::string_view key) const;
  // The requests on their way for the answer, oldest first.
  std::vector<const google::protobuf::Message*> requestsOnItsWay(int opcode) const;
  // Ends `request` (found among those on their way for the answer) and every
  // request sent before it, for a page that takes them as lost when the host
  // reports nothing (a request sent without its wait). False, with nothing
  // ended, when `request` is not on its way.
  bool answeredThrough(int opcode, const google::protobuf::Message* request) const;
  // The container the table was last entered on; nullptr once it left.
  host::PageContainer* entered() const { return entered_; }
  const Answer* find(int opcode) const;
  const std::vector<Answer>& answers() const { return answers_; }
  bool empty() const { return answers_.empty(); }
  const std::string& page() const { return page_; }

 private:
  Answers& add(int opcode, MessageConstructor make, Handler handle, bool oneShot, bool raw, bool perRequest = false);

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
        // By pointer: the request when one of its type is on its way, else nullptr.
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
  // What both forms of ask do, on the container given (nullptr: none entered).
  bool keep(host::PageContainer* c, int opcode, std::shared_ptr<const google::protobuf::Message> request,
            bool fromTap, std::string_view key, int requestOpcode) const;
  // A transport failure told under `opcode`: the oldest request on its way
  // for that answer, else the oldest sent under that request opcode, ends.
  void failed(int opcode) const;
  void droppedUnasked(int opcode, const google::protobuf::Message* asked, const std::string& wanted) const;
  // The oldest request on its way for the answer, taken off; nullptr when none.
  std::shared_ptr<const google::protobuf::Message> takeOldest(int opcode) const;

  FeatureLayer& layer_;
  std::string page_;
  std::vector<Answer> answers_;
  PageTables<Answers>::Entry listed_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  mutable std::vector<int> asked_;
  // The requests on their way by the answer they wait for, oldest first.
  struct Sent {
    std::shared_ptr<const google::protobuf::Message> request;
    bool fromTap = false;
    std::string key;
    int requestOpcode = 0;
  };
  mutable std::map<int, std::deque<Sent>> onItsWay_;
  mutable host::PageContainer* entered_ = nullptr;
};

// Every page's answer table by page name, for the checks that walk every
// page (one table per page).
class AnswerCatalogue final : public Module, public PageTables<Answers> {
 public:
  static constexpr const char* kName = "AnswerCatalogue";
  explicit AnswerCatalogue(FeatureLayer&) {}
};

}  // namespace fl
