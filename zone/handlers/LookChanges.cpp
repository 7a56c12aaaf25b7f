// Changes to actors in sight: one look value of 32 bits, a timed pose, a
// ground unit that may carry a graffiti text, and the effect lines from one
// actor to up to five others.
#include <cstdint>
#include <cstring>

#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GraffitiSkill.h"
#include "actor/world/GroundSkill.h"
#include "engine/math/Vector.h"
#include "game/GameMode.h"
#include "game/World.h"
#include "session/Session.h"
#include "session/tables/EquipClasses.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;

namespace {

// Applies the server's changes of appearance to actors and ground units, and draws lines between
// actors. A look change for the user is stored in the session first and then applied to the
// player's actor; for others it goes straight to the actor, or to a ground unit when no actor has
// the id. The remaining handlers keep an actor's pose duration, build a graffiti unit in the
// world, and replace a source actor's effect lines with new ones to its targets. The look types
// double as indices into the session's look array.
enum : int { kJob = 0, kHead, kWeapon, kAccessory1, kAccessory2, kAccessory3, kHeadPalette, kBodyPalette };
constexpr int kShieldLook = 8, kLookType9 = 9;
constexpr int kLineEffect = 232, kLineTargets = 5;
constexpr std::size_t kGraffitiField = 80;

bool IsUser(std::uint32_t id) { return id == static_cast<std::uint32_t>(g_session.m_userActorId); }
// A class of -1 from GetWeaponClass marks an id that is not a weapon, which is how a shield is
// told from a second weapon in the high half of a weapon look.
bool IsNoWeapon(std::uint32_t itemId) { return GetWeaponClass(static_cast<int>(itemId)) == -1; }
bool IsPaletteJob(std::uint32_t job) { return job >= 4001 && job <= 4007; }

// The user's own look values in the session.
void StoreUserLook(int type, std::uint32_t value) {
    std::int32_t* look = g_session.m_look;
    const auto v = static_cast<std::int32_t>(value);
    switch (type) {
    case kJob:
        // A body palette of 2 or more is kept across job changes; only 0 and 1 follow the job. Job
        // 4001 turns 0 into 1, and job 4008 turns 1 back into 0. This stands above the check for
        // an unchanged job, so it takes effect even then.
        if (look[kBodyPalette] < 2) look[kBodyPalette] = IsPaletteJob(value) ? 1 : 0;
        // An unchanged job skips the window refresh and the rebuilding of the skill tree.
        if (g_session.m_job == v) return;
        g_session.m_job = v;
        g_session.RefreshAllWindows();
        g_session.RebuildSkillTree();
        return;
    case kWeapon:
        look[kWeapon] = v;
        // The value holds two ids: 0x083504b5 is 2101 in the high half and 1205 in the low half.
        // The high one is stored as the shield only if it is not a weapon.
        if ((value & 0xffff) != 0 && IsNoWeapon(value >> 16)) look[kShieldLook] = static_cast<std::int32_t>(value >> 16);
        return;
    case kHead:
    case kAccessory1:
    case kAccessory2:
    case kAccessory3:
    case kHeadPalette:
    case kBodyPalette: look[type] = v; return;
    default: return;
    }
}

void ApplyLook(CGameActor& actor, int type, std::uint32_t value) {
    const auto v = static_cast<int>(value);
    switch (type) {
    case kJob:
        actor.SetJob(v);
        if (IsPaletteJob(value)) actor.SetBodyPalette(g_session.m_look[kBodyPalette]);
        // The job is set before the name and palette updates, which are run again because the job
        // has changed.
        actor.UpdateImfName();
        actor.UpdateHeadPalette();
        actor.UpdateBodyPalette();
        return;
    case kHead:
        actor.SetHead(v);
        actor.UpdateImfName();
        actor.UpdateHeadPalette();
        return;
    case kWeapon: {
        const int job = actor.GetJob();
        // These three jobs get the whole 32 bits as their weapon; the others get only the low
        // half.
        const bool wholeValue = job == 12 || job == 4013 || job == 4035;
        actor.ChangeWeaponSprite(wholeValue ? v : static_cast<int>(value & 0xffff));
        const std::uint32_t high = value >> 16;
        // A high half of 0 takes the shield off. If it is a weapon, the shield is left as it was.
        if (high == 0 || IsNoWeapon(high)) actor.SetShield(static_cast<int>(high));
        return;
    }
    case kAccessory1: actor.SetAccessory1(v); return;
    case kAccessory2: actor.SetAccessory2(v); return;
    case kAccessory3: actor.SetAccessory3(v); return;
    case kHeadPalette: actor.SetHeadPalette(v); return;
    case kBodyPalette: actor.SetBodyPalette(v); return;
    case kLookType9: actor.SetLookType9(v); return;
    default: return;
    }
}

}  // namespace

