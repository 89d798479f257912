#include "framework/StringUtils.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <system_error>

namespace game {

const NumberCulture StringUtils::_culture{'.', ',', "$"};

namespace {

const NumberCulture& culture() { return StringUtils::_culture; }

// Thousands grouping: 2500000 -> "2,500,000".
std::string grouped(uint64_t n) {
  std::string digits = std::to_string(n);
  std::string out;
  const size_t len = digits.size();
  for (size_t i = 0; i < len; ++i) {
    if (i > 0 && (len - i) % 3 == 0) out += culture().groupSeparator;
    out += digits[i];
  }
  return out;
}

// The whole-number currency text of a magnitude, rounded half away from zero: "$2,500,000".
std::string currencyText(uint64_t wholeAmount) { return culture().currencySymbol + grouped(wholeAmount); }

// Currency text with its last `cut` characters dropped and `suffix` added: the K and M labels
// keep the digit after the thousands comma ("$1,500" -> "$1,5K").
std::string cutCurrency(uint64_t wholeAmount, size_t cut, char suffix) {
  std::string text = currencyText(wholeAmount);
  text.resize(text.size() > cut ? text.size() - cut : 0);
  return text + suffix;
}

// A magnitude in tenths of its unit as "$<whole>.<tenth><suffix>", e.g. 25 tenths -> "$2.5B".
std::string unitLabel(uint64_t tenths, char suffix) {
  return culture().currencySymbol + std::to_string(tenths / 10) + culture().decimalSeparator +
         static_cast<char>('0' + tenths % 10) + suffix;
}

uint64_t pow10(int n) {
  uint64_t p = 1;
  for (int i = 0; i < n; ++i) p *= 10;
  return p;
}

// A float keeps seven significant digits in scaled labels: D x 10^exponent with D < 10^7.
struct SevenDigits {
  uint64_t digits = 0;
  int exponent = 0;
};

SevenDigits sevenDigits(float magnitude) {
  char buf[32];
  auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, 6);
  std::string s(buf, res.ptr);  // "d.dddddde+XX"
  SevenDigits out;
  size_t e = s.find('e');
  for (size_t i = 0; i < e; ++i)
    if (s[i] >= '0' && s[i] <= '9') out.digits = out.digits * 10 + static_cast<uint64_t>(s[i] - '0');
  out.exponent = std::atoi(s.c_str() + e + 1) - 6;
  return out;
}

// The magnitude divided by 1000^divisions, in tenths, the dropped digits rounded half up.
uint64_t scaledTenths(const SevenDigits& value, int divisions) {
  int shift = value.exponent - 3 * divisions + 1;
  if (shift >= 0) return shift > 12 ? std::numeric_limits<uint64_t>::max() : value.digits * pow10(shift);
  if (-shift > 18) return 0;
  uint64_t div = pow10(-shift);
  uint64_t tenths = value.digits / div;
  if ((value.digits % div) * 2 >= div) ++tenths;
  return tenths;
}

struct ScaledRow {
  double above;
  int divisions;  // each one divides by 1000
  char suffix;
};

// First match wins. From T up each row starts a factor of ten below its unit (0.1T and up).
constexpr ScaledRow kScaledRows[] = {
    {1e35, 12, 'W'}, {1e32, 11, 'E'}, {1e29, 10, 'Y'}, {1e26, 9, 'Z'}, {1e23, 8, 'L'},
    {1e20, 7, 'A'},  {1e17, 6, 'P'},  {1e14, 5, 'Q'},  {1e11, 4, 'T'}, {1e9, 3, 'B'},
};

std::string magnitudeLabel(float magnitude) {
  if (std::isnan(magnitude)) return culture().currencySymbol + std::string("NaN");
  if (std::isinf(magnitude)) return culture().currencySymbol + std::string("\u221e");
  const double m = magnitude;
  for (const ScaledRow& row : kScaledRows)
    if (m > row.above) return unitLabel(scaledTenths(sevenDigits(magnitude), row.divisions), row.suffix);
  if (m > 999999) return cutCurrency(static_cast<uint64_t>(std::round(m)), 6, 'M');
  // Amounts under a thousand keep the plain label: 999.9 shows as $999, not as a K label.
  if (m >= 1000) return cutCurrency(static_cast<uint64_t>(std::round(m)), 2, 'K');
  return culture().currencySymbol + std::to_string(static_cast<uint64_t>(std::floor(m)));
}

std::string magnitudeLabel(uint64_t magnitude) {
  if (magnitude > 999999999) return unitLabel((magnitude + 50000000) / 100000000, 'B');
  if (magnitude > 999999) return cutCurrency(magnitude, 6, 'M');
  if (magnitude > 999) return cutCurrency(magnitude, 2, 'K');
  return culture().currencySymbol + std::to_string(magnitude);
}

// ---- durations

struct Span {
  int64_t milliseconds = 0;
  int hours() const { return static_cast<int>(milliseconds / 3600000 % 24); }
  int minutes() const { return static_cast<int>(milliseconds / 60000 % 60); }
  int seconds() const { return static_cast<int>(milliseconds / 1000 % 60); }
  double totalMinutes() const { return static_cast<double>(milliseconds) / 60000.0; }
};

// Seconds to the nearest millisecond, halves away from zero. Nothing the clock could not hold:
// NaN is no time at all, and spans beyond the longest one are held at it.
Span spanOfSeconds(float num) {
  constexpr double kMaxMillis = 922337203685477.0;  // the longest span, in whole milliseconds
  double millis = static_cast<double>(num) * 1000.0;
  if (std::isnan(millis)) return {};
  millis += millis >= 0 ? 0.5 : -0.5;
  if (millis > kMaxMillis) millis = kMaxMillis;
  if (millis < -kMaxMillis) millis = -kMaxMillis;
  return {static_cast<int64_t>(millis)};
}

// "{0:00}": at least two digits.
std::string twoDigits(int v) {
  if (v < 0) return "-" + twoDigits(-v);
  return v < 10 ? "0" + std::to_string(v) : std::to_string(v);
}

// A fractional number in its shortest exact form, as the culture writes it: plain digits for
// exponents from -5 to 14 ("62.083333333333336", "0.0001"), exponent form beyond ("1E+15").
std::string fractional(double v) {
  if (v == 0) return "0";
  char buf[64];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string s(buf, res.ptr);
  std::string sign;
  if (s[0] == '-') {
    sign = "-";
    s.erase(0, 1);
  }
  size_t e = s.find('e');
  int exponent = std::atoi(s.c_str() + e + 1);
  std::string digits;
  for (size_t i = 0; i < e; ++i)
    if (s[i] != '.') digits += s[i];
  const char point = culture().decimalSeparator;
  if (exponent >= 15 || exponent < -5) {
    std::string mantissa = digits.substr(0, 1);
    if (digits.size() > 1) mantissa += point + digits.substr(1);
    std::string exp = std::to_string(std::abs(exponent));
    if (exp.size() < 2) exp = "0" + exp;
    return sign + mantissa + "E" + (exponent < 0 ? "-" : "+") + exp;
  }
  if (exponent < 0) return sign + "0" + point + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  const size_t whole = static_cast<size_t>(exponent) + 1;
  if (digits.size() <= whole) return sign + digits + std::string(whole - digits.size(), '0');
  return sign + digits.substr(0, whole) + point + digits.substr(whole);
}

}  // namespace

