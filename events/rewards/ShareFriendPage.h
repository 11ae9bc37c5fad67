#pragma once
// Inviting friends: the player's own invitation code shared in the chat app,
// each share reported to the server, and the invite tasks with their rewards.
#include <map>
#include <optional>
#include <string>

#include "InvitationFriends_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace events {

class ShareFriendPage final : public fl::Module {
 public:
  static constexpr const char* kName = "ShareFriendPage";
  // The share report's status: a share was made.
  static constexpr int kShared = -2;
  // The status request's version, which this protocol sends as -1.
  static constexpr int kStatusVersion = -1;

  explicit ShareFriendPage(fl::FeatureLayer& layer);

  std::int64_t invitedCount = 0;
  std::string ownCode;
  // Tasks by id, so the list shows them by ascending id.
  std::map<int, InvitationFriends_pb::ShareRewardInfo> tasks;

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void onExit(host::PageContainer& c);
  // The host's word on a share: a successful one is reported to the server.
  void onShared(host::PageContainer& c);
  void declareAnswers();
  void sendStatus();
  void applyReward(const InvitationFriends_pb::ReceiveRewardRet& r);
  void rebuild(host::PageContainer& c);
  void drawCell(host::PageContainer& cell);
  void onFrame(const InvitationFriends_pb::ShareRewardInfo& task, int slot);
  const InvitationFriends_pb::ShareRewardInfo* drawnTask(const host::PageContainer& cell) const;

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  std::optional<float> iconBaseScale_;
  fl::Guard guard_;
};

}  // namespace events
