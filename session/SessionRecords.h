// Small records of the session: a quest, a hot key's script answer and a
// shortcut slot in its wire form.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

struct QuestHuntEntry {
    char monsterName[48];
    std::uint16_t count;
    std::uint8_t value;
};

struct QuestInfo {
    std::int32_t questId = 0;
    std::uint8_t active = 0;
    std::uint16_t year = 0, month = 0, day = 0, hour = 0, minute = 0;
    std::uint8_t huntCount = 0;  // used hunt entries, 0-3
    std::int32_t huntMonsterIds[3] = {};
    std::uint16_t huntCounts[3] = {};
    QuestHuntEntry huntEntries[3] = {};
};

// The four answers of the script function "GetHotKey", as it gives them.
struct HotKeyInfo {
    int first = 0;
    int second = 0;
    std::string firstText;
    std::string secondText;
};

// One slot of the shortcut bar or the quick slots, laid out as the entries of
// the shortcut-list packet so that they copy in as they stand:
// [0] kind (0 item, 1 skill)  [1..4] id (0: empty)  [5..6] level
#pragma pack(push, 1)
struct ShortcutSlot {
    std::uint8_t kind;
    std::uint32_t id;
    std::uint16_t level;
};
#pragma pack(pop)
static_assert(sizeof(ShortcutSlot) == 7, "the wire form of a shortcut slot");

// A chat room as its title box and the chat-room window show it.
struct ChatRoomInfo {
    static constexpr std::size_t kTitleBytes = 60;  // a longer title is cut
    std::string title;
    std::string secondText;
    int type = 0;
    int currentCount = 0;
    int maxCount = 0;
    std::uint32_t roomId = 0;
};
