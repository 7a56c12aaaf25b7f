/*
 * Holds the base resource's default load, error trace and lock release.
 */
#include "res/core/Res.h"

#include "platform/log/Trace.h"
#include "platform/time/Clock.h"

bool CRes::LoadFromMemory(const char*, const void*, std::uint32_t) { return false; }

void CRes::OnLoadError(const char* name) { Trace("ResourceError : Can't find file %s\n", name); }

void CRes::Unlock() {
    m_timeStamp = NowMs();
    int count = m_lockCount.load();
    // A failed exchange reloads count, so racing unlocks never go below 0. Afterwards count is the
    // value before the decrement: 1 means the last lock, and an orphan deletes itself.
    while (count > 0 && !m_lockCount.compare_exchange_weak(count, count - 1)) {
    }
    if (count <= 0) {
        Trace("ResourceError : unlock of an unlocked resource %s\n", GetName());
    } else if (count == 1 && m_orphan) {
        delete this;
    }
}
