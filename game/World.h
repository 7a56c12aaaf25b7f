// The scene of one map while a map mode runs: it loads the world file with
// its attributes and ground, builds the ground mesh and water, places the
// map's models (those within 200 units of the player's start at once, the
// others on the model-loading thread, nearest first), builds the scene graph,
// and owns every scene object of the map.
//
// Threads: everything here runs on the main thread except the model-loading
// thread, which reads the deferred queue and the light globals, takes models
// through the resource manager (whose lock is the only one the two threads
// share), appends to the reserved instance vector and then raises the pending
// count. Process hands those instances to the scene graph; Unload waits for
// the thread before it touches the queue or the vector. The model files the
// load has taken pass to the thread with the queue and are released by it.
#pragma once
#include <atomic>
#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/scene/SceneGraph.h"
#include "engine/scene/View.h"
#include "game/ActorList.h"
#include "res/core/ResHandle.h"

class C3dAttr;
class C3dModelInstance;
class C3dModelShape;
class CGameActor;
class CGround;
class CGroundItem;
class CGroundSkill;
class CMode;
class CRsmRes;
class CSceneObject;
class CUserPlayer;
struct RswFileData;
struct RswModelObject;

// The map light, copied from the world file at load; read by both threads while they light models.
extern C3dVector g_lightDir;
extern float g_lightDiffuse[3];
extern float g_lightAmbient[3];

// Mode message: the answer is a pointer to the name of the world file the mode was started with.
enum : int { MM_GET_MAP_NAME = 9 };

class CWorld : public CViewWorld {
public:
    // Resets the battle scores of the service overlays (-1 hides the panel).
    CWorld();
    ~CWorld() override;
    CWorld(const CWorld&) = delete;
    CWorld& operator=(const CWorld&) = delete;

    // Loads the map the owning mode names. A failure shows its error box and
    // leaves the world without ground, attributes, models and player.
    void LoadMap();
    // Waits for the model-loading thread, then empties everything the load built.
    void Unload();
    // Per frame: loaded models into the scene graph, then every object's OnProcess.
    void Process();

    void BuildSceneGraph();
    // The effect emitters the world file lists and, while sound is on, its sound sources.
    void CreateMapSourceObjects();
    void CreateUserPlayer();
    void ClearObjects();

    // The first listed actor of the id that is not a corpse, else the first corpse of it, else null.
    CGameActor* FindActor(std::uint32_t id) const;
    CGroundItem* FindGroundItem(std::uint32_t id) const;
    CGroundSkill* FindGroundSkill(std::uint32_t id) const;
    bool RemoveActor(std::uint32_t id);
    bool RemoveGroundItem(std::uint32_t id);
    bool RemoveGroundSkill(std::uint32_t id);
    void DeleteObject(CSceneObject* object);
    bool RemoveFromActorList(CSceneObject* object);

    // Appends to the instance vector and raises the pending count (the loading thread's hand-over).
    void AddLoadedModel(C3dModelInstance* instance);
    // Waits for the thread without a time-out, empties the deferred queue, pending count 0.
    void WaitForModelThread();
    // Builds the deferred models nearest first (the thread's routine; also the fallback on this thread).
    void LoadDeferredModels();

    // Pushes the position out of the first blocking model of its scene-graph leaf that contains it.
    void AdjustPos(C3dVector& position);
    // The ground height at x, z, or a blocking model's surface under the position.
    float GetHeightWithModels(const C3dVector& position);
    // 3..7 for cell types 1..5; else 1 above the ground, 2 inside a blocking model, 0 otherwise.
    int TestCell(const C3dVector& position);
    // TestCell without the cell types.
    int TestPosition(const C3dVector& position);
    // Moves the position half a unit across the nearest cell edge (the other edge when that cell is blocked).
    void SnapToCellEdge(C3dVector& position);

    void WorldToCell(float x, float z, int& cx, int& cy) const;
    void CellToWorld(int cx, int cy, float& x, float& z) const;
    void CellToWorldF(float cx, float cy, float& x, float& z) const;

    // CViewWorld
    C3dVector GetPlayerPos() const override;
    const C3dAttr* GetAttr() const override { return m_attr; }
    SceneGraphNode* GetSceneGraph() override { return m_ground ? &m_root : nullptr; }
    CGround* GetGround() override { return m_ground.get(); }
    // Each object's Render in list order. A Render may add objects but must not delete or unlink any (no
    // DeleteObject, Remove*, ClearObjects or Process from inside it): the walk holds iterators up to four
    // objects ahead, which would then dangle. Debug and sanitizer builds stop at such a removal.
    void DrawObjects(const C3dMatrix& view) override;

    CMode* m_owner = nullptr;
    std::list<CSceneObject*> m_objects;  // owned
    ActorList m_actors;
    std::list<CGroundItem*> m_groundItems;
    std::list<CGroundSkill*> m_groundSkills;
    std::unique_ptr<CGround> m_ground;
    CUserPlayer* m_player = nullptr;
    C3dAttr* m_attr = nullptr;
    std::vector<C3dModelInstance*> m_models;  // owned; capacity reserved once per load
    int m_handedOver = 0;
    std::atomic<std::int32_t> m_pending{0};
    std::int32_t m_mapProperty[4] = {};
    // The rules of the current map (the zone server's map property and type).
    std::int32_t m_isPvpMap = 0, m_isFreeAttackMap = 0, m_mapFlag2 = 0, m_mapFlag3 = 0;
    // The world file's ground bounds as the map mode takes them: third, fourth, first, second.
    std::int32_t m_groundBounds[4] = {};
    SceneGraphNode m_root;
    // The deferred models: (distance, record of the world file held below).
    std::vector<std::pair<float, const RswModelObject*>> m_deferred;

private:
    // Stops a debug or sanitizer build when the object list loses an object while DrawObjects walks it.
    void AssertNotDrawing() const;

    // A model file this load has taken: its handle and what its instances share (null when it has no node).
    struct ModelFile {
        CResHandle file;
        std::unique_ptr<C3dModelShape> shape;
    };

    // A lit instance of a world-file model, or null (with a trace) when the model is missing or has no node.
    C3dModelInstance* BuildModel(const RswModelObject& object);
    // The file of a world-file model name, taken from the resource manager at its first use in the load;
    // null while the manager has no such model.
    ModelFile* ModelFileOf(const std::string& name);
    // Stamps the files as used now with the resource manager, then lets them go (the instances keep theirs).
    void ReleaseModelFiles();
    void ReportProgress(int percent);
    void StartModelThread();
    bool HasStoredSceneGraph() const;
    // The models of the leaf under x, z that have volume boxes and block (type 0); empty without a map.
    std::vector<C3dModelInstance*> BlockingModelsAt(float x, float z);

    CResHandle m_worldFile;  // the records the deferred queue points into
    CResHandle m_attrFile;
    // The models the instances point into, one per instance; reserved like m_models, appended by the same thread.
    std::vector<CResHandle> m_modelFiles;
    // By name as the world file gives it; the near models fill it, then the thread, which empties it at its end.
    std::unordered_map<std::string, ModelFile> m_modelShapes;
    void* m_thread = nullptr;  // the model-loading thread, or null
    bool m_drawingObjects = false;  // DrawObjects is walking the object list

    // The listed actors by id, in list order within an id; good while neither the list's version nor the
    // count of id assignments has moved since it was made.
    mutable std::vector<std::pair<std::uint32_t, CGameActor*>> m_actorIndex;
    mutable std::uint64_t m_indexedVersion = 0, m_indexedIdWrites = 0;
    mutable bool m_indexed = false;
};
