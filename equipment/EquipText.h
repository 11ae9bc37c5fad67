#pragma once
// What the equipment pages share about a piece and about their settings: the
// pictures and texts that stand for a kind or a quality, rates in tenths, and
// the setting lists, read strictly so that a bad entry is skipped, not guessed.
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"

namespace fl::equip {

// "mainScene/u_EquipQuenchPicHand<n>.png", the arm's hand picture.
std::string handPicture(int hand);
// The language key of the kind's attribute line; none for other kinds.
std::optional<std::string> kindAttributeKey(int kind);
// The kind's picture beside the bonus: attack, defence or health, attack otherwise.
std::string kindPicture(int kind);
// The anvil's quality letter: A, B and S have one; C and D have none.
std::optional<std::string> qualityLetter(int quality);
// A rate in tenths of a percent as text: 30 "3", 15 "1.5", 7 "0.7".
std::string tenths(double value);
// A number shown rounded down.
double roundDown(double value);

// The first `most` entries of a setting joined by "," that are plain digits;
// other entries are skipped with a log line naming the setting.
std::vector<int> digitList(FeatureLayer& layer, const std::string& key, int most);
// A reward string entry "type:id:count" of plain digits.
struct ResEntry {
  int type = 0;
  int itemId = 0;
  int count = 0;
};
std::optional<ResEntry> resEntry(const std::string& entry);
// A cost shown as its item's picture and an amount text, both made visible;
// an item the host does not know shows no picture. Either may be absent.
void showCost(FeatureLayer& layer, host::Sprite* picture, host::Label* amount, const ResEntry& cost,
              const std::string& amountText);

// The sound effects of the forge.
inline constexpr const char* kSoundChange = "EquipSmeltChange.mp3";
inline constexpr const char* kSoundConfirm = "EquipSmeltConfirm.mp3";
inline constexpr const char* kSoundFailed = "EquipSmeltFailed.mp3";

// The transient message of a language key, or of a key with a status appended.
void message(FeatureLayer& layer, const std::string& key);
void statusMessage(FeatureLayer& layer, const std::string& key, int status);
void playEffect(FeatureLayer& layer, const std::string& file);

}  // namespace fl::equip
