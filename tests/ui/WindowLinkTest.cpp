// What the session shares with the window manager: the chat lines wait in the
// session's state while no chat window exists, the session's calls reach the
// windows through the link start-up connects, and the wanted skin name stands
// until a skin is chosen.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/WindowLink.h"
#include "tests/session/LinkRecorder.h"
#include "ui/SkinMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

struct ChatCase {
    std::size_t length;
    std::vector<std::size_t> pieces;
};

TEST(WindowLink, ChatLinesWaitInPiecesOf94Bytes) {
    windowMgr.RemoveAllWindows();
    const ChatCase cases[] = {{1, {1}}, {94, {94}}, {95, {94, 1}}, {200, {94, 94, 12}}};
    for (const ChatCase& c : cases) {
        WindowState().m_pendingChatLines.clear();
        const std::string text(c.length, 'q');
        AddWindowChatLine(text.c_str(), 0x00AABB, 3);
        std::vector<std::size_t> got;
        for (const PendingChatLine& line : WindowState().m_pendingChatLines) {
            got.push_back(line.text.size());
            EXPECT_EQ(line.colour, 0x00AABBu);
            EXPECT_EQ(line.kind, 3);
        }
        EXPECT_EQ(got, c.pieces) << c.length;
    }
    WindowState().m_pendingChatLines.clear();
    KeepPendingChatLine("", 0, 0);
    EXPECT_EQ(WindowState().m_pendingChatLines.size(), 1u) << "an empty line is a line";
    WindowState().m_pendingChatLines.clear();
    EXPECT_EQ(windowMgr.SendMsg(UIM_CHAT_LINE, 0, 0, 0), 0);  // no text, no line
    EXPECT_EQ(windowMgr.SendMsg(19, reinterpret_cast<std::intptr_t>("other"), 0, 0), 0);
    EXPECT_TRUE(WindowState().m_pendingChatLines.empty());
}

TEST(WindowLink, SessionCallsReachTheConnectedLink) {
    LinkRecorder link;
    g_session.RefreshStorageWnd();  // the storage window is 33
    WindowState().m_userStateIcons = {{29}};
    EXPECT_TRUE(g_session.IsStatus29Active());
    EXPECT_FALSE(g_session.IsStatus107Active());
    WindowState().m_userStateIcons.clear();
    EXPECT_EQ(link.sent, (std::vector<std::pair<int, int>>{{33, UM_REFRESHITEM}}));
}

TEST(WindowLink, TheWantedSkinNameStandsUntilASkinIsChosen) {
    const int chosen = g_skinMgr.m_curSkin;
    g_skinMgr.m_curSkin = -1;
    g_skinMgr.SetCurSkinName("Skin_B");
    EXPECT_STREQ(CurrentSkinName(), "Skin_B");
    EXPECT_EQ(WindowState().m_wantedSkinName, "Skin_B");
    g_skinMgr.SetCurSkinName(g_basicSkinName);
    EXPECT_STREQ(CurrentSkinName(), "<Basic Skin>");
    g_skinMgr.m_curSkin = chosen;
}

}  // namespace
