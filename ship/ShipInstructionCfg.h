#pragma once
// The steps of the ship tutorial, numbered from 1. Sections begin where the
// server's progress resumes: 9, 12, 15, 18 and 24.
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace ship {

// What a step's action presses.
constexpr int ITEMTYPE_NONE = 0;
constexpr int ITEMTYPE_ONMEMU = 1;
constexpr int ITEMTYPE_ONMEMU_TAG = 2;
constexpr int ITEMTYPE_SHIP_ENHANCE = 3;
constexpr int ITEMTYPE_SHIP_SKIN = 4;
constexpr int ITEMTYPE_MAIN_FRAME = 5;
// How the tutorial moves on after the action.
constexpr int NEXTTYPE_DELAY = 1;
constexpr int NEXTTYPE_WAITOPCODE = 2;
constexpr int NEXTTYPE_FINISHI_STEP = 3;

struct InstructionStep {
  struct Pos {
    Pos() = default;
    Pos(float px, float py, std::optional<float> high = std::nullopt) : x(px), y(py), highLevelX(high) {}
    float x = 0, y = 0;
    std::optional<float> highLevelX;
  };
  struct Box {
    Box() = default;
    Box(float px, float py, float sx, float sy, std::optional<float> high = std::nullopt)
        : x(px), y(py), scaleX(sx), scaleY(sy), highLevelX(high) {}
    float x = 0, y = 0, scaleX = 1, scaleY = 1;
    std::optional<float> highLevelX;
  };
  struct Npc {
    std::string pic;
    bool left = true;
  };
  int itemtype = ITEMTYPE_NONE;
  std::string pageName;
  std::string itemName;
  int itemTag = 0;
  std::string ccbName;
  std::optional<std::string> scrollName;
  int nextStepType = NEXTTYPE_DELAY;
  double delay = 0.1;
  int waitopcode = 0;
  std::string text;
  std::optional<Pos> guidPos;
  std::optional<Pos> arrowPos;
  std::optional<Box> boxPos;
  Npc npcPicture;
};

class ShipInstructionCfg final : public fl::Module {
 public:
  static constexpr const char* kName = "ShipInstructionCfg";
  explicit ShipInstructionCfg(fl::FeatureLayer& layer);

  // Steps from 1: steps[0] is step 1.
  std::vector<InstructionStep> steps;
  // Step 1's tag from the board, and its high-level arrow and box.
  void reloadData();

 private:
  fl::FeatureLayer& layer_;
};

}  // namespace ship
