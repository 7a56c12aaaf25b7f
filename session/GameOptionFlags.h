// The client's on/off options that chat commands switch and that scripts
// reach by the command's word. They live as long as the process; the options
// the session already keeps (music, effects, snaps, fog, talk lines, trade
// refusal, log-in notices ...) stay there.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct GameOptionFlags {
    int m_isNoShift = 0;
    int m_isAuraOn = 1;  // 0: simplified auras
    std::uint8_t m_nameDisplayNormal = 1;  // 0: the thin font with party names
    int m_isQuickSpell = 0;
    int m_isQuickSpell2 = 0;
    int m_isOneClickShopping = 0;
    int m_isShowStateInfo = 1;
    int m_isBattleChat = 0;
    std::uint8_t m_isShowGuildEmblem = 1;
    std::uint8_t m_isFixedLoadingScreen = 0;
    int m_isFrameSkip = 0;
    int m_isEquipOpen = 0;  // the user's equipment is open to others (the server's answer sets it)
};

extern GameOptionFlags g_optionFlags;

// One option flag: a 32-bit word, a byte or a bool of its owner; empty for none.
struct OptionFlag {
    int* word = nullptr;
    std::uint8_t* byte = nullptr;
    bool* boolean = nullptr;
    explicit operator bool() const { return word || byte || boolean; }
    // The flag's value; a byte or a bool as 0..255.
    int Get() const { return word ? *word : byte ? *byte : boolean ? (*boolean ? 1 : 0) : 0; }
    void Set(int value) const {
        if (word) *word = value;
        if (byte) *byte = static_cast<std::uint8_t>(value);
        if (boolean) *boolean = value != 0;
    }
};

// The option of a chat-command id, empty when the id has none.
OptionFlag OptionFlagOfCommand(int commandId);

// A row of the command list's on/off tab: the word as the script gave it.
struct CmdOnOffRow {
    std::string word;
    int commandId;
    OptionFlag flag;
};
