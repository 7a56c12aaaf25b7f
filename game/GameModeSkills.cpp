// The game mode's skill requests and the skill-aiming state: the use
// packets for actors, cells and cells with a text, the level choice, and
// the skill-name shout over an actor.
#include <cstring>

#include "actor/ActorMsgId.h"
#include "actor/ActorOptions.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "session/GameModeRecords.h"
#include "game/GameModeShared.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "net/PacketLengthTable.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindow.h"
#include "ui/UIWindowMgr.h"

// Sends the requests to use a skill and keeps the state of aiming one. A skill picked by the user
// enters through UseSkillByTargetKind, which either starts aiming in a mode chosen by the skill's
// type or, for type 4, uses it at once on the user or companion. While aiming, other messages
// change or read the level and mode, and use requests for an actor or a cell are checked and sent
// as packets. Most steps call each other through mode messages instead of directly. Shouting a
// skill's name over an actor is separate from this path.
int g_aimSkillListed = 0;

namespace {

constexpr int kBattleCheckMsg = 80;
constexpr int kSkillBattleCheck = 10000, kSkillSpecial1 = 20000, kSkillSpecial2 = 20001;
constexpr int kSkillCartRevolution = 154;
constexpr int kCartSkillSp = 40;
constexpr std::uint32_t kNoticeColour = 0x0000ff, kSpecialColour = 0x6e96ff;
constexpr int kNoticeKind = 10;
enum : int { kTextLowSp = 202, kTextNoCart = 660, kTextShoutSuffix = 759 };
constexpr int kActionSitting = 6;
constexpr std::size_t kSkillTextLimit = 80;  // with its zero

// The value is cast to unsigned and cut to the width, so a negative number goes out as its low
// two's-complement bytes: -1 in two bytes is ff ff.
void Put(std::uint8_t* packet, int offset, int width, std::int64_t value) {
    PutLe(packet + offset, width, static_cast<std::uint64_t>(value));
}

bool Exists(int id) { return windowMgr.GetWindowById(id) != nullptr; }

// [0..1] id  [2..5] target id
void SendTargetPacket(std::uint16_t id, std::uint32_t target) {
    // Six bytes are filled. The length sent comes from the table, so an id used here must not have
    // a length above 8.
    std::uint8_t packet[8] = {};
    Put(packet, 0, 2, id);
    Put(packet, 2, 4, target);
    CGameMode::SendPacket(packet, GetPacketSize(id));
}

}  // namespace

bool CGameMode::HandleSkillMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                               std::intptr_t* result) {
    *result = 0;
    switch (message) {
    case MM_REQ_USE_SKILL:
        RequestUseSkill(static_cast<int>(a), static_cast<std::uint32_t>(b), static_cast<int>(c));
        return true;
    case MM_REQ_USE_SKILL_GROUND:
    case MM_REQ_PKT_007E:
        if (a) RequestGroundSkill(*reinterpret_cast<const GroundSkillRecord*>(a), message == MM_REQ_PKT_007E);
        return true;
    case MM_ID_71: StopAiming(); return true;
    case MM_ID_72: StartAiming(static_cast<int>(a), reinterpret_cast<const SkillInfo*>(b), static_cast<int>(c)); return true;
    case MM_ID_93:
    case MM_ID_94: {
        // The level can be stepped only for skills whose script data lets the user choose it; for
        // others the message is swallowed without effect.
        if (!IsLevelUseSkillFromScript(m_skillTargetId)) return true;
        const SkillInfo skill = g_session.GetSkill(m_skillTargetId);
        if (!skill.m_isValid) return true;
        const int step = static_cast<int>(a);
        int level = m_skillTargetLevel + (message == MM_ID_93 ? step : -step);
        // The upper limit is applied before the lower one, so the result is at least 1 even if the
        // known level is 0. At level 5 of 5, a step up of 1 gives 6 and is put back to 5.
        if (level > skill.m_level) level = skill.m_level;
        if (level < 1) level = 1;
        m_skillTargetLevel = level;
        return true;
    }
    case MM_ID_95: *result = m_skillTargetMode; return true;
    case MM_ID_97: *result = m_skillTargetLevel; return true;
    case MM_ID_113:
        if (a) UseSkillByTargetKind(*reinterpret_cast<const SkillInfo*>(a), static_cast<int>(b));
        return true;
    case MM_ID_86: ShoutSkill(static_cast<int>(a), reinterpret_cast<CSceneObject*>(b), static_cast<int>(c)); return true;
    default: return false;
    }
}

