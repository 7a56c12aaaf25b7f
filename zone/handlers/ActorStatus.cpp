// Changes of actors already in sight (status words, job, emblem, marks, held
// effects, the two-bar gauge, the player-kill rank), skill units on the
// ground, and the rules of the current map with the on-screen timer.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/ActorOptions.h"
#include "actor/ActorRecords.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundSkill.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "app/config/ServiceType.h"
#include "app/text/MsgFormat.h"
#include "engine/scene/3dAttr.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr int kEquipWndRefresh = 60;
constexpr int kRankEffect = 159;
constexpr int kAdminSeesPrivilege = 7;
// The three bits make 0x46. An option word of 0x40 or 0x06 counts as hidden, while 0x01 does not.
constexpr std::uint32_t kHiddenBits = 0x2 | 0x4 | 0x40;
constexpr int kMapInfoAck = 0x0447;

// Body state, health state and option word as the two status packets give them.
void ApplyStatus(CGameMode& mode, std::uint32_t id, const ActorStatusRecord& record) {
    // Both status packets end up here. Without a world nothing is stored, not even the session's
    // copy of the user's state.
    CWorld* world = mode.GetWorld();
    if (!world) return;
    CGameActor* receiver = nullptr;
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId)) {
        // The session is written before the equipment window is told to refresh, so the window can
        // read the new values.
        g_session.m_userBodyState = record.m_condition;
        g_session.m_userHealthState = record.m_ailment;
        g_session.m_userOption = record.m_option;
        if (UIWindow* equip = windowMgr.GetWindow(WID_EQUIP)) equip->SendMsg(nullptr, kEquipWndRefresh, 0, 0, 0);
        // An option word without a cart bit empties the stored cart and closes its window. This
        // runs on each such status of the user, not just at the moment the cart is lost.
        if (!HasCart(static_cast<std::uint32_t>(record.m_option))) {
            g_session.ClearCart();
            windowMgr.DeleteWindow(WID_MERCHANTITEM);
        }
        receiver = world->m_player;
    } else {
        receiver = world->FindActor(id);
    }
    // The record lives on the caller's stack and only its address is passed, so the receiver must
    // copy what it needs before SendMsg returns.
    if (receiver) receiver->SendMsg(nullptr, AM_SET_STATUS, reinterpret_cast<std::intptr_t>(&record), 0, 0);
}

// The user's id is answered from m_player, other ids from the actor list. The result is null
// without a world, and may be null for the user before the player object exists.
CGameActor* FindOrPlayer(CWorld* world, std::uint32_t id) {
    if (!world) return nullptr;
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId)) return world->m_player;
    return world->FindActor(id);
}

// The message carries no numbers: the gauge values stay in the session, so callers must store them
// before calling this. OnBattleMemberHp sends the same message with HP and maximum HP as
// arguments.
void SendToGaugeTarget(CWorld* world) {
    if (!world) return;
    if (CGameActor* actor = world->FindActor(static_cast<std::uint32_t>(g_session.m_thirdCompanionId)))
        actor->SendMsg(nullptr, AM_SHOW_DUAL_GAUGE, 0, 0, 0);
}

void SetFreeAttack(CWorld* world) {
    if (world) world->m_isFreeAttackMap = 1;
    // The session flag is set even without a world; only the world's own flag needs one.
    g_session.m_mapInfoFlag15 = 1;
}

}  // namespace

// [2..5] account id  [6..7] body state  [8..9] health state  [10..11] option word  [12] status byte
void CGameMode::OnStatusChange(const char* packet) {
    // The record takes the option word before the health state, so offset 10 is read ahead of
    // offset 8. Keep this order when changing either status packet.
    const ActorStatusRecord record{I16At(packet, 6), I16At(packet, 10), I16At(packet, 8), U8At(packet, 12)};
    ApplyStatus(*this, U32At(packet, 2), record);
}

// [2..5] account id  [6..7] body state  [8..9] health state  [10..13] option word  [14] status byte
void CGameMode::OnStatusChange2(const char* packet) {
    // The option word is four bytes here, which moves the status byte from 12 to 14. The rest
    // matches OnStatusChange.
    const ActorStatusRecord record{I16At(packet, 6), I32At(packet, 10), I16At(packet, 8), U8At(packet, 14)};
    ApplyStatus(*this, U32At(packet, 2), record);
}

