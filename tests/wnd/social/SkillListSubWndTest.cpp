// The homunculus and mercenary skill lists made by the manager: the rows the
// server's skill-list packets give, the raise and use requests as packet bytes,
// the blink that holds raises to the skill raised last, use levels and their
// arrows, the grid sizes, drags, the description menu, and skill-list packets
// cut short or too long while both lists are open.
#include <cstring>

#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "tests/support/GameBodyMode.h"
#include "tests/support/KeptWindows.h"
#include "tests/wnd/guild/GuildWndFixture.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UIResizer.h"
#include "ui/controls/UIScrollBar.h"
#include "wnd/social/UIPopupMenuWnd.h"
#include "wnd/social/UISkillListSubWnd.h"
#include "wnd/social/UISkillTextInputWnd.h"

using namespace guildtest;

namespace {

constexpr std::uint32_t kHomunId = 0x0A0B0C0D, kMerId = 0x01020304;
// Homunculus skills: Bite is used at a chosen level (4 SP a level), Soothe is
// passive; 8003 is neither learned nor raisable. The mercenary's Rally and Guard.
constexpr int kBite = 8001, kSoothe = 8002, kNone = 8003, kRally = 8201, kGuard = 8202;

struct Row {
    int id, type, level, sp, up;
};

// 0x0235 / 0x029d: records of 37 bytes from 4: id, target kind, level, SP, range,
// name (24, not read), upgradable.
Bytes SkillListPacket(std::uint16_t id, const std::vector<Row>& rows) {
    Packet p(id, true);
    for (const Row& r : rows)
        p.U16(static_cast<std::uint16_t>(r.id))
            .U32(static_cast<std::uint32_t>(r.type))
            .U16(static_cast<std::uint16_t>(r.level))
            .U16(static_cast<std::uint16_t>(r.sp))
            .U16(1)
            .Text("", 24)
            .U8(static_cast<std::uint8_t>(r.up));
    return p.Done();
}

// 0x0239 / 0x029e: id, level, SP, range, upgradable.
Bytes SkillUpdatePacket(std::uint16_t id, int skill, int level, int up) {
    return Packet(id)
        .U16(static_cast<std::uint16_t>(skill))
        .U16(static_cast<std::uint16_t>(level))
        .U16(10)
        .U16(1)
        .U8(static_cast<std::uint8_t>(up))
        .Done();
}

const std::vector<Row> kHomunRows = {
    {kBite, 4, 3, 12, 1}, {kSoothe, 0, 2, 0, 0}, {kNone, 4, 0, 5, 0}, {8004, 1, 0, 9, 1}};
const std::vector<Row> kMerRows = {{kRally, 4, 2, 15, 1}, {kGuard, 1, 1, 0, 0}};

// A window that keeps the messages it is sent: the description window's stand-in.
struct Probe : UIWindow {
    std::intptr_t SendMsg(UIWindow*, int message, std::intptr_t a, std::intptr_t, std::intptr_t,
                          std::intptr_t = 0) override {
        got.push_back({message, a});
        return 0;
    }
    std::vector<std::pair<int, std::intptr_t>> got;
};

class SkillListSub : public GuildWndFixture {
protected:
    void SetUp() override {
        GuildWndFixture::SetUp();
        static const char kScript[] =
            "local names = { [8001] = 'QV_BITE', [8002] = 'QV_SOOTHE', [8201] = 'QV_RALLY' }\n"
            "function GetSkillIdName(id) return names[id] or 'QV_OTHER' end\n"
            "function GetSkillName(id) return 'Skill ' .. id end\n"
            "function IsLevelUseSkill(id) if id == 8001 or id == 8201 then return 1 end return 0 end\n"
            "function GetLevelUseSpAmount(id, level) if id == 8001 then return 4 * level end return 0 end\n";
        ASSERT_TRUE(g_session.GetScriptMgr()->RunText("companion skills", kScript, sizeof kScript - 1));
        g_session.InitJobNameTable();  // sizes the use-level tables
        g_session.m_homunId = static_cast<int>(kHomunId);
        g_session.m_merId = static_cast<int>(kMerId);
        g_session.m_homunSkillList.clear();
        g_session.m_merSkillList.clear();
        g_session.m_homunSkillPoints = 0;
        g_session.m_merSkillPoints = 0;
        HOMUNSKILLLISTWNDINFO = ShowWndInfo{};
        MERSKILLLISTWNDINFO = ShowWndInfo{};
        UISkillListSubWnd::m_blinkOn = 0;
        UISkillListSubWnd::m_lastSkillCount = 0;
        UISkillListSubWnd::m_lastChangeTime = 0;
        UISkillListSubWnd::m_lastRaisedSkill = 0;
    }
    void TearDown() override {
        g_session.m_homunSkillList.clear();
        g_session.m_merSkillList.clear();
        GuildWndFixture::TearDown();
    }
    static UISkillListSubWnd* List(int id) { return dynamic_cast<UISkillListSubWnd*>(windowMgr.GetWindow(id)); }
    static UISkillListSubWnd* Make(int id) {
        auto* list = dynamic_cast<UISkillListSubWnd*>(windowMgr.MakeWindow(id));
        EXPECT_NE(list, nullptr) << id;
        return list;
    }
    static std::vector<int> Ids(const UISkillListSubWnd* list) {
        std::vector<int> ids;
        for (const SkillInfo& s : list->m_skills) ids.push_back(s.m_skillId);
        return ids;
    }
    static Bytes U16Bytes(std::uint16_t id, std::initializer_list<std::uint16_t> words) {
        Bytes out = Head(id);
        for (std::uint16_t w : words) {
            out.push_back(static_cast<std::uint8_t>(w));
            out.push_back(static_cast<std::uint8_t>(w >> 8));
        }
        return out;
    }
    // 0x0438: level, skill id, target id.
    static Bytes UseRequest(int level, int skill, std::uint32_t target) {
        Bytes out = U16Bytes(0x0438, {static_cast<std::uint16_t>(level), static_cast<std::uint16_t>(skill)});
        for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(target >> (8 * i)));
        return out;
    }
};

