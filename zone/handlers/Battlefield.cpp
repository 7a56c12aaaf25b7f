// Battlefield sides, scores, members' positions and HP bars, sign-box
// styles, the user's progress bar, skill cooldowns and bound items.
#include <cstdint>
#include <limits>
#include <string>

#include "actor/ActorMsgId.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "engine/render/ServiceOverlays.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "ui/UIFrameWnd.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"
#include "app/text/MsgFormat.h"

using namespace zone;

namespace {

// The mark over a battlefield member of the other side; it keeps the actor it
// belongs to (placing it over the actor is left to the mark windows).
class UIBattlefieldMarkWnd : public UIFrameWnd {
public:
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override {
        if (message == UM_SETWNDINFO) m_actorId = static_cast<std::uint32_t>(a);
        return UIFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
    std::uint32_t m_actorId = 0;
};

bool IsUser(std::uint32_t id) { return id == static_cast<std::uint32_t>(g_session.m_userActorId); }

bool HasEnded(std::uint32_t endTime, std::uint32_t now) { return static_cast<std::int32_t>(endTime - now) <= 0; }

// One entry per skill: a new time replaces the old, and ended entries go.
void SetCooldown(int skillId, std::int32_t remaining) {
    const std::uint32_t now = NowMs();
    auto& list = g_session.m_skillCooldowns;
    for (auto it = list.begin(); it != list.end();) {
        if (it->skillId == skillId || HasEnded(it->endTime, now)) it = list.erase(it);
        else ++it;
    }
    const std::uint32_t end = now + static_cast<std::uint32_t>(remaining);
    if (!HasEnded(end, now)) list.push_back({skillId, end});
}

}  // namespace

void CGameMode::AttachBattlefieldMark(CGameActor& actor) {
    // A mark the window manager has let go of (all windows removed) counts as none.
    if ((actor.m_battleMarkWnd && windowMgr.IsLive(actor.m_battleMarkWnd)) || IsAdminAccount(actor.m_id)) return;
    const bool hidden = IsOptionCloak(actor.m_option) || IsOptionHide(actor.m_option) || IsOptionHide2(actor.m_option);
    if (hidden && !IsAdminAccount(static_cast<std::uint32_t>(g_session.m_userActorId))) return;
    auto* mark = new UIBattlefieldMarkWnd;
    mark->Create(16, 16);
    mark->SendMsg(nullptr, UM_SETWNDINFO, static_cast<std::intptr_t>(actor.m_id), 0, 0);
    windowMgr.AddWindow(mark);
    actor.m_battleMarkWnd = mark;
}

// [2..5] actor id  [6..29] name (not read)  [30] side
void CGameMode::OnBattleSide(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    const std::uint8_t side = U8At(packet, 30);
    if (IsUser(id)) {
        g_session.m_battleSide = side;
        return;
    }
    CGameActor* actor = m_world ? m_world->FindActor(id) : nullptr;
    if (!actor) return;
    actor->m_battleSide = side;
    if (side != g_session.m_battleSide) AttachBattlefieldMark(*actor);
}

// [2..3] first side's score  [4..5] second side's score (a negative score hides both)
void CGameMode::OnBattleScore(const char* packet) {
    g_teamScoreA = I16At(packet, 2);
    g_teamScoreB = I16At(packet, 4);
}

// [2..5] actor id  [6..29] name  [30..31] (not read)  [32..33] x  [34..35] y
void CGameMode::OnBattleMemberPos(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    if (!IsUser(id)) SendMsg(MM_SET_PARTY_POS, static_cast<std::intptr_t>(id), I16At(packet, 32), I16At(packet, 34));
}

// [2..5] actor id  [6..29] name  [30..31] HP  [32..33] maximum HP
void CGameMode::OnBattleMemberHp(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    if (g_session.IsOwnCompanion(static_cast<int>(id))) return;
    if (CGameActor* actor = m_world ? m_world->FindActor(id) : nullptr)
        actor->SendMsg(nullptr, AM_SHOW_DUAL_GAUGE, I16At(packet, 30), I16At(packet, 32), 0);
}

// [2..5] actor id  [6..7] style
void CGameMode::OnSignStyle(const char* packet) {
    const std::uint32_t id = U32At(packet, 2);
    const std::int16_t style = I16At(packet, 6);
    if (IsUser(id)) g_session.m_signBoxStyle = static_cast<std::uint8_t>(style);
    else if (CGameActor* actor = m_world ? m_world->FindActor(id) : nullptr) actor->m_signStyle = style;
}

// [2..5] (not read)  [6..9] duration in seconds
void CGameMode::OnProgressBar(const char* packet) {
    CUserPlayer* player = m_world ? m_world->m_player : nullptr;
    if (!player) return;
    // In milliseconds, held below the signed 32-bit range the gauge counts in.
    const std::uint64_t ms = static_cast<std::uint64_t>(U32At(packet, 6)) * 1000u;
    const auto most = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    player->SendMsg(nullptr, AM_SHOW_GAUGE, static_cast<std::intptr_t>(ms < most ? ms : most), 0, 0);
    g_session.m_isProgressBarOn = 1;
}

void CGameMode::OnProgressBarEnd(const char*) {
    if (CUserPlayer* player = m_world ? m_world->m_player : nullptr) player->SendMsg(nullptr, AM_HIDE_GAUGE, 0, 0, 0);
}

// [2..3] skill id  [4..7] remaining time in ms
void CGameMode::OnSkillCooldown(const char* packet) { SetCooldown(U16At(packet, 2), I32At(packet, 4)); }

// [2..3] length  then records of 6 bytes: [0..1] skill id  [2..5] remaining time in ms
void CGameMode::OnSkillCooldownList(const char* packet) {
    const std::size_t count = RecordCount(packet, 4, 6);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t at = 4 + 6 * i;
        SetCooldown(U16At(packet, at), I32At(packet, at + 2));
    }
}

// [2..3] inventory index
void CGameMode::OnItemBound(const char* packet) {
    const int index = U16At(packet, 2);
    if (!g_session.HasInventoryItem(index)) return;
    const std::string line = FillFormat(GetMsgString(1328), {g_session.GetInventoryItem(index).GetDisplayName()});
    ChatLine(line.c_str(), 0x6effff, 0);
}
