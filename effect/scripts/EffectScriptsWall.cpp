// Rings, circles and spans around the owner: ring walls of light rising in
// turn, magic circles, cloud and light columns toward a point above the
// owner, a record turned by the camera, fans of four records and spans from
// the owner to a target actor. Each fills the records of one primitive and
// leaves their animation to its kind.
#include <cstdint>

#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/scripts/EffectLateKit.h"
#include "effect/primitive/EffectPrimitive.h"
#include "session/Session.h"

namespace {

constexpr int kSpanKind = 38, kWallKind = 41, kColumnKind = 66, kCircleKind = 75, kFanKind = 89, kTurnedKind = 93,
              kLightColumnKind = 129;

// Clears active on the records from `from` to the last. Scripts that fill only part of a primitive
// call it first: 0 clears all four, 1 spares record 0.
void SwitchOff(CEffectPrimitive& p, int from) {
    for (int k = from; k < kRingsPerPrimitive; ++k) p.m_ring[k].active = 0;
}

// A column from the effect toward its end, the effect's position moved by the rise, which also becomes
// the effect's target: the first `records` records on at age 0 with the mode, the rest off.
void StartColumn(CEffect& effect, CEffectPrimitive& p, int mode, int records, const C3dVector& rise) {
    SwitchOff(p, 0);
    const C3dVector& at = effect.m_pos;
    // The m_target the effect had before is lost here. Up is negative y, so a rise of {0, -40, 0}
    // from y = 10 puts the target at y = -30.
    effect.m_target = {at.x + rise.x, at.y + rise.y, at.z + rise.z};
    for (int k = 0; k < records; ++k) {
        EffectRing& r = p.m_ring[k];
        r.active = 1;
        r.age = 0;
        r.radius = 0.0f;
        r.startAngle = static_cast<std::int16_t>(25 * k);
        r.pointB = at;
        r.pointC = effect.m_target;
        r.segDone[0] = static_cast<std::uint8_t>(mode);
    }
}

}  // namespace

// Builds the wall once, on frame 0. The style is the low byte of type read as signed, so 258
// counts as 2 and 255 as -1; the other scripts here read their type the same way.
void CEffect::Script231(const char* texture, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    const int style = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kWallKind, texture);
    if (!p) return;
    p->m_size = style == 2 ? 7.0f : style == 3 ? 6.0f : 4.0f;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        // Ages 0, 30, 60 and 90 put the four rings at different points of one animation, so they
        // do not rise together.
        r.age = 30 * k;
        r.arc = 360;
        r.height = 120.0f;
        r.startAngle = static_cast<std::int16_t>(90 * k);
        r.facing = 0;
        r.tilt = 89;
        r.alpha = style == 1 ? 70 : 50;
        // Half a unit between rings keeps them from coinciding: 11, 11.5, 12, 12.5 for style 1 and
        // 2, 2.5, 3, 3.5 for the others.
        r.radius = 0.5f * static_cast<float>(k) + (style == 1 ? 11.0f : 2.0f);
        effect_kit::ClearSegments(r);
        r.pointA.y = 0.0f;
    }
}

void CEffect::Script248(const char* texture, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kWallKind, texture);
    if (!p) return;
    p->m_size = 5.0f;
    if (static_cast<std::int8_t>(type) != 0) return;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        r.age = 200;
        r.arc = 360;
        r.height = 120.0f;
        r.startAngle = static_cast<std::int16_t>(90 * k);
        r.alpha = 40;
        r.radius = 0.5f * static_cast<float>(k) + 6.0f;
        // Tilt falls from 83 to 80 while the radius grows from 6 to 7.5. All rings share age 200,
        // so they are not staggered as in Script231.
        r.tilt = static_cast<std::int16_t>(83 - k);
        r.facing = 1;
        effect_kit::ClearSegments(r);
    }
}

bool CEffect::Script246() { return StepStr(0.0f, 0.0f, 0.0f); }

// Spawns a new primitive on every call and tests no frame, so the caller must let it through on
// one frame only, as Script337 does on frame 5 and Script444 on frame 0.
void CEffect::MagicCircle(const char* texture, float size, float peak, int startAngle, std::uint8_t done) {
    CEffectPrimitive* p = SpawnRingPrimitive(kCircleKind, texture);
    if (!p) return;
    p->m_size = size;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        r.age = 0;
        r.height = peak;
        r.startAngle = static_cast<std::int16_t>(startAngle + 90 * k);
        r.alpha = 0;
        r.radius = 2.0f;
        r.segValue[0] = 1.0f;
        r.segDone[0] = done;
    }
}

void CEffect::Script337(int angle) {
    FollowOwner();
    if (m_frame == 5) MagicCircle("effect\\magic_green.tga", 9.0f, 2.0f, angle, 0);
    // Runs on every frame, not just the one that spawns the circle, and only for angle 0, so
    // circles at other angles do not step a second animation.
    if (angle == 0) StepStr(0.0f, 0.0f, 0.0f);
}

