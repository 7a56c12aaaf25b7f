/*
 * Builds a tree of model nodes from a parsed file and holds the textures they draw with.
 * LoadFromMemory empties the resource, parses, makes the nodes in file order and only then links
 * them by parent name. The resource owns the nodes, while the parent and child links are plain
 * pointers into that list. Reset gives back the textures, so it has to run before the nodes go.
 */
#include "engine/scene/RsmRes.h"

#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

namespace {

C3dVector Vec(const RsmVec3& v) { return {v.x, v.y, v.z}; }

// Climbs the parent links from node to the root, looking for top. It ends only because the links
// never form a loop, which the linking step keeps true by asking here before it sets a parent.
bool IsAtOrBelow(const RsmNode* node, const RsmNode* top) {
    for (; node; node = node->parent)
        if (node == top) return true;
    return false;
}

}  // namespace

bool CRsmRes::Load(const char* path) {
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool CRsmRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    // Emptied before parsing, so a refused file leaves no nodes of the earlier model behind.
    Reset();
    RsmFileData file;
    RsmError error;
    switch (ParseRsm(static_cast<const std::uint8_t*>(data), size, file, &error)) {
    case RsmResult::Ok: break;
    case RsmResult::BadMagic: ErrorMsg("잘못된 포맷의 모델파일임."); return false;
    case RsmResult::BadVersion: ErrorMsg("지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"); return false;
    default: Trace("model %s refused: %s\n", name ? name : "", DescribeRsmError(error).c_str()); return false;
    }
    m_shadeType = file.shadeType;
    m_animLength = file.animLength;
    m_alpha = file.alpha;
    m_nodes.reserve(file.nodes.size());
    for (RsmNodeRecord& record : file.nodes) {
        auto node = std::make_unique<RsmNode>();
        node->name = std::move(record.name);
        node->parentName = std::move(record.parentName);
        node->owner = this;
        node->alpha = m_alpha;
        node->textures.reserve(record.textures.size());
        for (std::int32_t index : record.textures) {
            C3dTexture* texture = g_texMgr.GetTexture(file.textureNames[static_cast<std::size_t>(index)].c_str(), false);
            // One lock for each entry of the node's list, even when a texture is listed twice;
            // Reset undoes them entry by entry.
            texture->Lock();
            node->textures.push_back(texture);
        }
        node->position = Vec(record.position);
        node->rotAxis = Vec(record.rotAxis);
        node->rotAngle = record.rotAngle;
        node->scale = Vec(record.scale);
        node->mesh = std::move(record.mesh);
        for (const PosKey& k : record.posKeys) node->posKeys.AddKey(k.frame, k.x, k.y, k.z);
        for (const RotKey& k : record.rotKeys) node->rotKeys.AddKeyRecord(k);
        m_nodes.push_back(std::move(node));
    }
    // A parent name that names no node leaves the node a root, and so does
    // one that would close a loop (a node below itself).
    for (const auto& node : m_nodes) {
        if (node->parentName.empty()) continue;
        // Linking needs a second pass because a parent may come later in the file than its child.
        RsmNode* parent = FindNode(node->parentName.c_str());
        // If A names B and B names A, A is linked below B first; then B finds its wanted parent A
        // already below itself and stays a root. A node that names itself stays a root too.
        if (!parent || IsAtOrBelow(parent, node.get())) continue;
        node->parent = parent;
        parent->children.push_back(node.get());
    }
    m_mainNodeName = std::move(file.mainNodeName);
    m_volumeBoxes.reserve(file.boxes.size());
    for (const RsmVolumeBoxRecord& b : file.boxes)
        m_volumeBoxes.push_back({Vec(b.size), Vec(b.position), Vec(b.rotation), b.flag});
    return true;
}

void CRsmRes::Reset() {
    for (const auto& node : m_nodes) {
        for (C3dTexture* texture : node->textures) {
            // The lock taken at load is dropped before the texture is handed back to the manager.
            texture->Unlock();
            g_texMgr.ReleaseTexture(texture);
        }
    }
    m_nodes.clear();
    m_mainNodeName.clear();
    m_volumeBoxes.clear();
}

// A linear search by exact name, so linking a model compares names up to the square of its node
// count.
RsmNode* CRsmRes::FindNode(const char* name) const {
    for (const auto& node : m_nodes)
        if (node->name == name) return node.get();
    return nullptr;
}
