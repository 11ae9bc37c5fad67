// The opcode registry against its numbering rules, read from the generated
// enumeration: every request and answer couple, the parity of requests,
// answers and pushes, the order, and the numbers the registry must not take.
#include <google/protobuf/descriptor.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "OP_pb.pb.h"

namespace {

using google::protobuf::EnumDescriptor;
using google::protobuf::EnumValueDescriptor;

// The generated accessor yields the descriptor of the enumeration declared in the included header,
// so no pool lookup by name is needed that could come back null. value(i) on it runs in
// declaration order, which the tests below rely on; it is not sorted by number.
const EnumDescriptor* Registry() { return OP_pb::CODE_descriptor(); }

// Gives -1 for a name the registry lacks. In C++ -1 % 2 is -1, so an absent name fails both the
// odd and the even check, and it matches no entry of kFixed. A check that some number is unused
// can still pass for it, which is why the existence of the listed names is tested separately.
int Number(const std::string& name) {
  const EnumValueDescriptor* v = Registry()->FindValueByName(name);
  return v == nullptr ? -1 : v->number();
}

// The length test must come first: sizes are unsigned, so for a name shorter than the tail the
// subtraction would wrap and compare would throw std::out_of_range.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// Requests that no answer follows.
const std::set<std::string> kLoneRequests = {
    "OPCODE_INSTRUCTIONRET_GOT_C", "OPCODE_WORLDBOSS_SAVE_BATTLE_C", "OPCODE_BOARD_DISCIPLE_C",
    "OPCODE_UPGRADE_NOXPOD_C",     "OPCODE_UPGRADE_ENERGYCORE_C",    "OPCODE_PLACE_USER_NOXPOD_C",
    "OPCODE_EMBED_USER_ENERGYCORE_C", "OPCODE_CS_REGISTER_C",        "OPCODE_CS_FRIEND_REGISTER_C",
    "OPCODE_PING_FROM_CLIENT_C",
};

// Answer-form names that follow no request of their own: pushes, and further
// answers of the request before them.
const std::set<std::string> kPushes = {
    "OPCODE_GODDESS_REBATE_ADD_RET",
    "OPCODE_MONTHLY_CARD_GET_MONTHLYCARD_S",
    "OPCODE_FINAL_TRIAL_FIGHTRET_NO_MORE_TIME_S",
    "OPCODE_LUCKY_EGG_POUND_REWARD_RET_S",
    "OPCODE_LUCKY_EGG_GET_LEVEL_BOX_REWARD_RET_S",
    "OPCODE_REMOVE_USER_NOXPOD_RET_S",
    "OPCODE_REMOVE_USER_ENERGYCORE_RET_S",
    "OPCODE_UPDATE_USER_ENERGYCORE_MERGE_DATA_RET_S",
    "OPCODE_UPDATE_FIGHT_ATTRIBUTE_RET_S",
    "OPCODE_CHAT_PUSHRET_S",
    "OPCODE_UPDATE_TITLE_S",
    "OPCODE_SERVER_DISCONNECT_S",
    "OPCODE_USER_UPGRADE_S",
    "OPCODE_ERROR_RET_S",
    "OPCODE_LITERSEARCH_MAZE_FINALROUND_REWARD_S_RET",
    "OPCODE_LITERSEARCH_AUTO_RESULT_GAMEOVER_S_RET",
    "OPCODE_COMMON_REMOVE_S",
    "OPCODE_USER_BATTLE_ARRAY_AUTOREFRESH_INFORET_S",
    "OPCODE_CS_SERVER_ERROR_S",
    "OPCODE_CS_NOTIFY_GS_S",
    "OPCODE_NOTIFY_NEW_SYSMSG_S",
    "OPCODE_CS_WINNER_IDENTIFY_S",
    "OPCODE_ANIMATION_BOARDCAST_S",
    "OPCODE_WEEK_CARD_GET_WEEKCARD_S",
    "OPCODE_DEEP_MERE_BROADCAST_S",
    "OPCODE_DEEP_MERE_REFRESH_SHOP_S",
    "OPCODE_PING_FROM_SERVER_S_RET",
    "OPCODE_CSTB_BATTLE_S",
    "OPCODE_CSTB_CS_BATTLE_S",
    "OPCODE_CSSB_ELIMI_BATTLE_INFO_S",
    "OPCODE_CSSB_ERROR_RETURN_S",
    "OPCODE_CSSB_NATIONAL_REWARD_S",
    "OPCODE_CSSB_BATTLEREWARD_S",
};

// Names with neither a request nor an answer ending; no parity rule applies.
const std::set<std::string> kPlainNames = {
    "OPCODE_LEAGUE_START",
    "OPCODE_LEAGUE_END",
    "OPCODE_GOT_REWARDS",
    "OPCODE_CS_USER_KICKOUT",
    "OPCODE_CS_BATTLE_REWARD_NOTIFY",
    "OPCODE_CS_BET_REWARD_NOTIFY",
    "OPCODE_CS_PARTICIPATION_REWARD_NOTIFY",
    "OPCODE_CS_NATIONAL_REWARD_NOTIFY",
    "OPCODE_ERROR_MSG",
};

// Couples whose request is even: the fixed 180 and 181, and the three couples
// before it, which the 45 names between 134 and 180 push onto even numbers.
const std::set<std::string> kEvenRequests = {
    "OPCODE_CHANE_NAME_C",
    "OPCODE_UPDATE_USERINFO_BY_GM_C",
    "OPCODE_ADDPOWER_CAREER_C",
    "OPCODE_ADD_ARENA_NUM_C",
};
// These two stand at 223 and 2135. The parity test expects a remainder of 1 for them, and the
// neighbour test passes over them, because its rule about the odd number below only makes sense
// for an even push.
const std::set<std::string> kOddPushes = {"OPCODE_GODDESS_REBATE_ADD_RET", "OPCODE_WEEK_CARD_GET_WEEKCARD_S"};
// A lone request leaves the even number after it free, but for this one,
// which the same crowded stretch allows no gap.
const std::set<std::string> kLoneRequestsWithoutGap = {"OPCODE_INSTRUCTIONRET_GOT_C"};

// Declared away from its place in numerical order: the couple holds 3171 and 3172 but stands where
// its feature's other names do. The order test takes both names out before comparing.
const std::set<std::string> kSeaShellCouple = {"OPCODE_SEASHELL_SEASHELLMESSAGE_C",
                                               "OPCODE_SEASHELL_SEASHELLMESSAGE_S"};

// The answer is whatever name is declared directly after the request. Nothing is checked while
// pairing, so it may be another request or a push until the tests have looked at it.
struct Couple {
  std::string request;
  std::string answer;
};

// Pairs by declaration place, not by number or by matching names, so that the tests can check the
// numbers independently. A lone request is skipped even though some name follows it.
std::vector<Couple> Couples() {
  std::vector<Couple> out;
  const EnumDescriptor* e = Registry();
  // Stops one short of the end because value(i + 1) is read. A request declared last would thus
  // make no couple, and the expected count of couples would show it.
  for (int i = 0; i + 1 < e->value_count(); ++i) {
    const std::string& name = e->value(i)->name();
    if (!EndsWith(name, "_C") || kLoneRequests.count(name) != 0) continue;
    out.push_back({name, e->value(i + 1)->name()});
  }
  return out;
}

// A set folds shared numbers into one, so it answers only whether a number is taken. Duplicates
// are caught in the next test, which keeps the names as well.
std::set<int> AllNumbers() {
  std::set<int> s;
  for (int i = 0; i < Registry()->value_count(); ++i) s.insert(Registry()->value(i)->number());
  return s;
}

TEST(OpcodeRegistry, HoldsEveryNameOnceUnderItsOwnNumber) {
  const EnumDescriptor* e = Registry();
  // Fatal on a mismatch, since the fixed indexes below, up to 1157, are valid only with this
  // count. Adding a name means updating this count, the request or answer count in the next test,
  // and any index that shifts.
  ASSERT_EQ(e->value_count(), 1158);
  EXPECT_EQ(e->value(0)->name(), "OPCODE_PLAYER_LOGIN_C");
  EXPECT_EQ(e->value(0)->number(), 1);
  EXPECT_EQ(e->value(224)->name(), "OPCODE_WORLDBOSS_SAVE_BATTLE_C");
  // Index and number drift apart where numbers are left free: the 225th name already has number
  // 229.
  EXPECT_EQ(e->value(224)->number(), 229);
  EXPECT_EQ(e->value(1157)->name(), "OPCODE_ERROR_MSG");
  std::map<int, std::string> by_number;
  for (int i = 0; i < e->value_count(); ++i) {
    // emplace leaves an existing entry alone and returns it, so on a clash the message can name
    // both holders of the number.
    const auto [it, fresh] = by_number.emplace(e->value(i)->number(), e->value(i)->name());
    EXPECT_TRUE(fresh) << e->value(i)->name() << " shares " << it->first << " with " << it->second;
  }
}

TEST(OpcodeRegistry, EveryNameHasARequestAnswerOrPlainForm) {
  const EnumDescriptor* e = Registry();
  int requests = 0;
  int answer_forms = 0;
  for (int i = 0; i < e->value_count(); ++i) {
    const std::string& n = e->value(i)->name();
    // Plain names are left out before counting, so the two totals below cover the remaining names:
    // 563 + 586 + 9 plain ones = 1158.
    if (kPlainNames.count(n) != 0) continue;
    if (EndsWith(n, "_C")) {
      ++requests;
    } else {
      ++answer_forms;
      // The two endings also cover the combined forms: OPCODE_USER_ENERGYCORE_INFO_RET_S ends in
      // _S and OPCODE_PET_INFO_S_RET in _RET.
      EXPECT_TRUE(EndsWith(n, "_S") || EndsWith(n, "_RET")) << n;
    }
  }
  EXPECT_EQ(requests, 563);
  EXPECT_EQ(answer_forms, 586);
  // A misspelt entry in these lists could otherwise go unnoticed: Number would give -1 for a push,
  // and the neighbour test would find -2 unused and pass.
  for (const auto& set : {kLoneRequests, kPushes, kPlainNames}) {
    for (const auto& n : set) EXPECT_NE(e->FindValueByName(n), nullptr) << n;
  }
}

TEST(OpcodeRegistry, EachAnswerFollowsItsRequestOneHigher) {
  const auto couples = Couples();
  // The 563 requests less the 10 lone ones. With the 33 pushes this also gives the 586 answer
  // forms, so a new couple, push or lone request changes these totals together.
  EXPECT_EQ(couples.size(), 553u);
  for (const auto& c : couples) {
    SCOPED_TRACE(c.request);
    EXPECT_FALSE(EndsWith(c.answer, "_C")) << "a request follows a request";
    EXPECT_EQ(kPushes.count(c.answer), 0u) << c.answer << " follows a request but answers none";
    EXPECT_EQ(kPlainNames.count(c.answer), 0u);
    // For example, OPCODE_USER_BATTLE_C is 107 and its answer 108. This holds for the even
    // requests too, as with 180 and 181.
    EXPECT_EQ(Number(c.answer), Number(c.request) + 1) << c.answer;
  }
  // Answer-form names that follow no request are exactly the pushes.
  const EnumDescriptor* e = Registry();
  std::set<std::string> orphans;
  for (int i = 0; i < e->value_count(); ++i) {
    const std::string& n = e->value(i)->name();
    if (EndsWith(n, "_C") || kPlainNames.count(n) != 0) continue;
    // Uses the same rule as Couples(), seen from the answer's side: the name before must be a
    // request that expects an answer. The i > 0 test guards value(i - 1) for the first name.
    const bool after_request = i > 0 && EndsWith(e->value(i - 1)->name(), "_C") &&
                               kLoneRequests.count(e->value(i - 1)->name()) == 0;
    if (!after_request) orphans.insert(n);
  }
  // Set equality works both ways: an unlisted push fails, and so does a listed one that has come
  // to stand directly after a request.
  EXPECT_EQ(orphans, kPushes);
}

TEST(OpcodeRegistry, RequestsAreOddAnswersAndPushesEven) {
  for (const auto& c : Couples()) {
    const bool even_request = kEvenRequests.count(c.request) != 0;
    // Only the request's parity is tested here. The answer's follows from being one higher, which
    // the test before this one checks.
    EXPECT_EQ(Number(c.request) % 2, even_request ? 0 : 1) << c.request;
  }
  for (const auto& n : kLoneRequests) EXPECT_EQ(Number(n) % 2, 1) << n;
  for (const auto& n : kPushes) EXPECT_EQ(Number(n) % 2, kOddPushes.count(n) != 0 ? 1 : 0) << n;
}

TEST(OpcodeRegistry, PushesAndLoneRequestsLeaveTheirNeighbourFree) {
  const std::set<int> used = AllNumbers();
  for (const auto& n : kPushes) {
    if (kOddPushes.count(n) != 0) continue;
    // The odd number below a push is where its request would be.
    // OPCODE_MONTHLY_CARD_GET_MONTHLYCARD_S at 350, for instance, needs 349 to be unused.
    EXPECT_EQ(used.count(Number(n) - 1), 0u) << n << " takes an even number whose odd one is in use";
  }
  for (const auto& n : kLoneRequests) {
    if (kLoneRequestsWithoutGap.count(n) != 0) continue;
    // OPCODE_UPGRADE_ENERGYCORE_C at 469 needs 470 to be free, and the next request,
    // OPCODE_MERGE_ENERGYCORE_C, comes at 471.
    EXPECT_EQ(used.count(Number(n) + 1), 0u) << n << " has no answer, yet its answer's number is in use";
  }
}

TEST(OpcodeRegistry, AscendsButForTheSeaShellCouple) {
  const EnumDescriptor* e = Registry();
  std::vector<std::string> declared;
  std::vector<std::pair<int, std::string>> sorted;
  for (int i = 0; i < e->value_count(); ++i) {
    declared.push_back(e->value(i)->name());
    sorted.emplace_back(e->value(i)->number(), e->value(i)->name());
  }
  // Pairs compare by number first; the name would decide only between equal numbers.
  std::sort(sorted.begin(), sorted.end());
  std::vector<std::string> moved;
  // Dropping the couple from both orders leaves them equal; with it they differ.
  std::vector<std::string> declared_rest;
  std::vector<std::string> sorted_rest;
  for (const auto& n : declared) {
    if (kSeaShellCouple.count(n) == 0) declared_rest.push_back(n);
  }
  for (const auto& [num, n] : sorted) {
    if (kSeaShellCouple.count(n) == 0) sorted_rest.push_back(n);
  }
  EXPECT_EQ(declared_rest, sorted_rest);
  std::vector<std::string> sorted_names;
  for (const auto& [num, n] : sorted) sorted_names.push_back(n);
  // Keeps the exception honest: if the couple were moved to its numerical place, this would fail
  // and the special case could go.
  EXPECT_NE(declared, sorted_names);

  // Gives an index into the declaration order, or the full size for a name that is not there.
  const auto at = [&](const std::string& n) {
    return std::find(declared.begin(), declared.end(), n) - declared.begin();
  };
  // Together these two lines fix the couple's place exactly, between the last name before it and
  // the first one after it.
  EXPECT_EQ(at("OPCODE_SEASHELL_SEASHELLMESSAGE_C"), at("OPCODE_SEASHELL_GETGIFT_S") + 1);
  EXPECT_EQ(at("OPCODE_HITBEAST_INFO_C"), at("OPCODE_SEASHELL_SEASHELLMESSAGE_S") + 1);
  EXPECT_EQ(Number("OPCODE_SEASHELL_SEASHELLMESSAGE_C"), 3171);
  EXPECT_EQ(Number("OPCODE_SEASHELL_SEASHELLMESSAGE_S"), 3172);
}

TEST(OpcodeRegistry, KeepsClearOfTheFeatureListsNumbers) {
  const std::set<int> used = AllNumbers();
  // The task list and the alliance list use the same number space without
  // registry names.
  for (int n = 301; n <= 324; ++n) EXPECT_EQ(used.count(n), 0u) << n;
  // Both ends are included, and the two league names below must lie on either side of this range.
  for (int n = 523; n <= 600; ++n) EXPECT_EQ(used.count(n), 0u) << n;
  EXPECT_EQ(Number("OPCODE_LCL_GET_HELP_INFO_C"), 4257);
  EXPECT_EQ(Number("OPCODE_LCL_GET_HELP_INFO_S"), 4258);
  EXPECT_LT(Number("OPCODE_LEAGUE_START"), 523);
  EXPECT_GT(Number("OPCODE_LEAGUE_END"), 600);
}

// Plain pointers are enough here, as the table holds string literals, which last for the whole
// run.
struct Fixed {
  const char* name;
  int number;
};

// Numbers that the game uses, among them the ones derived from their
// couple partner, the page-independent pushes and the feature-list overlaps.
const Fixed kFixed[] = {
    {"OPCODE_GET_USER_BASIC_INFORET_S", 4},
    {"OPCODE_TRAIN_DISCIPLERET_S", 12},
    {"OPCODE_GET_USER_BATTLE_ARRAY_INFO_C", 19},
    {"OPCODE_GET_USER_BATTLE_ARRAY_INFORET_S", 20},
    {"OPCODE_ADD_VITALITY_C", 65},
    {"OPCODE_GET_USER_FRIENDS_INFO_C", 85},
    {"OPCODE_GET_USER_FRIENDS_INFORET_S", 86},
    {"OPCODE_DISPOSE_USER_SYSMSG_INFO_C", 91},
    {"OPCODE_DISPOSE_USER_SYSMSG_INFORET_S", 92},
    {"OPCODE_DISPOSE_USER_FRIENDS_INFO_C", 93},
    {"OPCODE_GET_ADVENTURE_INFO_C", 105},
    {"OPCODE_GET_ADVENTURE_INFORET_S", 106},
    {"OPCODE_USER_BATTLE_C", 107},
    {"OPCODE_USER_BATTLERET_S", 108},
    {"OPCODE_HANDBOOK_INFO_C", 133},
    {"OPCODE_HANDBOOK_INFORET_S", 134},
    {"OPCODE_CHANE_NAME_C", 180},
    {"OPCODE_CHANE_NAMERET_S", 181},
    {"OPCODE_SHOW_USER_BATTLE_C", 217},
    {"OPCODE_SHOW_USER_BATTLERET_S", 218},
    {"OPCODE_GODDESS_REBATE_ADD_RET", 223},
    {"OPCODE_CONVERT_INFO_C", 237},
    {"OPCODE_TRANSPORTMINE_INVITEESCORT_C", 255},
    {"OPCODE_TRANSPORTMINE_INVITEESCORTRET_S", 256},
    {"OPCODE_TRANSPORT_SNATCHRET_S", 270},
    {"OPCODE_TRANSPORT_ARRIVED_REWARDRAT_S", 288},
    {"OPCODE_TURN_PLATE_LIMIT_ITEM_INFO_C", 341},
    {"OPCODE_MONTHLY_CARD_GET_MONTHLYCARD_S", 350},
    {"OPCODE_TURN_PLATE_SHOP_REFRESH_C", 351},
    {"OPCODE_FINAL_TRIAL_FIGHTRET_S", 386},
    {"OPCODE_FINAL_TRIAL_FIGHTRET_NO_MORE_TIME_S", 388},
    {"OPCODE_FINAL_TRIAL_FIGHTEND_C", 389},
    {"OPCODE_LUCKY_EGG_POUND_REWARD_RET_S", 444},
    {"OPCODE_LUCKY_EGG_GET_LEVEL_BOX_REWARD_RET_S", 450},
    {"OPCODE_USER_ENERGYCORE_INFO_C", 461},
    {"OPCODE_USER_ENERGYCORE_INFO_RET_S", 462},
    {"OPCODE_REMOVE_USER_ENERGYCORE_RET_S", 464},
    {"OPCODE_UPGRADE_ENERGYCORE_C", 469},
    {"OPCODE_MERGE_ENERGYCORE_C", 471},
    {"OPCODE_USER_NOXPOD_SEED_INFO_C", 483},
    {"OPCODE_USER_NOXPOD_SEED_INFO_RET_S", 484},
    {"OPCODE_3V3_BATTLE_STATUS_C", 749},
    {"OPCODE_GOT_REWARDS", 1002},
    {"OPCODE_PET_INFO_C", 1071},
    {"OPCODE_PET_INFO_S_RET", 1072},
    {"OPCODE_PET_TRIAL_INFO_C", 1085},
    {"OPCODE_PET_TRIAL_INFO_S_RET", 1086},
    {"OPCODE_PET_TRIAL_QUICK_PUT_S_RET", 1122},
    {"OPCODE_NOTIFICATION_C", 1513},
    {"OPCODE_NOTIFICATION_S", 1514},
    {"OPCODE_PARASITIC_C", 1515},
    {"OPCODE_PARASITIC_S", 1516},
    {"OPCODE_WEEK_CARD_GET_WEEKCARD_S", 2135},
    {"OPCODE_DEEP_MERE_BROADCAST_S", 2154},
    {"OPCODE_DEEP_MERE_REFRESH_SHOP_S", 2156},
    {"OPCODE_PING_FROM_SERVER_S_RET", 2158},
    {"OPCODE_PING_FROM_CLIENT_C", 2159},
    {"OPCODE_COSAIRE_CHANGE_PAINTSUIT_S_RET", 2180},
    {"OPCODE_SHIP_INSTRUCTION_COMPLETE_C", 2181},
    {"OPCODE_PET_SKILL_SCRAP_BUILD_S", 3190},
    {"OPCODE_BULL_FIGHT_RANK_FIGHT_C", 3185},
    {"OPCODE_NEW_SNATCH_BASICINFO_C", 4001},
    {"OPCODE_NEW_SNATCH_BASICINFO_S", 4002},
    {"OPCODE_CSSB_GET_BATTLE_INFO_C", 4083},
    {"OPCODE_CSSB_ROUND_BATTLE_INFO_S", 4084},
    {"OPCODE_CSSB_ELIMI_BATTLE_INFO_S", 4086},
    {"OPCODE_NOXPOD_AWAKE_C", 4017},
    {"OPCODE_VANTASTEP_RESOLVE_S", 4316},
};

// The other rules are mostly relative: a couple moved up by two into free numbers would keep its
// parity, pairing and perhaps its order. This table ties names to absolute numbers and would catch
// that. Its entries need no particular order.
TEST(OpcodeRegistry, KnownNumbers) {
  for (const auto& f : kFixed) EXPECT_EQ(Number(f.name), f.number) << f.name;
}

}  // namespace
