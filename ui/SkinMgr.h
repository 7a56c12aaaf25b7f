// The installed skins (folders and ".zip" archives below "skin") and the
// current one; a zipped skin is unpacked on first use below "_tmpskin_". One
// global object, g_skinMgr; main thread only.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "session/WindowLink.h"

extern const char g_basicSkinName[];  // "<Basic Skin>", the name of index -1

class CSkinMgr {
public:
    CSkinMgr() = default;
    // Deletes the unpacking folder, so a zipped skin is unpacked again next run.
    virtual ~CSkinMgr();

    // Lists ".\skin\*.*": folders and ".zip" archives; the wanted name selects its skin.
    void LoadSkinList();
    bool HasSkins() const { return !m_skins.empty(); }
    bool IsSkinSelected() const { return m_curSkin >= 0 && m_curSkin < static_cast<int>(m_skins.size()); }
    // Another index makes every bitmap load again.
    void SetCurSkin(int index);
    const char* GetSkinName(int index) const;
    const char* GetSkinFolder(int index) const;
    // The current skin's folder text ("" without one), ending in "\".
    const char* GetCurSkinFolder() const { return IsSkinSelected() ? m_skins[m_curSkin].c_str() : ""; }
    // Unpacks the current skin when it is a zipped one not yet unpacked in this run.
    void UnpackCurSkin();
    // Deletes the unpacking folder.
    void DeleteTmpSkinFolder();

    // The current skin's name; without one the name the options asked for.
    const char* GetCurSkinName() const;
    // The name the options ask for (LoadSkinList selects it), kept in the
    // session's window state.
    void SetCurSkinName(const std::string& name) { WindowState().m_wantedSkinName = name; }

    int m_curSkin = -1;
    std::vector<std::string> m_skinNames;
    std::vector<std::string> m_skins;  // per skin the folder text the resolver puts before a file name
    std::vector<int> m_isUnpacked;
    std::vector<int> m_isZip;
};

extern CSkinMgr g_skinMgr;

// The fill colour of chip (column, row) of "colorchip.bmp"; red 255, green 0,
// blue 0 outside the picture or without it.
void GetColorChip(int column, int row, int* red, int* green, int* blue);
// The same chip as a drawing colour (red in the low byte).
std::uint32_t GetColorChipValue(int column, int row);
