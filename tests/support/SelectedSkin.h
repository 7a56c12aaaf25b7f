// The sample skin as the user's selected interface skin: one archive holds
// every sample picture below the interface folder and again in the skin's
// folder, and the skin is current, so each picture a window asks for by its
// interface name loads through the skin's path (a name longer than a
// string's own buffer).
#pragma once
#include <string>

#include "app/config/MsgStringTable.h"
#include "res/file/FileSystem.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleSkin.h"
#include "ui/SkinMgr.h"

namespace selectedskin {

constexpr char kName[] = "Harbour Test Skin";
constexpr char kFolder[] = "skin\\harbour_test_skin\\";

// Writes the archive to path, adds it and selects the skin; false when the
// archive could not be written or added.
inline bool AddSampleSkinAndSelect(const std::string& path) {
    const std::string ui = "유저인터페이스\\";
    ArchiveWriter archive;
    for (const auto& picture : MakeSampleSkin()) {
        const std::string bytes(picture.second.begin(), picture.second.end());
        archive.Add("data\\texture\\" + picture.first, bytes, ArchiveWriter::kCompress);
        if (picture.first.compare(0, ui.size(), ui) == 0)
            archive.Add("data\\texture\\" + std::string(kFolder) + picture.first.substr(ui.size()), bytes,
                        ArchiveWriter::kCompress);
    }
    if (!archive.WriteFile(path) || !g_fileSystem.AddArchive(path.c_str())) return false;
    g_skinMgr.m_skinNames = {kName};
    g_skinMgr.m_skins = {kFolder};
    g_skinMgr.m_isZip = {0};
    g_skinMgr.m_isUnpacked = {0};
    g_skinMgr.m_curSkin = 0;
    WindowState().m_wantedSkinName = kName;
    // Outside the game mode too: the windows under test run without one.
    SetSkinFolderSource([]() -> const char* { return g_skinMgr.GetCurSkinFolder(); });
    return true;
}

}  // namespace selectedskin
