// The native build has none of the Windows run-time libraries: every load
// fails (traced) and the callers take their paths without the library.
#include "platform/dll/RuntimeDll.h"

#include <cstdio>

#include "platform/log/Trace.h"

bool RuntimeDll::Load(const char* name) {
    Release();
    snprintf(m_name, sizeof m_name, "%s", name ? name : "");
    Trace("RuntimeDll: %s is not on this system", m_name);
    return false;
}

void RuntimeDll::Release() { m_module = nullptr; }

void* RuntimeDll::Symbol(const char*) const { return nullptr; }
