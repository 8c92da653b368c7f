// A stopped clock for the high-score tests, so that the date stamps written into the file are known in advance.
#pragma once

#include <ctime>
#include <functional>

// A clock that always reads the given local time (month 1-12), for SetHighScoreClockForTesting.
inline std::function<std::tm()> FixedClock(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return [time] { return time; };
}
