#pragma once
// A game message on the host's message bus: a type id and its fields.
#include <memory>
#include <string>
#include <string_view>

#include <google/protobuf/message.h>

#include "GameMessages.pb.h"

namespace host {

// The type id of a game message class, by its class name; MSG_NONE for a
// name that is no game message.
MessageType messageTypeOf(std::string_view className);

class GameMessage {
 public:
  GameMessage() = default;
  explicit GameMessage(std::shared_ptr<const google::protobuf::Message> body)
      : body_(std::move(body)), type_(body_ ? messageTypeOf(body_->GetDescriptor()->name()) : MSG_NONE) {}
  template <class T>
  static GameMessage make(T fields) {
    return GameMessage(std::make_shared<T>(std::move(fields)));
  }

  MessageType getTypeId() const { return type_; }
  const std::string& className() const {
    static const std::string none;
    return body_ ? body_->GetDescriptor()->name() : none;
  }
  const google::protobuf::Message* body() const { return body_.get(); }
  // The message as its class, nullptr when it is another class.
  template <class T>
  const T* getTrueType() const { return dynamic_cast<const T*>(body_.get()); }

 private:
  std::shared_ptr<const google::protobuf::Message> body_;
  MessageType type_ = MSG_NONE;
};

inline MessageType messageTypeOf(std::string_view className) {
  struct Entry { std::string_view name; MessageType type; };
  static constexpr Entry kTypes[] = {
      {"MsgMainFrameChangePage", MSG_MAINFRAME_CHANGEPAGE},
      {"MsgMainFramePushPage", MSG_MAINFRAME_PUSHPAGE},
      {"MsgMainFramePopPage", MSG_MAINFRAME_POPPAGE},
      {"MsgMainFrameCoverShow", MSG_MAINFRAME_COVERSHOW},
      {"MsgMainFrameCoverHide", MSG_MAINFRAME_COVERHIDE},
      {"MsgMainFrameRefreshPage", MSG_MAINFRAME_REFRESH},
      {"MsgSeverInfoUpdate", MSG_SEVERINFO_UPDATE},
      {"MsgTitleStatusChange", MSG_TITLESTATUS_CHANGE},
      {"MsgAdventurePageHasChange", MSG_ADVENTUREPAGE_HASCHANGE},
      {"MsgAdventureRemoveItem", MSG_ADVENTURE_REMOVEITEM},
      {"MsgUpdateLeaguaContribution", MSG_UPDATE_LEAGUA_CONTRIBUTION},
      {"MsgButtonPressed", MSG_BUTTON_PRESSED},
      {"MsgFightPageExit", MSG_FIGHTPAGE_EXIT},
      {"MsgLeaveMsgReceivePage", MSG_LEAVEMSG_RECEIVEPAGE},
      {"MsgRecruitPointClickGroup", MSG_RECRUITPOINT_CLICKGROUP},
      {"MsgPackPreviewSourceMsg", MSG_PACKPREVIEW_SOURCE},
      {"MsgCallPageMenuItem", MSG_CALL_PAGE_MENU_ITEM},
  };
  for (const auto& e : kTypes)
    if (e.name == className) return e.type;
  return MSG_NONE;
}

}  // namespace host
