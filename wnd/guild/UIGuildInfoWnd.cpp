/*
 * Shows the guild's facts from g_guildInfo and lets the master upload an emblem or end a relation.
 * Opening the page asks the mode for pages 0 and 1 and, if the emblem's file is not there, for the
 * emblem; UM_REDRAW later takes the guild id and emblem version from the store again. Both master
 * actions pass through a second window. The file list answers with UM_COMBOBOX_SELECTED and the
 * popup menu with UM_MENUSELECTED, each carrying an index into m_emblemFiles or m_menuItems, so
 * those must keep the order in which they were shown.
 */
#include "wnd/guild/UIGuildInfoWnd.h"

#include <zlib.h>

#include <iterator>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/WindowState.h"
#include "app/text/DirectoryUtil.h"
#include "engine/device/BitmapRes.h"
#include "session/ModeMsgId.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include "session/GuildInfo.h"
#include "session/Session.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"

using namespace guildwnd;

namespace {

constexpr int kFont = 0, kSize = 12;
constexpr std::uint32_t kBlack = 0;
// The chart's scale is kept as a 32-bit float (slightly below 0.42); the
// product is taken in double, so 50 gives 20.99999... and moves 20 pixels.
constexpr float kTendencyScale = 0.42f;
constexpr int kListRowHeight = 16, kListMaxHeight = 160, kListWidth = 160;

const char* Arg(const std::string& s) { return s.c_str(); }

}  // namespace

// Both values are taken before OnCreate, which builds the emblem's file name from them.
UIGuildInfoWnd::UIGuildInfoWnd() : m_guildId(g_guildInfo.m_guildId), m_emblemVersion(g_guildInfo.m_emblemVersion) {}

int UIGuildInfoWnd::TendencyDotX(int tendencyX) {
    // The cast cuts toward zero, so both directions behave alike: 50 gives 67 + 20 = 87 and -50
    // gives 67 - 20 = 47. The 67 is the left edge of the chart's vertical axis.
    return 67 - static_cast<int>(static_cast<double>(tendencyX) * -static_cast<double>(kTendencyScale));
}

int UIGuildInfoWnd::TendencyDotY(int tendencyY) {
    // Screen y grows downward, so a positive value moves the dot up: 50 gives 232 - 20 = 212, -100
    // gives 232 + 41 = 273.
    return 232 - static_cast<int>(static_cast<double>(tendencyY) * static_cast<double>(kTendencyScale));
}

void UIGuildInfoWnd::PlaceEditButton() {
    if (!m_editButton) return;
    if (g_guildInfo.m_isMaster) m_editButton->Move(m_w - m_editButton->m_w - 8, 69);
    else m_editButton->Move(-200, -200);
}

void UIGuildInfoWnd::OnCreate(int, int) {
    MakeTabs();
    m_allySel = m_enemySel = -1;
    if (g_guildInfo.m_masterName.empty()) ToMode(MM_REQ_GUILD_PAGE, 0);
    g_guildInfo.m_infoPageAsked = 1;
    ToMode(MM_REQ_GUILD_PAGE, 0);
    g_guildInfo.m_memberPageAsked = 1;
    ToMode(MM_REQ_GUILD_PAGE, 1);
    char name[CSession::kPathSize] = {};
    const char* made = g_session.GetEmblemFileName(name, m_guildId, m_emblemVersion);
    // A null result becomes an empty name, which OnDraw takes as no emblem to draw.
    m_emblemFileName = made ? made : "";
    if (!CResMgr::GetInstance()->Exists(m_emblemFileName.c_str())) ToMode(MM_REQ_GUILD_0151, m_guildId);
    m_editButton = AddUiButton(this, "btn_edit", -200, -200, kEditId);
    PlaceEditButton();
}

void UIGuildInfoWnd::DrawRelations(int kind, int top, int selected) {
    ChipBox(this, 200, top, 168, 48, 14, 6);
    int row = 0;
    for (const GuildRelationInfo& relation : g_guildInfo.m_relations) {
        // Rows count the relations of this kind alone; OnRBtnUp and RunMenuEntry number them the
        // same way, so the three must change together.
        if (relation.m_kind != kind) continue;
        const int y = top + 2 + kListRowHeight * row;
        // Rows start at top + 2, top + 18 and top + 34. A fourth would start at top + 50, so at
        // most three are drawn.
        if (y >= top + 50) break;
        if (row == selected) ChipBox(this, 204, y, 80, 16, 6, 2);
        TextOut(204, y, relation.m_name.c_str(), 0, kFont, kSize, kBlack);
        ++row;
    }
}

