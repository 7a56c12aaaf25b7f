/*
 * Loads a model whose nodes store their vertices frame by frame, and computes lit corner colours
 * for a chosen frame. LoadFromMemory parses the file, TakeNodes moves the records into owned nodes
 * and locks their textures, and the parent names are linked last. ComputeColors then walks the
 * tree from a node down, taking each node's points through FrameVertices and leaving the results
 * in its colours. Reset must release the textures before the nodes are dropped.
 */
#include "engine/scene/RsxRes.h"

#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

#include <algorithm>

namespace {

// Follows the parent links upward from node. The walk ends because a link that would close a loop
// is refused before it is made.
bool IsAtOrBelow(const RsxNode* node, const RsxNode* top) {
    for (; node; node = node->parent)
        if (node == top) return true;
    return false;
}

// A light value of 0..1 scaled to 0..range.
std::uint32_t Channel(float value, float range) {
    // Clamped first, so strong light saturates instead of spilling into the next colour byte. The
    // fraction is cut off: 0.5 with a range of 255 gives 127.
    const float v = std::min(1.0f, std::max(0.0f, value));
    return static_cast<std::uint32_t>(v * range);
}

}  // namespace

// A node without an owner has no frames, so both frame lookups return null for it.
int RsxNode::GetFrameCount() const { return owner ? owner->m_frameCount : 0; }

const RsmVec3* RsxNode::FrameVertices(int frame) const {
    if (frame < 0 || frame >= GetFrameCount() || vertexCount == 0) return nullptr;
    // The frames lie one after another in a single array: with 10 vertices, frame 2 starts at
    // element 20. The pointer is good for vertexCount elements.
    return vertices.data() + static_cast<std::size_t>(frame) * static_cast<std::size_t>(vertexCount);
}

const RsmTexVertex* RsxNode::FrameTexVertices(int frame) const {
    if (frame < 0 || frame >= GetFrameCount() || texVertexCount == 0) return nullptr;
    // A shared set is stored once and serves every frame, so the frame number must not move the
    // start.
    const std::size_t set = sharedTexVertices ? 0 : static_cast<std::size_t>(frame);
    return texVertices.data() + set * static_cast<std::size_t>(texVertexCount);
}

void RsxNode::ComputeColors(const C3dMatrix& world, int frame, const C3dVector& lightDir, const C3dVector& diffuse,
                            const C3dVector& ambient, int shadeType, int alpha) {
    // Depth first, children in order; a list instead of recursion, as a
    // model's tree may be as deep as it has nodes.
    std::vector<RsxNode*> pending{this};
    while (!pending.empty()) {
        RsxNode* node = pending.back();
        pending.pop_back();
        node->ComputeOwnColors(world, frame, lightDir, diffuse, ambient, shadeType, alpha);
        // Pushed in reverse so that the first child is on top: children A and B go in as B, A, and
        // A with everything below it is done before B. The same world matrix is passed to every
        // node.
        pending.insert(pending.end(), node->children.rbegin(), node->children.rend());
    }
}

void RsxNode::ComputeOwnColors(const C3dMatrix& world, int frame, const C3dVector& lightDir,
                               const C3dVector& diffuse, const C3dVector& ambient, int shadeType, int alpha) {
    // Alpha fills the highest byte, above red, green and blue: 128 becomes 0x80000000. Bits above
    // the low eight are lost in the shift.
    const std::uint32_t top = static_cast<std::uint32_t>(alpha) << 24;
    // Opaque or not, white is the result wherever no light is computed: shade type 0, an unknown
    // type, or a frame without points or texture vertices. There are three colours per face, one
    // for each corner.
    colours.assign(faces.size() * 3, top | 0xFFFFFFu);
    if (shadeType != 0 && shadeType != 1 && shadeType != 2) {
        ErrorMsg("Invalid Shade Type");
        return;
    }
    const RsmVec3* points = FrameVertices(frame);
    const RsmTexVertex* frameTex = FrameTexVertices(frame);
    if (shadeType == 0 || !points || !frameTex) return;
    // The normals come from a temporary mesh of this frame's transformed points, so the light
    // direction is taken in world space and the stored vertices stay as loaded. The work is
    // repeated on each call.
    RsmMesh mesh;
    mesh.vertices.resize(static_cast<std::size_t>(vertexCount));
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const C3dVector p = world.TransformPoint({points[i].x, points[i].y, points[i].z});
        mesh.vertices[i] = {p.x, p.y, p.z};
    }
    mesh.faces = faces;
    mesh.PrepareNormals();
    for (std::size_t f = 0; f < faces.size(); ++f) {
        for (std::size_t c = 0; c < 3; ++c) {
            // Type 1 gives the three corners the one normal of the face; type 2 uses a normal for
            // each corner.
            const RsmVec3& n = shadeType == 1 ? mesh.faceNormals[f] : mesh.cornerNormals[f * 3 + c];
            // A normal that points along lightDir is lit most. One that points away gets 0 instead
            // of a negative value, which would darken the ambient part.
            const float intensity = std::max(0.0f, n.x * lightDir.x + n.y * lightDir.y + n.z * lightDir.z);
            // A non-zero texture vertex colour halves the range. With intensity 0.5, diffuse 1 and
            // ambient 0.25 the light value is 0.75, which gives 191 in the full range and 96 in
            // the lower one.
            const float range = frameTex[faces[f].texVertex[c]].colour == 0 ? 255.0f : 128.0f;
            colours[f * 3 + c] = top | Channel(intensity * diffuse.x + ambient.x, range) << 16 |
                                 Channel(intensity * diffuse.y + ambient.y, range) << 8 |
                                 Channel(intensity * diffuse.z + ambient.z, range);
        }
    }
}

