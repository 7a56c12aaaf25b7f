// Chat flood control of the game mode: the repeat block, the history of the
// last ten normal lines with their times, and the bursts of similar lines.
// It decides; the mode shows the texts and sends the packets.
#pragma once
#include <cstdint>
#include <string>

// What one normal line sets off, in the order the mode acts on it.
enum class ChatFloodEvent : std::uint8_t {
    TooFast,    // "TOO FAST CHATTING!" is to be shown
    Report,     // the user is to be reported
    FullCheck,  // a full history that did not flood: the mode checks entries 7 and 9 itself
};

struct ChatFloodResult {
    int floodReports = 0;  // how many times the user is to be reported
    bool tooFast = false;  // "TOO FAST CHATTING!" is to be shown
    ChatFloodEvent events[4] = {};
    int eventCount = 0;
};

class CChatFlood {
public:
    // Counts repeats of the same line; true when the line is blocked (a third
    // time in a row) and block is set. A line that is not blocked is kept.
    bool CheckRepeat(const std::string& line, bool block);
    // Records a normal line sent at now and says whether it floods.
    // reportAllowed: false for administrators and server type 3 (nothing is
    // reported; a report still empties the burst count).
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