void UIGuildInfoWnd::OnDraw() {
    UIGuildWnd::OnDraw();
    const CGuildInfo& g = g_guildInfo;
    const auto line = [&](int x, int y, const std::string& text) {
        TextOut(x, y, text.c_str(), 0, kFont, kSize, kBlack);
    };
    line(8, 49, Printf("%s : %s", GetMsgString(328), Arg(g.m_guildName)));
    line(8, 65, Printf("%s : %d", GetMsgString(329), g.m_level));
    line(8, 81, Printf("%s : %s", GetMsgString(330), Arg(g.m_masterName)));
    const std::string members = Printf("%s : %d / %d", GetMsgString(331), g.m_memberCount, g.m_maxMemberCount);
    line(8, 97, members);
    const std::string online = kBasic + "grp_online.bmp";
    if (g_serviceType == 0) {
        DrawBitmapByName(128, 95, online.c_str(), true);
        line(138, 97, Printf("   %d", g.m_onlineCount));
    } else {
        // Here the mark follows the measured text instead of standing at a fixed column: text 100
        // wide and a mark 12 wide put the count at 100 + 16 + 12 = 128. If the bitmap is missing,
        // its width counts as 0.
        const int width = GetTextWidth(members.c_str(), 0, kFont, kSize, false);
        CResHandle mark = CResMgr::GetInstance()->Get(ResolveSkinPath(online.c_str()).c_str());
        const auto* bitmap = mark.As<CBitmapRes>();
        if (bitmap) DrawBitmap(width + 16, 95, bitmap, true);
        line(width + 16 + (bitmap ? bitmap->m_width : 0), 97, Printf(" %d", g.m_onlineCount));
    }
    line(8, 113, Printf("%s : %d", GetMsgString(332), g.m_averageLevel));
    line(8, 129, Printf("%s : %s", GetMsgString(333), Arg(g.m_territory)));
    line(8, 161, GetMsgString(334));
    line(200, 49, Printf("%s : %d", GetMsgString(335), g.m_exp));
    line(200, 73, GetMsgString(336));
    line(200, 97, Printf("%s : %d", GetMsgString(337), g.m_tributePoints));
    line(200, 139, GetMsgString(338));
    line(200, 213, GetMsgString(339));

    ChipBox(this, 299, 64, 26, 26, 6, 2);
    CResMgr* res = CResMgr::GetInstance();
    // Looked up on each draw, because the file may turn up after OnCreate has asked for it.
    if (!m_emblemFileName.empty() && res->Exists(m_emblemFileName.c_str())) {
        CResHandle emblem = res->Get(m_emblemFileName.c_str());
        if (const auto* bitmap = emblem.As<CBitmapRes>()) DrawBitmap(300, 65, bitmap, true);
    }

    ChipBox(this, 23, 188, 90, 90, 14, 6);
    ChipBox(this, 24, 189, 88, 88, 6, 2);
    ChipBox(this, 67, 189, 2, 88, 22, 2);
    ChipBox(this, 24, 232, 88, 2, 22, 2);
    line(63, 176, "R");
    line(11, 227, "V");
    line(64, 281, "W");
    line(116, 227, "F");
    // Drawn after the axes, so that they do not cover the dot.
    ChipBox(this, TendencyDotX(g.m_tendencyX), TendencyDotY(g.m_tendencyY), 2, 2, 2, 2);

    DrawRelations(0, 155, m_allySel);
    DrawRelations(1, 229, m_enemySel);
}

void UIGuildInfoWnd::OnRBtnUp(int x, int y) {
    if (x < 201 || x > 287) return;
    int kind = -1, row = 0;
    if (y >= 158 && y <= 204) {
        kind = 0;
        // Three rows of 16 pixels counted from 157: y 172 gives 15 / 16 = 0, 173 gives 1, and the
        // last accepted y, 204, gives 47 / 16 = 2. The lower list works the same from 231.
        row = (y - 157) / kListRowHeight;
    } else if (y >= 232 && y <= 278) {
        kind = 1;
        row = (y - 231) / kListRowHeight;
    } else {
        return;
    }
    const int n = g_guildInfo.CountRelationsOfKind(kind);
    // Clearing both first leaves at most one selection set, and RunMenuEntry tells the kind from
    // which one it is.
    m_allySel = m_enemySel = -1;
    if (n > 0) {
        (kind == 0 ? m_allySel : m_enemySel) = row;
        // A click on a row below the last relation still selects that row but opens no menu.
        if (row < n) SendMsg(this, UM_OPENMENU, 0, 0, 0);
    }
    Invalidate();
}

void UIGuildInfoWnd::OpenEmblemChoice() {
    windowMgr.DeleteWindow(WID_DROPDOWNLIST);
    m_emblemFiles.clear();
    std::vector<std::string> names;
    // strnlen stops at the array's end, so a folder name that fills g_curDir without a terminator
    // is still read within bounds.
    const std::string folder = std::string(g_curDir, strnlen(g_curDir, sizeof g_curDir)) + "\\emblem\\";
    ListDirectory(names, folder.c_str(), "*.bmp");
    // The list window is filled in this order, so the index it answers with picks the same file in
    // Upload.
    m_emblemFiles.assign(names.begin(), names.end());
    if (m_emblemFiles.empty()) return;
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    for (const std::string& name : m_emblemFiles)
        list->SendMsg(nullptr, UM_ADDITEM, reinterpret_cast<std::intptr_t>(name.c_str()), 0, 0);
    list->SendMsg(nullptr, UM_SETCURSEL, 0, 0, 0);
    const int count = static_cast<int>(m_emblemFiles.size());
    // Four files give a height of 64; ten or more give 160.
    list->Resize(kListWidth, std::min(kListRowHeight * count, kListMaxHeight));
    list->SendMsg(nullptr, UM_SETPARENTID, WID_GUILDINFO, 0, 0);
    int x = m_w - 163, y = 86;
    GetGlobalCoor(&x, &y);
    list->Move(x + 1, y + 1);
}

