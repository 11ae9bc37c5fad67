// Every page holds exactly what its answer table declares while it is open,
// and nothing once its exit has run, whatever the host does with its
// container afterwards. A page added to the layer is checked without editing
// this file: the pages are the registered modules and the catalogue's tables.
#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "framework/runtime/Answers.h"
#include "framework/tests/runtime_fixture.h"

namespace rt {
namespace {

constexpr int kShards = 4;

std::string listed(const std::vector<int>& opcodes) {
  std::ostringstream out;
  for (std::size_t i = 0; i < opcodes.size(); ++i) out << (i ? " " : "") << opcodes[i];
  return out.str();
}

class AnswerTables : public RuntimeTest, public ::testing::WithParamInterface<int> {
 protected:
  void SetUp() override {
    startLayer();
    enterMainMenu();
  }

  // Every page name: the registered modules and every page with a table.
  std::vector<std::string> pages() {
    std::set<std::string> names;
    for (const std::string& name : fl::productRegistry().names()) names.insert(name);
    if (const fl::AnswerCatalogue* catalogue = layer.module<fl::AnswerCatalogue>())
      for (const fl::Answers* table : catalogue->all()) names.insert(table->page());
    return {names.begin(), names.end()};
  }

  void check(const std::string& name) {
    SCOPED_TRACE(name);
    const fl::AnswerCatalogue* catalogue = layer.module<fl::AnswerCatalogue>();
    ASSERT_NE(catalogue, nullptr);
    host.pushPage(name);
    const fl::Answers* table = catalogue->of(name);
    if (!table) {
      EXPECT_EQ(listed(host.heldOpcodesOf(name)), "") << name << " holds opcodes without an answer table";
    } else {
      std::set<int> standing, declared;
      for (const fl::Answers::Answer& a : table->answers()) {
        declared.insert(a.opcode);
        if (!a.oneShot) standing.insert(a.opcode);
      }
      // Given its first answer, as a page is once its opening request is answered.
      for (const fl::Answers::Answer& a : table->answers()) {
        if (a.oneShot) continue;
        host.deliverPacket(a.opcode, "");
        break;
      }
      if (host.findPage(name)) {
        const std::vector<int> held = host.heldOpcodesOf(name);
        for (int op : standing)
          EXPECT_NE(std::find(held.begin(), held.end(), op), held.end()) << name << " does not hold " << op;
        for (int op : held) {
          EXPECT_TRUE(declared.count(op)) << name << " holds " << op << ", which its table does not declare";
          EXPECT_TRUE(!declared.count(op) || standing.count(op) || table->asked(op))
              << name << " holds the one-shot " << op << ", which nothing asked for";
        }
      }
    }
    if (host.findPage(name)) host.popPage(name);
    host.tick();
    EXPECT_EQ(listed(host.heldAtExit(name)), "") << name << " still holds these once its exit has run";
  }
};

TEST_P(AnswerTables, EveryPageHoldsItsTableWhileOpenAndNothingOnceItHasLeft) {
  int index = 0;
  for (const std::string& name : pages())
    if (index++ % kShards == GetParam()) check(name);
}

INSTANTIATE_TEST_SUITE_P(Shard, AnswerTables, ::testing::Range(0, kShards));

}  // namespace
}  // namespace rt
