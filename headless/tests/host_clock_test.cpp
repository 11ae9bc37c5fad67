// The headless host's clocks: actions, timers, scheduled functions and moves run
// on the virtual clock, stopping at every moment something comes due.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "headless/HeadlessHost.h"
#include "headless/HeadlessNodes.h"
#include "host/IdIndex.h"
#include "host/Motion.h"
#include "recording_runtime.h"


namespace {

using headless::HeadlessHost;
using headless_tests::RecordingRuntime;

TEST(HeadlessClock, ActionsTimersAndScheduledFunctionsRunOnTheVirtualClock) {
  HeadlessHost h;
  h.setTime(1000);
  auto node = h.createNode();
  int called = 0;
  node->runAction(host::Action::sequence({host::Action::moveTo(2, {10, 20}), host::Action::callFunc([&] { ++called; })}));
  h.tick();
  EXPECT_EQ(called, 0);
  h.advance(1);
  EXPECT_FLOAT_EQ(node->getPosition().x, 5);
  h.advance(1);
  EXPECT_EQ(called, 1);
  EXPECT_FLOAT_EQ(node->getPosition().y, 20);
  h.advance(5);
  EXPECT_EQ(called, 1);
  EXPECT_EQ(node->numberOfRunningActions(), 0);

  h.timers().createTimeCalcultor("k", 30);
  h.advance(20);
  EXPECT_DOUBLE_EQ(h.timers().getTimeLeft("k"), 10);
  EXPECT_EQ(h.gamePrecedure().getServerTime(), 1027);

  int fired = 0;
  int id = h.scheduler().scheduleScriptFunc([&](double) { ++fired; }, 2, false);
  h.advance(7);
  EXPECT_EQ(fired, 3);
  h.scheduler().unscheduleScriptEntry(id);
  h.advance(7);
  EXPECT_EQ(fired, 3);
}

TEST(HeadlessClock, ANodeWithSeveralNewActionsStepsOnce) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  auto later = [&](double seconds) {
    node->runAction(host::Action::sequence({host::Action::delay(seconds), host::Action::callFunc([&] { ++calls; })}));
  };
  later(30);
  h.advance(1);
  later(30);
  later(2.1);
  h.advance(2);
  EXPECT_EQ(calls, 0);
  h.advance(0.1);
  EXPECT_EQ(calls, 1);
}

TEST(HeadlessClock, ATurnByAddsItsAngleToTheRotationOverItsTime) {
  HeadlessHost h;
  auto node = h.createNode();
  node->setRotation(300);
  node->runAction(host::Action::sequence({host::Action::rotateBy(1, 90), host::Action::rotateBy(0.5, 45)}));
  h.advance(0.5);
  EXPECT_FLOAT_EQ(node->getRotation(), 345);
  h.advance(1);
  EXPECT_FLOAT_EQ(node->getRotation(), 435);
}

TEST(HeadlessClock, ARepeatForeverWithAnInstantBodyDoesNotLoop) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  node->runAction(host::Action::repeatForever(host::Action::callFunc([&] { ++calls; })));
  h.tick(3);
  EXPECT_EQ(calls, 3);
  node->stopAllActions();
  h.tick();
  EXPECT_EQ(calls, 3);
}

// A body shorter than anything a step can count still runs its number of turns.
TEST(HeadlessClock, ARepeatOfAVeryShortBodyRunsItsTurns) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  node->runAction(host::Action::repeat(
      host::Action::sequence({host::Action::delay(1e-300), host::Action::callFunc([&] { ++calls; })}), 3));
  h.advance(1);
  EXPECT_EQ(calls, 3);
}

