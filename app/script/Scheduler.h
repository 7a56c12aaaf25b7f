// Timed jobs run once per frame by the game mode.
#pragma once

class CScheduler {
public:
    static CScheduler* GetInstance();
    void Process() {}
    void Clear() {}
};
