// Scene objects that launch effects.
#pragma once
#include <cstdint>

class CEffectCarrier {
public:
    // The launch history: the ids of the last 8 effects launched, newest first.
    static const std::uint16_t* GetLaunchHistory() { return s_launchHistory; }
    static void RecordLaunch(int effectId);

private:
    static std::uint16_t s_launchHistory[8];
};
