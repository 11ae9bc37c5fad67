#pragma once
// The page base: one page object per page name, serving every container of
// that page. Events arrive by name and go through the page's handler map to
// handlers kept by name, which a page module may define or replace at any
// time after creation.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/LifeCycle.h"
#include "framework/runtime/Presses.h"

namespace fl {

class CommonPage : public std::enable_shared_from_this<CommonPage> {
 public:
  // Called with the page the event went to (for a page made by newSub, the
  // derived page, so a parent's handler works on the derived page's members),
  // the container and the event name.
  using Handler = std::function<void(CommonPage& page, host::PageContainer& container, const std::string& event)>;

  struct Options {
    // Layout that the default onLoad loads.
    std::optional<std::string> ccbiFile;
    // The page's own events and layout callbacks, each to a handler name.
    std::map<std::string, std::string> handlerMap;
    // Opcodes by name; only pages made by create use them. Those whose name
    // ends in "S" go into the page's answer table, handed to its own
    // onReceivePacket.
    std::map<std::string, int> opcode;
    // Every default handler logs its call.
    bool showLog = false;
  };

  // The host's life-cycle events and the handler names they go to.
  static const std::map<std::string, std::string>& commonHandlerMap();

  // new: a page under the name, whose creation hook luaCreat_<name> replaces
  // any earlier one of that name.
  static std::shared_ptr<CommonPage> create(FeatureLayer& layer, std::string pageName, Options options);
  static std::shared_ptr<CommonPage> create(FeatureLayer& layer, std::string pageName);
  // newSub: a page that takes the handlers and members it lacks from the
  // parent, looked up when called.
  static std::shared_ptr<CommonPage> createSub(FeatureLayer& layer, std::shared_ptr<CommonPage> parent,
                                               std::string pageName, Options options);

 private:
  struct MadeByCreate {
    explicit MadeByCreate() = default;
  };

 public:
  // Public only for make_shared: a page is made by create or createSub.
  CommonPage(MadeByCreate, FeatureLayer& layer, std::string name) : layer_(layer), name_(std::move(name)) {}
  // Its defaults point into the page itself.
  CommonPage(const CommonPage&) = delete;
  CommonPage& operator=(const CommonPage&) = delete;

  const std::string& name() const { return name_; }
  // The handler name an event goes to: the common map's, else the page's
  // own; nullptr for an event neither maps.
  const std::string* handlerNameFor(const std::string& event) const;
  const CommonPage* parent() const { return parent_.get(); }

  // Defines or replaces the page's own handler of that name.
  void setHandler(const std::string& handlerName, Handler handler);
  // The same for a handler that needs only the container. Wrapped as it
  // comes, so a lambda that keeps only the page stays small enough to be
  // held without an allocation.
  template <class F>
    requires(std::is_invocable_v<F&, host::PageContainer&> &&
             !std::is_invocable_v<F&, CommonPage&, host::PageContainer&, const std::string&>)
  void setHandler(const std::string& handlerName, F handler) {
    setHandler(handlerName, Handler([h = std::move(handler)](CommonPage&, host::PageContainer& c, const std::string&) {
                 h(c);
               }));
  }
  // The page's own handler, else the parent's (recursively); nullptr when none.
  const Handler* findHandler(const std::string& handlerName) const;

  // Page members other than handlers, with the same parent lookup.
  void setMember(const std::string& name, host::Value value);
  host::Value member(const std::string& name) const;

  // The event function registered on every container of the page; while it
  // runs, the container is the layer's acting page (FeatureLayer::actingPage).
  void onFunction(const std::string& event, host::PageContainer& container);

  // The page's answer table, made on first use: entering registers it before
  // onEnter runs, leaving removes it after onExit, and an answer it declares
  // goes to its handler instead of onReceivePacket.
  Answers& answers();
  const Answers* answerTable() const { return answers_.get(); }
  // The page's life cycle (fl::LifeCycle), made on first use: an event it
  // declares goes to its handler instead of the handler map's (a derived
  // page asks its parent's after its own).
  LifeCycle& lifeCycle();
  // The page's press table, made on first use: a layout callback it declares
  // goes to its handler before the handler map is asked (a derived page
  // asks its parent's table after its own).
  Presses& presses();
  const Presses* pressTable() const { return presses_.get(); }

  // Only a page made by create with an opcode table has these; on any other
  // page they do nothing. Entering registers the table already; these
  // register (remove) it by hand.
  bool hasPacketTable() const { return packetTable_; }
  void registerPacket(host::PageContainer& container) const;
  void removePacket(host::PageContainer& container) const;

 private:
  void install(Options& options, bool sub);
  void defineCreationHook();
  // What a default handler does: log its call when asked, and for onLoad
  // load the page's layout.
  void runDefault(const std::string& handlerName, host::PageContainer& container) const;

  // A handler name one of the maps uses: its default until the page defines
  // it, or, on a derived page whose parent had it when the page was made
  // (inherited), nothing of its own until the page defines it.
  struct Slot {
    std::size_t hash;
    const std::string* name;
    Handler handler;
    bool inherited;
  };
  // Where the slot of a mapped name (of that hashText) stands; none for a
  // name no map uses.
  std::optional<std::size_t> slotOf(const std::string& handlerName, std::size_t hash) const;

  FeatureLayer& layer_;
  std::string name_;
  std::shared_ptr<CommonPage> parent_;
  // The page's own entries; the common map is consulted first.
  std::map<std::string, std::string> handlerMap_;
  // One per mapped handler name, ordered by hash; made once, so a handler's
  // address stays put.
  std::vector<Slot> slots_;
  // Handlers under names no map uses (called by the page's own code).
  std::map<std::string, Handler> unmapped_;
  std::optional<std::string> layout_;
  bool showLog_ = false;
  std::map<std::string, host::Value> members_;
  bool packetTable_ = false;
  std::unique_ptr<Answers> answers_;
  std::unique_ptr<Presses> presses_;
  std::unique_ptr<LifeCycle> lifeCycle_;
};

}  // namespace fl
