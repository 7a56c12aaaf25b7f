// The zone dispatcher: once per game-mode frame, the play-time notice, the
// poll, the raw account id, then every whole packet of the receive queue
// through the dispatch table.
#include "zone/ZoneDispatch.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>

#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "app/mode/ModeMgr.h"
#include "engine/render/Renderer.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "login/LoginMode.h"
#include "net/Connection.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "res/core/ByteReader.h"
#include "session/ModeHandoff.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "zone/PackedCell.h"

std::uint32_t g_lastNoticedPlayHour = 0;

namespace {

std::uint32_t U32At(const char* p, int at) {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(p[at + i])) << (8 * i);
    return v;
}
int U16At(const char* p, int at) { return static_cast<std::uint8_t>(p[at]) | static_cast<std::uint8_t>(p[at + 1]) << 8; }
int U8At(const char* p, int at) { return static_cast<std::uint8_t>(p[at]); }

ActorMoveRecord MoveRecordOf(std::uint32_t tick, const char* packed) {
    ActorMoveRecord move{};
    move.m_moveStartTime = static_cast<std::int32_t>(tick);
    DecodePackedMove(reinterpret_cast<const std::uint8_t*>(packed), &move.m_srcX, &move.m_srcY, &move.m_dstX,
                     &move.m_dstY, &move.m_srcSubX, &move.m_srcSubY);
    return move;
}

// 0x0086: [2..5] actor id  [6..11] packed move  [12..15] server tick of the start
void ReadActorMove(CGameMode& mode, const char* p) {
    ActorMoveRecord move = MoveRecordOf(U32At(p, 12), p + 6);
    CWorld* world = mode.GetWorld();
    CGameActor* actor = world ? world->FindActor(U32At(p, 2)) : nullptr;
    g_session.SyncServerTime(U32At(p, 12));
    if (actor) actor->SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
}

// 0x0087: [2..5] server tick of the start  [6..11] packed move
void ReadOwnMove(CGameMode& mode, const char* p) {
    ActorMoveRecord move = MoveRecordOf(U32At(p, 2), p + 6);
    g_session.SyncServerTime(U32At(p, 2));
    CWorld* world = mode.GetWorld();
    if (world && world->m_player)
        world->m_player->SendMsg(nullptr, AM_MOVE, reinterpret_cast<std::intptr_t>(&move), 0, 0);
}

// 0x03b3..0x03dc: [4..7] object id  [8..9] item id  [10] identified  [11..12] x  [13..14] y
// [15] sub-cell x  [16] sub-cell y  [17..18] count
void ReadGroundItemDrop2(CGameMode& mode, const char* p) {
    mode.OnGroundItemDrop2(static_cast<int>(U32At(p, 4)), U16At(p, 8), U8At(p, 10), U16At(p, 17), U16At(p, 11),
                           U16At(p, 13), U8At(p, 15), U8At(p, 16));
}

