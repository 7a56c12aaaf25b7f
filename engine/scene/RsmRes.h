// The resource of a static, key-framed 3D model (".rsm" in "model\"): a tree
// of named nodes, each with a triangle mesh, its textures (from the texture
// manager, locked while the resource lives), a static transform and position
// and rotation key tracks; and the model's shade type, animation length,
// alpha and volume boxes.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/scene/KeyTrack.h"
#include "res/core/Res.h"
#include "res/format/RsmFormat.h"

class C3dTexture;
class CRsmRes;

struct RsmNode {
    std::string name;
    std::string parentName;  // empty for a root
    CRsmRes* owner = nullptr;
    RsmNode* parent = nullptr;  // none also when no node has the parent name
    std::vector<RsmNode*> children;  // in file order
    RsmMesh mesh;
    std::vector<C3dTexture*> textures;
    C3dVector position, rotAxis, scale{1, 1, 1};
    float rotAngle = 0;  // radians
    std::uint8_t alpha = 255;
    CPosKeyTrack posKeys;
    CRotKeyTrack rotKeys;

    // The texture of a face's texture index; null outside the node's list
    // (a face of a node without textures draws untextured).
    C3dTexture* GetTexture(std::size_t index) const { return index < textures.size() ? textures[index] : nullptr; }
};

struct RsmVolumeBox {
    C3dVector size, position, rotation;  // half sizes, position, degrees
    std::int32_t flag = 0;  // non-zero: positions are lifted onto its top; 0: it blocks
};

class CRsmRes : public CRes {
public:
    ~CRsmRes() override { Reset(); }
    CRes* Clone() override { return new CRsmRes; }
    bool Load(const char* path) override;
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    // The first node in file order with exactly this name (case-sensitive), or null.
    RsmNode* FindNode(const char* name) const;

    const std::vector<std::unique_ptr<RsmNode>>& Nodes() const { return m_nodes; }
    const std::vector<RsmVolumeBox>& VolumeBoxes() const { return m_volumeBoxes; }
    const std::string& MainNodeName() const { return m_mainNodeName; }

    int m_shadeType = 0;   // 0 none, 1 flat, 2 smooth
    int m_animLength = 0;  // frames
    std::uint8_t m_alpha = 255;

private:
    std::vector<std::unique_ptr<RsmNode>> m_nodes;
    std::string m_mainNodeName;
    std::vector<RsmVolumeBox> m_volumeBoxes;
};
