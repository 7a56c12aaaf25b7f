// The user's character values by status id, or all base and derived values at
// once, with the reactions to a few changes: level ups, the pet's talk at a
// level up and at low HP, the chat ban of the manner value and the weight
// warnings.
#include <climits>
#include <cstdint>
#include <string>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/Session.h"
#include "session/StatusId.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "wnd/char/UIBasicInfoWnd.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Takes status packets, stores their values in the session and starts the reactions that hang on
// them. The row table at the end leads each packet to its handler; the handlers sort by status id
// and store through Store, mostly by way of StoreAndRefresh or StoreGauge. Reactions that depend
// on a change, such as the weight lines and the pet's talk at low HP, have to compare with the old
// value before Store overwrites it. Windows are refreshed after storing, so that they can draw the
// new value.
constexpr int kStatusWndRefresh = 35;
enum : int { kMsgBanMinutes = 664, kMsgBanLifted = 665, kMsgBanned = 858 };
enum : int { kMsgWeight50 = 306, kMsgWeight90 = 307, kMsgWeightBelow50 = 308, kMsgWeightBelow90 = 309 };
constexpr int kKindWeight = 7;
constexpr int kEmotionBanned = 34;
// Pet talk: the event of the talk key and the reaction word.
constexpr int kPetEventLowHp = 2, kPetWordLowHp = 1, kPetEventLevelUp = 6, kPetWordLevelUp = 5;

bool IsBetween(int v, int lo, int hi) { return v >= lo && v <= hi; }

// Some values live twice, in the table and in a session field of their own, and both are written
// here so that they agree. The id is not checked, so the handlers let an id from a packet through
// just after it matched a case or a range.
void Store(int id, std::int32_t value) {
    g_session.m_statusValues[id] = value;
    switch (id) {
    case kStatHp: g_session.m_hp = value; break;
    case kStatMaxHp: g_session.m_maxHp = value; break;
    case kStatSp: g_session.m_sp = value; break;
    case kStatMaxSp: g_session.m_maxSp = value; break;
    case kStatBaseLevel: g_session.m_baseLevel = value; break;
    case kStatJobLevel: g_session.m_jobLevel = value; break;
    case kStatMoney: g_session.m_money = value; break;
    default: break;
    }
}
void StoreAndRefresh(int id, std::int32_t value) {
    Store(id, value);
    g_session.RefreshAllWindows();
}
void RefreshStatusWnd() {
    if (UIWindow* status = windowMgr.GetWindow(WID_STATUS)) status->SendMsg(nullptr, kStatusWndRefresh, 0, 0, 0);
}
// A level changes what the basic-information window shows: it lays itself out again at its height.
void RelayoutBasicInfo() {
    // The cast gives null for a window that is not there as well as for one of another type, so
    // one test covers both.
    if (auto* basic = dynamic_cast<UIBasicInfoWnd*>(windowMgr.GetWindow(WID_BASICINFO))) basic->ApplyLayout(basic->m_h);
}
// Stores an HP or SP value; the displays redraw when it changed.
void StoreGauge(int id, std::int32_t value) {
    // Has to be read before Store, or the old value would be gone and no change would ever be
    // seen.
    const bool changed = g_session.GetStatusValue(id) != value;
    Store(id, value);
    if (changed) g_session.RefreshHpSpDisplays();
}

bool IsPetInSight(const CWorld* world) {
    // An id of -1 means no pet. A pet the world cannot find counts as out of sight and does not
    // talk.
    return g_session.m_petActorId != -1 && world &&
           world->FindActor(static_cast<std::uint32_t>(g_session.m_petActorId)) != nullptr;
}

// The pet's talk key for the event, then its reaction word by hunger and intimacy.
void SendPetTalk(CGameMode& mode, int event, int word) {
    const int hunger = CSession::GetHungerLevel(g_session.m_petHunger);
    const int intimacy = CSession::GetIntimacyLevel(g_session.m_petIntimacy);
    mode.SendMsg(MM_REQ_PKT_01A9, g_session.MakePetTalkKey(g_session.m_petJob, event, hunger), 0, 0);
    mode.SendMsg(MM_REQ_PKT_01A9, g_session.GetPetReaction(hunger, intimacy, word), 0, 0);
}

