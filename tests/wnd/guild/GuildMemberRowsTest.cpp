// The member page's rows as the window manager draws them: the job column
// by the member's sex for the services 5, 6 and 12 (the table's text for the
// others and for a job the sex's list leaves out), and the light green band
// under each connected member's row.
#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "engine/device/DibSurface.h"
#include "session/Session.h"
#include "tests/wnd/guild/GuildWndFixture.h"
#include "ui/controls/UILabel.h"
#include "wnd/guild/UIGuildMemberWnd.h"

using namespace guildtest;

namespace {

struct Row {
    int job, sex, online;
};

// 0x0154: one member record a row (hair style 1, level 10, name "M<i>").
Bytes MembersOf(const std::vector<Row>& rows) {
    Packet p(0x0154, true);
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const auto n = static_cast<std::uint32_t>(i);
        p.U32(100 + n).U32(200 + n).U16(1).U16(0);
        p.U16(static_cast<std::uint16_t>(rows[i].sex)).U16(static_cast<std::uint16_t>(rows[i].job)).U16(10);
        p.U32(0).U32(static_cast<std::uint32_t>(rows[i].online)).U32(0).Text("", 50);
        p.Text("M" + std::to_string(i), 24);
    }
    return p.Done();
}

class GuildMemberRows : public GuildWndFixture {
protected:
    void SetUp() override {
        GuildWndFixture::SetUp();
        g_session.InitJobNameTable();
        ASSERT_TRUE(Dispatch(GuildInfoPacket("Ardent")));
        ASSERT_TRUE(Dispatch(MyGuildPacket(false)));
    }
    void TearDown() override {
        g_serviceType = 0;
        GuildWndFixture::TearDown();
    }
    // The page made and drawn by the manager's frame pass.
    UIGuildMemberWnd* DrawnPage() {
        WithMode([] { windowMgr.MakeWindow(WID_GUILDMEMBER); });
        auto* page = dynamic_cast<UIGuildMemberWnd*>(windowMgr.GetWindow(WID_GUILDMEMBER));
        if (page) windowMgr.DrawWindows();
        return page;
    }
};

}  // namespace

TEST_F(GuildMemberRows, ThreeServicesNameTheJobByTheMembersSex) {
    constexpr int kMale = 1, kFemale = 0, kTableText = 0;
    const struct {
        int service, job, sex, msg;  // msg 0: the job-name table's text
    } cases[] = {
        {5, 0, kMale, 861},        {5, 0, kFemale, 874},    {6, 1, kMale, 862},     {6, 12, kFemale, 886},
        {12, 14, kMale, 958},      {12, 18, kFemale, 968},  {5, 19, kMale, 963},    {5, 19, kFemale, kTableText},
        {6, 20, kFemale, 969},     {6, 20, kMale, kTableText}, {12, 23, kFemale, 1116}, {5, 4001, kMale, 970},
        {6, 4007, kFemale, 983},   {12, 4013, kMale, 989},  {5, 4017, kFemale, 1004}, {6, 4020, kMale, 1001},
        {6, 4020, kFemale, kTableText}, {12, 4021, kFemale, 1007}, {5, 4046, kMale, 1117}, {6, 4048, kFemale, 1120},
        {12, 4049, kMale, 1121},   {0, 0, kMale, kTableText}, {1, 4001, kFemale, kTableText},
        {4, 12, kMale, kTableText},
    };
    for (const auto& c : cases) {
        const std::string what =
            "service " + std::to_string(c.service) + " job " + std::to_string(c.job) + " sex " + std::to_string(c.sex);
        windowMgr.RemoveAllWindows();
        g_serviceType = c.service;
        ASSERT_TRUE(Dispatch(MembersOf({{c.job, c.sex, 1}}))) << what;
        UIGuildMemberWnd* page = DrawnPage();
        ASSERT_NE(page, nullptr) << what;
        const char* table = g_session.GetJobResName(c.job);
        ASSERT_NE(table, nullptr) << what;
        const std::string expected = c.msg ? GetMsgString(c.msg) : table;
        ASSERT_TRUE(c.msg == 0 || expected != table) << what << ": the message must differ from the table's text";
        EXPECT_EQ(page->m_jobLabel[0]->m_fullText, expected) << what;
    }
}

TEST_F(GuildMemberRows, AConnectedMembersRowIsBandedInLightGreen) {
    ASSERT_TRUE(Dispatch(MembersOf({{1, 1, 1}, {1, 1, 0}, {2, 0, 1}})));
    UIGuildMemberWnd* page = DrawnPage();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->m_surface, nullptr);
    ASSERT_NE(page->m_surface->GetPixels(), nullptr);
    const auto pixel = [&](int x, int y) {
        return page->m_surface->GetPixels()[y * static_cast<int>(page->m_surface->GetWidth()) + x] & 0xFFFFFF;
    };
    // Red 226, green 255, blue 228 across the row (below the head and the texts), row r's text at 84 + 35 r.
    constexpr std::uint32_t kBand = 0xE2FFE4;
    for (int x : {6, 30, 200, page->m_w - 20}) {
        EXPECT_EQ(pixel(x, 84 + 28), kBand) << "connected, x " << x;
        EXPECT_NE(pixel(x, 84 + 35 + 28), kBand) << "not connected, x " << x;
        EXPECT_EQ(pixel(x, 84 + 70 + 28), kBand) << "connected, x " << x;
    }
}