// Every id that has a case in the table, by the handler family that owns it.
// Until a family's handlers exist its ids are read and ignored, never unhandled.
struct IdRange {
    std::uint16_t first, last;
};
const IdRange kPacketIndex[] = {
    // Zone packet dispatcher
    {0x0075, 0x0077}, {0x007a, 0x007a}, {0x0083, 0x0083}, {0x0084, 0x0084}, {0x0187, 0x0187},
    // Packets handled inside the dispatcher
    {0x0086, 0x0086}, {0x0087, 0x0087},
    // Actor entry packets by version
    {0x0079, 0x0079}, {0x01d8, 0x01da}, {0x022a, 0x022c}, {0x02ec, 0x02ee}, {0x02f3, 0x0307}, {0x035f, 0x03b2},
    {0x07f7, 0x07f7},
    // Storage and cart additions, item-use acknowledgement
    {0x01c4, 0x01c4}, {0x01c5, 0x01c5}, {0x01c8, 0x01c8},
    // Look change, timed pose, ground units and effect lines
    {0x01c9, 0x01c9}, {0x01cf, 0x01cf}, {0x01d2, 0x01d2}, {0x01d7, 0x01d7},
    // Selection lists, text input, sounds, account names, friend list and notices
    {0x01c7, 0x01c7}, {0x01cc, 0x01cc}, {0x01cd, 0x01cd}, {0x01d3, 0x01d3}, {0x01d4, 0x01d4}, {0x01e0, 0x01e0},
    {0x0201, 0x0201}, {0x0442, 0x0442},
    // Map entry, map change and zone change
    {0x0073, 0x0073}, {0x007f, 0x007f}, {0x0081, 0x0081}, {0x0091, 0x0093}, {0x00b3, 0x00b3}, {0x02eb, 0x02eb},
    // Actor action and damage notices
    {0x008a, 0x008a}, {0x008b, 0x008b}, {0x02e1, 0x02e1}, {0x03e2, 0x040b},
    // Actor vanish, position, direction, emotion and look notices
    {0x0080, 0x0080}, {0x0088, 0x0088}, {0x009c, 0x009c}, {0x00c0, 0x00c0}, {0x00c3, 0x00c3}, {0x01ff, 0x01ff},
    // Chat lines and broadcasts
    {0x008d, 0x008d}, {0x008e, 0x008e}, {0x009a, 0x009a}, {0x0109, 0x0109}, {0x02dc, 0x02dc}, {0x07dd, 0x07dd},
    // Whispers and whisper blocking
    {0x0097, 0x0097}, {0x0098, 0x0098}, {0x00d1, 0x00d1}, {0x00d2, 0x00d2}, {0x00d4, 0x00d4},
    // Ground items and picking up
    {0x009d, 0x009d}, {0x009e, 0x009e}, {0x00a0, 0x00a0}, {0x00a1, 0x00a1}, {0x03b3, 0x03dc},
    // Inventory lists and item acknowledgements
    {0x00a3, 0x00a3}, {0x00a4, 0x00a4}, {0x00a8, 0x00a8}, {0x00aa, 0x00aa}, {0x00ac, 0x00ac}, {0x00af, 0x00af},
    {0x01ee, 0x01ee}, {0x02e8, 0x02e8},
    // Status values, level up and weight limits
    {0x00b0, 0x00b0}, {0x00b1, 0x00b1}, {0x00bc, 0x00be},
    // Oldest actor entry packets
    {0x0078, 0x0078}, {0x007b, 0x007b}, {0x007c, 0x007c},
    // NPC dialogs and NPC shops
    {0x00b4, 0x00b7}, {0x00c4, 0x00c4}, {0x00c6, 0x00c6}, {0x00c7, 0x00c7}, {0x00ca, 0x00ca}, {0x00cb, 0x00cb},
    // Chat rooms
    {0x00d6, 0x00d8}, {0x00da, 0x00dd}, {0x00df, 0x00df}, {0x00e1, 0x00e1},
    // Trade between characters
    {0x00e5, 0x00e5}, {0x00e7, 0x00e7}, {0x00ea, 0x00ea}, {0x00ec, 0x00ec}, {0x00ee, 0x00ee}, {0x00f0, 0x00f0},
    {0x00f1, 0x00f1}, {0x01f4, 0x01f4}, {0x01f5, 0x01f5}, {0x080f, 0x080f},
    // Storage
    {0x00a5, 0x00a5}, {0x00a6, 0x00a6}, {0x00f2, 0x00f2}, {0x00f6, 0x00f6}, {0x00f8, 0x00f8}, {0x01f0, 0x01f0},
    {0x02ea, 0x02ea},
    // Party membership and member positions
    {0x00fa, 0x00fa}, {0x00fb, 0x00fb}, {0x00fd, 0x00fd}, {0x00fe, 0x00fe}, {0x0104, 0x0107}, {0x01e9, 0x01e9},
    {0x01eb, 0x01eb}, {0x01ec, 0x01ec}, {0x02c5, 0x02c5}, {0x02c6, 0x02c6}, {0x080e, 0x080e},
    // Skill lists of the user, the homunculus and the mercenary
    {0x010e, 0x010e}, {0x010f, 0x010f}, {0x0235, 0x0235}, {0x0239, 0x0239}, {0x029d, 0x029d}, {0x029e, 0x029e},
    {0x07e1, 0x07e1},
    // Quest list
    {0x02b1, 0x02b3}, {0x02b5, 0x02b5}, {0x02b7, 0x02b7},
    // Rankings, MVP notices and the user count
    {0x00c2, 0x00c2}, {0x010a, 0x010d}, {0x0219, 0x021c}, {0x0224, 0x0224}, {0x0226, 0x0226}, {0x0280, 0x0280},
    {0x0282, 0x0282},
    // Battlefield notices, sign styles, progress bar and skill cooldowns
    {0x02d3, 0x02d3}, {0x02dd, 0x02e0}, {0x02ef, 0x02ef}, {0x02f0, 0x02f0}, {0x02f2, 0x02f2}, {0x043d, 0x043d},
    {0x043e, 0x043e},
    // Personal requests, announcement balloons and target stats
    {0x01e2, 0x01e2}, {0x01f6, 0x01f6}, {0x020e, 0x020e}, {0x0214, 0x0214}, {0x0253, 0x0253}, {0x0285, 0x0285},
    // Name replies
    {0x0095, 0x0095}, {0x00cd, 0x00cd}, {0x0194, 0x0194}, {0x0195, 0x0195},
    // Named actor entries with an object type
    {0x07f8, 0x07f8}, {0x07f9, 0x07f9},
    // Action failures, skill-use texts and resurrection
    {0x0110, 0x0110}, {0x011e, 0x011e}, {0x0139, 0x013c}, {0x0148, 0x0148}, {0x0189, 0x0189}, {0x018b, 0x018b},
    {0x0215, 0x0215}, {0x0216, 0x0216}, {0x07e6, 0x07e6},
    // Actor status, skill units and map rules
    {0x0119, 0x0119}, {0x011f, 0x011f}, {0x0120, 0x0120}, {0x0191, 0x0191}, {0x0192, 0x0192}, {0x0199, 0x0199},
    {0x019a, 0x019a}, {0x01ab, 0x01ab}, {0x01ac, 0x01ac}, {0x01b0, 0x01b0}, {0x01b1, 0x01b1}, {0x01b4, 0x01b4},
    {0x01b9, 0x01b9}, {0x01d6, 0x01d6}, {0x0229, 0x0229}, {0x02e7, 0x02e7}, {0x081d, 0x081d}, {0x081e, 0x081e},
    // Party settings, member notices and party booking
    {0x0101, 0x0101}, {0x02b8, 0x02b8}, {0x02bb, 0x02bb}, {0x07d8, 0x07d8}, {0x07fc, 0x07fc}, {0x0803, 0x0803},
    {0x0805, 0x0805}, {0x0807, 0x0807}, {0x0809, 0x080b},
    // Cart and vending shops
    {0x0121, 0x0125}, {0x012b, 0x012d}, {0x0131, 0x0133}, {0x0135, 0x0137}, {0x01ef, 0x01ef}, {0x0297, 0x0297},
    {0x02d2, 0x02d2}, {0x02e9, 0x02e9}, {0x0800, 0x0800},
    // Buying stores
    {0x0810, 0x0810}, {0x0812, 0x0814}, {0x0816, 0x0816}, {0x0818, 0x0818}, {0x081a, 0x081c}, {0x0824, 0x0824},
    // Guild information, members, positions and expulsions
    {0x014c, 0x014c}, {0x014e, 0x014e}, {0x0150, 0x0150}, {0x0152, 0x0152}, {0x0154, 0x0154}, {0x0156, 0x0156},
    {0x0158, 0x0158}, {0x015a, 0x015a}, {0x015c, 0x015c}, {0x015e, 0x0160}, {0x0162, 0x0164}, {0x0166, 0x0166},
    {0x016c, 0x016c}, {0x016d, 0x016d}, {0x0174, 0x0174}, {0x0182, 0x0182}, {0x0184, 0x0184}, {0x0185, 0x0185},
    {0x01b6, 0x01b6}, {0x01f2, 0x01f2},
    // Guild requests, alliances, notices, chat and Zell
    {0x0167, 0x0167}, {0x0169, 0x0169}, {0x016a, 0x016a}, {0x016f, 0x016f}, {0x0171, 0x0171}, {0x0173, 0x0173},
    {0x017f, 0x017f}, {0x0181, 0x0181}, {0x01b8, 0x01b8},
    // NPC dialog extras, compass marks and coloured talk
    {0x011c, 0x011c}, {0x0142, 0x0142}, {0x0144, 0x0144}, {0x0145, 0x0145}, {0x018c, 0x018c}, {0x01b3, 0x01b3},
    {0x02c1, 0x02c1},
    // Item identification, composition, refining, making and repair
    {0x0177, 0x0177}, {0x0179, 0x0179}, {0x017b, 0x017b}, {0x017d, 0x017d}, {0x0188, 0x0188}, {0x018d, 0x018d},
    {0x018f, 0x018f}, {0x01ad, 0x01ad}, {0x01fc, 0x01fc}, {0x01fe, 0x01fe}, {0x0221, 0x0221}, {0x0223, 0x0223},
    {0x025a, 0x025a}, {0x07e3, 0x07e3},
    // Pet information, feeding, states and talk
    {0x01a2, 0x01a4}, {0x01a6, 0x01a6}, {0x01aa, 0x01aa}, {0x022f, 0x022f},
    // Homunculus and mercenary status
    {0x022e, 0x022e}, {0x0230, 0x0230}, {0x029b, 0x029b}, {0x02a2, 0x02a2}, {0x07db, 0x07db},
    // Friends, manner points, player-kill records and rankings
    {0x014a, 0x014a}, {0x014b, 0x014b}, {0x0205, 0x0207}, {0x0209, 0x0209}, {0x020a, 0x020a}, {0x0210, 0x0210},
    {0x021f, 0x021f}, {0x0220, 0x0220}, {0x0227, 0x0227}, {0x0236, 0x0236}, {0x0238, 0x0238}, {0x027a, 0x027a},
    {0x0283, 0x0283},
    // Mail and auction
    {0x0240, 0x0240}, {0x0242, 0x0242}, {0x0245, 0x0245}, {0x0249, 0x0249}, {0x024a, 0x024a}, {0x0250, 0x0250},
    {0x0252, 0x0252}, {0x0255, 0x0257}, {0x025d, 0x025d}, {0x025f, 0x025f}, {0x0260, 0x0260}, {0x0274, 0x0274},
    // Server notices, message texts and announcements
    {0x01c3, 0x01c3}, {0x027b, 0x027b}, {0x0291, 0x0291}, {0x0293, 0x0293}, {0x02c2, 0x02c2}, {0x02c9, 0x02c9},
    {0x040c, 0x0435}, {0x07e2, 0x07e2}, {0x07f6, 0x07f6}, {0x07fd, 0x07fd}, {0x081f, 0x081f},
    // Item lists with time limits, item gains and equipment views
    {0x0295, 0x0295}, {0x0296, 0x0296}, {0x0298, 0x029a}, {0x02d0, 0x02d0}, {0x02d1, 0x02d1}, {0x02d4, 0x02d4},
    {0x02d7, 0x02d7}, {0x07fa, 0x07fa},
    // Billing notices, cash shop and book reader
    {0x01c1, 0x01c1}, {0x01c2, 0x01c2}, {0x0287, 0x0287}, {0x0289, 0x0289}, {0x0294, 0x0294},
    // Instance dungeon status and equipment-window publicity
    {0x02cb, 0x02ce}, {0x02d5, 0x02d5}, {0x02d9, 0x02d9}, {0x02da, 0x02da},
    // Skill grants, stat bonuses and shortcut lists
    {0x0111, 0x0111}, {0x0141, 0x0141}, {0x0147, 0x0147}, {0x02b9, 0x02b9}, {0x0441, 0x0441}, {0x07d9, 0x07d9},
    // Quest removal, NPC quest marks, event music and define check
    {0x02b4, 0x02b4}, {0x0446, 0x0446}, {0x07fe, 0x07fe}, {0x07ff, 0x07ff},
    // Skill used on a target
    {0x011a, 0x011a},
    // Skill damage and ground-skill casts
    {0x0114, 0x0114}, {0x0115, 0x0115}, {0x0117, 0x0117}, {0x01de, 0x01de},
    // Recovery numbers and skill casting
    {0x013d, 0x013d}, {0x013e, 0x013e}, {0x0284, 0x0284}, {0x07fb, 0x07fb},
    // Effect states and small actor-effect packets
    {0x019b, 0x019b}, {0x019e, 0x019e}, {0x01a0, 0x01a0}, {0x01d0, 0x01d0}, {0x01d1, 0x01d1}, {0x01e1, 0x01e1},
    {0x01e4, 0x01e4}, {0x01e6, 0x01e6}, {0x01ea, 0x01ea}, {0x01f3, 0x01f3}, {0x01f8, 0x01f8}, {0x028a, 0x028a},
    {0x0440, 0x0440},
    // State icons and state notices
    {0x0196, 0x0196}, {0x043f, 0x043f},
};

