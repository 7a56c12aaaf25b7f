/*
 * Builds, lays out and draws a window that shows the player's state at one of two heights and
 * opens other windows from its buttons. OnCreate makes the controls, most of them out of sight,
 * and ApplyLayout then gives them their places for the height. Commands from buttons and keys
 * reach SendMsg as UM_COMMAND and go on to RunCommand, while UM_REDRAW places the buttons again
 * and invalidates the window. OnDraw takes fresh session values and paints the surface; DrawDirect
 * puts that surface and the menu buttons on the screen. The height m_h selects the layout, and
 * m_secondDisplayFlag decides whether the compact one shows its menu.
 */
#include "wnd/char/UIBasicInfoWnd.h"

#include <cstdio>
#include <string>

#include "actor/ActorOptions.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/text/TextUtil.h"
#include "engine/device/DibSurface.h"
#include "session/Session.h"
#include "session/StatusId.h"
#include "ui/DockMgr.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WindowMgrLink.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIStatGauge2.h"
#include "ui/controls/UIValueBar.h"
#include "wnd/char/CharWndSupport.h"

using charwnd::BasicPicture;

namespace {

// Status ids of the values the window reads besides the session's own members.

// Command ids of the window's buttons and of the hot keys that reach it.
enum : int {
    // Two ids can mean the same action: kCmdInfo and kCmdInfoKey both toggle the equipment window.
    // kCmdHover opens nothing; it carries the hover state of a button in its value.
    kCmdInfo = 130, kCmdOption = 131, kCmdItem = 132, kCmdInfoKey = 133, kCmdSkill = 134, kCmdParty = 137,
    kCmdChatRoom = 152, kCmdMap = 157, kCmdHideAll = 160, kCmdCart = 185, kCmdDetail = 208, kCmdHover = 209,
    kCmdQuest = 299, kCmdGuild = 311, kCmdBattleField = 314, kCmdBooking = 317,
};

// The array order fixes the place on screen: PlaceMenuButtons puts entries 0 to 3 in the upper row
// and 4 to 7 in the lower one.
struct MenuButton {
    const char* bitmap;
    int id;
};
// In button order: info, skill, item, map, party, guild, quest, option.
const MenuButton kMenu[UIBasicInfoWnd::kMenuButtons] = {
    {"info", kCmdInfo},   {"skill", kCmdSkill}, {"item", kCmdItem},   {"map", kCmdMap},
    {"party", kCmdParty}, {"guild", kCmdGuild}, {"quest", kCmdQuest}, {"option", kCmdOption},
};

// Controls are hidden by moving them to this position outside the window, so they stay children
// and keep their state until a layout moves them back.
constexpr int kHidden = -100;
// Colours hold red in the lowest byte, then green, then blue, which is the order Chip packs as
// well.
constexpr std::uint32_t kBlack = 0x000000, kRed = 0x0000FF, kWhite = 0xFFFFFF;
constexpr int kMsgShopAndChatRoom = 587, kMsgTitle = 238;

// The three pictures of a button share one base name and differ in the digit before ".bmp". The
// button starts at the hidden position, so it is not seen until a layout places it.
UIBitmapButton* AddMenuButton(UIWindow* parent, const char* bitmap, int id) {
    const std::string base = BasicPicture(bitmap);
    UIBitmapButton* button =
        MakeBitmapButton(parent, base + "1.bmp", base + "2.bmp", base + "3.bmp", kHidden, kHidden, id, nullptr, 1, 1);
    button->FadeTo(128);
    return button;
}

// Packs a skin colour with red lowest: r 255, g 128, b 0 gives 0x0080FF.
std::uint32_t Chip(int column, int row) {
    int r = 0, g = 0, b = 0;
    GetColorChip(column, row, &r, &g, &b);
    return static_cast<std::uint32_t>(r) | static_cast<std::uint32_t>(g) << 8 | static_cast<std::uint32_t>(b) << 16;
}

// A negative id, an id past the table and a null entry all give an empty string, so the "%s" in
// the level line gets a valid pointer.
const char* JobName(int job) {
    const auto& names = g_session.m_jobNames;
    return job >= 0 && static_cast<std::size_t>(job) < names.size() && names[job] ? names[job] : "";
}

bool Between(int v, int lo, int hi) { return v >= lo && v <= hi; }

}  // namespace

