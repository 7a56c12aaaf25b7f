// An ivy line from the owner to a target, clouds and streaks blown towards
// a target, animated sprites over the owner or the target and up to five
// spheres around the owner.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

// Fills in primitives that reach from the effect to a target or stand at one of the two. IvyLine
// and HitCloud write absolute start points into the rings and leave the target in m_offset, while
// the sprite scripts go through SpawnSprite and SetSprite and place ring 0 themselves. Spawning
// happens at frame 0, except that HitCloud repeats it over the frames its CloudRow allows. Scripts
// that call FollowOwner before testing the frame keep following afterwards; those that test first
// do so once.
constexpr int kIvyLineKind = 42, kIvyBandKind = 97, kCloudKind = 69, kSpriteKind = 46, kStandSpriteKind = 51,
              kSphereKind = 32;
// Belongs to m_renderFlags. The plain 0x200 that Script267 puts into m_flags is a bit of a
// different field.
constexpr std::int32_t kOverlayBit = 0x200;

// Tuning for one cloud script. lastFrame is inclusive, so 1, 3 and 8 give two, four and nine
// primitives when each frame is run once.
struct CloudRow {
    int lastFrame;
    const char* texture;
    int ageSpread, ageBase;  // age = -R(spread) - base
    float jitter, jitterBase;
    float height, heightSpread;  // height + R(11) x spread
    float speed, speedStep;
    float reachStep;   // radius = base + R(100) x step
    bool reachFromL;   // base L (else 20)
    float mode;
};
constexpr CloudRow kHitCloud = {1, "effect\\cloud11.tga", 20, 0, 0.06f, 3.0f, 0.25f, 0.0f, 8.0f, 0.04f, 0.2f, false, 0.0f};
constexpr CloudRow kShotCloud = {3, "effect\\alpha_center.tga", 20, 45, 0.08f, 4.0f, 0.05f, 0.0f, 8.0f, 0.04f, 0.6f, true,
                                 2.0f};
constexpr CloudRow kVolleyCloud = {8, "effect\\alpha_center.tga", 110, 30, 0.08f, 4.0f, 0.02f, 0.008f, 4.0f, 0.06f,
                                   0.3f, true, 3.0f};

// With R(100) drawing 0 to 99, a step of 0.06 and a base of 3 give -3.00 to 2.94, a spread centred
// near zero.
float Draw100(float step, float base) { return static_cast<float>(R(100)) * step - base; }


// The ivy line from the effect to its target, one ring thick.
void IvyLine(CEffect& e, int kind) {
    CEffectPrimitive* p = effect_kit::Spawn(e, kind, "effect\\blue_ivy.bmp");
    if (!p) return;
    p->m_size = 0.0f;
    p->m_offset = e.m_target;
    const float length = effect_kit::GroundDistance(e.m_pos, e.m_target);
    EffectRing& ring = effect_kit::Ring(*p, 0, -15);
    ring.height = length;
    ring.radius = 2.0f + 0.4f * static_cast<float>(e.m_level);
    ring.segValue[8] = 0.0f;
    ring.alpha = 5;
    ring.pointA.x = e.m_pos.x;
    ring.pointA.y = e.m_pos.y - 8.0f;
    ring.pointA.z = e.m_pos.z;
    ring.startAngle = 0;
    // The 2.0 is paired with the slope set next, which is the change in y per 2 units of length: a
    // length of 40 and a target 10 higher in y give 2 / 40 x 10 = 0.5.
    ring.segValue[1] = 2.0f;
    // A target on the effect's own spot has no slope.
    ring.segValue[2] = length > 0.0f ? 2.0f / length * (e.m_target.y - e.m_pos.y) : 0.0f;
    ring.arc = 0;
    ring.segDone[0] = ring.segDone[1] = 0;
    ring.segDone[2] = 1;
    ring.segValue[7] = 0.0f;
    for (int k = 1; k < 4; ++k) effect_kit::Ring(*p, k).alpha = 0;
}

