// Sparks and item pictures thrown from the owner, lens flashes, shock waves
// and slashes along a direction, a target mark, ring bands and flat glows.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

constexpr int kRiseSparkKind = 43, kLensKind = 44, kShockKind = 54, kSlashKind = 55, kLineKind = 56;
constexpr int kTeleportKind = 57, kTargetKind = 112, kBandKind = 113, kGlowKind = 74, kFullGlowKind = 71,
              kPoisonGlowKind = 72;
// The overlay bit added to the default render flags.
constexpr std::int32_t kOverlayFlags = 513;

// The values the thrown sparks share, before their type's age, mode and speed.
void StartThrown(EffectRing& ring, const C3dVector& target, float spread) {
    // Leaves age, segValue[1] and segDone[0] alone, so callers have to set them after this. The
    // target is copied, and later changes to it do not reach the ring.
    ring.active = 1;
    ring.pointA.x = target.x;
    ring.pointA.y = target.y;
    ring.pointA.z = target.z;
    ring.radius = 12.0f;
    ring.segValue[0] = spread;
    ring.tilt = static_cast<std::int16_t>(R(360));
    ring.arc = static_cast<std::int16_t>(R(360));
    ring.startAngle = static_cast<std::int16_t>(R(360));
    ring.segValue[2] = static_cast<float>(R(360));
    ring.alpha = 0;
}

}  // namespace

// Fills all records of one primitive on the first step. The type picks the texture and, for each
// record, the starting age, the mode in segDone[0] and the value in segValue[1].
void CEffect::Script227(int type) {
    if (m_frame != 0) return;
    FollowOwner();
    const std::int8_t t = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kRiseSparkKind, t == 4 ? "effect\\white03.bmp" : "effect\\white01.bmp");
    // Comes before the null check, so the effect itself moves up by 9 whether or not a primitive
    // was made.
    m_pos.y -= 9.0f;
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        StartThrown(ring, m_target, 1.5f);
        switch (t) {
        case 2:
            // The ages are random and not positive, so the records do not all begin at once.
            // Doubling keeps them even for this type.
            ring.age = -2 * R(26);
            ring.segDone[0] = 2;
            ring.segValue[1] = 2.5f;
            break;
        case 3:
            ring.age = -R(30) - 70;
            // The mode is drawn per record, so one throw mixes several modes; type 4 does the same
            // with a shorter wait.
            ring.segDone[0] = static_cast<std::uint8_t>(3 + R(3));
            ring.segValue[1] = 4.0f;
            break;
        case 4:
            ring.age = -R(20) - 30;
            ring.segDone[0] = static_cast<std::uint8_t>(3 + R(3));
            ring.segValue[1] = 3.0f;
            break;
        default:
            ring.age = -R(30) - 70;
            ring.segDone[0] = 0;
            ring.segValue[1] = 3.5f;
            break;
        }
    }
}

// The coin throw is Script495 with a negative type, which selects spread 1.5 and mode 1.
void CEffect::Script274(const char* texture) { Script495(texture, 3.5f, -1); }

// Shares the primitive kind of Script227 but takes the value for segValue[1] from its caller and
// raises the effect by 12.
void CEffect::Script495(const char* texture, float value, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kRiseSparkKind, texture);
    m_pos.y -= 12.0f;
    if (!p) return;
    // Type -1 is the coin throw: its own spread and mode.
    const std::int8_t t = static_cast<std::int8_t>(type);
    for (EffectRing& ring : p->m_ring) {
        StartThrown(ring, m_target, t < 0 ? 1.5f : 1.0f);
        ring.age = -R(30) - 18;
        ring.segValue[1] = value;
        // Negative types get mode 1, type 1 gets 6, type 7 keeps 7, and all others fall back to 2.
        ring.segDone[0] = t < 0 ? 1 : t == 1 ? 6 : t == 7 ? 7 : 2;
    }
}

// Fills every record with a lens flash at random angles. The type is stored as a byte for the
// primitive and does not change anything here.
void CEffect::Script262(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kLensKind, texture);
    m_pos.y -= 9.0f;
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = -R(25) - 10;
        ring.radius = -10.0f;
        ring.segValue[0] = 3.0f;
        ring.tilt = static_cast<std::int16_t>(R(360));
        ring.arc = static_cast<std::int16_t>(R(360));
        ring.segValue[1] = 0.7f;
        ring.alpha = 0;
        ring.segDone[0] = static_cast<std::uint8_t>(type);
        ring.segDone[1] = 24;
    }
}

