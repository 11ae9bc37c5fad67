#pragma once
// The way into silver snatching, which the host loads by name: it declares
// the page and gates main-frame button 8 by the player's level.
#include "OP_pb.pb.h"
#include "framework/FeatureLayer.h"

namespace modes {

class SnatchSilver final : public fl::Module {
 public:
  static constexpr const char* kName = "SnatchSilver";
  static constexpr const char* kPage = "SnatchSilverPage";
  static constexpr const char* kLevelSetting = "snatchSilverLevel";

  static constexpr int OPCODE_GET_SNATCHLIST_INFO_C = OP_pb::OPCODE_GET_SNATCHLIST_INFO_C;
  static constexpr int OPCODE_GET_SNATCHLIST_INFORET_S = OP_pb::OPCODE_GET_SNATCHLIST_INFORET_S;
  static constexpr int OPCODE_GET_RANKLIST_INFO_C = OP_pb::OPCODE_GET_RANKLIST_INFO_C;
  static constexpr int OPCODE_GET_RANKLIST_INFORET_S = OP_pb::OPCODE_GET_RANKLIST_INFORET_S;
  static constexpr int OPCODE_GET_SNATCH_FIGHT_INFO_C = OP_pb::OPCODE_GET_SNATCH_FIGHT_INFO_C;
  static constexpr int OPCODE_GET_SNATCH_FIGHT_INFORET_S = OP_pb::OPCODE_GET_SNATCH_FIGHT_INFORET_S;
  static constexpr int OPCODE_DO_SNATCH_C = OP_pb::OPCODE_DO_SNATCH_C;
  static constexpr int OPCODE_DO_SNATCHRET_S = OP_pb::OPCODE_DO_SNATCHRET_S;

  explicit SnatchSilver(fl::FeatureLayer& layer);

  // Opens the page when the player's level reaches the setting; otherwise
  // says which level is needed.
  void SnatchSilver_gotoMainPage();

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace modes
