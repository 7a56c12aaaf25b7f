// What the model actor and the fading model copy share: the model resource
// held by name, its instance, and per mesh a render primitive and a vertex
// buffer made once at load and reused by every draw. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "engine/model/GrannyModelRes.h"
#include "engine/render/RenderPrimitive.h"
#include "res/core/ResHandle.h"

class C3dTexture;

// Seconds since the last step of a model clock, from the millisecond clock.
class CModelClock {
public:
    void Start();
    // Seconds since Start or the last Step; then restarts from now.
    float Step();

private:
    std::uint32_t m_last = 0;
};

class CModelMeshes {
public:
    static constexpr int kMaxMeshes = 30;

    CModelMeshes() = default;
    ~CModelMeshes() { Free(); }
    CModelMeshes(const CModelMeshes&) = delete;
    CModelMeshes& operator=(const CModelMeshes&) = delete;

    // The resource of the name ("model\3dmob\" is its folder), a new instance
    // and the per-mesh records; what an earlier load made is freed first.
    // False (and nothing held) when the resource cannot be had.
    bool Load(const char* modelName);
    // Frees the records and the instance, then lets go of the resource.
    void Free();

    C3dGrannyModelRes* Res() const { return m_res; }
    ModelInstance* Instance() const { return m_instance.get(); }
    // The meshes drawn: the model's, at most kMaxMeshes.
    int MeshCount() const { return static_cast<int>(m_meshes.size()); }

    // Per vertex of drawing: the shade (0..255) of the vertex's normal (view space) against the light.
    using Shade = int (*)(const C3dVector& normal, const C3dVector& light);
    // The share of the light a normal takes, 0..1: the dot product kept in range, and 0 for a normal
    // that is no number (the file's floats are taken as they are).
    static float LightShare(const C3dVector& normal, const C3dVector& light) {
        const float dot = normal.Dot(light);
        return dot > 0.0f ? (dot < 1.0f ? dot : 1.0f) : 0.0f;
    }
    struct DrawArgs {
        const C3dMatrix* model = nullptr;
        const C3dMatrix* view = nullptr;
        C3dVector light;  // view space, normalised
        Shade shade = nullptr;
        std::uint8_t alpha = 255;
        // Mesh 1 drawn with this texture instead of its own (null: its own).
        C3dTexture* mesh1Texture = nullptr;
        // The bone composites of another model's pose, for meshes bound to its
        // skeleton (null: the model's own instance posed at the clock).
        const std::vector<ModelMatrix>* pose = nullptr;
    };
    // Poses the instance at the clock (unless args.pose is given), then deforms
    // every mesh into its buffer and hands its primitive to the renderer.
    // Nothing without a renderer.
    void Draw(float clock, const DrawArgs& args);
    // The vertices the last draw deformed for the mesh (its own placement
    // matrix applied), or null when it gave none.
    const ModelPnt332* DrawnVertices(int mesh, int* count) const;

private:
    struct MeshRecord {
        MeshRecord() = default;
        MeshRecord(const MeshRecord&) = delete;
        MeshRecord& operator=(const MeshRecord&) = delete;
        // The primitive owns the vertices it was given room for; it does not free them itself.
        ~MeshRecord() { prim.FreeVertices(); }
        CRenderPrimitive prim;
        std::vector<ModelPnt332> buffer;  // room for 3 vertices a triangle and every vertex of the mesh
        bool drawn = false;
    };

    CResHandle m_handle;
    C3dGrannyModelRes* m_res = nullptr;
    std::unique_ptr<ModelInstance> m_instance;
    std::vector<std::unique_ptr<MeshRecord>> m_meshes;
};

// The animations a model actor plays on its instance, one control a number.
constexpr int kModelAnimSlots = 20;
using ModelAnimControls = ModelControl* [kModelAnimSlots];
// Stops and frees every control.
void StopModelAnimations(ModelAnimControls& controls);
// Starts (or reactivates) animation number on the meshes' instance; nothing
// without a loaded model or for a number outside the slots.
void PlayModelAnimation(CModelMeshes& meshes, ModelAnimControls& controls, int number, bool once);

// The weather's light (the sun straight overhead) in the view's space, and
// the shade a normal takes from it.
C3dVector ViewLight(const C3dVector& direction, const C3dMatrix& view);
C3dVector WeatherLight(const C3dMatrix& view);
int WeatherShade(const C3dVector& normal, const C3dVector& light);

// The model matrix of a drawn model: turned about x by a quarter turn when the
// name holds "90", else half a turn, then about y by facing + 180 degrees, then
// moved to the position.
C3dMatrix ModelPlacement(const char* modelName, float facing, const C3dVector& position);
