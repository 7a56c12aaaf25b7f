#include "game/World.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

#include "actor/player/UserPlayer.h"
#include "actor/world/GroundItem.h"
#include "actor/world/GroundSkill.h"
#include "actor/world/MapSoundSource.h"
#include "actor/world/ProximityEffect.h"
#include "app/mode/Mode.h"
#include "platform/window/MessageDrain.h"
#include "effect/weather/WeatherController.h"
#include "engine/render/Renderer.h"
#include "engine/render/ServiceOverlays.h"
#include "engine/render/TexMgr.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/RsmRes.h"
#include "engine/scene/Ground.h"
#include "engine/sound/SoundMgr.h"
#include "platform/box/ErrorBox.h"
#include "res/core/ByteReader.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

C3dVector g_lightDir;
float g_lightDiffuse[3] = {1, 1, 1};
float g_lightAmbient[3] = {0.3f, 0.3f, 0.3f};

namespace {

// Models farther than this from the player's start load on the thread.
constexpr float kEarlyModelDistance = 200.0f;

// The window manager's message that hands the load percentage to its loading window.
constexpr int kWindowMgrLoadPercent = 4;

const char kNoWorld[] = "world\xbf\xa1 NULL\xb0\xaa\xc0\xcc \xb5\xe9\xbe\xee\xbf\xd4\xbd\xc0\xb4\xcf\xb4\xd9";
const char kNoAttrName[] =
    "attr \xc6\xc4\xc0\xcf\xc0\xcc rsw \xb3\xbb\xbf\xa1 \xc1\xf6\xc1\xa4\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 "
    "\xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";
const char kNoAttr[] = "attr \xc6\xc4\xc0\xcf \xc0\xd0\xb1\xe2\xbf\xa1 \xbd\xc7\xc6\xd0";
const char kNoGroundName[] =
    "gnd \xc6\xc4\xc0\xcf\xc0\xcc rsw \xb3\xbb\xbf\xa1 \xc1\xf6\xc1\xa4\xb5\xc7\xbe\xee \xc0\xd6\xc1\xf6 "
    "\xbe\xca\xbd\xc0\xb4\xcf\xb4\xd9";
const char kNoGround[] = "ground\xbf\xa1 NULL\xc0\xcc \xb5\xe9\xbe\xee\xbf\xd4\xbd\xc0\xb4\xcf\xb4\xd9.";
const char kOldGround[] = "\xb8\xca\xc0\xcc \xbf\xbe \xb9\xf6\xc1\xaf\xc0\xd4\xb4\xcf\xb4\xd9";

// field: a member of T or of one of its bases.
template <class T, class Field>
T* FindById(const std::list<T*>& list, std::uint32_t id, Field field) {
    for (T* object : list)
        if (object->*field == id) return object;
    return nullptr;
}

const char* MapNameOf(CMode* owner) {
    return owner ? reinterpret_cast<const char*>(owner->SendMsg(MM_GET_MAP_NAME, 0, 0, 0)) : nullptr;
}

}  // namespace

CWorld::CWorld() {
    g_teamScoreA = -1;
    g_teamScoreB = -1;
}

CWorld::~CWorld() {
    WaitForModelThread();
    for (auto& child : m_root.m_children) child.reset();
}

