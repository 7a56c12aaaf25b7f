// Placed copies of RSM models: a tree of nodes posed from their key tracks,
// lit once into per-face colours and drawn on the processor as screen-space
// triangles, one primitive per run of faces that share a texture; with the
// instance's bounding volumes and its volume boxes (walkable and blocking).
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Intersect.h"
#include "engine/math/Matrix.h"
#include "engine/scene/KeyTrack.h"
#include "engine/scene/ModelBlocks.h"

class C3dModelInstance;
class C3dTexture;
class CGround;
class CRayQuery;
class CRsmRes;
struct RsmMesh;
struct RsmNode;
struct RsmVolumeBox;

struct AxisBox {
    C3dVector min{100000, 100000, 100000};
    C3dVector max{-100000, -100000, -100000};
    void Grow(const C3dVector& p);
};

class C3dNode {
public:
    explicit C3dNode(C3dModelInstance* instance) : m_instance(instance) {}
    virtual ~C3dNode() = default;
    C3dNode(const C3dNode&) = delete;
    C3dNode& operator=(const C3dNode&) = delete;
    // Nodes, like their instances, live in the kept blocks of model memory.
    static void* operator new(std::size_t size) { return ModelBlocks::Take(size); }
    static void operator delete(void* node, std::size_t size) noexcept { ModelBlocks::Give(node, size); }

    virtual void Create(const RsmNode& node);
    // This node and those below it for instance: name, mesh, textures, tracks and pose as they are, the face
    // and tint records blank as Create leaves them.
    std::unique_ptr<C3dNode> Clone(C3dModelInstance* instance) const;
    const std::string& Name() const { return m_fixed->name; }
    const CPosKeyTrack& PosKeys() const { return m_fixed->posKeys; }
    // Face colours and texture coordinates, and the ground tint from ground (null: none, tint 255).
    virtual void ApplyLighting(const C3dMatrix& parent, const C3dVector& lightDir, const float* diffuse,
                               const float* ambient, int shadeType, const CGround* ground);
    virtual void Render(const C3dMatrix& parent, bool mirrored, bool clip);

    void SetFrame(int frame);
    void CalcBound(AxisBox& box, const C3dMatrix& parent) const;
    void UpdateBound(const C3dMatrix& parent, const C3dMatrix& placement);
    // The pose boxes of this node and those below it under the current frame; all grows by every vertex as
    // CalcBound's box does.
    void Pose(const C3dMatrix& parent, AxisBox& all);
    // UpdateBound from the pose boxes (the frame Pose saw).
    void PlaceBounds(const C3dMatrix& placement);
    void TestCover(const CRayQuery& query);
    void SetCover();
    // Depth first, this node first; exact names.
    C3dNode* FindNode(const char* name);

    // A face's colours and texture coordinates and its ground tint (R, G, B per corner).
    struct FaceRecord {
        std::uint32_t colour[3] = {};
        float u[3] = {}, v[3] = {};
        int tint[9] = {};
    };

    const RsmMesh* m_mesh = nullptr;
    float m_alpha = 1.0f;
    C3dNode* m_parent = nullptr;
    std::vector<std::unique_ptr<C3dNode>, ModelAllocator<std::unique_ptr<C3dNode>>> m_children;
    C3dMatrix m_local;
    std::vector<FaceRecord, ModelAllocator<FaceRecord>> m_faces;
    bool m_cover = false;
    AxisBox m_worldBox;
    AxisBox m_poseBox;  // the vertices under the pose, unplaced

private:
    // What a node's clones share and none of them changes once Create made it.
    struct Fixed {
        std::string name;
        std::vector<C3dTexture*> textures;
        CPosKeyTrack posKeys;
        CRotKeyTrack rotKeys;
        CScaleKeyTrack scaleKeys;
    };

    std::shared_ptr<const Fixed> m_fixed;
    C3dModelInstance* m_instance;
};

struct C3dVolumeBox {
    C3dVector size, position, rotation;  // half sizes, position, degrees
    C3dVector corners[8];  // world space
    C3dMatrix matrix, inverse;
    int flag = 0;  // non-zero: a platform
};

class C3dModelInstance {
public:
    C3dModelInstance() = default;
    ~C3dModelInstance() { Clear(); }
    C3dModelInstance(const C3dModelInstance&) = delete;
    C3dModelInstance& operator=(const C3dModelInstance&) = delete;
    // A map's instances are made by its load and ended by its unload: their memory is kept for the next map.
    static void* operator new(std::size_t size) { return ModelBlocks::Take(size); }
    static void operator delete(void* instance, std::size_t size) noexcept { ModelBlocks::Give(instance, size); }

    void Clear();
    void CopySourceList(const std::vector<RsmVolumeBox>& boxes);
    // Needs a model with at least one node; without one the instance stays empty.
    void Create(const CRsmRes& model);
    // Create from the file model was made by Create from, without reading the file again: the nodes, their
    // bound and the volume boxes (which replace this instance's) are model's, placed by this instance's
    // position, rotation and scale. model's own placement and lighting play no part.
    void CreateLike(const C3dModelInstance& model);
    void UpdatePlacement();
    void SetFrame(int frame);
    void UpdateAnimation();
    void Render(const C3dMatrix& view, bool clip);
    // ground: what the models are tinted by (null: no ground, white tint).
    void ApplyLighting(const C3dVector& lightDir, const float* diffuse, const float* ambient,
                       const CGround* ground = nullptr);
    bool IsPointInVolumeBox(const C3dVector& point);
    void PushOutOfVolumeBox(C3dVector& point);
    void GetVolumeBoxHeight(const C3dVector& point, float& height);
    void CheckCover(const C3dRay& segment);
    void CheckCoverByNodes(const CRayQuery& query);
    bool IsMirrored() const { return ((m_scale.x < 0) != (m_scale.y < 0)) != (m_scale.z < 0); }

    std::unique_ptr<C3dNode> m_root;
    std::string m_name;
    C3dVector m_position, m_rotation, m_scale{1, 1, 1};
    int m_shadeType = 0;
    int m_animTime = 0;
    int m_animType = 2;  // 1 play once and hold, 2 loop
    int m_animLength = 0;
    float m_animSpeed = 0;
    C3dMatrix m_placement, m_inversePlacement;
    C3dVector m_offset;
    AxisBox m_modelBox;  // the nodes at frame 0, unplaced
    bool m_dirty = true;
    C3dOrientedBox m_box;
    C3dVector m_corners[8];
    AxisBox m_worldBox;
    std::uint32_t m_lastFrame = 0xFFFFFFFF;
    bool m_coverTest = false;
    std::uint8_t m_covered = 0;
    std::uint8_t m_alpha = 255;
    std::vector<C3dVolumeBox, ModelAllocator<C3dVolumeBox>> m_volumeBoxes;
    int m_blockType = 0;

private:
    // Offset, placement, bounds and volume-box corners from the nodes, m_modelBox and the volume boxes' matrices.
    void Place();
};

// The instances of one model file a load makes: the file's nodes, bound and volume boxes are made once,
// each instance copies them and is placed on its own.
class C3dModelShape {
public:
    // Needs a model with at least one node.
    explicit C3dModelShape(const CRsmRes& model);
    // instance.Create(model) with the model's volume boxes, its position, rotation and scale set.
    void Make(C3dModelInstance& instance) const { instance.CreateLike(m_model); }

private:
    C3dModelInstance m_model;
};

bool IsLeftTurn2D(float x1, float y1, float x2, float y2, float x3, float y3);
