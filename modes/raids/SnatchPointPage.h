#pragma once
// What the two point popups of the island view share: the point and its mine,
// the player's three forces with their stations, the choice of the force to
// send with its earnings preview, and the take request.
#include <string>

#include "NewSnatchWar_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"

namespace modes {

class NewSnatchDataManager;

class SnatchPointPage {
 public:
  static constexpr const char* kChecked = "mainScene/u_buttenselect3a.png";
  static constexpr const char* kUnchecked = "mainScene/u_buttenselect3b.png";

  // The first free force (1 to 3), else force 1.
  static int defaultForce(const google::protobuf::RepeatedPtrField<NewSnatchWar_pb::TakenInfo>& forces);
  // The choice after tapping force k: the chosen force again clears it.
  static int toggled(int current, int tapped) { return current == tapped ? 0 : tapped; }

 protected:
  SnatchPointPage(fl::FeatureLayer& layer, NewSnatchDataManager& manager) : layer_(layer), manager_(manager) {}

  // The fixed texts: point name, remark, the forces' percentages, the banners.
  void loadTexts(host::PageContainer& c, float bannerScale, bool enemyColumn);
  void selectDefaultRate();
  // "onSelectionBtn<k>": force k (1 to 3) chosen, or cleared when it was.
  void onSelectBattleRate(host::PageContainer& c, int k);
  void updateSelectInfo(host::PageContainer& c);
  void refreshSelfMinesInfo(host::PageContainer& c);
  // Sends the take with the chosen force after asking the list to keep its
  // page; false, with nothing sent, while a take the popup asked is on its way.
  bool sendTake(const fl::Answers& answers, int ownerId);
  // The take's answer in a popup's table: the island view beneath hands it to
  // the war's state keeper; the popup holds it to know its take answered.
  void declareTakeAnswer(fl::Answers& answers);
  const NewSnatchWar_pb::TakenInfo* force(int k) const;

  fl::FeatureLayer& layer_;
  NewSnatchDataManager& manager_;
  int currentCheck = 0;
  // The take outcome the keeper posts next is this visit's own (its answer
  // came while the popup stood, or the server sent it unasked): the popup
  // shows it. One of an earlier visit's take is not this popup's to show.
  bool takeAnswered_ = false;
};

}  // namespace modes
