/*
 * Turns a world file's bytes into m_data: Load reads the file and passes its buffer to
 * LoadFromMemory, which parses it and then adjusts the ambient light.
 */
#include "engine/scene/3dWorldRes.h"

#include <algorithm>

#include "engine/EngineSettings.h"
#include "platform/box/ErrorBox.h"
#include "platform/log/Trace.h"
#include "res/file/File.h"

bool C3dWorldRes::Load(const char* path) {
    // Comes before the open, so a failed open leaves no earlier world's data behind.
    Reset();
    CFile file;
    if (!file.Open(path, CFile::kRead)) return false;
    return LoadFromMemory(path, file.GetBuffer(), file.GetSize());
}

bool C3dWorldRes::LoadFromMemory(const char* name, const void* data, std::uint32_t size) {
    Reset();
    switch (ParseRsw(static_cast<const std::uint8_t*>(data), size, m_data)) {
    case RswResult::Ok: break;
    case RswResult::BadMagic: ErrorMsg("Invalid Format"); return false;
    case RswResult::BadVersion: ErrorMsg("C3dWorldRes :: Unsupported Version"); return false;
    case RswResult::Truncated: Trace("world %s refused: header runs past the end of the file\n", name ? name : ""); return false;
    }
    if (!m_data.cutShort.empty()) Trace("world %s: objects end early: %s\n", name ? name : "", m_data.cutShort.c_str());
    // Any setting but 1 brightens: 0.5 becomes 0.75, while 0.8 gives 1.2 and is held at 1.
    if (GetEngineSettings().isLightmap != 1) {
        RswVec3& a = m_data.ambient;
        a = {std::min(a.x * 1.5f, 1.0f), std::min(a.y * 1.5f, 1.0f), std::min(a.z * 1.5f, 1.0f)};
    }
    return true;
}
