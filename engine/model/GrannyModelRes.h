// The resource of an animated, skinned model (".gr2" in "model\3dmob\"): the
// file's first model instanced once, its textures, rigid meshes copied at load
// and deformable meshes skinned on request into the caller's buffer. The
// animations come from the model manager by the model number in the file
// name. Model instances the callers make from Model() must be freed before
// the resource. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "res/core/Res.h"
#include "res/format/GrannyMgr.h"

class C3dTexture;

struct GrannyTextureRecord {
    std::string name;
    std::unique_ptr<C3dTexture> texture;  // none when the texture was refused
};

// Receives the hair-pivot mesh's index and its bone matrix.
struct GrannyHairPivot {
    int reserved = 0;
    int meshIndex = -1;
    float matrix[12] = {};
};

// The projected bounding sphere of IsOnScreen.
struct GrannyScreenRect {
    float left = 0, top = 0, right = 0, bottom = 0, w = 0;
};

class C3dGrannyModelRes : public CRes {
public:
    C3dGrannyModelRes();
    ~C3dGrannyModelRes() override;
    CRes* Clone() override { return new C3dGrannyModelRes; }
    // Refused: a name without '_', a missing or unreadable file, a file without a model.
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    // The control playing the motion kind on the instance (an existing one is
    // only reactivated), or null when the manager has no such animation.
    ModelControl* PlayAnimation(int kind, ModelInstance& instance, ModelControl* control, int loopCount);
    // Deactivates and frees the control (nothing for null).
    static void StopAnimation(ModelControl* control);
    // Poses the resource's own bones from the instance's controls at the
    // clock; the composite matrices, or null without instance data.
    const std::vector<ModelMatrix>* UpdatePose(float clock, ModelInstance& instance);
    // The vertices of mesh i to draw with its texture, indices, triangle count
    // and placement matrix: a rigid mesh's copy, or the deformation buffer
    // filled by skinning with the given composites (null: the resource's own).
    // Null for a mesh index outside the model and a deformable mesh without deformer.
    const ModelPnt332* DeformMesh(int mesh, C3dTexture** texture, const std::uint16_t** indices, int* triangles,
                                  C3dMatrix* matrix, const std::vector<ModelMatrix>* composite = nullptr);
    const ModelPnt332* GetRigidVertices(int mesh) const;
    int GetTriangleCount(int mesh) const;
    // False when the projected bounding sphere lies beyond the screen on both
    // axes, or its centre is not in front of the eye.
    bool IsOnScreen(GrannyScreenRect& rect, const C3dMatrix& view, const C3dMatrix& world,
                    const C3dVector& eye) const;
    bool FindHairPivot();
    // Rebinds every mesh from this skeleton to the other resource's.
    void BindToSkeleton(const C3dGrannyModelRes& other);

    const ModelDesc* Model() const { return m_model; }
    const ModelFile* File() const { return m_data.file.get(); }
    int GetMeshCount() const { return static_cast<int>(m_data.meshes.size()); }
    int GetModelNumber() const { return m_modelNumber; }
    const GrannyModelData& Data() const { return m_data; }
    const std::vector<GrannyTextureRecord>& Textures() const { return m_textures; }

    // Where DeformMesh writes skinned vertices; set by the caller.
    ModelPnt332* m_deformBuffer = nullptr;
    float m_center[3] = {0, 0, 0};
    float m_sideRadius = 10.0f;
    float m_topRadius = 10.0f;
    GrannyHairPivot* m_hairPivot = nullptr;

private:
    void MakeTexture(const ModelTexture& source, GrannyTextureRecord& record);

    GrannyModelData m_data;
    std::vector<GrannyTextureRecord> m_textures;
    const ModelDesc* m_model = nullptr;
    const ModelSkeleton* m_skeleton = nullptr;
    CGrannyMgr* m_mgr = nullptr;
    int m_modelNumber = 0;
};

// The model number of a file name: the decimal number at the start of the at
// most four characters after the first '_' (up to the next '.'); false without '_'.
bool GrannyModelNumber(const char* name, int& number);
