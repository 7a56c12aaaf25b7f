// The whole program on the real device against a scripted zone server, the
// character windows used as a player uses them: Alt+V unfolds the basic
// information window, Alt+Q opens the equipment window with the status window
// below it, a click on the strength arrow asks the server for a point (the
// server checks the request), and the server's answer shows in the status
// window; the skill button opens the skill tree, F12 shows the shortcut bar
// and a skill dragged from the tree onto the bar goes to the server (checked
// there too) and shows in the bar. Each step's frame is kept as a screenshot.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "tests/game/PlayMouse.h"
#include "tests/game/ZoneRun.h"
#include "tests/wnd/item/ItemPlay.h"
#include "tools/writers/SessionDataWriter.h"
#include "ui/WndInfo.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UILabel.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "wnd/char/UIShortcutWnd.h"
#include "wnd/char/UISkillListWnd.h"
#include "wnd/char/UIStatusWnd.h"

namespace {

using namespace zonerun;
using namespace item_play;

constexpr std::uint32_t kUser = 0x01020304;
constexpr int kCleave = 7, kCleaveLevel = 3, kBarSlot = 2;
constexpr int kStr = 13, kAgi = 14, kStatPoints = 9, kStrCost = 32;
constexpr std::uint32_t kCleaveIcon = 0xE07050;  // the sample skin's Cleave icon
const std::vector<int> kPassOver = {0x0089, 0x007e, 0x007d};
// The peer's whole script ends by then whatever happens; only a hang comes near it.
constexpr int kPeerDeadlineMs = 600000;

// Alt while a key is pressed; the manager reads the modifiers through this.
bool g_altHeld = false;
bool HeldKey(int key) { return key == 18 && g_altHeld; }

// A key press as the main window hands it to the manager.
void PressKey(unsigned key, bool alt) {
    g_altHeld = alt;
    windowMgr.HandleKey(key, 1, true);
    g_altHeld = false;
}

// [2..3] status points, then value and raise cost of STR..LUK, then the derived values 41-54.
PeerBytes FullStatus() {
    PeerBytes body;
    PutU16(body, 7);
    for (int v : {5, 2, 6, 2, 4, 2, 3, 2, 7, 2, 2, 9}) body.push_back(static_cast<std::uint8_t>(v));
    for (int v : {20, 5, 3, 8, 10, 2, 4, 1, 30, 12, 1, 3, 1500, 0}) PutU16(body, static_cast<std::uint16_t>(v));
    return PeerPacket(0x00bd, body);
}

// One record of the skill list: id, target type, level, SP cost, range, name, upgradable.
PeerBytes SkillList() {
    PeerBytes body;
    PutU16(body, kCleave);
    PutU32(body, 1);
    PutU16(body, kCleaveLevel);
    PutU16(body, 10);
    PutU16(body, 1);
    const PeerBytes name = FieldText("", 24);
    body.insert(body.end(), name.begin(), name.end());
    body.push_back(0);
    return PeerPacket(0x010f, body);
}

PeerBytes StatusValue(int packet, int id, int value) {
    PeerBytes body;
    PutU16(body, static_cast<std::uint16_t>(id));
    PutU32(body, static_cast<std::uint32_t>(value));
    return PeerPacket(packet, body);
}

// The raise's answer: status id, raised, the new value.
PeerBytes StatusUpAck(int id, int value) { return PeerPacket(0x00bc, {static_cast<std::uint8_t>(id), 0, 1,
                                                                       static_cast<std::uint8_t>(value)}); }

PeerBytes StatCost(int id, int cost) {
    return PeerPacket(0x00be, {static_cast<std::uint8_t>(id), 0, static_cast<std::uint8_t>(cost)});
}

// The centre of a child control on the screen.
void CentreOf(UIWindow* control, int* x, int* y) {
    *x = *y = 0;
    control->GetGlobalCoor(x, y);
    *x += control->m_w / 2;
    *y += control->m_h / 2;
}

// Pixels near black where one status row's base value is and not in the other row's.
int StatRowsDiffer(const Readback& frame, UIWindow* status, int rowA, int rowB) {
    int x = 0, y = 0;
    status->GetGlobalCoor(&x, &y);
    const int* rows = UIStatusWnd::kRowY;
    return CountNearDiffering(frame, x + 36, y + rows[rowA] - 2, frame, x + 36, y + rows[rowB] - 2, 43, 16, 0x000000);
}

TEST(CharWindowsPlay, OpenTheWindowsRaiseAStatAndPutASkillOnTheBar) {
    PrepareZonePlay(kUser);
    WriteSkin();
    CScriptMgr* scripts = g_session.GetScriptMgr();
    const auto files = SampleSessionFiles("jellop");
    for (const char* name : {"Lua Files\\HotKey.lua", "Lua Files\\SkillInfoz\\jobinheritlist.lua",
                             "Lua Files\\SkillInfoz\\skilltreeview.lua"})
        ASSERT_TRUE(scripts->RunText(name, files.at(name).c_str(), files.at(name).size())) << name;
    // The sample's texts are of the Korean service's code page.
    g_serviceType = kServiceKorea;
    CClientInfo::SelectLanguage();
    g_session.m_job = 1;
    g_session.SetPlayerName("Mira");
    g_session.m_baseLevel = 12;
    g_session.m_jobLevel = 5;
    g_session.m_isSimpleSkillWnd = 0;
    g_session.m_bShowSkillDescript = 0;
    // Where the windows open: the basic window folded at the top left, the equipment window
    // at the top right with the status window below it, the skill tree over the middle and
    // the bar under the tree.
    BASICINFOWNDINFO = WndInfo{0, 0, 220, UIBasicInfoWnd::kCompactHeight};
    EQUIPWNDINFO.x = 360, EQUIPWNDINFO.y = 0, EQUIPWNDINFO.w = 280, EQUIPWNDINFO.h = EQUIPWNDINFO.orgHeight = 167;
    EQUIPWNDINFO.show = 0;
    SKILLLISTWNDINFO.x = 80, SKILLLISTWNDINFO.y = 40, SKILLLISTWNDINFO.w = 280, SKILLLISTWNDINFO.h = 240;
    SKILLLISTWNDINFO.show = 0;
    SHORTCUTWNDINFO.x = 10, SHORTCUTWNDINFO.y = 444, SHORTCUTWNDINFO.w = 280, SHORTCUTWNDINFO.h = 33;
    SHORTCUTWNDINFO.show = 0;

    ScriptedPeer zone("zone", kPeerBuffers);
    zone.Run(EnterGameZone()
                 .SendTogether({FullStatus(), SkillList(), StatusValue(0x00b0, 6, 200), StatusValue(0x00b0, 5, 150),
                                StatusValue(0x00b0, 8, 60), StatusValue(0x00b0, 7, 40),
                                StatusValue(0x00b0, 25, 2000), StatusValue(0x00b0, 24, 300),
                                StatusValue(0x00b1, 20, 12345)})
                 .ExpectPassingOver(0x00bb, kPassOver,
                                    [](ByteReader& r) {
                                        const int stat = r.U16(), amount = r.U8();
                                        return !r.Failed() && r.Remaining() == 0 && stat == kStr && amount == 1;
                                    },
                                    "strength up by one")
                 .SendTogether({StatusUpAck(kStr, 6), StatusValue(0x00b0, kStatPoints, 5), StatCost(kStrCost, 3)})
                 .ExpectPassingOver(0x02ba, kPassOver,
                                    [](ByteReader& r) {
                                        const int slot = r.U16(), kind = r.U8();
                                        const std::uint32_t id = r.U32();
                                        const int level = r.U16();
                                        return !r.Failed() && r.Remaining() == 0 && slot == kBarSlot && kind == 1 &&
                                               id == kCleave && level == kCleaveLevel;
                                    },
                                    "Cleave into the bar's third slot")
                 .Serve(PeerReply()),  // what else the client sends is recorded until it closes
             kPeerDeadlineMs);

    WantedMouseSource mouse;
    RunPlay(zone, [&](CGameMode& mode, const Frames& frames) {
        LoadMsgStringTable();
        windowMgr.SetKeyDownReader(HeldKey);
        const RunFrames run = [&](int n) { frames([&] { return n-- <= 0; }); };
        const auto rest = [&] {  // the pointer off every window, once the last tool-tip is gone
            g_wanted = {630, 470, false, false};
            int n = 0;
            ASSERT_TRUE(frames([&] { return ++n > 3 && !mode.m_balloon; }));
        };
        Readback frame;
        ASSERT_TRUE(frames([] {
            return g_session.GetStatusValue(kStr) == 5 && g_session.GetSkill(kCleave).m_isValid &&
                   g_session.m_money == 12345;
        })) << zone.Error();

        // Alt+V unfolds the basic window, Alt+Q opens the equipment and status windows.
        auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.GetWindow(WID_BASICINFO));
        ASSERT_NE(basic, nullptr);
        ASSERT_FALSE(basic->IsExpanded());
        PressKey('V', true);
        EXPECT_TRUE(basic->IsExpanded());
        EXPECT_EQ(basic->m_nameLabel->m_fullText, "Mira");
        PressKey('Q', true);
        UIWindow* equip = windowMgr.GetWindow(WID_EQUIP);
        auto* status = dynamic_cast<UIStatusWnd*>(windowMgr.GetWindow(WID_STATUS));
        ASSERT_NE(equip, nullptr);
        ASSERT_NE(status, nullptr);
        EXPECT_EQ(status->m_x, equip->m_x);
        EXPECT_EQ(status->m_y, equip->m_y + equip->m_h) << "the status window hangs below";
        rest();
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(frame, "char-play-1-windows.bmp"));
        EXPECT_GT(StatRowsDiffer(frame, status, 0, 1), 0) << "strength 5 and agility 6";

        // A click on the strength arrow; the server's answer raises it to 6, as agility.
        int x = 0, y = 0;
        ASSERT_EQ(status->m_raiseButtons[0]->m_x, 79);
        CentreOf(status->m_raiseButtons[0], &x, &y);
        MouseClick(run, x, y);
        ASSERT_TRUE(frames([] { return g_session.GetStatusValue(kStatPoints) == 5 && g_session.GetStatusValue(kStrCost) == 3; }))
            << zone.Error();
        EXPECT_EQ(g_session.GetStatusValue(kStr), 6);
        EXPECT_EQ(status->m_raiseButtons[0]->m_x, 79) << "3 of 5 points pay for the next";
        EXPECT_EQ(status->m_raiseButtons[5]->m_x, -261) << "luck's 9 do not";
        rest();
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(frame, "char-play-2-raised.bmp"));
        EXPECT_EQ(StatRowsDiffer(frame, status, 0, 1), 0) << "strength shows 6, as agility";
        EXPECT_EQ(g_session.GetStatusValue(kAgi), 6);