// HP x 100 / maximum HP, in 64 bits.
std::int64_t HpPercent(std::int64_t hp, std::int64_t maximum) { return hp * 100 / maximum; }

// Weight x 100 / maximum (a maximum below 1 counts as 1), without overflow.
int WeightPercent(std::int64_t weight, std::int64_t maximum) {
    return static_cast<int>(weight * 100 / (maximum < 1 ? 1 : maximum));
}
void WeightLine(int msgId, std::uint32_t colour) {
    ShowChatWindow();
    ChatMsgLine(msgId, colour, kKindWeight);
}
// Percentages are whole numbers, so 49 and 50 meet without a gap. A drop from 95 to 40 passes both
// marks and shows both lines, the one for 50 first.
void FallingWeightLines(int before, int after) {
    if (before >= 50 && after <= 49) WeightLine(kMsgWeightBelow50, 0xffff00);
    if (before >= 90 && after <= 89) WeightLine(kMsgWeightBelow90, 0xffff00);
}

// The packet counts in tenths, and the rest is cut off: 12345 is stored as 1234. With a maximum of
// 2000, going from 990 to 1800 is a rise from 49 to 90 percent and shows both warnings.
void StoreWeight(std::int32_t tenths) {
    const std::int32_t weight = tenths / 10;
    const std::int32_t maximum = g_session.GetStatusValue(kStatMaxWeight);
    const int before = WeightPercent(g_session.GetStatusValue(kStatWeight), maximum);
    const int after = WeightPercent(weight, maximum);
    StoreAndRefresh(kStatWeight, weight);
    // Without a known maximum the percentages mean nothing, so the weight is stored and no line
    // follows.
    if (maximum == 0) return;
    if (before <= 49 && after >= 50) WeightLine(kMsgWeight50, 0xff);
    if (before <= 89 && after >= 90) WeightLine(kMsgWeight90, 0xff);
    FallingWeightLines(before, after);
}

// A larger maximum lowers the percentage without any change of weight: 900 of 1000 is 90, 900 of
// 2000 is 45, and both falling lines show. A smaller maximum is stored without a warning, and so
// is the first one, when the old maximum is 0.
void StoreMaxWeight(std::int32_t tenths) {
    const std::int32_t maximum = tenths / 10;
    const std::int32_t oldMaximum = g_session.GetStatusValue(kStatMaxWeight);
    const std::int32_t weight = g_session.GetStatusValue(kStatWeight);
    const int before = WeightPercent(weight, oldMaximum);
    StoreAndRefresh(kStatMaxWeight, maximum);
    if (oldMaximum != 0 && maximum > oldMaximum) FallingWeightLines(before, WeightPercent(weight, maximum));
}

// Picks the effect by job: 4045 gives 338, 4048 gives 582, and a job in none of the ranges gives
// 371.
int BaseLevelEffect(int job) {
    if (job == 23 || job == 4045 || IsBetween(job, 4050, 4052)) return 338;
    if (IsBetween(job, 4046, 4049)) return 582;
    return 371;
}

}  // namespace