TEST_F(SkillListSub, EachListFillsFromItsPacketAndLeavesOutWhatIsNeitherLearnedNorRaisable) {
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, kHomunRows)));
    ASSERT_TRUE(Dispatch(SkillListPacket(0x029d, kMerRows)));
    g_session.m_homunSkillPoints = 2;
    const struct {
        int id, mode;
        std::vector<int> ids;
        std::vector<int> raiseX, arrowX;
    } cases[] = {
        {WID_HOMUNSKILLLIST, 1, {kBite, kSoothe, 8004}, {78, -200, 78, -200}, {112, -200, -200, -200}},
        // The mercenary has no skill points: no raise button.
        {WID_MERSKILLLIST, 2, {kRally, kGuard}, {-200, -200, -200, -200}, {112, -200, -200, -200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        UISkillListSubWnd* list = Make(c.id);
        ASSERT_NE(list, nullptr);
        EXPECT_EQ(list->m_mode, c.mode);
        EXPECT_EQ(Ids(list), c.ids);
        EXPECT_TRUE(list->IsDataDependent());
        // The record's default (280 x 240) on the grid: 216 high, five rows.
        EXPECT_EQ(list->m_w, 280);
        EXPECT_EQ(list->m_h, 216);
        EXPECT_EQ(list->m_visibleRows, 5);
        for (std::size_t i = 0; i < c.raiseX.size(); ++i) {
            EXPECT_EQ(list->m_skillUpButtons[i]->m_x, c.raiseX[i]) << i;
            EXPECT_EQ(list->m_skillUpButtons[i]->m_y, c.raiseX[i] == 78 ? 21 + 32 * static_cast<int>(i)
                                                                         : 17 + 32 * static_cast<int>(i))
                << i;
            EXPECT_EQ(list->m_useLevelDownButtons[i]->m_x, c.arrowX[i]) << i;
            EXPECT_EQ(list->m_useLevelUpButtons[i]->m_x, c.arrowX[i] == 112 ? 192 : -200) << i;
        }
        list->OnDraw();
    }
    // An update of one skill reaches only its own list.
    ASSERT_TRUE(Dispatch(SkillUpdatePacket(0x029e, kGuard, 4, 1)));
    EXPECT_EQ(List(WID_MERSKILLLIST)->RowAt(1).m_level, 4);
    EXPECT_EQ(List(WID_HOMUNSKILLLIST)->RowAt(1).m_level, 2);
    // The close buttons close their own window.
    WithMode([] { List(WID_MERSKILLLIST)->SendMsg(nullptr, UM_COMMAND, ID_CLOSE, 0, 0); });
    Frame();
    EXPECT_FALSE(Exists(WID_MERSKILLLIST));
    EXPECT_TRUE(Exists(WID_HOMUNSKILLLIST));
}

TEST_F(SkillListSub, RaisesAndUsesGoOutAsPacketsAndABlinkHoldsRaisesToTheSkillRaisedLast) {
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, kHomunRows)));
    g_session.m_homunSkillPoints = 1;
    UISkillListSubWnd* list = Make(WID_HOMUNSKILLLIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(UISkillListSubWnd::m_blinkOn, 0) << "the first count is only recorded";
    EXPECT_EQ(UISkillListSubWnd::m_lastSkillCount, 3);
    const auto raise = [&](int row) {
        return Packets([&] { list->SendMsg(nullptr, UM_COMMAND, UISkillListSubWnd::kSkillUpId + row, 0, 0); });
    };
    EXPECT_EQ(raise(2), std::vector<Bytes>{U16Bytes(0x0112, {8004})});
    // The server answers: 8004 learned and a new skill listed, so the count
    // changes and both lists blink.
    std::vector<Row> more = kHomunRows;
    more[3].level = 1;
    more.push_back({8005, 4, 1, 3, 1});
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, more)));
    EXPECT_EQ(UISkillListSubWnd::m_blinkOn, 1);
    EXPECT_TRUE(raise(0).empty()) << "another skill during the blink";
    EXPECT_EQ(raise(2), std::vector<Bytes>{U16Bytes(0x0112, {8004})});
    list->OnDraw();
    // Past a second any message ends the blink.
    clock.Advance(1001);
    EXPECT_EQ(raise(0), std::vector<Bytes>{U16Bytes(0x0112, {kBite})});
    EXPECT_EQ(UISkillListSubWnd::m_blinkOn, 0);
    EXPECT_EQ(UISkillListSubWnd::m_lastRaisedSkill, kBite);
    // A clock that went back ends it too.
    UISkillListSubWnd::m_blinkOn = 1;
    UISkillListSubWnd::m_lastChangeTime = 500000;
    list->OnMouseHover(100, 40);
    EXPECT_EQ(UISkillListSubWnd::m_blinkOn, 0);
    // No points: no raise, and a row past the end raises nothing.
    g_session.m_homunSkillPoints = 0;
    EXPECT_TRUE(raise(0).empty());
    g_session.m_homunSkillPoints = 1;
    EXPECT_TRUE(raise(6).empty());

    // Use: a self skill goes out on the homunculus at its use level; passive,
    // unlearned and selection-less uses send nothing.
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, kHomunRows)));
    g_session.SetHomunSkillUseLevel(kBite, 2);
    const struct {
        int row;
        bool byDoubleClick;
        std::vector<Bytes> sent;
    } uses[] = {
        {0, false, {UseRequest(2, kBite, kHomunId)}},
        {0, true, {UseRequest(2, kBite, kHomunId)}},
        {1, false, {}},   // passive, no SP
        {2, true, {}},    // not learned
        {-1, false, {}},  // nothing selected
    };
    for (const auto& u : uses) {
        SCOPED_TRACE(u.row);
        const std::vector<Bytes> sent = Packets([&] {
            list->OnLBtnDown(150, u.row < 0 ? 17 + 32 * 6 : 17 + 32 * u.row + 31);
            EXPECT_EQ(list->m_curItem, u.row);
            if (u.byDoubleClick) list->OnLBtnDblClk(150, 17 + 32 * u.row);
            else list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        });
        EXPECT_EQ(sent, u.sent);
    }
}

