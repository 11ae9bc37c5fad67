#pragma once
// The player the page checks play, and the answers a server gives him: far
// along (every number of the basic record 99), holding records 1 to 3 of
// every kind of data (record k carries k in its numbers), rows 1 to 3 of
// every typed table, and alliance 1. The page checks and the scenario
// command `checks-player` start the same player, so a finding replays as a
// scenario.
//
// Answers come in rounds: in round r (0 to 3) every number of a full answer
// outside a list is r and every enum its r-th value (wrapping), so that a
// success and a failure both come; every list holds rows 1 to 3, row k
// carrying k in its numbers, so that the ids in it name the player's
// records. A round holds for a whole run.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <string>

#include "framework/FeatureLayer.h"
#include "headless/HeadlessHost.h"

namespace checks {

// The clock the player starts at (seconds since 1970).
constexpr std::int64_t kNow = 1767000000;
constexpr int kRounds = 4;

// Only the fields a message must carry, every number in them non-zero: what
// a terse server sends when it leaves every optional field out.
void fillRequired(google::protobuf::Message& m, int depth = 0);
// Sets (or, repeated, adds) an integer field of any width to v, cut to it
// as a wire value is; false for a field that holds no integer.
bool setInteger(google::protobuf::Message& m, const google::protobuf::FieldDescriptor* f, std::int64_t v);
// Every field, optional ones too, with the one number (texts its digits;
// repeated fields one element) and every enum its `enumIndex`-th value,
// wrapping; `only` limits it to that field.
void fillAll(google::protobuf::Message& m, std::int64_t v, int enumIndex = 0, int depth = 0,
             const google::protobuf::FieldDescriptor* only = nullptr);
// Every field: outside a list the number v and every enum its
// `enumIndex`-th value; every list rows 1 to 3, row k filled the same way
// with k.
void fillRows(google::protobuf::Message& m, std::int64_t v, int enumIndex, int depth = 0);

// The encodings of a message of the type: with its required fields alone,
// and in full for the round. Empty for a type that is not built.
std::string terseAnswer(const std::string& type);
std::string roundAnswer(const std::string& type, int round);

// The player's records and table rows, set before the layer starts.
void holdFixture(headless::HeadlessHost& host);
// The player's alliance: alliance 1, every number of its record 1, as its
// info answer leaves it; once the layer has started.
void holdAlliance(fl::FeatureLayer& layer);
// The clock, the records and rows, the layer's start through its first
// tick, the alliance, and the main menu: where every check starts.
void startAsThePlayer(headless::HeadlessHost& host, fl::FeatureLayer& layer);

}  // namespace checks
