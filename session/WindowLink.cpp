#include "session/WindowLink.h"

namespace {

UIWindowLink* s_link = nullptr;

}  // namespace

std::intptr_t UIWindowLink::SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) {
    if (message != UIM_CHAT_LINE || !a) return 0;
    const std::string text = reinterpret_cast<const char*>(a);
    constexpr std::size_t kPiece = 94;
    for (std::size_t at = 0; at < text.size() || at == 0; at += kPiece)
        m_pendingChatLines.push_back({text.substr(at, kPiece), static_cast<std::uint32_t>(b), static_cast<int>(c)});
    return 0;
}

UIWindowLink& GetWindowLink() {
    static UIWindowLink builtIn;
    return s_link ? *s_link : builtIn;
}

void SetWindowLink(UIWindowLink* link) { s_link = link; }
