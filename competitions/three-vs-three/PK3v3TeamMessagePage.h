#pragma once
// The captain's team popup: the three positions with promote and expel, the
// team's messages with accept and decline on pending applications, decline
// all, and recruiting. The message list outlives the popup.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "PK3v3_pb.pb.h"
#include "competitions/WarKit.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace competitions {

class PK3v3Page;

class PK3v3TeamMessagePage final : public fl::Module {
 public:
  static constexpr const char* kName = "PK3v3TeamMessagePage";
  static constexpr const char* kLayout = "PK3v3TeamInfo.ccbi";
  static constexpr const char* kRow = "PK3v3TeamInfoC.ccbi";

  explicit PK3v3TeamMessagePage(fl::FeatureLayer& layer);

  // Removes the entry with that message id, if the list still holds it; an
  // answer in between may have moved or dropped it.
  static void removeDeclined(std::vector<PK3v3_pb::OPTeamMessage>& messages, std::int32_t msgId);

 private:
  fl::LifeCycle lifeCycle();
  void onEnter(host::PageContainer& c);
  void declareAnswers();
  void refreshPage(host::PageContainer& c);
  void rebuildList();
  void onMember(int opcode, int position);
  void requestMessages();
  PK3v3Page* main();

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  fl::Guard guard_;
  WarList list_;
  std::vector<PK3v3_pb::OPTeamMessage> teamMessages_;
  // The player each position row last drew (none for an empty row): promote
  // and expel act on that member, whatever a later team record put there.
  std::array<std::optional<std::int32_t>, 3> drawnMembers_;
};

}  // namespace competitions
