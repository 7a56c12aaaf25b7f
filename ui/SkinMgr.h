// The installed skins and the current one.
#pragma once
#include <string>
#include <vector>

class CSkinMgr {
public:
    void LoadSkinList() {}
    bool HasSkins() const { return !m_skins.empty(); }
    bool IsSkinSelected() const { return m_curSkin >= 0 && m_curSkin < static_cast<int>(m_skins.size()); }
    // The current skin's folder ("" without one), ending in "\".
    const char* GetCurSkinFolder() const { return IsSkinSelected() ? m_skins[m_curSkin].c_str() : ""; }
    // Unpacks the current skin when it is a packed one.
    void UnpackCurSkin() {}

    const char* GetCurSkinName() const { return m_curSkinName.c_str(); }
    void SetCurSkinName(const std::string& name) { m_curSkinName = name; }

    std::vector<std::string> m_skins;
    int m_curSkin = -1;
    std::string m_curSkinName = "<Basic Skin>";
};

extern CSkinMgr g_skinMgr;
