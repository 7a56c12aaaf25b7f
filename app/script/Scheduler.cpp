/*
 * Runs timed jobs from a map ordered by interval. Each entry carries the time it was added;
 * Process looks at the first entry alone, and a repeating job goes back in with a fresh stamp once
 * its callback has returned.
 */
#include "app/script/Scheduler.h"

#include <cstdlib>
#include <ctime>

CScheduler* CScheduler::GetInstance() {
    static CScheduler scheduler;
    return &scheduler;
}

std::int64_t CScheduler::Now() const {
    return m_now ? m_now() : static_cast<std::int64_t>(std::time(nullptr));
}

bool CScheduler::Add(int interval, int kind, Callback callback) {
    m_entries.emplace(interval, Item{kind, std::move(callback), Now()});
    return true;
}

void CScheduler::Process() {
    if (m_entries.empty()) return;
    auto first = m_entries.begin();
    const std::int64_t now = Now();
    // More than the interval must have passed: an entry stamped 100 with interval 5 first runs at
    // 106.
    if (first->second.stamp + first->first >= now) return;
    // The entry leaves the map before its callback runs, so a callback that
    // adds or clears entries cannot invalidate it.
    const int interval = first->first;
    Item item = std::move(first->second);
    m_entries.erase(first);
    if (item.callback) item.callback();
    if (item.kind != kOnce) {
        int next = interval;
        if (item.kind == kRandomRepeat)
            next = static_cast<int>(static_cast<double>(std::rand() % 32768) / 32767.0 * 300.0 + 30.0);
        m_entries.emplace(next, Item{item.kind, std::move(item.callback), Now()});
    }
}
