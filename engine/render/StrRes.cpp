/*
 * Loads an STR effect and hands out its textures on demand. Load and LoadFromMemory empty the
 * resource, bring the bytes into m_source or m_copy, and leave the parsing to Take. The views in
 * m_file read those bytes in place, so the bytes must stay put until Reset drops both.
 */
#include "engine/render/StrRes.h"

#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"

#include <string>

bool CStrRes::Load(const char* path) {
    Reset();
    if (!m_source.Open(path, CFile::kRead)) {
        ErrorMsg((std::string("Str::Cannot find File : ") + (path ? path : "")).c_str());
        Reset();
        return false;
    }
    return Take(path, m_source.GetBuffer(), m_source.GetSize());
}

bool CStrRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    Reset();
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    // Null data leaves the copy empty, and Take then parses zero bytes.
    if (bytes) m_copy.assign(bytes, bytes + size);
    return Take(name, m_copy.data(), m_copy.size());
}

bool CStrRes::Take(const char* name, const std::uint8_t* data, std::size_t size) {
    StrError error;
    switch (ParseStr(data, size, m_file, &error)) {
    case StrResult::Ok: break;
    case StrResult::BadVersion:
        ErrorMsg("LoadAniClip: Version is incorrect");
        Reset();
        return false;
    default:
        Trace("effect %s refused: %s\n", name ? name : "", DescribeStrError(error).c_str());
        Reset();
        return false;
    }
    // One null slot per texture, made only after a successful parse; GetTexture relies on these
    // sizes matching m_file.
    m_textures.resize(static_cast<std::size_t>(m_file.layerCount));
    for (int i = 0; i < m_file.layerCount; ++i)
        m_textures[static_cast<std::size_t>(i)].assign(static_cast<std::size_t>(GetLayer(i).textureCount), nullptr);
    return true;
}

void CStrRes::Reset() {
    // Gives back the lock that GetTexture took for each filled slot. The textures belong to
    // g_texMgr, so they are not deleted here.
    for (auto& layer : m_textures)
        for (C3dTexture* texture : layer)
            if (texture) texture->Unlock();
    m_textures.clear();
    // The views go before the bytes they point into.
    m_file = StrFileView();
    m_source.Close();
    m_copy.clear();
    m_copy.shrink_to_fit();
}

C3dTexture* CStrRes::GetTexture(int layer, int index) {
    if (layer < 0 || layer >= m_file.layerCount || index < 0 || index >= GetLayer(layer).textureCount)
        return &g_blankTexture;
    // A reference, so that the texture fetched below is stored in the slot.
    C3dTexture*& slot = m_textures[static_cast<std::size_t>(layer)][static_cast<std::size_t>(index)];
    if (slot) return slot;
    const std::string_view text = GetLayer(layer).TextureName(static_cast<std::size_t>(index));
    // A name "ring" becomes "effect\ring.bmp", while "ring.tga" keeps its own ending.
    std::string name = "effect\\" + std::string(text);
    if (text.find('.') == std::string_view::npos) name += ".bmp";
    slot = g_texMgr.GetTexture(name.c_str(), true);
    // Without the lock, CTexMgr::Purge could delete the texture while the slot still points to it.
    slot->Lock();
    return slot;
}
