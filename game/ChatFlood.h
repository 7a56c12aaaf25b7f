// Chat flood control of the game mode: the repeat block, the history of the
// last ten normal lines with their times, and the bursts of similar lines.
// It decides; the mode shows the texts and sends the packets.
#pragma once
#include <cstdint>
#include <string>

struct ChatFloodResult {
    int floodReports = 0;  // how many times the user is to be reported
    bool tooFast = false;  // "TOO FAST CHATTING!" is to be shown
};

class CChatFlood {
public:
    // Counts repeats of the same line; true when the line is blocked (a third
    // time in a row) and block is set. A line that is not blocked is kept.
    bool CheckRepeat(const std::string& line, bool block);
    // Records a normal line sent at now and says whether it floods.
    // reportAllowed: false for administrators and server type 3 (nothing is
    // reported, and the burst count is kept).
    ChatFloodResult Record(const std::string& line, std::uint32_t now, bool reportAllowed);
    // Map entry resets the repeat check only.
    void ResetRepeat();
    // Mode start: the history and bursts are forgotten.
    void ResetHistory();

    static constexpr int kHistory = 10;
    std::string m_lastChatLine;
    int m_chatRepeatCount = 0;
    int m_chatHistoryCount = 0;
    std::string m_chatHistory[kHistory + 1];
    std::uint32_t m_chatHistoryTimes[kHistory + 1] = {};
    int m_chatBurstCount = 0;
    std::uint32_t m_chatBurstTimes[3] = {};
};
