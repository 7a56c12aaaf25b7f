// The homunculus's and the mercenary's figures for their windows and AI
// scripts, and the warning when the homunculus starves.
#include <cstdint>
#include <string>

#include "actor/GameActor.h"
#include "app/config/MsgStringTable.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/DealingsText.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

constexpr int kMsgHomunStarving = 1018;
// The privilege number that lets a user see the raw intimacy and hunger values in chat.
constexpr int kPrivilegeCompanionValues = 3;
// Parameter ids common to the homunculus and mercenary handlers; each handler takes only the ones
// in its own switch.
enum : int { kParamExp = 1, kParamHp = 5, kParamMaxHp = 6, kParamSp = 7, kParamMaxSp = 8 };

// Exact values, not a threshold: 4 or 9 gives no warning.
bool IsWarnedHunger(int hunger) { return hunger == 1 || hunger == 5 || hunger == 10; }

}  // namespace

// The layout in the order of the fields, from [2]: name (24), renamed, then i16 level, hunger,
// intimacy, u16 accessory, i16 x 8 stats, i16 HP, max HP, SP, max SP, i32 exp, next exp,
// i16 skill points, value 69.
void CGameMode::OnHomunInfo(const char* packet) {
    CSession& s = g_session;
    // The name may fill all 24 bytes without a NUL, so it can't be read as a plain C string.
    s.m_homunName = FieldText(packet + 2, 24);
    s.m_homunRenamed = U8At(packet, 26);
    s.m_homunLevel = I16At(packet, 27);
    s.m_homunHunger = I16At(packet, 29);
    s.m_homunIntimacy = I16At(packet, 31);
    s.m_homunAccessory = U16At(packet, 33);
    // The last stat, i = 7, is read at 49, directly before HP at 51.
    for (int i = 0; i < 8; ++i) s.m_homunStats[i] = I16At(packet, 35 + 2 * static_cast<std::size_t>(i));
    s.m_homunHp = I16At(packet, 51);
    s.m_homunMaxHp = I16At(packet, 53);
    s.m_homunSp = I16At(packet, 55);
    s.m_homunMaxSp = I16At(packet, 57);
    s.m_homunExp = I32At(packet, 59);
    s.m_homunNextExp = I32At(packet, 63);
    CSession::RefreshHomunInfoWnd();
    s.m_homunSkillPoints = I16At(packet, 67);
    // Skill points are stored just before this, so the windows refreshed here can show the new
    // number.
    s.RefreshAllWindows();
    s.m_homunValue69 = I16At(packet, 69);
    if (UIWindow* skills = windowMgr.GetWindow(WID_HOMUNSKILLLIST)) skills->SendMsg(nullptr, UM_REFRESHITEM, 0, 0, 0);
    // The last warned value keeps repeated packets quiet: two in a row with hunger 5 print one
    // line, and a following one with hunger 1 prints another.
    if (IsWarnedHunger(s.m_homunHunger) && s.m_homunHunger != s.m_homunLastHungerWarn) {
        ChatMsgLine(kMsgHomunStarving, 0x0000ff);
        s.m_homunLastHungerWarn = s.m_homunHunger;
    }
}

// [3] change kind  [4] homunculus id  [8] value
void CGameMode::OnHomunState(const char* packet) {
    const std::uint32_t id = U32At(packet, 4);
    const std::int32_t value = I32At(packet, 8);
    // Null without a world or when the actor isn't in it; the cases below differ in what they
    // still do then.
    CGameActor* homun = m_world ? m_world->FindActor(id) : nullptr;
    CSession& s = g_session;
    // Without the actor the session keeps the job it had.
    const auto takeJob = [&] {
        if (homun) s.m_homunJob = homun->GetJob();
    };
    switch (U8At(packet, 3)) {
    case 0:
        // The id is stored even when the actor is absent, but the presence flag is set only once
        // the actor is found.
        s.m_homunId = static_cast<int>(id);
        if (homun) s.m_isHomunculusPresent = 1;
        takeJob();
        return;
    case 1:
        s.m_homunIntimacy = value;
        takeJob();
        CSession::RefreshHomunInfoWnd();
        if (s.IsPrivileged(kPrivilegeCompanionValues)) ChatLine(std::to_string(value).c_str(), 0xf5f5f5, 0);
        return;
    case 2:
        s.m_homunHunger = value;
        takeJob();
        CSession::RefreshHomunInfoWnd();
        if (s.IsPrivileged(kPrivilegeCompanionValues))
            ChatLine(("Full : " + std::to_string(value)).c_str(), 0x1ef5f5, 0);
        return;
    case 3:
        // Unlike intimacy and hunger, an accessory change is dropped whole when the actor is
        // absent.
        if (!homun) return;
        if (value != 0) {
            s.m_homunAccessory = value;
        } else {
            // Value 0 clears the accessory and sets the sprite again from the actor's own job.
            s.m_homunAccessory = 0;
            homun->SetJobSprite(homun->GetJob());
        }
        // The window shows the user's own homunculus, so a change with another id doesn't refresh
        // it.
        if (static_cast<int>(id) == s.m_homunId) CSession::RefreshHomunInfoWnd();
        return;
    default: return;
    }
}

