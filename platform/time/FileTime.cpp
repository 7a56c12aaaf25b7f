/*
 * Splits a file time into whole days and a rest, takes the clock time from the rest and the date
 * from the days by integer arithmetic alone.
 */
#include "platform/time/FileTime.h"

bool FileTimeToCivil(std::uint64_t fileTime, CivilTime& out) {
    if (fileTime >> 63) return false;
    constexpr std::uint64_t kStepsPerMs = 10000, kMsPerDay = 86400000;
    const std::uint64_t ms = fileTime / kStepsPerMs;
    std::int64_t days = static_cast<std::int64_t>(ms / kMsPerDay);
    std::uint64_t rest = ms % kMsPerDay;
    out.hour = static_cast<int>(rest / 3600000);
    rest %= 3600000;
    out.minute = static_cast<int>(rest / 60000);
    rest %= 60000;
    out.second = static_cast<int>(rest / 1000);
    out.millisecond = static_cast<int>(rest % 1000);
    // Days since 1 March 0000 of the proleptic Gregorian calendar, then eras of 400 years.
    days += 584694;  // 1 January 1601 counted from 1 March 0000
    const std::int64_t era = days / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Years start in March here, so a leap day comes last and shifts no month. File time 0 has day
    // 306 of era 4, year 0 of the era.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Five months from March span 153 days; day 306 gives index 10, thus 1 January 1601.
    const std::int64_t monthIndex = (5 * dayOfYear + 2) / 153;
    out.day = static_cast<int>(dayOfYear - (153 * monthIndex + 2) / 5 + 1);
    out.month = static_cast<int>(monthIndex < 10 ? monthIndex + 3 : monthIndex - 9);
    out.year = static_cast<int>(yearOfEra + era * 400 + (out.month <= 2 ? 1 : 0));
    return true;
}