void ConnectBasicInfoWindow(WindowMgrLink& link) {
    // The manager blits this window through its own drawing.
    link.basicInfoDirectDraw = [](UIWindow* window) {
        // A window of another class gives a null cast; the false result tells the caller that
        // nothing was drawn here.
        auto* basic = dynamic_cast<UIBasicInfoWnd*>(window);
        if (basic) basic->DrawDirect();
        return basic != nullptr;
    };
}

// The product is formed in 64 bits because weight * 100 could overflow an int. The division drops
// the fraction: 1999 of 2000 gives 99, not 100.
int UIBasicInfoWnd::WeightPercent(int weight, int maxWeight) {
    return maxWeight == 0 ? 0 : static_cast<int>(static_cast<long long>(weight) * 100 / maxWeight);
}

// ApplyLayout compares the base level with this value to take the base experience bar away, and
// DrawCompact does so to show 100 %.
int UIBasicInfoWnd::LastBaseLevel(int job) { return CSession::IsNewestJob(job) ? 150 : 99; }

// The groups do not overlap, and a job in none of them gets 50. The range includes both ends: 4022
// gives 70, while 4023 falls just outside it and gives 10.
int UIBasicInfoWnd::MaxJobLevel(int job) {
    if (job == 23 || job == 4045) return 99;
    if (Between(job, 4008, 4022) || job == 24 || job == 25) return 70;
    if (job == 0 || job == 4001 || job == 4023) return 10;
    return 50;
}

// The order matters at the end: SyncValues fills the numbers behind the experience bars, and
// ApplyLayout needs the label, gauges, bars and buttons to exist. Positions given before that are
// provisional; if h is neither layout height, they stay as they are.
void UIBasicInfoWnd::OnCreate(int w, int h) {
    for (int i = 0; i < kMenuButtons; ++i) m_menuButtons[i] = AddMenuButton(this, kMenu[i].bitmap, kMenu[i].id);
    MakeBitmapButton(this, BasicPicture("sys_base_off.bmp"), BasicPicture("sys_base_on.bmp"),
                     BasicPicture("sys_base_on.bmp"), 3, 3, ID_NONE, nullptr, 1, 1);
    MakeMiniButton("Alt+V, Ctrl+V")->Move(w - 14, 3);
    m_nameLabel = new UILabel;
    m_nameLabel->Create(w - 20, 15);
    m_nameLabel->Move(9, 23);
    m_nameLabel->SetFont(0, 12);
    m_nameLabel->SetTextEllipsis(g_session.GetPlayerName());
    AddChild(m_nameLabel);
    m_hpGauge = new UIStatGauge;
    m_spGauge = new UIStatGauge2;
    // The gauges read HP and SP straight from the session through these addresses, so no copy has
    // to be refreshed for them.
    m_hpGauge->SetValueSource(&g_session.m_hp, &g_session.m_maxHp);
    m_spGauge->SetValueSource(&g_session.m_sp, &g_session.m_maxSp);
    for (UIStatGauge* gauge : {m_hpGauge, m_spGauge}) {
        gauge->Create(135, 9);
        gauge->Move(kHidden, kHidden);
        AddChild(gauge);
    }
    m_baseExpBar = new UIValueBar;
    m_jobExpBar = new UIValueBar;
    // The experience values come from GetStatusValue and have no address to hand out here, so the
    // bars point at members of this window. Those members must stay in place and be refreshed by
    // SyncValues.
    m_baseExpBar->SetValueSource(&m_baseExp, &m_nextBaseExp);
    m_jobExpBar->SetValueSource(&m_jobExp, &m_nextJobExp);
    int row = 76;
    for (UIValueBar* bar : {m_baseExpBar, m_jobExpBar}) {
        bar->m_noLowColor = 1;
        bar->Create(112, 6);
        bar->Move(84, kRowOffset + row);
        AddChild(bar);
        row += 10;
    }
    m_battleFieldButton = AddMenuButton(this, "btn_battle_field", kCmdBattleField);
    m_bookingButton = AddMenuButton(this, "booking", kCmdBooking);
    SyncValues();
    ApplyLayout(h);
}

