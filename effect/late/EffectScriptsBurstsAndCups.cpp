// Sparkle bursts, rising colour bands, thunder orbs, throw streaks, the bubble
// wave, counter discs, the cross-fading ground square, spell flower cups,
// frost motes and the orbiting link light: the scripts set up their
// primitives on the frames they name and leave the rest to the kinds.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Trig.h"
#include "engine/math/WholePart.h"
#include "engine/render/TexMgr.h"

namespace {

// Runs effect scripts that spawn primitives and fill in their records, textures, life and colours.
// ProcessBandFlashCase selects scripts by effect id and flashes the owner alongside them. The
// scripts test m_frame themselves: the one-shot scripts act on frame 0, the bands on even frames
// and the sparkle burst on every fourth frame up to 20. A failed spawn ends the script for that
// frame. No script keeps a pointer to its primitive, so whatever a kind needs at its start has to
// be written during set-up.
constexpr int kSparkleKind = 59, kBandKind = 16, kThunderOrbKind = 145, kStreakKind = 56, kBubbleWaveKind = 146;
constexpr int kCounterKind = 147, kGroundSquareKind = 148, kFlowerCupKind = 149, kMoteKind = 150;
constexpr int kLinkLightKind = 151;
constexpr int kMaxThunderOrbs = 5;
// Drawing modifier bits of the owner.
constexpr std::uint32_t kTinted = 0x1, kPulseOutline = 0x8;

int Rand() { return ActorRandom(); }

void LoadTexture(CEffectPrimitive& p, int slot, const char* name) { p.m_textures[slot] = g_texMgr.GetTexture(name, true); }

// count textures named prefix, a two-digit number (first, first + step, ...) and suffix.
void LoadNumbered(CEffectPrimitive& p, int count, const char* prefix, const char* suffix, int first, int step) {
    // AllocTextures takes no count, so m_texCount must be set before it and the slots filled after
    // it.
    p.m_texCount = count;
    p.AllocTextures();
    for (int i = 0; i < count; ++i) {
        char name[64];
        // A name longer than the buffer is cut at 63 characters instead of running past its end.
        std::snprintf(name, sizeof name, "%s%02d%s", prefix, first + i * step, suffix);
        LoadTexture(p, i, name);
    }
}

void SwitchOffRecords(CEffectPrimitive& p) {
    for (EffectRing& ring : p.m_ring) ring.active = 0;
}

// Size 0 and record 0 alone on, at age 0.
EffectRing& FirstRecordOnly(CEffectPrimitive& p) {
    p.m_size = 0.0f;
    // Clearing comes first, since it would otherwise switch record 0 off again.
    SwitchOffRecords(p);
    p.m_ring[0].active = 1;
    p.m_ring[0].age = 0;
    return p.m_ring[0];
}

// The direction from the effect to its target in whole degrees.
std::int16_t TargetAngle(const CEffect& e) {
    std::int16_t angle = 0;
    AngleOfVector(e.m_target.x - e.m_pos.x, e.m_target.z - e.m_pos.z, angle);
    return angle;
}

// A thin band of kind 16 that starts a few units out in a random direction
// and rises; lift: how far above the owner it starts.
CEffectPrimitive* SpawnRisingBand(CEffect& e, float lift, float accel) {
    CEffectPrimitive* p = e.SpawnPrimitive(kBandKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 50;
    const C3dMatrix turn = effect_kit::RotY(Rand() % 360);
    // The start lies 3 to 9 units out, and the half width below comes to 3.0 to 8.9.
    const float d = static_cast<float>(3 + Rand() % 7);
    p->m_ownerOffset = effect_kit::Around(turn, d);
    p->m_ownerOffset.y -= lift;
    effect_kit::Store(p->m_matrix, effect_kit::RotX(-90));
    p->m_accel = accel;
    p->m_halfWidth = static_cast<float>(30 + Rand() % 60) * 0.1f;
    p->m_heightSize = 0.18f;
    p->m_alpha = 0.0f;
    p->m_alphaMax = 200.0f;
    // Derived from the maximum set just above: 200 * 0.05 is 10 a frame, so full alpha takes 20
    // frames. The fade-out start likewise depends on m_life and falls on frame 30.
    p->m_alphaSpeed = p->m_alphaMax * 0.05f;
    p->m_fadeOutStart = p->m_life - 20;
    return p;
}

void FinishBand(CEffectPrimitive& p) {
    p.SetSingleTexture("effect\\ac_center2.tga");
    p.m_ring[0].active = 0;
}

// The band scripts keep the owner as the anchor of the STR step (projected when the effect is drawn).
void AnchorAtOwner(CEffect& e) {
    // Without an owner the anchor keeps its previous value.
    if (e.m_owner) e.m_strAnchor = e.m_owner->m_pos;
    e.FollowOwner();
}

// The owner flashes in the colour on even frames of the window and turns white on odd ones;
// pulse: the even frames also add the pulsing outline.
void FlashOwner(CEffect& e, int last, int red, int green, int blue, bool pulse) {
    // Both ends belong to the window, so with last at 52 the flash covers frames 4 to 52.
    if (e.m_frame < 4 || e.m_frame > last) return;
    if (e.m_frame % 2 != 0) {
        e.TintOwner(255, 255, 255);
        return;
    }
    if (pulse) e.SetOwnerModifier(kPulseOutline);
    e.SetOwnerModifier(kTinted);
    e.TintOwner(red, green, blue);
}

}  // namespace

bool CEffect::ProcessBandFlashCase() {
    // Returns true for an id that is handled here and false for any other, so the caller can tell
    // whether the effect was taken care of.
    switch (m_effectId) {
    case 753:
        if (m_frame == 1) PlayEffectWave("effect\\샤프슈팅.wav");
        // Type 1 uses the built-in sparkle textures, so the name passed here has no effect on the
        // picture.
        SparkleBurst("effect\\white02.bmp", 1);
        Script435("effect\\storm2.tga", 8);
        return true;
    case 832:
        FlashOwner(*this, 52, 5, 5, 255, true);
        Script832("effect\\ring_white.tga", 0);
        return true;
    case 943:
        FlashOwner(*this, 52, 55, 255, 55, true);
        Script832("effect\\ring_white.tga", 1);
        return true;
    case 847:
        FlashOwner(*this, 90, 255, 89, 182, false);
        Script847(1);
        return true;
    case 848:
        FlashOwner(*this, 90, 182, 89, 255, false);
        Script847(2);
        return true;
    case 864:
        // Both band scripts refresh the STR anchor before StepStr runs, and they do so on odd
        // frames too, when they spawn no band.
        FlashOwner(*this, 90, 182, 89, 255, false);
        Script847(2);
        Script813(6);
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    default: return false;
    }
}

void CEffect::SparkleBurst(const char* texture, int type) {
    FollowOwner();
    if (m_frame == 0 && type == 0) PlayEffectWave("_heal_effect.wav", -40.0f);
    if (m_frame == 0 && type == 1) PlayEffectWave("effect\\흡기.wav", -80.0f);
    // Frames 0, 4, 8, 12, 16 and 20 pass, which makes six bursts.
    if (m_frame < 0 || m_frame > 20 || m_frame % 4 != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kSparkleKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    p->m_texCount = 2;
    p->AllocTextures();
    LoadTexture(*p, 0, type == 2 ? texture : "effect\\pok1.tga");
    LoadTexture(*p, 1, type == 2 ? texture : "effect\\pok3.tga");
    p->m_size = 0.0f;
    p->m_pos = m_pos;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        r.age = 0;
        if (type == 2) {
            // Type 2 uses only the first two records, with a radius of 2.0 to 3.0 and scattered up
            // to 9 units. The others are switched off but still filled in below.
            if (k < 2) r.radius = 2.0f + static_cast<float>(Rand() % 11) * 0.1f;
            else r.active = 0;
            r.pointA.x = m_pos.x - 9.0f + static_cast<float>(Rand() % 19);
            r.pointA.z = m_pos.z - 9.0f + static_cast<float>(Rand() % 19);
        } else {
            // The other types use all records, smaller at 1.5 to 2.4 and within 3 units of the
            // effect.
            r.radius = 1.5f + static_cast<float>(Rand() % 10) * 0.1f;
            r.pointA.x = m_pos.x - 3.0f + static_cast<float>(Rand() % 7);
            r.pointA.z = m_pos.z - 3.0f + static_cast<float>(Rand() % 7);
        }
        r.segValue[8] = 0.0f;
        r.alpha = 0;
        r.pointA.y = m_pos.y - 6.0f;
        r.startAngle = 0;
        r.segValue[1] = 0.0f;
        r.segValue[2] = 0.2f + static_cast<float>(Rand() % 20) * 0.01f;
        r.arc = 0;
        r.segDone[0] = 0;
        r.segDone[1] = 1;
        r.segValue[7] = 0.0f;
        r.segDone[2] = type == 3 ? 18 : (type == 1 ? 1 : 11);
    }
}

void CEffect::Script813(int) {
    AnchorAtOwner(*this);
    // The test comes after the anchoring, so the effect follows its owner on every frame while a
    // band appears only on every second one.
    if (m_frame % 2 != 0) return;
    CEffectPrimitive* p = SpawnRisingBand(*this, 20.0f, 0.015f);
    if (!p) return;
    // Each channel is drawn separately, with one chance in three of 255, so the bands vary between
    // grey, tinted and white.
    p->m_red = Rand() % 3 == 0 ? 255 : 140;
    p->m_green = Rand() % 3 == 0 ? 255 : 140;
    p->m_blue = Rand() % 3 == 0 ? 255 : 140;
    FinishBand(*p);
}

void CEffect::Script847(int type) {
    AnchorAtOwner(*this);
    if (m_frame % 2 != 0) return;
    CEffectPrimitive* p = SpawnRisingBand(*this, 5.0f, -0.015f);
    if (!p) return;
    if (type == 2) {
        // Equal red and green under full blue range from pure blue to white. The other branch does
        // the same with red.
        p->m_red = p->m_green = Rand() % 256;
        p->m_blue = 255;
    } else {
        p->m_red = 255;
        p->m_green = p->m_blue = Rand() % 256;
    }
    FinishBand(*p);
}

void CEffect::Script833(int) {
    FollowOwner();
    if (m_frame != 0) return;
    // A count of NaN or below one spawns nothing; the spacing uses the untruncated value.
    const float spread = m_target.x;
    // The finite test keeps infinity and NaN away from the conversion to a whole number. A
    // negative count simply skips the loop, and more than five is cut to five.
    const int n = std::isfinite(spread) ? std::min(WholePart(spread), kMaxThunderOrbs) : 0;
    for (int k = 0; k < n; ++k) {
        CEffectPrimitive* p = SpawnPrimitive(kThunderOrbKind, 0.0f, 0.0f, 0.0f);
        if (!p) return;
        p->m_renderFlags = 5;
        p->m_life = m_life;
        EffectRing& orb = p->m_ring[0];
        orb.active = 1;
        for (int i = 0; i < 6; ++i) orb.segValue[i] = static_cast<float>(Rand() % 360);
        // Spreads the orbs round the circle: a spread of 4 gives 0, 90, 180 and 270. With 8 only
        // five orbs appear, still 45 degrees apart, so they fill half the circle.
        orb.segValue[6] = 360.0f * static_cast<float>(k) / spread;
        orb.segValue[7] = -15.0f;
        orb.radius = 1.0f;
        orb.segValue[10] = 0.0f;
        orb.segDone[0] = 1;
        orb.segValue[8] = static_cast<float>(Rand() % 360);
        orb.alpha = 0;
        p->m_texCount = 2;
        p->AllocTextures();
        LoadTexture(*p, 0, "effect\\thunder_center.bmp");
        LoadTexture(*p, 1, "effect\\freeze_a.bmp");
        for (int r = 0; r < kRingsPerPrimitive; ++r) {
            EffectRing& flash = p->m_ring[r];
            // Negative ages stagger the records by 20 frames each.
            flash.age = -20 * r;
            flash.arc = static_cast<std::int16_t>(Rand() % 360);
            flash.height = 3.0f;
            flash.startAngle = static_cast<std::int16_t>(Rand() % 360);
            flash.tilt = 200;
        }
    }
}

void CEffect::Script836(int type, const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kStreakKind, texture);
    if (!p) return;
    p->m_renderFlags = 0x201;
    SwitchOffRecords(*p);
    for (EffectRing& r : p->m_ring) {
        r.active = 1;
        r.age = 0;
        r.radius = 100.0f;
        // The last digit of type picks the side of the path, 15 to 25 units off the middle line.
        // Any other digit leaves the offset as the spawn set it.
        if (type % 10 == 0) r.segValue[0] = static_cast<float>(-15 - Rand() % 11);
        else if (type % 10 == 1) r.segValue[0] = static_cast<float>(15 + Rand() % 11);
        // A random start within the 200 units at which Process56 wraps, so the streaks are spread
        // along the path from the first frame.
        r.segValue[1] = static_cast<float>(Rand() % 200);
        r.height = 0.5f + static_cast<float>(Rand() % 6) * 0.1f;
        r.segValue[2] = static_cast<float>(40 + Rand() % 31);
        // Values 10 to 12 select the fast, accelerating branch of Process56 and the second colour
        // family of Render56.
        r.segDone[0] = static_cast<std::uint8_t>(10 + Rand() % 3);
        r.segValue[3] = 1.0f + static_cast<float>(Rand() % 11) * 0.1f;
        r.tilt = TargetAngle(*this);
        r.alpha = 0;
    }
}

