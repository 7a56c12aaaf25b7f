/*
 * Wraps one library handle, tracing failed loads and lookups by name.
 */
#include <cstring>
#include <cstdio>
#include "platform/dll/RuntimeDll.h"

#include "platform/log/Trace.h"
#include "platform/win/Win.h"

bool RuntimeDll::Load(const char* name) {
    // The old library goes first, so a failed load leaves the object empty, and pointers taken
    // from Symbol earlier must no longer be used.
    Release();
    // Cut to 63 characters for the trace in Symbol; loading uses the full name.
    snprintf(m_name, sizeof m_name, "%s", name);
    m_module = LoadLibraryA(name);
    if (!m_module) Trace("RuntimeDll: cannot load %s (error %lu)", name, GetLastError());
    return m_module != nullptr;
}

void RuntimeDll::Release() {
    if (m_module) FreeLibrary(static_cast<HMODULE>(m_module));
    m_module = nullptr;
}

void* RuntimeDll::Symbol(const char* name) const {
    if (!m_module) return nullptr;
    void* fn = reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(m_module), name));
    if (!fn) Trace("RuntimeDll: %s has no entry point %s", m_name, name);
    return fn;
}
