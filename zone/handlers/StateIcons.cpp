// States turned on and off by the server: the actor is told, the user's own
// state-icon list follows, and the user's own states and those of online
// party members get a chat line; a few states act on the user's character.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "engine/sound/SoundMgr.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/WindowLink.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Brings the plain and the timed state packet to one StateChange and runs both through
// HandleStateChange. Another actor in the world is told first; then whoever is neither the user
// nor an online party member drops out. For the user the own list is updated before the quiet
// check, so a quiet state still reaches the list. What passes that check goes on to the user's own
// actions, the chat line and, last, the user's actor. The tables decide which states are quiet,
// which text they show and which effects they start again.
constexpr int kLastStateId = 496;
constexpr std::uint32_t kLasting = 999999, kLastingDuration = 9999;
constexpr std::uint32_t kOnColour = 0xffff00, kOffColour = 0x0000ff;
constexpr int kOwnKind = 7, kMemberKind = 9;
constexpr int kPossessiveMsg = 1275;

// Both ends belong to the range, so a single state has first equal to last.
struct StateRange {
    int first, last;
};
// States that show no line and do not reach the user's own actor.
constexpr StateRange kQuietStates[] = {
    {35, 36},   {43, 53},   {58, 63},   {65, 67},   {69, 85},   {88, 94},   {96, 96},   {99, 102},  {106, 106},
    {108, 109}, {111, 111}, {119, 119}, {126, 129}, {131, 131}, {136, 136}, {138, 138}, {140, 140}, {142, 142},
    {144, 144}, {146, 146}, {148, 148}, {150, 151}, {154, 155}, {162, 164}, {168, 168}, {172, 180}, {183, 183},
    {185, 185}, {187, 187}, {189, 190}, {192, 196}, {202, 202}, {237, 237}, {277, 281}, {283, 285}, {287, 288},
    {297, 297}, {299, 299}, {303, 311}, {315, 315}, {317, 317}, {324, 327}, {329, 329}, {331, 332}, {335, 335},
    {338, 338}, {340, 340}, {356, 356}, {359, 359}, {368, 372}, {376, 376}, {378, 378}, {380, 380}, {391, 392},
    {395, 395}, {400, 400}, {406, 406}, {409, 409}, {411, 412}, {415, 415}, {418, 418}, {420, 420}, {424, 424},
    {428, 428}, {431, 432}, {449, 449}, {455, 460}, {462, 462}, {465, 471}, {474, 475}, {477, 490},
};
constexpr int kQuietWhenOffOnly = 61, kQuietPlainOn = 358;

// The line of a state: message texts for on and off (0 none).
struct StateText {
    int first, last;
    int on, off;
};
// The ranges do not overlap, so the order of the rows is free. State 38 lies in {37, 39} and gives
// text 463 when turned on and 464 when turned off; state 32 has 0 for off and ends without a line.
constexpr StateText kStateTexts[] = {
    {2, 2, 463, 464},       {37, 39, 463, 464},     {68, 68, 463, 464},     {161, 161, 463, 464},
    {40, 40, 463, 210},     {6, 6, 469, 471},       {7, 7, 620, 621},       {8, 8, 622, 623},
    {9, 9, 624, 625},       {10, 10, 626, 627},     {12, 12, 209, 210},     {41, 42, 209, 210},
    {13, 13, 210, 209},     {14, 14, 630, 631},     {15, 15, 465, 466},     {16, 16, 467, 468},
    {17, 17, 470, 471},     {64, 64, 470, 471},     {18, 18, 472, 473},     {19, 19, 474, 475},
    {20, 20, 632, 633},     {21, 21, 634, 635},     {22, 22, 636, 637},     {23, 23, 638, 639},
    {147, 147, 638, 639},   {24, 24, 476, 477},     {25, 25, 478, 479},     {188, 188, 478, 479},
    {26, 26, 480, 481},     {30, 30, 646, 647},     {31, 31, 648, 649},     {32, 32, 650, 0},
    {33, 33, 652, 0},       {241, 241, 1231, 1232}, {271, 271, 1231, 1232}, {242, 242, 1233, 1234},
    {272, 272, 1233, 1234}, {243, 243, 1235, 1236}, {273, 273, 1235, 1236}, {244, 244, 1239, 1240},
    {274, 274, 1239, 1240}, {245, 245, 1237, 1238}, {275, 275, 1237, 1238}, {246, 246, 1241, 1242},
    {276, 276, 1241, 1242}, {247, 247, 1243, 1244}, {248, 248, 1245, 1246}, {249, 249, 1247, 1248},
    {251, 251, 1250, 0},    {252, 252, 1251, 0},    {253, 253, 1252, 0},    {312, 312, 1383, 0},
};

// States of the timed form that end their effect and launch it again when turned on.
struct StateEffect {
    int state, effect;
};
constexpr StateEffect kRelaunchOnTimed[] = {{434, 879}, {439, 865}, {441, 867}, {451, 871}, {452, 873}, {453, 875}};
// State 339: the variant number 1-10 picks one of the effects 758-767.
constexpr int kVariantBase = 757, kVariantFirst = 758, kVariantLast = 767;
// States 363-367: effect 735 plus the low two bits of the value.
constexpr int kQuarterBase = 735;