void CWorld::LoadMap() {
    CResMgr* resMgr = CResMgr::GetInstance();
    CResHandle worldFile = resMgr->Get(MapNameOf(m_owner));
    const C3dWorldRes* world = worldFile.As<C3dWorldRes>();
    if (!world) {
        ErrorMsg(kNoWorld);
        return;
    }
    const RswFileData& data = world->Data();
    m_groundBounds[0] = data.groundBounds[2];
    m_groundBounds[1] = data.groundBounds[3];
    m_groundBounds[2] = data.groundBounds[0];
    m_groundBounds[3] = data.groundBounds[1];

    g_lightDir = {data.lightDir.x, data.lightDir.y, data.lightDir.z};
    const float diffuse[3] = {data.diffuse.x, data.diffuse.y, data.diffuse.z};
    const float ambient[3] = {data.ambient.x, data.ambient.y, data.ambient.z};
    std::copy(diffuse, diffuse + 3, g_lightDiffuse);
    std::copy(ambient, ambient + 3, g_lightAmbient);
    // The ambient colour is already raised when lightmaps are off.
    std::copy(diffuse, diffuse + 3, g_weather.m_lightFactor);
    std::copy(diffuse, diffuse + 3, g_weather.m_lightTarget);
    std::copy(ambient, ambient + 3, g_weather.m_ambient);
    if (g_renderer) g_renderer->SetDirectionalLight(g_lightDir, g_lightDiffuse, g_lightAmbient);

    if (data.attrFile.empty()) {
        ErrorMsg(kNoAttrName);
        return;
    }
    CResHandle attrFile = resMgr->Get(data.attrFile.c_str());
    C3dAttr* attr = attrFile.As<C3dAttr>();
    if (!attr) {
        ErrorMsg(kNoAttr);
        return;
    }
    attr->m_cellSize = 5;
    if (data.groundFile.empty()) {
        ErrorMsg(kNoGroundName);
        return;
    }
    CResHandle groundFile = resMgr->Get(data.groundFile.c_str());
    const CGndRes* gnd = groundFile.As<CGndRes>();
    if (!gnd) {
        ErrorMsg(kNoGround);
        return;
    }
    if (!gnd->m_newFormat) {
        ErrorMsg(kOldGround);
        return;
    }
    m_worldFile = std::move(worldFile);
    m_attrFile = std::move(attrFile);
    m_attr = attr;
    m_ground = std::make_unique<CGround>();
    m_ground->Create(*gnd, g_lightDir, g_lightDiffuse, g_lightAmbient);
    m_ground->SetAttr(m_attr);
    resMgr->Unload(std::move(groundFile));

    m_models.clear();
    m_models.reserve(data.models.size());
    m_modelFiles.clear();
    m_modelFiles.reserve(data.models.size());
    m_handedOver = 0;
    const std::size_t n = data.models.size();
    int lastPercent = -1;
    for (std::size_t k = 1; k <= n; ++k) {
        const int percent = static_cast<int>(100 * k / n);
        if (percent != lastPercent) {
            lastPercent = percent;
            ReportProgress(percent);
        }
        const RswModelObject& object = data.models[k - 1];
        float x = 0, z = 0;
        CellToWorldF(static_cast<float>(g_session.m_startX), static_cast<float>(g_session.m_startY), x, z);
        const float s = static_cast<float>(m_attr->m_cellSize);
        x += s / 2;
        z += s / 2;
        const C3dVector d{object.position.x - x, object.position.y, object.position.z - z};
        const float distance = d.Length();
        if (distance > kEarlyModelDistance) {
            m_deferred.emplace_back(distance, &object);
            continue;
        }
        if (C3dModelInstance* instance = BuildModel(object)) m_models.push_back(instance);
    }

    BuildSceneGraph();
    CreateMapSourceObjects();
    m_ground->BuildColourGrid();
    m_ground->SetWater(data.waterLevel, data.waterType, data.waterAnimSpeed, static_cast<int>(data.wavePitch),
                       static_cast<int>(data.waveSpeed), data.waveHeight);
    m_handedOver = static_cast<int>(m_models.size());
    StartModelThread();
    CreateUserPlayer();
    g_session.m_isActorEffectNoticeSet = 0;
}

void CWorld::ReportProgress(int percent) {
    windowMgr.SendMsg(kWindowMgrLoadPercent, percent, 0, 0);
    windowMgr.DrawBackgroundBitmap();
    windowMgr.DrawWindows();
    if (g_renderer && g_renderer->DrawScene()) g_renderer->ShowFrame(true);
    DrainMessages();
}