// The dispatcher's own rows; the handler sources' groups follow them.
struct BaseRow {
    std::uint16_t first, last;
    ZoneEntryKind kind;
    ZoneReader reader;
    std::uint16_t fixedSize;
};
const BaseRow kBaseRows[] = {
    {0x0086, 0x0086, ZoneEntryKind::Reader, ReadActorMove, 16},
    {0x0087, 0x0087, ZoneEntryKind::Reader, ReadOwnMove, 12},
    {0x03b3, 0x03dc, ZoneEntryKind::Reader, ReadGroundItemDrop2, 19},
};

const ZoneRowGroup* const kGroups[] = {
    &g_zoneRowsEntries, &g_zoneRowsMap,      &g_zoneRowsChat,     &g_zoneRowsItems,  &g_zoneRowsStatus,
    &g_zoneRowsCombat,  &g_zoneRowsEffects,  &g_zoneRowsPeople,   &g_zoneRowsDealings, &g_zoneRowsExtras,
    &g_zoneRowsMisc,    &g_zoneRowsLooks,
};

constexpr int kTableSize = kZoneLastId - kZoneFirstId + 1;

std::array<ZoneDispatchEntry, kTableSize> BuildTable() {
    std::array<ZoneDispatchEntry, kTableSize> table{};
    const auto at = [&](int id) -> ZoneDispatchEntry& { return table[static_cast<std::size_t>(id - kZoneFirstId)]; };
    for (const IdRange& range : kPacketIndex)
        for (int id = range.first; id <= range.last; ++id) at(id).kind = ZoneEntryKind::Ignored;
    for (const BaseRow& row : kBaseRows) {
        for (int id = row.first; id <= row.last; ++id) {
            ZoneDispatchEntry& e = at(id);
            e.kind = row.kind;
            e.reader = row.reader;
            e.fixedSize = row.fixedSize;
            ++e.rowCount;
        }
    }
    for (const ZoneRowGroup* group : kGroups) {
        for (std::size_t i = 0; i < group->count; ++i) {
            const ZoneHandlerRow& row = group->rows[i];
            if (row.id < kZoneFirstId || row.id > kZoneLastId) continue;
            ZoneDispatchEntry& e = at(row.id);
            e.kind = ZoneEntryKind::Handler;
            e.handler = row.handler;
            e.reader = nullptr;
            e.fixedSize = row.fixedSize;
            ++e.rowCount;
        }
    }
    return table;
}

