/*
 * Stateless helpers that turn numbers into picture paths, language keys and display text, and turn
 * setting or reward strings into integers. Both parsers put a part through the same digit check
 * before converting it, so the conversion itself cannot throw. Functions that touch the game take
 * the layer as an argument and reach its host through it, keeping nothing between calls.
 */
#include "equipment/EquipText.h"

#include <cmath>

#include "framework/common/LuaCompat.h"
#include "framework/pages/PageKit.h"
#include "host/ResourceSummaries.h"

namespace fl::equip {

namespace {

// Nine digits at most keep the value at or below 999999999, which fits a 32-bit int, so std::stoi
// cannot overflow on an accepted string. Signs and blanks are refused: "-2" and " 1" both fail.
bool plainDigits(const std::string& s) {
  if (s.empty() || s.size() > 9) return false;
  for (char ch : s)
    if (ch < '0' || ch > '9') return false;
  return true;
}

}  // namespace

std::string handPicture(int hand) { return "mainScene/u_EquipQuenchPicHand" + std::to_string(hand) + ".png"; }

std::optional<std::string> kindAttributeKey(int kind) {
  switch (kind) {
    case 1: return "@FightAttr_2";
    case 2: return "@FightAttr_3";
    case 3: return "@FightAttr_1";
    default: return std::nullopt;
  }
}

std::string kindPicture(int kind) {
  switch (kind) {
    case 2: return "mainScene/u_pfang.png";
    case 3: return "mainScene/u_pti.png";
    default: return "mainScene/u_pgong.png";
  }
}

std::optional<std::string> qualityLetter(int quality) {
  switch (quality) {
    case 1: return "mainScene/u_EquipQuenchTextA.png";
    case 2: return "mainScene/u_EquipQuenchTextB.png";
    case 5: return "mainScene/u_EquipQuenchTextS.png";
    default: return std::nullopt;
  }
}

std::string tenths(double value) { return numberToText(value / 10); }

// NaN and infinity become 0. Negative values move away from zero: 12.9 gives 12, but -0.5 gives
// -1.
double roundDown(double value) { return std::isfinite(value) ? std::floor(value) : 0; }

std::vector<int> digitList(FeatureLayer& layer, const std::string& key, int most) {
  std::vector<int> out;
  const auto text = layer.host().settings().find(key);
  if (!text || text->empty()) return out;
  // The limit goes to the split, ahead of the digit check, so a skipped entry is not made up for
  // by a later one.
  for (const std::string& entry : Split(*text, ",", most)) {
    if (!plainDigits(entry)) {
      layer.log("setting " + key + ": entry \"" + entry + "\" is not a plain number; skipped");
      continue;
    }
    out.push_back(std::stoi(entry));
  }
  return out;
}

std::optional<ResEntry> resEntry(const std::string& entry) {
  const auto parts = Split(entry, ":");
  if (parts.size() != 3) return std::nullopt;
  for (const auto& p : parts)
    if (!plainDigits(p)) return std::nullopt;
  return ResEntry{std::stoi(parts[0]), std::stoi(parts[1]), std::stoi(parts[2])};
}

void showCost(FeatureLayer& layer, host::Sprite* picture, host::Label* amount, const ResEntry& cost,
              const std::string& amountText) {
  auto info = layer.host().resources().getResInfoByTypeAndId(cost.type, cost.itemId, cost.count);
  if (picture) {
    picture->setTexture(info ? info->icon() : "");
    picture->setVisible(true);
  }
  if (amount) {
    amount->setString(amountText);
    amount->setVisible(true);
  }
}

void message(FeatureLayer& layer, const std::string& key) {
  layer.host().messageBox().Msg_Box(pages::str(layer, key));
}

void statusMessage(FeatureLayer& layer, const std::string& key, int status) {
  message(layer, key + std::to_string(status));
}

void playEffect(FeatureLayer& layer, const std::string& file) { layer.host().sound().playEffect(file); }

}  // namespace fl::equip
