/*
 * Shows the chat-ban records of one account on the current server and starts the ban actions on an
 * operator's choice. The account comes in by UM_SETWNDINFO; OnDraw then has ShownLines filter the
 * session's log afresh, so no filtered copy is kept. OnProcess watches the size of that log to
 * know when to redraw. The action button opens a drop-down list, whose choice returns as
 * UM_COMBOBOX_SELECTED and goes to RunAction, which checks the account's rights before it does
 * anything.
 */
#include "wnd/social/UIChatBanLogWnd.h"

#include <cstdio>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "engine/device/BitmapRes.h"
#include "session/ModeMsgId.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "wnd/social/ChatWndParts.h"
#include "wnd/social/SocialText.h"
#include "wnd/social/UIInputNumWnd.h"

namespace {

constexpr std::size_t kField = 32;

// A record's name field as text: never past its 32 bytes.
std::string Field(const char (&field)[kField]) { return BoundedText(field, kField); }

std::intptr_t Arg(const void* p) { return reinterpret_cast<std::intptr_t>(p); }

}  // namespace

// Takes the log, account and server as arguments and touches no window state. Without a matching
// record the result is empty, headings included; with n matches it holds n + 2 lines.
std::vector<std::string> UIChatBanLogWnd::ShownLines(const std::vector<ChatBanRecord>& records, int accountId,
                                                     const std::string& serverName) {
    std::vector<std::string> lines;
    for (const ChatBanRecord& r : records) {
        if (r.m_actorId != accountId || Field(r.m_logServerName) != serverName) continue;
        // The names are joined, never used as formats: they come from other players.
        if (lines.empty()) {
            // The headings come from the first matching record; later matches add just their own
            // time line.
            lines.push_back("AccountName : " + Field(r.m_accountName) + "        CharacterName : " +
                            Field(r.m_characterName));
            lines.push_back("ServerName : " + Field(r.m_logServerName));
        }
        char line[160];
        // Date and time are packed integers. A date of 0x07D90A05 reads as year 0x07D9 = 2009,
        // month 10, day 5; a time of 0x0E1E05 reads as 14 hours, 30 minutes, 5 seconds.
        std::snprintf(line, sizeof line, "ProhibitTime : %d분   LogTime : %d년 %d월 %d일   %d시 %d분 %d초",
                      static_cast<int>(r.m_banMinutes), static_cast<int>(r.m_logDate >> 16),
                      static_cast<int>(r.m_logDate >> 8 & 0xFF), static_cast<int>(r.m_logDate & 0xFF),
                      static_cast<int>(r.m_logTime >> 16 & 0xFF), static_cast<int>(r.m_logTime >> 8 & 0xFF),
                      static_cast<int>(r.m_logTime & 0xFF));
        lines.push_back(line);
    }
    return lines;
}

void UIChatBanLogWnd::OnCreate(int, int) {
    MakeCloseButton("");
    // Shares its id with the drop-down button below, so a press on either one opens the action
    // list.
    auto* hidden = new UIInvisibleButton;
    hidden->Create(120, 18);
    hidden->Move(350, 59);
    hidden->SetId(kActionButton);
    AddChild(hidden);
    UIBitmapButton* button = AddDropDownButton(this, 0, 44, kActionButton);
    // Placed a second time because its width is known only once it exists: the right edge ends up
    // at x = 270.
    button->Move(270 - button->m_w, 44);
    button->SetToolTip("Command");
}

void UIChatBanLogWnd::OnProcess() {
    const int count = static_cast<int>(g_session.m_prohibitionLog.size());
    // Comparing sizes avoids a redraw on each call; m_recordCount holds the size last seen.
    if (count != m_recordCount) {
        m_recordCount = count;
        Invalidate();
    }
}

void UIChatBanLogWnd::OnDraw() {
    const int bar = DrawTitleBar(true, GetMsgString(714));
    DrawBackground(bar, nullptr);
    for (const char* corner : {"sysboxs_ld.bmp", "sysboxs_rd.bmp"}) {
        const std::string name = std::string("유저인터페이스\\") + corner;
        // Character 8 follows "sysboxs_" and is 'l' or 'r', which picks the window's left or right
        // bottom corner.
        const bool left = corner[8] == 'l';
        CResHandle picture = CResMgr::GetInstance()->Get(ResolveSkinPath(name.c_str()).c_str());
        if (const auto* bitmap = picture.As<CBitmapRes>())
            DrawBitmap(left ? 0 : m_w - bitmap->m_width, m_h - bitmap->m_height, bitmap, true);
    }
    const std::vector<std::string> lines = ShownLines(g_session.m_prohibitionLog, m_shownAccountId, g_session.m_serverName);
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // The two headings sit at 25 and 41; the records start at 65 and go down in steps of 18,
        // so the third record is at 101.
        const int y = i == 0 ? 25 : i == 1 ? 41 : 65 + 18 * static_cast<int>(i - 2);
        TextOut(10, y, lines[i].c_str(), 0, 0, 12, 0);
    }
}

void UIChatBanLogWnd::OpenActions() {
    UIWindow* list = windowMgr.MakeWindow(WID_DROPDOWNLIST);
    if (!list) return;
    // The order must match the Action values, since RunAction gets the position in this list: 719
    // is 0, 720 is 1 and 721 is 2.
    for (int text : {719, 720, 721}) list->SendMsg(this, UM_ADDITEM, Arg(GetMsgString(text)), 0, 0);
    list->SendMsg(this, UM_SETCURSEL, 0, 0, 0);
    list->Resize(130, 48);
    list->SendMsg(this, UM_SETPARENTID, WID_CHATBANLOG, 0, 0);
    int x = 160, y = 44;
    // Turns the point from window coordinates into screen coordinates, which the list is placed
    // by.
    GetGlobalCoor(&x, &y);
    list->Move(x, y);
}

// An account without the needed right gets no message and no window. Giving a ban asks for a
// yellow account, lifting and shortening for an admin account. Lifting sends the fixed
// kLiftMinutes at once, while the other two first open the number window, which is handed the mode
// message to use.
void UIChatBanLogWnd::RunAction(int index) {
    const std::uint32_t me = g_session.m_accountId;
    switch (index) {
    case kGiveBan:
        if (IsYellowAccount(me)) UIInputNumWnd::Open(MM_UPDATE_CHATBAN_LOG, GetMsgString(390), 1);
        return;
    case kLiftBan:
        if (IsAdminAccount(me))
            if (CMode* mode = g_modeMgr.GetCurMode()) mode->SendMsg(MM_SHOW_CHATBAN_RESULT, kLiftMinutes, 0, 0);
        return;
    case kShortenBan:
        if (IsAdminAccount(me)) UIInputNumWnd::Open(MM_SHOW_CHATBAN_RESULT, GetMsgString(389), 1);
        return;
    default: return;
    }
}

std::intptr_t UIChatBanLogWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                       std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_CHATBANLOG);
        else if (a == kActionButton) OpenActions();
        return 0;
    case UM_SETWNDINFO: m_shownAccountId = static_cast<int>(a); return 0;
    case UM_COMBOBOX_SELECTED: RunAction(static_cast<int>(a)); return 0;
    default: return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