TEST_F(SkillListSub, ASkillOfTargetKindFourteenIsUsedThroughTheTextInput) {
    constexpr int kCall = 8006;
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, {{kCall, 14, 1, 5, 0}})));
    UISkillListSubWnd* list = Make(WID_HOMUNSKILLLIST);
    ASSERT_NE(list, nullptr);
    const std::vector<Bytes> sent = Packets([&] {
        list->OnLBtnDown(150, 17 + 31);
        ASSERT_EQ(list->m_curItem, 0);
        list->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
    });
    EXPECT_TRUE(sent.empty());
    auto* input = dynamic_cast<UISkillTextInputWnd*>(windowMgr.GetWindow(WID_SKILLTEXTINPUT));
    ASSERT_NE(input, nullptr);
    EXPECT_EQ(input->m_skillId, kCall);
}

TEST_F(SkillListSub, UseLevelsAreHeldWithinTheLearnedLevel) {
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, kHomunRows)));
    ASSERT_TRUE(Dispatch(SkillListPacket(0x029d, kMerRows)));
    // Stored levels of 0 and above the learned one are reset at the rebuild.
    g_session.SetHomunSkillUseLevel(kBite, 0);
    g_session.SetMerSkillUseLevel(kRally, 9);
    UISkillListSubWnd* homun = Make(WID_HOMUNSKILLLIST);
    UISkillListSubWnd* mer = Make(WID_MERSKILLLIST);
    ASSERT_TRUE(homun && mer);
    EXPECT_EQ(g_session.GetHomunSkillUseLevel(kBite), 3);
    EXPECT_EQ(g_session.GetMerSkillUseLevel(kRally), 2);
    const struct {
        int command, bite;
    } steps[] = {{UISkillListSubWnd::kLevelUpId, 3}, {UISkillListSubWnd::kLevelDownId, 2},
                 {UISkillListSubWnd::kLevelDownId, 1}, {UISkillListSubWnd::kLevelDownId, 1},
                 {UISkillListSubWnd::kLevelUpId, 2}};
    for (const auto& s : steps) {
        homun->SendMsg(nullptr, UM_COMMAND, s.command, 0, 0);
        EXPECT_EQ(g_session.GetHomunSkillUseLevel(kBite), s.bite) << s.command;
        homun->OnDraw();
    }
    EXPECT_EQ(g_session.GetMerSkillUseLevel(kRally), 2) << "each list keeps its own levels";
    // The use request carries the chosen level.
    homun->OnLBtnDown(150, 20);
    EXPECT_EQ(Packets([&] { homun->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0); }),
              std::vector<Bytes>{UseRequest(2, kBite, kHomunId)});
    mer->OnLBtnDown(150, 20);
    EXPECT_EQ(Packets([&] { mer->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0); }),
              std::vector<Bytes>{UseRequest(2, kRally, kMerId)});
    // An arrow of a row past the end changes nothing.
    homun->SendMsg(nullptr, UM_COMMAND, UISkillListSubWnd::kLevelUpId + 6, 0, 0);
    EXPECT_EQ(homun->ShownUseLevel(homun->RowAt(0)), 2);
    // A stored level above the learned one is shown as the learned one.
    g_session.SetHomunSkillUseLevel(kBite, 7);
    EXPECT_EQ(homun->ShownUseLevel(homun->RowAt(0)), 3);
}

