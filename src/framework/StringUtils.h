#pragma once
// Short labels for money amounts and clock-style labels for durations. Every label is written in
// one fixed number culture (dot for decimals, comma for thousands, "$" before the amount), never
// in the machine's locale, so a label reads the same on every device.
#include <string>

namespace game {

// The number culture of every label.
struct NumberCulture {
  char decimalSeparator;
  char groupSeparator;
  const char* currencySymbol;
};

class StringUtils {
 public:
  static const NumberCulture _culture;

  // Money labels: "$999", "$1,5K", "$2,5M", "$2.5B", ... up to "W" (1e36). Negative amounts are
  // written as the label of their magnitude after a minus sign ("-$1,5K").
  static std::string ToKMB(float num);
  static std::string ToKMB(int num);

  // Duration labels from num seconds, taken to the nearest millisecond. Hours run 0 to 23: whole
  // days are dropped.
  static std::string ToDateFromSecondsOneLine(float num);             // "01:02"
  static std::string ToDateHourMinutes_Format1(float num);            // "01H:02m"
  static std::string ToDateMinutes_Format1(float num);                // "62.083333333333336 minutes"
  static std::string ToDateFromSecondsOneLineWithSeconds(float num);  // "01:02:05"
  static std::string ToDateFromSecondsTwoLines(float num);            // "01 Hours \n 02 Minutes"
};

}  // namespace game