// [2..5] account id  [6] not read  [7..10] new job
void CGameMode::OnActorJobChange(const char* packet) {
    if (CGameActor* actor = m_world ? m_world->FindActor(U32At(packet, 2)) : nullptr)
        actor->SetJobAndSex(I32At(packet, 7), 0, 0);
}

// [2..5] account id  [6..9] guild id  [10..11] emblem version
void CGameMode::OnGuildEmblemOfActor(const char* packet) {
    if (CGameActor* actor = m_world ? m_world->FindActor(U32At(packet, 2)) : nullptr)
        actor->SetGuildEmblem(static_cast<int>(U32At(packet, 6)), I16At(packet, 10));
}

// [2..5] account id  [6..7] value kind  [8..11] value
void CGameMode::OnActorMarkValue(const char* packet) {
    // Only value kind 4 is handled; other kinds are dropped before the actor is looked up.
    if (I16At(packet, 6) != 4) return;
    if (CGameActor* actor = m_world ? m_world->FindActor(U32At(packet, 2)) : nullptr)
        actor->SetNegativeMark(I32At(packet, 8));
}

// [2..5] account id
void CGameMode::OnHeldEffectsEnd(const char* packet) {
    // FindOrPlayer is used so that the notice also reaches the user's own player. Both held
    // effects and the gauge end together.
    if (CGameActor* actor = FindOrPlayer(m_world.get(), U32At(packet, 2))) {
        actor->SendMsg(nullptr, AM_END_HELD_EFFECT, 0, 0, 0);
        actor->SendMsg(nullptr, AM_END_HELD_EFFECT2, 0, 0, 0);
        actor->SendMsg(nullptr, AM_HIDE_GAUGE, 0, 0, 0);
    }
}

// [2..5] account id  [6..9] HP  [10..13] maximum HP  [14..17] SP  [18..21] maximum SP
void CGameMode::OnGaugeTargetInfo(const char* packet) {
    // The id is stored first because SendToGaugeTarget looks the actor up by it.
    // OnGaugeTargetParam later changes single values for this same target.
    g_session.m_thirdCompanionId = I32At(packet, 2);
    g_session.m_gaugeTargetHp = I32At(packet, 6);
    g_session.m_gaugeTargetMaxHp = I32At(packet, 10);
    g_session.m_gaugeTargetSp = I32At(packet, 14);
    g_session.m_gaugeTargetMaxSp = I32At(packet, 18);
    SendToGaugeTarget(m_world.get());
}

// [2..3] parameter (5 HP, 6 maximum HP, 7 SP, 8 maximum SP)  [4..7] value
void CGameMode::OnGaugeTargetParam(const char* packet) {
    // An id of -1 means there is no gauge target, so a lone value has nothing to belong to and is
    // dropped.
    if (g_session.m_thirdCompanionId == -1) return;
    const std::int32_t value = I32At(packet, 4);
    switch (U16At(packet, 2)) {
    case 5: g_session.m_gaugeTargetHp = value; break;
    case 6: g_session.m_gaugeTargetMaxHp = value; break;
    case 7: g_session.m_gaugeTargetSp = value; break;
    case 8: g_session.m_gaugeTargetMaxSp = value; break;
    default: break;
    }
    // An unknown parameter changes no value, but the gauge message is still sent.
    SendToGaugeTarget(m_world.get());
}

