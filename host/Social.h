#pragma once
// The device's social services reached through the host: sharing a text with
// friends in the chat app and the share-result callback, the page
// containers' connection to the platform services (which is how a share
// result reaches a page as luaShareEngineMessage), and the chat app's view
// for following the game's official account.
#include <string>

namespace host {

class PageContainer;

class Social {
 public:
  virtual ~Social() = default;

  // libOS: the chat app and its share to friends; the share's result arrives
  // later as luaShareEngineMessage on a connected container.
  virtual bool WeChatIsInstalled() const = 0;
  virtual void weChatShareFriends(const std::string& text) = 0;
  // Leads the player to install the chat app.
  virtual void WeChatInstall() = 0;
  virtual void setShareWeChatCallBackEnabled() = 0;
  virtual void setShareWeChatCallBackDisabled() = 0;

  // The container's connection to the platform services.
  virtual void registerLibOS(PageContainer& container) = 0;
  virtual void removeLibOS(PageContainer& container) = 0;
  virtual void registerLibPlatform(PageContainer& container) = 0;
  virtual void removeLibPlatform(PageContainer& container) = 0;
  // During luaShareEngineMessage: true when the share went through.
  virtual bool getShareEngineMessageResult(const PageContainer& container) const = 0;

  // ScriptMathToLua: opens the chat app at the game's official account.
  virtual void showWXChat() = 0;

  // FriendsPage: the host's friend list in escort-invite mode; the player
  // picks a guard there and the host sends the invitation itself.
  virtual void showEscortFriendsPage() = 0;
};

}  // namespace host