// Refills the notice balloon (made on first use) and centres it 51 pixels from the top.
void ShowPlayTimeNotice(CGameMode& mode, const char* text) {
    mode.m_broadcastTime = NowMs();
    if (!mode.LiveBroadcastBalloon()) {
        mode.m_broadcastBalloon = new UIBalloonText;
        mode.m_broadcastBalloon->Create(8, 8);
        windowMgr.AddWindowAtBack(mode.m_broadcastBalloon);
    }
    UIBalloonText* balloon = mode.m_broadcastBalloon;
    balloon->UIStaticText::SetText(text, 72);
    const int screenWidth = g_renderer ? g_renderer->GetWidth() : windowMgr.GetScreenWidth();
    balloon->Move((screenWidth - 640) / 2 - balloon->m_w / 2 + 320, 51);
    balloon->m_textColor = 0x62B0FF;
    balloon->m_shadowColor = 0;
}

void NoticePlayTime(CGameMode& mode) {
    if (g_serviceType != kServiceKorea && g_serviceType != kServiceVietnam) return;
    const std::uint32_t hours = (NowMs() - g_loginTime) / 3600000u;
    char text[100];
    if (g_serviceType == kServiceKorea) {
        if (hours < 1 || hours == g_lastNoticedPlayHour) return;
        // "hours have passed." and, from 3 hours on, "... Please take a short rest."
        const char* passed = "\xbd\xc3\xb0\xa3\xc0\xcc \xb0\xe6\xb0\xfa\xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9.";
        const char* rest = "\xbd\xc3\xb0\xa3\xc0\xcc \xb0\xe6\xb0\xfa\xc7\xdf\xbd\xc0\xb4\xcf\xb4\xd9. "
                           "\xc0\xe1\xbd\xc3 \xbd\xac\xbe\xfa\xb4\xd9 \xc7\xcf\xbd\xc3\xb1\xe2 "
                           "\xb9\xd9\xb6\xf8\xb4\xcf\xb4\xd9.";
        std::snprintf(text, sizeof text, "%d %s", static_cast<int>(hours), hours < 3 ? passed : rest);
        ShowPlayTimeNotice(mode, text);
        g_lastNoticedPlayHour = hours;
        return;
    }
    if (hours != 3 && hours != 5) return;
    // The message text comes from a file and may be longer than the buffer: it is cut there.
    std::snprintf(text, sizeof text, "%d %s", static_cast<int>(hours), GetMsgString(hours == 3 ? 1403 : 1404));
    ShowPlayTimeNotice(mode, text);
}

}  // namespace

