/*
 * Loads the start-up modules in order, then gives the layer the hooks through which the host's
 * game steps arrive. The update hook sends the start-up requests on its first tick and then runs
 * the named update handlers. Those handlers may add, replace or remove one another while a tick is
 * running, so each sits in a shared slot, the tick walks a fixed list of slots, and handlers taken
 * out during a tick are kept until it ends.
 */
#include "framework/runtime/Main.h"

#include "host/Records.h"
#include "framework/runtime/GeneralPacketHandler.h"
#include "framework/runtime/Loader.h"
#include "framework/runtime/Messages.h"
#include "framework/runtime/Notification.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace fl {

std::span<const std::string_view> Main::startupOrder() {
  static constexpr std::string_view kOrder[] = {
      "GoddessAutoReceive",   "TableManagerForLua", "IncScriptPage", "TaskSystem",
      "ListenMessage",        "OP_TaskSystem_pb",   "TaskSystem_pb", "AnalyticsManager",
      "GeneralPacketHandler", "Tidereach",          "ResType",       "ShipEnhancePage",
      "ShipInstructionSys",
  };
  return kOrder;
}

Main::Main(FeatureLayer& layer) : layer_(layer) {
  loadAll(layer_, startupOrder());
  // After every load: no module may register an update handler while it loads.
  defineHooks();
  layer_.log(std::string(kName) + " excute");
}

void Main::defineHooks() {
  // The hooks hold this, so they may be called only while this object exists.
  layer_.setHook("GamePrecedure_update", [this](const host::Args&) -> host::Value {
    GamePrecedure_update();
    return {};
  });
  layer_.setHook("GamePrecedure_preEnterMainMenu", [this](const host::Args&) -> host::Value {
    GamePrecedure_preEnterMainMenu();
    return {};
  });
  layer_.setHook("GamePrecedure_enterBackGround", [this](const host::Args&) -> host::Value {
    GamePrecedure_enterBackGround();
    return {};
  });
  layer_.setHook("GamePrecedure_enterForeground", [this](const host::Args&) -> host::Value {
    GamePrecedure_enterForeground();
    return {};
  });
  layer_.setHook("RegisterUpdateHandler", [this](const host::Args& args) -> host::Value {
    if (args.empty() || !args[0].isString()) return {};
    // A missing second argument becomes an empty value and so counts as a removal.
    host::Value fn = args.size() > 1 ? args[1] : host::Value{};
    if (fn.isFunction())
      RegisterUpdateHandler(args[0].asString(), [fn] { fn(); });
    else
      // Storing nothing under a name leaves no handler there.
      RemoveUpdateHandler(args[0].asString());
    return {};
  });
  layer_.setHook("RemoveUpdateHandler", [this](const host::Args& args) -> host::Value {
    if (!args.empty() && args[0].isString()) RemoveUpdateHandler(args[0].asString());
    return {};
  });
}

void Main::RegisterUpdateHandler(const std::string& name, std::function<void()> handler) {
  if (!handler) {
    RemoveUpdateHandler(name);
    return;
  }
  auto fn = std::make_unique<std::function<void()>>(std::move(handler));
  auto [it, fresh] = updateHandlers_.try_emplace(name);
  if (fresh) {
    it->second = std::make_shared<UpdateSlot>();
    // Only a new name changes the set of slots, so only then is the cached list dropped. A name
    // added during a tick is not in the list being walked and first runs on the next one.
    updateOrder_.reset();
  } else {
    // The name keeps its slot: a tick that has not reached it yet runs the new handler.
    retire(*it->second);
  }
  it->second->handler = std::move(fn);
}

void Main::RemoveUpdateHandler(const std::string& name) {
  auto it = updateHandlers_.find(name);
  if (it == updateHandlers_.end()) return;
  // A running tick may still hold this slot in its list, and this mark makes it pass over the
  // slot. If the name is registered again in the same tick it gets a new slot, which waits for the
  // next tick.
  it->second->live = false;
  retire(*it->second);
  updateHandlers_.erase(it);
  updateOrder_.reset();
}

void Main::retire(UpdateSlot& slot) {
  // A handler may remove or replace itself while it runs. Destroying its function then would
  // destroy captures still in use, so during a tick it is moved aside instead.
  if (ticking_ > 0 && slot.handler) retired_.push_back(std::move(slot.handler));
  slot.handler.reset();
}

void Main::sendStartupRequests() {
  // The field is set by name because the message types here are also found by name.
  const auto fillVersion = [](google::protobuf::Message& m) { msg::setInt(m, "version", 1); };
  // The two requests are the alliance's and the tasks' own, named by their
  // modules' opcode lists; a run without a module sends none of its request.
  if (layer_.host().serverData().getUserBasicInfo().level() >= kAllianceLevel)
    if (auto op = msg::enumNumber("OP_League_pb.OPCODE_GET_USERLEAGUAINFO_C"))
      Global_OnSendPacket(layer_, nullptr, messageNamed("LeagueStruct_pb.OPGetUserLeaguaInfo"), *op, true,
                          fillVersion);
  // Not tied to the player's level, unlike the alliance request.
  if (auto op = msg::enumNumber("OP_TaskSystem_pb.OPCODE_GETTASKINFO_C"))
    Global_OnSendPacket(layer_, nullptr, messageNamed("TaskSystem_pb.OPGetTaskInfo"), *op, true, fillVersion);
}

void Main::GamePrecedure_update() {
  layer_.clearMoved();
  if (firstTick_) {
    // Cleared before sending, so an update reached from within the sends does not send them again.
    firstTick_ = false;
    sendStartupRequests();
  }
  // Handlers may add or remove handlers: walk the slots as they stood, and
  // skip one whose name was dropped by its turn.
  if (!updateOrder_) {
    // Rebuilt only after the set of names has changed; other ticks reuse the cached list.
    auto order = std::make_shared<SlotList>();
    order->reserve(updateHandlers_.size());
    for (const auto& [name, slot] : updateHandlers_) order->push_back(slot);
    updateOrder_ = std::move(order);
  }
  // This copy keeps the list alive when a handler adds or removes a name and so resets
  // updateOrder_.
  const std::shared_ptr<const SlotList> order = updateOrder_;
  ++ticking_;
  for (const auto& slot : *order)
    if (slot->live && slot->handler) (*slot->handler)();
  // With one update nested in another, the count goes from 2 to 1 and the retired handlers stay,
  // since the outer one may still be running; they are freed at 0.
  if (--ticking_ == 0) retired_.clear();
}

void Main::GamePrecedure_preEnterMainMenu() {
  // The notice is skipped when the module is not there; the hook and the log line still follow.
  if (auto* general = layer_.module<GeneralPacketHandler>()) general->notifyPreEnterMainMenu();
  layer_.callHook("CheckNewSnatchWar");
  layer_.log("GamePrecedure_preEnterMainMenu");
}

void Main::GamePrecedure_enterBackGround() {
  layer_.log("GamePrecedure_enterBackGround");
  layer_.callHook("Global_NotifyPetTrialPageEnterBackGround");
  if (auto* notification = layer_.module<GameNotification>()) notification->notifyEnterBackGround();
}

void Main::GamePrecedure_enterForeground() {
  layer_.log("GamePrecedure_enterForeground");
  // The trial state is asked for again only when its page is the one showing; on other pages a
  // return to the foreground is just logged.
  if (layer_.host().mainFrame().getCurShowPageName() != "PetTrialPage") return;
  if (auto* general = layer_.module<GeneralPacketHandler>()) general->petTrial().sendGetTrialInfoPacket();
}

}  // namespace fl
