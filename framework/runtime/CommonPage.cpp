#include "framework/runtime/CommonPage.h"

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

std::shared_ptr<CommonPage> CommonPage::create(FeatureLayer& layer, const std::string& pageName, Options options) {
  std::shared_ptr<CommonPage> page(new CommonPage(layer, pageName));
  page->install(options, false);
  page->opcodes_ = std::move(options.opcode);
  page->packetTable_ = !page->opcodes_.empty();
  page->defineCreationHook();
  return page;
}

std::shared_ptr<CommonPage> CommonPage::create(FeatureLayer& layer, const std::string& pageName) {
  return create(layer, pageName, Options{});
}

std::shared_ptr<CommonPage> CommonPage::createSub(FeatureLayer& layer, std::shared_ptr<CommonPage> parent,
                                                  const std::string& pageName, Options options) {
  std::shared_ptr<CommonPage> page(new CommonPage(layer, pageName));
  page->parent_ = std::move(parent);
  page->install(options, true);
  page->defineCreationHook();
  return page;
}

void CommonPage::install(const Options& options, bool sub) {
  handlerMap_ = options.handlerMap;
  // The common map wins: a page cannot send a life-cycle event elsewhere.
  for (const auto& [event, handler] : commonHandlerMap()) handlerMap_[event] = handler;

  for (const auto& [event, handlerName] : handlerMap_) {
    if (handlers_.count(handlerName)) continue;
    // A derived page keeps whatever its parent has, its own onLoad included.
    if (sub && parent_ && parent_->findHandler(handlerName)) continue;
    const bool loads = handlerName == "onLoad" && options.ccbiFile.has_value();
    handlers_[handlerName] = [log = options.showLog, loads, layout = options.ccbiFile.value_or(""), page = name_,
                              handlerName = handlerName,
                              &layer = layer_](CommonPage&, host::PageContainer& container, const std::string&) {
      if (log) layer.log(page + "   " + handlerName + "  called!");
      if (loads) container.loadCcbiFile(layout);
    };
  }
}

void CommonPage::defineCreationHook() {
  std::weak_ptr<CommonPage> weak = weak_from_this();
  layer_.setHook("luaCreat_" + name_, [weak](const host::Args& args) -> host::Value {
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

void CommonPage::setHandler(const std::string& handlerName, std::function<void(host::PageContainer&)> handler) {
  setHandler(handlerName, Handler([h = std::move(handler)](CommonPage&, host::PageContainer& c, const std::string&) { h(c); }));
}

void CommonPage::setHandler(const std::string& handlerName, Handler handler) {
  handlers_[handlerName] = std::move(handler);
}

const CommonPage::Handler* CommonPage::findHandler(const std::string& handlerName) const {
  for (const CommonPage* p = this; p; p = p->parent_.get()) {
    auto it = p->handlers_.find(handlerName);
    if (it != p->handlers_.end()) return &it->second;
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
  auto it = handlerMap_.find(event);
  if (it == handlerMap_.end()) {
    layer_.log("error===>unExpected event Name : " + name_ + "->" + event);
    return;
  }
  const Handler* found = findHandler(it->second);
  if (!found || !*found) return;
  // A copy: the handler may replace itself while it runs.
  Handler handler = *found;
  auto keep = shared_from_this();
  handler(*this, container, event);
}

namespace {
bool isAnswerName(const std::string& name) { return !name.empty() && name.back() == 'S'; }
}  // namespace

void CommonPage::registerPacket(host::PageContainer& container) const {
  for (const auto& [name, opcode] : opcodes_)
    if (isAnswerName(name)) container.registerPacket(opcode);
}

void CommonPage::removePacket(host::PageContainer& container) const {
  for (const auto& [name, opcode] : opcodes_)
    if (isAnswerName(name)) container.removePacket(opcode);
}

}  // namespace fl
