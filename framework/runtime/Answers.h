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
#include <google/protobuf/message.h>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/PageTables.h"
#include "framework/runtime/Packets.h"

namespace fl {

class Answers {
 public:
  // What a declared answer does with the packet; the message is parsed into
  // the declared type, or is nullptr for an answer the page reads itself.
  using Handler = std::function<void(host::PageContainer&, const google::protobuf::Message*)>;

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
  };

  // The table of one page, listed in the layer's catalogue under its name
  // while it lives.
  Answers(FeatureLayer& layer, std::string page);
  ~Answers();
  Answers(const Answers&) = delete;
  Answers& operator=(const Answers&) = delete;

  // An answer taken whenever it arrives while the page is open. The handler
  // takes (host::PageContainer&, const M&) or (const M&).
  template <class M, class F>
  Answers& on(int opcode, F handler) {
    return add(opcode, messageOf<M>(), wrap<M>(std::move(handler)), false, false);
  }
  // An answer registered only once the request that asks for it is sent.
  template <class M, class F>
  Answers& onceAsked(int opcode, F handler) {
    return add(opcode, messageOf<M>(), wrap<M>(std::move(handler)), true, false);
  }
  // An answer whose bytes the page hands on unparsed; M is the type they
  // carry, which tests and the fuzz send.
  template <class M>
  Answers& onReceiver(int opcode, std::function<void(host::PageContainer&)> handler, bool oneShot = false) {
    return add(opcode, messageOf<M>(),
               [h = std::move(handler)](host::PageContainer& c, const google::protobuf::Message*) { h(c); }, oneShot,
               true);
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
  // Takes an answer back once it has come, for an answer the page takes
  // once (per visit, or per request that asks for it). Leaving takes it back
  // in any case.
  void answered(host::PageContainer& c, int opcode) const;
  // Removes every answer of the table, one-shots included.
  void exit(host::PageContainer& c) const;
  // Parses the packet the container holds into its declared type and calls
  // the handler; a packet that does not parse is logged and dropped. False
  // when the answer is the page's own to read: none declared under that
  // opcode, or one declared for the page.
  bool deliver(host::PageContainer& c) const;

  // The container events of a page routed through the table: entering
  // registers the table before the page's own handler runs, leaving removes
  // it after, and an answer the table declares goes to its handler instead of
  // the page's. Once the table is gone the routed handler does nothing.
  host::PageContainer::EventHandler routed(host::PageContainer::EventHandler page) const;
  // The same routing for one event, for a page base that routes its own.
  // False when the event was an answer the table took.
  bool before(const std::string& event, host::PageContainer& c) const;
  void after(const std::string& event, host::PageContainer& c) const;

  bool declares(int opcode) const { return find(opcode) != nullptr; }
  // A one-shot asked for in this visit, from its creation or its last exit
  // on (the page checks read it: a one-shot is held only once asked).
  bool asked(int opcode) const;
  const Answer* find(int opcode) const;
  const std::vector<Answer>& answers() const { return answers_; }
  bool empty() const { return answers_.empty(); }
  const std::string& page() const { return page_; }

 private:
  Answers& add(int opcode, MessageConstructor make, Handler handle, bool oneShot, bool raw);

  template <class M, class F>
  static Handler wrap(F f) {
    return [f = std::move(f)](host::PageContainer& c, const google::protobuf::Message* m) {
      const M& typed = static_cast<const M&>(*m);
      if constexpr (std::is_invocable_v<F&, host::PageContainer&, const M&>)
        f(c, typed);
      else
        f(typed);
    };
  }

  FeatureLayer& layer_;
  std::string page_;
  std::vector<Answer> answers_;
  PageTables<Answers>::Entry listed_;
  std::shared_ptr<const int> alive_ = std::make_shared<const int>(0);
  mutable std::vector<int> asked_;
};

// Every page's answer table by page name, for the checks that walk every
// page (one table per page).
class AnswerCatalogue final : public Module, public PageTables<Answers> {
 public:
  static constexpr const char* kName = "AnswerCatalogue";
  explicit AnswerCatalogue(FeatureLayer&) {}
};

}  // namespace fl
