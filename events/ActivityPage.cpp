/*
 * Gives activity sub-pages their common steps as free functions that reach modules and host
 * services through the feature layer. No state is kept here: what must last between calls sits
 * with the caller, in ActivityTexts or Countdown, or on the cell being drawn. Texts run from the
 * device store into ActivityTexts before an info request, and from the answer into both
 * afterwards, so the load has to come first for unchanged texts to be skipped. Player totals and
 * reward pushes go to the player's data, while reward slots only draw.
 */
#include "events/ActivityPage.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/Records.h"
#include "UserRewards_pb.pb.h"
#include "framework/common/LuaCompat.h"
#include "framework/common/PageManager.h"
#include "framework/runtime/Packets.h"
#include "host/ServerDateManager.h"

namespace events {

// The log line covers two cases, a hub without the entry and an absent Common module, because the
// id stays empty in both. The tag is filled in either way.
ActivityIdentity identityOf(fl::FeatureLayer& layer, const host::PageContainer& container) {
  ActivityIdentity id;
  id.tag = container.getTag();
  if (fl::Common* common = layer.module<fl::Common>()) id.adventureId = common->getAdventureIdByTag(id.tag);
  if (!id.adventureId) layer.log(container.pageName() + ": no hub entry with id " + std::to_string(id.tag));
  return id;
}

TextCacheKeys TextCacheKeys::of(int adventureId) {
  const std::string n = std::to_string(adventureId);
  return {"AdventureHelp_" + n, "AdventureHead_" + n, "AdventureTail_" + n, "AdventureVersion_" + n};
}

// One gap among the four keys is enough to set need to 1, yet the remaining keys are still read. A
// text whose key gives nothing keeps the value held before the call.
int loadCachedTexts(host::UserDefaults& store, const TextCacheKeys& keys, ActivityTexts& texts) {
  int need = 0;
  auto read = [&](const std::string& key) -> std::optional<std::string> {
    auto v = store.get(key);
    if (!v || v->empty()) {
      need = 1;
      return std::nullopt;
    }
    return v;
  };
  if (auto v = read(keys.help)) texts.help = *v;
  if (auto v = read(keys.head)) texts.head = *v;
  if (auto v = read(keys.tail)) texts.tail = *v;
  if (auto v = read(keys.version)) {
    // A stored version that is no whole number keeps the held one.
    if (auto n = fl::toInteger<int>(*v)) texts.version = *n;
  }
  return need;
}

bool storeAnsweredTexts(host::UserDefaults& store, const TextCacheKeys& keys, ActivityTexts& texts,
                        const AnsweredTexts& answer) {
  bool stored = false;
  // The comparison is between two optionals, so a text not held yet differs from any given one,
  // even an empty one, and is stored. A field the answer does not carry never erases a held text.
  auto take = [&](const std::optional<std::string>& given, std::optional<std::string>& held, const std::string& key) {
    if (!given || held == given) return;
    held = given;
    store.set(key, *given);
    stored = true;
  };
  take(answer.head, texts.head, keys.head);
  take(answer.tail, texts.tail, keys.tail);
  take(answer.help, texts.help, keys.help);
  if (answer.version && *answer.version != texts.version) {
    texts.version = *answer.version;
    store.set(keys.version, std::to_string(*answer.version));
    stored = true;
  }
  if (stored) store.flush();
  return stored;
}

// "Rules_Win#Prizes" gives two rows: title "Rules" with content "Win", and title "Prizes" whose
// content is left unset.
std::vector<fl::HelpRecord> helpRows(const std::string& help) {
  std::vector<fl::HelpRecord> rows;
  for (const auto& entry : fl::Split(help, "#")) {
    auto parts = fl::Split(entry, "_");
    fl::HelpRecord r;
    r.title = parts.empty() ? std::string{} : parts[0];
    if (parts.size() > 1) r.content = parts[1];
    rows.push_back(std::move(r));
  }
  return rows;
}

// The popup is pushed by name alone and receives no rows through that call, so the rows must be in
// CommonHelpPageVar before the push.
void showHelp(fl::FeatureLayer& layer, const std::optional<std::string>& help) {
  if (!help) return;
  fl::Common* common = layer.module<fl::Common>();
  if (!common) return;
  common->CommonHelpPageVar.set(layer.host().language(), helpRows(*help), "@Explanation");
  fl::pages::pushPageNow(layer, "CommonHelpPage");
}

// Controls are found by name plus slot number, so the icon name "mMAARCIcoPic" and slot 2 give
// "mMAARCIcoPic2". Visibility is settled first, in both directions, because a reused cell may have
// hidden the slot for its previous row.
void drawRewardSlot(fl::FeatureLayer& layer, host::PageContainer& cell, const SlotControls& controls, int slot,
                    const std::optional<RewardTriple>& reward, const SlotStyle& style) {
  const std::string k = std::to_string(slot);
  host::Sprite* icon = cell.getVarSprite(controls.icon + k);
  host::MenuItemImage* frame = cell.getVarMenuItemImage(controls.frame + k);
  host::Node* node = cell.getVarNode(controls.node + k);
  const bool shown = reward.has_value();
  // The casts give the braces one common element type; without them the three different pointers
  // would not form a list.
  for (host::Node* n : {static_cast<host::Node*>(icon), static_cast<host::Node*>(frame), node})
    if (n) n->setVisible(shown);
  if (!reward) return;
  host::Host& h = layer.host();
  auto res = h.resources().getResInfoByTypeAndId(reward->type, reward->itemId, reward->count);
  if (!res) {
    // A reused cell shows nothing of the row it drew before.
    layer.log(cell.pageName() + ": no resource " + std::to_string(reward->type) + ":" + std::to_string(reward->itemId));
    if (icon) icon->setTexture("");
    if (fl::Common* common = layer.module<fl::Common>()) {
      common->setFrameQuality(frame, host::Value());
      common->setStringForLabel(&cell, {{controls.name + k, host::Value(std::string())}});
    }
    return;
  }
  if (icon) {
    // The layout's scale, read before the cell is first drawn.
    const std::string baseKey = "iconBaseScale" + k;
    host::Value base = cell.getField(baseKey);
    // Only the first draw reads the scale from the icon, since later the icon carries the enlarged
    // one. With a base of 0.4 and a factor of 2.5 each draw sets 1.0; reading the icon again would
    // give 2.5 on the second draw.
    if (!base.isNumber()) {
      base = host::Value(static_cast<double>(icon->getScaleX()));
      cell.setField(baseKey, base);
    }
    icon->setTexture(res->icon());
    const int mainType = h.resources().getResMainType(res->type());
    const bool large = std::find(style.largeMainTypes.begin(), style.largeMainTypes.end(), mainType) !=
                       style.largeMainTypes.end();
    icon->setScale(static_cast<float>(base.asNumber() * (large ? style.largeFactor : 1.0)));
  }
  if (fl::Common* common = layer.module<fl::Common>()) {
    common->setFrameQuality(frame, host::Value(res->quality()));
    // The count is appended before wrapping, so the wrap width applies to the name and "*count"
    // together.
    std::string name = res->name() + "*" + fl::numberToText(static_cast<double>(res->count()));
    if (style.wrapWidth) name = common->stringAutoReturn(name, *style.wrapWidth);
    common->setStringForLabel(&cell, {{controls.name + k, host::Value(name)}});
  }
}

// Both forms of a type give the same badge: 32 matches directly, and 32005 folds to 32 by integer
// division. Exactly 10000 is not folded.
std::optional<std::string> rewardBanner(int type) {
  const int folded = type > 10000 ? type / 1000 : type;
  if (folded == 32) return "mainScene/u_scying.png";
  if (folded == 82) return "mainScene/u_sczhong.png";
  return std::nullopt;
}

// Absent totals leave the kept values alone. Power and vitality are narrowed to 32 bits, and the
// step through double is exact for every value in that range. Silver takes its own path as decimal
// text.
void applyTotals(fl::FeatureLayer& layer, const PlayerTotals& t) {
  host::Host& h = layer.host();
  if (t.power || t.vitality || t.exp || t.gold) {
    host::UserBasicInfo& basic = h.serverData().getUserBasicInfo();
    if (t.power) basic.set_power(fl::toIntegerClamped<std::int32_t>(static_cast<double>(*t.power)));
    if (t.vitality) basic.set_vitality(fl::toIntegerClamped<std::int32_t>(static_cast<double>(*t.vitality)));
    if (t.exp) basic.set_exp(*t.exp);
    if (t.gold) basic.set_goldcoins(*t.gold);
  }
  if (t.silver) h.scriptMath().modifySilverCoins(*t.silver);
}

void addToGold(fl::FeatureLayer& layer, std::int64_t amount) {
  host::UserBasicInfo& basic = layer.host().serverData().getUserBasicInfo();
  basic.set_goldcoins(fl::saturatedAdd(basic.goldcoins(), amount));
}

// Silver is kept as text, so it is parsed, added to as a number and written back as text.
void addToSilver(fl::FeatureLayer& layer, std::int64_t amount, const std::string& page) {
  const std::string held = layer.host().serverData().getUserBasicInfo().silvercoins();
  const std::optional<std::int64_t> now = fl::toInteger<std::int64_t>(held);
  if (!now) return layer.log(page + ": the silver \"" + held + "\" is no whole number within 64 bits; " +
                             std::to_string(amount) + " is not added");
  layer.host().scriptMath().modifySilverCoins(std::to_string(fl::saturatedAdd(*now, amount)));
}

// A refused push returns before any data changes. Otherwise the rewards are booked, then the
// list's content is prepared, and only then is the list opened, as the opening call is given no
// rewards.
void listRewardPush(fl::FeatureLayer& layer, host::PageContainer& c) {
  fl::Global_OnReceivePacketRet<UserRewards_pb::OPUserRewardRet>(
      layer, c, [&layer](const host::PacketReceiver&, UserRewards_pb::OPUserRewardRet& m) {
        if (m.has_errorcode()) return layer.host().messageBox().Msg_Box_Lan("@GetRewardError");
        if (fl::DropManager* drops = layer.module<fl::DropManager>()) drops->gotRewards(m);
        if (fl::Common* common = layer.module<fl::Common>())
          common->prepareRewardPage2(fl::Common::rewardItems(m.reward()), "@RewardTitle", "@RewardMsgContent");
        fl::pages::openRewardListNow(layer);
      });
}

void pushRechargePage(fl::FeatureLayer& layer) { fl::pages::pushPageNow(layer, "RechargePage"); }

void postRechargePage(fl::FeatureLayer& layer) { fl::pages::postPushPage(layer, "RechargePage"); }

void removeFromHub(fl::FeatureLayer& layer, int tag) {
  if (fl::PageManager* pm = layer.module<fl::PageManager>()) pm->removeAdventure(host::Value(tag));
}

bool Countdown::start(host::TimeCalculator& timers, double seconds) {
  // Written as a negation so that NaN is refused too; a test for seconds <= 0 would let it
  // through.
  if (!(seconds > 0)) return false;
  timers.createTimeCalcultor(timer, seconds);
  shown = seconds;
  return true;
}

std::optional<double> Countdown::step(const host::TimeCalculator& timers) {
  if (timer.empty() || !timers.hasKey(timer)) return std::nullopt;
  const double left = timers.getTimeLeft(timer);
  // With 10 shown, 9.4 left gives nothing, as 10.4 is above 10, while 9.0 left gives 9. After a
  // late call that returns 7.6, the next value comes at 6.6 or below.
  if (left + 1 > shown) return std::nullopt;
  // A timer read after its end may be negative; with 1 shown and -0.5 left, the result is 0.
  shown = std::max(left, 0.0);
  return shown;
}

// Countdown::step can return fractions, so the seconds are floored here: 59.8 is written as 59.
// Without the Common module the text is empty.
std::string timeLeftText(fl::FeatureLayer& layer, double seconds) {
  fl::Common* common = layer.module<fl::Common>();
  if (!common) return {};
  return common->getLanguageString("@TimeLeft", common->second2DateString(std::floor(seconds)));
}

}  // namespace events

namespace events {

std::optional<int> cellRow(const host::PageContainer& cell) {
  const host::CCReViSvItemData* row = cell.getItemDate();
  if (!row) return std::nullopt;
  return row->mID;
}

}  // namespace events

namespace events {

// The search resumes behind the inserted value, so a value containing the pattern is not replaced
// again: "a" to "aa" turns "ba" into "baa" and stops. An empty pattern would match at every
// position, hence the early return.
std::string replaceAll(std::string text, const std::string& pattern, const std::string& value) {
  if (pattern.empty()) return text;
  for (std::size_t at = text.find(pattern); at != std::string::npos; at = text.find(pattern, at + value.size()))
    text.replace(at, pattern.size(), value);
  return text;
}

}  // namespace events
