// The game mode on the real device against a scripted zone server: the
// server opens the mail window, the client asks for the mail list and gets
// it, and a coloured notice reaches the chat window and the notice balloon.
// The frame with the balloon is kept as a screenshot.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "game/GameMode.h"
#include "session/Session.h"
#include "tests/game/ZoneRun.h"
#include "tests/support/KeptWindows.h"
#include "tests/support/peer/ScriptedPeer.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "wnd/social/UIMailListWnd.h"

namespace {

using namespace zonerun;

// Plays one session through the game mode instead of calling handlers by hand. The scripted zone
// server lets the client in, opens the mail window, waits for the list request, then sends two
// mails and a notice together. The test pumps frames until both have landed, then looks at the
// session's mail list, the chat lines and the balloon. The recorder window counts its redraws in a
// file-level counter, which the test resets before the run.
constexpr std::uint32_t kUser = 0x01020304;

int g_mailListRedraws = 0;

class MailListRecorder : public UIMailListWnd {
public:
    // Counts the redraw and then passes it on, so the real mail list window still does its own
    // work.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_REDRAW) ++g_mailListRedraws;
        return UIMailListWnd::SendMsg(sender, message, a, b, c, d);
    }
};

PeerBytes MailListBody() {
    PeerBytes body;
    PutU32(body, 2);
    for (std::uint32_t id : {41u, 42u}) {
        // A mail record is 73 bytes: the id in the first four, the title from offset 4, and zeros
        // after it, which also end the title.
        PeerBytes header(73, 0);
        std::memcpy(header.data(), &id, 4);
        const std::string title = "mail " + std::to_string(id);
        std::memcpy(header.data() + 4, title.data(), title.size());
        body.insert(body.end(), header.begin(), header.end());
    }
    return body;
}

PeerBytes NoticeBody(const std::string& text) {
    PeerBytes body;
    PutU32(body, 0x00ffc040);  // RRGGBB
    PutU16(body, 0);
    PutU16(body, 12);
    PutU32(body, 0);
    body.insert(body.end(), text.begin(), text.end());
    body.push_back(0);
    return body;
}

TEST(ExtrasPlay, TheMailListAndAColouredNoticeArrive) {
    PrepareZonePlay(kUser);
    g_session.m_mailList.clear();
    g_mailListRedraws = 0;

    ScriptedPeer zone("zone", kPeerBuffers);
    PeerBytes openMail;
    PutU32(openMail, 0);
    zone.Run(EnterZone()
                 .SendTogether({ServerTick(5000), PeerPacket(0x0260, openMail)})
                 .Expect(0x023f)
                 .SendTogether({PeerPacket(0x0240, MailListBody()),
                                PeerPacket(0x040c, NoticeBody("Castle siege#event:begins now"))})
                 .WaitForClose());

    ZonePlaySetup run;
    ASSERT_TRUE(run.Start(zone.Address()));
    const std::vector<std::string>& chatLines = run.chatLines;
    {
        CGameMode mode;
        mode.OnInit("sample.rsw");
        // The window has to exist before the first frame, or the mail packets would make a plain
        // one and no redraw would be counted.
        KeepWindow<MailListRecorder>(WID_MAILLIST);  // the mail packets reuse it
        ASSERT_TRUE(FramesUntil(mode, [&] { return g_session.m_mailList.size() == 2 && !chatLines.empty(); }))
            << zone.Error();
        EXPECT_NE(windowMgr.GetWindow(WID_MAILLIST), nullptr);
        EXPECT_GE(g_mailListRedraws, 1);
        EXPECT_EQ(g_session.m_mailList[1][0], 42);
        EXPECT_EQ(chatLines, std::vector<std::string>{"Castle siege:begins now"});
        ASSERT_NE(mode.m_broadcastBalloon, nullptr);
        // Red and blue change places on the way in: 0xffc040 in the packet becomes 0x40c0ff as the
        // text colour.
        EXPECT_EQ(mode.m_broadcastBalloon->m_textColor, 0x40c0ffu);
        run.Ticks(mode, 30);
        Readback frame;
        ASSERT_TRUE(run.KeepFrame(frame, "extras_play_notice.bmp"));
        mode.OnExit();
    }
    run.Disconnect();
    EXPECT_TRUE(zone.Finish()) << zone.Error();
    EXPECT_EQ(run.Stop(), 0);
}

}  // namespace
