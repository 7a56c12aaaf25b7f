/*
 * Shows the state of the user's homunculus and sends the rename, feed and delete requests.
 * Everything displayed comes from g_session: the bars are given addresses of its fields in
 * OnCreate, and OnDraw reads the rest at each repaint. SendMsg routes the button commands, asking
 * for confirmation before a feed. The name is an edit box until Rename succeeds; after that
 * m_homunRenamed keeps the box away and OnDraw writes the name as text.
 */
#include "wnd/char/UIHomunInfoWnd.h"

#include <cstdio>

#include "app/config/MsgStringTable.h"
#include "session/ModeMsgId.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIFormEditBox.h"
#include "ui/controls/UIValueBar.h"
#include "wnd/char/CharWndSupport.h"
#include "wnd/char/CompanionWndSupport.h"

using companionwnd::Text;

namespace {

enum : int {
    kTitle = 936, kNameLabel = 407, kLevelLabel = 408, kExpLabel = 1019, kAccessoryLabel = 597,
    kFullnessLabel = 585, kIntimacyLabel = 586, kNoAccessory = 600, kUnknown = 676, kAskFeed = 601,
    kAskDelete = 955, kNameTooLong = 938, kAskRename = 939,
};
constexpr int kFeedCommand = 1;
constexpr int kHidden = -100;
constexpr std::uint32_t kBlack = 0x000000;
const char kBackground[] = "유저인터페이스\\basic_interface\\homuninfo_bg.bmp";

bool HasHomunculus() { return g_session.m_homunJob > 0; }

// An unnamed homunculus goes by the resource name of its job, so the edit box starts with that
// text.
std::string HomunName() {
    return g_session.m_homunName.empty() ? g_session.GetJobResName(g_session.m_homunJob) : g_session.m_homunName;
}

// The bar is given addresses, not values, so both integers have to outlive it. Fields of g_session
// or of the window qualify; a local variable would not.
UIValueBar* AddBar(UIWindow* parent, int x, int y, const int* current, const int* maximum, bool neverRed) {
    auto* bar = new UIValueBar;
    bar->Create(102, 6);
    bar->Move(x, y);
    bar->SetValueSource(current, maximum);
    bar->m_noLowColor = neverRed ? 1 : 0;
    parent->AddChild(bar);
    return bar;
}

}  // namespace

// Maps intimacy to a message id, with inclusive upper limits: 250 gives 673 and 251 gives 669.
// Values outside 0 to 1000 give kUnknown.
int UIHomunInfoWnd::IntimacyText(int intimacy) {
    if (intimacy < 0 || intimacy > 1000) return kUnknown;
    if (intimacy <= 3) return 1022;
    if (intimacy <= 10) return 1021;
    if (intimacy <= 100) return 672;
    if (intimacy <= 250) return 673;
    if (intimacy <= 750) return 669;
    if (intimacy <= 910) return 674;
    return 675;
}

void UIHomunInfoWnd::OnCreate(int, int) {
    m_defOkId = ID_CLOSE;
    MakeCloseButton("");
    m_nameBox = companionwnd::AddNameBox(this);
    const std::string ui = "유저인터페이스\\";
    const auto button = [&](const char* name, int id, int x, int y) {
        return MakeBitmapButton(this, ui + name + ".bmp", ui + name + "_a.bmp", ui + name + "_b.bmp", x, y, id, nullptr,
                                1, 1);
    };
    m_renameButton = button("btn_rewrite", kRename, 232, 21);
    button("btn_del", kDelete, 187, 44);
    button("btn_skill", kSkills, 232, 44);
    button("btn_feed", kFeed, 210, 155);
    CSession& s = g_session;
    companionwnd::AddGauges(this, &s.m_homunHp, &s.m_homunMaxHp, &s.m_homunSp, &s.m_homunMaxSp);
    AddBar(this, 101, 119, &s.m_homunExp, &s.m_homunNextExp, true);
    AddBar(this, 101, 145, &s.m_homunHunger, &m_fullnessMax, false);
    // The box and its button are created in either case and only moved off the window, so
    // m_nameBox and m_renameButton are valid pointers for Rename.
    if (!HasHomunculus() || s.m_homunRenamed) {
        m_nameBox->Move(kHidden, kHidden);
        m_renameButton->Move(kHidden, kHidden);
    } else {
        m_nameBox->SetText(HomunName().c_str());
        m_nameBox->Move(135, 22);
    }
}

