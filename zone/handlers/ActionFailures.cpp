// Why an attack, a skill or another request of the user was refused, a few
// skill results told as texts, the user's attack range and missile, and
// actors brought back to life.
#include <cstdint>
#include <iterator>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/player/UserPlayer.h"
#include "app/config/MsgStringTable.h"
#include "app/text/MsgFormat.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/Connection.h"
#include "platform/time/Clock.h"
#include "session/ItemInfo.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Colour words keep red in the low byte: kRed is 0x0000ff, while kCyan has the two higher bytes
// set.
constexpr std::uint32_t kRed = 0x0000ff, kCyan = 0xffff00;
constexpr std::uint32_t kNoticeColour = 0x9b9bff, kMissileColour = 0xffff64, kSkillTextColour = 0xffcdcd;
constexpr int kSkillKind = 10, kBuffKind = 7;

struct IdText {
    int id;
    int msgId;
};

// Skill failures that are one text each (red, kind 10).
constexpr IdText kSkillFailTexts[] = {
    {1, 202},   {2, 203},   {3, 808},   {5, 233},   {6, 239},   {7, 246},   {8, 247},   {9, 580},   {11, 1396},
    {12, 1397}, {13, 1398}, {14, 1399}, {15, 1400}, {16, 1401}, {17, 1411}, {18, 1412}, {19, 1413}, {20, 1414},
    {21, 1415}, {22, 1416}, {23, 1417}, {24, 1425}, {26, 1427}, {27, 1428}, {31, 1433}, {32, 1434}, {33, 1435},
    {37, 1439}, {40, 1450}, {43, 1453}, {50, 1462}, {51, 1474}, {52, 1475}, {53, 1476}, {54, 1477}, {57, 1519},
    {60, 1522}, {79, 1748},
};
// Skill 1 (the basic skill) by detail value: what its level does not allow yet.
constexpr int kBasicSkillTexts[] = {159, 160, 161, 162, 163, 164, 165, 383, 1304};
// Consulted for cause 0 only, by skill id, after the basic skill has been dealt with.
constexpr IdText kSkillTexts[] = {{27, 214}, {50, 205}, {52, 207}};
constexpr IdText kBuffTexts[] = {{21, 889}, {22, 890}, {23, 891}, {24, 892}, {25, 893}, {28, 894},
                                 {29, 895}, {30, 896}, {31, 897}, {32, 898}, {40, 915}};
constexpr IdText kAdoptionTexts[] = {{0, 899}, {1, 900}, {2, 916}};

// Returns the first match, or 0 when the id is not listed. Callers treat 0 as no text, so a row
// must not use message id 0.
template <std::size_t N>
int Find(const IdText (&table)[N], int id) {
    for (const IdText& row : table)
        if (row.id == id) return row.msgId;
    return 0;
}

void SkillLine(const std::string& text) { ChatLine(text.c_str(), kRed, kSkillKind); }
void SkillMsgLine(int msgId) { ChatMsgLine(msgId, kRed, kSkillKind); }

// The shown name of an item known only by its id (unidentified).
std::string ItemNameOf(int itemId) {
    ItemInfo item;
    item.SetItemId(itemId);
    return item.GetDisplayName();
}

// A text posted twice: as a chat line and on the second pane.
void TwiceLine(int msgId, std::uint32_t colour) {
    ChatMsgLine(msgId, colour, 0);
    SecondPaneLine(GetMsgString(msgId), colour, 0);
}

}  // namespace