// Same kind and layout as Script262, with smaller segValue[0], other ages and 16 in place of 24 in
// segDone[1]. It follows the owner on the first step alone.
void CEffect::Script276(const char* texture, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kLensKind, texture);
    m_pos.y -= 9.0f;
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = -R(10) - 20;
        ring.radius = -10.0f;
        ring.segValue[0] = 2.0f;
        ring.tilt = static_cast<std::int16_t>(R(360));
        ring.arc = static_cast<std::int16_t>(R(360));
        ring.segValue[1] = 1.0f;
        ring.alpha = 0;
        ring.segDone[0] = static_cast<std::uint8_t>(type);
        ring.segDone[1] = 16;
    }
}

void CEffect::Script300(int delay) {
    // The dispatch passes the wave's angle.
    const int angle = delay;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kShockKind, "effect\\shockwave_c.bmp");
    m_pos.y -= 9.0f;
    if (!p) return;
    for (int b = 0; b < 4; ++b) {
        EffectRing& ring = effect_kit::Ring(*p, b);
        ring.radius = 100.0f;
        // Turns the four waves a quarter circle apart: an angle of 30 gives 30, 120, 210 and 300.
        ring.tilt = static_cast<std::int16_t>(angle + 90 * b);
        ring.alpha = 0;
    }
}

// Waits until frame 40 and then spawns four slashes that share one direction, from the effect to
// its target.
void CEffect::Script303(int type) {
    FollowOwner();
    if (m_frame != 40) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSlashKind, "effect\\slash01.tga");
    // Has its own null test because the position shift below must happen even without a primitive.
    if (p) p->m_renderFlags = kOverlayFlags;
    m_pos.y -= 9.0f;
    if (!p) return;
    effect_kit::AllRingsOff(*p);
    // Uses x and z only, so the upward shift just made does not affect the heading.
    const int tilt = effect_kit::Heading(m_target.x - m_pos.x, m_target.z - m_pos.z);
    for (int c = 0; c < 4; ++c) {
        EffectRing& ring = effect_kit::Ring(*p, c);
        ring.radius = 100.0f;
        ring.height = 1.0f;
        // Gives 15, 17.5, 20 and 22.5. Type 0 negates them, so its slashes go to the other side.
        const float sweep = 15.0f + 2.5f * static_cast<float>(c);
        ring.segValue[0] = type != 0 ? sweep : -sweep;
        ring.alpha = 0;
        ring.tilt = static_cast<std::int16_t>(tilt);
    }
}

void CEffect::Script513() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kTargetKind, "effect\\magic_target.tga");
    if (!p) return;
    // All records are switched off first so that just the one mark set up below is shown.
    effect_kit::AllRingsOff(*p);
    p->m_ring[0].active = 1;
    p->m_ring[0].startAngle = 0;
}

void CEffect::Script514(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    for (int j = 0; j < 4; ++j) {
        EffectRing& ring = effect_kit::Ring(*p, j);
        // Each band draws its own start angle, so the four do not line up. The sixth argument
        // shrinks by half a unit per band: 20, 19.5, 19, 18.5.
        effect_kit::SetWall(ring, 315, 15.0f, R(360), 0, 20.0f - 0.5f * static_cast<float>(j), 50);
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
}

// The type packs two choices: its tens pick the look and its units the side. So 11 means the
// second look on the positive side, and 20 the third look on the negative side.
void CEffect::Script439(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const int b = static_cast<std::int16_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kLineKind, b > 9 ? "effect\\line3y.tga" : "effect\\line3.tga");
    if (!p) return;
    p->m_renderFlags = kOverlayFlags;
    effect_kit::AllRingsOff(*p);
    const int c = b % 10;
    const int tilt = effect_kit::Heading(m_target.x - m_pos.x, m_target.z - m_pos.z);
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.age = 0;
        ring.radius = 100.0f;
        // Units of 0 spread to the negative side and 1 to the positive. Any other digit, as in 12,
        // writes nothing and keeps the value already in the record.
        if (c == 0) ring.segValue[0] = static_cast<float>(-15 - R(11));
        else if (c == 1) ring.segValue[0] = static_cast<float>(15 + R(11));
        ring.segValue[1] = static_cast<float>(R(200));
        ring.tilt = static_cast<std::int16_t>(tilt);
        ring.alpha = 0;
        if (b <= 9) {
            ring.height = 0.3f + static_cast<float>(R(4)) * 0.1f;
            ring.segValue[2] = static_cast<float>(20 + R(31));
            // The three looks store their mode in separate ranges, starting at 0, 10 and 20, so
            // the mode alone shows which look a record belongs to.
            ring.segDone[0] = static_cast<std::uint8_t>(R(3));
            ring.segValue[3] = 1.5f + static_cast<float>(R(21)) * 0.1f;
        } else if (b <= 19) {
            ring.height = 0.5f + static_cast<float>(R(6)) * 0.1f;
            ring.segValue[2] = static_cast<float>(40 + R(31));
            ring.segDone[0] = static_cast<std::uint8_t>(10 + R(3));
            ring.segValue[3] = 1.0f + static_cast<float>(R(11)) * 0.1f;
        } else {
            ring.height = 0.4f + static_cast<float>(R(4)) * 0.1f;
            ring.segValue[2] = static_cast<float>(30 + R(31));
            ring.segDone[0] = static_cast<std::uint8_t>(20 + R(3));
            ring.segValue[3] = 1.5f + static_cast<float>(R(21)) * 0.1f;
        }
    }
}