// [2..5] actor id  [6] look type  [7..10] value
void CGameMode::OnLookChange(const char* packet) {
    const std::uint32_t id = U32At(packet, 2), value = U32At(packet, 7);
    const int type = U8At(packet, 6);
    if (IsUser(id)) {
        // Storing comes before applying, because the job case of ApplyLook reads the body palette
        // that StoreUserLook may just have changed. It also happens when there is no world or
        // player yet.
        StoreUserLook(type, value);
        if (m_world && m_world->m_player) ApplyLook(*m_world->m_player, type, value);
        return;
    }
    if (!m_world) return;
    if (CGameActor* actor = m_world->FindActor(id)) {
        ApplyLook(*actor, type, value);
        return;
    }
    // A ground unit has no head, weapon or palette to change, so only the job type is passed on,
    // as its kind.
    if (type != kJob) return;
    if (CGroundSkill* unit = m_world->FindGroundSkill(id))
        unit->SendMsg(nullptr, AM_SKILL_UNIT_KIND, static_cast<std::intptr_t>(value), 0, 0);
}

// [2..5] actor id  [6..9] duration in ms
void CGameMode::OnActorTimedPose(const char* packet) {
    const std::uint32_t id = U32At(packet, 2), duration = U32At(packet, 6);
    // Stored under the id even when no actor is found for it.
    g_session.SetPairValue(static_cast<int>(id), static_cast<int>(duration));
    if (CGameActor* actor = FindNoticeActor(id)) actor->SetMotionOverrideEnd(duration);
}

// [2..5] unit id  [6..9] creator  [10..11] x  [12..13] y  [14] unit type  [15] not read
// [16] 1: a graffiti  [17..96] its text
void CGameMode::OnSkillUnitEntry2(const char* packet) {
    // Without the graffiti mark, the whole packet goes to the handler of ordinary units.
    if (U8At(packet, 16) != 1) {
        OnSkillUnitEntry(packet);
        return;
    }
    if (!m_world) return;
    // The field need not end in a NUL: the unit gets a terminated copy.
    char text[kGraffitiField + 1];
    // Stops at the first NUL or after 80 bytes, so n is at most 80 and the terminator still fits
    // in the 81 bytes of text.
    std::size_t n = 0;
    while (n < kGraffitiField && packet[17 + n]) ++n;
    std::memcpy(text, packet + 17, n);
    text[n] = '\0';
    auto* graffiti = new CGraffitiSkill;
    // The same object is entered in both lists, as a world object and as a ground unit.
    m_world->m_objects.push_back(graffiti);
    m_world->m_groundSkills.push_back(graffiti);
    graffiti->SendMsg(nullptr, AM_SET_KIND, static_cast<std::intptr_t>(U32At(packet, 2)), 0, 0);
    // The message carries a pointer to the local text, which is valid only until this handler
    // returns.
    graffiti->SendMsg(nullptr, AM_MARKER_CELLS, reinterpret_cast<std::intptr_t>(text), I16At(packet, 10),
                      I16At(packet, 12));
}

// [2..5] source id  [6..25] five target ids (0: none)  [26..27] not read
void CGameMode::OnEffectLines(const char* packet) {
    if (!g_session.isEffectOn) return;
    const std::uint32_t sourceId = U32At(packet, 2);
    CGameActor* source = FindNoticeActor(sourceId);
    if (!source) return;
    // One end message for each line a packet can start, sent before the new lines are launched so
    // that it cannot end those.
    for (int i = 0; i < kLineTargets; ++i) source->SendMsg(nullptr, AM_END_EFFECT, kLineEffect, 0, 0);
    for (int i = 0; i < kLineTargets; ++i) {
        const std::uint32_t targetId = U32At(packet, 6 + 4 * static_cast<std::size_t>(i));
        // An empty slot is skipped without ending the loop: targets 5, 0, 9, 0, 0 give two lines.
        if (targetId == 0) continue;
        CSceneObject* line = source->LaunchEffect(kLineEffect);
        if (!line) continue;
        C3dVector ends{};
        // The vector carries the two actor ids in x and y, not a position.
        ends.x = static_cast<float>(sourceId);
        ends.y = static_cast<float>(targetId);
        line->SendMsg(source, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&ends), 0, 0);
    }
}
