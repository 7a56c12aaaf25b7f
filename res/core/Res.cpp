#include "res/core/Res.h"

#include "platform/log/Trace.h"
#include "platform/time/Clock.h"

bool CRes::LoadFromMemory(const char*, const void*, std::uint32_t) { return false; }

void CRes::OnLoadError(const char* name) { Trace("ResourceError : Can't find file %s\n", name); }

void CRes::Unlock() {
    m_timeStamp = NowMs();
    --m_lockCount;
}
