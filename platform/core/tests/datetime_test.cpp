/*
 * Checks date formatting, calendar arithmetic and validity from tables of cases, then steps a
 * harness clock to see that a local date set by hand moves on with unscaled time. The clock test
 * is one sequence, in which each expectation builds on the time stepped before it.
 */
#include "platform/core/datetime.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/testing/harness.h"

namespace {

using pf::DateTime;

// A single letter prints without padding and a double one pads to two digits: month 7 is "07"
// under MM, while day 4 is "4" under d.
TEST(DateTime, FormatsFieldsByTheirRunLength) {
  struct Case {
    DateTime t;
    const char* pattern;
    const char* want;
  };
  const std::vector<Case> cases = {
      {{2024, 3, 5, 14, 7, 9}, "yyyy-dd-M-HH-mm-ss", "2024-05-3-14-07-09"},  // day before month
      {{2026, 12, 25, 9, 5, 3}, "yyyy-dd-M-HH-mm-ss", "2026-25-12-09-05-03"},
      {{2026, 1, 1, 0, 0, 0}, "yyyy-dd-M-HH-mm-ss", "2026-01-1-00-00-00"},
      {{2009, 7, 4, 23, 59, 58}, "yy/MM/d H:m:s", "09/07/4 23:59:58"},
      {{2024, 3, 5, 14, 7, 9}, "photo_yyyyMMdd.png", "photo_20240305.png"},  // other letters are copied
  };
  for (const Case& c : cases) EXPECT_EQ(c.t.format(c.pattern), c.want) << c.pattern;
}

TEST(DateTime, AddsSecondsAcrossDaysMonthsAndLeapYears) {
  struct Case {
    DateTime from;
    long long seconds;
    DateTime want;
  };
  const std::vector<Case> cases = {
      {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},  // a leap year
      {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
      {{2100, 2, 28, 12, 0, 0}, 86400, {2100, 3, 1, 12, 0, 0}},  // a century year is not leap
      {{2026, 12, 31, 23, 59, 30}, 45, {2027, 1, 1, 0, 0, 15}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
      {{1970, 1, 1, 0, 0, 0}, -86400, {1969, 12, 31, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.from.plusSeconds(c.seconds), c.want) << c.from.format("yyyy-MM-dd HH:mm:ss") << " + " << c.seconds;
    // Runs each row backwards too, so 1 March 2023 at midnight less one second must return to 28
    // February.
    EXPECT_EQ(c.want.plusSeconds(-c.seconds), c.from);
  }
  // Pins the epoch itself, which the round trips above would not notice being shifted.
  EXPECT_EQ((DateTime{2001, 9, 9, 1, 46, 40}).secondsSinceEpoch(), 1000000000LL);
}

TEST(DateTime, KnowsARealDate) {
  EXPECT_TRUE((DateTime{2024, 2, 29, 23, 59, 59}).valid());
  // Each entry breaks one field only: 29 February in a common year, month 13, 31 April, day 0,
  // hour 24 and minute 60.
  for (const DateTime& bad : {DateTime{2023, 2, 29}, DateTime{2024, 13, 1}, DateTime{2024, 4, 31},
                              DateTime{2024, 1, 0}, DateTime{2024, 1, 1, 24, 0, 0}, DateTime{2024, 1, 1, 0, 60, 0}})
    EXPECT_FALSE(bad.valid()) << bad.format("yyyy-MM-dd HH:mm:ss");
}

TEST(LocalClock, ASetDateNamesFilesAndRunsOnWithUnscaledTime) {
  pf::test::Harness h;
  pf::Clock& clock = h.clock();
  // Reads the clock afresh on each call. The day comes before the month, so 5 March gives "05-3".
  auto fileName = [&] { return clock.localNow().format("yyyy-dd-M-HH-mm-ss") + ".png"; };
  ASSERT_TRUE(clock.setLocalNow({2024, 3, 5, 14, 7, 9}));
  EXPECT_EQ(fileName(), "2024-05-3-14-07-09.png");
  h.seconds(0.5);
  EXPECT_EQ(fileName(), "2024-05-3-14-07-09.png");  // still within that second
  clock.setTimeScale(0);                             // a paused game: the wall clock goes on
  // Together with the earlier 0.5 this makes 1.1 seconds, so the name moves from 09 to 10. Had the
  // first half second been lost, 0.6 alone would still show 09.
  h.seconds(0.6);
  EXPECT_EQ(fileName(), "2024-05-3-14-07-10.png");
  clock.setTimeScale(1);

  ASSERT_TRUE(clock.setLocalNow({2024, 2, 29, 23, 59, 59}));
  // One second past 23:59:59 on a leap day crosses second, minute, hour, day and month together.
  h.seconds(1.0);
  EXPECT_EQ(fileName(), "2024-01-3-00-00-00.png");  // 1 March

  EXPECT_FALSE(clock.setLocalNow({2023, 2, 29, 12, 0, 0}));  // refused, nothing changes
  EXPECT_EQ(fileName(), "2024-01-3-00-00-00.png");

  clock.useSystemLocalTime();
  EXPECT_FALSE(clock.localNowIsSet());
  // The two clocks are read at slightly different moments, so a gap of up to two seconds either
  // way is accepted.
  long long gap = clock.localNow().secondsSinceEpoch() - DateTime::systemLocalNow().secondsSinceEpoch();
  EXPECT_LE(gap < 0 ? -gap : gap, 2);
}

}  // namespace