const ZoneDispatchEntry* FindZoneDispatchEntry(int id) {
    static const std::array<ZoneDispatchEntry, kTableSize> table = BuildTable();
    if (id < kZoneFirstId || id > kZoneLastId) return nullptr;
    return &table[static_cast<std::size_t>(id - kZoneFirstId)];
}

bool CGameMode::DispatchZonePacket(const char* packet, int length) {
    if (length < 2) return false;
    // Read as a signed 16-bit value: ids from 0x8000 up fall below the table.
    const int id = static_cast<std::int16_t>(U16At(packet, 0));
    const ZoneDispatchEntry* entry = FindZoneDispatchEntry(id);
    if (!entry || entry->kind == ZoneEntryKind::Unhandled) return false;
    // Shorter than the handler's fixed part, or not the length the packet states
    // (handlers read a variable packet's length at offset 2): dropped, the
    // stream keeps its place.
    const int tableLength = CPacketLengthTable::Instance().Lookup(id);
    if (length < entry->fixedSize || length < tableLength) return true;
    if (tableLength == CPacketLengthTable::kVariable && (length < 4 || U16At(packet, 2) != length)) return true;
    switch (entry->kind) {
    case ZoneEntryKind::Handler: (this->*entry->handler)(packet); break;
    case ZoneEntryKind::Reader: entry->reader(*this, packet); break;
    default: break;
    }
    return true;
}