bool CRsxRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool CRsxRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    Reset();
    RsxFileData file;
    RsxError error;
    const RsxResult result = ParseRsx(static_cast<const std::uint8_t*>(data), size, file, &error);
    m_header1 = file.header1;
    // A negative count becomes 0, so the frame lookups refuse every frame instead of using it as a
    // bound.
    m_frameCount = file.frameCount < 0 ? 0 : file.frameCount;
    m_header3 = file.header3;
    m_scale = file.scale;
    m_vector = {file.vector.x, file.vector.y, file.vector.z};
    m_alpha = file.alpha;
    // Every texture of the table enters the texture cache once.
    for (const std::string& texture : file.textureNames) g_texMgr.GetTexture(texture.c_str(), false);
    // Taken before the result is tested, so a refused file still leaves the nodes the parser
    // delivered, with their textures locked but no parent links. The next Reset releases them.
    TakeNodes(file);
    if (result == RsxResult::BadMarker) {
        ErrorMsg("data corrupt");
        return false;
    }
    if (result != RsxResult::Ok) {
        Trace("model %s refused: %s\n", name ? name : "", DescribeRsxError(error).c_str());
        return false;
    }
    // A parent name that names no node leaves the node a root, and so does
    // one that would close a loop.
    for (const auto& node : m_nodes) {
        if (node->parentName.empty()) continue;
        // All nodes exist by now, so a parent may stand after its child in the file.
        RsxNode* parent = FindNode(node->parentName.c_str());
        // When two nodes name each other, the first in file order gets its parent and the second
        // stays a root.
        if (!parent || IsAtOrBelow(parent, node.get())) continue;
        node->parent = parent;
        parent->children.push_back(node.get());
    }
    m_mainNodeNames.push_back(std::move(file.mainNodeName));
    return true;
}

// Moves the strings and arrays out of the records, so file.nodes is spent afterwards. The texture
// names are only read, as several nodes may use the same one.
void CRsxRes::TakeNodes(RsxFileData& file) {
    m_nodes.reserve(file.nodes.size());
    for (RsxNodeRecord& record : file.nodes) {
        auto node = std::make_unique<RsxNode>();
        node->name = std::move(record.name);
        node->parentName = std::move(record.parentName);
        node->owner = this;
        node->vertexCount = record.vertexCount;
        node->texVertexCount = record.texVertexCount;
        node->sharedTexVertices = record.sharedTexVertices;
        node->vertices = std::move(record.vertices);
        node->texVertices = std::move(record.texVertices);
        node->faces = std::move(record.faces);
        // Sized to three per face from the start; the zeros stand until ComputeColors replaces
        // them.
        node->colours.assign(node->faces.size() * 3, 0);
        node->textures.reserve(record.textures.size());
        for (std::int32_t index : record.textures) {
            C3dTexture* texture = g_texMgr.GetTexture(file.textureNames[static_cast<std::size_t>(index)].c_str(), false);
            // Reset has to undo this lock once for each list entry, repeated textures included.
            texture->Lock();
            node->textures.push_back(texture);
        }
        m_nodes.push_back(std::move(node));
    }
}

void CRsxRes::Reset() {
    for (const auto& node : m_nodes) {
        for (C3dTexture* texture : node->textures) {
            // Unlocked first, then released, while the node that lists the texture still exists.
            texture->Unlock();
            g_texMgr.ReleaseTexture(texture);
        }
    }
    m_nodes.clear();
}

// With duplicate names the first node in file order wins, so children that name such a parent
// gather under that one.
RsxNode* CRsxRes::FindNode(const char* name) const {
    for (const auto& node : m_nodes)
        if (node->name == name) return node.get();
    return nullptr;
}
