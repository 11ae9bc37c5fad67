#pragma once
// What every activity sub-page of the hub shares: its identity (tag and
// activity id), the device cache of its descriptive texts, the help rows, the
// reward slots of a row, the reward list after a claim, the jump to the
// recharge shop, the countdown and leaving the hub.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/common/Common.h"
#include "framework/pages/PageKit.h"
#include "framework/common/DropManager.h"
#include "framework/runtime/Answers.h"

namespace events {

// --- identity

// The hub entry a sub-page shows: the container's tag, and the activity id
// of the hub entry with that id (absent when the hub has no such entry).
struct ActivityIdentity {
  int tag = 0;
  std::optional<int> adventureId;
};
ActivityIdentity identityOf(fl::FeatureLayer& layer, const host::PageContainer& container);

// --- text cache

// The texts an activity's pages show, held for the life of the module.
struct ActivityTexts {
  std::optional<std::string> help, head, tail;
  int version = 1;
};

// The four user-default keys of one activity.
struct TextCacheKeys {
  std::string help, head, tail, version;
  static TextCacheKeys of(int adventureId);
};

// Before an info request: the held texts from every non-empty key. The
// result is the request's bNeedUpdate: 1 when some key is empty.
int loadCachedTexts(host::UserDefaults& store, const TextCacheKeys& keys, ActivityTexts& texts);

// What an info answer carries of the texts (absent: not carried).
struct AnsweredTexts {
  std::optional<std::string> head, tail, help;
  std::optional<int> version;
};
// Holds and stores what differs from the held texts; one flush for the whole
// answer when anything was stored. True when something was stored.
bool storeAnsweredTexts(host::UserDefaults& store, const TextCacheKeys& keys, ActivityTexts& texts,
                        const AnsweredTexts& answer);

// --- help

// Rows of a help string: entries at every "#", each a title and a content
// split at "_" (further parts dropped).
std::vector<fl::HelpRecord> helpRows(const std::string& help);
// Pushes the help popup with those rows under "@Explanation"; nothing when no
// help text is held.
void showHelp(fl::FeatureLayer& layer, const std::optional<std::string>& help);

// --- reward slots

struct RewardTriple {
  int type = 0;
  int itemId = 0;
  std::int64_t count = 0;
};

// The controls of reward slot k of a row: "<icon><k>", "<frame><k>" ...
struct SlotControls {
  std::string icon, frame, node, name;
};

// How a page draws its slots.
struct SlotStyle {
  // Main types drawn large, and how much larger than the base scale.
  std::vector<int> largeMainTypes{31, 32};
  double largeFactor = 2.5;
  // Wraps the name label's text to this width.
  std::optional<int> wrapWidth;
};

// Draws slot k of a cell, or hides it when the row has no reward for it. The
// icon's base scale is read from the layout once per cell and the icon is
// always scaled from it, so a recycled cell never compounds a scale.
void drawRewardSlot(fl::FeatureLayer& layer, host::PageContainer& cell, const SlotControls& controls, int slot,
                    const std::optional<RewardTriple>& reward, const SlotStyle& style = {});

// The badge drawn on a reward of this type (folded: a type past 10000 is read
// by its thousands): souls and fruit seeds have one.
std::optional<std::string> rewardBanner(int type);

// --- after a claim, the shop, the hub

// The reward list popup with the answer's rewards, in order.
template <class Records>
void showClaimedRewards(fl::FeatureLayer& layer, const Records& rewards, const std::string& title = "@RewardTitle",
                        const std::string& message = "@RewardMsgContent") {
  if (fl::Common* common = layer.module<fl::Common>()) common->showRewardPage(fl::Common::rewardItems(rewards), title, message);
}

// The player's new totals that an answer carries; each present one replaces
// the kept value.
struct PlayerTotals {
  std::optional<std::int64_t> power, vitality, exp, gold;
  std::optional<std::string> silver;
};
void applyTotals(fl::FeatureLayer& layer, const PlayerTotals& totals);

// Adds the amount (a negative one takes) to the player's gold, held to the
// 64-bit range.
void addToGold(fl::FeatureLayer& layer, std::int64_t amount);
// Adds the amount to the player's silver, held to the 64-bit range. A held
// total that is no whole number within 64 bits is left as it is, with a line
// naming the page: adding to it would only guess.
void addToSilver(fl::FeatureLayer& layer, std::int64_t amount, const std::string& page);

// An answer's crew (its discipleInfo list, or a claim's disciple list), soul,
// tool, equipment and skill records into the stores, and its skill-book parts
// when its type carries them. Each kind has its own store, so the order is
// free.
template <class Answer>
void takeRecords(fl::FeatureLayer& layer, const Answer& m) {
  fl::DropManager* drops = layer.module<fl::DropManager>();
  if (!drops) return;
  if constexpr (requires { m.discipleinfo(); })
    for (const auto& r : m.discipleinfo()) drops->gotDisciple(r);
  else
    for (const auto& r : m.disciple()) drops->gotDisciple(r);
  for (const auto& r : m.soulinfo()) drops->gotSoul(r);
  for (const auto& r : m.toolinfo()) drops->gotTool(r);
  for (const auto& r : m.equipinfo()) drops->gotEquipment(r);
  for (const auto& r : m.skillinfo()) drops->gotSkill(r);
  if constexpr (requires { m.skillbookpartitem(); })
    for (const auto& r : m.skillbookpartitem()) drops->gotSkillBook(r);
}

// The universal reward push that the page receiving it lists itself: a
// refused push shows "@GetRewardError"; otherwise its items reach the
// player's data and the reward list opens at once. A push that does not
// parse is logged and changes nothing.
void listRewardPush(fl::FeatureLayer& layer, host::PageContainer& c);

// A claim answer's records (souls, skills, equipment, tools, crew) into the
// stores, and its totals into the player's data.
template <class Claim>
void takeClaim(fl::FeatureLayer& layer, const Claim& m) {
  takeRecords(layer, m);
  PlayerTotals t;
  if (m.has_power()) t.power = m.power();
  if (m.has_vitality()) t.vitality = m.vitality();
  if (m.has_exp()) t.exp = m.exp();
  if (m.has_goldcoins()) t.gold = m.goldcoins();
  if (m.has_silvercoins()) t.silver = std::to_string(m.silvercoins());
  applyTotals(layer, t);
}

// The recharge shop at once, through the host's main frame.
void pushRechargePage(fl::FeatureLayer& layer);
// The recharge shop by a push-page message on the message bus, handled after
// the current handler returns.
void postRechargePage(fl::FeatureLayer& layer);
// Asks the hub to drop the entry whose id is the tag.
void removeFromHub(fl::FeatureLayer& layer, int tag);

// --- countdown

// A named host timer shown in whole seconds.
struct Countdown {
  std::string timer;
  double shown = 0;
  // Starts the timer with the answer's seconds; false (and no timer) when
  // they are not positive.
  bool start(host::TimeCalculator& timers, double seconds);
  // The seconds to show now, or nullopt when the timer is absent or less than
  // a whole second has passed since the value last shown.
  std::optional<double> step(const host::TimeCalculator& timers);
};

// "@TimeLeft" filled with a duration as second2DateString writes it.
std::string timeLeftText(fl::FeatureLayer& layer, double seconds);

// The two countdowns an event's info answer may carry, the event's end
// (adventureLeftTime) and the end of its showing (showLeftTime), each start
// its timer when carried. True when either was.
template <class Info>
bool startEventTimers(host::TimeCalculator& timers, const std::string& leftKey, const std::string& showKey,
                      const Info& m) {
  bool started = false;
  if (m.has_adventurelefttime()) {
    timers.createTimeCalcultor(leftKey, m.adventurelefttime());
    started = true;
  }
  if (m.has_showlefttime()) {
    timers.createTimeCalcultor(showKey, m.showlefttime());
    started = true;
  }
  return started;
}

}  // namespace events

namespace events {

using fl::pages::defineCreationHook;

// The row (mID) a list cell shows; nullopt for a container that is no cell.
std::optional<int> cellRow(const host::PageContainer& cell);

// The language key made of a prefix and a code in decimal ("@RGORewardResult2").
inline std::string keyWithCode(const std::string& prefix, std::int64_t code) { return prefix + std::to_string(code); }

}  // namespace events

namespace events {

// The text with every "#v1#" replaced by the value.
std::string replaceAll(std::string text, const std::string& pattern, const std::string& value);

}  // namespace events