void ReadZonePackets(CGameMode& mode) {
    NoticePlayTime(mode);
    CConnection* connection = CConnection::GetInstance();
    if (!connection->Poll()) {
        if (CMode* current = g_modeMgr.GetCurMode()) current->SendMsg(MM_DISCONNECT, 0, 0, 0);
    }
    if (g_expectAccountId == 1) {
        std::uint8_t accountId[4];
        if (connection->Recv(accountId, 4, true) == 4) g_expectAccountId = 0;
        return;
    }
    // A nested call (a handler's modal box runs frames) has its own buffer.
    static_assert(CConnection::kPacketCapacity <= kZonePacketBuffer, "the framing's capacity fits the buffer");
    alignas(8) char buffer[kZonePacketBuffer];
    ByteReader packet;
    while (connection->RecvPacket(&packet)) {
        const std::size_t length = std::min<std::size_t>(packet.Size(), sizeof buffer);
        std::memcpy(buffer, packet.Data(), length);
        // An unhandled id means the stream has lost its place: what else has
        // arrived is dropped unread, and so are the requests not yet sent and
        // those held back.
        if (!mode.DispatchZonePacket(buffer, static_cast<int>(length))) connection->ResetQueues();
    }
}

bool CGameMode::HandleZonePacket(ByteReader& packet) {
    const int length = static_cast<int>(packet.Size());
    if (length < 2) return false;
    const ZoneDispatchEntry* entry = FindZoneDispatchEntry(static_cast<std::int16_t>(GetPacketId(packet.Data())));
    if (!entry || entry->kind == ZoneEntryKind::Unhandled || length < entry->fixedSize) return false;
    return DispatchZonePacket(reinterpret_cast<const char*>(packet.Data()), length);
}