void CEffect::Script832(const char*, int flag) {
    // Tested before FollowOwner, so this script takes the owner's position once and does not
    // follow it afterwards.
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnPrimitive(kBubbleWaveKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    // Thirteen textures with even numbers, from 02 to 26.
    LoadNumbered(*p, 13, "effect\\W_bubble", ".tga", 2, 2);
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& r = p->m_ring[k];
        r.active = 1;
        r.age = -8 * k;
        r.height = 30.0f;
        int start = TargetAngle(*this) + 195;
        // One subtraction is enough for a target angle up to 359: 359 + 195 is 554, which becomes
        // 194.
        if (start > 359) start -= 360;
        r.startAngle = static_cast<std::int16_t>(start);
        r.arc = 315;
        r.alpha = 0;
        // Later records start 8 frames apart, each 0.1 smaller and 5 degrees lower in tilt than
        // the one before.
        r.radius = 3.0f - 0.1f * static_cast<float>(k);
        r.tilt = static_cast<std::int16_t>(70 - 5 * k);
        r.pointA.y = 0.0f;
        r.pointB.x = r.pointB.z = 0.0f;
        r.pointC.x = flag == 1 ? 7.0f : 0.0f;
    }
}

void CEffect::Script758(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kCounterKind, texture);
    if (!p) return;
    EffectRing& r = FirstRecordOnly(*p);
    r.alpha = 0;
    for (float& v : r.segValue) v = 0.0f;
    r.segDone[0] = 0;
    // The type is passed on as 6, 7 or 5, and types 1 and 2 also get the larger radius.
    r.segDone[4] = type == 1 ? 6 : (type == 2 ? 7 : 5);
    r.radius = type == 1 || type == 2 ? 21.0f : 13.0f;
}