// [2..5] account id  [6..9] rank  [10..13] second value
void CGameMode::OnPkRankChange(const char* packet) {
    // Ranks count only on a player-kill map, known either by the session's map flag or by the
    // world's own flag; one of the two is enough.
    if (!m_world || (!g_session.m_mapInfoFlag17 && !m_world->m_isPvpMap)) return;
    const std::uint32_t id = U32At(packet, 2);
    const std::int32_t rank = I32At(packet, 6), second = I32At(packet, 10);
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId)) {
        CUserPlayer* player = m_world->m_player;
        if (!player) return;
        const std::int32_t stored = player->m_pkRank;
        // Holds the time at which the user reached rank 1. A repeated notice of rank 1 keeps the
        // first time, and any other rank sets it back to 0.
        if (rank != 1) g_session.m_rankOneSince = 0;
        else if (rank != stored) g_session.m_rankOneSince = NowMs();
        if (rank != stored) {
            int msgId = 0;
            // A line appears only when the user crosses the border between 10 and 11. Going from
            // 12 to 9 picks 582 and from 9 to 12 picks 583, while 12 to 15 has no line but still
            // plays the sound.
            if (stored > 10 && rank <= 10) msgId = 582;
            else if (stored <= 10 && rank > 10) msgId = 583;
            if (msgId) {
                const std::string line = FillFormat(GetMsgString(msgId), {g_session.GetPlayerName(), rank});
                ChatLine(line.c_str(), 0x00ffff, 0);
            }
            CSoundMgr::PlayWave("effect\\number_change.wav", player->m_pos.x, player->m_pos.y, player->m_pos.z, 250.0f,
                                40.0f, 1.0f);
        }
        // The stored rank is replaced only after the comparisons above, which need the old one.
        player->m_pkRankValue = second;
        player->m_pkRank = rank;
        return;
    }
    CGameActor* actor = m_world->FindActor(id);
    // A hidden actor gets neither the new values nor the rank effect, as the effect would show
    // where it stands.
    if (!actor || (actor->m_option & kHiddenBits)) return;
    // The rank of an admin account is shown only to a user who passes the privilege check.
    if (IsAdminAccount(id) && !g_session.IsPrivileged(kAdminSeesPrivilege)) return;
    actor->SendMsg(nullptr, AM_SET_PAIR, second, rank, 0);
    // The old rank effect ends before a new one starts, so effects do not pile up. A rank above 10
    // therefore just loses its effect.
    actor->SendMsg(nullptr, AM_END_EFFECT, kRankEffect, 0, 0);
    if (rank > 10) return;
    if (CSceneObject* effect = actor->LaunchEffect(kRankEffect)) effect->SendMsg(actor, AM_EFFECT_PRESET, rank, 0, 0);
}

// [2..5] unit id  [6..9] creator's account id  [10..11] cell x  [12..13] cell y  [14] unit type  [15] not read
void CGameMode::OnSkillUnitEntry(const char* packet) {
    const std::uint32_t unitId = U32At(packet, 2), creatorId = U32At(packet, 6);
    SkillUnitRecord record{static_cast<std::int32_t>(unitId), static_cast<std::int32_t>(creatorId), U8At(packet, 14),
                           I16At(packet, 10), I16At(packet, 12), 1};
    // The id list decides visibility for units of other creators. The first entry of id 7 lists it
    // and stays visible; a second entry takes it off the list and marks the record not visible.
    // The user's own units are listed and visible each time.
    const auto known = std::find(m_skillUnitIds.begin(), m_skillUnitIds.end(), unitId);
    if (creatorId != static_cast<std::uint32_t>(g_session.m_userActorId) && known != m_skillUnitIds.end()) {
        m_skillUnitIds.erase(known);
        record.m_visible = 0;
    } else {
        m_skillUnitIds.push_back(unitId);
    }
    // The list above is kept up to date even without a world; only the object work below needs
    // one.
    if (!m_world) return;
    CGroundSkill* unit = m_world->FindGroundSkill(unitId);
    if (!unit) {
        // An unknown unit of a type below 45 gets no object. A unit that already exists receives
        // the record whatever its type.
        if (record.m_job < 45) return;
        unit = new CGroundSkill;
        unit->m_id = unitId;
        // The new unit must be in both lists: m_objects holds the world's objects in general and
        // m_groundSkills the units among them. Its id is set before it is added.
        m_world->m_objects.push_back(unit);
        m_world->m_groundSkills.push_back(unit);
    }
    // New and known units are both filled from the record by this message. The record is local, so
    // its address is good only during the call.
    unit->SendMsg(nullptr, AM_SKILL_UNIT_ENTRY, reinterpret_cast<std::intptr_t>(&record), 0, 0);
}

