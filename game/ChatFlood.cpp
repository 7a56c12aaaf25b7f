/*
 * Judges chat lines by two separate checks. CheckRepeat counts one line sent again and again,
 * while Record keeps lines with their send times and looks for ten lines sent too quickly or for
 * bursts of nearly equal lines. Record only returns what it found, as an ordered event list, and
 * keeps the burst times between calls. Times are unsigned, so their differences stay right when
 * the clock wraps.
 */
#include "game/ChatFlood.h"

namespace {

constexpr std::size_t kSimilarMinLength = 6;
constexpr std::size_t kVariantLimit = 247;
constexpr std::uint32_t kFloodWindow = 10000;
constexpr std::uint32_t kSimilarWindow = 30000;
constexpr std::uint32_t kBurstWindow = 90000;
constexpr std::size_t kLongLine = 20;

}  // namespace

bool CChatFlood::CheckRepeat(const std::string& line, bool block) {
    // The first sending counts 0, the second 1 and the third 2, which is the one blocked. The
    // count rises even while block is off.
    m_chatRepeatCount = line == m_lastChatLine ? m_chatRepeatCount + 1 : 0;
    if (block && m_chatRepeatCount >= 2) return true;
    m_lastChatLine = line;
    return false;
}

void CChatFlood::ResetRepeat() {
    m_lastChatLine.clear();
    m_chatRepeatCount = 0;
}

void CChatFlood::ResetHistory() {
    m_chatHistoryCount = 0;
    m_chatBurstCount = 0;
}

ChatFloodResult CChatFlood::Record(const std::string& line, std::uint32_t now, bool reportAllowed) {
    ChatFloodResult result;
    const auto add = [&](ChatFloodEvent event) {
        if (result.eventCount < 4) result.events[result.eventCount++] = event;
    };
    const auto report = [&] {
        m_chatBurstCount = 0;
        if (!reportAllowed) return;
        ++result.floodReports;
        add(ChatFloodEvent::Report);
    };
    // The line with its last one or two bytes doubled or dropped.
    std::string variants[4];
    int variantCount = 0;
    const bool longLine = line.size() > kSimilarMinLength;
    if (longLine) {
        // For "abcdefg" these are "abcdefgfg", "abcdefgg", "abcdef" and "abcde". Shorter lines get
        // none, which also keeps size() - 2 from going below zero.
        const std::string candidates[4] = {line + line.substr(line.size() - 2), line + line.substr(line.size() - 1),
                                           line.substr(0, line.size() - 1), line.substr(0, line.size() - 2)};
        for (const std::string& v : candidates)
            if (v.size() < kVariantLimit) variants[variantCount++] = v;
    }
    if (m_chatHistoryCount == kHistory) {
        for (int k = 0; k < kHistory; ++k) {
            m_chatHistory[k] = m_chatHistory[k + 1];
            m_chatHistoryTimes[k] = m_chatHistoryTimes[k + 1];
        }
    }
    m_chatHistory[m_chatHistoryCount] = line;
    m_chatHistoryTimes[m_chatHistoryCount] = now;
    if (m_chatHistoryCount < kHistory) ++m_chatHistoryCount;

    const std::uint32_t oldest = m_chatHistoryTimes[0];
    int similar = 0;
    for (int i = 0; i <= m_chatHistoryCount; ++i) {
        if (i == kHistory) {
            // From the tenth line on, the oldest time kept is that of nine lines earlier, so ten
            // lines in under 10,000 trip this test.
            if (now - oldest < kFloodWindow && now != oldest) {
                report();
                break;
            }
            bool allLong = true;
            for (int k = 0; k < kHistory; ++k) allLong = allLong && m_chatHistory[k].size() >= kLongLine;
            if (now - oldest < kSimilarWindow && now != oldest && allLong) {
                result.tooFast = true;
                add(ChatFloodEvent::TooFast);
                report();
            }
            add(ChatFloodEvent::FullCheck);
        }
        bool same = m_chatHistory[i] == line;
        for (int v = 0; !same && v < variantCount; ++v) same = m_chatHistory[i] == variants[v];
        if (!longLine || !same || now - m_chatHistoryTimes[i] >= kSimilarWindow || now == oldest) continue;
        // The new line matches itself, so two earlier similar lines are enough to make a burst.
        if (++similar < 3) continue;
        if (m_chatBurstCount == 3) {
            m_chatBurstTimes[0] = m_chatBurstTimes[1];
            m_chatBurstTimes[1] = m_chatBurstTimes[2];
            m_chatBurstCount = 2;
        }
        m_chatBurstTimes[m_chatBurstCount] = now;
        // Bursts at 0, 40,000 and 80,000 report, as 80,000 is under 90,000. At 0, 50,000 and
        // 100,000 the count goes to 3, and the next burst drops the oldest.
        if (m_chatBurstCount >= 2 && m_chatBurstTimes[2] - m_chatBurstTimes[0] < kBurstWindow) report();
        else if (m_chatBurstCount < 3) ++m_chatBurstCount;
        break;
    }
    return result;
}