// One cloud primitive of the row on each of its frames, blown towards the target.
void HitCloud(CEffect& e, const CloudRow& row) {
    // Runs on every call, also after the last spawning frame, so the effect keeps following.
    e.FollowOwner();
    if (e.m_frame < 0 || e.m_frame > row.lastFrame) return;
    CEffectPrimitive* p = effect_kit::Spawn(e, kCloudKind, row.texture);
    if (!p) return;
    p->m_size = 0.0f;
    p->m_offset = e.m_target;
    // Heading and length are worked out once per primitive, so all its rings share one direction
    // to the target.
    const int d = effect_kit::Heading(e.m_target.x - e.m_pos.x, e.m_target.z - e.m_pos.z);
    const float length = effect_kit::GroundDistance(e.m_pos, e.m_target);
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.startAngle = static_cast<std::int16_t>(d);
        ring.alpha = 0;
        // Zero or negative and drawn per ring, which staggers the rings: kVolleyCloud gives -30 to
        // -139.
        ring.age = -R(row.ageSpread) - row.ageBase;
        const float s = static_cast<float>(R(100)) * 0.15f;
        ring.segValue[1] = s;
        const float jx = Draw100(row.jitter, row.jitterBase), jz = Draw100(row.jitter, row.jitterBase);
        // Starts up to 14.85 units behind the effect, seen along the heading, plus jitter. At
        // heading 0 with s = 10, x is 10 lower and z is moved by the jitter alone.
        ring.pointA.x = e.m_pos.x + jx - GetCosByDegree(d) * s;
        ring.pointA.y = e.m_pos.y;
        ring.pointA.z = e.m_pos.z + jz - GetSinByDegree(d) * s;
        ring.pointB.x = ring.pointA.x;
        ring.pointB.y = ring.pointA.y;
        ring.pointB.z = ring.pointA.z;
        ring.height = row.height + (row.heightSpread > 0.0f ? static_cast<float>(R(11)) * row.heightSpread : 0.0f);
        ring.segValue[0] = row.speed + static_cast<float>(R(100)) * row.speedStep;
        ring.radius = (row.reachFromL ? length : 20.0f) + static_cast<float>(R(100)) * row.reachStep;
        ring.segValue[4] = row.mode;
    }
}

// A sprite primitive of the kind: the effect's life, no textures, ring 0 on and flat.
CEffectPrimitive* SpawnSprite(CEffect& e, int kind) {
    CEffectPrimitive* p = e.SpawnPrimitive(kind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = e.m_life;
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.height = 0.0f;
    return p;
}

// The sprite and its actions; rings 1-3 off.
void SetSprite(CEffectPrimitive& p, const char* spr, const char* act) {
    p.SetSprRes(spr);
    p.SetActRes(act);
    for (int k = 1; k < 4; ++k) p.m_ring[k].active = 0;
}

}  // namespace


void CEffect::Script265() {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\mon_탄지신통.wav");
    IvyLine(*this, kIvyLineKind);
}

void CEffect::Script412() {
    FollowOwner();
    if (m_frame != 0) return;
    IvyLine(*this, kIvyBandKind);
}


// The clouds are spawned at frames 0 and 1; the later calls serve the sounds and keep the effect
// on its owner.
void CEffect::Script329() {
    HitCloud(*this, kHitCloud);
    if (m_frame == 10 || m_frame == 30) PlayEffectWave("effect\\EF_hit2.wav");
    else if (m_frame == 20) PlayEffectWave("effect\\EF_hit4.wav");
}

void CEffect::Script388() { HitCloud(*this, kShotCloud); }

void CEffect::Script393() { HitCloud(*this, kVolleyCloud); }



void CEffect::Script267(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    // Just the low byte counts, read as signed, so 255 becomes -1 and takes the default branch.
    const std::int8_t t = static_cast<std::int8_t>(type);
    if (t == 0) PlayEffectWave("effect\\mon_침투경.wav");
    CEffectPrimitive* p = SpawnSprite(*this, kSpriteKind);
    if (!p) return;
    EffectRing& ring = p->m_ring[0];
    ring.pos.x = m_target.x;
    ring.pos.y = m_target.y;
    ring.pos.z = m_target.z;
    const char* spr = nullptr;
    const char* act = nullptr;
    switch (t) {
    case 0:
        p->m_alpha = 200.0f;
        spr = "이팩트\\침투경_.spr";
        act = "이팩트\\침투경_.act";
        p->m_frameInterval = 2;
        p->m_size = 2.5f;
        break;
    case 1: spr = "이팩트\\wink.spr", act = "이팩트\\wink.act"; break;
    case 2: spr = "이팩트\\fvoice.spr", act = "이팩트\\fvoice.act"; break;
    case 12: spr = "이팩트\\헌드레드스피어.spr", act = "이팩트\\헌드레드스피어.act"; break;
    case 13: spr = "이팩트\\윈드커터.spr", act = "이팩트\\윈드커터.act"; break;
    default: break;
    }
    if (spr) SetSprite(*p, spr, act);
    // Needed for types without a sprite, since SetSprite, which also does this, is skipped for
    // them.
    for (int k = 1; k < 4; ++k) p->m_ring[k].active = 0;
    if (t == 1 || t == 2 || t == 12 || t == 13) {
        p->m_frameInterval = 6;
        p->m_size = 1.0f;
        p->m_loop = 0;
        p->m_flags |= 0x200;
    }
    const int a = effect_kit::Heading(m_pos.x - m_target.x, m_pos.z - m_target.z);
    // The remainder keeps the sign in C++, hence the wrap below. A heading of 300 and a view of
    // 100 give 400, then 40.
    int e = (a + static_cast<int>(ActorHost().GetViewHeading())) % 360;
    if (e < 0) e += 360;
    p->m_renderFlags |= kOverlayBit;
    // Picks one of four actions by quarter turn relative to the view: 40 gives 2, 100 gives 1, 200
    // gives 0 and 300 gives 3.
    const int action = e >= 180 && e <= 269 ? 0 : e >= 90 && e <= 179 ? 1 : e <= 89 ? 2 : 3;
    p->SetAction(action, 16, 1);
}

