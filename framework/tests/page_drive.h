#pragma once
// What the layer-wide page tests share: every page by name, the answers a
// terse or a careless server sends, and the taps a page's press table offers.
#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "checks/CheckPlayer.h"
#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Messages.h"
#include "framework/runtime/Presses.h"
#include "headless/HeadlessHost.h"
#include "layer/AllFeatures.h"

namespace rt::drive {

using google::protobuf::Descriptor;
using google::protobuf::FieldDescriptor;
using google::protobuf::Message;

// Every page name: the registered modules and every page with an answer table.
inline std::vector<std::string> allPages(fl::FeatureLayer& layer) {
  std::set<std::string> names;
  for (const std::string& name : fl::productRegistry().names()) names.insert(name);
  if (const fl::AnswerCatalogue* catalogue = layer.module<fl::AnswerCatalogue>())
    for (const fl::Answers* table : catalogue->all()) names.insert(table->page());
  return {names.begin(), names.end()};
}

using checks::fillAll;
using checks::fillRequired;
using checks::fillRows;
using checks::holdAlliance;
using checks::holdFixture;
using checks::kNow;
using checks::setInteger;

inline std::string encode(const Message& m) { return m.SerializePartialAsString(); }
inline std::string requiredOnlyEncoding(const std::string& type) { return checks::terseAnswer(type); }

// The kinds of answer a page check sends, each named for its findings.
struct AnswerKind {
  const char* name;
  std::string (*encode)(const std::string& type);
};
inline std::string allFieldsAt(const std::string& type, std::int64_t v) {
  auto m = fl::msg::make(type);
  if (!m) return {};
  fillAll(*m, v);
  return encode(*m);
}
// A full answer of round r: every number outside a list r, every enum its
// r-th value, every list rows 1 to 3 (checks/CheckPlayer.h).
inline std::string rowsEncoding(const std::string& type, std::int64_t round) {
  return checks::roundAnswer(type, static_cast<int>(round));
}
inline const std::vector<AnswerKind>& answerKinds() {
  static const std::vector<AnswerKind> kinds = {
      {"without its optional fields", requiredOnlyEncoding},
      {"with every number 0", [](const std::string& t) { return allFieldsAt(t, 0); }},
      {"with every number -5", [](const std::string& t) { return allFieldsAt(t, -5); }},
      {"with every number at the end of its range",
       [](const std::string& t) { return allFieldsAt(t, std::int64_t{9223372036854775807}); }},
      // A full answer: every list rows 1 to 3, whose ids name the fixture's records.
      {"with rows 1 to 3 in every list", [](const std::string& t) { return rowsEncoding(t, 3); }},
      // Every time (and count) a minute after the checks' clock.
      {"with every number a minute from now", [](const std::string& t) { return allFieldsAt(t, kNow + 60); }},
  };
  return kinds;
}

// The full answers of the rounds (checks/CheckPlayer.h): every number
// outside a list r, every enum its r-th value, every list rows 1 to 3.
inline const AnswerKind& fullIn(int round) {
  static const AnswerKind kinds[checks::kRounds] = {
      {"in full, round 0", [](const std::string& t) { return rowsEncoding(t, 0); }},
      {"in full, round 1", [](const std::string& t) { return rowsEncoding(t, 1); }},
      {"in full, round 2", [](const std::string& t) { return rowsEncoding(t, 2); }},
      {"in full, round 3", [](const std::string& t) { return rowsEncoding(t, 3); }},
  };
  return kinds[((round % checks::kRounds) + checks::kRounds) % checks::kRounds];
}

// The kinds the checks name: the terse answer, the full one (of round 3),
// and the full one whose times lie a minute ahead.
inline const AnswerKind& terse() { return answerKinds().front(); }
inline const AnswerKind& full() { return answerKinds()[4]; }
inline const AnswerKind& aMinuteAhead() { return answerKinds()[5]; }

// The message type a table declares for an answer; empty when it has none.
inline std::string typeOf(const fl::Answers::Answer& a) {
  if (!a.make) return {};
  auto m = a.make();
  return m ? m->GetTypeName() : std::string{};
}

// A tap the checks can make: a callback of the page's press table, a
// family's members each, on the page or on a row of the list it names.
struct Tap {
  std::string callback;
  fl::Presses::Role role = fl::Presses::Role::Plain;
  fl::Presses::Rows rows = fl::Presses::Rows::None;
  // The list's scroll view, or the control a row's containers stand under.
  std::string where;
  // A row's: on the list's first row or on its last.
  bool lastRow = false;

  bool onRow() const { return rows != fl::Presses::Rows::None; }
  std::string name() const {
    return onRow() ? callback + (lastRow ? " on the last row of " : " on the first row of ") + where : callback;
  }
};

// Every tap a page's press table declares, in the table's order.
inline std::vector<Tap> tapsOf(fl::FeatureLayer& layer, const std::string& page) {
  const fl::PressCatalogue* catalogue = layer.module<fl::PressCatalogue>();
  const fl::Presses* table = catalogue ? catalogue->of(page) : nullptr;
  std::vector<Tap> out;
  if (!table) return out;
  for (const fl::Presses::Press& p : table->presses())
    for (std::string& name : p.names()) out.push_back(Tap{std::move(name), p.role, p.rows, p.where});
  return out;
}

// Pops the pushed pages down to `holder` (all of them when it is not on the
// stack), however many a page stacked; false when a pop no longer shortens
// the stack (a page that pushes itself again as it leaves).
inline bool popDownTo(headless::HeadlessHost& host, const std::string& holder) {
  for (int stuck = 0; stuck < 3;) {
    const std::vector<std::string> pushed = host.pushedPages();
    if (pushed.empty() || pushed.back() == holder) return true;
    host.popPage(pushed.back());
    stuck = host.pushedPages().size() < pushed.size() ? 0 : stuck + 1;
  }
  return false;
}

// Back to the main menu with nothing pushed over it; false as popDownTo.
inline bool toMainMenu(headless::HeadlessHost& host) {
  const bool emptied = popDownTo(host, "");
  if (host.mainPageName() != "MainPage") host.showPage("MainPage");
  host.tick();
  return emptied;
}

// The same taps, each row's on the first row and on the last.
inline std::vector<Tap> withLastRows(std::vector<Tap> taps) {
  const std::size_t n = taps.size();
  for (std::size_t i = 0; i < n; ++i)
    if (taps[i].onRow()) {
      Tap last = taps[i];
      last.lastRow = true;
      taps.push_back(std::move(last));
    }
  return taps;
}

}  // namespace rt::drive