// [2..3] skill id  [4..7] detail  [8] result (0 failed)  [9] cause
void CGameMode::OnSkillUseFailed(const char* packet) {
    // The user's motion is released before the result is looked at, so a successful answer
    // unfreezes it as well.
    if (m_world && m_world->m_player) m_world->m_player->m_motionFrozen = 0;
    if (U8At(packet, 8) != 0) return;
    const int skillId = U16At(packet, 2);
    const std::int32_t detail = I32At(packet, 4);
    const int cause = U8At(packet, 9);
    // This setting gates causes 4 and 10 and the general text of cause 0. The other failures are
    // told whatever it says.
    const bool showAll = g_session.m_isShowSkillFailMsg == 1;
    // The table is asked before the switch, so a cause listed there never reaches a case below;
    // giving one a special text means taking its row out.
    if (const int msgId = Find(kSkillFailTexts, cause)) return SkillMsgLine(msgId);
    switch (cause) {
    case 0: {
        ShowChatWindow();
        if (skillId == 1) {
            // The detail indexes the table directly, so it must lie in 0 to 8: detail 2 gives text
            // 161. It is signed, hence the test below zero.
            if (detail < 0 || detail >= static_cast<std::int32_t>(std::size(kBasicSkillTexts))) return;
            // Detail 1 also ends the wait for an emotion, which would otherwise stay pending after
            // the refusal.
            if (detail == 1) m_emotionPending = 0;
            return SkillMsgLine(kBasicSkillTexts[detail]);
        }
        if (const int msgId = Find(kSkillTexts, skillId)) return SkillMsgLine(msgId);
        // Reached when the skill has no text of its own; it stays silent unless all failures are
        // to be shown.
        if (showAll) SkillMsgLine(204);
        return;
    }
    case 4:
        if (showAll) SkillLine(FillFormat(GetMsgString(1460), {GetSkillNameFromScript(skillId)}));
        return;
    case 10:
        if (showAll) SkillMsgLine(285);
        return;
    case 71: {
        // The detail packs two values: 0x01F50003 is item 501 with count 3. Making it unsigned
        // first keeps the shift from smearing a sign bit into the item id.
        const auto value = static_cast<std::uint32_t>(detail);
        const int count = static_cast<int>(value & 0xffff);
        return SkillLine(FillFormat(GetMsgString(1536), {ItemNameOf(static_cast<int>(value >> 16)), count}));
    }
    // Takes the item from the high half as cause 71 does, but ignores the low half.
    case 72:
        return SkillLine(
            FillFormat(GetMsgString(1538), {ItemNameOf(static_cast<int>(static_cast<std::uint32_t>(detail) >> 16))}));
    // The detail is itself a skill id here; 0 means there is no skill to name, so a text without
    // one is used.
    case 73:
        if (detail == 0) return SkillMsgLine(1560);
        return SkillLine(FillFormat(GetMsgString(1559), {GetSkillNameFromScript(detail)}));
    // The detail goes into the text as a plain number, with 0 again having its own text.
    case 74:
        if (detail == 0) return SkillMsgLine(1562);
        return SkillLine(FillFormat(GetMsgString(1561), {detail}));
    // Details other than 11, 13 and 14 say nothing.
    case 78:
        if (detail == 11) SkillMsgLine(1691);
        if (detail == 13 || detail == 14) SkillMsgLine(1692);
        return;
    default: return;
    }
}

// [2..3] skill id  [4..7] message-text id
void CGameMode::OnSkillMsgText(const char* packet) {
    // Gives a line such as "[skill name] text", with the text looked up by the id in the packet.
    const std::string line = "[" + GetSkillNameFromScript(U16At(packet, 2)) + "] " +
                             GetMsgString(static_cast<int>(U32At(packet, 4)));
    ChatLine(line.c_str(), kSkillTextColour, kSkillKind);
}

// [2..5] notice number
void CGameMode::OnBuffNotice(const char* packet) {
    const std::uint32_t notice = U32At(packet, 2);
    // Checked while unsigned, so the cast below cannot turn a huge number negative. Gaps in the
    // table, such as 26, find 0 and post nothing.
    if (notice > 40) return;
    if (const int msgId = Find(kBuffTexts, static_cast<int>(notice))) ChatMsgLine(msgId, kNoticeColour, kBuffKind);
}

// [2..5] reason
void CGameMode::OnAdoptionFailed(const char* packet) {
    const std::uint32_t reason = U32At(packet, 2);
    // Reasons 0 to 2 all have a row, so within this bound Find does not return 0.
    if (reason <= 2) ChatMsgLine(Find(kAdoptionTexts, static_cast<int>(reason)), kNoticeColour, 0);
}

// [2] result
void CGameMode::OnWarpPointResult(const char* packet) {
    switch (U8At(packet, 2)) {
    case 0: TwiceLine(217, kCyan); return;
    case 1: TwiceLine(214, kRed); return;
    case 2: TwiceLine(216, kRed); return;
    default: return;
    }
}