// Refreshes the four numbers whose addresses the experience bars hold. It runs in OnProcess and
// again at the start of OnDraw, so a bar and the percentage in the compact line work from the same
// copies.
void UIBasicInfoWnd::SyncValues() {
    m_baseExp = g_session.GetStatusValue(kStatBaseExp);
    m_nextBaseExp = g_session.GetStatusValue(kStatBaseExpNeeded);
    m_jobExp = g_session.GetStatusValue(kStatJobExp);
    m_nextJobExp = g_session.GetStatusValue(kStatJobExpNeeded);
}

void UIBasicInfoWnd::OnProcess() { SyncValues(); }

// The height check comes first, so a stored or requested height such as 150 leaves size and
// controls untouched. The window is resized before anything is placed, because the button rows are
// counted up from m_h.
void UIBasicInfoWnd::ApplyLayout(int h) {
    if (h != kCompactHeight && h != kExpandedHeight) return;
    Resize(m_w, h);
    if (!m_nameLabel) return;  // not made yet: its controls come with OnCreate
    if (h == kCompactHeight) {
        m_nameLabel->Resize(m_w - 30, 15);
        m_nameLabel->SetTextEllipsis(g_session.GetPlayerName());
        m_nameLabel->Move(17, 3);
        for (UIWindow* hidden : {static_cast<UIWindow*>(m_hpGauge), static_cast<UIWindow*>(m_spGauge),
                                 static_cast<UIWindow*>(m_baseExpBar), static_cast<UIWindow*>(m_jobExpBar),
                                 static_cast<UIWindow*>(m_battleFieldButton), static_cast<UIWindow*>(m_bookingButton)})
            hidden->Move(kHidden, kHidden);
        // This hides the menu whatever m_secondDisplayFlag says; the next UM_REDRAW reads the flag
        // and shows the menu again if it is set.
        PlaceMenuButtons(false);
        return;
    }
    m_hpGauge->Move(35, 53);
    m_spGauge->Move(35, 68);
    m_nameLabel->Resize(m_w - 20, 15);
    m_nameLabel->SetTextEllipsis(g_session.GetPlayerName());
    m_nameLabel->Move(9, 22);
    const int job = g_session.GetMountedJob();
    // A bar at its cap is moved out to x -200 instead of being deleted, so a later layout can
    // bring it back, for instance after a job change. With job 0 the job bar goes at job level 10
    // and the base bar at base level 99.
    if (g_session.m_baseLevel == LastBaseLevel(job))
        m_baseExpBar->Move(-200, 78);
    else
        m_baseExpBar->Move(85, kRowOffset + 76);
    if (g_session.m_jobLevel >= MaxJobLevel(job))
        m_jobExpBar->Move(-200, 88);
    else
        m_jobExpBar->Move(85, kRowOffset + 88);
    // The UM_REDRAW handler does not call ApplyLayout, so sending it from here cannot recurse. In
    // the expanded layout it leaves the menu buttons alone, which is why they are placed
    // separately below.
    SendMsg(this, UM_REDRAW, 0, 0, 0);
    PlaceMenuButtons(true);
    LayoutSideButtons();
}

// Puts the buttons in two rows of four, 53 pixels apart, or hides them. Button 5 in the expanded
// window of height 191 goes to x 53, y 150. The upper row starts at m_h - 58, exactly where
// DrawDirect stops drawing the window's own surface.
void UIBasicInfoWnd::PlaceMenuButtons(bool shown) {
    // Without the first button OnCreate has not made the menu yet, and the loop would use null
    // pointers.
    if (!m_menuButtons[0]) return;
    for (int i = 0; i < kMenuButtons; ++i) {
        if (shown)
            m_menuButtons[i]->Move((i % 4) * 53, i < 4 ? m_h - 58 : m_h - 41);
        else
            m_menuButtons[i]->Move(kHidden, kHidden);
    }
}

