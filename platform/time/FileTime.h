// The system's file times (100-nanosecond steps since 1 January 1601, UTC) as
// calendar dates, the way the system converts them.
#pragma once
#include <cstdint>

struct CivilTime {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, millisecond = 0;
};

// False for a time past the system's range (the top bit set).
bool FileTimeToCivil(std::uint64_t fileTime, CivilTime& out);
