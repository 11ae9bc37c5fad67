/*
 * Checks how durations in seconds become text, how countdown labels follow host timers, and when
 * two moments fall on different days. The formatting tests are tables of seconds and expected
 * strings, and the others set or advance the simulated host's clock before asking. A common rule
 * runs through the formats: a negative or NaN duration reads as one that has just ended.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "common_fixture.h"

namespace {

constexpr double kMinute = 60, kHour = 3600, kDay = 86400;

TEST(commonSecondsToHHMMSS, HoursAreNotWrapped) {
  // Hours take whatever is left over instead of rolling into days: 86400 + 3661 = 90061 seconds is
  // 25 hours, 1 minute and 1 second.
  const std::pair<double, std::string> cases[] = {
      {0, "00:00:00"},
      {59, "00:00:59"},
      {kHour + kMinute + 1, "01:01:01"},
      {kDay - 1, "23:59:59"},
      {kDay + kHour + kMinute + 1, "25:01:01"},
      {100 * kHour, "100:00:00"},
      {9.5, "00:00:09.5"},  // seconds keep their fraction
      // A countdown past its end shows the end, never a negative time.
      {-5, "00:00:00"},
      {-kHour - 1, "00:00:00"},
      {-0.5, "00:00:00"},
      {std::nan(""), "00:00:00"},
      {-HUGE_VAL, "00:00:00"},
  };
  for (const auto& [s, want] : cases) EXPECT_EQ(fl::Common::secondsToHHMMSS(s), want) << s;
}

class commonTime : public commontest::LayerTest {
 protected:
  // One-letter units keep the expected strings short; the end text "over" shows which format has
  // its own wording for zero.
  void SetUp() override {
    host.setLanguage("@Days", "D");
    host.setLanguage("@Hour", "H");
    host.setLanguage("@Minute", "M");
    host.setLanguage("@Second", "S");
    host.setLanguage("@TimeEnd", "over");
  }
};

TEST_F(commonTime, DateStringsWithUnits) {
  // The first format starts at the largest unit that is not zero and then shows all below it,
  // zeros included. The second shows only days and hours, and nothing under an hour. The third
  // shows at most the two largest units that are not zero, so 3725 seconds is "1H2M" with the 5
  // seconds dropped.
  const std::tuple<double, std::string, std::string, std::string> cases[] = {
      // seconds, second2DateString, second2DateHourString, secondToDateXXYY
      {0, "0S", "", "over"},
      {45, "45S", "", "45S"},
      {59, "59S", "", "59S"},
      {60, "1M0S", "", "1M"},
      {2 * kMinute + 5, "2M5S", "", "2M5S"},
      {kHour - 1, "59M59S", "", "59M59S"},
      {kHour, "1H0M0S", "1H", "1H"},
      {kHour + 2 * kMinute + 5, "1H2M5S", "1H", "1H2M"},
      {kDay, "1D0H0M0S", "1D0H", "1D"},
      {kDay + kMinute, "1D0H1M0S", "1D0H", "1D1M"},  // zero hours are skipped, not shown
      {kDay + kHour + kMinute + 1, "1D1H1M1S", "1D1H", "1D1H"},
      {100 * kHour, "4D4H0M0S", "4D4H", "4D4H"},
      // Past the end: the end, not "-1D23H" or a wrapped time.
      {-1, "0S", "", "over"},
      {-kDay - 5, "0S", "", "over"},
      {std::nan(""), "0S", "", "over"},
  };
  for (const auto& [s, date, hours, xxyy] : cases) {
    EXPECT_EQ(common.second2DateString(s), date) << s;
    EXPECT_EQ(common.second2DateHourString(s), hours) << s;
    EXPECT_EQ(common.secondToDateXXYY(s), xxyy) << s;
  }
}

TEST_F(commonTime, TimePartsCountdownLabelsAndTimers) {
  std::vector<std::string> parts;
  // The flag decides whether a zero is written: "0H" is left out and "0M" kept. A negative value
  // is left out even with the flag set.
  fl::Common::appendTimePart(parts, 0, "H", false);
  fl::Common::appendTimePart(parts, 0, "M", true);
  fl::Common::appendTimePart(parts, 3, "S", false);
  fl::Common::appendTimePart(parts, -1, "X", true);
  EXPECT_EQ(parts, (std::vector<std::string>{"0M", "3S"}));

  auto page = host.createContainer("Countdown");
  auto* label = page->getVarLabelBMFont("mTime");
  auto hhmmss = [](double s) { return fl::Common::secondsToHHMMSS(s); };
  // A key without a timer counts as 0 seconds left, so the label shows the end. Without a format
  // function, as in the next call, the text is that of second2DateString.
  common.updateTimeWithKeyAndFormatFunc(page.get(), "NoTimer", "mTime", hhmmss);
  EXPECT_EQ(label->getString(), "00:00:00");
  common.updateTimeWithKeyAndFormatFunc(page.get(), "NoTimer", "mTime");
  EXPECT_EQ(label->getString(), "0S");

  host.timers().createTimeCalcultor("Event", 2 * kHour);
  host.advance(kMinute);
  // The timer follows the host's clock: 7200 - 60 = 7140 seconds remain, which the label below
  // shows as "1H59M".
  EXPECT_EQ(common.getLeftTimeByKey("Event"), 2 * kHour - kMinute);
  EXPECT_EQ(common.getLeftTimeByKey("Nothing"), 0);
  common.updateTimeWithKeyAndFormatFunc(page.get(), "Event", "mTime",
                                        [this](double s) { return common.secondToDateXXYY(s); });
  EXPECT_EQ(label->getString(), "1H59M");

  // A label the layout lacks is skipped without a log line.
  headless::ControlDecl other;
  other.name = "mOther";
  other.kind = host::NodeKind::Label;
  host.declareLayout("NoTime", {other});
  auto strict = host.createContainer("NoTime");
  // The log may already hold lines from earlier steps, so the count before the call is what the
  // count after it is compared with.
  const auto before = logs().size();
  common.updateTimeWithKeyAndFormatFunc(strict.get(), "Event", "mTime", hhmmss);
  EXPECT_EQ(logs().size(), before);
}

TEST_F(commonTime, CrossDayComparesTheHostsDates) {
  host.setTime(1700000000);  // 2023-11-14 22:13:20 UTC
  // With no earlier moment to compare, no day change is reported.
  EXPECT_FALSE(common.isCrossDay(std::nullopt));
  EXPECT_TRUE(common.isCrossDay(1700000000 - kDay));
  EXPECT_FALSE(common.isCrossDay(1700000000 - kHour));
  // Two hours on is 00:13:20 of the next day, while one hour on is 23:13:20 of the same day. The
  // calendar date decides, not the time elapsed.
  EXPECT_TRUE(common.isDifferendDay(1700000000, 1700000000 + 2 * kHour));
  EXPECT_FALSE(common.isDifferendDay(1700000000, 1700000000 + kHour));
  EXPECT_EQ(common.getLocalTime(), 1700000000);
}

}  // namespace