void UIBasicInfoWnd::LayoutSideButtons() {
    if (!m_battleFieldButton || !m_bookingButton) return;
    m_battleFieldButton->Move(-m_battleFieldButton->m_w, m_h - 40);
    if (!m_secondDisplayFlag && !IsExpanded()) {
        m_bookingButton->Move(kHidden, kHidden);
        return;
    }
    // The move above set x to minus the button's width, so this sum is 0. The booking button
    // therefore goes to x -1, 23 rows above the bottom: y 168 in the expanded window.
    const int right = m_battleFieldButton->m_x + m_battleFieldButton->m_w;
    if (right <= 212)
        m_bookingButton->Move(right - 1, m_h - 23);
    else
        m_bookingButton->Move(-1, m_h - 5);
}

// The flag is cleared before the change so that a menu opened in the compact layout is not still
// open on the way back. The old height is kept because ApplyLayout overwrites m_h; the dock
// manager gets the difference, 79 when growing and -79 when shrinking.
void UIBasicInfoWnd::SwitchLayout() {
    const int oldHeight = m_h;
    m_secondDisplayFlag = 0;
    ApplyLayout(m_h == kCompactHeight ? kExpandedHeight : kCompactHeight);
    windowMgr.UpdateSnapRect(this);
    windowMgr.BringToTop(this);
    if (m_h != oldHeight) g_dockMgr.OnWindowResized(this, 0, m_h - oldHeight, 3);
}

// The listed windows are deleted, while the shortcut window is just switched off with ShowWindow
// and so continues to exist. This window stays too, folded to its compact height, and its snap
// rectangle has to follow the new size.
void UIBasicInfoWnd::HideAllWindows() {
    const int ids[] = {WID_STATUS,     WID_OPTION,    WID_ITEM,        WID_QUEST,      WID_EQUIP,
                       WID_MESSENGERGROUPTAB, WID_CHATROOMMAKE, WID_CHATROOMCHANGE, WID_SKILLLIST, WID_TIP,
                       WID_PETINFO,    WID_CHATMACRO, WID_EMOTION,     WID_MERCHANTITEM, WID_GUILD};
    for (const int id : ids) windowMgr.DeleteWindow(id);
    windowMgr.ShowWindow(WID_SHORTCUT, 0);
    ApplyLayout(kCompactHeight);
    windowMgr.UpdateSnapRect(this);
}

bool UIBasicInfoWnd::IsOwnButton(const UIWindow* window) const {
    // Before OnCreate the button members are null, so a null sender would otherwise match one of
    // them.
    if (!window) return false;
    for (const UIBitmapButton* button : m_menuButtons)
        if (button == window) return true;
    return window == m_battleFieldButton || window == m_bookingButton;
}

void UIBasicInfoWnd::RunCommand(UIWindow* sender, int id, std::intptr_t value) {
    switch (id) {
    case kCmdInfo:
    case kCmdInfoKey: charwnd::ToggleWindow(WID_EQUIP); break;
    case kCmdOption: charwnd::ToggleWindow(WID_SYSTEMMENU); break;
    case kCmdItem: charwnd::ToggleWindow(WID_ITEM); break;
    case kCmdSkill: charwnd::ToggleWindow(WID_SKILLLIST); break;
    case kCmdParty: charwnd::ToggleWindow(WID_MESSENGERGROUPTAB); break;
    case ID_MINI: SwitchLayout(); break;
    case kCmdChatRoom:
        // The first test does two jobs: it closes an open chat room maker and ends there, which
        // makes the command a toggle. With a chat room already open nothing happens, and with a
        // shop open or being set up the user gets a message instead.
        if (windowMgr.DeleteWindow(WID_CHATROOMMAKE) || windowMgr.GetWindow(WID_CHATROOM)) break;
        if (windowMgr.GetWindow(WID_MERCHANTSHOPMAKE) || windowMgr.GetWindow(WID_MERCHANTITEMMYSHOP))
            windowMgr.ErrorMsg(GetMsgString(kMsgShopAndChatRoom), 0, 1, 0, 0, "message");
        else
            windowMgr.MakeWindow(WID_CHATROOMMAKE);
        break;
    case kCmdMap: charwnd::ToggleWindow(WID_WORLDMAP); break;
    case kCmdHideAll: HideAllWindows(); break;
    case kCmdCart:
        // Closing comes first and needs no cart, so the window can still be closed after the cart
        // is gone; the cart bits of the user option matter just for opening it.
        if (!windowMgr.DeleteWindow(WID_MERCHANTITEM) && HasCart(static_cast<std::uint32_t>(g_session.m_userOption)))
            windowMgr.MakeWindow(WID_MERCHANTITEM);
        break;
    case kCmdDetail: charwnd::ToggleWindow(WID_DETAILLEVEL); break;
    case kCmdHover:
        // Hover reports from other controls, such as the size button, must not change the menu
        // colour. The colour is shared, so hovering over one button brightens the whole menu at
        // the next DrawDirect.
        if (!IsOwnButton(sender)) break;
        m_menuColour = value ? kMenuHotColour : kMenuColour;
        break;
    case kCmdQuest: charwnd::ToggleWindow(WID_QUEST); break;
    case kCmdGuild: charwnd::ToggleWindow(WID_GUILD); break;
    case kCmdBooking: charwnd::ToggleWindow(WID_PARTYBOOKINGLIST); break;
    default: break;
    }
}