void CGameMode::StartAiming(int mode, const SkillInfo* skill, int level) {
    if (Exists(WID_MERCHANTITEMMYSHOP)) return;
    // The mode is stored before the null test on purpose of the call with no skill: MM_ID_72 with
    // 0, 0, 0 ends the aiming mode but leaves the last skill id, level and range in place.
    m_skillTargetMode = mode;
    if (!skill) return;
    m_skillTargetId = skill->m_skillId;
    m_skillTargetRange = skill->m_attackRange;
    // The passed level counts only for skills with a choosable level. Others take the level that
    // GetAnySkill reports, or 0 if it finds no valid record.
    if (IsLevelUseSkillFromScript(skill->m_skillId)) {
        m_skillTargetLevel = level;
    } else {
        const SkillInfo known = GetAnySkill(skill->m_skillId);
        m_skillTargetLevel = known.m_isValid ? known.m_level : 0;
    }
    g_aimSkillListed = IsListedTargetSkill(skill->m_skillId) ? 1 : 0;
}

void CGameMode::StopAiming() {
    // Unlike setting mode 0 through StartAiming, this also forgets the skill and its level. The
    // range keeps its last value until the next skill is aimed.
    m_skillTargetMode = m_skillTargetId = m_skillTargetLevel = 0;
    g_aimSkillListed = 0;
}

// [0..1] 0x0438  [2..3] level  [4..5] skill id  [6..9] target id
int CGameMode::RequestUseSkill(int skillId, std::uint32_t targetId, int level) {
    // These three ids are not sent as skill 0x0438 but open a window or use a packet of their own.
    // They come before the shop, chat room and sitting checks, so those do not hold them back.
    if (skillId == kSkillBattleCheck) {
        if (targetId == m_lastBattleCheckTarget) return 0;
        if (UIWindow* check = windowMgr.MakeWindow(WID_SLOTMACHINE))
            check->SendMsg(nullptr, kBattleCheckMsg, static_cast<std::intptr_t>(targetId), 0, 0);
        return 0;
    }
    if (skillId == kSkillSpecial1) {
        SendTargetPacket(0x01e5, targetId);
        return 0;
    }
    if (skillId == kSkillSpecial2) {
        ShowChatLine("[ (val1 == 20001) ]", kSpecialColour);
        SendTargetPacket(0x01f9, targetId);
        return 0;
    }
    if (Exists(WID_MERCHANTITEMMYSHOP)) return 0;
    // Level 0 means the level is not given: the skill's own record is asked first, then the skill
    // granted by an item. If neither is valid, 0 is sent.
    if (level == 0) {
        const SkillInfo known = GetAnySkill(skillId);
        const SkillInfo fromItem = g_session.GetItemSkill(skillId);
        level = known.m_isValid ? known.m_level : fromItem.m_isValid ? fromItem.m_level : 0;
    }
    const CGameActor* player = m_world ? m_world->m_player : nullptr;
    // Sitting stops the player's own skills but not those of a homunculus or mercenary, which act
    // apart from the player. With no player in the world the test is passed.
    if (!CSession::IsHomunSkill(skillId) && !CSession::IsMercenarySkill(skillId) && player &&
        player->m_state == kActionSitting)
        return 0;
    if (Exists(WID_CHATROOM)) return 0;
    if (skillId == kSkillCartRevolution) {
        // SP is tested before the cart, so with both lacking the SP notice is shown. 39 SP is
        // refused and 40 is enough. When both tests pass, the window opens and the packet is still
        // sent below.
        if (g_session.m_sp < kCartSkillSp) {
            ShowChatLine(GetMsgString(kTextLowSp), kNoticeColour, kNoticeKind);
            return 0;
        }
        if (!HasCart(static_cast<std::uint32_t>(g_session.m_userOption))) {
            ShowChatLine(GetMsgString(kTextNoCart), kNoticeColour, kNoticeKind);
            return 0;
        }
        windowMgr.MakeWindow(WID_CARTSELECT);
    }
    std::uint8_t packet[12] = {};
    // Skill 154 at level 5 starts with the bytes 38 04 05 00 9a 00, followed by the four bytes of
    // the target id, low byte first.
    Put(packet, 0, 2, 0x0438);
    Put(packet, 2, 2, level);
    Put(packet, 4, 2, skillId);
    Put(packet, 6, 4, targetId);
    SendPacket(packet, GetPacketSize(0x0438));
    return 0;
}