// [2..5] unit id
void CGameMode::OnSkillUnitGone(const char* packet) {
    if (m_world) m_world->RemoveGroundSkill(U32At(packet, 2));
}

// [2..5] unit id
void CGameMode::OnTrapRevealed(const char* packet) {
    CGroundSkill* unit = m_world ? m_world->FindGroundSkill(U32At(packet, 2)) : nullptr;
    if (!unit) return;
    const int job = unit->GetJob();
    // Only units of types 139 to 153 have a trap model to show; other units ignore the notice.
    if (job >= 139 && job <= 153) unit->SendMsg(nullptr, AM_SHOW_TRAP_MODEL, 0, 0, 0);
}

// [2..5] unit id  [6..85] text
void CGameMode::OnSkillUnitText(const char* packet) {
    CGroundSkill* unit = m_world ? m_world->FindGroundSkill(U32At(packet, 2)) : nullptr;
    if (!unit) return;
    // The field is 80 bytes and may be full with no ending zero, so the length is bounded here and
    // the string adds its own terminator. The pointer sent below is valid only until this method
    // returns.
    const std::string text(packet + 6, strnlen(packet + 6, 80));
    unit->SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>(text.c_str()), 0, 0);
}

// [2..3] cell x  [4..5] cell y  [6..7] new cell type  [8..23] map name (not read)
void CGameMode::OnCellTypeChange(const char* packet) {
    C3dAttr* attr = m_world ? m_world->m_attr : nullptr;
    if (!attr) return;
    const int x = I16At(packet, 2), y = I16At(packet, 4);
    // Coordinates are signed, so negative ones are refused along with those past the edge. An x
    // beyond the width would otherwise land in the next row.
    if (x < 0 || y < 0 || x >= attr->m_width || y >= attr->m_height) return;
    // Cells are stored row by row: on a map 200 wide, x 5 and y 3 give 5 + 3 * 200 = 605. The
    // index is then checked against the real number of cells as well.
    const std::size_t at = static_cast<std::size_t>(x) + static_cast<std::size_t>(y) * static_cast<std::size_t>(attr->m_width);
    if (at < attr->m_cells.size()) attr->m_cells[at].type = I16At(packet, 6);
}

// [2..3] property
void CGameMode::OnMapProperty(const char* packet) {
    // The flag returns to its default first, so a value from an earlier property does not linger.
    // The world's flags are only ever set here, not cleared.
    g_session.m_mapInfoFlag15 = g_session.m_mapInfoFlag15Default;
    CWorld* world = m_world.get();
    switch (U16At(packet, 2)) {
    case 1:
    case 5:
        if (world) world->m_isPvpMap = 1;
        break;
    case 2:
        if (world) world->m_mapFlag3 = 1;
        break;
    case 3: SetFreeAttack(world); break;
    case 4: ChatMsgLine(855, 0x9b9bff, 0); break;
    default: break;
    }
    // This comes after the switch and can only raise the flag, so it adds to the result of the
    // property and never undoes it.
    if (g_session.GetMapInfo15()) g_session.m_mapInfoFlag15 = 1;
    // The table is zeroed last, after GetMapInfo15 has been asked. Service type 0 keeps its
    // contents.
    if (g_serviceType != 0) std::memset(g_session.m_mapTypeProperties, 0, sizeof g_session.m_mapTypeProperties);
}

// [2..3] map type
void CGameMode::OnMapType(const char* packet) {
    const int type = U16At(packet, 2);
    g_session.m_mapInfoFlag15 = g_session.m_mapInfoFlag15Default;
    // The type is stored before the GetMapInfo calls, which take no argument and answer for the
    // current map.
    g_session.m_mapType = type;
    CWorld* world = m_world.get();
    if (type == 5 || type == 6) {
        if (world) world->m_isPvpMap = 1;
    } else if (type != 11 && type != 12) {
        if (g_session.GetMapInfo9() || type == 8 || type == 18) {
            SetFreeAttack(world);
        } else if (type == 19 && world) {
            world->m_mapFlag2 = 1;
            world->m_isPvpMap = 1;
        }
    }
    if (g_session.GetMapInfo15()) g_session.m_mapInfoFlag15 = 1;
    // State effects are applied again only while the counter is at 2 or lower. The counter rises
    // even when there is no player yet, so such a notice uses up one of the turns.
    if (g_stateEffectReapplyCount <= 2) {
        if (world && world->m_player) ApplyStateEffects(world->m_player);
        ++g_stateEffectReapplyCount;
    }
}