void CEffect::Script839(const char* first, const char* last) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kGroundSquareKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    p->m_texCount = 2;
    p->AllocTextures();
    LoadTexture(*p, 0, first);
    LoadTexture(*p, 1, last);
    SwitchOffRecords(*p);
    EffectRing& r = p->m_ring[0];
    r.active = 1;
    r.age = 0;
    // A size below 5, or NaN, fails the comparison and falls back to 20.
    r.radius = m_param[0] >= 5.0f ? m_param[0] : 20.0f;
    // Only angles from 0 up to but not including 360 are converted, so the cast cannot overflow;
    // anything else becomes 45.
    r.startAngle = m_param[1] >= 0.0f && m_param[1] < 360.0f ? static_cast<std::int16_t>(m_param[1]) : 45;
    r.tilt = static_cast<std::int16_t>(Rand() % 360);
    r.segValue[0] = -2.0f;
    r.segValue[1] = 0.0f;
}

void CEffect::Script831(int, const char*, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_BeginSpell.wav", -100.0f);
    // Raised before the spawn because the primitive takes its life from m_life below.
    if (m_life < 120) m_life = 120;
    CEffectPrimitive* p = SpawnPrimitive(kFlowerCupKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    if (type == 10) LoadNumbered(*p, 4, "effect\\YBfire_", ".bmp", 1, 1);
    else LoadNumbered(*p, 27, "effect\\W_bubble", ".tga", 1, 1);
    p->m_size = 0.0f;
    // The four cups start a quarter turn apart, and their tilt falls from 75 to 40 degrees.
    static constexpr std::int16_t kStart[kRingsPerPrimitive] = {180, 270, 0, 90};
    static constexpr std::int16_t kTilt[kRingsPerPrimitive] = {75, 63, 52, 40};
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& r = p->m_ring[i];
        // The full reset clears leftovers from the spawn, so fields not named below start at their
        // defaults.
        r = EffectRing{};
        r.active = 1;
        r.arc = 360;
        r.height = 23.0f;
        r.radius = 4.3f;
        r.facing = static_cast<std::int16_t>(type);
        r.startAngle = kStart[i];
        r.tilt = kTilt[i];
    }
}

