/*
 * Draws the boxes and marks that belong to actors and turns mouse input on the boxes into
 * requests. A title box is filled through SendMsg, which stores the data and sets the label; its
 * clicks then send the stored room or account id to the game mode, so the data message has to come
 * before a click is useful. The marks keep only an actor id and look the actor up again on each
 * OnProcess to follow its screen position.
 */
#include "actor/UITitleBox.h"

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/device/BitmapRes.h"
#include "res/core/ResMgr.h"
#include "session/GameOptionFlags.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "session/SessionRecords.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/ControlDraw.h"
#include "ui/controls/UILabel.h"
#include "ui/controls/UIStaticText.h"

namespace {
constexpr std::uint32_t kTransparentKey = 0xFFFF00FF;
constexpr int kAskPassword = 47;  // window message: the room whose password is asked
const char kUi[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";

std::string UiName(const char* file) { return std::string(kUi) + file; }

int PieceWidth(const std::string& name, int* h) {
    // Both sizes start at 0, so a measurement that writes nothing leaves an empty size instead of
    // a stale one.
    int w = 0;
    *h = 0;
    MeasureBitmap(name.c_str(), true, &w, h);
    return w;
}

// The running game mode's host; without one the request goes nowhere.
void SendToGameMode(int message, std::intptr_t a) { ActorHost().SendModeMsg(message, a, 0, 0); }
}  // namespace

void UITitleBox::OnCreate(int w, int h) {
    (void)h;
    m_titleLabel = new UILabel();
    // The label starts at 31, clear of the icon at 3, and ends 3 pixels short of the right edge:
    // 31 + w - 34 = w - 3.
    m_titleLabel->Create(w - 34, 15);
    m_titleLabel->Move(31, 8);
    m_titleLabel->SetFont(0, 12);
    AddChild(m_titleLabel);
}

void UITitleBox::SetTitle(const std::string& text, int style) {
    m_style = style;
    // Before OnCreate has made the label only the style is kept; the text is lost and must be set
    // again.
    if (!m_titleLabel) return;
    m_titleLabel->SetFont(UIStaticText::StyleFont(style), 12);
    m_titleLabel->SetTextEllipsis(text.c_str());
}

void UITitleBox::OnDraw() {
    ClearSurface(kTransparentKey);
    int h = 0;
    const std::string lu = UiName("sysbox_lu.bmp"), ru = UiName("sysbox_ru.bmp"), mu = UiName("sysbox_mu.bmp");
    const std::string ld = UiName("sysbox_ld.bmp"), rd = UiName("sysbox_rd.bmp"), md = UiName("sysbox_md.bmp");
    DrawBitmapByName(0, 0, lu.c_str(), false);
    DrawBitmapByName(m_w - PieceWidth(ru, &h), 0, ru.c_str(), false);
    // Rounds up so that the middle has no gap: a box 100 wide has 76 pixels between its corners
    // and gets 87 / 12 = 7 pieces.
    const int pieces = (m_w - 24 + 11) / 12;
    for (int i = 0; i < pieces; ++i) DrawBitmapByName(12 + 12 * i, 0, mu.c_str(), false);
    int w = PieceWidth(ld, &h);
    (void)w;
    // The bottom row ends 6 pixels above the box's lower edge, which leaves room for the arrow to
    // stick out below the frame.
    DrawBitmapByName(0, m_h - h - 6, ld.c_str(), false);
    w = PieceWidth(rd, &h);
    DrawBitmapByName(m_w - w, m_h - h - 6, rd.c_str(), false);
    // Called for the height alone: h is shared, and each bottom piece is placed by its own height,
    // so it must be measured anew before each use.
    PieceWidth(md, &h);
    for (int i = 0; i < pieces; ++i) DrawBitmapByName(12 + 12 * i, m_h - h - 6, md.c_str(), false);
    const std::string arrow = UiName("sysbox_arr_l.bmp");
    w = PieceWidth(arrow, &h);
    DrawBitmapByName(m_w / 2 - w / 2, m_h - h, arrow.c_str(), false);
    DrawBitmapByName(3, 3, UiName(IconName()).c_str(), true);
}

void UITitleBox::OnSetCursor(int x, int y) {
    CMode* mode = g_modeMgr.GetCurMode();
    if (mode) mode->SetMouseCursor(x >= 0 && x < m_w && y >= 0 && y <= m_h ? 2 : 0);
}

// Type 0, whose double click asks for a password, gets the closed icon.
const char* UIChatRoomTitleBox::IconName() const { return m_roomType == 0 ? "chat_close.bmp" : "chat_open.bmp"; }

std::intptr_t UIChatRoomTitleBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    if (message == UM_COMMAND) return 0;
    if (message != UM_SETWNDINFO) return UIWindow::SendMsg(sender, message, a, b, c, d);
    // The record is read only during this call; what later clicks need is copied into members.
    const auto* room = reinterpret_cast<const ChatRoomInfo*>(a);
    if (!room) return 0;
    m_roomTitle = room->title;
    m_secondText = room->secondText;
    m_roomType = room->type;
    m_memberCount = room->currentCount;
    m_memberLimit = room->maxCount;
    m_roomId = static_cast<int>(room->roomId);
    // Type 3 shows the bare title; the others add the head count, so "Tea" with 3 of 20 members
    // reads "Tea (3/20)".
    const std::string title = m_roomType == 3
                                  ? m_roomTitle
                                  : m_roomTitle + " (" + std::to_string(m_memberCount) + "/" +
                                        std::to_string(m_memberLimit) + ")";
    SetTitle(title, static_cast<int>(b));
    Invalidate();
    return 0;
}

