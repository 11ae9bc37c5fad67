#pragma once
// The player's title bar on the pages that show it: a full title and a short
// one, each redrawn when the host reports new player data or the task badge
// changes.
#include <optional>

#include "framework/FeatureLayer.h"

namespace fl {

class RefreshTitleInfo final : public Module {
 public:
  static constexpr const char* kName = "RefreshTitleInfo";
  explicit RefreshTitleInfo(FeatureLayer& layer) : layer_(layer) {}

  void showTitle(host::PageContainer& c);
  void showSimpleTitle(host::PageContainer& c);
  // Called from a page's onReceiveMessage with the container holding the
  // game message; redraws on the messages that ask for it.
  void onReceiveMessage(host::PageContainer& c);
  void onReceiveMessageSimple(host::PageContainer& c);

  // Whether a game message asks the title to be redrawn.
  static bool asksRedraw(const host::GameMessage* message);

 private:
  void drawExpBar(host::PageContainer& c);
  void drawTaskBadge(host::PageContainer& c);
  void drawMember(host::PageContainer& c);

  FeatureLayer& layer_;
  // The experience bar's full length: its scale at the first draw of the run.
  std::optional<float> expBarBaseScale_;
};

}  // namespace fl
