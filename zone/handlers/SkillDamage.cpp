// Skill damage on a target (three forms) and skills cast on a cell: the
// skill's user is handed the record to play, a monster plays its skill
// action or a player shouts the skill's name, and a few skills add their
// effects, anchors, bullets and sounds.
#include <cstdint>

#include "actor/ActorMsgId.h"
#include "actor/ActorRecords.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundSkill.h"
#include "actor/world/MonsterShots.h"
#include "game/GameMode.h"
#include "session/ModeMsgId.h"
#include "game/World.h"
#include "session/Session.h"
#include "zone/handlers/CombatSupport.h"
#include "zone/handlers/HandlerSupport.h"

using namespace zone;
using namespace combat;

namespace {

constexpr const char* kBlaze = "effect\\\xc6\xf8\xbf\xb0\xb7\xe6.wav";  // the fire-dragon blast

// The source of a damage record gets it: the user's player, an actor, or else a ground skill
// of the id (traps deal damage so). The source actor, null for a ground skill or nobody.
CGameActor* DeliverSkillHit(CGameMode& mode, std::uint32_t sourceId, const SkillHitRecord& record) {
    CWorld* world = mode.GetWorld();
    if (!world) return nullptr;
    const auto hit = reinterpret_cast<std::intptr_t>(&record);
    if (CGameActor* source = mode.FindNoticeActor(sourceId)) {
        source->SendMsg(nullptr, AM_SKILL_HIT, hit, 0, 0);
        return source;
    }
    if (CGroundSkill* skill = world->FindGroundSkill(sourceId)) skill->SendMsg(nullptr, AM_SKILL_HIT, hit, 0, 0);
    return nullptr;
}

// A monster plays its skill action (when apply); anyone else shouts the skill (a null actor shows nothing).
void ActionOrShout(CGameMode& mode, CGameActor* source, int skillId, int level, bool apply) {
    if (CGameActor::IsMonsterActor(source))
        MonsterAction(source, skillId, apply);
    else mode.SendMsg(MM_ID_86, skillId, reinterpret_cast<std::intptr_t>(source), level);
}

SkillHitRecord HitRecordOf(const char* p, std::int32_t damage, std::size_t levelAt) {
    SkillHitRecord r{};
    r.m_skillId = U16At(p, 2);
    r.m_damage = damage;
    r.m_hitType = U8At(p, levelAt + 4);
    r.m_targetId = static_cast<std::int32_t>(U32At(p, 8));
    r.m_serverTick = static_cast<std::int32_t>(U32At(p, 12));
    r.m_level = I16At(p, levelAt);
    r.m_hitCount = I16At(p, levelAt + 2);
    r.m_cellX = r.m_cellY = -1;
    r.m_sourceDelay = static_cast<std::int32_t>(U32At(p, 16));
    r.m_targetDelay = static_cast<std::int32_t>(U32At(p, 20));
    return r;
}

}  // namespace

// 0x0114: [2] skill [4] source [8] target [12] tick [16] source delay [20] target delay
// [24] i16 damage [26] i16 level [28] i16 hit count [30] u8 hit type
void CGameMode::OnSkillHit(const char* packet) {
    const SkillHitRecord record = HitRecordOf(packet, I16At(packet, 24), 26);
    CGameActor* source = DeliverSkillHit(*this, U32At(packet, 4), record);
    ActionOrShout(*this, source, record.m_skillId, record.m_level, true);
}

// 0x0115: as 0x0114 with [24] i16 cell x [26] i16 cell y, then damage, level, count and type 4 bytes later
void CGameMode::OnSkillHitAt(const char* packet) {
    SkillHitRecord record = HitRecordOf(packet, I16At(packet, 28), 30);
    record.m_cellX = I16At(packet, 24);
    record.m_cellY = I16At(packet, 26);
    CGameActor* source = DeliverSkillHit(*this, U32At(packet, 4), record);
    // A monster's action is looked up but not played here.
    ActionOrShout(*this, source, record.m_skillId, record.m_level, false);
}

// 0x01de: as 0x0114 with [24] i32 damage [28] i16 level [30] i16 hit count [32] u8 hit type
void CGameMode::OnSkillHitLarge(const char* packet) {
    const SkillHitRecord record = HitRecordOf(packet, I32At(packet, 24), 28);
    const int skill = record.m_skillId;
    const std::uint32_t targetId = U32At(packet, 8);
    if (skill == 2242 && targetId == static_cast<std::uint32_t>(g_session.m_userActorId)) return;
    CGameActor* target = FindNoticeActor(targetId);
    CGameActor* source = DeliverSkillHit(*this, U32At(packet, 4), record);
    if (source && target) {
        switch (skill) {
        case 141:
            if (record.m_level == -1) Effect(target, 129);
            break;
        case 662:
            if (source != target) Effect(target, 372);
            break;
        case 2003:
            source->SetState(2);
            Effect(target, 183);
            break;
        case 2304: Effect(target, 183); break;
        case 2259:
            Effect(target, 583);
            Effect(target, 49);
            Sound(kBlaze);
            break;
        case 2261:
            Effect(target, 585);
            Sound(kBlaze);
            break;
        case 2454:
            Effect(source, 886);
            Effect(target, 886);
            Effect(target, 894);
            Effect(target, 930);
            break;
        case 2481:
            Sound(kBlaze);
            Effect(target, 901);
            break;
        default: break;
        }
    }
    if (source) {
        switch (skill) {
        case 2203:
            if (!source->HasEffect(726)) {
                Effect(source, 726);
                source->SetState(7);
            }
            break;
        case 2213:
            Effect(target, 92);
            source->SetState(7);
            break;
        case 2239:
            Effect(target, 585);
            Sound("effect\\hunter_landmine.wav");
            break;
        case 2253:
        case 2008:
            Effect(target, skill == 2253 ? 583 : 587);
            Sound(kBlaze);
            break;
        case 2254:
            Effect(target, 135);
            Sound("effect\\ef_frostdiver.wav");
            break;
        default: break;
        }
    }
    if (skill == 2238) {
        Sound("effect\\hunter_shockwavetrap.wav");
        Effect(target, 146);
    }
    ActionOrShout(*this, source, skill, record.m_level, true);
}

