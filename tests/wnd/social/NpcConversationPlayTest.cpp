// A whole NPC conversation against the scripted zone server, driven through
// the windows the window manager makes: the say text and "next", the menu,
// the number input and "close"; every answer is checked on the wire.
#include <gtest/gtest.h>

#include <functional>

#include "app/config/MsgStringTable.h"
#include "app/mode/ModeMgr.h"
#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "net/Connection.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "tests/wnd/social/SocialPlay.h"
#include "ui/controls/UIEditBox.h"
#include "ui/controls/UIListBox.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/social/UIChooseWnd.h"
#include "wnd/social/UINpcInputNumWnd.h"
#include "wnd/social/UISayDialogWnd.h"

namespace {

using namespace zonerun;
using socialplay::PlaySetup;
using socialplay::U32;

// Plays one NPC conversation from two sides: a script lists what the server sends and which
// request it waits for, while the test body works the client's windows. Each answer lets the
// script send the next page, so body and script must keep the same order: contact, next, menu
// choice, number, close. The sides meet in choice and number, which the script fills from the
// received bytes and the test compares once the script has finished.
constexpr std::uint32_t kUser = 0x01020304, kNpc = 110;
constexpr int kNpcJob = 100;
// The keep-alive and tick requests the client sends between the answers.
const std::vector<int> kTicks = {0x0089, 0x007e};

// Reads the four id bytes and so moves the reader on; a check that also wants the bytes behind
// them has to call this first.
bool NpcIs(ByteReader& r) { return r.U32() == kNpc; }

TEST(NpcConversationPlay, SayNextMenuNumberAndClose) {
    const SampleMapLayout layout = PrepareZonePlay(kUser);
    LoadMsgStringTable();
    ScriptedPeer zone("zone", kPeerBuffers);
    // Both start values differ from the expected 3 and 42, so a script that stops early can't
    // match by accident.
    int choice = -1, number = 0;
    zone.Run(EnterGameZone()
                 .SendTogether({ServerTick(5000),
                                PeerPacket(0x0078, NpcStandEntry(kNpc, kNpcJob, layout.width + 2, layout.height))})
                 .ExpectPassingOver(0x0090, kTicks, NpcIs, "contact")
                 .SendTogether({PeerPacket(0x00b4, Joined({U32(kNpc), FieldText("Welcome, %s traveller.", 24)})),
                                PeerPacket(0x00b5, U32(kNpc))})
                 .ExpectPassingOver(0x00b9, kTicks, NpcIs, "next")
                 .Send(PeerPacket(0x00b7, Joined({U32(kNpc), FieldText("Buy::Rest:Leave:", 17)})))
                 .ExpectPassingOver(0x00b8, kTicks,
                         [&](ByteReader& r) {
                             // The id goes into a local first because both values come off one
                             // reader in wire order. Only the id decides the result, so a wrong
                             // choice shows up in the comparison at the end.
                             const bool npc = NpcIs(r);
                             choice = r.U8();
                             return npc;
                         },
                         "menu choice")
                 .Send(PeerPacket(0x0142, U32(kNpc)))
                 .ExpectPassingOver(0x0143, kTicks,
                         [&](ByteReader& r) {
                             const bool npc = NpcIs(r);
                             number = static_cast<int>(r.U32());
                             return npc;
                         },
                         "number")
                 .SendTogether({PeerPacket(0x00b4, Joined({U32(kNpc), FieldText("Farewell.", 10)})),
                                PeerPacket(0x00b6, U32(kNpc))})
                 .ExpectPassingOver(0x0146, kTicks, NpcIs, "close")
                 .WaitForClose());

    PlaySetup run;
    ASSERT_TRUE(run.Start(zone.Address()));
    PlaySetup::Play([&](CGameMode& mode) {
        windowMgr.MakeWindow(WID_CHAT);
        const auto until = [&](const std::function<bool()>& done) { return run.Until(mode, done); };
        ASSERT_TRUE(until([&] { return mode.GetWorld() && mode.GetWorld()->FindActor(kNpc) != nullptr; }))
            << zone.Error();
        NpcContactRecord npc;
        npc.actorId = kNpc;
        npc.contactKind = 1;
        mode.ContactNpc(npc);

        // The say text, then "next" pressed with Enter.
        UISayDialogWnd* say = nullptr;
        // Text and button come in two packets, 0x00b4 and 0x00b5, so the window can exist before
        // there is anything to confirm. Waiting for kNextId makes sure that Enter answers with
        // "next".
        ASSERT_TRUE(until([&] {
            say = dynamic_cast<UISayDialogWnd*>(windowMgr.GetWindow(WID_SAYDIALOG));
            return say && say->m_defOkId == UISayDialogWnd::kNextId;
        })) << zone.Error();
        ASSERT_EQ(say->m_textList->RowCount(), 1);
        EXPECT_EQ(say->m_textList->m_items[0], "Welcome, %s traveller.");
        EXPECT_EQ(mode.m_npcTalkLock, 1) << "the talk locks the world input";
        EXPECT_FALSE(mode.CanDropOnGround());
        say->SendMsg(nullptr, UM_RETURN, 0, 0, 0);

        // The menu: three rows; the third is piece 3.
        UIChooseWnd* menu = nullptr;
        ASSERT_TRUE(until([&] { return (menu = dynamic_cast<UIChooseWnd*>(windowMgr.GetWindow(WID_CHOOSE))); }))
            << zone.Error();
        // The server sent "Buy::Rest:Leave:". Its empty pieces get no row and take no number
        // either: Buy is 1, Rest 2, Leave 3.
        EXPECT_EQ(menu->m_menuList->m_items, (std::vector<std::string>{"Buy", "Rest", "Leave"}));
        // Rows count from 0, so row 2 is Leave and goes out as 3.
        menu->m_menuList->m_curSel = 2;
        menu->SendMsg(nullptr, UM_RETURN, 0, 0, 0);

        // The number box: typed and confirmed with Enter.
        UINpcInputNumWnd* input = nullptr;
        ASSERT_TRUE(until([&] {
            return (input = dynamic_cast<UINpcInputNumWnd*>(windowMgr.GetWindow(WID_NPCINPUTNUM)));
        })) << zone.Error();
        EXPECT_FALSE(windowMgr.GetWindow(WID_CHOOSE));
        // The letters are there on purpose: just the leading digits count, and 42 is sent.
        input->m_edit->SetText("42 coins");
        input->SendMsg(nullptr, UM_RETURN, 0, 0, 0);

        // The last page replaces the first, then "close" ends the conversation.
        ASSERT_TRUE(until([&] { return say->m_defOkId == ID_CLOSE; })) << zone.Error();
        ASSERT_EQ(say->m_textList->RowCount(), 1);
        EXPECT_EQ(say->m_textList->m_items[0], "Farewell.");
        say->SendMsg(nullptr, UM_RETURN, 0, 0, 0);
        ASSERT_TRUE(until([&] { return !windowMgr.GetWindow(WID_SAYDIALOG); })) << zone.Error();
        EXPECT_EQ(mode.m_npcTalkLock, 0) << "the close button unlocks the world input";
        EXPECT_TRUE(mode.CanDropOnGround());
        // The condition turns true at its sixth call. Disconnecting at once could drop the queued
        // request, and the script would miss its 0x0146.
        int frames = 0;
        ASSERT_TRUE(until([&] { return ++frames > 5; }));  // the close request leaves the send queue
        CConnection::GetInstance()->Disconnect();
    });
    // A failed ASSERT in the body only leaves the lambda, so this still runs and reports the
    // script's own error. It comes before the comparisons because the script writes both values.
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(choice, 3);
    EXPECT_EQ(number, 42);
}

}  // namespace
