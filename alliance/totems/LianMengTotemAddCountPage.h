#pragma once
// Buys further plunder attempts for 200 gold; the server says how many.
#include <string>

#include "LeagueStruct_ext_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/pages/LeftWaiting.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Guard.h"
#include "framework/runtime/Presses.h"

namespace alliance {

class LianMengTotemAddCountPage final : public fl::Module {
 public:
  static constexpr const char* kName = "LianMengTotemAddCountPage";
  static constexpr const char* kLayout = "LianMengTotemRobcococo.ccbi";
  static constexpr int kPrice = 200;

  explicit LianMengTotemAddCountPage(fl::FeatureLayer& layer);

 private:
  void onFunction(const std::string& event, host::PageContainer& c);
  void onBuy(host::PageContainer& c);
  // `asked`: the purchase of this visit; else one a visit left waiting,
  // whose gold and attempts are the player's while the page stays.
  void onAnswer(host::PageContainer& c, const LeagueStruct_ext_pb::OPAddAttackNumRet& answer, bool asked);

  fl::FeatureLayer& layer_;
  fl::Answers answers_;
  fl::Presses presses_;
  // Purchases the popup was closed on before their answers came: the server
  // took the gold all the same.
  fl::pages::LeftWaiting leftWaiting_;
  fl::Guard guard_;
};

}  // namespace alliance
