// Timed jobs in whole seconds of wall-clock time, run once per frame by the
// game mode. Main thread only.
#pragma once
#include <cstdint>
#include <functional>
#include <map>

class CScheduler {
public:
    // 0 runs once; 1 repeats with the same interval; 2 repeats with a new
    // random interval of 30 to 330 seconds each time.
    enum Kind { kOnce = 0, kRepeat = 1, kRandomRepeat = 2 };
    using Callback = std::function<void()>;
    using SecondsSource = std::int64_t (*)();

    struct Entry {
        int interval;
        int kind;
        Callback callback;
    };

    static CScheduler* GetInstance();

    // Inserts an entry stamped with the current time; always true.
    bool Add(int interval, int kind, Callback callback);
    bool AddEntry(const Entry& entry) { return Add(entry.interval, entry.kind, entry.callback); }
    void Clear() { m_entries.clear(); }
    // Runs the entry with the smallest interval (earliest added among equals)
    // when it is due; at most one callback per call, even if others are due.
    void Process();
    std::size_t Size() const { return m_entries.size(); }
    // Seconds since 1970 by default; tests give a clock of their own (null restores it).
    void SetTimeSource(SecondsSource source) { m_now = source; }

private:
    struct Item {
        int kind;
        Callback callback;
        std::int64_t stamp;
    };
    std::int64_t Now() const;

    std::multimap<int, Item> m_entries;
    SecondsSource m_now = nullptr;
};
