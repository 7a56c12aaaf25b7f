/*
 * Shows the mercenary fields of the session, which are read afresh at each draw, so the window
 * holds no figures of its own and needs only a redraw after a change. OnCreate builds the buttons
 * and gives the gauges the addresses of the HP and SP fields. The buttons come back through
 * SendMsg as commands, which close the window, toggle the skill list or start the dismissal.
 * Drawing, gauges and dismissal lean on helpers in companionwnd.
 */
#include "wnd/char/UIMercenaryInfoWnd.h"

#include <cstdio>
#include <ctime>

#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "session/ModeMsgId.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/CompanionWndSupport.h"

namespace {

enum : int {
    kNameLabel = 407, kLevelLabel = 408, kEndLabel = 1184, kLoyaltyLabel = 1185, kSummonLabel = 1186,
    kKillLabel = 1187, kAskDismiss = 1370, kDateFormat = 1260,
};
constexpr std::uint32_t kBlack = 0x000000, kRed = 0x0000FF;
const char kBackground[] = "유저인터페이스\\basic_interface\\homuninfo_bg.bmp";

// A job of zero or below stands for no mercenary.
bool HasMercenary() { return g_session.m_mercJob > 0; }

// The mercenary packet's four figures: contract end (seconds since 1970),
// loyalty, summon count and kill count.
std::int32_t ContractEnd() { return g_session.m_mercValueA; }
std::int32_t Loyalty() { return g_session.m_mercValueB; }
std::int32_t Summons() { return g_session.m_mercValueC; }
std::int32_t Kills() { return g_session.m_mercValueD; }

}  // namespace

// Each range covers ten jobs, and the message ids do not follow the job order: 6030 gives 1183,
// while the higher 6040 gives 1182. Jobs outside the three ranges, including zero, get 1367.
int UIMercenaryInfoWnd::TitleText(int job) {
    if (job >= 6017 && job <= 6026) return 1181;
    if (job >= 6037 && job <= 6046) return 1182;
    if (job >= 6027 && job <= 6036) return 1183;
    return 1367;
}

void UIMercenaryInfoWnd::OnCreate(int, int) {
    m_defOkId = ID_CLOSE;
    MakeCloseButton("");
    const std::string ui = "유저인터페이스\\";
    MakeBitmapButton(this, ui + "btn_fired.bmp", ui + "btn_fired_a.bmp", ui + "btn_fired_b.bmp", 187, 44, kDismiss,
                     nullptr, 1, 1);
    MakeBitmapButton(this, ui + "btn_skill.bmp", ui + "btn_skill_a.bmp", ui + "btn_skill_b.bmp", 232, 44, kSkills,
                     nullptr, 1, 1);
    CSession& s = g_session;
    // Pointers are passed, not values, so the session fields must stay in place for as long as the
    // gauges can read them.
    companionwnd::AddGauges(this, &s.m_mercHp, &s.m_mercMaxHp, &s.m_mercSp, &s.m_mercMaxSp);
}

std::intptr_t UIMercenaryInfoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    // A redraw can arrive as this message or as the kRedraw command below; both do the same.
    if (message == UM_REDRAW) {
        Invalidate();
        return 0;
    }
    if (message != UM_COMMAND) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case ID_CLOSE: windowMgr.DeleteWindow(WID_MERCENARYINFO); break;
    case kRedraw: Invalidate(); break;
    case kSkills: charwnd::ToggleWindow(WID_MERSKILLLIST); break;
    case kDismiss:
        // The dismissal itself is left to the shared helper. This call supplies what is particular
        // to the mercenary: the question, the request, the clearing of its AI messages, the
        // presence flag and the two windows concerned.
        companionwnd::ReleaseCompanion(kAskDismiss, MM_REQ_PKT_029F, [] { g_session.ClearMerAiMsg(); },
                                       &g_session.m_isMercenaryPresent, WID_MERSKILLLIST, WID_MERCENARYINFO);
        break;
    default: break;
    }
    return 0;
}

void UIMercenaryInfoWnd::OnDraw() {
    const CSession& s = g_session;
    // The background goes first because everything after it is painted on top.
    DrawBitmapByName(0, 0, kBackground, false);
    companionwnd::DrawTitle(this, 5, 2, GetMsgString(TitleText(s.m_mercJob)));
    const struct {
        int text, x, y;
    } kLabels[] = {{kNameLabel, 100, 24},     {kLevelLabel, 100, 47},   {kEndLabel, 100, 111},
                   {kLoyaltyLabel, 100, 135}, {kSummonLabel, 100, 159}, {kKillLabel, 230, 133}};
    for (const auto& label : kLabels) TextOut(label.x, label.y, GetMsgString(label.text), 0, 0, 12, kBlack);
    companionwnd::DrawCombatValues(this, s.m_mercStats);
    // The grey copy lies one pixel to the right and must precede the black one, which then covers
    // it except for a thin edge that thickens the name.
    TextOut(136, 24, s.m_mercName.c_str(), 0, 0, 12, 0x646464);
    TextOut(135, 24, s.m_mercName.c_str(), 0, 0, 12, kBlack);
    char text[32];
    std::snprintf(text, sizeof text, "%d", s.m_mercLevel);
    TextOut(135, 47, text, 0, 0, 12, kBlack);
    // Without a mercenary the labels, combat values, name and level are still drawn; only the HP
    // and SP pairs, the contract end and the three figures are left out.
    if (!HasMercenary()) return;
    companionwnd::DrawPair(this, 218, 70, s.m_mercHp, s.m_mercMaxHp, false);
    companionwnd::DrawPair(this, 218, 85, s.m_mercSp, s.m_mercMaxSp, false);
    const std::string end = FormatLocalTime(GetMsgString(kDateFormat), ContractEnd());
    TextOut(155, 111, end.c_str(), 0, 0, 12, kRed);
    const struct {
        std::int32_t value;
        int x, y;
    } kFigures[] = {{Loyalty(), 170, 133}, {Summons(), 170, 157}, {Kills(), 245, 157}};
    for (const auto& figure : kFigures) {
        // The buffer that held the level is reused, which works because each text is drawn before
        // the next is written.
        std::snprintf(text, sizeof text, "%d", figure.value);
        TextOut(figure.x, figure.y, text, 0, 1, 14, kBlack);
    }
}