std::intptr_t UIBasicInfoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND: RunCommand(sender, static_cast<int>(a), b); return 0;
    // The height is applied before the position. If the saved height fits neither layout, the
    // window is still moved but keeps its size.
    case UM_SETWNDINFO:
        SetWndInfo(reinterpret_cast<WndInfo*>(a));
        if (m_wndInfo) {
            ApplyLayout(m_wndInfo->h);
            Move(m_wndInfo->x, m_wndInfo->y);
        }
        return 0;
    case UM_RESIZE: ApplyLayout(static_cast<int>(c)); return 0;
    case UM_REDRAW:
        // In the compact layout the flag alone decides whether the menu shows, so changing the
        // flag and sending UM_REDRAW is enough to open or close it.
        if (!IsExpanded()) PlaceMenuButtons(m_secondDisplayFlag != 0);
        LayoutSideButtons();
        Invalidate();
        return 0;
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}

void UIBasicInfoWnd::OnLBtnDown(int x, int y) {
    // The top 17 rows are the title strip, and the frame class handles presses there.
    if (y < 17) {
        UIFrameWnd::OnLBtnDown(x, y);
        return;
    }
    if (IsExpanded()) return;
    // This area covers the arrow picture DrawCompact paints at (m_w - 12, m_h - 75); at height 112
    // it is rows 37 to 48. Move both together.
    if (x >= m_w - 12 && y >= m_h - 75 && y <= m_h - 64) {
        m_secondDisplayFlag = m_secondDisplayFlag ? 0 : 1;
        SendMsg(this, UM_REDRAW, 0, 0, 0);
    }
}

void UIBasicInfoWnd::OnLBtnDblClk(int, int y) {
    // Sends the size button's own command, so both ways of switching pass through SwitchLayout.
    if (y < 17) SendMsg(this, UM_COMMAND, ID_MINI, 0, 0);
}

void UIBasicInfoWnd::OnMouseHover(int x, int y) {
    // At the expanded height of 191 this accepts x 0 to 99 and y 111 to 130, around the weight
    // line at y 116. The balloon appears above it, at y 92.
    if (!IsExpanded() || x < 0 || x > 99 || y < m_h - 80 || y > m_h - 61) return;
    char text[48];
    std::snprintf(text, sizeof text, "Weight %d%%",
                  WeightPercent(g_session.GetStatusValue(kStatWeight), g_session.GetStatusValue(kStatMaxWeight)));
    charwnd::ShowBalloonAt(this, text, 0, m_h - 99, 0xFFFFFFFF);
}

void UIBasicInfoWnd::OnDraw() {
    SyncValues();
    if (IsExpanded())
        DrawExpanded();
    else
        DrawCompact();
}

