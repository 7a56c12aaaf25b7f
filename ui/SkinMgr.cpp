/*
 * Keeps the list of installed skins, the choice among them and the colours read from the skin's
 * chip picture. LoadSkinList fills four parallel vectors, so one index describes the same skin in
 * all of them, and it must run before an index means anything. The wanted name lives in the window
 * state and carries the choice from SetCurSkin over to the next listing. A zipped skin's folder
 * text points below "_tmpskin_", where its files appear only after UnpackCurSkin.
 */
#include "ui/SkinMgr.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "app/config/MsgStringTable.h"
#include "app/text/DirectoryUtil.h"
#include "engine/device/BitmapRes.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include "res/core/ResMgr.h"
#include "ui/SkinArchive.h"

const char g_basicSkinName[] = "<Basic Skin>";
CSkinMgr g_skinMgr;

namespace {

// Looks at the last dot only and ignores case: "Blue.ZIP" passes, "blue.zip.bak" does not.
bool IsZipName(const std::string& name) {
    const auto dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string ext = name.substr(dot);
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
    return ext == ".zip";
}

}  // namespace

// The current index stays -1 unless a listed name equals the wanted one. If a folder and an
// archive share that name, the one listed last is selected.
void CSkinMgr::LoadSkinList() {
    m_skinNames.clear();
    m_skins.clear();
    m_isUnpacked.clear();
    m_isZip.clear();
    m_curSkin = -1;
    std::vector<FolderEntry> found;
    ListFolder(".\\skin\\*.*", found);
    for (const FolderEntry& item : found) {
        const std::string& entry = item.name;
        std::string name;
        int zip = 0;
        if (item.isFolder) {
            name = entry;
        } else if (IsZipName(entry) && entry.size() > 4) {
            name = entry.substr(0, entry.size() - 4);
            zip = 1;
        } else {
            continue;
        }
        m_skinNames.push_back(name);
        // "Blue.zip" gives "..\..\_tmpskin_\Blue\", a folder "Blue" gives "..\..\skin\Blue\".
        m_skins.push_back((zip ? "..\\..\\_tmpskin_\\" : "..\\..\\skin\\") + name + "\\");
        m_isZip.push_back(zip);
        m_isUnpacked.push_back(0);
        if (name == WindowState().m_wantedSkinName) m_curSkin = static_cast<int>(m_skinNames.size()) - 1;
    }
}

// Index -1 goes back to the basic skin. Bitmaps are unloaded only when the index changes, so
// choosing the same skin again keeps them.
void CSkinMgr::SetCurSkin(int index) {
    const int previous = m_curSkin;
    m_curSkin = index;
    if (index != -1)
        WindowState().m_wantedSkinName = GetSkinName(index);
    else
        WindowState().m_wantedSkinName = g_basicSkinName;
    if (index != previous) CResMgr::GetInstance()->UnloadType("bmp");
}

// The pointer leads into the list and goes stale when LoadSkinList rebuilds it.
const char* CSkinMgr::GetSkinName(int index) const {
    return index >= 0 && index < static_cast<int>(m_skinNames.size()) ? m_skinNames[index].c_str() : g_basicSkinName;
}

const char* CSkinMgr::GetSkinFolder(int index) const {
    return index >= 0 && index < static_cast<int>(m_skins.size()) ? m_skins[index].c_str() : g_basicSkinName;
}

const char* CSkinMgr::GetCurSkinName() const {
    return IsSkinSelected() && m_curSkin < static_cast<int>(m_skinNames.size())
               ? m_skinNames[m_curSkin].c_str()
               : WindowState().m_wantedSkinName.c_str();
}

void CSkinMgr::UnpackCurSkin() {
    if (!IsSkinSelected() || m_curSkin >= static_cast<int>(m_isZip.size())) return;
    if (!m_isZip[m_curSkin] || m_isUnpacked[m_curSkin]) return;
    const std::string& name = m_skinNames[m_curSkin];
    MakeFolder("_tmpskin_");
    const std::string folder = "_tmpskin_\\" + name;
    MakeFolder(folder.c_str());
    // The results of MakeFolder are not looked at, since the folder may exist already; this test
    // decides.
    if (!IsFolder(folder.c_str())) return;
    // The mark is set only on success, so after a failure the next call tries again.
    if (UnpackSkinArchive(("skin\\" + name + ".zip").c_str(), folder.c_str()).ok) m_isUnpacked[m_curSkin] = 1;
}

CSkinMgr::~CSkinMgr() { DeleteTmpSkinFolder(); }

void CSkinMgr::DeleteTmpSkinFolder() {
    if (SystemPathExists("_tmpskin_")) DeleteDirectoryTree("_tmpskin_");
}

void GetColorChip(int column, int row, int* red, int* green, int* blue) {
    CResHandle handle = CResMgr::GetInstance()->Get(ResolveSkinPath("유저인터페이스\\colorchip.bmp").c_str());
    const auto* chips = handle.As<CBitmapRes>();
    const std::uint32_t pixel = chips ? chips->GetColor(column, row) : 0xFF0000;
    *red = static_cast<int>(pixel >> 16 & 0xFF);
    *green = static_cast<int>(pixel >> 8 & 0xFF);
    *blue = static_cast<int>(pixel & 0xFF);
}

// Puts red in the low byte: a pixel of 0xFF8000 (red 255, green 128, blue 0) becomes 0x000080FF.
std::uint32_t GetColorChipValue(int column, int row) {
    int r = 0, g = 0, b = 0;
    GetColorChip(column, row, &r, &g, &b);
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}
