// The containers that are no page of their own, opened as the player opens
// them (drive::openers in page_openers.h): each opens, its module takes the
// first press its table declares, and it leaves; and every name the page
// checks list that the host cannot push as a page of its own has a row, so
// that the next such name is driven too.
#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "framework/tests/page_drive.h"
#include "framework/tests/page_openers.h"
#include "framework/tests/runtime_fixture.h"

namespace rt {
namespace {

using drive::Opener;
using drive::Road;

// What the layer has done that a player could see or the server receive:
// its node writes, requests, page moves, messages, timelines, posts.
using Trace = std::tuple<std::uint64_t, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t, std::size_t,
                         std::size_t>;

class PageOpeners : public RuntimeTest {
 protected:
  void SetUp() override {
    host.setTime(drive::kNow);
    startLayer();
    enterMainMenu();
  }

  Trace trace() {
    const headless::Recording& r = rec();
    return {host.writeMark(),    r.sent.size(),   r.pageChanges.size(), r.msgboxes.size(),
            r.animations.size(), r.posted.size(), r.guides.size(),      r.sounds.size()};
  }

  const fl::Presses* pressesOf(const std::string& page) {
    const fl::PressCatalogue* catalogue = layer.module<fl::PressCatalogue>();
    return catalogue ? catalogue->of(page) : nullptr;
  }

  // The container a press of the table goes to once `opened` is open: the
  // opened container itself, or for a press under a control, the container
  // under it (the opened one when it stands there), or a list's first row.
  host::PageContainer* tapTarget(const Opener& o, host::PageContainer& opened, const fl::Presses::Press& p) {
    if (p.rows == fl::Presses::Rows::None || o.road == Road::Rows) return &opened;
    if (p.rows == fl::Presses::Rows::List) return host.findCell(opened, 1, p.where);
    host::PageContainer* holder = o.via ? host.findPage(o.via) : &opened;
    if (!holder) return nullptr;
    host::PageContainer* first = host.findUnder(*holder, p.where, 1);
    for (int copy = 1; copy <= 16; ++copy) {
      host::PageContainer* c = host.findUnder(*holder, p.where, copy);
      if (!c) break;
      if (c == &opened) return c;
    }
    return first;
  }
};

class EachOpener : public PageOpeners, public ::testing::WithParamInterface<std::size_t> {};

TEST_P(EachOpener, OpensAsThePlayerOpensItTakesItsFirstPressAndLeaves) {
  const Opener& o = drive::openers()[GetParam()];
  SCOPED_TRACE(std::string(o.page) + ", opened as " + o.words);
  host::PageContainer* opened = drive::openAsPlayer(host, o);
  ASSERT_NE(opened, nullptr) << o.page << " did not open";
  EXPECT_EQ(drive::findOpened(host, o), opened);
  // A tab in view leaves the hub's other tabs out of it.
  if (o.road == Road::Tab && o.press) {
    for (const Opener& other : drive::openers()) {
      if (&other == &o || other.road != Road::Tab || !other.press || std::string(other.via) != o.via) continue;
      EXPECT_EQ(drive::findOpened(host, other), nullptr) << other.page << " is in view beside " << o.page;
    }
  }
  const std::uint64_t serial = host.serialOf(*opened);

  // Its module gets its events: the first press of its table does something
  // there, where a press no table declares does nothing.
  if (const fl::Presses* table = pressesOf(o.page); table && !table->empty()) {
    const fl::Presses::Press& first = table->presses().front();
    const std::string callback = first.names().front();
    host::PageContainer* target = tapTarget(o, *opened, first);
    ASSERT_NE(target, nullptr) << "nothing to press " << callback << " on";
    Trace before = trace();
    host.press(*target, "onNoPressOfAnyTable");
    ASSERT_EQ(trace(), before) << "a press no table declares changed what " << host.describe(target) << " shows";
    host.press(*target, callback);
    EXPECT_NE(trace(), before) << callback << " on " << host.describe(target) << " did not reach " << o.page;
    host.tick();
  }

  drive::leave(host, o);
  if (!o.stays) {
    EXPECT_EQ(drive::findOpened(host, o), nullptr) << o.page << " is still open after the player left";
    // What left does not come back by itself.
    host.advance(3600);
    host.tick();
    EXPECT_EQ(drive::findOpened(host, o), nullptr) << o.page << " came back an hour after the player left";
    return;
  }
  // It outlives its leaving: the next opening puts a new one in its place.
  host::PageContainer* again = drive::openAsPlayer(host, o);
  ASSERT_NE(again, nullptr) << o.page << " did not open again";
  EXPECT_NE(host.serialOf(*again), serial) << o.page << ": " << o.stays;
}

INSTANTIATE_TEST_SUITE_P(Row, EachOpener, ::testing::Range<std::size_t>(0, drive::openers().size()),
                         [](const ::testing::TestParamInfo<std::size_t>& row) {
                           return std::string(drive::openers()[row.param].page);
                         });

// A name the checks push that comes out a placeholder, though the layer
// keeps a press or an answer table under it or the host makes it itself, is
// reached only through its row; and a row names what the checks list and
// the host cannot push.
TEST_F(PageOpeners, EveryNameTheHostCannotPushAsAPageOfItsOwnHasARow) {
  const fl::ModuleRegistry& registry = fl::productRegistry();
  const fl::AnswerCatalogue* answers = layer.module<fl::AnswerCatalogue>();
  ASSERT_NE(answers, nullptr);
  const std::vector<std::string> pages = drive::allPages(layer);
  std::set<std::string> placeholders;
  for (const std::string& name : pages) {
    host.pushPage(name);
    host.tick();
    if (host.isNativePage(name)) placeholders.insert(name);
    EXPECT_TRUE(drive::toMainMenu(host)) << name << " cannot be popped";
  }
  for (const std::string& name : placeholders) {
    const bool declares = pressesOf(name) || answers->of(name) || registry.isHostCreated(name);
    if (!declares) continue;
    EXPECT_NE(drive::openerOf(name), nullptr)
        << name << " is no page of its own the host can push, and has no row saying how the player opens it";
  }
  std::set<std::string> rows;
  for (const Opener& o : drive::openers()) {
    EXPECT_TRUE(rows.insert(o.page).second) << o.page << " has two rows";
    EXPECT_TRUE(std::find(pages.begin(), pages.end(), o.page) != pages.end())
        << o.page << " has a row but the checks do not list it";
    EXPECT_TRUE(placeholders.count(o.page)) << o.page << " has a row but the host pushes it as a page of its own";
    EXPECT_FALSE(std::string(o.words).empty()) << o.page << " has a row without the words that open it";
  }
}

// A tutorial stopped while its next step is on its way stays stopped: the
// step does not bring it back, nor its completion a second time.
TEST_F(PageOpeners, AShipTutorialStoppedBetweenStepsStaysStopped) {
  const Opener* o = drive::openerOf("ShipInstructionSys");
  ASSERT_NE(o, nullptr);
  host::PageContainer* overlay = drive::openAsPlayer(host, *o);
  ASSERT_NE(overlay, nullptr);
  host.press(*overlay, "onNext");
  host.tick();
  host.press(*overlay, "stopTeach");
  host.tick();
  drive::openers_detail::answer(host, "DecisionPage", "onYes");
  ASSERT_FALSE(host.mainFrame().getInstructionNode().isVisible());
  const std::size_t sent = rec().sent.size();
  host.advance(2);
  EXPECT_FALSE(host.mainFrame().getInstructionNode().isVisible());
  EXPECT_EQ(rec().sent.size(), sent);
}

}  // namespace
}  // namespace rt