C3dModelInstance* CWorld::BuildModel(const RswModelObject& object) {
    ModelFile* file = ModelFileOf(object.modelFile);
    if (!file) return nullptr;  // "%s model not found."
    if (!file->shape) return nullptr;  // "%s model has no node."
    auto* instance = new C3dModelInstance;
    instance->m_animSpeed = object.animSpeed != 0 ? object.animSpeed * 0.33333334f : 0.0f;
    instance->m_position = {object.position.x, object.position.y, object.position.z};
    instance->m_rotation = {object.rotation.x, object.rotation.y, object.rotation.z};
    instance->m_scale = {object.scale.x, object.scale.y, object.scale.z};
    file->shape->Make(*instance);
    instance->m_dirty = false;  // placed just now from the fields above
    instance->m_blockType = object.blockType;
    instance->m_coverTest = false;
    instance->m_name = object.name;
    instance->ApplyLighting(g_lightDir, g_lightDiffuse, g_lightAmbient, m_ground.get());
    // The instance points into the model: the handle keeps it from being purged.
    m_modelFiles.push_back(file->file);
    return instance;
}

bool CWorld::HasStoredSceneGraph() const {
    const C3dWorldRes* world = m_worldFile.As<C3dWorldRes>();
    return world && world->Data().sceneNodes.size() == kRswSceneNodes;
}

void CWorld::BuildSceneGraph() {
    for (auto& child : m_root.m_children) child.reset();
    if (!m_ground) return;
    const float w = static_cast<float>(m_ground->GetWidth()), h = static_cast<float>(m_ground->GetHeight());
    const float c = m_ground->GetZoom();
    m_root.m_min.x = -(w * c / 2);
    m_root.m_max.x = w * c / 2 - 1;
    m_root.m_min.z = -(h * c / 2);
    m_root.m_max.z = h * c / 2 - 1;
    // The models' leaves hang on the nodes' x and z ranges alone, which the grids' cells do not touch.
    const bool hasStored = HasStoredSceneGraph();
    m_root.BuildOn(m_ground.get(), m_attr, 0, m_models, !hasStored);
    if (hasStored) {
        const auto& records = m_worldFile.As<C3dWorldRes>()->Data().sceneNodes;
        std::vector<std::uint8_t> bytes(records.size() * kRswSceneNodeSize);
        std::memcpy(bytes.data(), records.data(), bytes.size());
        ByteReader reader(bytes.data(), bytes.size());
        SceneGraphNode stored;
        if (stored.Load(reader, 0)) {
            m_root.CopyBoxes(0, &stored);
            return;
        }
        m_root.UpdateHeights(0);
    }
}

void CWorld::CreateMapSourceObjects() {
    CResHandle worldFile = CResMgr::GetInstance()->Get(MapNameOf(m_owner));
    const C3dWorldRes* world = worldFile.As<C3dWorldRes>();
    if (!world) return;
    for (const RswEffectSource& source : world->Data().effects) {
        auto* emitter = new CProximityEffect;
        emitter->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&source), 0, 0);
        m_objects.push_back(emitter);
    }
    if (g_soundMode == 0) return;
    for (const RswSoundSource& source : world->Data().sounds) {
        auto* sound = new CMapSoundSource;
        sound->SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&source), 0, 0);
        m_objects.push_back(sound);
    }
}

void CWorld::CreateUserPlayer() {
    m_player = new CUserPlayer;
    m_objects.push_back(m_player);
    m_player->Create();
}

void CWorld::ClearObjects() {
    AssertNotDrawing();
    for (CSceneObject* object : m_objects) delete object;
    m_player = nullptr;
    m_objects.clear();
    m_actors.clear();
    m_groundItems.clear();
    m_groundSkills.clear();
}