TEST_F(SkillListSub, TheWindowSizesOnItsGrid) {
    UISkillListSubWnd* list = Make(WID_HOMUNSKILLLIST);
    ASSERT_NE(list, nullptr);
    const struct {
        int w, h, width, height, rows;
    } cases[] = {
        {240, 120, 248, 120, 2}, {260, 152, 280, 152, 3}, {320, 300, 312, 280, 7}, {100, 50, 248, 120, 2},
        {290, 250, 280, 248, 6}, {312, 280, 312, 280, 7},
    };
    for (const auto& c : cases) {
        list->SendMsg(nullptr, UM_RESIZE, UIResizer::kBottom, c.w, c.h);
        EXPECT_EQ(list->m_w, c.width) << c.w;
        EXPECT_EQ(list->m_h, c.height) << c.h;
        EXPECT_EQ(list->m_visibleRows, c.rows) << c.h;
        EXPECT_EQ(list->m_resizer->m_x, c.width - 15);
        EXPECT_EQ(list->m_useButton->m_x, c.width - 107);
        EXPECT_EQ(list->m_closeButton->m_y, c.height - 24);
        EXPECT_EQ(list->m_scrollBar->m_h, c.height - 38);
        list->OnDraw();
    }
    // Another grip's value changes nothing.
    list->SendMsg(nullptr, UM_RESIZE, UIResizer::kRight, 248, 120);
    EXPECT_EQ(list->m_w, 312);
    // The place and size last for the run: the record keeps them.
    list->Move(100, 60);
    windowMgr.DeleteWindow(WID_HOMUNSKILLLIST);
    Frame();
    EXPECT_EQ(HOMUNSKILLLISTWNDINFO.x, 100);
    EXPECT_EQ(HOMUNSKILLLISTWNDINFO.h, 280);
    list = Make(WID_HOMUNSKILLLIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_x, 100);
    EXPECT_EQ(list->m_h, 280);
}