void CGameMode::OnStatusValue(const char* packet) {
    const int id = U16At(packet, 2);
    const std::int32_t value = I32At(packet, 4);
    // Null without a world or a player. The value is stored all the same; just the reactions on
    // the character are left out.
    CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    switch (id) {
    case kStatSpeed:
        // An unchanged speed is dropped here, which spares the refresh of all windows.
        if (value != g_session.GetStatusValue(kStatSpeed)) StoreAndRefresh(id, value);
        return;
    case kStatManner: {
        Store(id, value);
        if (value < 0) {
            // A negative value holds the minutes with the sign turned, so -5 shows 5. INT_MIN has
            // no positive counterpart in an int, and negating it would overflow, so the largest
            // int stands in.
            const int minutes = value == INT_MIN ? INT_MAX : -value;
            const std::string line = FillFormat(GetMsgString(kMsgBanMinutes), {minutes});
            ChatLine(line.c_str(), 0xffff, 0);
            if (user) user->SendMsg(nullptr, AM_EMOTION, kEmotionBanned, 0, 0);
        } else {
            ChatMsgLine(kMsgBanLifted, 0xffff);
            if (user) user->SendMsg(nullptr, AM_HIDE_KEPT_EMOTION, 0, 0, 0);
        }
        g_session.RefreshAllWindows();
        return;
    }
    case kStatHp:
        // The test for a maximum other than 0 guards the division in HpPercent.
        if (const std::int32_t maximum = g_session.GetStatusValue(kStatMaxHp)) {
            // True just on the step across the mark. With a maximum of 200, going from 50 to 49 is
            // 25 to 24 percent and counts; going from 49 to 40 does not, so the pet does not talk
            // again at every further loss. The old HP is still in the session because StoreGauge
            // runs last.
            const bool falls = HpPercent(g_session.GetStatusValue(kStatHp), maximum) > 24 &&
                               HpPercent(value, maximum) < 25;
            if (falls && IsPetInSight(m_world.get()) && ActorRandom() % 100 < 50)
                SendPetTalk(*this, kPetEventLowHp, kPetWordLowHp);
        }
        StoreGauge(id, value);
        return;
    case kStatSp:
    case kStatMaxSp: StoreGauge(id, value); return;
    case kStatMaxHp:
        StoreGauge(id, value);
        // Told after the new maximum is stored, and also when the value did not change.
        if (UIWindow* messenger = windowMgr.GetWindow(WID_MESSENGERGROUP))
            messenger->SendMsg(nullptr, UM_COMMAND, WID_MESSENGERGROUP, g_session.m_userActorId, 0);
        return;
    case kStatPoints:
        StoreAndRefresh(id, value);
        RefreshStatusWnd();
        return;
    case kStatBaseLevel:
        // Stored first, so that the effect, the level-up window and the new layout come when the
        // session already holds the new level.
        StoreAndRefresh(id, value);
        CSoundMgr::PlayWave("levelup.wav", 0.0f, 0.0f, 0.0f, 250.0f, 40.0f, 1.0f);
        if (user) user->LaunchEffect(BaseLevelEffect(g_session.GetMountedJob()));
        windowMgr.MakeWindow(WID_BASELEVELUP);
        if (IsPetInSight(m_world.get())) SendPetTalk(*this, kPetEventLevelUp, kPetWordLevelUp);
        RelayoutBasicInfo();
        return;
    case kStatSkillPoints:
        StoreAndRefresh(id, value);
        g_session.RefreshSkillWnds();
        return;
    case kStatWeight: StoreWeight(value); return;
    case kStatMaxWeight: StoreMaxWeight(value); return;
    case kStatJobLevel:
        StoreAndRefresh(id, value);
        // Level 50 still gives 158; 51 is the first to give 337.
        if (user) user->LaunchEffect(value > 50 ? 337 : 158);
        windowMgr.MakeWindow(WID_JOBLEVELUP);
        RelayoutBasicInfo();
        return;
    case kStatChatBan:
        // This value is not stored. The line appears from -61 downwards.
        if (value < -60) ChatMsgLine(kMsgBanned, 0xffff);
        return;
    default:
        // An id that is neither here nor in a case above is dropped without being stored.
        if (id == kStatVirtue || IsBetween(id, kStatStr, kStatLuk) || IsBetween(id, kStatAttack, kStatAttackDelayBonus))
            StoreAndRefresh(id, value);
        return;
    }
}

