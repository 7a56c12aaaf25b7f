// The chat ban log's lines from records whose names fill their fields to the
// last byte with the hostile texts, under the Korean code page: bounded,
// terminated and whole characters only.
#include "tests/wnd/social/HostileTextsFixture.h"

#include "session/ChatBanLog.h"
#include "wnd/social/UIChatBanLogWnd.h"

using namespace hostiletexts;

namespace {

// Record fields filled to their last byte, with no zero.
Kept BanLog(const char* text) {
    ChatBanRecord record;
    record.m_actorId = 7;
    record.m_banMinutes = 30;
    const std::size_t n = std::strlen(text);
    for (char* field : {record.m_accountName, record.m_characterName})
        for (std::size_t i = 0; i < 32; ++i) field[i] = n ? text[i % n] : 'x';
    SetChatBanText(record.m_logServerName, "Here");
    return {UIChatBanLogWnd::ShownLines({record}, 7, "Here"), kRowBytes};
}

TEST_F(HostileTexts, TheBanLogKeepsThemBoundedTerminatedAndWhole) { FeedEveryText({{"ban log", BanLog}}); }

}  // namespace