bool InRanges(const StateRange* first, const StateRange* last, int state) {
    return std::any_of(first, last, [state](const StateRange& r) { return state >= r.first && state <= r.last; });
}

// State 61 must be tested before the table, because the range 58-63 would make it quiet both ways;
// it is quiet just when turned off. State 358 is in no range: the plain on is quiet, while the
// timed on and the off pass and reach RunOwnActions.
bool IsQuiet(int state, bool on, bool timed) {
    if (state == kQuietWhenOffOnly) return !on;
    if (state == kQuietPlainOn && on && !timed) return true;
    return InRanges(std::begin(kQuietStates), std::end(kQuietStates), state);
}

// Gives 0 for a state without a row, which the caller takes as no line.
int TextOf(int state, bool on) {
    for (const StateText& t : kStateTexts)
        if (state >= t.first && state <= t.last) return on ? t.on : t.off;
    return 0;
}

std::vector<UserStateIcon>& IconList() { return WindowState().m_userStateIcons; }
// Removes all entries of the state, not just the first, since 40 and 42 can be in the list more
// than once. An absent state changes nothing.
void RemoveState(int state) {
    auto& list = IconList();
    list.erase(std::remove_if(list.begin(), list.end(), [state](const UserStateIcon& e) { return e.stateId == state; }),
               list.end());
}

// The plain form leaves duration and value at 0, so code has to test timed before it gives either
// of them a meaning.
struct StateChange {
    int state;
    bool on;
    bool timed;
    std::uint32_t duration;  // timed form only
    std::uint32_t value;     // value 1 of the timed form
};

// Removing before adding keeps one entry per state, and the newest goes to the end of the list.
// The exceptions are 40 and 42 in the plain form, and 46 in the timed form.
void UpdateOwnList(const StateChange& c) {
    if (!c.on) return RemoveState(c.state);
    if (!c.timed) {
        // States 40 and 42 keep their earlier entries, so a repeated plain on adds another one; a
        // single off removes them all.
        if (c.state != 40 && c.state != 42) RemoveState(c.state);
        IconList().push_back(UserStateIcon{c.state, kLasting, 0});
        return;
    }
    const std::uint32_t now = NowMs();
    // A timed 46 gets no entry in the icon list. Its end time goes into the session's timed delays
    // under 577 instead.
    if (c.state == 46) {
        g_session.m_timedDelays.emplace_back(577, now + c.duration);
        return;
    }
    // A duration of exactly 9999 means lasting and is stored as the mark 999999, the same one the
    // plain form uses. Other durations become an end time on the NowMs clock: 5000 at 2000000 ends
    // at 2005000.
    const std::uint32_t end = c.duration == kLastingDuration ? kLasting : now + c.duration;
    std::int32_t value = 0;
    // Just these states keep a value with their icon: 363-367 the low two bits, as in the choice
    // of their effect, and 339 the whole number. The rest store 0.
    if (c.state >= 363 && c.state <= 367) value = static_cast<std::int32_t>(c.value & 3);
    else if (c.state == 339) value = static_cast<std::int32_t>(c.value);
    RemoveState(c.state);
    IconList().push_back(UserStateIcon{c.state, end, value});
}

// One message is sent per call, so a caller that wants several copies of an effect ended calls it
// once per copy.
void EndOnce(CGameActor& actor, int effect) { actor.SendMsg(nullptr, AM_END_EFFECT, effect, 0, 0); }