void CWorld::Unload() {
    WaitForModelThread();
    for (auto& child : m_root.m_children) child.reset();
    ClearObjects();
    for (C3dModelInstance* model : m_models) delete model;
    m_models.clear();
    m_modelFiles.clear();
    m_handedOver = 0;
    m_ground.reset();
    m_attr = nullptr;
    m_attrFile.Reset();
    m_worldFile.Reset();
    CResMgr::GetInstance()->PurgeUnused();
    g_texMgr.Purge();
}

void CWorld::Process() {
    AssertNotDrawing();
    if (const std::int32_t n = m_pending.load()) {
        for (std::int32_t i = 0; i < n; ++i) {
            C3dModelInstance* model = m_models[static_cast<std::size_t>(m_handedOver)];
            m_root.InsertModel(model, 0);
            m_pending.fetch_sub(1);
            ++m_handedOver;
        }
    }
    // The objects and their list nodes lie scattered in memory: while one runs, the node kAhead places on
    // and the first kObjectLines cache lines of the object half as far are fetched. The steps read fields
    // far past the vtable (a primitive its owner, kind and age some 450 bytes in), so the lines cover a
    // sprite or effect whole and most of an actor. The walk starts afresh at each place, as a step may
    // delete other objects.
    constexpr int kAhead = 8, kObjectLines = 12;
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        CSceneObject* object = *it;
        auto ahead = std::next(it);
        for (int i = 1; i < kAhead && ahead != m_objects.end(); ++i, ++ahead)
            if (i == kAhead / 2) {
                const std::uintptr_t at = reinterpret_cast<std::uintptr_t>(*ahead);
                for (int line = 0; line < kObjectLines; ++line)
                    __builtin_prefetch(reinterpret_cast<const void*>(at + 64 * static_cast<std::uintptr_t>(line)));
            } else if (i == 2) {
                (*ahead)->PrefetchStep(0);
            } else if (i == 1) {
                (*ahead)->PrefetchStep(1);
            }
        if (ahead != m_objects.end()) __builtin_prefetch(&*ahead);
        if (object->OnProcess()) {
            ++it;
            continue;
        }
        RemoveFromActorList(object);
        if (object == m_player) m_player = nullptr;
        delete object;
        it = m_objects.erase(it);
    }
}

void CWorld::AssertNotDrawing() const {
    assert(!m_drawingObjects && "a Render removed a scene object while the world drew its objects");
}

void CWorld::DrawObjects(const C3dMatrix& view) {
    // The objects lie scattered in memory: the one a few places on is fetched while this one draws. The
    // iterator kAhead places on stays good because no Render removes an object (see World.h); an object a
    // Render adds at the end is drawn too.
    constexpr int kAhead = 4;
    auto ahead = m_objects.begin();
    for (int i = 0; i < kAhead && ahead != m_objects.end(); ++i) ++ahead;
    m_drawingObjects = true;
    for (CSceneObject* object : m_objects) {
        if (ahead != m_objects.end()) __builtin_prefetch(*ahead++);
        object->Render(view);
    }
    m_drawingObjects = false;
}

C3dVector CWorld::GetPlayerPos() const { return m_player ? m_player->m_pos : C3dVector{}; }