void CEffect::Script302() {
    // The test comes before FollowOwner, so the owner is followed at frame 0 and not afterwards,
    // unlike in Script453.
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnSprite(*this, kStandSpriteKind);
    if (!p) return;
    p->m_size = 1.2f;
    EffectRing& ring = p->m_ring[0];
    ring.pos.x = m_pos.x;
    ring.pos.y = m_pos.y - 1.0f;
    ring.pos.z = m_pos.z;
    ring.segDone[4] = 0;
    p->m_alpha = 200.0f;
    SetSprite(*p, "이팩트\\데몬스트레이션.spr", "이팩트\\데몬스트레이션.act");
    p->m_frameInterval = 4;
    p->SetAction(0, 16, 0);
}

void CEffect::Script453(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const bool confine = static_cast<std::int8_t>(type) == 2;
    CEffectPrimitive* p = SpawnSprite(*this, kStandSpriteKind);
    if (!p) return;
    p->m_renderFlags |= kOverlayBit;
    p->m_size = 1.0f;
    EffectRing& ring = p->m_ring[0];
    ring.pos.x = m_pos.x;
    ring.pos.y = confine ? m_pos.y : m_pos.y - 7.0f;
    ring.pos.z = m_pos.z;
    ring.segDone[4] = 1;
    if (confine) {
        p->m_alpha = 100.0f;
        SetSprite(*p, "이팩트\\cconfine.spr", "이팩트\\cconfine.act");
        p->m_frameInterval = 12;
        p->m_loop = 0;
        // Assigns instead of adding a bit, so whatever flags the spawn left are replaced.
        p->m_flags = 0x800;  // holds the last frame
        return;
    }
    p->m_alpha = 200.0f;
    SetSprite(*p, "이팩트\\스톱.spr", "이팩트\\스톱.act");
    p->m_frameInterval = 4;
    p->SetAction(0, 16, 0);
}

void CEffect::RingSpriteScript() {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnSprite(*this, kStandSpriteKind);
    if (!p) return;
    p->m_size = 1.5f;
    EffectRing& ring = p->m_ring[0];
    ring.pos.x = m_pos.x;
    ring.pos.y = m_pos.y - 5.0f;
    ring.pos.z = m_pos.z;
    ring.segDone[4] = 0;
    p->m_alpha = 250.0f;
    SetSprite(*p, "이팩트\\ring.spr", "이팩트\\ring.act");
    p->m_frameInterval = 4;
    p->SetAction(0, 16, 0);
}

void CEffect::Script228(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const float v = m_target.x;
    // The launch offset's x carries the count; anything not at least 1 spawns nothing.
    const int n = v >= 5.0f ? 5 : v >= 1.0f ? static_cast<int>(v) : 0;
    const std::int8_t a = static_cast<std::int8_t>(type);
    for (int i = 0; i < n; ++i) {
        CEffectPrimitive* p = SpawnRingPrimitive(kSphereKind, "effect\\thunder_center.bmp");
        if (!p) return;
        EffectRing& ring = effect_kit::Ring(*p, 0);
        ring.alpha = 0;
        for (int s = 0; s < 6; ++s) ring.segValue[s] = static_cast<float>(R(360));
        ring.segValue[8] = static_cast<float>(R(360));
        const float fi = static_cast<float>(i), left = v - fi;
        float* angle = &ring.segValue[6];
        if (a == 1) {
            *angle = 72.0f * fi;
            ring.segValue[7] = -14.0f;
            ring.radius = 1.3f;
            ring.segValue[10] = 1.0f;
            ring.segDone[0] = 0;
        } else if (a == 3) {
            *angle = v > 5.0f ? 72.0f * fi : 360.0f * fi / v;
            ring.segValue[7] = -15.0f;
            // Above five, the surplus shows as larger spheres: with v = 7, left is 7 and 6 for the
            // first two, which get radius 2.
            ring.radius = v > 5.0f && left >= 6.0f ? 2.0f : 1.0f;
            ring.segValue[10] = 0.0f;
            ring.segDone[0] = 1;
        } else {
            *angle = 72.0f * fi;
            ring.segValue[7] = -15.0f;
            ring.radius = 2.0f;
            ring.segValue[10] = 0.0f;
            ring.segDone[0] = 0;
            // Marks the surplus over five. v = 13 gives 21 to the three spheres with left 13, 12
            // and 11, and 20 to the last two; v = 8 gives 20 to the first three and leaves 0 on
            // the others.
            if (v > 10.0f) ring.segDone[0] = left >= 11.0f ? 21 : 20;
            else if (v > 5.0f && left >= 6.0f) ring.segDone[0] = 20;
            if (a >= 10) {
                *angle += static_cast<float>(R(360));
                // 288 + 359 = 647 is the most possible, so one subtraction is enough.
                if (*angle >= 360.0f) *angle -= 360.0f;
                // Replaces the surplus mark set just above with the type.
                ring.segDone[0] = static_cast<std::uint8_t>(a);
            }
        }
    }
}