TEST(HeadlessClock, AClockAtTheEndOfTheRangeReadsAsThatEnd) {
  HeadlessHost h;
  h.setTime(std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(h.gamePrecedure().getServerTime(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(h.gamePrecedure().getLocalTime(), std::numeric_limits<std::int64_t>::max());
}

TEST(HeadlessClock, AJumpArcsOverAnEvenMove) {
  HeadlessHost h;
  auto node = h.createNode();
  node->setPosition({0, 0});
  node->runAction(host::Action::jumpBy(1, {100, 40}, 250, 1));
  h.tick();
  h.advance(0.5);
  // Half-way: half the move, and the arc at its top.
  EXPECT_FLOAT_EQ(node->getPosition().x, 50);
  EXPECT_FLOAT_EQ(node->getPosition().y, 20 + 250);
  h.advance(0.5);
  EXPECT_FLOAT_EQ(node->getPosition().x, 100);
  EXPECT_FLOAT_EQ(node->getPosition().y, 40);
  EXPECT_EQ(node->numberOfRunningActions(), 0);
}

TEST(HeadlessClock, PausedActionsWaitWhereTheyStand) {
  HeadlessHost h;
  auto node = h.createNode();
  int called = 0;
  node->runAction(host::Action::sequence({host::Action::moveTo(2, {20, 0}), host::Action::callFunc([&] { ++called; })}));
  h.tick();
  h.advance(1);
  node->pauseSchedulerAndActions();
  h.advance(5);
  EXPECT_FLOAT_EQ(node->getPosition().x, 10);
  EXPECT_EQ(called, 0);
  node->resumeSchedulerAndActions();
  h.advance(1);
  EXPECT_FLOAT_EQ(node->getPosition().x, 20);
  EXPECT_EQ(called, 1);
}


// --- the clock stops at every due time

// One link of a chain: after `seconds`, by the means named, the next link
// starts from the moment this one came due.
enum class Means { Action, Scheduled, Eased, OtherNode };
struct Link {
  Means means;
  double seconds;
};

struct ChainCase {
  const char* name;
  std::vector<Link> links;
};

// Runs a chain on a fresh host and returns the host's running clock at each
// link's call; `advances` are the steps the test drives the clock in.
std::vector<double> runChain(const std::vector<Link>& links, const std::vector<double>& advances) {
  HeadlessHost h;
  auto a = h.createNode(), b = h.createNode();
  std::vector<double> calls;
  std::function<void(std::size_t)> start = [&](std::size_t i) {
    if (i >= links.size()) return;
    auto next = [&, i] {
      calls.push_back(h.gamePrecedure().getTotalTime());
      start(i + 1);
    };
    const Link& l = links[i];
    switch (l.means) {
      case Means::Action:
      case Means::OtherNode:
        (l.means == Means::Action ? a : b)
            ->runAction(host::Action::sequence({host::Action::delay(l.seconds), host::Action::callFunc(next)}));
        break;
      case Means::Scheduled: {
        auto id = std::make_shared<int>(0);
        *id = h.scheduler().scheduleScriptFunc(
            [&, id, next](double) {
              h.scheduler().unscheduleScriptEntry(*id);
              next();
            },
            l.seconds, false);
        break;
      }
      case Means::Eased:
        dynamic_cast<host::EasedMotion&>(*a).runEasedMoveBy(l.seconds, {10, 0}, 2, true, next);
        break;
    }
  };
  start(0);
  for (double d : advances) h.advance(d);
  return calls;
}

TEST(HeadlessClock, ChainedDelaysRunAtTheirOwnTimesHoweverTheClockIsAdvanced) {
  const ChainCase cases[] = {
      {"reveals a tenth apart", {{Means::Action, 0.1}, {Means::Action, 0.1}, {Means::Action, 0.1}, {Means::Action, 0.1}}},
      {"a slide, then a long animation with sounds",
       {{Means::Action, 0.5}, {Means::Action, 1.2}, {Means::Action, 3.4}, {Means::Action, 3.6}}},
      {"scheduled functions", {{Means::Scheduled, 0.3}, {Means::Scheduled, 0.3}, {Means::Scheduled, 2.5}}},
      {"eased moves", {{Means::Eased, 0.5}, {Means::Eased, 0.25}, {Means::Eased, 1.75}}},
      {"every kind in turn",
       {{Means::Action, 0.1}, {Means::Scheduled, 0.7}, {Means::Eased, 0.2}, {Means::OtherNode, 1.5},
        {Means::Action, 0.05}, {Means::Scheduled, 0.45}}},
      {"across two nodes", {{Means::OtherNode, 0.3}, {Means::Action, 0.3}, {Means::OtherNode, 0.3}}},
      {"longer than the clock's longest step", {{Means::Action, 2.5}, {Means::Scheduled, 1.5}, {Means::Action, 8.2}}},
  };
  for (const auto& c : cases) {
    std::vector<double> due;
    double at = 0;
    for (const Link& l : c.links) due.push_back(at += l.seconds);
    const double total = at + 1;
    std::vector<double> split(static_cast<std::size_t>(total / 0.05 + 0.5), 0.05);
    const std::vector<double> once = runChain(c.links, {total});
    const std::vector<double> steps = runChain(c.links, split);
    ASSERT_EQ(once.size(), due.size()) << c.name;
    ASSERT_EQ(steps.size(), due.size()) << c.name;
    for (std::size_t i = 0; i < due.size(); ++i) {
      EXPECT_NEAR(once[i], due[i], 1e-9) << c.name << ", link " << i + 1 << " in one advance";
      EXPECT_NEAR(steps[i], due[i], 1e-6) << c.name << ", link " << i + 1 << " in steps of 50ms";
    }
  }
}

// The server and device clocks end where one step would leave them, however
// many moments the advance stopped at.
TEST(HeadlessClock, ManyStopsLeaveTheClocksWhereOneStepWould) {
  HeadlessHost h;
  h.setTime(1700000000);
  auto node = h.createNode();
  std::vector<std::int64_t> seen;
  node->runAction(host::Action::repeat(
      host::Action::sequence({host::Action::delay(0.1), host::Action::callFunc([&] {
                                seen.push_back(h.gamePrecedure().getServerTime());
                              })}),
      30));
  h.advance(3);
  ASSERT_EQ(seen.size(), 30u);
  EXPECT_EQ(seen.front(), 1700000000);
  EXPECT_EQ(seen.back(), 1700000003);
  EXPECT_EQ(h.gamePrecedure().getServerTime(), 1700000003);
  EXPECT_EQ(h.gamePrecedure().getLocalTime(), 1700000003);
  EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 3);
}

// Due times in one advance run in time order, whatever runs them.
TEST(HeadlessClock, WhatComesDueRunsInTimeOrder) {
  HeadlessHost h;
  auto a = h.createNode(), b = h.createNode();
  std::vector<std::string> order;
  auto note = [&](std::string what) { return [&order, what] { order.push_back(what); }; };
  a->runAction(host::Action::sequence({host::Action::delay(0.7), host::Action::callFunc(note("a 0.7"))}));
  b->runAction(host::Action::sequence({host::Action::delay(0.2), host::Action::callFunc(note("b 0.2")),
                                       host::Action::delay(0.6), host::Action::callFunc(note("b 0.8"))}));
  int fired = 0;
  h.scheduler().scheduleScriptFunc([&](double) { order.push_back("every 0.3 #" + std::to_string(++fired)); }, 0.3, false);
  h.advance(1);
  const std::vector<std::string> want = {"b 0.2", "every 0.3 #1", "every 0.3 #2", "a 0.7", "b 0.8", "every 0.3 #3"};
  EXPECT_EQ(order, want);
}

// An instant that starts an instant at the same moment for ever is cut short,
// said in the log, and the clock moves on.
TEST(HeadlessClock, EndlessInstantsAtOneMomentDoNotHoldTheClock) {
  HeadlessHost h;
  auto node = h.createNode();
  int calls = 0;
  std::function<void()> again = [&] {
    ++calls;
    node->runAction(host::Action::callFunc(again));
  };
  node->runAction(host::Action::callFunc(again));
  h.advance(0.5);
  EXPECT_GT(calls, 0);
  EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 0.5);
  const auto& logs = h.recording().logs;
  EXPECT_TRUE(std::any_of(logs.begin(), logs.end(),
                          [](const std::string& l) { return l.find("at one moment; the clock moves on") != std::string::npos; }));
}

// An advance longer than the host plays (a year of days) is refused whole
// with a line that says so: the clocks stay and nothing runs. Before, 2^31 s
// held the driver for some twenty minutes and 2^63 s for ever.
TEST(HeadlessClock, AnAdvancePastAYearIsRefusedAndTheClocksStay) {
  const double kYear = 366.0 * 24 * 60 * 60;
  const struct {
    double seconds;
    const char* said;
  } cases[] = {
      {kYear + 1, "advance of 31622401 s refused"},
      {2147483648.0, "advance of 2147483648 s refused"},
      {9223372036854775808.0, "advance of 9.2233720368548e+18 s refused"},
      {std::numeric_limits<double>::infinity(), "advance of inf s refused"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.said);
    HeadlessHost h;
    h.setTime(1000);
    int calls = 0;
    h.scheduler().scheduleScriptFunc([&](double) { ++calls; }, 0.5, false);
    h.timers().createTimeCalcultor("cool-down", 60);
    h.advance(c.seconds);
    EXPECT_EQ(h.gamePrecedure().getServerTime(), 1000);
    EXPECT_EQ(h.gamePrecedure().getLocalTime(), 1000);
    EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 0);
    EXPECT_DOUBLE_EQ(h.timers().getTimeLeft("cool-down"), 60);
    EXPECT_EQ(calls, 0);
    const auto& logs = h.recording().logs;
    EXPECT_EQ(std::count_if(logs.begin(), logs.end(),
                            [&](const std::string& l) { return l.find(c.said) != std::string::npos; }),
              1);
    // What comes next advances as ever.
    h.advance(1.5);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(h.gamePrecedure().getServerTime(), 1001);
    EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 1.5);
  }
}

// Two days, the longest a scenario waits, still run every due time and end
// exactly that much later, with no refusal.
TEST(HeadlessClock, AnAdvanceOfDaysStillRunsWhatComesDue) {
  HeadlessHost h;
  int calls = 0;
  h.scheduler().scheduleScriptFunc([&](double) { ++calls; }, 3600, false);
  h.advance(2 * 24 * 3600);
  EXPECT_EQ(calls, 48);
  EXPECT_DOUBLE_EQ(h.gamePrecedure().getTotalTime(), 2 * 24 * 3600);
  const auto& logs = h.recording().logs;
  EXPECT_TRUE(std::none_of(logs.begin(), logs.end(),
                           [](const std::string& l) { return l.find("refused") != std::string::npos; }));
}

}  // namespace
