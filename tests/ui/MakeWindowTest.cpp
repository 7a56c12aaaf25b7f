// Window creation by id: the id table (class, size, place, record), reuse,
// refusals, companions, toggles and the recently used ids.
#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <list>
#include <string>
#include <typeinfo>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/script/ScriptMgr.h"
#include "session/MemorialDunInfo.h"
#include "session/Session.h"
#include "tests/ui/UiTestSupport.h"
#include "ui/UIFrameWnd.h"
#include "ui/UIRecordFrameWnd.h"
#include "ui/WindowRules.h"
#include "ui/WndInfo.h"
#include "ui/controls/UICheckBox.h"
#include "wnd/char/UIEquipWnd.h"
#include "wnd/char/UIHotKeyWnd.h"
#include "wnd/char/UIQuickSlotWnd.h"
#include "wnd/char/UISkillListWnd.h"
#include "wnd/item/UIItemStoreWnd.h"
#include "wnd/community/UIMessengerGroupWnd.h"
#include "wnd/guild/UIGuildInfoWnd.h"
#include "wnd/guild/UIGuildSkillWnd.h"
#include "wnd/social/UISkillListSubWnd.h"

namespace {

// The ids below the table's last that MakeWindow does not handle.
const int kUnhandled[] = {54,  67,  71,  83,  89,  92,  96,  97,  98,  102, 108, 115,
                          123, 124, 136, 141, 142, 144, 145, 154, 162, 171, 172};

// Puts the globals that MakeWindow consults into a state in which the handled ids can be made, so
// each test changes only the one condition it is about. The tests share the global manager,
// session and records, which means anything a test alters outside this set-up has to be put back
// by that test.
class MakeWindowFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        windowMgr.m_isWindowSnap = false;
        g_serviceType = 0;
        // Ids other than -1 are needed here: with -1 in these three fields MakeWindow returns null
        // for 88, 113 and 125, as PreconditionsReturnNull shows, and the run over the whole table
        // would fail on those rows.
        g_session.m_petActorId = 7;
        g_session.m_homunId = 8;
        g_session.m_merId = 9;
        // The record is reset first and named afterwards. With an empty name MakeWindow refuses id
        // 137, and a position or state kept from an earlier test would change where that window
        // opens.
        g_memorialDunInfo = MemorialDunInfo{};
        g_memorialDunInfo.name = "dungeon";
        // The loop walks a copy of the list. Removing an id from the manager's own list while
        // iterating over it would invalidate the iterator the loop stands on.
        for (int id : std::list<int>(windowMgr.GetRecentWindowIds())) windowMgr.RemoveRecentWindow(id);
    }
    void TearDown() override {
        g_session.GetScriptMgr()->Close();  // no case's placements reach the next
        UiFixture::TearDown();
    }
    // The screen size is handed to the manager and to the window records separately. A test that
    // set only one of them would have windows laid out for one screen and their records checked
    // against another.
    void Screen(int w, int h) {
        windowMgr.SetScreenSize(w, h);
        SetWndInfoScreen(w, h);
    }
    // Counts the windows the manager still holds, including those that can no longer be reached by
    // id. Making id 20 twice, for example, counts 2 although the id map knows only the second. The
    // cast lets the count be compared with plain int expectations.
    static int LiveCount() { return static_cast<int>(windowMgr.GetLiveWindows().size()); }
};

// The manager's rows, as start-up registers them, are the handled ids, each
// once and in order; an id of no row makes no window.
TEST_F(MakeWindowFixture, TheTableHoldsEveryHandledIdOnceInOrder) {
    const std::vector<WindowRule>& rules = windowMgr.GetWindowRules();
    // Strictly less covers both halves of the rule at once: a repeated id fails just as a
    // misplaced one does. Starting at 1 also keeps the loop out of an empty table.
    for (std::size_t i = 1; i < rules.size(); ++i) EXPECT_LT(rules[i - 1].id, rules[i].id);
    std::size_t handled = 0;
    // The range runs past both ends, from -1 to two beyond the last id, so out-of-range ids are
    // looked up as well as the gaps inside the table.
    for (int id = -1; id <= kLastWindowId + 2; ++id) {
        const bool unhandled = !IsHandledWindowId(id);
        if (!unhandled) ++handled;
        EXPECT_EQ(windowMgr.FindWindowRule(id) == nullptr, unhandled) << id;
        if (unhandled) {
            EXPECT_EQ(windowMgr.MakeWindow(id), nullptr) << id;
        }
    }
    // The loop has shown that each handled id has a row and the first check that no id repeats, so
    // equal counts mean there is no further row for an id outside the range tried.
    EXPECT_EQ(rules.size(), handled);
}

