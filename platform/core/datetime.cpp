/*
 * Does calendar arithmetic by turning a date into seconds since 1970-01-01 and back. plusSeconds
 * goes through both conversions, so month ends and leap years need no carrying of their own. The
 * time zone matters only when the system clock is read.
 */
#include "platform/core/datetime.h"

#include <cmath>
#include <ctime>

namespace pf {

namespace {

constexpr long long kSecondsPerDay = 86400;

bool leap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysIn(int y, int m) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && leap(y) ? 29 : days[m - 1];
}

// Days from 1970-01-01 to y-m-d in the proleptic Gregorian calendar (eras of 400 years).
long long daysFromCivil(long long y, int m, int d) {
  // Years are counted from 1 March, which puts the leap day last; January and February belong to
  // the year before.
  y -= m <= 2;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const long long yoe = y - era * 400;
  // Gives the day within that year, from 0: 1 April is (153 * 1 + 2) / 5 + 1 - 1 = 31.
  const long long doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

void civilFromDays(long long z, int& y, int& m, int& d) {
  z += 719468;
  const long long era = (z >= 0 ? z : z - 146096) / 146097;
  const long long doe = z - era * 146097;
  // Takes the leap days out before dividing by 365, so the last day of a leap year does not spill
  // into the next.
  const long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const long long mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// Rounds down where / rounds toward zero. Second -1 thus falls on day -1, with 86399 seconds left:
// 23:59:59 on 31 December 1969.
long long floorDiv(long long a, long long b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }

}  // namespace

bool DateTime::valid() const {
  // The month is tested before daysIn, whose table lookup needs 1 to 12.
  return month >= 1 && month <= 12 && day >= 1 && day <= daysIn(year, month) && hour >= 0 && hour < 24 &&
         minute >= 0 && minute < 60 && second >= 0 && second < 60;
}

long long DateTime::secondsSinceEpoch() const {
  return daysFromCivil(year, month, day) * kSecondsPerDay + hour * 3600LL + minute * 60LL + second;
}

DateTime DateTime::fromSecondsSinceEpoch(long long s) {
  DateTime t;
  const long long days = floorDiv(s, kSecondsPerDay);
  long long rest = s - days * kSecondsPerDay;
  civilFromDays(days, t.year, t.month, t.day);
  t.hour = static_cast<int>(rest / 3600);
  t.minute = static_cast<int>(rest / 60 % 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

DateTime DateTime::plusSeconds(long long s) const { return fromSecondsSinceEpoch(secondsSinceEpoch() + s); }

DateTime DateTime::systemLocalNow() {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
}

std::string DateTime::format(std::string_view pattern) const {
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    const char c = pattern[i];
    int value = 0;
    switch (c) {
      case 'y': value = year; break;
      case 'M': value = month; break;
      case 'd': value = day; break;
      case 'H': value = hour; break;
      case 'm': value = minute; break;
      case 's': value = second; break;
      default:
        out += c;
        ++i;
        continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    i += run;
    if (c == 'y' && run == 2) value %= 100;
    // The sign is set aside while padding, so year -5 as "yyyy" gives "-0005".
    std::string digits = std::to_string(value < 0 ? -value : value);
    if (digits.size() < run) digits.insert(0, run - digits.size(), '0');
    if (value < 0) digits.insert(0, 1, '-');
    out += digits;
  }
  return out;
}

}  // namespace pf
