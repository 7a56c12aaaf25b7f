/*
 * Draws the world map in two layers. OnDraw paints frames, labels and names on the window's own
 * surface, while DrawDirect puts the pictures and translucent boxes straight on the screen.
 * LoadAreas groups party members by map into m_areas, and OnMouseMove picks the hovered area and
 * the hovered map separately. OnDraw leaves the preview square and names box in members for
 * DrawDirect to fill. Because m_hoveredArea points into m_areas, the two have to be cleared
 * together.
 */
#include "wnd/social/UIWorldMapWnd.h"

#include <algorithm>
#include <cstdlib>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/script/ScriptMgr.h"
#include "engine/device/3dTexture.h"
#include "engine/font/FrameText.h"
#include "engine/render/TexMgr.h"
#include "session/ModeMsgId.h"
#include "res/file/File.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/controls/UIButton.h"

namespace {

const std::string kUi = "유저인터페이스\\";
// kKey fills the surface wherever the direct drawing should stay visible; the other three are text
// and frame colours.
constexpr std::uint32_t kKey = 0xFFFF00FF, kWhite = 0xFFFFFF, kBlack = 0x000000, kOwnName = 0x8080F0;
// The top byte 0x66 is the opacity, about 40 percent (102 of 255), so the world picture still
// shows under the tint.
constexpr std::uint32_t kAreaColours[12] = {0x66DC143C, 0x66FFA500, 0x66FFFF00, 0x66ADFF2F, 0x6600BFFF, 0x66483D8B,
                                            0x669400D3, 0x66FF1493, 0x66FFF5EE, 0x66F5FFFA, 0x66F0F8FF, 0x66778899};
// The side of the preview square in pixels. DrawPreview's 140 is this plus a gap of 10, so both
// must change together.
constexpr int kPreview = 130;

// Turns the four edges into the origin and size that DrawFilledBox takes.
void FillRect(const MapPosInfo& r, std::uint32_t colour) {
    DrawFilledBox(r.m_left, r.m_top, r.m_right - r.m_left, r.m_bottom - r.m_top, colour);
}

// Strict on all four sides: a point on an edge is outside, so two rectangles that only touch never
// both claim it.
bool Inside(const MapPosInfo& r, int x, int y) { return r.m_left < x && x < r.m_right && r.m_top < y && y < r.m_bottom; }

}  // namespace

// Gives the window manager a callback for a plain UIWindow; the cast yields null for another kind
// of window, which is then skipped.
void ConnectWorldMap(WindowMgrLink& link) {
    link.worldMapDirectDraw = [](UIWindow* window) {
        if (auto* map = dynamic_cast<UIWorldMapWnd*>(window)) map->DrawDirect();
    };
}

UIWorldMapWnd::~UIWorldMapWnd() = default;

// The size test keeps the unsigned subtraction from wrapping. "abcd.gat" gives "abcd", ".gat"
// gives an empty string and "abc" comes back unchanged.
std::string UIWorldMapWnd::WithoutExtension(const std::string& name) {
    return name.size() >= 4 ? name.substr(0, name.size() - 4) : name;
}

// Scales only the caller's copy, so the session's table keeps its own values. When the name is
// missing, pos is left untouched.
bool UIWorldMapWnd::FindMapPos(const std::string& mapName, MapPosInfo* pos) {
    const auto it = g_session.m_mapPosByName.find(mapName);
    if (it == g_session.m_mapPosByName.end()) return false;
    *pos = it->second;
    CSession::ScaleRectToScreen(pos);
    return true;
}

// The mode's integer reply is really a text pointer. No mode or a null reply becomes "", so
// callers can build a std::string from the result.
const char* UIWorldMapWnd::CurrentMapName() const {
    CMode* mode = g_modeMgr.GetCurMode();
    const char* name = mode ? reinterpret_cast<const char*>(mode->SendMsg(MM_ID_9, 0, 0, 0)) : nullptr;
    return name ? name : "";
}

void UIWorldMapWnd::OnCreate(int w, int h) {
    m_titleTex = g_texMgr.GetTexture((kUi + "titlebarmap.bmp").c_str(), false);
    m_worldTex = g_texMgr.GetTexture((kUi + "worldmap.bmp").c_str(), false);
    m_mobTex = g_texMgr.GetTexture((kUi + "worldmap_mob.bmp").c_str(), false);
    struct Button {
        const char* name;
        int id, x, y;
        const char* tip;
    };
    // The positions count back from the right and bottom edges, so the buttons follow the window's
    // size. The last column is the tip text.
    const Button buttons[] = {{"view", kCmdView, w - 30, 0, "Alt"},
                              {"close", ID_CLOSE, w - 15, 0, "ctrl+`"},
                              {"mob", kCmdMob, w - 48, h - 50, "Tab"}};
    for (const Button& b : buttons) {
        const std::string base = kUi + "basic_interface\\world_" + b.name;
        MakeBitmapButton(this, base + "_off.bmp", base + "_on.bmp", base + "_on.bmp", b.x, b.y, b.id, b.tip);
    }
    LoadAreas();
}