void UIBasicInfoWnd::DrawCompact() {
    const std::uint32_t edge = Chip(14, 6), body = Chip(2, 2);
    // The boxes end at row m_h - 58, where DrawDirect cuts the surface. The edge colour is laid
    // down first and the body colour over it, which leaves a one-pixel frame; the short line at
    // m_h - 60 completes the rounded bottom.
    DrawRoundBox(0, 17, m_w, m_h - 75, edge);
    DrawBox(0, 17, m_w, 5, edge);
    DrawBox(1, 17, m_w - 2, m_h - 77, body);
    DrawBox(2, m_h - 60, m_w - 4, 1, body);
    DrawBitmapByName(m_w - 12, m_h - 75, BasicPicture(m_secondDisplayFlag ? "viewoff.bmp" : "viewon.bmp").c_str(),
                     true);
    DrawTitleBar(false, "");
    const int job = g_session.GetMountedJob();
    const int base = g_session.m_baseLevel;
    double ratio = 0;
    {
        const int exp = m_baseExp < 0 ? 0 : m_baseExp;
        // A required amount below 1 would divide by zero or turn the ratio negative. It is
        // replaced by exp + 1, which keeps the ratio under 1: exp 0 gives 0, exp 999 gives 0.999.
        const int next = m_nextBaseExp < 1 ? exp + 1 : m_nextBaseExp;
        ratio = static_cast<double>(exp) / next;
        if (base == LastBaseLevel(job)) ratio = 1.0;
    }
    char line[256];
    int font = 1, size = 14, x = 9;
    if (g_serviceType == 12) {
        std::snprintf(line, sizeof line, "Nv. %2d / %s / Nv. %2d / Exp. %d %%", base, JobName(job),
                      g_session.m_jobLevel, static_cast<int>(ratio * 100));
    } else {
        // Cuts to tenths of a percent instead of rounding, so 0.9999 becomes 999 and shows as
        // 99.9, and 100.0 appears only when the ratio is really full.
        const double tenths = static_cast<int>(ratio * 1000) * 0.1;
        std::snprintf(line, sizeof line, "Lv.%2d / %s / Lv.%2d / Exp. %.1f %%", base, JobName(job),
                      g_session.m_jobLevel, tenths);
        if (g_serviceType == 0 && Between(job, 4046, 4049)) font = 0, size = 11;
        // The 9 is the left margin. A line that does not fit is written again in a shorter form
        // and centred; if even that is wider than the window, it starts at x 3. The font is chosen
        // before this, since measuring and drawing must use the same one.
        if (GetTextWidth(line, 0, font, size, false) + 9 > m_w) {
            std::snprintf(line, sizeof line, "Lv%2d / %s / Lv%2d / Exp%.1f%%", base, JobName(job),
                          g_session.m_jobLevel, tenths);
            x = (m_w - GetTextWidth(line, 0, font, size, false)) / 2;
            if (x < 0) x = 3;
        }
    }
    TextOut(x, 20, line, 0, font, size, kBlack);
    DrawHpSpLine();
}

// "HP. %d / %d | SP. %d / %d" at y 36, each value red below a quarter of its maximum.
// Without a maximum HP the HP text and the separator are left out and SP starts the line.
void UIBasicInfoWnd::DrawHpSpLine() {
    // Divides by the maximum, so callers must rule out 0 first. The fraction is dropped before the
    // comparison: 249 of 1000 gives 24 and is red, 250 gives 25 and is black.
    const auto low = [](int value, int maximum) {
        return static_cast<long long>(value) * 100 / maximum < 25 ? kRed : kBlack;
    };
    char text[64];
    int x = 9;
    if (g_session.m_maxHp != 0) {
        std::snprintf(text, sizeof text, "HP. %d / %d", g_session.m_hp, g_session.m_maxHp);
        TextOut(x, 36, text, 0, 1, 14, low(g_session.m_hp, g_session.m_maxHp));
        x += GetTextWidth(text, 0, 1, 14, false);
        TextOut(x, 36, " | ", 0, 1, 14, kBlack);
        x += GetTextWidth(" | ", 0, 1, 14, false);
    }
    if (g_session.m_maxSp == 0) return;
    // x is still 9 only if no HP text was written, so it also tells which SP format to use.
    std::snprintf(text, sizeof text, x == 9 ? "SP. %d / %d" : "SP %d / %d", g_session.m_sp, g_session.m_maxSp);
    TextOut(x, 36, text, 0, 1, 14, low(g_session.m_sp, g_session.m_maxSp));
}

