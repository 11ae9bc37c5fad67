#pragma once
// A game message on the host's message bus: a type id and its fields.
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>

#include <google/protobuf/message.h>

#include "GameMessages.pb.h"

namespace host {

// The type id of a game message class, by its class name; MSG_NONE for a
// name that is no game message.
MessageType messageTypeOf(std::string_view className);
// The type id of a game message body. A body of a generated game message
// class is known by its C++ type, so a page's first message builds no
// descriptor of the file; any other body is named by its descriptor.
MessageType messageTypeOf(const google::protobuf::Message& body);

class GameMessage {
 public:
  GameMessage() = default;
  explicit GameMessage(std::shared_ptr<const google::protobuf::Message> body)
      : body_(std::move(body)), type_(body_ ? messageTypeOf(*body_) : MSG_NONE) {}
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

// Every game message class: its name, its C++ type and its type id.
struct GameMessageClass {
  std::string_view name;
  const std::type_info* type;
  MessageType id;
};
inline constexpr GameMessageClass kGameMessageClasses[] = {
    {"MsgMainFrameChangePage", &typeid(MsgMainFrameChangePage), MSG_MAINFRAME_CHANGEPAGE},
    {"MsgMainFramePushPage", &typeid(MsgMainFramePushPage), MSG_MAINFRAME_PUSHPAGE},
    {"MsgMainFramePopPage", &typeid(MsgMainFramePopPage), MSG_MAINFRAME_POPPAGE},
    {"MsgMainFrameCoverShow", &typeid(MsgMainFrameCoverShow), MSG_MAINFRAME_COVERSHOW},
    {"MsgMainFrameCoverHide", &typeid(MsgMainFrameCoverHide), MSG_MAINFRAME_COVERHIDE},
    {"MsgMainFrameRefreshPage", &typeid(MsgMainFrameRefreshPage), MSG_MAINFRAME_REFRESH},
    {"MsgSeverInfoUpdate", &typeid(MsgSeverInfoUpdate), MSG_SEVERINFO_UPDATE},
    {"MsgTitleStatusChange", &typeid(MsgTitleStatusChange), MSG_TITLESTATUS_CHANGE},
    {"MsgAdventurePageHasChange", &typeid(MsgAdventurePageHasChange), MSG_ADVENTUREPAGE_HASCHANGE},
    {"MsgAdventureRemoveItem", &typeid(MsgAdventureRemoveItem), MSG_ADVENTURE_REMOVEITEM},
    {"MsgUpdateLeaguaContribution", &typeid(MsgUpdateLeaguaContribution), MSG_UPDATE_LEAGUA_CONTRIBUTION},
    {"MsgButtonPressed", &typeid(MsgButtonPressed), MSG_BUTTON_PRESSED},
    {"MsgFightPageExit", &typeid(MsgFightPageExit), MSG_FIGHTPAGE_EXIT},
    {"MsgLeaveMsgReceivePage", &typeid(MsgLeaveMsgReceivePage), MSG_LEAVEMSG_RECEIVEPAGE},
    {"MsgRecruitPointClickGroup", &typeid(MsgRecruitPointClickGroup), MSG_RECRUITPOINT_CLICKGROUP},
    {"MsgPackPreviewSourceMsg", &typeid(MsgPackPreviewSourceMsg), MSG_PACKPREVIEW_SOURCE},
    {"MsgCallPageMenuItem", &typeid(MsgCallPageMenuItem), MSG_CALL_PAGE_MENU_ITEM},
};

inline MessageType messageTypeOf(std::string_view className) {
  for (const auto& e : kGameMessageClasses)
    if (e.name == className) return e.id;
  return MSG_NONE;
}

inline MessageType messageTypeOf(const google::protobuf::Message& body) {
  const std::type_info& type = typeid(body);
  for (const auto& e : kGameMessageClasses)
    if (*e.type == type) return e.id;
  return messageTypeOf(body.GetDescriptor()->name());
}

}  // namespace host
