// The model-loading thread of a map load and its hand-over to the main thread.
#include <algorithm>

#include "engine/scene/3dModel.h"
#include "game/World.h"
#include "platform/win/Win.h"

namespace {

DWORD WINAPI ModelThread(void* world) {
    static_cast<CWorld*>(world)->LoadDeferredModels();
    return 0;
}

}  // namespace

void CWorld::LoadDeferredModels() {
    SetThreadPriority(GetCurrentThread(), THREAD_PRIORITY_HIGHEST);
    std::sort(m_deferred.begin(), m_deferred.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return std::less<const RswModelObject*>()(a.second, b.second);
    });
    for (const auto& entry : m_deferred) {
        if (C3dModelInstance* instance = BuildModel(*entry.second)) AddLoadedModel(instance);
        Sleep(0);
    }
}

void CWorld::AddLoadedModel(C3dModelInstance* instance) {
    // Append first, count second: the main thread reads the count, then only the instances it covers.
    m_models.push_back(instance);
    m_pending.fetch_add(1);
}

void CWorld::StartModelThread() {
    m_thread = CreateThread(nullptr, 0, ModelThread, this, 0, nullptr);
    if (m_thread) return;
    // "Error Creating Thread.": the same routine here, then this thread's own priority again.
    HANDLE self = GetCurrentThread();
    const int priority = GetThreadPriority(self);
    LoadDeferredModels();
    SetThreadPriority(self, priority);
    m_deferred.clear();
}

void CWorld::WaitForModelThread() {
    if (m_thread) {
        WaitForSingleObject(m_thread, INFINITE);
        CloseHandle(m_thread);
        m_thread = nullptr;
    }
    m_deferred.clear();
    m_pending = 0;
}
