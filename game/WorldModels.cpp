// The model-loading thread of a map load and its hand-over to the main thread.
#include <algorithm>
#include <utility>
#include <vector>

#include "engine/scene/3dModel.h"
#include "engine/scene/Ground.h"
#include "engine/scene/ModelBlocks.h"
#include "engine/scene/RsmRes.h"
#include "game/World.h"
#include "platform/thread/WorkerThread.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "res/format/RswFormat.h"

namespace {

void ModelThread(void* world) { static_cast<CWorld*>(world)->LoadDeferredModels(); }

}  // namespace

void CWorld::LoadDeferredModels() {
    SetCurrentThreadPriority(kHighestThreadPriority);
    std::sort(m_deferred.begin(), m_deferred.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first) return a.first < b.first;
        return std::less<const RswModelObject*>()(a.second, b.second);
    });
    // The records lie scattered through the world file's list in distance order: each is fetched two models
    // ahead, its file name one ahead.
    const std::size_t n = m_deferred.size();
    const auto fetchRecord = [&](std::size_t k) {
        if (k >= n) return;
        const char* at = reinterpret_cast<const char*>(m_deferred[k].second);
        for (std::size_t line = 0; line < sizeof(RswModelObject); line += 64) __builtin_prefetch(at + line);
    };
    // The ground's colours under a model, which its lighting looks up, lie far apart for models far apart: the
    // next model's are fetched while this one is built.
    const CGround* ground = m_ground.get();
    fetchRecord(0);
    fetchRecord(1);
    for (std::size_t k = 0; k < n; ++k) {
        fetchRecord(k + 2);
        if (k + 1 < n) {
            const RswModelObject& next = *m_deferred[k + 1].second;
            __builtin_prefetch(next.modelFile.data());
            if (ground) ground->PrefetchCellColours(next.position.x, next.position.z);
        }
        if (C3dModelInstance* instance = BuildModel(*m_deferred[k].second)) AddLoadedModel(instance);
        SleepMs(0);
    }
    ReleaseModelFiles();
    // Every model of the map is made: the blocks the last map left and this one did not take go back.
    ModelBlocks::GiveBack();
}

CWorld::ModelFile* CWorld::ModelFileOf(const std::string& name) {
    const auto known = m_modelShapes.find(name);
    if (known != m_modelShapes.end()) return &known->second;
    CResHandle file = CResMgr::GetInstance()->Get(name.c_str());
    const CRsmRes* model = file.As<CRsmRes>();
    if (!model) return nullptr;
    ModelFile& entry = m_modelShapes[name];
    if (!model->Nodes().empty()) entry.shape = std::make_unique<C3dModelShape>(*model);
    entry.file = std::move(file);
    return &entry;
}

void CWorld::ReleaseModelFiles() {
    // The manager stamps a file each time it is asked for it: asked once more, each file is stamped as its last
    // instance's own asking would have stamped it. The files held here are stamped without the manager's lock,
    // which the main thread's loads hold meanwhile.
    std::vector<std::pair<const char*, CRes*>> held;
    held.reserve(m_modelShapes.size());
    for (const auto& entry : m_modelShapes) held.emplace_back(entry.first.c_str(), entry.second.file.Get());
    CResMgr::GetInstance()->Stamp(held);
    m_modelShapes.clear();
}

void CWorld::AddLoadedModel(C3dModelInstance* instance) {
    // Append first, count second: the main thread reads the count, then only the instances it covers.
    m_models.push_back(instance);
    m_pending.fetch_add(1);
}

void CWorld::StartModelThread() {
    m_thread = StartWorkerThread(ModelThread, this);
    if (m_thread) return;
    // "Error Creating Thread.": the same routine here, then this thread's own priority again.
    const int priority = CurrentThreadPriority();
    LoadDeferredModels();
    SetCurrentThreadPriority(priority);
    m_deferred.clear();
}

void CWorld::WaitForModelThread() {
    JoinWorkerThread(m_thread);
    m_deferred.clear();
    m_modelShapes.clear();
    m_pending = 0;
}
