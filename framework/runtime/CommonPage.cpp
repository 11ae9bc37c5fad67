#include "framework/runtime/CommonPage.h"

#include <algorithm>

#include "base/StringMap.h"

namespace fl {

const std::map<std::string, std::string>& CommonPage::commonHandlerMap() {
  static const std::map<std::string, std::string> kMap = {
      {"luaInit", "onInit"},
      {"luaLoad", "onLoad"},
      {"luaUnLoad", "onUnload"},
      {"luaExecute", "onExecute"},
      {"luaEnter", "onEnter"},
      {"luaExit", "onExit"},
      {"luaOnAnimationDone", "onAnimationDone"},
      {"luaReceivePacket", "onReceivePacket"},
      {"luaGameMessage", "onReceiveMessage"},
      {"luaSendPacketFailed", "onPacketError"},
      {"luaConnectFailed", "onPacketError"},
      {"luaTimeout", "onPacketError"},
      {"luaPacketError", "onPacketError"},
  };
  return kMap;
}

std::shared_ptr<CommonPage> CommonPage::create(FeatureLayer& layer, std::string pageName, Options options) {
  auto page = std::make_shared<CommonPage>(MadeByCreate{}, layer, std::move(pageName));
  page->install(options, false);
  page->packetTable_ = !options.opcode.empty();
  for (const auto& [name, opcode] : options.opcode)
    if (!name.empty() && name.back() == 'S') page->answers().forPage(opcode);
  page->defineCreationHook();
  return page;
}

std::shared_ptr<CommonPage> CommonPage::create(FeatureLayer& layer, std::string pageName) {
  return create(layer, std::move(pageName), Options{});
}

std::shared_ptr<CommonPage> CommonPage::createSub(FeatureLayer& layer, std::shared_ptr<CommonPage> parent,
                                                  std::string pageName, Options options) {
  auto page = std::make_shared<CommonPage>(MadeByCreate{}, layer, std::move(pageName));
  page->parent_ = std::move(parent);
  page->install(options, true);
  page->defineCreationHook();
  return page;
}

namespace {

struct Key {
  std::size_t hash;
  const std::string* name;
  bool operator<(const Key& o) const { return hash != o.hash ? hash < o.hash : *name < *o.name; }
  bool operator==(const Key& o) const { return hash == o.hash && *name == *o.name; }
};

// The common map's handler names, hashed once for every page.
const std::vector<Key>& commonKeys() {
  static const std::vector<Key> keys = [] {
    std::vector<Key> k;
    for (const auto& [event, name] : CommonPage::commonHandlerMap()) k.push_back({hashText(name), &name});
    std::sort(k.begin(), k.end());
    k.erase(std::unique(k.begin(), k.end()), k.end());
    return k;
  }();
  return keys;
}

}  // namespace

void CommonPage::install(Options& options, bool sub) {
  handlerMap_ = std::move(options.handlerMap);
  showLog_ = options.showLog;
  layout_ = std::move(options.ccbiFile);

  // Every page of the game is made at start-up and defines most of its
  // handlers at once, so each handler name the maps use gets a slot in one
  // array, ordered by the name's hash, made once: its default is two pointers
  // (the page, whose settings it reads, and the name, which lives as long as
  // the page does) and defining the handler fills the slot. The slots are
  // sorted in place, so that a page makes only this one array.
  const std::map<std::string, std::string>& common = commonHandlerMap();
  const std::vector<Key>& commonNames = commonKeys();
  slots_.reserve(commonNames.size() + handlerMap_.size());
  for (const Key& k : commonNames) slots_.push_back(Slot{k.hash, k.name, {}, false});
  // The common map wins: a page cannot send a life-cycle event elsewhere.
  for (const auto& [event, handlerName] : handlerMap_)
    if (!common.count(event)) slots_.push_back(Slot{hashText(handlerName), &handlerName, {}, false});
  const auto key = [](const Slot& s) { return Key{s.hash, s.name}; };
  std::sort(slots_.begin(), slots_.end(), [&key](const Slot& a, const Slot& b) { return key(a) < key(b); });
  slots_.erase(std::unique(slots_.begin(), slots_.end(),
                           [&key](const Slot& a, const Slot& b) { return key(a) == key(b); }),
               slots_.end());
  // Only a page that maps several events to one handler name has room to
  // give back; the slots live as long as the page.
  if (slots_.size() < slots_.capacity()) slots_.shrink_to_fit();

  for (Slot& slot : slots_) {
    // A derived page keeps whatever its parent has, its own onLoad included.
    if (sub && parent_ && parent_->findHandler(*slot.name)) {
      slot.inherited = true;
      continue;
    }
    slot.handler = [owner = this, name = slot.name](CommonPage&, host::PageContainer& container, const std::string&) {
      owner->runDefault(*name, container);
    };
  }
}

std::optional<std::size_t> CommonPage::slotOf(const std::string& handlerName, std::size_t hash) const {
  auto it = std::lower_bound(slots_.begin(), slots_.end(), hash, [](const Slot& s, std::size_t h) { return s.hash < h; });
  for (; it != slots_.end() && it->hash == hash; ++it)
    if (*it->name == handlerName) return static_cast<std::size_t>(it - slots_.begin());
  return std::nullopt;
}

const std::string* CommonPage::handlerNameFor(const std::string& event) const {
  const std::map<std::string, std::string>& common = commonHandlerMap();
  if (auto it = common.find(event); it != common.end()) return &it->second;
  auto it = handlerMap_.find(event);
  return it == handlerMap_.end() ? nullptr : &it->second;
}

void CommonPage::runDefault(const std::string& handlerName, host::PageContainer& container) const {
  if (showLog_) layer_.log(name_ + "   " + handlerName + "  called!");
  if (layout_ && handlerName == "onLoad") container.loadCcbiFile(*layout_);
}

void CommonPage::defineCreationHook() {
  std::weak_ptr<CommonPage> weak = weak_from_this();
  layer_.setHook(creationHookName(name_), [weak](const host::Args& args) -> host::Value {
    auto page = weak.lock();
    host::PageContainer* container = args.empty() ? nullptr : args[0].asContainer();
    if (!page || !container) return {};
    page->layer_.log("OnCreate__" + page->name_);
    // Containers belong to the host and may outlive the page's module.
    container->registerFunctionHandler([weak](const std::string& event, host::PageContainer& c) {
      if (auto p = weak.lock()) p->onFunction(event, c);
    });
    return {};
  });
}

void CommonPage::setHandler(const std::string& handlerName, Handler handler) {
  if (auto at = slotOf(handlerName, hashText(handlerName))) {
    slots_[*at].handler = std::move(handler);
    slots_[*at].inherited = false;
    return;
  }
  unmapped_[handlerName] = std::move(handler);
}

const CommonPage::Handler* CommonPage::findHandler(const std::string& handlerName) const {
  const std::size_t hash = hashText(handlerName);
  for (const CommonPage* p = this; p; p = p->parent_.get()) {
    if (auto at = p->slotOf(handlerName, hash)) {
      if (!p->slots_[*at].inherited) return &p->slots_[*at].handler;
      continue;
    }
    auto it = p->unmapped_.find(handlerName);
    if (it != p->unmapped_.end()) return &it->second;
  }
  return nullptr;
}

void CommonPage::setMember(const std::string& name, host::Value value) { members_[name] = std::move(value); }

host::Value CommonPage::member(const std::string& name) const {
  for (const CommonPage* p = this; p; p = p->parent_.get()) {
    auto it = p->members_.find(name);
    if (it != p->members_.end()) return it->second;
  }
  return {};
}

void CommonPage::onFunction(const std::string& event, host::PageContainer& container) {
  // Whatever the page asks for while it handles the event, it asks as this
  // container (a push of its own kind over itself is the top copy's alone).
  FeatureLayer::ActingPage acting(layer_, container);
  // A press of the page's table; the common map's events are never presses.
  for (const CommonPage* p = this; p; p = p->parent_.get()) {
    if (!p->presses_ || !p->presses_->find(event)) continue;
    auto keep = shared_from_this();
    p->presses_->press(event, container);
    return;
  }
  // The life cycle the page declares (a derived page's own, else its
  // parent's) comes before the handler map's defaults.
  const LifeCycle::Handler* declared = nullptr;
  for (const CommonPage* p = this; p && !declared; p = p->parent_.get())
    if (p->lifeCycle_) declared = p->lifeCycle_->find(event);
  const std::string* handlerName = declared ? nullptr : handlerNameFor(event);
  if (!declared && !handlerName) {
    if (lifeCycle_) return lifeCycle_->unhandled(layer_, name_, event);
    return logUnexpected(layer_, name_, event);
  }
  auto keep = shared_from_this();
  if (answers_ && !answers_->before(event, container)) return;
  if (declared) {
    // A copy: the handler may declare the page's life cycle anew while it runs.
    const LifeCycle::Handler handler = *declared;
    handler(container, event);
  } else if (const Handler* found = findHandler(*handlerName); found && *found) {
    // A copy: the handler may replace itself while it runs.
    Handler handler = *found;
    handler(*this, container, event);
  }
  if (answers_) answers_->after(event, container);
}

LifeCycle& CommonPage::lifeCycle() {
  if (!lifeCycle_) lifeCycle_ = std::make_unique<LifeCycle>();
  return *lifeCycle_;
}

Presses& CommonPage::presses() {
  if (!presses_) presses_ = std::make_unique<Presses>(layer_, name_);
  return *presses_;
}

Answers& CommonPage::answers() {
  if (!answers_) answers_ = std::make_unique<Answers>(layer_, name_);
  return *answers_;
}

void CommonPage::registerPacket(host::PageContainer& container) const {
  if (packetTable_ && answers_) answers_->enter(container);
}

void CommonPage::removePacket(host::PageContainer& container) const {
  if (packetTable_ && answers_) answers_->exit(container);
}

}  // namespace fl