// [2..5] target id  [6..9] target cell  [10..13] user cell  [14..15] attack range
void CGameMode::OnAttackFailureForDistance(const char* packet) {
    const std::uint32_t targetId = U32At(packet, 2);
    // The range is stored even when there is no world or the target has gone.
    g_session.m_attackRange = I16At(packet, 14);
    if (m_world)
        if (CGameActor* target = m_world->FindActor(targetId))
            target->SendMsg(nullptr, AM_SET_CELL, I16At(packet, 6), I16At(packet, 8), 0);
    if (CUserPlayer* player = m_world ? m_world->m_player : nullptr) {
        // Target and user are both put on the cells the server gave before the attack toggle is
        // sent, so the toggle is handled with the corrected positions.
        player->SendMsg(nullptr, AM_SET_CELL, I16At(packet, 10), I16At(packet, 12), 0);
        player->SendMsg(nullptr, AM_USER_ATTACK_TOGGLE, static_cast<std::intptr_t>(targetId), 0, 0);
    }
}

// [2..3] attack range
void CGameMode::OnAttackRange(const char* packet) { g_session.m_attackRange = I16At(packet, 2); }

// [2..3] cause
void CGameMode::OnActionFailure(const char* packet) {
    const int cause = U16At(packet, 2);
    int msgId = 0;
    std::uint32_t colour = kMissileColour;
    switch (cause) {
    case 0:
        msgId = 242;
        colour = kRed;
        break;
    case 1: msgId = 243; break;
    case 2: msgId = 244; break;
    case 3: {
        // The refusal depends on the mounted job: job 25 gets no line, jobs 12, 4013 and 4035 get
        // text 1040, job 24 gets 1175 and the rest 245.
        const int job = g_session.GetMountedJob();
        if (job == 25) return;
        msgId = job == 12 || job == 4013 || job == 4035 ? 1040 : job == 24 ? 1175 : 245;
        break;
    }
    default: return;
    }
    // Causes 0 to 2 bring up the chat window; cause 3 posts its line without doing so.
    if (cause <= 2) ShowChatWindow();
    ChatMsgLine(msgId, colour, 0);
}

// [2..3] inventory index of the equipped arrows
void CGameMode::OnArrowEquipped(const char* packet) {
    g_session.SetArrowIndex(U16At(packet, 2));
    m_lastItemActionTime = NowMs() - 2000;  // the next equip request may go out at once
}

// [2..5] account id of the revived actor  [6..7] not read
void CGameMode::OnResurrection(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    if (m_world)
        if (CGameActor* actor = m_world->FindActor(id)) actor->SendMsg(nullptr, AM_RESURRECTION, 0, 0, 0);
    // What follows concerns the user alone. The player object is reached through m_player, and the
    // two locks are released even when there is no world.
    if (id != static_cast<std::uint32_t>(g_session.m_userActorId)) return;
    if (m_world && m_world->m_player) m_world->m_player->SendMsg(nullptr, AM_RESURRECTION, 0, 0, 0);
    m_npcTalkLock = 0;
    m_isDead = 0;
}

// [2..3] reason
void CGameMode::OnPlaceRefused(const char* packet) {
    switch (U16At(packet, 2)) {
    case 0: TwiceLine(500, kRed); return;
    case 1: TwiceLine(501, kCyan); return;
    case 2: TwiceLine(1334, kCyan); return;
    case 3:
        TwiceLine(1335, kCyan);
        // Reason 3 also ends the wait for a used item; the other reasons leave that flag as it is.
        m_useItemPending = 0;
        return;
    default: return;
    }
}

// [2..3] result
void CGameMode::OnQuitResult(const char* packet) {
    switch (I16At(packet, 2)) {
    case 0:
        // The connection is closed before the mode is told to quit. With result 1 the text is
        // posted and the connection stays open.
        CConnection::GetInstance()->Disconnect();
        SendMsg(MM_QUIT, 0, 0, 0);
        return;
    case 1: ChatMsgLine(502, kRed, 0); return;
    default: return;
    }
}
