/*
 * Checks date serials, whose whole part counts days from 30 December 1899 and whose fraction is
 * the time of day, and then the replaceable clock. Good dates must survive encoding and decoding,
 * and impossible ones must be refused.
 */
#include "platform/clock.h"
#include "platform/datetime.h"

#include <gtest/gtest.h>

namespace {

TEST(DateTime, EncodeAndDecodeRoundTrip) {
  struct Case {
    int y, m, d;
    double serial;
  } cases[] = {
      {1899, 12, 30, 0}, {1900, 1, 1, 2}, {2019, 12, 25, 43824}, {2000, 2, 29, 36585},
      {1, 1, 1, -693593}, {9999, 12, 31, 2958465},
  };
  for (const Case& c : cases) {
    // Starts at -1 so that the first row, with serial 0, cannot pass on an untouched variable.
    TDateTime dt = -1;
    ASSERT_TRUE(TryEncodeDate(c.y, c.m, c.d, dt));
    EXPECT_EQ(dt, c.serial);
    int y, m, d;
    DecodeDate(dt, y, m, d);
    EXPECT_EQ(y, c.y);
    EXPECT_EQ(m, c.m);
    EXPECT_EQ(d, c.d);
  }
}

TEST(DateTime, RejectsDatesThatDoNotExist) {
  TDateTime dt = 0;
  EXPECT_FALSE(TryEncodeDate(2019, 2, 29, dt));
  EXPECT_FALSE(TryEncodeDate(1900, 2, 29, dt));
  EXPECT_FALSE(TryEncodeDate(2019, 13, 1, dt));
  EXPECT_FALSE(TryEncodeDate(0, 1, 1, dt));
  EXPECT_FALSE(TryEncodeTime(24, 0, 0, 0, dt));
  EXPECT_EQ(EncodeDate(2019, 4, 31), 0);
}

TEST(DateTime, TimeAndWeekday) {
  const TDateTime dt = EncodeDate(2019, 12, 25) + EncodeTime(13, 0, 0, 0);
  int h, n, s, ms;
  DecodeTime(dt, h, n, s, ms);
  EXPECT_EQ(h, 13);
  EXPECT_EQ(n, 0);
  // Sunday counts as 1. Serial 43824 is 6260 weeks and 4 days after a Saturday, hence 4.
  EXPECT_EQ(DayOfWeek(dt), 4);  // a Wednesday
  EXPECT_EQ(DayOfWeek(0), 7);   // 30 December 1899 was a Saturday
}

TEST(Clock, FixedClockReplacesTheSystemClock) {
  FixedClock fixed(EncodeDate(2019, 6, 1) + 0.5, 120);
  {
    ClockScope scope(fixed);
    EXPECT_EQ(Now(), EncodeDate(2019, 6, 1) + 0.5);
    EXPECT_EQ(Date(), EncodeDate(2019, 6, 1));
    EXPECT_EQ(CurrentClock().UtcOffsetMinutes(Now()), 120);
  }
  // The scope has ended, so the fixed time of 2019 would fail here.
  EXPECT_GT(Now(), EncodeDate(2020, 1, 1));
}

}  // namespace