void CEffect::Script846(int, int) {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnPrimitive(kMoteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_renderFlags = 5;
    p->m_life = m_life;
    p->m_texCount = 1;
    p->m_size = 4.0f;
    // Nine in ten spawns are frost. The choice fixes both the texture and the radius factor for
    // all records.
    const bool frost = Rand() % 10 != 0;
    p->SetSingleTexture(frost ? "effect\\freeze_a_small.bmp" : "effect\\waterp1.tga");
    const float multiplier = frost ? 4.5f : 7.0f;
    for (EffectRing& r : p->m_ring) {
        // A negative heading keeps its direction inside the tables' range.
        int heading = WholePart(m_param[1]) % 360;
        if (heading < 0) heading += 360;
        r.arc = static_cast<std::int16_t>(heading);
        // Written as a negated comparison so that NaN is replaced as well. The corrected value
        // stays in m_param for later readers.
        if (!(m_param[0] >= 10.0f)) m_param[0] = 10.0f;
        // Capped because tilt holds 16 bits, and a larger size would change its value in the cast.
        const int size = std::min(WholePart(m_param[0]), 32767);
        r.tilt = static_cast<std::int16_t>(size);
        // The colour is a six-digit decimal number with two digits per channel: 123456 gives 12,
        // 34 and 56.
        const std::uint32_t colour = static_cast<std::uint32_t>(WholePart(m_param[2])) % 1000000u;
        r.segDone[10] = static_cast<std::uint8_t>(colour / 10000u);
        r.segDone[11] = static_cast<std::uint8_t>(colour / 100u % 100u);
        r.segDone[12] = static_cast<std::uint8_t>(colour % 100u);
        r.active = 1;
        r.height = 0.05f;
        // Tenths of the size: the minimum of 10 gives 1.0, and so a radius of 4.5 for frost or 7
        // otherwise.
        const float f = static_cast<float>(size) * 0.1f;
        r.radius = f * multiplier;
        // The record's four position fields each hold one mote here, all made from the same size
        // and heading.
        for (C3dVector* mote : {&r.pos, &r.pointA, &r.pointC, &r.pointB}) *mote = CEffectPrimitive::NewMote(f, heading, false);
        for (int i = 0; i < 16; ++i) r.segValue[i] = static_cast<float>(Rand() % 360);
    }
}

void CEffect::Script849(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kLinkLightKind, texture);
    if (!p) return;
    EffectRing& r = FirstRecordOnly(*p);
    r.radius = 2.5f;
    r.segValue[10] = m_target.y;
    r.segValue[13] = r.segValue[14] = r.segValue[15] = 0.0f;
    // Random starting angles keep several lights from moving in step.
    for (int i = 0; i < 4; ++i) r.segValue[i] = static_cast<float>(Rand() % 360);
    r.pointB.x = 5.0f;
    r.pos = {-30.0f, -40.0f, 0.0f};
    r.segDone[0] = static_cast<std::uint8_t>(type);
}
