/*
 * Checks the text made from gold amounts, numbers, percentages, times and strings with white
 * space. The functions are called directly, without an engine, and most tests are tables of input
 * and exact output. The values are picked at the edges: where rounding would carry over, where a
 * unit changes, and where the input is negative, zero or not a number.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

#include "helper_kit/HelperFunctions.h"

namespace {

using HF = helperkit::HelperFunctions;

TEST(HelperFunctionsFormatTest, IdleGameGold) {
  struct Case {
    double number;
    bool noExtraZeroes;
    const char* text;
  };
  // Below 1000 the flag chooses between two fixed decimals and none that are needless. From 1000
  // on the amount is split into whole units and tenths, and a zero tenth is left out with either
  // setting. 12345 gives 12 whole thousands and 3.45 tenths, so 12.3K. The cap at 9 keeps 999999
  // at 999.9K, where a carry would give 1000K.
  const Case cases[] = {
      {999, false, "999.00"},
      {999, true, "999"},
      {0, false, "0.00"},
      {12.5, true, "12.5"},
      {1000, false, "1K"},
      {1500, true, "1.5K"},
      {1050, true, "1K"},    // a tenth of 0.5 rounds to even
      {1150, true, "1.2K"},  // 1.5 tenths, to even: 2
      {1250, true, "1.2K"},  // 2.5 tenths, to even: 2
      {1960, true, "1.9K"},  // 9.6 tenths round to 10, capped at 9
      {1999, false, "1.9K"},
      {12345, true, "12.3K"},
      {999999, true, "999.9K"},
      {2500000, true, "2.5M"},
      {1000000000, true, "1B"},
      {1000000000000, true, "1T"},
      {123456000000000, true, "123.5T"},
      // Negative amounts keep the sign on the whole units only.
      {-1500, true, "-1.5K"},
      {-1000, true, "-1K"},
      {-2500000, false, "-2.5M"},
      {-1960, true, "-1.9K"},
      {-999, false, "-999.00"},
      {-999, true, "-999"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HF::FormatIdleGameGold(c.number, c.noExtraZeroes), c.text)
        << c.number << " " << c.noExtraZeroes;
  }
  // Infinity and NaN cannot be split into units and tenths, so they come out as words.
  EXPECT_EQ(HF::FormatIdleGameGold(std::numeric_limits<double>::infinity(), true), "Infinity");
  EXPECT_EQ(HF::FormatIdleGameGold(std::numeric_limits<double>::quiet_NaN(), false), "NaN");
}

TEST(HelperFunctionsFormatTest, NumbersAndPercentages) {
  EXPECT_EQ(HF::FormatLongNumber(12345), "12,345");
  EXPECT_EQ(HF::FormatLongNumber(-1234567), "-1,234,567");
  EXPECT_EQ(HF::FormatLongNumber(0), "0");

  EXPECT_EQ(HF::FormatDouble(2.5), "2.50");
  EXPECT_EQ(HF::FormatDouble(3), "3");
  // Whether the decimals are dropped is decided after rounding to two places: 2.999 becomes 3.00
  // and so 3, while 1.05 keeps both digits.
  EXPECT_EQ(HF::FormatDouble(2.999), "3");
  EXPECT_EQ(HF::FormatDouble(100), "100");
  EXPECT_EQ(HF::FormatDouble(1.05), "1.05");
  EXPECT_EQ(HF::FormatDouble(-4.001), "-4");
  // Rounds to zero, and the minus sign must not survive as -0.
  EXPECT_EQ(HF::FormatDouble(-0.001), "0");

  EXPECT_EQ(HF::FormatFloatPercentage(0.25f), "25 %");
  EXPECT_EQ(HF::FormatFloatPercentage(1.0f), "100 %");
  EXPECT_EQ(HF::FormatFloatPercentage(0.0f), "0 %");
}

TEST(HelperFunctionsFormatTest, TimeFromMilliseconds) {
  using TF = HF::TimeFormat;
  // 3723000 ms are 3723 s: 3600 + 2 x 60 + 3, or 1 h 2 min 3 s.
  EXPECT_EQ(HF::FormatTime(3723000, TF::HoursMinutesSeconds), "01:02:03");
  EXPECT_EQ(HF::FormatTime(90061000, TF::HoursMinutesSeconds), "01:01:01");  // the day is dropped
  EXPECT_EQ(HF::FormatTime(3723000, TF::MinutesSeconds), "02:03");           // minutes stay below 60
  EXPECT_EQ(HF::FormatTime(3723999, TF::Seconds), "03");                     // milliseconds are cut off
  EXPECT_EQ(HF::FormatTime(0, TF::HoursMinutesSeconds), "00:00:00");
  // A value outside the enumeration gives an empty string.
  EXPECT_EQ(HF::FormatTime(3723000, static_cast<TF>(7)), "");
}

TEST(HelperFunctionsFormatTest, TimeSpans) {
  const auto span = [](int days, int hours, int minutes, int seconds) {
    // The factor 24.0 makes the whole sum a double. For 2, 3, 4, 5 it yields 51 h, 3064 min and
    // then 183845 s.
    return engine::TimeSpan::FromSeconds(((days * 24.0 + hours) * 60.0 + minutes) * 60.0 + seconds);
  };
  EXPECT_EQ(HF::FormatTimeSpanDDHHMMSS(span(2, 3, 4, 5)), "02:03:04:05");
  // Two digits are the minimum width, so a longer day count is written in full.
  EXPECT_EQ(HF::FormatTimeSpanDDHHMMSS(span(123, 0, 0, 0)), "123:00:00:00");
  // The shorter formats leave the larger parts out and do not add them to the first one shown: two
  // days and three hours read as 03.
  EXPECT_EQ(HF::FormatTimeSpanHHMMSS(span(2, 3, 4, 5)), "03:04:05");
  EXPECT_EQ(HF::FormatTimeSpanMMSS(span(0, 3, 4, 5)), "04:05");
  EXPECT_EQ(HF::FormatTimeSpanSS(span(0, 0, 4, 5)), "05");

  struct Case {
    engine::TimeSpan span;
    const char* text;
  };
  // The largest component above zero chooses the format, and a span with none falls back to
  // seconds alone. The last case is -125 s, whose seconds component is -5.
  const Case cases[] = {
      {span(0, 0, 0, 59), "59"},
      {span(0, 0, 1, 1), "01:01"},
      {span(0, 1, 0, 0), "01:00:00"},
      {span(1, 0, 0, 0), "01:00:00:00"},
      {span(0, 0, 0, 0), "00"},
      // A negative span has no positive component: only its seconds show.
      {span(0, 0, -2, -5), "-05"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HF::FormatTimeSpanAuto(c.span), c.text) << c.span.Ticks();
  }
}

// Some literals below are split in two because a hex escape takes in all hex digits that follow:
// joined up, \xA0 would swallow the zeros after it, and \xC2 the letter b.
TEST(HelperFunctionsFormatTest, RemoveWhiteSpace) {
  EXPECT_EQ(HF::RemoveWhiteSpace("  Hello,\t big \r\n world \v\f"), "Hello,bigworld");
  EXPECT_EQ(HF::RemoveWhiteSpace(""), "");
  EXPECT_EQ(HF::RemoveWhiteSpace("none"), "none");
  // No-break, ideographic and other Unicode spaces go too; letters around them stay intact.
  EXPECT_EQ(HF::RemoveWhiteSpace("1\xC2\xA0"
                                 "000\xE3\x80\x80\xC3\xA9t\xC3\xA9\xE2\x80\xAF!\xE2\x80\xA8"),
            "1000\xC3\xA9t\xC3\xA9!");
  // Bytes that are not valid UTF-8 are kept as they are.
  EXPECT_EQ(HF::RemoveWhiteSpace("a\xC2 b\xE2\x80"),
            "a\xC2"
            "b\xE2\x80");
}

}  // namespace