void UIChatRoomTitleBox::OnLBtnDblClk(int, int) {
    // Types 1 and 2 send the room id at once, type 0 first opens the password input with that id,
    // and other types ignore the double click.
    if (m_roomType == 1 || m_roomType == 2) {
        SendToGameMode(MM_REQ_PKT_00D9, m_roomId);
    } else if (m_roomType == 0) {
        if (UIWindow* input = windowMgr.MakeWindow(WID_INPUT))
            input->SendMsg(nullptr, kAskPassword, m_roomId, 0, 0, 0);
    }
}

const char* UIShopTitleBox::IconName() const { return m_shopKind == 1 ? "buyingshop.bmp" : "shop.bmp"; }

std::intptr_t UIShopTitleBox::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                                      std::intptr_t d) {
    switch (message) {
    case UM_COMMAND: return 0;
    // OpenShop sends this id, so it must be set before the first click; until then it is 0.
    case UM_SETNAID: m_accountId = static_cast<int>(a); return 0;
    case UM_SETWNDINFO:
        // A null title shows as an empty one.
        SetTitle(a ? reinterpret_cast<const char*>(a) : "", static_cast<int>(b));
        Invalidate();
        return 0;
    default: return UIWindow::SendMsg(sender, message, a, b, c, d);
    }
}

void UIShopTitleBox::OpenShop() { SendToGameMode(m_shopKind == 1 ? MM_REQ_PKT_0817 : MM_REQ_PKT_0130, m_accountId); }

void UIShopTitleBox::OnLBtnDown(int, int) {
    // Without the option a single press does nothing and opening waits for the double click.
    if (g_optionFlags.m_isOneClickShopping) OpenShop();
}

void UIShopTitleBox::OnLBtnDblClk(int, int) { OpenShop(); }

void UIShopTitleBox::OnRBtnDown(int, int) {
    if (!g_optionFlags.m_isOneClickShopping) return;
    if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_CLOSE_VENDING_WNDS, 0, 0, 0);
    // Runs even when there is no current mode to close the windows.
    g_session.ClearPlayerShopLists();
}

UIActorMarkWnd::UIActorMarkWnd() { Create(24, 24); }

void UIActorMarkWnd::OnProcess() {
    CActorHost& host = ActorHost();
    // Looked up by id each time, so no pointer to a removed actor is kept. Only a mark that
    // follows the own player takes the host's player for the user's id; the rest use FindActor.
    const CGameActor* actor = FollowsOwnPlayer() && m_actorId == g_session.m_userActorId
                                  ? host.GetPlayer()
                                  : host.FindActor(static_cast<std::uint32_t>(m_actorId));
    // With no actor, or one that has not moved on the screen, the window stays where it is.
    if (!actor || (actor->m_screenX == m_lastScreenX && actor->m_screenY == m_lastScreenY)) return;
    m_lastScreenX = actor->m_screenX;
    m_lastScreenY = actor->m_screenY;
    const float s = actor->m_depthScale;
    const int sw = windowMgr.GetScreenWidth(), sh = windowMgr.GetScreenHeight();
    // The offsets are given for a 640 x 480 screen and grow with the real one: 1280 x 960 gives 10
    // left and 200 up, and a depth scale of 0.5 halves that to 5 and 100.
    UIFrameWnd::Move(static_cast<int>(static_cast<float>(m_lastScreenX) - static_cast<float>(sw * 5 / 640) * s),
                     static_cast<int>(static_cast<float>(m_lastScreenY) - static_cast<float>(sh * 100 / 480) * s));
}

std::intptr_t UIEmblemMarkWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    if (message != UM_SETWNDINFO) return UIActorMarkWnd::SendMsg(sender, message, a, b, c, d);
    m_actorId = static_cast<int>(a);
    char name[CSession::kPathSize] = {};
    const char* made = g_session.GetEmblemFileName(name, static_cast<int>(b), static_cast<int>(c));
    // A null result becomes an empty name, which OnDraw takes as no emblem.
    m_emblemName = made ? made : "";
    return 0;
}

void UIEmblemMarkWnd::OnDraw() {
    if (m_emblemName.empty() || !ActorHost().IsFreeAttackMap()) return;
    CResMgr* res = CResMgr::GetInstance();
    // Tested on each draw, not when the name is set, so the name may arrive before its file does.
    if (!res->Exists(m_emblemName.c_str())) return;
    CResHandle handle = res->Get(m_emblemName.c_str());
    if (const auto* bitmap = handle.As<CBitmapRes>()) DrawBitmap(0, 0, bitmap, true);
}

std::intptr_t UIBattlefieldMarkWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                            std::intptr_t c, std::intptr_t d) {
    if (message != UM_SETWNDINFO) return UIActorMarkWnd::SendMsg(sender, message, a, b, c, d);
    // The next OnProcess starts to follow this actor.
    m_actorId = static_cast<int>(a);
    return 0;
}

void UIBattlefieldMarkWnd::OnDraw() {
    DrawBitmapByName(0, 0, UiName("\xc0\xfc\xc0\xe5\xc0\xfb\xc7\xa5\xbd\xc3.bmp").c_str(), true);
}