TEST_F(SkillListSub, MoreSkillsThanFitScrollAndTheWheelMovesThreeRows) {
    std::vector<Row> rows;
    for (int i = 0; i < 12; ++i) rows.push_back({8001 + i, 4, 1, 5, 1});
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, rows)));
    g_session.m_homunSkillPoints = 1;
    UISkillListSubWnd* list = Make(WID_HOMUNSKILLLIST);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->m_isScrollShown, 1);
    list->OnWheel(-120);
    EXPECT_EQ(list->m_firstRow, 3);
    EXPECT_EQ(Packets([&] { list->SendMsg(nullptr, UM_COMMAND, UISkillListSubWnd::kSkillUpId, 0, 0); }),
              std::vector<Bytes>{U16Bytes(0x0112, {8004})});
    list->OnWheel(120);
    list->OnWheel(120);
    EXPECT_EQ(list->m_firstRow, 0);
    list->SendMsg(nullptr, UM_SCROLLPAGEDOWN, 0, 0, 0);
    list->SendMsg(nullptr, UM_SCROLLPAGEDOWN, 0, 0, 0);
    EXPECT_EQ(list->m_firstRow, 7) << "held at the last full page";
    EXPECT_EQ(list->HitTest(150, 17), 7);
    list->OnDraw();
}