// A corpse keeps its id until its death motion ends; a live actor of the same id comes first. The index is
// made again, by one walk of the list, only after the list or an actor's id changed; within an id it keeps
// the list's order, and whether an actor is a corpse is asked at each look-up.
CGameActor* CWorld::FindActor(std::uint32_t id) const {
    if (!m_indexed || m_indexedVersion != m_actors.Version() || m_indexedIdWrites != ActorId::Writes()) {
        m_actorIndex.clear();
        m_actorIndex.reserve(m_actors.size());
        for (CGameActor* actor : m_actors) m_actorIndex.emplace_back(actor->m_id, actor);
        std::stable_sort(m_actorIndex.begin(), m_actorIndex.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        m_indexedVersion = m_actors.Version();
        m_indexedIdWrites = ActorId::Writes();
        m_indexed = true;
    }
    auto first = std::lower_bound(m_actorIndex.begin(), m_actorIndex.end(), id,
                                  [](const auto& entry, std::uint32_t key) { return entry.first < key; });
    const auto begin = first;
    for (; first != m_actorIndex.end() && first->first == id; ++first)
        if (!first->second->IsCorpse()) return first->second;
    return begin != first ? begin->second : nullptr;
}
CGroundItem* CWorld::FindGroundItem(std::uint32_t id) const {
    for (CGroundItem* item : m_groundItems)
        if (static_cast<std::uint32_t>(item->m_objectId) == id) return item;
    return nullptr;
}
CGroundSkill* CWorld::FindGroundSkill(std::uint32_t id) const {
    return FindById(m_groundSkills, id, &CGroundSkill::m_id);
}

namespace {

// Deletes the object through the object list when it is there, then unlinks it from its own list.
template <class List, class T>
bool RemoveFrom(List& list, T* object, std::list<CSceneObject*>& objects, CUserPlayer*& player) {
    if (!object) return false;
    const auto owned = std::find(objects.begin(), objects.end(), object);
    list.remove(object);
    if (owned != objects.end()) {
        if (*owned == player) player = nullptr;
        objects.erase(owned);
        delete object;
    }
    return true;
}

}  // namespace

bool CWorld::RemoveActor(std::uint32_t id) {
    AssertNotDrawing();
    return RemoveFrom(m_actors, FindActor(id), m_objects, m_player);
}
bool CWorld::RemoveGroundItem(std::uint32_t id) {
    AssertNotDrawing();
    return RemoveFrom(m_groundItems, FindGroundItem(id), m_objects, m_player);
}
bool CWorld::RemoveGroundSkill(std::uint32_t id) {
    AssertNotDrawing();
    return RemoveFrom(m_groundSkills, FindGroundSkill(id), m_objects, m_player);
}

void CWorld::DeleteObject(CSceneObject* object) {
    AssertNotDrawing();
    const auto it = std::find(m_objects.begin(), m_objects.end(), object);
    if (it == m_objects.end()) return;
    if (object == m_player) m_player = nullptr;
    m_objects.erase(it);
    delete object;
}

bool CWorld::RemoveFromActorList(CSceneObject* object) {
    // Only actors are listed: an effect, primitive or sprite that ends skips the walk.
    const CGameActor* actor = dynamic_cast<CGameActor*>(object);
    if (!actor) return false;
    for (auto it = m_actors.begin(); it != m_actors.end(); ++it)
        if (*it == actor) {
            m_actors.erase(it);
            return true;
        }
    return false;
}

void CWorld::WorldToCell(float x, float z, int& cx, int& cy) const {
    const int s = m_attr && m_attr->m_cellSize ? m_attr->m_cellSize : 5;
    const int w = m_attr ? m_attr->m_width : 0, h = m_attr ? m_attr->m_height : 0;
    cx = static_cast<int>(x) / s + w / 2;
    cy = static_cast<int>(z) / s + h / 2;
}

void CWorld::CellToWorld(int cx, int cy, float& x, float& z) const {
    const int s = m_attr ? m_attr->m_cellSize : 5;
    const int w = m_attr ? m_attr->m_width : 0, h = m_attr ? m_attr->m_height : 0;
    x = static_cast<float>((cx - w / 2) * s);
    z = static_cast<float>((cy - h / 2) * s);
}

void CWorld::CellToWorldF(float cx, float cy, float& x, float& z) const {
    const float s = m_attr ? static_cast<float>(m_attr->m_cellSize) : 5.0f;
    const float w = m_attr ? static_cast<float>(m_attr->m_width) : 0, h = m_attr ? static_cast<float>(m_attr->m_height) : 0;
    x = (cx - w * 0.5f) * s;
    z = (cy - h * 0.5f) * s;
}