// [2..3] length  [4..5] map type (row)  [6..] the row's columns from column 0, one signed byte each
void CGameMode::OnMapInfoLine(const char* packet) {
    // The length must be at least 6, the minimum handed to StatedLength, because the unsigned
    // subtraction below would wrap on a smaller one.
    const std::size_t length = StatedLength(packet, 6);
    const int row = I16At(packet, 4);
    if (row >= 0 && row < CSession::kMapTypeRows) {
        // Columns beyond the table are ignored, and a short packet leaves the remaining columns of
        // the row as they were.
        const std::size_t columns = std::min<std::size_t>(length - 6, CSession::kMapTypeColumns);
        for (std::size_t column = 0; column < columns; ++column)
            g_session.m_mapTypeProperties[row][column] = static_cast<std::int8_t>(U8At(packet, 6 + column));
    }
    // The four flags start from 0 here, not from the default that OnMapType uses, and are raised
    // again below from the new row. The row is filled and m_mapType is set before the questions
    // are asked.
    g_session.m_mapInfoFlag15 = g_session.m_mapInfoFlag16 = g_session.m_mapInfoFlag17 = g_session.m_mapInfoFlag18 = 0;
    g_session.m_mapType = row;
    if (g_session.GetMapInfo15()) g_session.m_mapInfoFlag15 = 1;
    if (g_session.GetMapInfo16()) g_session.m_mapInfoFlag16 = 1;
    if (g_session.GetMapInfo17()) g_session.m_mapInfoFlag17 = 1;
    if (g_session.GetMapInfo18()) g_session.m_mapInfoFlag18 = 1;
    // The world's flags are only raised here; a row without these properties does not clear them.
    if (m_world) {
        if (g_session.GetMapInfo9()) m_world->m_isFreeAttackMap = 1;
        if (g_session.GetMapInfo19()) m_world->m_mapFlag2 = 1;
    }
    // The id alone, zero-padded to the length the table gives (never past this buffer).
    std::uint8_t ack[32] = {static_cast<std::uint8_t>(kMapInfoAck & 0xff), static_cast<std::uint8_t>(kMapInfoAck >> 8)};
    SendPacket(ack, std::min(GetPacketSize(kMapInfoAck), static_cast<int>(sizeof ack)));
}

// [2] timer kind  [3..6] seconds
void CGameMode::OnScreenTimer(const char* packet) {
    // Widened to 64 bits before multiplying, because more than 2147483 seconds would overflow 32
    // bits once in milliseconds.
    const std::int64_t ms = static_cast<std::int64_t>(I32At(packet, 3)) * 1000;
    const std::int64_t now = NowMs();
    switch (U8At(packet, 2)) {
    // The meaning of m_timerValue depends on the mode. For 90 seconds, mode 0 stores the length
    // 90000, mode 1 the end time now + 90000, and mode 2 a start time of now - 90000, as if 90
    // seconds had already passed.
    case 0:
        g_session.m_timerMode = 0;
        g_session.m_timerValue = static_cast<std::int32_t>(ms);
        break;
    case 1:
        g_session.m_timerMode = 1;
        g_session.m_timerValue = static_cast<std::int32_t>(now + ms);
        break;
    case 2:
        g_session.m_timerMode = 2;
        g_session.m_timerValue = static_cast<std::int32_t>(now - ms);
        break;
    case 3:
        g_session.m_timerMode = 3;
        // This mode does not use milliseconds: 90 seconds give 90 * 30 + 29 = 2729, and 0 seconds
        // give 29.
        g_session.m_timerValue = static_cast<std::int32_t>(static_cast<std::int64_t>(I32At(packet, 3)) * 30 + 29);
        break;
    default: break;
    }
    // An unknown kind leaves the mode and value as they were but still turns the timer on.
    g_session.m_isTimerShown = 1;
}