// Drops everything derived from the areas, including the pointer into the list, and leaves the
// view of all maps. m_showMobMap keeps its value, so a rebuild does not leave the monster map.
void UIWorldMapWnd::ClearAreas() {
    m_areas.clear();
    m_previewTex = nullptr;
    m_hoveredArea = nullptr;
    m_hoveredMap.reset();
    m_namesBox.reset();
    m_previewRect.reset();
    m_viewAllMaps = false;
}

// Only adds to m_areas, so a rebuild has to call ClearAreas first or the names would appear twice.
void UIWorldMapWnd::LoadAreas() {
    // One area per map: with two members on one map and one on another, it makes two areas holding
    // two names and one.
    const auto add = [this](const std::string& mapName, const std::string& member) {
        for (WorldMapArea& area : m_areas)
            if (area.m_mapName == mapName) {
                area.m_memberNames.push_back(member);
                return;
            }
        WorldMapArea area;
        area.m_mapName = mapName;
        area.m_memberNames.push_back(member);
        // A map without a rectangle in the table gets no area, so its members are not shown.
        if (FindMapPos(mapName, &area.m_mapPos)) m_areas.push_back(area);
    };
    const int count = g_session.GetPartyMemberCount();
    if (count > 0) {
        for (int i = 0; i < count; ++i) {
            const GroupMemberInfo member = g_session.GetPartyMemberAt(i);
            // A party whose members are all offline gives an empty list; the player's own map is
            // the fallback only when the count is zero.
            if (member.valid && member.offline == 0) add(member.mapName, member.name);
        }
    } else {
        add(CurrentMapName(), g_session.GetPlayerName());
    }
}

std::intptr_t UIWorldMapWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                     std::intptr_t c, std::intptr_t d) {
    // Sent when the areas have to be read again; the order clear, load, redraw matters.
    if (message == kMsgRebuild) {
        ClearAreas();
        LoadAreas();
        Invalidate();
        return 0;
    }
    // Each of the two view commands switches the other view off, so the monster map and the view
    // of all maps are never on together.
    if (message == UM_COMMAND && a == kCmdMob) {
        m_viewAllMaps = false;
        m_showMobMap = !m_showMobMap;
        Invalidate();
        return 0;
    }
    if (message == UM_COMMAND && a == kCmdView) {
        m_showMobMap = false;
        m_viewAllMaps = !m_viewAllMaps;
        Invalidate();
        return 0;
    }
    if (message == UM_COMMAND && a == ID_CLOSE) {
        windowMgr.DeleteWindow(WID_WORLDMAP);
        return 0;
    }
    return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
}

void UIWorldMapWnd::DrawDirect() {
    if (m_titleTex) m_titleTex->DrawImage(0, 0, m_w, kTitleHeight);
    if (C3dTexture* world = m_showMobMap ? m_mobTex : m_worldTex) world->DrawImage(0, kTitleHeight, m_w, m_h - kTitleHeight);
    // Colours go by position in the list and wrap: the thirteenth area (i = 12) gets the first
    // colour again.
    if (!m_showMobMap && !m_viewAllMaps) {
        std::size_t i = 0;
        for (const WorldMapArea& area : m_areas) FillRect(area.m_mapPos, kAreaColours[i++ % 12]);
    }
    // OnMouseMove resets m_hoveredMap but not m_previewRect, so an old square may remain; both are
    // needed before anything is drawn.
    if (m_hoveredMap && m_previewRect) {
        const MapPosInfo& r = *m_previewRect;
        DrawFilledBox(r.m_left, r.m_top, kPreview, kPreview, 0x88000000);
        if (m_previewTex) m_previewTex->DrawImage(r.m_left, r.m_top, kPreview, kPreview);
        if (!m_showMobMap) FillRect(m_hoveredMap->m_mapPos, 0x66000000);
    }
    if (m_namesBox) DrawFilledBox(m_namesBox->x, m_namesBox->y, m_namesBox->w, m_namesBox->h, 0x66000000);
}