void CEffect::Script340(const char* texture) {
    // Starts on frame 100 and does nothing before that; even FollowOwner is first called then.
    if (m_frame != 100) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnRingPrimitive(kGlowKind, texture);
    m_pos.y -= 10.0f;
    if (!p) return;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = 8.0f;
    ring.alpha = 0;
    ring.arc = 360;
}

void CEffect::Script334(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kFullGlowKind, "effect\\fullb.tga");
    m_pos.y -= 9.0f;
    if (!p) return;
    p->m_renderFlags = kOverlayFlags;
    // Gives the primitive two textures, replacing the single one set while spawning.
    effect_kit::SetTextures(*p, {"effect\\fullb.tga", "effect\\white02.bmp"});
    effect_kit::AllRingsOff(*p);
    const std::int8_t a = static_cast<std::int8_t>(type);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.alpha = 0;
    // The radius shrinks by 10 per type: 1 gives 130 and 5 gives 90. Type 0 is a case of its own
    // with 50 and mode 0.
    ring.radius = a != 0 ? 140.0f - 10.0f * static_cast<float>(a) : 50.0f;
    ring.segDone[0] = a != 0 ? 1 : 0;
}

void CEffect::Script335(int type) {
    FollowOwner();
    // The same restart as in Script200: it must come before the first-frame test so that the glow
    // is spawned again with the renewed life.
    if (m_frame == 99999998) {
        m_frame = 0;
        m_life = 99999999;
    }
    if (m_frame != 0) return;
    const std::int8_t a = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kPoisonGlowKind, a != 0 ? "effect\\white02.bmp" : "effect\\poison_f.bmp");
    m_pos.y -= 9.0f;
    if (!p) return;
    p->m_renderFlags = kOverlayFlags;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.radius = 30.0f;
    ring.height = 0.0f;
    ring.alpha = 0;
    // Hands the type on to the primitive, in addition to the texture chosen by it above.
    ring.segDone[10] = static_cast<std::uint8_t>(a);
}

// Stacks four nested walls on the first step, from tall and narrow to low and wide. The type moves
// the whole set: each unit adds 60 to the heights and takes 2 off the radii.
void CEffect::Script304(const char* texture, int type) {
    if (m_frame != 0) return;
    FollowOwner();
    PlayEffectWave("effect\\EF_Teleportation.wav");
    CEffectPrimitive* p = SpawnRingPrimitive(kTeleportKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    const int a = static_cast<std::int16_t>(type);
    const float c = 60.0f * static_cast<float>(a), d = 2.0f * static_cast<float>(a);
    constexpr float kHeight[4] = {100.0f, 70.0f, 40.0f, 15.0f}, kRadius[4] = {1.5f, 3.0f, 4.0f, 5.0f};
    constexpr int kStart[4] = {180, 270, 0, 90}, kAlpha[4] = {100, 80, 60, 40};
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = effect_kit::Ring(*p, k);
        // For type 1 the last wall gets 15 + 60 = 75 and 5 - 2 = 3. The final argument falls from
        // 90 to 87, so the walls differ slightly.
        effect_kit::SetWall(ring, 360, c + kHeight[k], kStart[k], kAlpha[k], kRadius[k] - d, 90 - k);
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
        // Written after ClearSegments, which would otherwise be free to wipe these two bytes.
        ring.segDone[0] = 0;
        ring.segDone[1] = static_cast<std::uint8_t>(static_cast<int>(ring.height));
    }
}