void UIGuildInfoWnd::LoadEmblemFile(const std::string& name) {
    // Dropped before anything can fail, so every early return below leaves size 0, which Upload
    // reads as failure.
    m_uploadData.reset();
    m_uploadSize = 0;
    CFile file;
    if (!file.Open(Printf("..\\emblem\\%s", name.c_str()).c_str(), CFile::kRead)) return;
    const std::uint8_t* bytes = file.GetBuffer();
    const std::uint32_t size = file.GetSize();
    CBitmapRes picture;
    if (!bytes || !picture.LoadFromMemory(name.c_str(), bytes, size)) return;
    if (picture.m_width != kEmblemSide || picture.m_height != kEmblemSide) return;
    // compress may need more room than the file itself; its result is checked.
    uLongf length = compressBound(size);
    // compressBound gives the worst case for the buffer. compress then overwrites length with the
    // bytes really written, and that is the number kept in m_uploadSize.
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[length]);
    if (compress(out.get(), &length, bytes, size) != Z_OK) return;
    m_uploadData = std::move(out);
    m_uploadSize = static_cast<std::uint32_t>(length);
}

void UIGuildInfoWnd::Upload(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_emblemFiles.size()) return;
    // A std::list has no index access, hence the walk; the name is copied for the calls below.
    const std::string name = *std::next(m_emblemFiles.begin(), index);
    if (name.empty()) return;
    CResHandle picture = CResMgr::GetInstance()->Get(Printf("..\\..\\emblem\\%s", name.c_str()).c_str());
    const auto* bitmap = picture.As<CBitmapRes>();
    if (!bitmap || bitmap->m_width != kEmblemSide || bitmap->m_height != kEmblemSide) return;
    // The picture was only fetched to check its size. What goes out is the compressed bitmap file,
    // so its bytes are read separately.
    LoadEmblemFile(name);
    // An emblem that could not be read again goes out as nothing at all.
    if (!m_uploadData || m_uploadSize == 0) return;
    // The mode gets a bare pointer; the page goes on owning the buffer until the next
    // LoadEmblemFile or its own end.
    ToMode(MM_ID_102, reinterpret_cast<std::intptr_t>(m_uploadData.get()), static_cast<std::intptr_t>(m_uploadSize),
           m_guildId);
    // Asked for after the upload, so that the request concerns the emblem just sent.
    ToMode(MM_REQ_GUILD_0151, m_guildId);
}

void UIGuildInfoWnd::OpenRelationMenu() {
    m_menuItems.clear();
    windowMgr.DeleteWindow(WID_POPUPMENU);
    // A user who is not the master gets no entry, and OpenMenu is handed an empty list.
    if (g_guildInfo.m_isMaster) m_menuItems.push_back({GetMsgString(351), kCmdEndRelation});
    OpenMenu(m_menuItems, WID_GUILDINFO);
}

void UIGuildInfoWnd::RunMenuEntry(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= m_menuItems.size()) return;
    if (m_menuItems[static_cast<std::size_t>(index)].m_cmd != kCmdEndRelation) return;
    const int kind = m_allySel != -1 ? 0 : m_enemySel != -1 ? 1 : -1;
    if (kind < 0) return;
    const int row = kind == 0 ? m_allySel : m_enemySel;
    int at = 0;
    for (const GuildRelationInfo& relation : g_guildInfo.m_relations) {
        if (relation.m_kind != kind) continue;
        // Rows beyond the three that are drawn match nothing, and a relation with guild id 0 ends
        // the search without a request.
        if (at == row && at < kRelationRows) {
            if (relation.m_guildId != 0) ToMode(MM_REQ_GUILD_0183, relation.m_guildId, kind);
            return;
        }
        ++at;
    }
}

std::intptr_t UIGuildInfoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                      std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_GUILD);
        else if (a == kEditId) OpenEmblemChoice();
        return 0;
    case UM_COMBOBOX_SELECTED: Upload(static_cast<int>(a)); return 0;
    case UM_OPENMENU: OpenRelationMenu(); return 0;
    case UM_MENUSELECTED: RunMenuEntry(static_cast<int>(a)); return 0;
    case UM_REDRAW: {
        // The emblem's file name is made from these two values, so it has to be rebuilt from the
        // store's current ones before the page is drawn again.
        m_guildId = g_guildInfo.m_guildId;
        m_emblemVersion = g_guildInfo.m_emblemVersion;
        char name[CSession::kPathSize] = {};
        const char* made = g_session.GetEmblemFileName(name, m_guildId, m_emblemVersion);
        m_emblemFileName = made ? made : "";
        PlaceEditButton();
        InvalidateAll();
        return 0;
    }
    default: return UIGuildWnd::SendMsg(sender, message, a, b, c, d);
    }
}