void CGameMode::OnStatusValueLong(const char* packet) {
    const int id = U16At(packet, 2);
    const std::int32_t value = static_cast<std::int32_t>(U32At(packet, 4));
    switch (id) {
    case kStatBaseExp: {
        const std::int64_t old = g_session.GetStatusValue(kStatBaseExp);
        // The test against the old value also keeps the gain from being 0, which is the divisor in
        // the line below. The sums are done in 64 bits, so the difference of two 32-bit values
        // cannot overflow.
        if (g_session.IsPrivileged(2) && value != 0 && value != old) {
            const std::int64_t gain = value - old;
            const std::int64_t needed = g_session.GetStatusValue(kStatBaseExpNeeded);
            const std::string line = std::to_string(gain) + " : " + std::to_string(value) + "/" +
                                     std::to_string(needed) + " More : " + std::to_string((needed - old) / gain);
            ChatLine(line.c_str(), 0xf51ef5, 0);
        }
        StoreAndRefresh(id, value);
        return;
    }
    case kStatJobExp:
    case kStatBaseExpNeeded:
    case kStatJobExpNeeded: StoreAndRefresh(id, value); return;
    case kStatMoney:
        if (m_isExchangeOfferOut) {
            // Cleared before the offer is restored, so a later money packet does not restore it
            // again. The packet's sum is stored last and is therefore the one that stands.
            m_isExchangeOfferOut = 0;
            g_session.RestoreExchangeOffer();
        }
        StoreAndRefresh(id, value);
        return;
    default: return;
    }
}

// [2..3] status id  [4] result (non-zero: raised)  [5] new value
void CGameMode::OnStatusUpAck(const char* packet) {
    // Cleared before the result is read, so a refusal ends the wait as well.
    m_statUpPending = 0;
    if (!U8At(packet, 4)) return;
    const int id = U16At(packet, 2);
    const int value = U8At(packet, 5);
    if (IsBetween(id, kStatStr, kStatLuk)) {
        StoreAndRefresh(id, value);
        RefreshStatusWnd();
    } else if (IsBetween(id, kStatAttack, kStatAttackDelayBonus)) {
        StoreAndRefresh(id, value);
    } else if (id == kStatJobLevel) {
        // Unlike the job level in OnStatusValue, this one opens the window without an effect on
        // the character or a new layout.
        StoreAndRefresh(id, value);
        windowMgr.MakeWindow(WID_JOBLEVELUP);
    }
}

// [2..3] status points, then per stat STR..LUK its value and raise cost (u8 each), then the derived values 41-54 (i16 each)
void CGameMode::OnFullStatus(const char* packet) {
    StoreAndRefresh(kStatPoints, I16At(packet, 2));
    // Value and cost alternate: the first stat has them at 4 and 5, the sixth at 14 and 15, so the
    // derived values start at 16.
    for (int i = 0; i < 6; ++i) {
        StoreAndRefresh(kStatStr + i, U8At(packet, 4 + 2 * i));
        StoreAndRefresh(kStatStrCost + i, U8At(packet, 5 + 2 * i));
    }
    // The ids must stay consecutive, since the offset follows from the id: 41 is read at 16 and 54
    // at 16 + 2 x 13 = 42.
    for (int id = kStatAttack; id <= kStatAttackDelayBonus; ++id)
        StoreAndRefresh(id, I16At(packet, 16 + 2 * static_cast<std::size_t>(id - kStatAttack)));
    RefreshStatusWnd();
}

// [2..3] status id (32-37)  [4] cost
void CGameMode::OnStatCost(const char* packet) {
    const int id = U16At(packet, 2);
    // An id outside the range stores nothing, but the status window is refreshed either way.
    if (IsBetween(id, kStatStrCost, kStatLukCost)) StoreAndRefresh(id, U8At(packet, 4));
    RefreshStatusWnd();
}

namespace {

// The number in each row matches the bytes its handler reads, counted from offset 0. For the full
// status that is 16 + 14 x 2 = 44, so a change to what a handler reads has to be made here too.
const ZoneHandlerRow kStatusRows[] = {
    {0x00b0, &CGameMode::OnStatusValue, 8},  {0x00b1, &CGameMode::OnStatusValueLong, 8},
    {0x00bc, &CGameMode::OnStatusUpAck, 6},  {0x00bd, &CGameMode::OnFullStatus, 44},
    {0x00be, &CGameMode::OnStatCost, 5},
};

}  // namespace

const ZoneRowGroup g_zoneRowsStatus = GroupOf(kStatusRows);