// 0x0113: [2..9] filler [10..11] level [12..13] filler [14..15] skill id [16..17] filler [18..19] x [23..24] y
// 0x007e: [10..11] level [14..15] skill id [18..19] x [23..24] y [25..] the text with its zero (80 at most)
int CGameMode::RequestGroundSkill(const GroundSkillRecord& record, bool withText) {
    // The text is tested before anything is built, so a line with a manner word sends no packet at
    // all.
    if (withText && RefuseMannerWords(record.text)) return 0;
    int level = record.level;
    // The fallback asks the session's own skill record, without the item skills that
    // RequestUseSkill also tries.
    if (level == 0) level = g_session.GetSkill(record.skillId).m_level;
    const std::uint16_t id = withText ? 0x007e : 0x0113;
    std::uint8_t packet[112] = {};
    Put(packet, 0, 2, id);
    if (!withText) {
        // The filler goes into the gaps between the values, at 2 to 9, 12 to 13 and 16 to 17.
        // Bytes 20 to 22 stay zero, as do the gaps of 0x007e.
        FillRandomBytes(packet + 2, 8);
        FillRandomBytes(packet + 12, 2);
        FillRandomBytes(packet + 16, 2);
    }
    Put(packet, 10, 2, level);
    Put(packet, 14, 2, record.skillId);
    Put(packet, 18, 2, record.x);
    Put(packet, 23, 2, record.y);
    if (withText && record.text) {
        // At most 79 bytes are counted, so the text ends at offset 103 at the latest and a zero of
        // the cleared buffer follows it within the 112 bytes.
        std::size_t n = 0;
        while (n + 1 < kSkillTextLimit && record.text[n]) ++n;
        std::memcpy(packet + 25, record.text, n);
    }
    SendPacket(packet, GetPacketSize(id));
    return 0;
}

int CGameMode::UseSkillByTargetKind(const SkillInfo& skill, int level) {
    // The pointer is valid only while the caller's skill lives. StartAiming copies the fields it
    // needs during the message and does not keep it.
    const std::intptr_t record = reinterpret_cast<std::intptr_t>(&skill);
    switch (skill.m_type) {
    case 1: return static_cast<int>(SendMsg(MM_ID_72, 2, record, level));
    case 2: return static_cast<int>(SendMsg(MM_ID_72, 1, record, level));
    case 4: {
        // A skill that needs no aiming goes to the user, unless it belongs to a companion, whose
        // actor id then replaces the user's. The use request is sent first, and the aiming mode is
        // set to 0 after it.
        std::uint32_t owner = static_cast<std::uint32_t>(g_session.m_userActorId);
        if (CSession::IsHomunSkill(skill.m_skillId)) owner = static_cast<std::uint32_t>(g_session.m_homunId);
        else if (CSession::IsMercenarySkill(skill.m_skillId)) owner = static_cast<std::uint32_t>(g_session.m_merId);
        SendMsg(MM_REQ_USE_SKILL, skill.m_skillId, static_cast<std::intptr_t>(owner), level);
        return static_cast<int>(SendMsg(MM_ID_72, 0, 0, 0));
    }
    case 8: return static_cast<int>(SendMsg(MM_ID_72, 3, record, level));
    case 16: return static_cast<int>(SendMsg(MM_ID_72, 4, record, level));
    case 32: return static_cast<int>(SendMsg(MM_ID_72, 5, record, level));
    default: return 0;
    }
}

void CGameMode::ShoutSkill(int skillId, CSceneObject* actor, int targetId) {
    // The time is noted even when the skill or actor is then refused and nothing is said.
    m_lastSkillShoutTime = NowMs();
    if (skillId < 0 || targetId < 0 || skillId == 389 || skillId == 2290 || skillId == 2342 || !actor) return;
    std::string text;
    switch (skillId) {
    case 334:
    case 335:
        // These two name the target instead of the skill, so a target called Ann gives "Ann !!  "
        // followed by text 759.
        text = GetActorName(static_cast<std::uint32_t>(targetId)) + " !!  " + GetMsgString(kTextShoutSuffix);
        break;
    case 336:
        text = m_skillShoutText + " !!  " + GetSkillNameFromScript(skillId);
        if (g_serviceType == 0) text += " \xa2\xbd";  // a heart in the code page
        break;
    case 326:
    case 318:
    case 492: return;
    default: text = GetSkillNameFromScript(skillId) + " !!"; break;
    }
    // The text is a local string, so its pointer is good only until this call returns.
    actor->SendMsg(nullptr, AM_SAY, reinterpret_cast<std::intptr_t>(text.c_str()), 0, 0);
}
