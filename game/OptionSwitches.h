// The on/off switches of chat commands and script words: each command's flag,
// wherever its owner keeps it (the option flags, the session, the camera, the
// sound or the window manager).
#pragma once
#include <cstdint>
#include <string>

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
