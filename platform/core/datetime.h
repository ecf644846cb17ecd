#pragma once
// Calendar date and time of day, as the wall clock shows them (no time zone attached).
#include <string>
#include <string_view>

namespace pf {

struct DateTime {
  int year = 1970, month = 1, day = 1;  // month 1..12, day 1..31
  int hour = 0, minute = 0, second = 0;

  bool operator==(const DateTime&) const = default;
  // A real date (30 February is not) and a time of day in range.
  bool valid() const;
  // Seconds later, or earlier when negative, across days, months and years.
  DateTime plusSeconds(long long s) const;
  // Seconds since 1970-01-01 00:00:00 on the same wall clock.
  long long secondsSinceEpoch() const;
  static DateTime fromSecondsSinceEpoch(long long s);
  // What the system's clock says now, in its local time zone.
  static DateTime systemLocalNow();

  // The pattern with its fields filled in: a run of one letter of y (year), M (month), d (day),
  // H (hour, 24 h), m (minute) or s (second) becomes the number zero-padded to the run's length
  // ("yy" is the year's last two digits); every other character is copied.
  //   {2024, 3, 5, 14, 7, 9}.format("yyyy-dd-M-HH-mm-ss") == "2024-05-3-14-07-09"
  std::string format(std::string_view pattern) const;
};

}  // namespace pf