TEST_F(SkillListSub, IconsDragLearnedActiveSkillsAndTheMenuOpensTheDescription) {
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, kHomunRows)));
    g_session.SetHomunSkillUseLevel(kBite, 2);
    UISkillListSubWnd* list = Make(WID_HOMUNSKILLLIST);
    ASSERT_NE(list, nullptr);
    const struct {
        int x, row, kind, id, level;
    } drags[] = {
        {50, 0, 8, kBite, 2},  // on the icon
        {100, 0, 0, 0, 0},     // on the name: selects only
        {50, 1, 0, 0, 0},      // passive
        {50, 2, 0, 0, 0},      // not learned
    };
    EXPECT_TRUE(GameBodyMode::RunBody([&](CGameMode& game) {
        for (const auto& d : drags) {
            game.m_dragInfo = DragInfo{};
            list->OnLBtnDown(d.x, 17 + 32 * d.row + 5);
            EXPECT_EQ(list->m_curItem, d.row);
            EXPECT_EQ(game.m_dragInfo.m_dragType, d.kind) << d.x << " " << d.row;
            EXPECT_EQ(game.m_dragInfo.m_dragIndex, d.id) << d.x << " " << d.row;
            EXPECT_EQ(game.m_dragInfo.m_dragSkillLevel, d.level) << d.x << " " << d.row;
        }
    }));

    auto* describe = KeepWindow<Probe>(WID_SKILLDESCRIBE);
    list->OnRBtnDown(150, 17 + 5);
    list->OnRBtnUp(150, 17 + 5);
    auto* menu = dynamic_cast<UIPopupMenuWnd*>(windowMgr.GetWindow(WID_POPUPMENU));
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(list->m_menuItems.size(), 1u);
    EXPECT_EQ(list->m_menuItems[0].m_text, GetMsgString(322));
    list->SendMsg(nullptr, UISkillListSubWnd::UM_MENUSELECTED, 0, 0, 0);
    list->SendMsg(nullptr, UISkillListSubWnd::UM_MENUSELECTED, 5, 0, 0);  // no such entry
    ASSERT_EQ(describe->got.size(), 1u);
    EXPECT_EQ(describe->got[0], (std::pair<int, std::intptr_t>{61, kBite}));
    // Without a selection no menu opens.
    list->OnRBtnDown(150, 17 + 32 * 4);
    list->OnRBtnUp(150, 17 + 32 * 4);
    EXPECT_TRUE(list->m_menuItems.empty());
}

TEST_F(SkillListSub, SkillListPacketsCutShortOrTooLongLeaveBothListsWhole) {
    ASSERT_TRUE(Dispatch(SkillListPacket(0x0235, kHomunRows)));
    ASSERT_TRUE(Dispatch(SkillListPacket(0x029d, kMerRows)));
    UISkillListSubWnd* homun = Make(WID_HOMUNSKILLLIST);
    UISkillListSubWnd* mer = Make(WID_MERSKILLLIST);
    ASSERT_TRUE(homun && mer);
    const std::vector<Bytes> packets = {SkillListPacket(0x0235, kHomunRows), SkillListPacket(0x029d, kMerRows),
                                        SkillUpdatePacket(0x0239, kBite, 5, 1),
                                        SkillUpdatePacket(0x029e, kRally, 5, 1)};
    for (const Bytes& whole : packets) {
        for (std::size_t n = 0; n < whole.size(); ++n) {
            Dispatch(Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
            homun->OnDraw();
            mer->OnDraw();
        }
        // A stated length that cuts the last record, and bytes past it.
        Bytes longer = whole;
        longer.resize(whole.size() + 3, 0x41);
        if ((whole[2] | (whole[3] << 8)) == static_cast<int>(whole.size()))
            longer[2] = static_cast<std::uint8_t>(longer.size());
        Dispatch(longer);
        homun->OnDraw();
        mer->OnDraw();
    }
    EXPECT_EQ(List(WID_HOMUNSKILLLIST), homun);
    EXPECT_EQ(List(WID_MERSKILLLIST), mer);
    // The lists read whole records only.
    EXPECT_EQ(g_session.m_homunSkillList.size(), kHomunRows.size());
    EXPECT_EQ(g_session.m_merSkillList.size(), kMerRows.size());
    EXPECT_EQ(Ids(mer), (std::vector<int>{kRally, kGuard}));
}

}  // namespace
