// Under the real device: the basic-information window in both layouts, the
// own equipment window with the status window below it, drawn over the
// sample skin with session values; the frames are kept as artifacts.
#include "tests/wnd/char/CharWndFixture.h"

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "session/GuildInfo.h"
#include "tests/support/PixelProbe.h"
#include "tests/support/SampleDataRun.h"
#include "tests/ui/ScreenShot.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/char/UIEquipWnd.h"

namespace {

class CharWndScreen : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        m_service = g_serviceType;
        g_serviceType = 1;
        // The sample data's message texts, job names and skin.
        ASSERT_TRUE(AddSampleDataArchive("charwnd_sample")) << "makedata failed";
        LoadMsgStringTable();
        g_session.InitJobNameTable();
        g_session.SetPlayerName("Mira");
        g_session.m_job = 7;
        const int values[][2] = {{1, 4200}, {22, 9000}, {2, 300}, {23, 1200},    {5, 180},   {6, 800},   {7, 12},
                                 {8, 90},   {11, 42},   {55, 21}, {20, 1234567}, {24, 1400}, {25, 2600}, {9, 7},
                                 {13, 40},  {14, 25},   {15, 30}, {16, 9},       {17, 33},   {18, 101},  {32, 5},
                                 {33, 3},   {34, 4},    {35, 2},  {36, 4},       {37, 12},   {41, 120},  {42, 35},
                                 {43, 12},  {44, 18},   {45, 40}, {46, 22},      {47, 9},    {48, 4},    {49, 77},
                                 {50, 61},  {51, 1},    {52, 9},  {53, 1500}};
        for (const auto& v : values) g_session.SetStatusValue(v[0], v[1]);
        g_session.m_statBonus[0] = 5;
        g_session.m_statBonus[5] = 3;
        g_guildInfo.m_guildName = "Harbour Watch";
    }
    void TearDown() override {
        g_serviceType = m_service;
        g_guildInfo.m_guildName.clear();
        CharWndTest::TearDown();
    }
    int m_service = 0;
};

TEST_F(CharWndScreen, TheCharacterWindowsReachTheScreen) {
    ScreenShot screen;
    ASSERT_TRUE(screen.Start(640, 480));
    EQUIPWNDINFO.x = 300, EQUIPWNDINFO.y = 20, EQUIPWNDINFO.w = 280, EQUIPWNDINFO.h = 167;
    EQUIPWNDINFO.orgHeight = 167;
    auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.MakeWindow(WID_BASICINFO));
    ASSERT_NE(basic, nullptr);
    UIWindow* equip = windowMgr.MakeWindow(WID_EQUIP);
    ASSERT_NE(equip, nullptr);
    UIWindow* status = windowMgr.GetWindow(WID_STATUS);
    ASSERT_NE(status, nullptr);
    // The chat window the basic window shows would lie at the top here: the test's screen has no chat place.
    windowMgr.ShowWindow(WID_CHAT, 0);
    equip->Move(300, 60);
    Readback frame;
    ASSERT_TRUE(screen.Take("char-windows-expanded.bmp", &frame));
    // The expanded body's background and the status panel show; the lower 58 rows of
    // the basic window's surface do not, but its menu buttons do.
    EXPECT_NE(frame.At(100, 120) & 0xFFFFFF, 0u);
    EXPECT_NE(frame.At(status->m_x + 200, status->m_y + 95), 0u);
    EXPECT_NE(frame.At(20, 140) & 0xFFFFFF, 0u) << "a menu button";

    basic->SendMsg(nullptr, UM_COMMAND, ID_MINI, 0, 0);
    basic->OnLBtnDown(basic->m_w - 6, basic->m_h - 70);
    ASSERT_EQ(basic->m_secondDisplayFlag, 1);
    ASSERT_TRUE(screen.Take("char-windows-compact.bmp", &frame));
    EXPECT_NE(frame.At(20, 60) & 0xFFFFFF, 0u) << "the menu below the compact body";
}

}  // namespace