// [2] parameter  [4] value
void CGameMode::OnHomunParam(const char* packet) {
    const std::int32_t value = I32At(packet, 4);
    switch (U16At(packet, 2)) {
    case kParamHp: g_session.m_homunHp = value; break;
    case kParamSp: g_session.m_homunSp = value; break;
    case kParamExp: g_session.m_homunExp = value; break;
    default: break;
    }
    // Reached for every parameter, also for those that changed nothing.
    CSession::RefreshHomunInfoWnd();
}

// [2] id  [6] i16 x 8 stats  [22] name (24)  [46] level (i16)  [48] HP, max HP, SP, max SP (i32)
// [64] value A (i32)  [68] B (i16)  [70] C, [74] D (i32)  [78] E (i16)
void CGameMode::OnMercInfo(const char* packet) {
    CSession& s = g_session;
    // The skills of an earlier mercenary go before the new record is taken.
    s.m_merSkillList.clear();
    s.m_merId = static_cast<int>(U32At(packet, 2));
    s.m_isMercenaryPresent = 1;
    // The job comes from the actor, not from the packet, so it stays as it was when the actor
    // isn't found.
    if (CGameActor* merc = m_world ? m_world->FindActor(U32At(packet, 2)) : nullptr) s.m_mercJob = merc->GetJob();
    s.m_mercName = FieldText(packet + 22, 24);
    // The stats lie before the name: i = 7 is read at 20, and the name starts at 22.
    for (int i = 0; i < 8; ++i) s.m_mercStats[i] = I16At(packet, 6 + 2 * static_cast<std::size_t>(i));
    s.m_mercLevel = I16At(packet, 46);
    // HP and SP are 32-bit here, while the homunculus packet carries them as 16-bit values.
    s.m_mercHp = I32At(packet, 48);
    s.m_mercMaxHp = I32At(packet, 52);
    s.m_mercSp = I32At(packet, 56);
    s.m_mercMaxSp = I32At(packet, 60);
    s.m_mercValueA = I32At(packet, 64);
    s.m_mercValueB = I16At(packet, 68);
    s.m_mercValueC = I32At(packet, 70);
    s.m_mercValueD = I32At(packet, 74);
    s.m_mercValueE = I16At(packet, 78);
    CSession::RefreshMerInfoWnd();
}

// [2] parameter  [4] value
void CGameMode::OnMercParam(const char* packet) {
    CSession& s = g_session;
    // Single values count only after OnMercInfo has set the flag and filled the record.
    if (!s.m_isMercenaryPresent) return;
    const std::int32_t value = I32At(packet, 4);
    switch (U16At(packet, 2)) {
    case kParamHp: s.m_mercHp = value; break;
    case kParamMaxHp: s.m_mercMaxHp = value; break;
    case kParamSp: s.m_mercSp = value; break;
    case kParamMaxSp: s.m_mercMaxSp = value; break;
    // These ids follow no formula, so each is tied to its stat by hand. Stats 1, 3, 4 and 5 have
    // no id here and change only with the full packet.
    case 41: s.m_mercStats[0] = value; break;
    case 49: s.m_mercStats[2] = value; break;
    case 165: s.m_mercStats[6] = value; break;
    case 53: s.m_mercStats[7] = value; break;
    // Of the lettered values only D and B can change singly; A, C and E come with the full packet.
    case 189: s.m_mercValueD = value; break;
    case 190: s.m_mercValueB = value; break;
    default: break;
    }
    CSession::RefreshMerInfoWnd();
}
