#pragma once
// The forge page of the activity hub: a forge map and two kinds of pieces make
// a piece of equipment. The map goes into the slot through the forge-map
// picker; the page shows what it makes and the pieces owned against the cost.
// The host creates the page by name; no registration declares it.
#include <array>
#include <optional>
#include <string>

#include "ForgeEquipPiece_pb.pb.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Presses.h"
#include "framework/common/RewardStrings.h"
#include "host/Geometry.h"

namespace fl::equip {

class ForgeEquipPiecePage final : public Module {
 public:
  static constexpr const char* kName = "ForgeEquipPiecePage";
  static constexpr const char* kLayout = "duanzao.ccbi";
  static constexpr const char* kLockPicture = "mainScene/u_duanzaoLock.png";
  static constexpr int kPieceA = 5003001, kPieceB = 5003002;

  explicit ForgeEquipPiecePage(FeatureLayer& layer);

  // The map in the slot (a tool item id), 0 for none. It outlives the page.
  int ForgeEquipPiecePageCurrSelToolId = 0;

  // A forge map is a tool whose id, in decimal, begins with 5004, 5005 or 5006.
  static bool isForgeMap(long long itemId);
  // The periodic redraw runs when the clock's second moved on, and in second 1,
  // the first after a minute turns over.
  static bool redrawDue(int second, int lastSecond) { return second > lastSecond || second == 1; }
  // Some row of the tools list is a forge map the player owns.
  bool hasDuanzaoMap();

  // What the last redraw found (reset at the start of every redraw).
  struct State {
    bool mCanPiece = false;
    std::optional<ResEntry> mPieceTarget;
    int mShowEquipId = 0;
    bool mCanShowEquip = false;
    int mLastSec = 0;
  };
  State state;

 private:
  fl::LifeCycle lifeCycle();
  void resetData() { state = State{}; }
  void refresh(host::PageContainer& c);
  void onForgeEquip();
  void onForgeAnswer(host::PageContainer& c, const ForgeEquipPiece_pb::OPForgeEquipPieceRet& m);
  void applyStacks(const ForgeEquipPiece_pb::OPForgeEquipPieceRet& m);
  void popupText(const std::string& key);

  FeatureLayer& layer_;
  Answers answers_{layer_, kName};
  Presses presses_{layer_, kName};
};

}  // namespace fl::equip