void CEffect::Script444(int angle) {
    FollowOwner();
    if (m_frame == 0) MagicCircle("effect\\magic_blue.tga", 4.0f, 0.0f, angle, 1);
}

void CEffect::Script307(const char* texture, int type) {
    if (m_frame != 0) return;
    const int mode = static_cast<std::int8_t>(type);
    const float lift = mode == 10 ? 15.0f : 70.0f, rise = mode == 10 ? 60.0f : 300.0f;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, texture);
    if (!p) return;
    StartColumn(*this, *p, mode, kRingsPerPrimitive, {-lift, -rise, -lift});
    const bool wide = mode == 1 || mode == 11, thin = mode == 2 || mode == 12 || mode == 13;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        const float fk = static_cast<float>(k);
        // Must come after StartColumn, which sets every age to 0. Record 3 repeats the height of
        // record 0 but starts at age 180, so the two are not in step.
        r.age = k == 3 ? 180 : 0;
        r.alpha = thin ? 30 : mode == 10 ? 25 : mode == 11 ? 0 : 40;
        // Records 0 to 2 get heights 4, 6, 8 when wide, 1, 1.5, 2 when thin and 2, 3, 4 otherwise.
        if (k < 3) r.height = wide ? 2.0f * fk + 4.0f : thin ? 0.5f * fk + 1.0f : fk + 2.0f;
        else r.height = wide ? 4.0f : thin ? 1.0f : 2.0f;
        r.segValue[0] = r.height;
    }
}

void CEffect::Script703(const char* texture, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kLightColumnKind, texture);
    if (!p) return;
    StartColumn(*this, *p, static_cast<std::int8_t>(type), 3, {0.0f, -40.0f, 0.0f});
    for (int k = 0; k < 3; ++k) {
        EffectRing& r = p->m_ring[k];
        r.alpha = 30;
        r.height = 0.5f * static_cast<float>(k) + 3.0f;
        r.segValue[0] = r.height;
    }
}

void CEffect::Script410(const char* texture, int type) {
    (void)type;
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kTurnedKind, texture);
    if (!p) return;
    SwitchOff(*p, 0);
    EffectRing& r = p->m_ring[0];
    // The heading loses its fraction before the subtraction: 90.7 gives 360 - 90 = 270. A heading
    // of 0 gives 360, not 0.
    r.facing = static_cast<std::int16_t>(360 - static_cast<int>(ActorHost().GetViewHeading()));
    r.active = 1;
    r.age = 0;
    r.alpha = 0;
    r.radius = 50.0f;
    r.arc = 180;
    r.startAngle = 0;
    r.tilt = r.facing;
}

void CEffect::Script366(const char* texture, int index, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    const int style = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kFanKind, texture);
    if (!p) return;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        r.segValue[4] = static_cast<float>(style);
        r.age = style == 2 || style == 3 || style == 6 ? 0 : -24;
        r.radius = 2.0f;
        // The records stand a quarter turn apart and index shifts the whole fan, so neighbouring
        // indexes interleave. Index 1 gives 7, 97, 187, 277 for style 3 and 22, 112, 202, 292 for
        // the others.
        r.tilt = static_cast<std::int16_t>(style == 3 ? 7 * index + 90 * k : 90 * k + 22 * index);
        r.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
        r.alpha = 0;
        r.segValue[0] = -12.0f;
    }
}

// Fills one record from the effect to an actor. m_target.y is not a coordinate here: it holds the
// actor's id as a float and must be set before frame 0.
void CEffect::TargetSpan(const char* texture, int alpha, float peak, float style) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSpanKind, texture);
    if (!p) return;
    SwitchOff(*p, 1);
    EffectRing& r = p->m_ring[0];
    r.active = 1;
    r.age = 0;
    r.alpha = static_cast<std::int16_t>(alpha);
    r.radius = 0.0f;
    r.height = peak;
    r.segValue[4] = style;
    r.pointB.x = m_pos.x;
    r.pointB.y = m_pos.y;
    r.pointB.z = m_pos.z;
    r.segValue[0] = m_target.y;
    const CRenderObject* target = m_target.y > 0.0f ? ActorOfFloatId(this, m_target.y) : nullptr;
    // With no actor found there is no end point to give, so the record goes off again and the
    // primitive stays without an active one.
    if (!target) {
        r.active = 0;
        return;
    }
    r.pointC.x = target->m_pos.x;
    r.pointC.y = target->m_pos.y;
    r.pointC.z = target->m_pos.z;
}

void CEffect::Script232(int type) {
    TargetSpan("effect\\cloud11.tga", 45, 0.4f, static_cast<std::int8_t>(type) == 2 ? 4.0f : 0.0f);
}

void CEffect::Script384() { TargetSpan("effect\\alpha_center.tga", 0, 0.2f, 2.0f); }

void CEffect::Script395() { TargetSpan("effect\\alpha_center.tga", 0, 0.7f, 3.0f); }
