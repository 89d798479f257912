#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <string>

#include "framework/StringUtils.h"

using game::StringUtils;

namespace {

struct FloatCase {
  float num;
  const char* label;
};

TEST(StringUtils, MoneyLabelsOfFloats) {
  const FloatCase cases[] = {
      {0.0f, "$0"},
      {999.0f, "$999"},
      {998.7f, "$998"},          // the plain row drops the fraction
      {999.9f, "$999"},          // under a thousand: the plain label, fraction dropped
      {999.99f, "$999"},
      {1000.0f, "$1,0K"},
      {1500.0f, "$1,5K"},
      {1500.5f, "$1,5K"},
      {999999.0f, "$999,9K"},
      {2.5e6f, "$2,5M"},
      {999999999.0f, "$1,000,0M"},   // the nearest float is 1e9 itself
      {1000000000.0f, "$1,000,0M"},  // B starts strictly above 1e9
      {2.5e9f, "$2.5B"},
      {2.45e9f, "$2.5B"},   // a float keeps seven digits: 2449999872 reads as 2.450000e9
      {1e11f, "$100.0B"},   // the float just below 1e11 stays a B label
      {5e11f, "$0.5T"},
      {3e14f, "$0.3Q"},
      {2e17f, "$0.2P"},
      {5e20f, "$0.5A"},
      {7e23f, "$0.7L"},
      {1.2e27f, "$1.2Z"},
      {4e29f, "$0.4Y"},
      {9.9e32f, "$1.0E"},
      {1.5e35f, "$0.2W"},   // halves round up
      {std::numeric_limits<float>::max(), "$340.3W"},
      {-1500.0f, "-$1,5K"},
      {-2.5e9f, "-$2.5B"},
      {-12.7f, "-$12"},
      {-0.5f, "$0"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ToKMB(c.num), c.label) << "for " << c.num;
}

struct IntCase {
  int num;
  const char* label;
};

TEST(StringUtils, MoneyLabelsOfInts) {
  const IntCase cases[] = {
      {0, "$0"},
      {999, "$999"},
      {-999, "-$999"},
      {1000, "$1,0K"},
      {1500, "$1,5K"},
      {999999, "$999,9K"},
      {1000000, "$1,0M"},
      {2500000, "$2,5M"},
      {999999999, "$999,9M"},
      {1000000000, "$1.0B"},
      {1049999999, "$1.0B"},
      {1050000000, "$1.1B"},  // halves round away from zero
      {-1000000000, "-$1.0B"},
      {INT_MAX, "$2.1B"},
      {INT_MIN, "-$2.1B"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ToKMB(c.num), c.label) << "for " << c.num;
}

struct DurationCase {
  float seconds;
  const char* oneLine;
  const char* hourMinutes;
  const char* withSeconds;
  const char* twoLines;
};

TEST(StringUtils, ClockLabelsOfDurations) {
  const DurationCase cases[] = {
      {3725.0f, "01:02", "01H:02m", "01:02:05", "01 Hours \n 02 Minutes"},
      {0.0f, "00:00", "00H:00m", "00:00:00", "00 Hours \n 00 Minutes"},
      {86399.0f, "23:59", "23H:59m", "23:59:59", "23 Hours \n 59 Minutes"},
      {90000.0f, "01:00", "01H:00m", "01:00:00", "01 Hours \n 00 Minutes"},  // 25 hours: the day drops
      {360000.0f, "04:00", "04H:00m", "04:00:00", "04 Hours \n 00 Minutes"},  // 100 hours
      {59.9996f, "00:01", "00H:01m", "00:01:00", "00 Hours \n 01 Minutes"},  // nearest millisecond
      {59.9994f, "00:00", "00H:00m", "00:00:59", "00 Hours \n 00 Minutes"},
      {std::nanf(""), "00:00", "00H:00m", "00:00:00", "00 Hours \n 00 Minutes"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.seconds);
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLine(c.seconds), c.oneLine);
    EXPECT_EQ(StringUtils::ToDateHourMinutes_Format1(c.seconds), c.hourMinutes);
    EXPECT_EQ(StringUtils::ToDateFromSecondsOneLineWithSeconds(c.seconds), c.withSeconds);
    EXPECT_EQ(StringUtils::ToDateFromSecondsTwoLines(c.seconds), c.twoLines);
  }
}

TEST(StringUtils, MinuteLabels) {
  const FloatCase cases[] = {
      {3725.0f, "62.083333333333336 minutes"},
      {30.0f, "1 minute"},
      {0.0005f, "1 minute"},   // one millisecond is more than no time
      {0.0004f, "0 minutes"},  // rounds to no time at all
      {0.0f, "0 minutes"},
      {60.0f, "1 minutes"},    // only a part of a minute reads as "1 minute"
      {90.0f, "1.5 minutes"},
      {-90.0f, "-1.5 minutes"},
      {6e16f, "15372286728.091284 minutes"},  // held at the longest span instead of overflowing
  };
  for (const auto& c : cases) EXPECT_EQ(StringUtils::ToDateMinutes_Format1(c.num), c.label) << "for " << c.num;
}

// A machine whose numbers read "1.234,5".
struct CommaDecimals : std::numpunct<char> {
  char do_decimal_point() const override { return ','; }
  char do_thousands_sep() const override { return '.'; }
  std::string do_grouping() const override { return "\3"; }
};

TEST(StringUtils, LabelsIgnoreTheMachineLocale) {
  // The process's C++ locale, and its C locale where the machine has one with a decimal comma.
  std::locale savedGlobal = std::locale::global(std::locale(std::locale::classic(), new CommaDecimals));
  std::string savedC = std::setlocale(LC_ALL, nullptr);
  std::setlocale(LC_ALL, "de_DE.UTF-8");
  const std::string money = StringUtils::ToKMB(2.5e9f);
  const std::string thousands = StringUtils::ToKMB(1500);
  const std::string minutes = StringUtils::ToDateMinutes_Format1(90.0f);
  std::setlocale(LC_ALL, savedC.c_str());
  std::locale::global(savedGlobal);
  EXPECT_EQ(money, "$2.5B");
  EXPECT_EQ(thousands, "$1,5K");
  EXPECT_EQ(minutes, "1.5 minutes");
}

}  // namespace
