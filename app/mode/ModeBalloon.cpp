// The mode's tool-tip balloon. The window manager holds the window and forgets
// it when it goes away, so m_balloon only mirrors it.
#include <cstring>

#include "app/config/ClientInfo.h"
#include "app/mode/Mode.h"
#include "app/text/LanguageSupport.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"

void CMode::ShowBalloon(const char* text, int x, int y, std::uint32_t colour) {
    if (!text || !*text) return;
    constexpr std::size_t kMaxBytes = 511;
    char cut[kMaxBytes + 1];
    // Cut between characters: a double-byte character is kept whole or left out.
    std::size_t length = 0;
    while (text[length]) {
        const std::size_t step = IsLeadByte(g_codePage, static_cast<std::uint8_t>(text[length])) && text[length + 1] ? 2 : 1;
        if (length + step > kMaxBytes) break;
        length += step;
    }
    std::memcpy(cut, text, length);
    cut[length] = '\0';
    CSession::UnderscoreToSpace(cut, cut);
    m_balloonTime = NowMs();
    // Red and blue change places: the balloon takes 0x00RRGGBB.
    const std::uint32_t rgb = (colour & 0xFF00FF00u) | ((colour & 0xFFu) << 16) | ((colour >> 16) & 0xFFu);
    m_balloon = windowMgr.ShowBalloon(this, cut, x, y, rgb);
}

void CMode::UpdateBalloon() {
    if (windowMgr.GetBalloon() && NowMs() - m_balloonTime >= 100) windowMgr.RemoveBalloon();
    m_balloon = windowMgr.GetBalloon();
}

void CMode::HideBalloon() {
    windowMgr.RemoveBalloon();
    m_balloon = nullptr;
    m_balloonTime = NowMs();
}