void UIBasicInfoWnd::DrawExpanded() {
    DrawBitmapByName(0, 0, BasicPicture("basewin_bg2.bmp").c_str(), false);
    DrawTitleBar(false, "");
    const int job = g_session.GetMountedJob();
    if (g_serviceType == 0)
        TextOut(9, 36, JobName(job), 0, 0, 12, kBlack);
    else
        TextOut(9, 36, JobName(job), 0, 1, 14, kBlack);
    const char* title = g_serviceType == 1 ? "Basic Info" : GetMsgString(kMsgTitle);
    // The white copy, one pixel right and down, must come first so that the black text lies over
    // it.
    TextOut(18, 3, title, 0, 0, 12, kWhite);
    TextOut(17, 2, title, 0, 0, 12, kBlack);
    TextOut(17, 51, "HP", 0, 1, 14, kBlack);
    TextOut(17, 65, "SP", 0, 1, 14, kBlack);
    char text[96];
    if (g_session.m_maxHp != 0) {
        std::snprintf(text, sizeof text, "%d%%",
                      static_cast<int>(static_cast<long long>(g_session.m_hp) * 100 / g_session.m_maxHp));
        TextOut(173, 51, text, 0, 1, 14, kBlack);
    }
    if (g_session.m_maxSp != 0) {
        std::snprintf(text, sizeof text, "%d%%",
                      static_cast<int>(static_cast<long long>(g_session.m_sp) * 100 / g_session.m_maxSp));
        TextOut(173, 65, text, 0, 1, 14, kBlack);
    }
    const bool service12 = g_serviceType == 12;
    std::snprintf(text, sizeof text, service12 ? "Base. %d" : "Base Lv. %d", g_session.m_baseLevel);
    TextOut(17, kRowOffset + 71, text, 0, 0, 12, kBlack);
    std::snprintf(text, sizeof text, service12 ? "Classe. %d" : "Job Lv. %d", g_session.m_jobLevel);
    TextOut(17, kRowOffset + 83, text, 0, 0, 12, kBlack);
    char money[32];
    FormatNumber(g_session.m_money, money, sizeof money);
    std::snprintf(text, sizeof text, "Zell : %s", money);
    // The weight text is placed to the left of the money text, so the money width must be known
    // first. With 70 pixels of money text, money starts 75 pixels from the right edge and weight
    // ends at 80, a gap of 5.
    const int moneyWidth = GetTextWidth(text, 0, 0, 12, false);
    TextOutRight(m_w - 5, kRowOffset + 103, text, 0, 0, 12, kBlack);
    const int weight = g_session.GetStatusValue(kStatWeight), maxWeight = g_session.GetStatusValue(kStatMaxWeight);
    std::snprintf(text, sizeof text, service12 ? "Peso : %3d / %3d" : "Weight : %3d / %3d", weight, maxWeight);
    // A maximum below 2 counts as 1, so carrying something without a known maximum shows red,
    // where WeightPercent would return 0 for a maximum of 0. Otherwise red starts at half: 500 of
    // 1000 gives 50.
    const int heavy = WeightPercent(weight, maxWeight < 2 ? 1 : maxWeight);
    TextOutRight(m_w - moneyWidth - 10, kRowOffset + 103, text, 0, 0, 12, heavy >= 50 ? kRed : kBlack);
}

void UIBasicInfoWnd::DrawDirect() {
    if (m_surface) m_surface->Draw(m_x, m_y, m_w, m_h - 58, GetColor());
    // The booking button is the last control OnCreate makes, so once it exists the menu pointers
    // used below are set too.
    if ((!IsExpanded() && !m_secondDisplayFlag) || !m_bookingButton) return;
    for (UIBitmapButton* button : m_menuButtons)
        if (button->m_surface)
            button->m_surface->Draw(m_x + button->m_x, m_y + button->m_y, button->m_w, button->m_h, m_menuColour);
    if (m_bookingButton->m_surface)
        m_bookingButton->m_surface->Draw(m_x + m_bookingButton->m_x, m_y + m_bookingButton->m_y, m_bookingButton->m_w,
                                         m_bookingButton->m_h, m_menuColour);
}