// The per-state actions on the user's own character.
void RunOwnActions(CGameMode& mode, CUserPlayer* player, const StateChange& c) {
    switch (c.state) {
    case 12:
    case 40:
    case 42:
        if (!c.on) RemoveState(c.state);
        return;
    case 182:
        if (c.on) CSoundMgr::PlayWave("lava_golem_move.wav", 0.0f, 0.0f, 0.0f, 250.0f, 40.0f, 1.0f);
        return;
    case 253: mode.m_bossMarkShown = c.on ? 1 : 0; return;
    case 260: g_session.m_monsterSpriteMode = c.on ? 1 : 0; return;
    default: break;
    }
    // The cases above work without a character. From here on the player is needed, and it is null
    // when there is no world or the world has no player.
    if (!player) return;
    switch (c.state) {
    case 29:
        if (c.on) {
            player->SetAction(64, 4, 1);
            // The flag stays set until the state is turned off, which also puts the character back
            // to state 0.
            player->m_motionFrozen = 1;
        } else {
            player->SetState(0);
            player->m_motionFrozen = 0;
        }
        return;
    case 339:
        // A new variant may replace another one, and the earlier number is not kept, so all ten
        // are ended first. Value 3 then launches 757 + 3 = 760; a value of 0 or above 10 launches
        // nothing.
        if (!c.on || c.timed)
            for (int effect = kVariantFirst; effect <= kVariantLast; ++effect) EndOnce(*player, effect);
        // Only the variants the ending above covers: another would never end.
        if (c.on && c.timed && c.value >= 1 && c.value <= static_cast<std::uint32_t>(kVariantLast - kVariantBase))
            player->LaunchEffect(kVariantBase + static_cast<int>(c.value));
        return;
    case 354:
        if (c.on && c.timed) player->LaunchEffect(729);
        return;
    case 358:
        if (c.on && c.timed) {
            player->LaunchEffect(752);
        } else if (!c.on) {
            int n = 0;
            // Timed ons can have launched 752 several times, so the carried copies are counted and
            // one ending is sent for each. The count also bounds the loop below, should an ending
            // not take the effect away at once.
            for (const CEffectCarrier::CarriedEffect& e : player->m_effects) n += e.effect && e.id == 752;
            for (; n > 0 && player->HasEffect(752); --n) EndOnce(*player, 752);
        }
        return;
    case 433:
        if (!c.on || c.timed) EndOnce(*player, 453);
        return;
    case 435:
        if (!c.on) player->SendMsg(nullptr, AM_HIDE_SLEEP_MARK, 0, 0, 0);
        else if (c.timed) player->SendMsg(nullptr, AM_SHOW_SLEEP_MARK, 0, 0, 0);
        return;
    default: break;
    }
    if (c.state >= 363 && c.state <= 367) {
        if (!c.timed) return;
        // The off packet must carry the same low bits as the on, because the effect to end is
        // worked out again from its value. Value 6 gives 6 & 3 = 2 and so effect 737.
        const int effectId = kQuarterBase + static_cast<int>(c.value & 3);
        if (!c.on) return EndOnce(*player, effectId);
        if (CSceneObject* effect = player->LaunchEffect(effectId)) {
            C3dVector value{};
            value.x = 1.0f;
            // The message carries the address of a local, which is good just until this block
            // ends.
            effect->SendMsg(player, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&value), 0, 0);
        }
        return;
    }
    for (const StateEffect& s : kRelaunchOnTimed) {
        if (s.state != c.state) continue;
        if (c.on && c.timed) {
            // Ending first keeps a repeated timed on from piling up copies of the effect.
            EndOnce(*player, s.effect);
            player->LaunchEffect(s.effect);
        } else if (!c.on && s.state == 434) {
            EndOnce(*player, s.effect);
        }
        return;
    }
}

// Runs one change for one actor id. The order matters: the own list is updated before the quiet
// check can return, and NotifyOwnStateChange comes after the list on both ways out.
void HandleStateChange(CGameMode& mode, std::uint32_t id, const StateChange& c) {
    CWorld* world = mode.GetWorld();
    const bool own = id == static_cast<std::uint32_t>(g_session.m_userActorId);
    if (!own && world)
        if (CGameActor* actor = world->FindActor(id))
            actor->SendMsg(nullptr, AM_EFFECT_STATE, c.state, c.on ? 1 : 0,
                           c.timed ? static_cast<std::intptr_t>(static_cast<std::int32_t>(c.value)) : 0);
    const GroupMemberInfo member = g_session.GetPartyMemberById(static_cast<int>(id));
    if (!own && (!member.valid || member.offline != 0)) return;
    const std::string prefix = own ? std::string() : FillFormat(GetMsgString(kPossessiveMsg), {member.name});
    if (own) UpdateOwnList(c);
    const std::uint32_t colour = c.on ? kOnColour : kOffColour;
    // An id outside 0-496 is treated like a quiet state: no own action, no line and no message to
    // the user's actor.
    if (c.state < 0 || c.state > kLastStateId || IsQuiet(c.state, c.on, c.timed)) {
        mode.NotifyOwnStateChange(id);
        return;
    }
    const int msgId = TextOf(c.state, c.on);
    CUserPlayer* player = world ? world->m_player : nullptr;
    if (own) RunOwnActions(mode, player, c);
    mode.NotifyOwnStateChange(id);
    const std::string text = msgId ? GetMsgString(msgId) : "";
    // A text of one character or none counts as empty, so no line is shown.
    if (text.size() > 1) {
        const std::string line = prefix + text;
        ShowChatWindow();
        // The prefix is empty for the user and holds the member's name otherwise, so its length
        // tells the two kinds of line apart.
        ChatLine(line.c_str(), colour, prefix.size() <= 1 ? kOwnKind : kMemberKind);
    }
    if (own && player) player->SendMsg(nullptr, AM_EFFECT_STATE, c.state, c.on ? 1 : 0, 0);
}

}  // namespace

// [2..3] state id  [4..7] actor id  [8] 1 on, 0 off
void CGameMode::OnStateIcon(const char* packet) {
    HandleStateChange(*this, U32At(packet, 4), StateChange{I16At(packet, 2), U8At(packet, 8) != 0, false, 0, 0});
}

// [2..3] state id  [4..7] actor id  [8] on  [9..12] duration ms (9999 lasting)  [13..16] value 1
// [17..20] value 2  [21..24] value 3 (neither read)
void CGameMode::OnStateIconTimed(const char* packet) {
    HandleStateChange(*this, U32At(packet, 4),
                      StateChange{I16At(packet, 2), U8At(packet, 8) != 0, true, U32At(packet, 9), U32At(packet, 13)});
}
