// The quest list as the manager makes it: the filter tabs, the row walk under
// a point, the selection, folding with its record, the detail window, and
// the switch request the window sends to the connection itself.
#include <gtest/gtest.h>

#include "net/Connection.h"
#include "res/core/ByteReader.h"
#include "session/SessionRecords.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tests/wnd/item/ItemWndFixture.h"
#include "wnd/item/UIQuestWnd.h"

using namespace item_test;

namespace {

class QuestList : public ItemWndFixture {
protected:
    void SetUp() override {
        ItemWndFixture::SetUp();
        SetDefaultWndInfo(WndInfoKind::Quest, &QUESTWNDINFO);
        g_session.m_questList.clear();
        // Quests 11, 13 and 15 are active, 12 and 14 not.
        for (int id = 11; id <= 15; ++id) {
            QuestInfo quest;
            quest.questId = id;
            quest.active = id % 2;
            g_session.m_questList.push_back(quest);
        }
    }
    void TearDown() override {
        g_session.m_questList.clear();
        ItemWndFixture::TearDown();
    }
    static UIQuestWnd* Quests() {
        auto* quests = dynamic_cast<UIQuestWnd*>(windowMgr.MakeWindow(WID_QUEST));
        EXPECT_NE(quests, nullptr);
        return quests;
    }
};

TEST_F(QuestList, TheRowWalkFindsTheQuestUnderAPoint) {
    struct Case {
        int filter, y, startRow, quest;  // 0: none
    };
    const Case cases[] = {
        {0, 25, 0, 11}, {0, 65, 0, 13}, {0, 105, 0, 15}, {0, 145, 0, 0},  {0, 5, 0, 11},   {0, -30, 0, 11},
        {1, 25, 0, 12}, {1, 65, 0, 14}, {1, 105, 0, 0},  {2, 145, 0, 14}, {2, 999, 0, 14}, {2, 25, 2, 13},
    };
    InGame([&](CGameMode&) {
        UIQuestWnd* quests = Quests();
        ASSERT_EQ(quests->m_rows, 4);  // the default 200 high becomes 206 with four rows
        for (const Case& c : cases) {
            quests->SendMsg(nullptr, UM_TABCHANGED, c.filter, 0, 0);
            quests->m_startRow = c.startRow;
            const QuestInfo* quest = quests->QuestAt(c.y);
            EXPECT_EQ(quest ? quest->questId : 0, c.quest) << c.filter << " " << c.y;
        }
    });
}

TEST_F(QuestList, SelectingFoldingAndTheRecord) {
    InGame([&](CGameMode&) {
        UIQuestWnd* quests = Quests();
        quests->OnLBtnDown(150, 65);
        EXPECT_EQ(quests->m_selectedQuest, 13);
        quests->OnLBtnDown(150, 185);  // below the last active quest: nothing changes
        EXPECT_EQ(quests->m_selectedQuest, 13);
        quests->SendMsg(nullptr, UM_COMMAND, ID_OK, 0, 0);
        EXPECT_NE(windowMgr.GetWindow(WID_QUESTDETAIL), nullptr);
        quests->SendMsg(nullptr, UM_TABCHANGED, 2, 0, 0);
        const int height = quests->m_h;
        quests->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(quests->m_h, 17);
        quests->StoreInfo();
        EXPECT_EQ(QUESTWNDINFO.h, 17);
        EXPECT_EQ(QUESTWNDINFO.orgHeight, height);
        EXPECT_EQ(QUESTWNDINFO.curTab, 2);
    });
    windowMgr.RemoveAllWindows();
    InGame([&](CGameMode&) {  // the next opening starts folded on the same tab
        UIQuestWnd* quests = Quests();
        EXPECT_EQ(quests->m_h, 17);
        EXPECT_EQ(quests->m_filter, 2);
        quests->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
        EXPECT_EQ(quests->m_h, QUESTWNDINFO.orgHeight);
    });
    QUESTWNDINFO.curTab = 7;  // a stored tab outside the three
    QUESTWNDINFO.h = QUESTWNDINFO.orgHeight;
    windowMgr.RemoveAllWindows();
    InGame([&](CGameMode&) { EXPECT_EQ(Quests()->m_filter, 2); });
}

TEST_F(QuestList, ResizeAndAQuestLeavingItsTab) {
    struct Case {
        int w, h, width, height;
    };
    const Case cases[] = {{100, 100, 248, 166}, {400, 999, 312, 366}, {280, 239, 280, 206}, {280, 240, 280, 246}};
    InGame([&](CGameMode&) {
        UIQuestWnd* quests = Quests();
        for (const Case& c : cases) {
            quests->SendMsg(nullptr, UM_RESIZE, 7, c.w, c.h);
            EXPECT_EQ(quests->m_w, c.width) << c.w;
            EXPECT_EQ(quests->m_h, c.height) << c.h;
            EXPECT_EQ(quests->m_rows, (c.height - 40) / 40);
        }
        quests->SendMsg(nullptr, UM_RESIZE, 7, 280, 200);
        EXPECT_EQ(quests->QuestAt(105)->questId, 15);
        g_session.m_questList.back().active = 0;
        quests->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
        EXPECT_EQ(quests->QuestAt(105), nullptr);
    });
}

// Right-clicking an active quest asks to make it inactive (0), an inactive one
// active (1); a click below the last quest sends nothing.
TEST_F(QuestList, RightClicksSendTheSwitchToTheServer) {
    ASSERT_TRUE(InitWinsock());
    ScriptedPeer zone("zone", 4096);
    const auto expect = [](std::uint32_t id, int state) {
        return [id, state](ByteReader& r) {
            const std::uint32_t quest = r.U32();
            const int wanted = r.U8();
            return !r.Failed() && r.Remaining() == 0 && quest == id && wanted == state;
        };
    };
    zone.Run(PeerScript()
                 .Accept()
                 .Expect(0x02b6, expect(13, 0), "quest 13 made inactive")
                 .Expect(0x02b6, expect(12, 1), "quest 12 made active")
                 .Expect(0x02b6, expect(14, 1), "quest 14 made active")
                 .WaitForClose());
    ASSERT_TRUE(CConnection::GetInstance()->Connect(zone.Address()));
    InGame([&](CGameMode&) {
        UIQuestWnd* quests = Quests();
        quests->OnRBtnDown(150, 65);
        EXPECT_EQ(quests->m_selectedQuest, 13);
        quests->OnRBtnDown(150, 145);  // no fourth active quest
        quests->SendMsg(nullptr, UM_TABCHANGED, 1, 0, 0);
        quests->OnRBtnDown(150, 8);  // above the first row: the first row, quest 12
        quests->OnRBtnDown(150, 65);
        EXPECT_EQ(quests->m_selectedQuest, 14);
    });
    CConnection::GetInstance()->FlushSend();
    CConnection::GetInstance()->Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    ExitWinsock();
}

}  // namespace