TEST_F(MakeWindowFixture, LayoutHelpersFollowThe640By480Design) {
    struct Case { WindowPos pos; int w, h, expected; };
    // On 1024 x 768, CenterX 185 gives 185 + (1024 - 640) / 2 = 377 and ScaleY 300 gives 300 * 768
    // / 480 = 480. FromW 29 gives 1024 - 29 = 995, and HalfH with 160 on a height of 600 gives 300
    // + 160 = 460. A screen narrower than the design yields a negative offset, (630 - 640) / 2 =
    // -5, which is not clamped. NotMoved gives 0 whatever its two numbers are.
    const Case cases[] = {
        {{WindowPosKind::CenterX, 185, 0}, 1024, 768, 377}, {{WindowPosKind::ScaleY, 300, 0}, 1024, 768, 480},
        {{WindowPosKind::CenterX, 185, 0}, 800, 600, 265},  {{WindowPosKind::ScaleY, 300, 0}, 800, 600, 375},
        {{WindowPosKind::ScaleY, 300, -80}, 640, 480, 220}, {{WindowPosKind::CenterY, 65, 0}, 1024, 768, 209},
        {{WindowPosKind::FromW, 29, 0}, 1024, 768, 995},    {{WindowPosKind::HalfH, 0, 160}, 800, 600, 460},
        {{WindowPosKind::CenterX, 0, 0}, 630, 480, -5},     {{WindowPosKind::NotMoved, 5, 5}, 640, 480, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(EvalWindowPos(c.pos, c.w, c.h), c.expected) << c.w << " " << c.pos.n;
}

// A first place as the id table gives it: 'a' n, 'x' n + (W - 640) / 2,
// 'y' n + (H - 480) / 2, 's' n * H / 480 + add, 'W' W - n, 'H' H - n,
// 'w' W / 2 + add, 'h' H / 2 + add; '-' not moved here or placed by the id's own rule.
struct Place {
    // Selects the formula, and with it which of the numbers count: 'w' and 'h' use only add, 's'
    // uses both, and the other placing kinds use only n.
    char kind;
    int n, add;
    // Works out the expected coordinate from the test's own formulas instead of calling
    // EvalWindowPos, so an error in the program's layout code cannot hide in the expectation. It
    // takes both screen dimensions because the kind decides which one is used.
    int At(int W, int H) const {
        switch (kind) {
        case 'a': return n;
        case 'x': return n + (W - 640) / 2;
        case 'y': return n + (H - 480) / 2;
        // The multiplication comes before the integer division. For n = 300, add = -80 and H = 768
        // it gives 230400 / 480 - 80 = 400, whereas dividing 768 by 480 first would truncate to 1
        // and lose the scaling.
        case 's': return n * H / 480 + add;
        case 'W': return W - n;
        case 'H': return H - n;
        case 'w': return W / 2 + add;
        case 'h': return H / 2 + add;
        default: return 0;
        }
    }
};

// The id table of window creation: the number, its name, the class (null: no
// window of its own), the size (-1: depends on state), the first place and the record.
struct IdRow {
    // Written as a literal next to the named id, so that the table test notices when a constant
    // changes its value or a row is inserted in the wrong position.
    int number;
    int id;
    // Compared with the exact dynamic type of the window. Several ids may share a class, as 10 and
    // 139 do with UIEquipWnd. A null here does not always mean that nothing opens: 59 opens one of
    // the guild pages.
    const char* className;
    // EveryId compares the size only when w is not negative. It also leaves out ids 114 and 126,
    // whose size comes from their record.
    int w, h;
    // EveryId evaluates these only for rows without a record; where there is one, the window is
    // expected at the record's own x and y. The test for '-' looks at x alone, so a row has to use
    // '-' for both or for neither.
    Place x, y;
    // Points at the program's global record, not at a copy, so the tests see what MakeWindow
    // writes into it. Rows may share a record: 22 and 160 both use ITEMSHOPWNDINFO, and the guild
    // ids 59 to 66 all use GUILDWNDINFO.
    const WndInfo* record;
};

// One window id a row, long rows continued on a second line.
// clang-format off
const IdRow kIdTable[] = {
    {0, WID_BASICINFO, "UIBasicInfoWnd", 220, 191, {'a', 0, 0}, {'a', 0, 0}, &BASICINFOWNDINFO},
    {1, WID_CHAT, "UIChatWnd", -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {2, WID_SERVICESELECT, "UIServiceSelectWnd", 280, 200, {'x', 185, 0}, {'s', 300, -80}, nullptr},
    {3, WID_LOGIN, "UILoginWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {4, WID_CHARMAKE, "UICharMakeWnd", 576, 342, {'x', 33, 0}, {'y', 65, 0}, nullptr},
    {5, WID_SELECTCHAR, "UISelectCharWnd", 576, 342, {'x', 33, 0}, {'y', 65, 0}, nullptr},
    {6, WID_WAIT, "UIWaitWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {7, WID_LOADING, "UILoadingWnd", 240, 15, {'w', 0, -100}, {'h', 0, 160}, nullptr},
    {8, WID_ITEM, "UIItemWnd", -1, -1, {'a', 0, 0}, {'a', 120, 0}, &ITEMWNDINFO},  // over the basic window's foot
    {9, WID_PLACEHOLDERLIST, "UIPlaceholderListWnd", 200, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {10, WID_EQUIP, "UIEquipWnd", 280, 167, {'x', 185, 0}, {'s', 300, 0}, &EQUIPWNDINFO},
    {11, WID_STATUS, "UIStatusWnd", 280, 103, {'-', 0, 0}, {'-', 0, 0}, &STATUSWNDINFO},
    {12, WID_ITEMCOLLECTION, "UIItemCollectionWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, &ITEMCOLLECTIONWNDINFO},
    {13, WID_OPTION, "UIOptionWnd", 250, 60, {'x', 185, 0}, {'s', 300, 0}, &OPTIONWNDINFO},
    {14, WID_MAPZOOM, "UIMapZoomWnd", 12, 24, {'W', 29, 0}, {'a', 17, 0}, nullptr},
    {15, WID_ITEMDROPCNT, "UIItemDropCntWnd", 182, 46, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {16, WID_SAYDIALOG, "UISayDialogWnd", 280, 180, {'x', 200, 0}, {'s', 100, 0}, &SAYDIALOGWNDINFO},
    {17, WID_CHOOSE, "UIChooseWnd", 280, 120, {'x', 200, 0}, {'s', 300, 0}, &CHOOSEWNDINFO},
    {18, WID_POPUPMENU, "UIPopupMenuWnd", 4, 4, {'x', 200, 0}, {'s', 300, 0}, nullptr},
    {19, WID_ESC19, "UIEsc19Wnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {20, WID_OKCANCEL20, "UIOkCancel20Wnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {21, WID_BASELEVELUP, "UIBaseLevelUpWnd", 43, 43, {'W', 43, 0}, {'H', 43, 0}, nullptr},
    {22, WID_ITEMSHOP, "UIItemShopWnd", -1, -1, {'a', 0, 0}, {'a', 200, 0}, &ITEMSHOPWNDINFO},
    {23, WID_ITEMPURCHASE, "UIItemPurchaseWnd", -1, -1, {'a', 300, 0}, {'a', 200, 0}, &ITEMPURCHASEWNDINFO},
    {24, WID_ITEMSELL, "UIItemSellWnd", -1, -1, {'a', 300, 0}, {'a', 200, 0}, &ITEMSELLWNDINFO},
    {25, WID_YESNO, "UIYesNoWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {26, WID_DROPDOWNLIST, "UIDropDownListWnd", 16, 16, {'x', 200, 0}, {'s', 300, 0}, nullptr},
    {27, WID_CHATROOMMAKE, "UIChatRoomMakeWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {28, WID_CHATROOM, "UIChatRoomWnd", 280, 120, {'x', 200, 0}, {'s', 300, 0}, &CHATROOMWNDINFO},
    {29, WID_INPUT, "UIInputWnd", 176, 46, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {30, WID_CHATROOMCHANGE, "UIChatRoomChangeWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {31, WID_EXCHANGE, "UIExchangeWnd", 560, 377, {'x', 100, 0}, {'s', 100, 0}, nullptr},
    {32, WID_EXCHANGEACCEPT, "UIExchangeAcceptWnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, &EXCHANGEACCEPTWNDINFO},
    {33, WID_ITEMSTORE, "UIItemStoreWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO},
    {34, WID_MESSENGERGROUP, "UIMessengerGroupWnd", 166, 180, {'x', 200, 0}, {'s', 200, 0}, &MESSENGERGROUPWNDINFO},
    {35, WID_YESNO35, "UIYesNo35Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {36, WID_SHORTCUT, "UIShortcutWnd", 280, 34, {'x', 200, 0}, {'s', 200, 0}, &SHORTCUTWNDINFO},
    {37, WID_SKILLLIST, "UISkillListWnd", 560, 400, {'x', 50, 0}, {'s', 50, 0}, &SKILLLISTWNDINFO},
    {38, WID_TIP, "UITipWnd", 280, 180, {'x', 200, 0}, {'s', 120, 0}, nullptr},
    {39, WID_SELECTDEST, "UISelectDestWnd", 280, 120, {'x', 200, 0}, {'s', 300, 0}, nullptr},
    {40, WID_MERCHANTITEM, "UIMerchantItemWnd", 280, 120, {'x', 200, 0}, {'s', 120, 0}, &MERCHANTITEMWNDINFO},
    {41, WID_MERCHANTSHOPMAKE, "UIMerchantShopMakeWnd", 280, 220, {'x', 185, 0}, {'s', 200, 0},
     &MERCHANTSHOPMAKEWNDINFO},
    {42, WID_MERCHANTMIRRORITEM, "UIMerchantMirrorItemWnd", 280, 120, {'x', 0, 0}, {'s', 120, 0},
     &MERCHANTMIRRORITEMWNDINFO},
    {43, WID_MERCHANTITEMSHOP, "UIMerchantItemShopWnd", -1, -1, {'a', 0, 0}, {'a', 200, 0}, &MERCHANTITEMSHOPWNDINFO},
    {44, WID_MERCHANTITEMPURCHASE, "UIMerchantItemPurchaseWnd", -1, -1, {'a', 300, 0}, {'a', 200, 0},
     &MERCHANTITEMPURCHASEWNDINFO},
    {45, WID_MERCHANTITEMMYSHOP, "UIMerchantItemMyShopWnd", -1, -1, {'a', 0, 0}, {'a', 200, 0},
     &MERCHANTITEMMYSHOPWNDINFO},
    {46, WID_SKILLDESCRIBE, "UISkillDescribeWnd", 280, 120, {'x', 185, 0}, {'s', 300, -120}, nullptr},
    {47, WID_CARDITEMILLUST, "UICardItemIllustWnd", 300, 417, {'x', 0, 0}, {'s', 0, 0}, nullptr},
    {48, WID_ESC48, "UIEsc48Wnd", 280, 120, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {49, WID_JOBLEVELUP, "UIJobLevelUpWnd", 43, 43, {'a', 0, 0}, {'H', 43, 0}, nullptr},
    {50, WID_ITEMPARAMCHANGEDISPLAY, "UIItemParamChangeDisplayWnd", 280, 34, {'x', 185, 0}, {'s', 300, -34},
     &ITEMPARAMCHANGEDISPLAYWNDINFO},
    {51, WID_IMECANDIDATE, "UIImeCandidateWnd", -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {52, WID_ONELINETEXT, "UIOneLineTextWnd", 34, 34, {'a', 0, 0}, {'a', 0, 0}, nullptr},
    {53, WID_PARTYSETTING, "UIPartySettingWnd", -1, -1, {'x', 200, 0}, {'s', 120, 0}, &PARTYSETTINGWNDINFO},
    {55, WID_SKILLTEXTINPUT, "UISkillTextInputWnd", 280, 48, {'x', 185, 0}, {'y', 180, 0}, nullptr},
    {56, WID_NPCINPUTNUM, "UINpcInputNumWnd", 176, 46, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {57, WID_DETAILLEVEL, "UIDetailLevelWnd", 260, 175, {'x', 200, 0}, {'s', 200, 0}, &DETAILLEVELWNDINFO},
    {58, WID_TIMEDPOPUP, "UITimedPopupWnd", 180, 32, {'x', 220, 0}, {'a', 51, 0}, nullptr},
    {59, WID_GUILD, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, &GUILDWNDINFO},
    {60, WID_GUILDINFO, "UIGuildInfoWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {61, WID_GUILDMEMBER, "UIGuildMemberWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {62, WID_GUILDPOSITION, "UIGuildPositionWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {63, WID_GUILDSKILL, "UIGuildSkillWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {64, WID_GUILDEXPELLIST, "UIGuildExpelListWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {65, WID_GUILDNOTICE, "UIGuildNoticeWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {66, WID_GUILDLISTPAGE, "UIGuildListPageWnd", 400, 317, {'a', 0, 0}, {'a', 147, 0}, &GUILDWNDINFO},
    {68, WID_FRIENDOPTION, "UIFriendOptionWnd", 213, 90, {'x', 200, 0}, {'s', 120, 0}, &FRIENDOPTIONWNDINFO},
    {69, WID_MESSENGERGROUPTAB, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {70, WID_YESNO70, "UIYesNo70Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {72, WID_YESNO72, "UIYesNo72Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {73, WID_ITEMIDENTIFY, "UIItemIdentifyWnd", 200, 200, {'x', 200, 0}, {'s', 200, 0}, &ITEMIDENTIFYWNDINFO},
    {74, WID_ITEMCOMPOSITION, "UIItemCompositionWnd", 200, 200, {'x', 200, 0}, {'s', 200, 0}, &ITEMCOMPOSITIONWNDINFO},
    {75, WID_GUILDDIALOG75, "UIGuildDialog75Wnd", 280, 80, {'x', 200, 0}, {'s', 120, 0}, nullptr},
    {76, WID_GUILDDIALOG76, "UIGuildDialog76Wnd", 280, 80, {'x', 200, 0}, {'s', 120, 0}, nullptr},
    {77, WID_MONINFO, "UIMonInfoWnd", 400, 200, {'a', 0, 0}, {'a', 0, 0}, nullptr},
    {78, WID_ILLUST, "UIIllustWnd", 4, 4, {'x', 200, 0}, {'s', 120, 0}, nullptr},
    {79, WID_DIALOG79, "UIDialog79Wnd", 280, 150, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {80, WID_DIALOG80, "UIDialog80Wnd", 280, 150, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {81, WID_DIALOG81, "UIDialog81Wnd", 280, 120, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {82, WID_COMBINEDCARDITEMCOLLECTION, "UICombinedCardItemCollectionWnd", 280, 120, {'x', 185, 0}, {'s', 300, 0},
     &COMBINEDCARDITEMCOLLECTIONWNDINFO},
    {84, WID_TEXTINPUT84, "UITextInput84Wnd", 280, 120, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {85, WID_IMESTATE, "UIImeStateWnd", 60, 18, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {86, WID_CHATMACRO, "UIChatMacroWnd", 375, 260, {'x', 185, 0}, {'s', 300, -60}, &CHATMACROWNDINFO},
    {87, WID_EMOTION, "UIEmotionWnd", 246, 330, {'x', 185, 0}, {'s', 400, -60}, &EMOTIONWNDINFO},
    {88, WID_PETINFO, "UIPetInfoWnd", 280, 160, {'x', 185, 0}, {'s', 400, -60}, &PETINFOWNDINFO},
    {90, WID_ITEMLIST90, "UIItemList90Wnd", 200, 200, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {91, WID_SLOTMACHINE, "UISlotMachineWnd", 196, 256, {'w', 0, -98}, {'h', 0, -128}, nullptr},
    {93, WID_NOTICE, "UINoticeWnd", 600, 400, {'x', 33, 0}, {'y', 40, 0}, nullptr},
    {94, WID_ITEMLIST94, "UIItemList94Wnd", 200, 200, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {95, WID_CARTSELECT, "UICartSelectWnd", 372, 98, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {99, WID_ITEMLIST99, "UIItemList99Wnd", 200, 200, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {100, WID_NPCINPUTSTR, "UINpcInputStrWnd", 346, 46, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {101, WID_OKCANCEL101, "UIOkCancel101Wnd", 280, 120, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {103, WID_CHATBANLOG, "UIChatBanLogWnd", 500, 400, {'x', 100, 0}, {'s', 100, 0}, nullptr},
    {104, WID_YESNO104, "UIYesNo104Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {105, WID_YESNO105, "UIYesNo105Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {106, WID_BOOK, "UIBookWnd", 600, 420, {'x', 0, 0}, {'s', 0, 0}, nullptr},
    {107, WID_OKCANCEL107, "UIOkCancel107Wnd", 280, 150, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {109, WID_FRIENDREQUEST, "UIFriendRequestWnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {110, WID_YESNO110, "UIYesNo110Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {111, WID_OKCANCEL111, "UIOkCancel111Wnd", 280, 150, {'x', 185, 0}, {'s', 300, -60}, nullptr},
    {112, WID_COMMANDLIST, "UICommandListWnd", 250, 200, {'x', 400, 0}, {'s', 200, 0}, nullptr},
    {113, WID_HOMUNINFO, "UIHomunInfoWnd", 280, 180, {'x', 185, 0}, {'s', 400, -60}, &HOMUNINFOWNDINFO},
    {114, WID_HOMUNSKILLLIST, "UISkillListSubWnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, &HOMUNSKILLLISTWNDINFO},
    {116, WID_OK116, "UIOk116Wnd", 280, 48, {'x', 185, 0}, {'y', 180, 0}, nullptr},
    {117, WID_MAILLIST, "UIMailListWnd", 300, 400, {'x', 100, 0}, {'s', 100, 0}, nullptr},
    {118, WID_MAILREAD, "UIMailReadWnd", 300, 400, {'x', 400, 0}, {'s', 100, 0}, nullptr},
    {119, WID_YESNO119, "UIYesNo119Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {120, WID_AUCTION, "UIAuctionWnd", 550, 300, {'x', 200, 0}, {'s', 100, 0}, nullptr},
    {121, WID_AUCTIONMSG, "UIAuctionMsgWnd", 236, 161, {'x', 300, 0}, {'s', 130, 0}, nullptr},
    {122, WID_AUCTIONMENU, "UIAuctionMenuWnd", 16, 16, {'x', 200, 0}, {'s', 300, 0}, nullptr},
    {125, WID_MERCENARYINFO, "UIMercenaryInfoWnd", 280, 180, {'x', 185, 0}, {'s', 400, -60}, &MERCENARYINFOWNDINFO},
    {126, WID_MERSKILLLIST, "UISkillListSubWnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, &MERSKILLLISTWNDINFO},
    {127, WID_SELECTCHARINTEGRATION, "UISelectCharIntegrationWnd", -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {128, WID_CHANGENAME, "UIChangeNameWnd", 184, 105, {'x', 260, 0}, {'y', 180, 0}, nullptr},
    {129, WID_ESC129, "UIEsc129Wnd", 280, 143, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {130, WID_SUBCHATST, "UISubChatWnd", 300, 95, {'-', 0, 0}, {'-', 0, 0}, &SUBCHATWNDST},
    {131, WID_SUBCHATBT, "UISubChatWnd", 300, 95, {'-', 0, 0}, {'-', 0, 0}, &SUBCHATWNDBT},
    {132, WID_CHATOPTION, "UIChatOptionWnd", 280, 200, {'x', 400, 0}, {'s', 200, 0}, nullptr},
    {133, WID_CHATTOGGLE, "UIChatToggleWnd", 64, 32, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {134, WID_QUEST, "UIQuestWnd", -1, -1, {'a', 0, 0}, {'a', 120, 0}, &QUESTWNDINFO},
    {135, WID_QUESTDETAIL, "UIQuestDetailWnd", 350, 375, {'x', 10, 0}, {'s', 50, 0}, nullptr},
    {137, WID_MEMORIALDUN, "UIMemorialDunWnd", 200, 150, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {138, WID_YESNO138, "UIYesNo138Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {139, WID_OTHEREQUIP, "UIEquipWnd", 280, 147, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {140, WID_WORLDMAP, "UIWorldMapWnd", -1, -1, {'a', 0, 0}, {'a', 0, 0}, nullptr},
    {143, WID_QUESTBUTTON, "UIQuestButtonWnd", 43, 43, {'W', 43, 0}, {'H', 43, 0}, nullptr},
    {146, WID_ITEMSTORESUB0, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[0]},
    {147, WID_ITEMSTORESUB1, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[1]},
    {148, WID_ITEMSTORESUB2, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[2]},
    {149, WID_ITEMSTORESUB3, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[3]},
    {150, WID_ITEMSTORESUB4, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[4]},
    {151, WID_ITEMSTORESUB5, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[5]},
    {152, WID_ITEMSTORESUB6, "UIItemStoreSubWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREWNDINFO.sub[6]},
    {153, WID_ITEMSTOREFIND, "UIItemStoreFindWnd", -1, -1, {'x', 200, 0}, {'s', 200, 0}, &ITEMSTOREFINDWNDINFO},
    {155, WID_SYSTEMMENU, "UISystemMenuWnd", 280, 162, {'x', 185, 0}, {'s', 300, 0}, nullptr},
    {156, WID_HOTKEY, "UIHotKeyWnd", -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {157, WID_LUAPLACED157, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {158, WID_LUAPLACED158, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {159, WID_QUICKSLOT, "UIQuickSlotWnd", -1, -1, {'-', 0, 0}, {'-', 0, 0}, &QUICKSLOTWNDINFO},
    {160, WID_ITEMEXCHANGESHOP, "UIItemExchangeShopWnd", -1, -1, {'a', 0, 0}, {'a', 200, 0}, &ITEMSHOPWNDINFO},
    {161, WID_ITEMEXCHANGESELL, "UIItemExchangeSellWnd", -1, -1, {'a', 300, 0}, {'a', 200, 0}, &ITEMSELLWNDINFO},
    {163, WID_YESNO163, "UIYesNo163Wnd", 280, 120, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {164, WID_PARTYBOOKING, "UIPartyBookingWnd", 152, 199, {'x', 200, 0}, {'s', 200, 0}, &BOOKINGWNDINFO},
    {165, WID_LUAPLACED165, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {166, WID_LUAPLACED166, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {167, WID_LUAPLACED167, nullptr, -1, -1, {'-', 0, 0}, {'-', 0, 0}, nullptr},
    {168, WID_PARTYBOOKINGREG, "UIPartyBookingRegWnd", 360, 350, {'x', 200, 0}, {'s', 200, 0}, &BOOKINGMBWNDINFO},
    {169, WID_PARTYBOOKINGLIST, "UIPartyBookingListWnd", 550, 350, {'x', 200, 0}, {'s', 200, 0}, &BOOKINGLISTWNDINFO},
    {170, WID_PARTYBOOKINGJOB, "UIPartyBookingJobWnd", 152, 199, {'x', 200, 0}, {'s', 200, 0}, &BOOKINGMBCHECKWNDINFO},
    {173, WID_PARTYBOOKINGHELP, "UIPartyBookingHelpWnd", 320, 199, {'x', 200, 0}, {'s', 200, 0}, nullptr},
    {174, WID_BUYINGSTOREMAKE, "UIMerchantShopMakeWnd", 330, 249, {'x', 185, 0}, {'s', 200, 0},
     &BUYINGSTOREMAKEWNDINFO},
    {175, WID_BUYINGSTOREMIRRORITEM, "UIMerchantMirrorItemWnd", 280, 120, {'x', 0, 0}, {'s', 120, 0},
     &BUYINGSTOREMIRRORITEMWNDINFO},
    {176, WID_BUYINGSTOREITEMMYSHOP, "UIMerchantItemMyShopWnd", -1, -1, {'a', 0, 0}, {'a', 200, 0},
     &BUYINGSTOREITEMMYSHOPWNDINFO},
    {177, WID_BUYINGSTOREITEMSHOP, "UIMerchantItemShopWnd", -1, -1, {'a', 0, 0}, {'a', 200, 0},
     &BUYINGSTOREITEMSHOPWNDINFO},
    {178, WID_BUYINGSTOREITEMSELL, "UIMerchantItemPurchaseWnd", -1, -1, {'a', 300, 0}, {'a', 200, 0},
     &BUYINGSTOREITEMSELLWNDINFO},
    {179, WID_BUYINGSTOREMIRRORSELLLIST, "UIMerchantMirrorItemWnd", 280, 120, {'a', 300, 0}, {'a', 0, 0},
     &BUYINGSTOREMIRRORSELLLISTWNDINFO},
};
// clang-format on

// The mangled name of a class at namespace scope: its length, then the name.
std::string MangledName(const char* className) { return std::to_string(std::string(className).size()) + className; }

// The table names each number once, in order, and every number up to its last
// is in it or not handled; the handled ids are the program's.
TEST(WindowIdTable, NamesEveryNumberAndListsTheHandledIds) {
    for (const IdRow& row : kIdTable) {
        EXPECT_EQ(row.id, row.number) << row.className;
        EXPECT_TRUE(IsHandledWindowId(row.id)) << row.number;
    }
    for (std::size_t i = 1; i < std::size(kIdTable); ++i) EXPECT_LT(kIdTable[i - 1].number, kIdTable[i].number);
    for (int id : kUnhandled) EXPECT_FALSE(IsHandledWindowId(id)) << id;
    const int last = std::end(kIdTable)[-1].number;
    // The table's numbers ascend strictly and are handled, and the other list holds only ids that
    // are not, so the two cannot overlap. With 157 rows and 23 unhandled ids the sum is 180, which
    // is 179 + 1, so no number from 0 to the last is left out. A new id must be entered in one of
    // the two lists.
    EXPECT_EQ(std::size(kIdTable) + std::size(kUnhandled), static_cast<std::size_t>(last + 1));
}

// A group keeps its ids in rank order, equal ranks in the order added; an id
// added again moves to its new rank.
TEST(WindowGroups, IdsStayInRankOrderAndAnIdAddedAgainMoves) {
    // A manager of its own is used, so the groups start empty and the global manager keeps its
    // state.
    UIWindowMgr mgr;
    // The first five adds build 41, 43, 40, 42, 44: rank 2, then 3, then the three ids of rank 5
    // in the order they came. Adding 41 again with rank 6 takes it from the front and puts it
    // last, with no second entry.
    const struct { int id, rank; } adds[] = {{40, 5}, {41, 2}, {42, 5}, {43, 3}, {44, 5}, {41, 6}};
    for (const auto& add : adds) mgr.AddGroupWindow(WindowGroup::EnterKey, add.id, add.rank);
    EXPECT_EQ(mgr.GroupIds(WindowGroup::EnterKey), (std::vector<int>{43, 40, 42, 44, 41}));
    // Groups are separate lists, so what was added to one does not show up in another.
    EXPECT_TRUE(mgr.GroupIds(WindowGroup::UpDownKeys).empty());
}

// The parameter is the screen as width and height. A suite of its own is needed because TEST_P
// takes its values from WithParamInterface, while the other tests run once on the plain fixture.
class EveryId : public MakeWindowFixture, public ::testing::WithParamInterface<std::pair<int, int>> {};

// Every id of the table on a fresh manager: the class, the size, the place
// (the record's, once the window took it) and the id map entry.
TEST_P(EveryId, MakesItsClassWithItsSizePlaceAndRecord) {
    const int W = GetParam().first, H = GetParam().second;
    for (const IdRow& row : kIdTable) {
        // Windows and dock state from the row before are dropped first. A window still open could
        // be reused, or could refuse the next id, as 40 and 117 refuse each other. The records are
        // not reset between rows, so the expected place is read from the record itself further
        // down.
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        Screen(W, H);
        SCOPED_TRACE("id " + std::to_string(row.number));
        // The description windows put an invalid record's default, a place on a
        // 640 x 480 screen, centred and scaled to the screen.
        const bool scaledDefault = (row.id == WID_ITEMCOLLECTION || row.id == WID_COMBINEDCARDITEMCOLLECTION) &&
                                   row.record && row.record->w != 280;
        // scaledDefault has to be worked out before this call. MakeWindow may replace an invalid
        // record with its default, and afterwards the record's width would no longer tell that a
        // replacement took place.
        UIWindow* window = windowMgr.MakeWindow(row.id);
        // Rows that cannot be checked against a class leave the loop here. The ids 156 and 159 do
        // have a class, but they also need a script's placement, and no script is open in this
        // test.
        if (!row.className || row.id == WID_HOTKEY || row.id == WID_QUICKSLOT) {
            // No script places the script-placed ids here; 59 is checked on its own.
            if (row.id != WID_GUILD) {
                // Id 59 is exempt because it returns a guild page although its row names no class;
                // which page it is depends on the record.
                EXPECT_EQ(window, nullptr);
            }
            continue;
        }
        // The checks below dereference the window, so a null has to end the test instead of being
        // counted as one more failure.
        ASSERT_NE(window, nullptr);
        // typeid on the dereferenced pointer gives the dynamic type, so a base or derived class
        // does not pass as it would with dynamic_cast. The name is compared in the Itanium C++ ABI
        // form used by GCC and Clang, for example 9UIChatWnd.
        EXPECT_EQ(std::string(typeid(*window).name()), MangledName(row.className));
        EXPECT_EQ(window->m_id, row.number);
        // The id map and the set of live windows are checked separately because they can differ: a
        // window removed from the map may stay live until the next input step.
        EXPECT_EQ(windowMgr.GetWindowById(row.id), window);
        EXPECT_TRUE(windowMgr.IsLive(window));
        // The companion skill lists take their record's size on their row grid.
        const bool gridSized = row.id == WID_HOMUNSKILLLIST || row.id == WID_MERSKILLLIST;
        if (row.w >= 0 && !gridSized) {
            EXPECT_EQ(window->m_w, row.w);
            EXPECT_EQ(window->m_h, row.h);
        }
        // A frame snaps to the screen edges when it moves: the probe shows
        // where a move to the expected place ends.
        UIFrameWnd probe;
        // The probe gets the window's actual size, since the size decides how close its right and
        // bottom edges come to the screen's edges. It is a local object that is not handed to the
        // manager, so the manager neither counts nor deletes it.
        probe.Create(window->m_w, window->m_h);
        // Null when the window is not a record frame. Such a window can still take its place from
        // a record, so the result only decides whether the record pointer can be compared.
        auto* placed = dynamic_cast<UIRecordFrameWnd*>(window);
        if (row.record) {
            // The record's place wins, whether the window holds it as a record frame or on its own.
            if (placed) {
                EXPECT_EQ(placed->GetWndInfo(), row.record);
            }
            // On 1024 x 768 the scaled default adds (1024 - 640) / 2 = 192 to x and multiplies y
            // by 768 / 480. The skill list is 560 x 400, so on 640 x 480 both coordinates are
            // limited to at most 80. Taking the maximum with 0 last keeps the top left corner on
            // the screen even if the window were larger than the screen.
            if (scaledDefault)
                probe.Move(row.record->x + (W - 640) / 2, row.record->y * H / 480);
            else if (row.id == WID_SKILLLIST)  // opens wholly on the screen, the record left as it is
                probe.Move(std::max(0, std::min(row.record->x, W - window->m_w)),
                           std::max(0, std::min(row.record->y, H - window->m_h)));
            else
                probe.Move(row.record->x, row.record->y);
            EXPECT_EQ(window->m_x, probe.m_x);
            EXPECT_EQ(window->m_y, probe.m_y);
        } else if (row.x.kind != '-') {
            // Reached only by rows with neither a record nor a '-'. Places that depend on state,
            // such as those of 51 and 137, are checked in StateDependentSizesAndPlaces instead.
            probe.Move(row.x.At(W, H), row.y.At(W, H));
            EXPECT_EQ(window->m_x, probe.m_x);
            EXPECT_EQ(window->m_y, probe.m_y);
        }
        // The two sub-chat windows are made hidden, so a caller that wants them seen has to show
        // them itself. The other windows checked here are visible as soon as they are made.
        EXPECT_EQ(window->m_show, row.id == WID_SUBCHATST || row.id == WID_SUBCHATBT ? 0 : 1);
    }
}

// On 640 x 480 the centring adds 0 and the scaling multiplies by 1, so the table's numbers are
// checked as written. The larger screen then brings out a wrong formula, which could pass
// unnoticed on the first.
INSTANTIATE_TEST_SUITE_P(Screens, EveryId, ::testing::Values(std::make_pair(640, 480), std::make_pair(1024, 768)));

TEST_F(MakeWindowFixture, StateDependentSizesAndPlaces) {
    Screen(1024, 768);
    UIWindow* map = windowMgr.MakeWindow(WID_WORLDMAP);
    EXPECT_EQ(map->m_w, 1024);
    EXPECT_EQ(map->m_h, 768);
    UIWindow* ime = windowMgr.MakeWindow(WID_IMECANDIDATE);
    EXPECT_EQ(ime->m_x, 1024 - 292);
    EXPECT_EQ(ime->m_y, 768 - 34);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYSETTING)->m_h, 180);  // no party members
    // Made as high as the stored height, then as high as the stored size step's rows.
    windowMgr.M_CHATWNDSTATUS = 4;
    // The status has to be stored before the window is made, because the height is worked out at
    // creation: 14 * 4 + 82 = 138.
    EXPECT_EQ(windowMgr.MakeWindow(WID_CHAT)->m_h, 14 * 4 + 82);
    windowMgr.M_CHATWNDSTATUS = 1;
    UIWindow* dungeon = windowMgr.MakeWindow(WID_MEMORIALDUN);  // no saved place yet
    EXPECT_EQ(dungeon->m_x, 0);
    EXPECT_EQ(dungeon->m_y, 0);
    // Making the window also changes the shared record: the state is set to 1 as a side effect of
    // the call.
    EXPECT_EQ(g_memorialDunInfo.state, 1);
    windowMgr.RemoveAllWindows();
    // An x of -1 selects a fixed starting place, 0 and 310, instead of being used as a coordinate.
    // The open window is removed beforehand so that the next call makes a new one from the changed
    // record.
    g_memorialDunInfo.x = -1;
    dungeon = windowMgr.MakeWindow(WID_MEMORIALDUN);
    EXPECT_EQ(dungeon->m_x, 0);
    EXPECT_EQ(dungeon->m_y, 310);
    windowMgr.RemoveAllWindows();
    g_memorialDunInfo.x = 40;
    g_memorialDunInfo.y = 50;
    dungeon = windowMgr.MakeWindow(WID_MEMORIALDUN);
    EXPECT_EQ(dungeon->m_x, 40);
    EXPECT_EQ(dungeon->m_y, 50);
    windowMgr.RemoveAllWindows();
    g_memorialDunInfo.name.clear();
    EXPECT_EQ(windowMgr.MakeWindow(WID_MEMORIALDUN), nullptr);
    // Ids 139 and 10 make the same class, which a type check cannot tell apart. This flag is what
    // separates the other player's equipment from the player's own.
    EXPECT_EQ(dynamic_cast<UIEquipWnd*>(windowMgr.MakeWindow(WID_OTHEREQUIP))->m_isOtherPlayer, 1);
    EXPECT_EQ(dynamic_cast<UIEquipWnd*>(windowMgr.MakeWindow(WID_EQUIP))->m_isOtherPlayer, 0);
}

// Covers what a second MakeWindow does while the first window is open but hidden. Three outcomes
// occur: the window is reused and shown again, it is reused and left hidden, or a second window is
// made beside it.
TEST_F(MakeWindowFixture, ReuseRulesPerId) {
    struct Case {
        int id;
        bool same;       // the second call returns the first window
        int liveAdded;   // windows the two calls leave live
        int shownAfter;  // the first window's show flag after it was hidden and made again
    };
    // Id 8 returns the same window and shows it again, so one is live with its flag at 1. Id 15
    // also returns the same window but leaves it hidden. Id 20 makes another, so two are live and
    // the first stays hidden.
    const Case cases[] = {
        {8, true, 1, 1},   {122, true, 1, 1},  {20, false, 2, 0}, {6, false, 2, 0},
        {15, true, 1, 0},  {36, true, 1, 0},   {130, true, 1, 0}, {3, false, 2, 0},
    };
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        SCOPED_TRACE(c.id);
        UIWindow* first = windowMgr.MakeWindow(c.id);
        ASSERT_NE(first, nullptr);
        first->SetShow(0);
        UIWindow* second = windowMgr.MakeWindow(c.id);
        EXPECT_EQ(first == second, c.same);
        // When a second window is made, the id refers to the newer one. The first stays live but
        // can then be reached only through a pointer kept from before.
        EXPECT_EQ(windowMgr.GetWindowById(c.id), second);
        EXPECT_EQ(LiveCount(), c.liveAdded);
        EXPECT_EQ(first->m_show, c.shownAfter);
    }
    // The record's flag is cleared by hand, so the 1 checked afterwards can only come from making
    // the window.
    ITEMWNDINFO.show = 0;
    windowMgr.MakeWindow(WID_ITEM);
    EXPECT_EQ(ITEMWNDINFO.show, 1);
}

TEST_F(MakeWindowFixture, IdNinetyNineReplacesItsWindow) {
    UIWindow* first = windowMgr.MakeWindow(WID_ITEMLIST99);
    UIWindow* second = windowMgr.MakeWindow(WID_ITEMLIST99);
    // Comparing the addresses is meaningful because the first window is not yet deleted at this
    // point; its memory cannot have been reused for the second.
    EXPECT_NE(first, second);
    MouseStep(1, 1);  // the pending delete
    // The first pointer may dangle by now, so it is only passed to IsLive and not dereferenced.
    // Unlike id 20, whose first window stays, this id leaves a single window, and the id map must
    // still lead to the second after the deletion.
    EXPECT_FALSE(windowMgr.IsLive(first));
    EXPECT_EQ(windowMgr.GetWindowById(WID_ITEMLIST99), second);
}

TEST_F(MakeWindowFixture, CartAndMailRefuseEachOther) {
    struct Case { int open, refused; };
    // Both directions are tried: 117 and 118 each keep 40 from opening, and 40 keeps each of them
    // out. Whichever is open first stays, and the later request gets null and no entry in the id
    // map.
    for (const Case& c : {Case{117, 40}, Case{118, 40}, Case{40, 117}, Case{40, 118}}) {
        windowMgr.RemoveAllWindows();
        ASSERT_NE(windowMgr.MakeWindow(c.open), nullptr);
        EXPECT_EQ(windowMgr.MakeWindow(c.refused), nullptr) << c.refused;
        EXPECT_EQ(windowMgr.GetWindowById(c.refused), nullptr);
        EXPECT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr) << "the refusal shows the chat window";
    }
}

TEST_F(MakeWindowFixture, PreconditionsReturnNull) {
    g_serviceType = 15;
    EXPECT_EQ(windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY), nullptr);
    g_serviceType = 0;
    // The same call succeeds once the service type is back at 0, which shows that the null before
    // it came from the service type and not from some other condition.
    EXPECT_NE(windowMgr.MakeWindow(WID_ITEMPARAMCHANGEDISPLAY), nullptr);
    g_session.m_petActorId = -1;
    g_session.m_homunId = -1;
    g_session.m_merId = -1;
    // These three ids depend on the session's actor ids. The fixture's values let them open in the
    // table test, while -1 makes MakeWindow return null.
    for (int id : {88, 113, 125}) EXPECT_EQ(windowMgr.MakeWindow(id), nullptr) << id;
    EXPECT_EQ(windowMgr.MakeWindow(WID_LUAPLACED157), nullptr);  // no script placement, and no class
}

TEST_F(MakeWindowFixture, GuildWindowOpensThePageOfItsRecord) {
    // The record is given valid defaults first, so that the page number is the only thing the test
    // varies.
    SetDefaultWndInfo(WndInfoKind::Guild, &GUILDWNDINFO);
    // Pages count from 0 at id 60, so page 3 is id 63, the guild skill page.
    GUILDWNDINFO.page = 3;
    UIWindow* page = windowMgr.MakeWindow(WID_GUILD);
    ASSERT_NE(dynamic_cast<UIGuildSkillWnd*>(page), nullptr);
    // The window carries the id that was asked for, 59, and not that of its page. The map
    // nevertheless finds it under both 59 and 63, so code that reads m_id must not take it for the
    // page's id.
    EXPECT_EQ(page->m_id, 59);
    EXPECT_EQ(windowMgr.GetWindowById(WID_GUILD), page);
    EXPECT_EQ(windowMgr.GetWindowById(WID_GUILDSKILL), page);
    windowMgr.RemoveAllWindows();
    GUILDWNDINFO.page = 9;  // invalid: the record goes back to its default page 0
    EXPECT_NE(dynamic_cast<UIGuildInfoWnd*>(windowMgr.MakeWindow(WID_GUILD)), nullptr);
}

TEST_F(MakeWindowFixture, MessengerOnATabAndCompanionsOfTheBasicWindow) {
    // A null result is not a refusal here. Id 69 opens the messenger window under its own id, 34,
    // and returns null, so a caller has to look the window up by that id.
    EXPECT_EQ(windowMgr.MakeWindow(WID_MESSENGERGROUPTAB), nullptr);
    EXPECT_NE(dynamic_cast<UIMessengerGroupWnd*>(windowMgr.GetWindowById(WID_MESSENGERGROUP)), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_MESSENGERGROUPTAB), nullptr);
    EXPECT_EQ(MESSENGERGROUPWNDINFO.show, 1);
    windowMgr.RemoveAllWindows();

    // These flags are what the basic window reads when it is made: a companion whose record says
    // shown is opened with it. Item and skill list are set to 1 and must open, while equipment is
    // set to 0 and must stay closed.
    ITEMWNDINFO.show = 1;
    EQUIPWNDINFO.show = 0;
    SKILLLISTWNDINFO.show = 1;
    MESSENGERGROUPWNDINFO.show = 0;
    // The quest list is opened and its flag set to 1 afterwards, so neither an open window nor a
    // record marked as shown keeps it open once the basic window is made.
    windowMgr.MakeWindow(WID_QUEST);
    QUESTWNDINFO.show = 1;
    windowMgr.MakeWindow(WID_BASICINFO);
    EXPECT_NE(windowMgr.GetWindowById(WID_ITEM), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_EQUIP), nullptr);
    EXPECT_NE(windowMgr.GetWindowById(WID_SKILLLIST), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_QUEST), nullptr) << "the quest list is closed, not opened";
    EXPECT_EQ(windowMgr.GetWindowById(WID_MAPZOOM), nullptr) << "no game mode: no minimap";
    EXPECT_NE(windowMgr.GetWindowById(WID_CHAT), nullptr);
}

TEST_F(MakeWindowFixture, FollowUpsOpenAndCloseTheirCompanions) {
    struct Case { int first, then; bool open; };
    // With open false, making the second id closes the first, as the status window 11 closes the
    // button 21. With open true, making the second id brings the first along, as 23 opens 50 and
    // 41 opens 42.
    const Case cases[] = {{21, 11, false}, {49, 37, false}, {143, 134, false}, {50, 23, true}, {42, 41, true},
                          {175, 174, true}};
    for (const Case& c : cases) {
        windowMgr.RemoveAllWindows();
        // Lets pending deletes from the case before finish, so that they cannot take effect in the
        // middle of this one.
        MouseStep(1, 1);
        // Made only for the closing cases. In the opening cases the first window has to be absent,
        // or finding it later would prove nothing.
        if (!c.open) windowMgr.MakeWindow(c.first);
        windowMgr.MakeWindow(c.then);
        MouseStep(2, 2);
        EXPECT_EQ(windowMgr.GetWindowById(c.first) != nullptr, c.open) << c.then;
    }
    auto* homun = dynamic_cast<UISkillListSubWnd*>(windowMgr.MakeWindow(WID_HOMUNSKILLLIST));
    auto* mer = dynamic_cast<UISkillListSubWnd*>(windowMgr.MakeWindow(WID_MERSKILLLIST));
    // The two companion lists share one class, and the mode set at creation is what tells them
    // apart: 1 for id 114 and 2 for id 126.
    EXPECT_EQ(homun->m_mode, 1);
    EXPECT_EQ(mer->m_mode, 2);
    EXPECT_EQ(HOMUNSKILLLISTWNDINFO.show, 1);
}

TEST_F(MakeWindowFixture, PartyBookingWindowsToggle) {
    EXPECT_NE(windowMgr.MakeWindow(WID_PARTYBOOKINGREG), nullptr);
    // Asking again while the window is open closes it and returns null, so a caller must not read
    // this null as a failure to open. Id 169 behaves the same way.
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_NE(windowMgr.MakeWindow(WID_PARTYBOOKINGLIST), nullptr);
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGLIST), nullptr);
    UIWindow* job = windowMgr.MakeWindow(WID_PARTYBOOKINGJOB);
    EXPECT_NE(job, nullptr);
    // Id 170 also returns null on the second call, but its window stays open and the id map still
    // leads to it. It is therefore not a toggle like 168 and 169.
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGJOB), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_PARTYBOOKINGJOB), job);
    windowMgr.MakeWindow(WID_PARTYBOOKING);
    // Id 168 was closed further up, so this null is not the closing half of its toggle: with the
    // other booking windows open, the request is refused and leaves no window behind.
    EXPECT_EQ(windowMgr.MakeWindow(WID_PARTYBOOKINGREG), nullptr);
    EXPECT_EQ(windowMgr.GetWindowById(WID_PARTYBOOKINGREG), nullptr);
}

TEST_F(MakeWindowFixture, EveryTrackedIdGoesToTheFrontOfTheRecentList) {
    // Tracking does not depend on a window being made: 54 is unhandled, 200 lies past the table
    // and -3 is negative, yet all three are recorded. Each new id goes to the front, so the last
    // one asked for comes first.
    for (int id : {54, 200, -3, 11, 12}) windowMgr.MakeWindow(id);
    const std::list<int> expected = {12, -3, 200, 54};  // 11 never enters the list
    EXPECT_EQ(windowMgr.GetRecentWindowIds(), expected);
}

TEST_F(MakeWindowFixture, AClickedFrameGoesToTheFrontUnlessItsIdNeverEntersTheList) {
    // Puts 12 into the list before the clicks. Clicking 38 gives 38, 12; clicking 11 changes
    // nothing; clicking 12 moves it back to the front, giving 12, 38 with no second entry.
    windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    for (int id : {38, 11, 12}) {
        // Allocated with new and handed to the manager below; the test keeps no ownership and does
        // not delete it.
        auto* frame = new UIFrameWnd;
        frame->Create(20, 20);
        windowMgr.AddWindow(frame);
        frame->SetId(id);
        frame->OnLBtnDown(1, 1);
        // The press captures the mouse and no button release follows, so the capture is given back
        // by hand before the next frame is clicked. The dragged frame id is reset at the end for
        // the same reason.
        windowMgr.ReleaseCaptureWindow();
    }
    const std::list<int> expected = {12, 38};  // 11 never enters the list
    EXPECT_EQ(windowMgr.GetRecentWindowIds(), expected);
    windowMgr.m_draggedFrameId = -1;
}

TEST_F(MakeWindowFixture, RecordIsCheckedAndKeepsThePlacementForTheNextOpening) {
    Screen(800, 600);
    ITEMCOLLECTIONWNDINFO = WndInfo{};
    // The other fields are fresh, and an x of 5000 lies far outside a screen 800 wide, which is
    // enough to make MakeWindow discard the whole record.
    ITEMCOLLECTIONWNDINFO.x = 5000;  // off the screen: back to the default
    UIWindow* window = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    WndInfo defaults;
    SetDefaultWndInfo(WndInfoKind::ItemCollection, &defaults);
    // The default is meant for a 640 x 480 screen, so 80 is added to x and y is multiplied by 600
    // / 480. The defaults are read into a separate record, so the expectation does not depend on
    // what MakeWindow left in the global one.
    EXPECT_EQ(window->m_x, defaults.x + (800 - 640) / 2);
    EXPECT_EQ(window->m_y, defaults.y * 600 / 480);
    window->Move(30, 40);
    // Closing is what carries the window's last place into its record; the record is read after
    // the input step, once the deletion is complete.
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMCOLLECTION));
    MouseStep(1, 1);
    EXPECT_EQ(ITEMCOLLECTIONWNDINFO.x, 30);
    EXPECT_EQ(ITEMCOLLECTIONWNDINFO.y, 40);
    window = windowMgr.MakeWindow(WID_ITEMCOLLECTION);
    // The saved place is used as it stands. Centring and scaling apply only to a default put in
    // for an invalid record; applied here as well, they would move the window by 80 to the right
    // at each opening.
    EXPECT_EQ(window->m_x, 30);
    EXPECT_EQ(window->m_y, 40);
}

TEST_F(MakeWindowFixture, ClosingTellsTheStorageAndTheBookingListAndDropsTheLoginPointers) {
    auto* store = dynamic_cast<UIItemStoreWnd*>(windowMgr.MakeWindow(WID_ITEMSTORE));
    ASSERT_NE(store, nullptr);
    // The index of a check box matches that of its sub-window, so box 2 belongs to
    // WID_ITEMSTORESUB2. Setting the check is enough to open the window, with no separate
    // MakeWindow call.
    for (int i : {1, 2, 3}) store->m_subWndChecks[i]->SetCheck(1);  // opens sub-windows 1 to 3
    ASSERT_NE(windowMgr.GetWindow(WID_ITEMSTORESUB2), nullptr);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_ITEMSTORESUB2));
    // Closing a sub-window from outside has to clear both its check box and the store's pointer.
    // With the pointer left in place, the store would go on referring to a deleted window.
    EXPECT_EQ(store->m_subWndChecks[2]->m_state, 0);
    EXPECT_EQ(store->m_subWnds[2], nullptr);
    // Each checked box contributes 1, so a sum of 2 shows that the neighbours on both sides kept
    // their checks.
    EXPECT_EQ(store->m_subWndChecks[1]->m_state + store->m_subWndChecks[3]->m_state, 2);
    EXPECT_FALSE(windowMgr.DeleteWindow(WID_ITEMSTORESUB4));  // not open: nothing to tell
    EXPECT_EQ(store->m_subWndChecks[3]->m_state, 1);

    // The number is zeroed by hand before each call, so the 1 seen afterwards can only come from
    // MakeWindow. Opening and reopening set it, and deleting the window clears it.
    g_session.m_partyBookingList.m_number = 0;
    windowMgr.MakeWindow(WID_PARTYBOOKING);
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 1);
    g_session.m_partyBookingList.m_number = 0;
    windowMgr.MakeWindow(WID_PARTYBOOKING);  // reused: the flag again
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 1);
    EXPECT_TRUE(windowMgr.DeleteWindow(WID_PARTYBOOKING));
    EXPECT_EQ(g_session.m_partyBookingList.m_number, 0);

    // A removed login window is no longer handed out, though it stays live
    // until the next input step.
    for (int id : {int{WID_SELECTCHAR}, int{WID_SELECTCHARINTEGRATION}, int{WID_CHANGENAME}}) {
        UIWindow* window = windowMgr.MakeWindow(id);
        ASSERT_NE(window, nullptr) << id;
        // Removal takes effect in two steps: the id stops leading to the window at once, and the
        // object itself goes at the next input step. A pointer fetched earlier must therefore not
        // be kept across that step.
        windowMgr.RemoveWindow(window);
        EXPECT_EQ(windowMgr.GetWindowById(id), nullptr) << id;
        EXPECT_TRUE(windowMgr.IsLive(window)) << id;
        MouseStep(3, 3);
        EXPECT_FALSE(windowMgr.IsLive(window)) << id;
    }
}

TEST_F(MakeWindowFixture, TheInputStepRedrawsTheSkillListUnlessItIsInItsSimpleView) {
    Screen(1024, 768);
    auto* skills = dynamic_cast<UISkillListWnd*>(windowMgr.MakeWindow(WID_SKILLLIST));
    ASSERT_NE(skills, nullptr);
    for (bool simple : {false, true}) {
        g_session.m_isSimpleSkillWnd = simple ? 1 : 0;
        // Cleared before the step so that a 1 afterwards proves this step asked for the redraw.
        // Making the window could have left the flag set already.
        skills->m_isDirty = 0;
        MouseStep(1000, 760);
        EXPECT_EQ(skills->m_isDirty, simple ? 0 : 1) << simple;
    }
    // The fixture's own set-up does not touch this setting, so the test puts it back itself.
    g_session.m_isSimpleSkillWnd = 0;
}

TEST_F(MakeWindowFixture, CharacterSelectAndIntegrationWindowsFollowTheSession) {
    Screen(1024, 768);
    // Both containers are filled first, so that finding them empty shows that making the character
    // select window cleared them.
    WindowState().m_userStateIcons = {{3}, {29}};
    g_session.m_timedDelays = {{577, 9000}};
    windowMgr.MakeWindow(WID_SELECTCHAR);
    EXPECT_TRUE(WindowState().m_userStateIcons.empty());
    EXPECT_TRUE(g_session.m_timedDelays.empty());
    struct Case { int count, w; };
    // The width steps up between 12 and 13 entries. Centred on 1024, a width of 540 gives x = 242
    // and 783 gives 241 / 2 = 120 after integer division; y is (768 - 400) / 2 = 184 for both. The
    // second case runs with the first window still open, so the new count must take effect even
    // then.
    for (const Case& c : {Case{12, 540}, Case{13, 783}}) {
        g_session.m_integrationCount = c.count;
        UIWindow* window = windowMgr.MakeWindow(WID_SELECTCHARINTEGRATION);
        EXPECT_EQ(window->m_w, c.w) << c.count;
        EXPECT_EQ(window->m_x, (1024 - c.w) / 2) << c.count;
        EXPECT_EQ(window->m_y, (768 - 400) / 2) << c.count;
    }
    g_session.m_integrationCount = 0;
}

// The script's placements: a size and a place on a 1024 x 768 screen, scaled
// to the real one; an answer that is no number, or no size or place a screen
// can hold, counts as a failed call.
TEST_F(MakeWindowFixture, ScriptPlacedWindowsTakeOnlyPlacementsAScreenHolds) {
    Screen(800, 600);
    CScriptMgr* scripts = g_session.GetScriptMgr();
    scripts->Open();
    // GetWindowInfo looks up a row in the places table and returns its first four entries as
    // width, height, x and y. For an id with no row it returns nothing, so tests only have to fill
    // the table.
    const std::string script =
        "places = {}\n"
        "function GetWindowInfo(id) local p = places[id] if p then return p[1], p[2], p[3], p[4] end end\n";
    ASSERT_TRUE(scripts->RunText("places", script.c_str(), script.size()));
    // Builds one line of Lua that stores a placement for an id. The values go in as source text,
    // which lets a test pass strings, tables or expressions as well as numbers. The assertion
    // inside ends only this lambda, not the test that calls it.
    const auto place = [scripts](int id, const std::string& values) {
        const std::string line = "places[" + std::to_string(id) + "] = {" + values + "}";
        ASSERT_TRUE(scripts->RunText("place", line.c_str(), line.size())) << line;
    };
    // The cases are missing values, a text that is no number, a table, 0/0 (which is not a
    // number), sizes that are huge or negative, and places far off in either direction. A value
    // such as 1e12 does not fit a 32-bit int, so it has to be rejected before it is converted.
    const char* refused[] = {"", "200, 100, 512", "'wide', 100, 0, 0", "200, {}, 0, 0", "0/0, 100, 0, 0",
                             "1e12, 100, 0, 0", "-5, 100, 0, 0", "200, 100, 1e9, 0", "200, 100, 0, -1e300"};
    for (const char* values : refused) {
        place(156, values);
        EXPECT_EQ(windowMgr.MakeWindow(WID_HOTKEY), nullptr) << values;
        // A refused placement must leave nothing behind, so the live count is checked as well as
        // the null result.
        EXPECT_EQ(LiveCount(), 0) << values;
    }
    // The size is taken as given, 200 x 100, and only the place is scaled: 512 * 800 / 1024 = 400
    // and 384 * 600 / 768 = 300.
    place(156, "200, 100, 512, 384");
    UIWindow* hotKeys = windowMgr.MakeWindow(WID_HOTKEY);
    ASSERT_NE(dynamic_cast<UIHotKeyWnd*>(hotKeys), nullptr);
    EXPECT_EQ(hotKeys->m_w, 200);
    EXPECT_EQ(hotKeys->m_h, 100);
    EXPECT_EQ(hotKeys->m_x, 400);
    EXPECT_EQ(hotKeys->m_y, 300);
    EXPECT_EQ(hotKeys->m_id, 156);
    EXPECT_EQ(windowMgr.MakeWindow(WID_HOTKEY), hotKeys);
    // A valid placement is supplied here, so the null result comes from the id having no class and
    // not from the script.
    place(157, "10, 10, 0, 0");
    EXPECT_EQ(windowMgr.MakeWindow(WID_LUAPLACED157), nullptr);  // no class
    place(159, "'60', 30, 0, 0");                  // a numeric text is a number
    // Made directly, the window is kept by its id too: asked again, the same one comes back.
    UIWindow* slots = windowMgr.MakeLuaPlacedWindow(WID_QUICKSLOT);
    EXPECT_NE(dynamic_cast<UIQuickSlotWnd*>(slots), nullptr);
    EXPECT_EQ(windowMgr.MakeLuaPlacedWindow(WID_QUICKSLOT), slots);
    EXPECT_EQ(windowMgr.MakeWindow(WID_QUICKSLOT), slots);
    EXPECT_EQ(LiveCount(), 3);  // the hot-key window's key prompt is a window of its own

    for (int id : {156, 159}) {
        // The pointer is fetched before the deletion, since the id no longer leads to the window
        // afterwards. It is then used only to ask whether the window is live.
        UIWindow* window = windowMgr.GetWindowById(id);
        EXPECT_TRUE(windowMgr.DeleteWindow(id)) << id;
        EXPECT_EQ(windowMgr.GetWindowById(id), nullptr) << id;
        MouseStep(4, 4);
        EXPECT_FALSE(windowMgr.IsLive(window)) << id;
    }
}

TEST_F(MakeWindowFixture, ScriptPlacedWindowsFailWithoutTheScript) {
    // All seven script-placed ids are tried through both entry points. Even 156 and 159, which
    // have a class, return null, since there is no built-in placement to fall back on when the
    // script gives no answer.
    for (int id : {156, 157, 158, 159, 165, 166, 167}) {
        EXPECT_EQ(windowMgr.MakeLuaPlacedWindow(id), nullptr) << id;
        EXPECT_EQ(windowMgr.MakeWindow(id), nullptr) << id;
    }
}

}  // namespace
