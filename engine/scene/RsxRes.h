// The resource of an RSX vertex-animated model (".rsx" in "model\"): a tree
// of named nodes with textured triangles, each carrying a complete set of
// vertex positions per animation frame. Textures come from the texture
// manager and stay locked while the node lives. Main thread only.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Matrix.h"
#include "engine/math/Vector.h"
#include "res/core/Res.h"
#include "res/format/RsxFormat.h"

class C3dTexture;
class CRsxRes;

struct RsxNode {
    std::string name;
    std::string parentName;  // empty for a root
    CRsxRes* owner = nullptr;
    RsxNode* parent = nullptr;       // none also when no node has the parent name
    std::vector<RsxNode*> children;  // in file order
    std::int32_t vertexCount = 0, texVertexCount = 0;
    std::int32_t sharedTexVertices = 0;
    std::vector<RsmVec3> vertices;          // frame by frame
    std::vector<RsmTexVertex> texVertices;  // frame 0 only when shared
    std::vector<RsmFace> faces;
    std::vector<std::uint32_t> colours;  // three corners per face, from ComputeColors
    std::vector<C3dTexture*> textures;

    int GetFrameCount() const;
    // The vertices (vertexCount) or texture vertices (texVertexCount) of a
    // frame; null outside 0..frames-1. Shared texture vertices answer every frame.
    const RsmVec3* FrameVertices(int frame) const;
    const RsmTexVertex* FrameTexVertices(int frame) const;
    // Null outside the node's texture list: such a face draws untextured.
    C3dTexture* GetTexture(std::size_t index) const { return index < textures.size() ? textures[index] : nullptr; }

    // Fills the corner colours of this node and of every node below it.
    // Shade type 0 unlit (alpha, white); 1 flat, 2 smoothed by group; any
    // other is unlit after the box "Invalid Shade Type". A frame outside the
    // node's frames leaves its corners unlit.
    void ComputeColors(const C3dMatrix& world, int frame, const C3dVector& lightDir, const C3dVector& diffuse,
                       const C3dVector& ambient, int shadeType, int alpha);

private:
    void ComputeOwnColors(const C3dMatrix& world, int frame, const C3dVector& lightDir, const C3dVector& diffuse,
                          const C3dVector& ambient, int shadeType, int alpha);
};

class CRsxRes : public CRes {
public:
    ~CRsxRes() override { Reset(); }
    CRes* Clone() override { return new CRsxRes; }
    bool Load(const char* path) override;
    // A node marker other than 0x12345678 shows "data corrupt"; other refused
    // files get a trace line. The nodes read whole before the refusal stay
    // until Reset.
    bool LoadFromMemory(const char* name, const void* data, std::uint32_t size) override;
    void Reset() override;

    // The first node in file order with exactly this name, or null.
    RsxNode* FindNode(const char* name) const;

    const std::vector<std::unique_ptr<RsxNode>>& Nodes() const { return m_nodes; }
    const std::vector<std::string>& MainNodeNames() const { return m_mainNodeNames; }

    std::int32_t m_header1 = 2;
    std::int32_t m_frameCount = 0;
    std::int32_t m_header3 = 0;
    float m_scale = 1.0f;
    C3dVector m_vector;
    std::int32_t m_alpha = 255;

private:
    void TakeNodes(RsxFileData& file);

    std::vector<std::unique_ptr<RsxNode>> m_nodes;
    std::vector<std::string> m_mainNodeNames;
};