// 0x0117: [2] skill [4] source [8] i16 level [10] i16 cell x [12] i16 cell y [14] tick
void CGameMode::OnCellSkillCast(const char* packet) {
    GroundSkillHitRecord record{};
    record.m_skillId = U16At(packet, 2);
    record.m_serverTick = static_cast<std::int32_t>(U32At(packet, 14));
    record.m_cellX = I16At(packet, 10);
    record.m_cellY = I16At(packet, 12);
    record.m_level = I16At(packet, 8);
    CGameActor* source = FindNoticeActor(U32At(packet, 4));
    if (source) source->SendMsg(nullptr, AM_SKILL_HIT2, reinterpret_cast<std::intptr_t>(&record), 0, 0);
    if (CGameActor::IsMonsterActor(source)) {
        MonsterAction(source, record.m_skillId, false);  // looked up, not played, no effects
        return;
    }
    SendMsg(MM_ID_86, record.m_skillId, reinterpret_cast<std::intptr_t>(source), record.m_level);
    const C3dVector at = CellPosition(*this, record.m_cellX, record.m_cellY);
    const auto aimed = [&](int effectId) { return source ? EffectAimed(source, effectId, at) : nullptr; };
    switch (record.m_skillId) {
    case 47: {
        if (!source || !m_world) break;
        static const int kNeighbours[8][2] = {{1, 0}, {1, 1}, {1, -1}, {-1, 0}, {-1, 1}, {-1, -1}, {0, 1}, {0, -1}};
        const auto bullet = [&](const C3dVector& to) {
            auto* shot = new CMonsterBullet;
            C3dVector from = source->m_pos, target = to;
            float speed = 18.0f;
            shot->Launch(nullptr, AM_SET_NUMBER, reinterpret_cast<std::intptr_t>(&from),
                         reinterpret_cast<std::intptr_t>(&target), reinterpret_cast<std::intptr_t>(&speed), 0);
            AddWorldObject(shot);
        };
        bullet(source->m_pos);
        for (const auto& d : kNeighbours) bullet(CellPosition(*this, record.m_cellX + d[0], record.m_cellY + d[1]));
        break;
    }
    case 362: Sound("effect\\\xb9\xd9\xbd\xc7\xb8\xae\xc4\xab.wav"); break;
    case 369: Sound("effect\\\xb0\xa1\xbd\xba\xc6\xe7.wav"); break;
    case 541: Anchor(622, 200, at); break;
    case 2301: Sound("effect\\chaospanic.wav"); break;
    case 2302: Sound("effect\\maelstrom.wav"); break;
    case 2303: Sound("effect\\bloodylust.wav"); break;
    case 2317:
        Effect(source, 886);
        for (int i = 0; i < 3; ++i) Anchor(366, 210, at);
        Sound("effect\\LG_OVERBRAND.wav");
        break;
    case 2417:
        if (aimed(863)) {
            Shake(*this);
            Sound("effect\\invisibility.wav");
        }
        break;
    case 2422:
        Sound("effect\\\xbe\xc8\xbd\xc4\xc0\xc7\xc0\xda\xc0\xe5\xb0\xa1.wav");
        aimed(858);
        break;
    case 2446:
        Sound("effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav");
        Effect(source, 886);
        Anchor(927, 150, at);
        break;
    case 2449:
        Sound("effect\\S\xbb\xe7\xc0\xcc\xc5\xb1\xbf\xfe\xc0\xcc\xba\xea.wav");
        Effect(source, 886);
        Anchor(922, 150, at);
        break;
    case 2450:
        Effect(source, 886);
        Sound("effect\\S\xc5\xac\xb6\xf3\xbf\xec\xb5\xe5\xc5\xb3.wav");
        for (int dz = -10; dz <= 10; dz += 4)
            for (int dx = -10; dx <= 10; dx += 4)
                Anchor(924, 400, C3dVector(at.x + static_cast<float>(dx), at.y, at.z + static_cast<float>(dz)));
        break;
    case 2483:
        Sound("effect\\G\xb0\xa1\xbd\xc3\xb3\xaa\xb9\xab\xb5\xa3.wav");
        Anchor(915, 150, at);
        break;
    case 2518:
        Effect(source, 886);
        Anchor(886, 300, at);
        Anchor(885, 200, at);
        Anchor(899, 999, at);
        Sound("effect\\SR_RIDEINLIGHTNING.wav");
        break;
    default: break;
    }
}
