#pragma once
// Whether the contest pages hold their answer tables as declared: opened over
// the current page, a page holds what it held before and its table (one-shots
// only once asked for); left again, it holds what it held before.
#include <set>
#include <string>
#include <vector>

#include "framework/FeatureLayer.h"
#include "framework/runtime/Answers.h"
#include "framework/runtime/Ledger.h"
#include "headless/HeadlessHost.h"

namespace competitions::testing {

// What the pages hold: the ledger's own receiver rightly keeps the opcodes
// the server still owes, whichever page asked.
inline std::set<int> heldNow(const headless::HeadlessHost& h, fl::FeatureLayer& layer) {
  const std::vector<int> opcodes = h.heldOpcodesBesides(layer.ledger().receiver());
  return {opcodes.begin(), opcodes.end()};
}

// The pages that hold other than that, each with what it held; empty when
// every page holds its table.
inline std::vector<std::string> pagesOffTheirTable(headless::HeadlessHost& h, fl::FeatureLayer& layer,
                                                   const std::vector<std::string>& pages) {
  std::vector<std::string> off;
  const fl::AnswerCatalogue* catalogue = layer.module<fl::AnswerCatalogue>();
  if (!catalogue) return {"no answer catalogue"};
  const auto text = [](const std::set<int>& opcodes) {
    std::string t;
    for (int o : opcodes) t += " " + std::to_string(o);
    return t;
  };
  for (const std::string& page : pages) {
    const std::set<int> before = heldNow(h, layer);
    h.pushPage(page);
    std::set<int> expected = before;
    if (const fl::Answers* table = catalogue->of(page))
      for (const fl::Answers::Answer& a : table->answers())
        if (!a.oneShot) expected.insert(a.opcode);
    if (const std::set<int> open = heldNow(h, layer); open != expected) off.push_back(page + " open:" + text(open));
    h.popPage(page);
    if (const std::set<int> after = heldNow(h, layer); after != before) off.push_back(page + " left:" + text(after));
  }
  return off;
}

}  // namespace competitions::testing