// Does nothing unless ConfirmRename accepts the text. After sending the request it updates the
// session at once, without waiting for an answer, so the next repaint already shows the new name
// as text and a window opened later offers no second rename.
void UIHomunInfoWnd::Rename() {
    const std::string name = m_nameBox->GetText();
    if (!companionwnd::ConfirmRename(m_nameBox, HomunName(), kNameTooLong, kAskRename)) return;
    charwnd::SendToMode(MM_REQ_HOMUN_0231, reinterpret_cast<std::intptr_t>(name.c_str()));
    g_session.m_homunRenamed = 1;
    g_session.m_homunName = name;
    m_renameButton->Move(kHidden, kHidden);
    m_nameBox->Move(kHidden, kHidden);
    Invalidate();
}

std::intptr_t UIHomunInfoWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                      std::intptr_t c, std::intptr_t d) {
    if (message == UM_REDRAW) {
        Invalidate();
        return 0;
    }
    if (message != UM_COMMAND) return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    switch (a) {
    case ID_CLOSE: windowMgr.DeleteWindow(WID_HOMUNINFO); break;
    case kRename: Rename(); break;
    case kSkills: charwnd::ToggleWindow(WID_HOMUNSKILLLIST); break;
    case kFeed:
        if (companionwnd::AskYesNo(kAskFeed)) charwnd::SendToMode(MM_REQ_PKT_022D, kFeedCommand);
        break;
    case kDelete:
        // This window's own id is among the arguments, so the window may be gone when the call
        // returns; nothing after it should touch a member. The same holds for ID_CLOSE above.
        companionwnd::ReleaseCompanion(kAskDelete, MM_REQ_PKT_022D, [] { g_session.ClearHomunAiMsg(); },
                                       &g_session.m_isHomunculusPresent, WID_HOMUNSKILLLIST, WID_HOMUNINFO);
        break;
    default: break;
    }
    return 0;
}

void UIHomunInfoWnd::OnDraw() {
    const CSession& s = g_session;
    DrawBitmapByName(0, 0, kBackground, false);
    companionwnd::DrawTitle(this, 5, 2, GetMsgString(kTitle));
    const struct {
        int text, x, y;
    } kLabels[] = {{kNameLabel, 100, 24},      {kLevelLabel, 100, 47},    {kExpLabel, 100, 105},
                   {kAccessoryLabel, 216, 105}, {kFullnessLabel, 100, 131}, {kIntimacyLabel, 100, 159}};
    for (const auto& label : kLabels) TextOut(label.x, label.y, GetMsgString(label.text), 0, 0, 12, kBlack);
    companionwnd::DrawCombatValues(this, s.m_homunStats);
    // Before the renaming the edit box shows the name, so text is drawn only afterwards. The dark
    // copy goes over the green one, a pixel to the right, leaving a green edge.
    if (s.m_homunRenamed) {
        TextOut(135, 24, s.m_homunName.c_str(), 0, 0, 12, 0x00FF00);
        TextOut(136, 24, s.m_homunName.c_str(), 0, 0, 12, 0x1E1E1E);
    }
    char text[32];
    std::snprintf(text, sizeof text, "%d", s.m_homunLevel);
    TextOut(135, 47, text, 0, 0, 12, kBlack);
    // Without a homunculus the labels, combat values and level still appear, but the figures,
    // accessory and intimacy below are left out.
    if (!HasHomunculus()) return;
    companionwnd::DrawPair(this, 218, 70, s.m_homunHp, s.m_homunMaxHp, false);
    companionwnd::DrawPair(this, 218, 85, s.m_homunSp, s.m_homunMaxSp, false);
    std::snprintf(text, sizeof text, "%d", s.m_homunNextExp);
    TextOutRight(200, 104, text, 0, 0, 12, kBlack);
    companionwnd::DrawPair(this, 200, 130, s.m_homunHunger, m_fullnessMax, true);
    // Text 600 says "not equipped": it stands for a missing accessory, not a missing picture. The
    // picture is found by the item table's resource name, as every item icon is.
    if (s.m_homunAccessory == 0) {
        TextOut(220, 130, GetMsgString(kNoAccessory), 0, 0, 12, kBlack);
    } else {
        // The session holds only the item id, so a temporary record is built from it and marked
        // identified before its resource name is asked for.
        ItemInfo accessory;
        accessory.SetItemId(s.m_homunAccessory);
        accessory.m_isIdentified = 1;
        char path[260];
        MakeItemIconPath(accessory.GetResourceName(), path);
        companionwnd::DrawBitmapIfPresent(this, 235, 122, path);
    }
    TextOut(150, 159, GetMsgString(IntimacyText(s.m_homunIntimacy)), 0, 0, 12, kBlack);
}
