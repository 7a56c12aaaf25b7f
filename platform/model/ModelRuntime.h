// The animated model runtime: model instances, pose buffers, mesh bindings,
// deformers that skin vertices into the 32-byte drawing layout, and animation
// controls. It works on a ModelFile that the caller keeps alive for as long as
// anything made from it lives. Matrices are 4x4 floats of row vectors
// (p' = p x M). Main thread only; nothing here shows a box or traces: a call
// that cannot be served returns null, false or 0.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/model/ModelFile.h"

using ModelMatrix = std::array<float, 16>;

// True when the caller was built against this version of the runtime (2.1.0.5).
bool ModelVersionsMatch(int major, int minor, int customization, int build);

// Drops a section's bulk (texture images, mesh index lists); other numbers do nothing.
void ModelFreeFileSection(ModelFile& file, int section);

class ModelControl;

// An instance of a model of a file, with the controls playing on it.
class ModelInstance {
public:
    ModelInstance(const ModelFile& file, const ModelDesc& model);
    ~ModelInstance();
    ModelInstance(const ModelInstance&) = delete;
    ModelInstance& operator=(const ModelInstance&) = delete;

    const ModelDesc& Model() const { return *m_model; }
    const ModelSkeleton& SourceSkeleton() const { return *m_skeleton; }
    void SetClock(double seconds) { m_clock = seconds; }
    double Clock() const { return m_clock; }

    // Fills the local pose of bones first..first+count-1: the rest pose,
    // replaced per bone by the last active control that has a track for it.
    void SampleAnimations(int first, int count, std::vector<ModelMatrix>& localPose) const;
    // Deactivates the controls that played all their loops (they stay until freed).
    void RetireCompletedControls();

private:
    friend class ModelControl;
    const ModelDesc* m_model;
    const ModelSkeleton* m_skeleton;
    double m_clock = 0;
    std::vector<ModelControl*> m_controls;
};

// An animation playing on an instance, owned by whoever started it; freeing
// the instance first leaves the control idle.
class ModelControl {
public:
    ModelControl(double startTime, const ModelAnimation& animation, ModelInstance& instance);
    ~ModelControl();
    ModelControl(const ModelControl&) = delete;
    ModelControl& operator=(const ModelControl&) = delete;

    void SetActive(bool active) { m_active = active; }
    bool IsActive() const { return m_active; }
    // 0: loops for ever.
    void SetLoopCount(int count) { m_loopCount = count < 0 ? 0 : count; }
    int LoopCount() const { return m_loopCount; }
    // Seconds until the last loop ends at the instance's clock (0 when done
    // or idle); a control that loops for ever has its duration left in the loop.
    float DurationLeft() const;
    bool IsComplete() const;
    // The animation's local time at the instance's clock.
    float LocalTime() const;
    const ModelAnimation& Animation() const { return *m_animation; }

private:
    friend class ModelInstance;
    ModelInstance* m_instance;
    const ModelAnimation* m_animation;
    double m_start;
    int m_loopCount = 1;
    bool m_active = true;
    std::vector<int> m_trackOfBone;  // per bone of the instance's skeleton, -1 for none
};

// World matrices from a local pose, parents first; composite = inverse rest
// world x world, the matrix that takes a rest-pose vertex to its posed place.
// offset may be null (identity).
void ModelBuildWorldPose(const ModelSkeleton& skeleton, int first, int count,
                         const std::vector<ModelMatrix>& localPose, const ModelMatrix* offset,
                         std::vector<ModelMatrix>& world, std::vector<ModelMatrix>& composite);

// A mesh's bones resolved by name in the target skeleton (bone 0 for a name it lacks).
struct ModelMeshBinding {
    const ModelMesh* mesh = nullptr;
    std::vector<int> boneIndices;
};
std::unique_ptr<ModelMeshBinding> ModelNewMeshBinding(const ModelMesh& mesh, const ModelSkeleton& source,
                                                      const ModelSkeleton& target);

bool ModelMeshIsRigid(const ModelMesh& mesh);
// The triangle indices as 16-bit values (2 bytes an index) or as they are (4); false for other sizes.
bool ModelCopyMeshIndices(const ModelMesh& mesh, int bytesPerIndex, std::vector<std::uint16_t>& out);
void ModelCopyMeshVertices(const ModelMesh& mesh, std::vector<ModelPnt332>& out);

// Skins vertices of one type into another; only skinned into PNT332 is offered.
struct ModelMeshDeformer {
    int from = 0, to = 0;
};
std::unique_ptr<ModelMeshDeformer> ModelNewMeshDeformer(int fromType, int toType);
// Writes count skinned vertices to out (count x 32 bytes): each vertex's
// position and normal through its bones' composites, weighted.
void ModelDeformVertices(const ModelMeshDeformer& deformer, const std::vector<int>& boneIndices,
                         const std::vector<ModelMatrix>& composite, std::size_t count, const ModelVertex* vertices,
                         ModelPnt332* out);

// The texture of a material of a mesh when it is of the given type, else null.
const ModelTexture* ModelMaterialTextureByType(const ModelFile& file, const ModelMesh& mesh, int material, int type);

// Pixels of image 0 as 8-bit red, green, blue, alpha, rows of stride bytes; false when it has none.
bool ModelCopyTextureImage(const ModelTexture& texture, int stride, std::uint8_t* out);
