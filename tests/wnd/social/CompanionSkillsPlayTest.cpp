// The whole program on the real device against a scripted zone server: the
// server's homunculus information and skill list fill the homunculus's skill
// window, a click on a raise button goes to the server (checked there), the
// server's answer raises the skill in the window, the right arrow picks the
// new use level, and the use button sends the skill on the homunculus at that
// level (checked there too). Each step's frame is kept as a screenshot.
#include <gtest/gtest.h>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "tests/game/PlayMouse.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "wnd/social/UISkillListSubWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304, kHomun = 0x00A0B0C0;
constexpr int kBite = 8001, kSoothe = 8002;  // the sample's homunculus skills; Bite is used at a chosen level
constexpr std::uint32_t kBiteIcon = 0xE0B050;
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x007d};
constexpr int kPeerDeadlineMs = 600000;

// 0x022e: name, then the homunculus's values; its skill points at offset 67.
PeerBytes HomunInfo(int points) {
    PeerBytes body = FieldText("Bud", 24);
    body.resize(69, 0);
    body[65] = static_cast<std::uint8_t>(points);
    return PeerPacket(0x022e, body);
}

// 0x0235: Bite learned at level 1 and raisable, Soothe not learned but raisable.
PeerBytes HomunSkills() {
    PeerBytes body;
    for (const int id : {kBite, kSoothe}) {
        PutU16(body, static_cast<std::uint16_t>(id));
        PutU32(body, id == kBite ? 4 : 0);
        PutU16(body, id == kBite ? 1 : 0);
        PutU16(body, 8);
        PutU16(body, 1);
        const PeerBytes name = FieldText("", 24);
        body.insert(body.end(), name.begin(), name.end());
        body.push_back(1);
    }
    return PeerPacket(0x0235, body);
}

// 0x0239: id, level, SP cost, range, upgradable.
PeerBytes BiteRaised() {
    PeerBytes body;
    for (const int v : {kBite, 2, 8, 1}) PutU16(body, static_cast<std::uint16_t>(v));
    body.push_back(1);
    return PeerPacket(0x0239, body);
}

void CentreOf(UIWindow* control, int* x, int* y) {
    *x = *y = 0;
    control->GetGlobalCoor(x, y);
    *x += control->m_w / 2;
    *y += control->m_h / 2;
}

TEST(CompanionSkillsPlay, RaiseAHomunculusSkillChooseItsLevelAndUseIt) {
    PrepareZonePlay(kUser);
    WriteSkin();
    g_serviceType = kServiceKorea;
    CClientInfo::SelectLanguage();
    // The window over the middle of the screen.
    HOMUNSKILLLISTWNDINFO.x = 180, HOMUNSKILLLISTWNDINFO.y = 120, HOMUNSKILLLISTWNDINFO.w = 280;
    HOMUNSKILLLISTWNDINFO.h = 184;
    UISkillListSubWnd::m_blinkOn = 0;
    UISkillListSubWnd::m_lastChangeTime = 0;

    ScriptedPeer zone("zone", kPeerBuffers);
    zone.Run(EnterGameZone()
                 .SendTogether({HomunInfo(2), HomunSkills()})
                 .ExpectPassingOver(0x0112, kPassOver,
                                    [](ByteReader& r) {
                                        const int skill = r.U16();
                                        return !r.Failed() && r.Remaining() == 0 && skill == kBite;
                                    },
                                    "Bite raised")
                 .SendTogether({BiteRaised(), HomunInfo(1)})
                 .ExpectPassingOver(0x0438, kPassOver,
                                    [](ByteReader& r) {
                                        const int level = r.U16(), skill = r.U16();
                                        const std::uint32_t target = r.U32();
                                        return !r.Failed() && r.Remaining() == 0 && level == 2 && skill == kBite &&
                                               target == kHomun;
                                    },
                                    "Bite used at level 2 on the homunculus")
                 .Serve(PeerReply()),
             kPeerDeadlineMs);

    WantedMouseSource mouse;
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        g_session.InitJobNameTable();  // sizes the use-level tables
        const RunFrames run = [&](int n) { frames([&] { return n-- <= 0; }); };
        const auto rest = [&] {
            g_wanted = {630, 470, false, false};
            int n = 0;
            ASSERT_TRUE(frames([&] { return ++n > 3 && !mode.m_balloon; }));
        };
        ASSERT_TRUE(frames([] { return g_session.m_homunSkillPoints == 2 && g_session.m_homunSkillList.size() == 2; }))
            << zone.Error();
        g_session.m_homunId = static_cast<int>(kHomun);
        auto* list = dynamic_cast<UISkillListSubWnd*>(windowMgr.MakeWindow(WID_HOMUNSKILLLIST));
        ASSERT_NE(list, nullptr);
        ASSERT_EQ(list->m_skills.size(), 2u);
        EXPECT_EQ(list->m_h, 184);
        EXPECT_EQ(g_session.GetHomunSkillUseLevel(kBite), 1) << "set to the learned level";
        rest();
        Readback frame;
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(frame, "companion-skills-1-list.bmp"));
        EXPECT_GT(CountNear(frame, list->m_x + 44, list->m_y + 17 + 4, 24, 24, kBiteIcon, 24), 100) << "Bite's icon";

        // The raise button of Bite's row; the server's answer raises it to 2.
        int x = 0, y = 0;
        ASSERT_EQ(list->m_skillUpButtons[0]->m_x, 78);
        CentreOf(list->m_skillUpButtons[0], &x, &y);
        MouseClick(run, x, y);
        ASSERT_TRUE(frames([&] { return g_session.m_homunSkillPoints == 1 && list->RowAt(0).m_level == 2; }))
            << zone.Error();
        EXPECT_EQ(g_session.GetHomunSkillUseLevel(kBite), 1) << "a chosen level stays while it fits";

        // The right arrow, then the row and the use button.
        CentreOf(list->m_useLevelUpButtons[0], &x, &y);
        MouseClick(run, x, y);
        EXPECT_EQ(g_session.GetHomunSkillUseLevel(kBite), 2);
        MouseClick(run, list->m_x + 150, list->m_y + 17 + 10);
        EXPECT_EQ(list->m_curItem, 0);
        rest();
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(frame, "companion-skills-2-raised.bmp"));
        CentreOf(list->m_useButton, &x, &y);
        MouseClick(run, x, y);
        ASSERT_TRUE(frames([&] { return zone.PacketsOf(0x0438).size() == 1; })) << zone.Error();
    });

    // The server's record, byte for byte.
    EXPECT_EQ(zone.PacketsOf(0x0112), (std::vector<PeerBytes>{{0x12, 0x01, 0x41, 0x1f}}));
    EXPECT_EQ(zone.PacketsOf(0x0438),
              (std::vector<PeerBytes>{{0x38, 0x04, 2, 0, 0x41, 0x1f, 0xC0, 0xB0, 0xA0, 0x00}}));
}

}  // namespace
