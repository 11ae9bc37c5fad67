/*
 * Reacts to three kinds of message on the host's bus. One guarded handler is registered for all of
 * them, and onMessage picks the case by type id, then asks for the typed message and leaves when
 * there is none. The cases share no state of their own: results go to the host's board, back onto
 * the bus, or to a layer hook.
 */
#include "framework/runtime/ListenMessage.h"

#include "framework/runtime/Loader.h"

namespace fl {

// Matched by exact page name; a page not listed here is left alone.
const std::map<std::string, int>& ListenMessage::activityRedirects() {
  static const std::map<std::string, int> kRedirects = {
      {"WishingTree", 106},     {"TurnTable", 117},     {"PickNoxpodPage", 135},
      {"ShareFriendPage", 137}, {"WexloTreasure", 140}, {"FortuneWheelPage", 183},
  };
  return kRedirects;
}

ListenMessage::ListenMessage(FeatureLayer& layer) : layer_(layer) {
  // The result is not checked, so the listener is registered even when this module does not load.
  loadByName(layer_, "LianMeng");
  host::MessageManager& bus = layer_.host().messageManager();
  auto handler = guard_.wrap([this](const host::GameMessage& m) { onMessage(m); });
  for (int type : {host::MSG_MAINFRAME_CHANGEPAGE, host::MSG_UPDATE_LEAGUA_CONTRIBUTION, host::MSG_MAINFRAME_POPPAGE})
    bus.regisiterMessageHandler(type, handler);
}

void ListenMessage::onMessage(const host::GameMessage& message) {
  host::Host& host = layer_.host();
  switch (message.getTypeId()) {
    case host::MSG_MAINFRAME_CHANGEPAGE: {
      const auto* change = message.getTrueType<host::MsgMainFrameChangePage>();
      if (!change) return;
      auto it = activityRedirects().find(change->pagename());
      if (it == activityRedirects().end()) return;
      // Written before the hub is asked for, so the type is on the board by the time the page can
      // read it. A change to TurnTable stores 117.
      host.board().setField("ToAdventruePageType", host::Value(it->second));
      // The first message goes on as it is; the hub is shown after it.
      host::MsgMainFrameChangePage toHub;
      // This message comes back to the same handler. AdventurePage is not among the redirects, so
      // it stops at the lookup; adding it there would make the redirect repeat itself.
      toHub.set_pagename("AdventurePage");
      host.messageManager().sendMessageForScript(host::GameMessage::make(toHub));
      return;
    }
    case host::MSG_UPDATE_LEAGUA_CONTRIBUTION: {
      const auto* update = message.getTrueType<host::MsgUpdateLeaguaContribution>();
      if (!update) return;
      // An absent field is passed as an empty value instead of 0, so the hook can tell "not sent"
      // from a real zero.
      host::Value left =
          update->has_leftcontribution() ? host::Value(static_cast<double>(update->leftcontribution())) : host::Value{};
      host::Value total = update->has_totalcontribution()
                              ? host::Value(static_cast<double>(update->totalcontribution()))
                              : host::Value{};
      if (!layer_.callHook("UpdateLeaguaContribution", {left, total}))
        layer_.log("UpdateLeaguaContribution is not defined; contribution update skipped");
      return;
    }
    case host::MSG_MAINFRAME_POPPAGE: {
      const auto* pop = message.getTrueType<host::MsgMainFramePopPage>();
      // Closing another page must leave the board key in place.
      if (!pop || pop->pagename() != "FinalSkillUnlockPage") return;
      // Read and deleted; the value is not used.
      if (host.board().hasVarible("FinalOrCabinSkillType")) {
        (void)host.board().getVarible("FinalOrCabinSkillType");
        host.board().delVarible("FinalOrCabinSkillType");
      }
      return;
    }
    default:
      return;
  }
}

}  // namespace fl
