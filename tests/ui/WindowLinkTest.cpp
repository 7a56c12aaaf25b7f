// What the session asks of the window manager goes through the link: the
// built-in one keeps chat lines and options, a connected one gets the calls.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "session/Session.h"
#include "session/UIMessages.h"
#include "session/WindowLink.h"

namespace {

class RecordingLink : public UIWindowLink {
public:
    void SendToWindow(int windowId, int message) override { sent.push_back({windowId, message}); }
    std::vector<std::pair<int, int>> sent;
};

// Restores whatever link the program connected.
class LinkScope {
public:
    explicit LinkScope(UIWindowLink* link) : m_old(&GetWindowLink()) { SetWindowLink(link); }
    ~LinkScope() { SetWindowLink(m_old); }

private:
    UIWindowLink* m_old;
};

struct ChatCase {
    std::size_t length;
    std::vector<std::size_t> pieces;
};

TEST(WindowLink, ChatLinesWaitInPiecesOf94Bytes) {
    const ChatCase cases[] = {{0, {0}}, {1, {1}}, {94, {94}}, {95, {94, 1}}, {200, {94, 94, 12}}};
    for (const ChatCase& c : cases) {
        UIWindowLink link;
        const std::string text(c.length, 'q');
        link.SendMsg(UIM_CHAT_LINE, reinterpret_cast<std::intptr_t>(text.c_str()), 0x00AABB, 3);
        std::vector<std::size_t> got;
        for (const PendingChatLine& line : link.m_pendingChatLines) {
            got.push_back(line.text.size());
            EXPECT_EQ(line.colour, 0x00AABBu);
            EXPECT_EQ(line.kind, 3);
        }
        EXPECT_EQ(got, c.pieces) << c.length;
    }
    UIWindowLink link;
    EXPECT_EQ(link.SendMsg(UIM_CHAT_LINE, 0, 0, 0), 0);  // no text, no line
    EXPECT_EQ(link.SendMsg(UIM_CHAT_LINE + 1, 1, 0, 0), 0);
    EXPECT_TRUE(link.m_pendingChatLines.empty());
}

TEST(WindowLink, SessionCallsReachTheConnectedLink) {
    RecordingLink link;
    LinkScope scope(&link);
    g_session.RefreshStorageWnd();  // the storage window is 33
    link.m_userStateIcons = {{29}};
    EXPECT_TRUE(g_session.IsStatus29Active());
    EXPECT_FALSE(g_session.IsStatus107Active());
    EXPECT_EQ(link.sent, (std::vector<std::pair<int, int>>{{33, UM_REFRESHITEM}}));
}

TEST(WindowLink, BuiltInLinkKeepsTheSkinNameItWasGiven) {
    UIWindowLink link;
    EXPECT_STREQ(link.GetCurSkinName(), "<Basic Skin>");
    link.SetCurSkinName("Skin_B");
    EXPECT_STREQ(link.GetCurSkinName(), "Skin_B");
}

}  // namespace