std::string StringUtils::ToKMB(float num) {
  if (num <= -1) return "-" + magnitudeLabel(-num);
  if (num < 0) return magnitudeLabel(-num);  // less than a dollar owed shows as none
  return magnitudeLabel(num);
}

std::string StringUtils::ToKMB(int num) {
  const int64_t wide = num;
  if (wide < 0) return "-" + magnitudeLabel(static_cast<uint64_t>(-wide));
  return magnitudeLabel(static_cast<uint64_t>(wide));
}

std::string StringUtils::ToDateFromSecondsOneLine(float num) {
  Span t = spanOfSeconds(num);
  return twoDigits(t.hours()) + ":" + twoDigits(t.minutes());
}

std::string StringUtils::ToDateHourMinutes_Format1(float num) {
  Span t = spanOfSeconds(num);
  return twoDigits(t.hours()) + "H:" + twoDigits(t.minutes()) + "m";
}

std::string StringUtils::ToDateMinutes_Format1(float num) {
  double minutes = spanOfSeconds(num).totalMinutes();
  if (minutes > 0 && minutes < 1) return "1 minute";
  return fractional(minutes) + " minutes";
}

std::string StringUtils::ToDateFromSecondsOneLineWithSeconds(float num) {
  Span t = spanOfSeconds(num);
  return twoDigits(t.hours()) + ":" + twoDigits(t.minutes()) + ":" + twoDigits(t.seconds());
}

std::string StringUtils::ToDateFromSecondsTwoLines(float num) {
  Span t = spanOfSeconds(num);
  return twoDigits(t.hours()) + " Hours \n " + twoDigits(t.minutes()) + " Minutes";
}

}  // namespace game