// The usual (left + right - width) / 2 with its sign turned, then made positive. For left 100,
// right 200 and width 40 it is |(40 - 300) / 2| = 130, so the text spans 130 to 170 around the
// centre 150.
int UIWorldMapWnd::CentredX(const std::string& text, const MapPosInfo& pos, int size) {
    const int width = GetTextWidth(text.c_str(), 0, 0, size, false);
    return std::abs((width - pos.m_left - pos.m_right) / 2);
}

void UIWorldMapWnd::OnDraw() {
    ClearSurface(kKey);
    // Dropped on every draw, so DrawDirect tints a names box only if DrawMemberList made one this
    // time.
    m_namesBox.reset();
    if (m_viewAllMaps) {
        DrawAllMaps();
    } else if (!m_showMobMap) {
        DrawAreas();
        DrawMemberList();
    }
    // Comes last because it clears its square on the surface, which would otherwise be overdrawn
    // by area labels.
    if (m_hoveredMap) DrawPreview();
}

void UIWorldMapWnd::DrawAreas() {
    const std::string current = CurrentMapName();
    for (const WorldMapArea& area : m_areas) {
        const MapPosInfo& r = area.m_mapPos;
        DrawRoundBox(r.m_left, r.m_top, r.m_right - r.m_left, r.m_bottom - r.m_top, kWhite);
        const std::string label = WithoutExtension(area.m_mapName);
        TextOutWithOutline(CentredX(label, r, 12), r.m_top + 2, label.c_str(), 0, kWhite, kBlack, 0, 12, false);
        // A star in the player's own colour marks the map the player is on; full names with
        // extension are compared.
        if (area.m_mapName == current)
            TextOutWithOutline(CentredX("*", r, 12), r.m_top + 16, "*", 0, kOwnName, kWhite, 0, 12, false);
    }
}

// Needs a hovered area and a square already stored by DrawPreview, since the list is placed beside
// that square.
void UIWorldMapWnd::DrawMemberList() {
    if (!m_hoveredArea || !m_previewRect) return;
    const int lineHeight = GetTextHeight(" ", 0, 0, 12, false) + 3;
    int widest = 0;
    for (const std::string& name : m_hoveredArea->m_memberNames)
        widest = std::max(widest, GetTextWidth(name.c_str(), 0, 0, 12, false));
    const int boxW = widest + 10;
    // Five pixels above the names and the rest below: three names with a line height of 15 make a
    // box of 3 * 15 + 7 = 52.
    const int boxH = static_cast<int>(m_hoveredArea->m_memberNames.size()) * lineHeight + 7;
    const MapPosInfo& square = *m_previewRect;
    const MapPosInfo& area = m_hoveredArea->m_mapPos;
    // DrawPreview puts the square left of a map that lies near the right screen edge; the list
    // then goes further left, away from the map.
    const bool leftOfSquare = square.m_right < area.m_right;
    int x = leftOfSquare ? square.m_left - 10 - boxW : square.m_right + 10;
    int y = square.m_top;
    if (x + boxW > windowMgr.GetScreenWidth())
        x = area.m_left - boxW - 10;
    else if (!leftOfSquare)
        y = square.m_top + 17;
    if (y + boxH > windowMgr.GetScreenHeight()) y = windowMgr.GetScreenHeight() - boxH + 10;
    int k = 0;
    for (const std::string& name : m_hoveredArea->m_memberNames) {
        const std::uint32_t colour = name == g_session.GetPlayerName() ? kOwnName : kWhite;
        TextOutWithOutline(x + 5, y + 5 + k++ * lineHeight, name.c_str(), 0, colour, kBlack, 0, 12, false);
    }
    DrawRoundBox(x, y, boxW, boxH, kWhite);
    // Kept so that DrawDirect can tint the same rectangle behind the names.
    m_namesBox = std::make_unique<TransBox>(TransBox{x, y, boxW, boxH, 0, 0x66000000, 0});
}

void UIWorldMapWnd::DrawAllMaps() {
    for (const auto& region : g_session.m_mapPosGroups) {
        int k = 0;
        for (const auto& entry : region) {
            const MapPosInfo& r = entry.second;
            DrawBoxOutline(r.m_left, r.m_top, r.m_right - r.m_left, r.m_bottom - r.m_top, 0x8F8FBC);
            const std::string label = WithoutExtension(entry.first);
            // Labels alternate between the top and bottom of their boxes, so those of neighbouring
            // entries overlap less. The count restarts with each region.
            TextOut(CentredX(label, r, 10), k % 2 == 0 ? r.m_top + 2 : r.m_bottom - 12, label.c_str(), 0, 0, 10, kWhite);
            ++k;
        }
    }
}