        // The skill button opens the tree; F12 shows the bar below it.
        CentreOf(basic->m_menuButtons[1], &x, &y);
        MouseClick(run, x, y);
        auto* tree = dynamic_cast<UISkillListWnd*>(windowMgr.GetWindow(WID_SKILLLIST));
        ASSERT_NE(tree, nullptr);
        ASSERT_EQ(tree->FindEntry(kCleave, false).m_level, kCleaveLevel);
        ASSERT_EQ(tree->FindEntry(kCleave, false).m_treePos, 0);
        PressKey(VK_F12, false);
        auto* bar = dynamic_cast<UIShortcutWnd*>(windowMgr.GetWindow(WID_SHORTCUT));
        ASSERT_NE(bar, nullptr);
        ASSERT_EQ(bar->m_show, 1);
        rest();
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(frame, "char-play-3-tree.bmp"));
        int tx = 0, ty = 0, bx = 0, by = 0;
        tree->GetGlobalCoor(&tx, &ty);
        bar->GetGlobalCoor(&bx, &by);
        EXPECT_GT(CountNear(frame, tx + 76, ty + 44, 24, 24, kCleaveIcon, 24), 100) << "Cleave in the tree";
        const int slotX = bx + 5 + UIShortcutWnd::kColumnWidth * kBarSlot, slotY = by + 4;
        EXPECT_EQ(CountNear(frame, slotX, slotY, 24, 24, kCleaveIcon, 24), 0) << "an empty slot";

        // Cleave dragged from its cell onto the bar's third slot.
        ASSERT_EQ(windowMgr.WindowAt(slotX + 12, slotY + 12), bar);
        MouseDrag(run, tx + 88, ty + 50, slotX + 12, slotY + 12);
        EXPECT_EQ(mode.m_dragInfo.m_dragType, 0) << "the drop ends the drag";
        const ShortcutSlot kept = g_session.m_shortcutSlots[kBarSlot], shown = bar->m_slots[kBarSlot];
        EXPECT_EQ((std::vector<int>{kept.kind, static_cast<int>(kept.id), kept.level}),
                  (std::vector<int>{1, kCleave, kCleaveLevel}));
        EXPECT_EQ((std::vector<int>{shown.kind, static_cast<int>(shown.id), shown.level}),
                  (std::vector<int>{1, kCleave, kCleaveLevel}));
        ASSERT_TRUE(frames([&] { return zone.PacketsOf(0x02ba).size() == 1; })) << zone.Error();
        rest();
        ASSERT_TRUE(ZonePlaySetup::KeepFrame(frame, "char-play-4-shortcut.bmp"));
        EXPECT_GT(CountNear(frame, slotX, slotY, 24, 24, kCleaveIcon, 24), 100) << "Cleave on the bar";
        windowMgr.SetKeyDownReader(nullptr);
    });
    windowMgr.SetKeyDownReader(nullptr);

    // The server's record: one request of each, byte for byte.
    EXPECT_EQ(zone.PacketsOf(0x00bb), (std::vector<PeerBytes>{{0xbb, 0x00, kStr, 0, 1}}));
    EXPECT_EQ(zone.PacketsOf(0x02ba),
              (std::vector<PeerBytes>{{0xba, 0x02, kBarSlot, 0, 1, kCleave, 0, 0, 0, kCleaveLevel, 0}}));
}

}  // namespace
