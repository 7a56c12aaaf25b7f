// The time zone that local times of this process are read in, fixed by a
// test ("KST-9": nine hours east of UTC) and given back to the system's.
#pragma once
#include <cstdlib>
#include <ctime>
#include <string>

inline void SetTestTimeZone(const char* zone) {
#ifdef _WIN32
    const std::string setting = std::string("TZ=") + zone;
    _putenv(setting.c_str());
    _tzset();
#else
    setenv("TZ", zone, 1);
    tzset();
#endif
}

inline void ClearTestTimeZone() {
#ifdef _WIN32
    _putenv("TZ=");
    _tzset();
#else
    unsetenv("TZ");
    tzset();
#endif
}