void UIWorldMapWnd::DrawPreview() {
    const MapPosInfo& r = m_hoveredMap->m_mapPos;
    DrawRoundBox(r.m_left, r.m_top, r.m_right - r.m_left, r.m_bottom - r.m_top, kWhite);
    MapPosInfo square;
    // On a screen 1024 wide, a map ending at 900 gives 1040, too far, so the square goes to its
    // left; one ending at 800 puts it at 810.
    square.m_left = r.m_right + 140 > windowMgr.GetScreenWidth() ? r.m_left - 140 : r.m_right + 10;
    square.m_top = r.m_top + 140 > windowMgr.GetScreenHeight() ? windowMgr.GetScreenHeight() - kPreview : r.m_top + 10;
    square.m_right = square.m_left + kPreview;
    square.m_bottom = square.m_top + kPreview;
    square.m_isValid = 1;
    m_previewRect = std::make_unique<MapPosInfo>(square);
    // Cuts a hole in the surface so the picture from DrawDirect shows through. The texts must
    // follow, or they would be erased.
    ClearSurfaceRect(kKey, square.m_left, square.m_top, square.m_right, square.m_bottom);
    const std::string name = WithoutExtension(m_hoveredMap->m_mapName);
    TextOutWithOutline(square.m_left + 3, square.m_top + 115, name.c_str(), 0, kWhite, 0x5C5C5C, 0, 12, false);
    // May be null when there is no picture; DrawDirect tests it and then shows only the dark
    // square with its texts.
    m_previewTex = g_texMgr.GetTexture((kUi + "map\\" + name + ".bmp").c_str(), false);
    const char* shown = g_session.GetMapDisplayName(m_hoveredMap->m_mapName.c_str());
    TextOutWithOutline(square.m_left + 3, square.m_top + 3, shown ? shown : "", 0, 0x00D2FF, kBlack, 0, 12, false);
}

void UIWorldMapWnd::OnMouseMove(int x, int y) {
    // While this window holds the mouse capture, the hovered area and map stay as they were.
    if (windowMgr.GetCaptureWindow() == this) return;
    m_hoveredArea = nullptr;
    for (WorldMapArea& area : m_areas)
        if (Inside(area.m_mapPos, x, y)) {
            // Points into m_areas rather than copying, so it lasts only until the list is cleared.
            // The first match wins.
            m_hoveredArea = &area;
            break;
        }
    Invalidate();
    m_hoveredMap.reset();
    // Tests the region bounds first, so only the maps of one region are searched. The key doubles
    // as an index into m_mapPosGroups and is checked against its size.
    const auto& bounds = g_session.m_mapPosGroupBounds;
    for (const auto& region : bounds) {
        if (!Inside(region.second, x, y)) continue;
        const std::size_t group = static_cast<std::size_t>(region.first);
        if (group >= g_session.m_mapPosGroups.size()) break;
        for (const auto& entry : g_session.m_mapPosGroups[group])
            if (Inside(entry.second, x, y)) {
                m_hoveredMap = std::make_unique<WorldMapArea>();
                m_hoveredMap->m_mapName = entry.first;
                m_hoveredMap->m_mapPos = entry.second;
                Invalidate();
                break;
            }
        // The search ends with the first region holding the point, even when none of its maps
        // does.
        break;
    }
}

void UIWorldMapWnd::OnLBtnDown(int, int) {
    // Without a hovered map or this file, a click does nothing.
    if (!m_hoveredMap || !FileExists("velmorin.lub")) return;
    const std::string line = "/mm " + WithoutExtension(m_hoveredMap->m_mapName) + ".gat";
    int command = 0;
    std::string args[3];
    const int at = g_session.ParseChatCommand(line.c_str(), &command, args);
    // substr throws for a start beyond the end; a start equal to the size just gives an empty
    // text.
    if (at != -1 && static_cast<std::size_t>(at) <= line.size())
        WindowState().m_chatText = line.substr(static_cast<std::size_t>(at));
    // args is a local array passed by address, so the receiver can use it only during this call.
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_CHATCOMMAND, command, reinterpret_cast<std::intptr_t>(args), 0);
    const int macro = g_session.GetScriptMgr()->GetGlobalInt("SaveToMacroLine");
    // Only the ten macro lines exist; another number stores nothing.
    if (macro >= 0 && macro <= 9) g_session.m_chatMacros[macro] = line;
}
