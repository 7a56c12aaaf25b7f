// A millisecond clock the test moves by hand; the real one returns with it.
#pragma once
#include <cstdint>

class FakeClock {
public:
    explicit FakeClock(std::uint32_t start = 1000);
    ~FakeClock();
    void Advance(std::uint32_t ms);
    void Set(std::uint32_t ms);
};
