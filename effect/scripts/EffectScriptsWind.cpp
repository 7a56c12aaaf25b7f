// Sonic and slash waves, thunder sparks on a target, wind strips and flags
// that rise from the owner and small sparkling bursts.
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"

using effect_kit::R;

namespace {

constexpr int kSonicKind = 86, kSlashWaveKind = 92, kThunderKind = 45, kBurstKind = 59;
constexpr int kWindKind = 119, kGustKind = 120, kSwirlKind = 121, kFlagKind = 122, kRibbonKind = 125,
              kWhirlKind = 126;

// The primitive takes its offset from the target; its position is the effect's.
void AimAtTarget(CEffectPrimitive& p, const C3dVector& target) { p.m_offset = target; }

void SetPoint(C3dVector& point, float x, float y, float z) { point = C3dVector{x, y, z}; }

// The values every burst ring starts with; the script then sets its own.
void StartBurstRing(EffectRing& ring) {
    // radius, pointA, segValue[2] and segDone[2] are not set here, so each script that uses
    // SpawnBurst has to fill them for the rings it keeps on.
    ring.active = 1;
    ring.age = 0;
    ring.alpha = 0;
    ring.startAngle = 0;
    ring.arc = 0;
    ring.segValue[1] = 0.0f;
    ring.segValue[7] = 0.0f;
    ring.segValue[8] = 0.0f;
    ring.segDone[0] = 0;
    ring.segDone[1] = 1;
}


// A burst of kind 59 at the effect with the textures; every ring on with the common start values.
CEffectPrimitive* SpawnBurst(CEffect& e, std::initializer_list<const char*> textures) {
    CEffectPrimitive* p = e.SpawnPrimitive(kBurstKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_renderFlags = 5;
    p->m_life = e.m_life;
    effect_kit::SetTextures(*p, textures);
    p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) StartBurstRing(ring);
    return p;
}

// A wind primitive aimed at the target, every ring on and dark at the effect.
CEffectPrimitive* SpawnWind(CEffect& e, int kind, const char* texture) {
    // Scripts that spawn through this helper leave FollowOwner to it. They test the frame first,
    // so for them it runs only on frames that spawn.
    e.FollowOwner();
    CEffectPrimitive* p = effect_kit::Spawn(e, kind, texture);
    if (!p) return nullptr;
    p->m_size = 0.0f;
    AimAtTarget(*p, e.m_target);
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        ring.alpha = 0;
        // The start lies 10 above the effect, up being negative y, less a separate random draw for
        // each ring. Script553 and Script621 overwrite it with a point that has no draw.
        SetPoint(ring.pointA, e.m_pos.x, e.m_pos.y - 10.0f + static_cast<float>(R(5)), e.m_pos.z);
    }
    return p;
}

}  // namespace


void CEffect::Script361(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    const std::int8_t b = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = SpawnRingPrimitive(kSonicKind, "effect\\purpleslash.tga");
    if (!p) return;
    // Type 1 swaps the single slash texture for a set of four. The type's low byte also goes into
    // segDone[1] below, where -1 is stored as 255.
    if (b == 1)
        effect_kit::SetTextures(*p, {"effect\\sonic_wave1.tga", "effect\\sonic_wave2.tga", "effect\\sonic_wave3.tga",
                                     "effect\\sonic_wave4.tga"});
    p->m_size = 0.0f;
    AimAtTarget(*p, m_target);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i, i - 28);
        ring.alpha = 0;
        ring.radius = 20.0f;
        SetPoint(ring.pointA, m_pos.x, m_pos.y - 10.0f + static_cast<float>(R(5)), m_pos.z);
        ring.startAngle = 0;
        ring.segValue[1] = 0.8f;
        ring.segDone[0] = 0;
        ring.segDone[1] = static_cast<std::uint8_t>(b);
    }
}

void CEffect::Script409(int type) {
    // The dispatch passes the start angle.
    const int startAngle = type;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSlashWaveKind, "effect\\purpleslash.tga");
    if (!p) return;
    p->m_size = 0.0f;
    // Drawn once for all four rings, so the whole wave shifts while its rings stay one step apart:
    // k = 2 passes -30, -29, -28, -27. A draw inside the loop would break that order.
    const int k = R(6);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i, i - k - 28);
        ring.radius = 20.0f;
        ring.alpha = 0;
        SetPoint(ring.pointA, m_pos.x, m_pos.y - 10.0f + static_cast<float>(R(5)), m_pos.z);
        ring.startAngle = static_cast<std::int16_t>(startAngle);
        ring.segValue[1] = 0.8f;
        ring.segDone[0] = ring.segDone[1] = 0;
    }
}

// Places the sparks 8 above the target, not at the owner, and draws age, radius and two segment
// values per ring so that they differ from each other.
void CEffect::Script264() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kThunderKind, "effect\\thunder_center.bmp");
    if (!p) return;
    p->m_size = 0.0f;
    AimAtTarget(*p, m_target);
    for (EffectRing& ring : p->m_ring) {
        ring.active = 1;
        // With R(n) giving 0 to n - 1, ages run from -40 to -31 and, below, radii from 0.1 to 0.85
        // and segValue[2] from -1 to 0.99.
        ring.age = R(10) - 40;
        ring.radius = 0.1f + static_cast<float>(R(16)) * 0.05f;
        ring.segValue[8] = 0.0f;
        ring.alpha = 0;
        SetPoint(ring.pointA, m_target.x, m_target.y - 8.0f, m_target.z);
        ring.startAngle = 0;
        ring.segValue[1] = 0.75f + static_cast<float>(R(50)) * 0.01f;
        ring.segValue[2] = static_cast<float>(R(200)) * 0.01f - 1.0f;
        ring.arc = 0;
        ring.segDone[0] = ring.segDone[1] = 0;
        ring.segDone[2] = 2;
        ring.segValue[7] = 0.0f;
    }
}


void CEffect::Script547(const char* texture) {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnWind(*this, kWindKind, texture);
    if (!p) return;
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = p->m_ring[i];
        ring.age = i - 3;
        ring.radius = 20.0f;
        ring.startAngle = 0;
        ring.tilt = static_cast<std::int16_t>(i);
        ring.segValue[1] = 0.8f;
        ring.segDone[0] = ring.segDone[3] = 0;
    }
}

// Spawns one primitive on each of the frames 0 to 4, so five of them form a cross. The frame test
// also keeps m_frame inside the five rows of kShift; a longer run needs more rows.
void CEffect::Script624(const char* texture) {
    if (m_frame < 0 || m_frame > 4) return;
    CEffectPrimitive* p = SpawnWind(*this, kWhirlKind, texture);
    if (!p) return;
    constexpr float kShift[5][2] = {{0.0f, 0.0f}, {5.0f, 0.0f}, {-5.0f, 0.0f}, {0.0f, 5.0f}, {0.0f, -5.0f}};
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = p->m_ring[i];
        ring.age = i - 3;
        ring.radius = 20.0f;
        ring.startAngle = static_cast<std::int16_t>(R(360));
        ring.tilt = static_cast<std::int16_t>(i);
        ring.segValue[1] = 1.5f;
        ring.segDone[0] = 0;
        ring.segDone[3] = 1;
        // Only x and z are replaced; y keeps the random height from SpawnWind. Frame 0 stays on
        // the centre, frame 2 moves x by -5 and frame 3 moves z by 5.
        ring.pointA.x = m_pos.x + kShift[m_frame][0];
        ring.pointA.z = m_pos.z + kShift[m_frame][1];
    }
}

// The low byte of type packs two choices: 2 and 3 take the small radius, 1 and 3 set segDone[2].
// Type 3 thus gets radius 6, segDone[2] = 1, segDone[3] = 2 and segDone[4] = 1, while type 0 gets
// radius 25 and zeros.
void CEffect::Script553(const char* texture, int type) {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnWind(*this, kFlagKind, texture);
    if (!p) return;
    const std::int8_t a = static_cast<std::int8_t>(type);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = p->m_ring[i];
        ring.age = 0;
        ring.radius = a < 2 ? 25.0f : 6.0f;
        ring.segDone[3] = a < 2 ? 0 : 2;
        SetPoint(ring.pointA, m_pos.x, m_pos.y - 10.0f, m_pos.z);
        ring.startAngle = 0;
        ring.tilt = static_cast<std::int16_t>(i);
        ring.segValue[1] = 2.0f;
        ring.segDone[0] = ring.segDone[1] = 0;
        ring.segDone[2] = a == 1 || a == 3 ? 1 : 0;
        ring.segDone[4] = a == 2 || a == 3 ? 1 : 0;
    }
}

void CEffect::Script621(const char* texture, int type) {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnWind(*this, kRibbonKind, texture);
    if (!p) return;
    const std::int8_t a = static_cast<std::int8_t>(type);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = p->m_ring[i];
        ring.age = 0;
        ring.radius = 10.0f + 0.5f * static_cast<float>(R(11));
        SetPoint(ring.pointA, m_pos.x, m_pos.y - 10.0f, m_pos.z);
        ring.startAngle = 0;
        ring.tilt = static_cast<std::int16_t>(i);
        ring.segValue[1] = 1.0f + static_cast<float>(R(21)) * 0.1f;
        ring.segDone[0] = ring.segDone[1] = 0;
        // Only 0 and 1 are stored; with another type segDone[2] keeps the value it had after the
        // spawn.
        if (a == 0 || a == 1) ring.segDone[2] = static_cast<std::uint8_t>(a);
        ring.segDone[3] = 1;
    }
}

void CEffect::Script551(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kGustKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    p->m_texCount = 0;  // drawn without a texture
    p->m_size = 0.0f;
    AimAtTarget(*p, m_target);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i, i - 3);
        ring.alpha = 0;
        SetPoint(ring.pointA, m_pos.x, m_pos.y - 10.0f + static_cast<float>(R(5)), m_pos.z);
        ring.startAngle = 0;
        ring.segValue[1] = 0.8f;
        ring.segDone[0] = static_cast<std::uint8_t>(type);
    }
}

// Builds three nested walls and leaves the fourth ring off. m_velocity serves as a parameter: it
// is handed on as m_ownerOffset, and a y other than 0 picks the narrow radii.
void CEffect::Script552(const char* texture) {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSwirlKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    p->m_offset = m_target;
    p->m_ownerOffset = m_velocity;
    const bool narrow = m_velocity.y != 0.0f;
    constexpr float kHeight[3] = {13.0f, 11.0f, 9.0f};
    constexpr int kTilt[3] = {55, 50, 45};
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = p->m_ring[k];
        effect_kit::ClearSegments(ring);
        // kHeight and kTilt have three entries, so the fourth ring must leave the loop body before
        // they are read.
        if (k == 3) {
            ring.active = 0;
            continue;
        }
        effect_kit::Ring(*p, k);
        // Radii are 2.4, 2.6, 2.8 when narrow and 3.4, 3.6, 3.8 otherwise. The widest wall is also
        // the lowest, with height 9 against 13 for the innermost.
        const float radius = (narrow ? 2.4f : 3.4f) + 0.2f * static_cast<float>(k);
        effect_kit::SetWall(ring, 315, kHeight[k], 90 * k, ring.alpha, radius, kTilt[k]);
        ring.pointA.y = 0.0f;
    }
}

void CEffect::Script310() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnBurst(*this, {"effect\\thunder_center.bmp"});
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        // Replaces the age of 0 from StartBurstRing, as segDone[1] below replaces its 1. These
        // values hold only because SpawnBurst has already run.
        ring.age = R(10) - 10;
        ring.radius = 0.1f + static_cast<float>(R(16)) * 0.03f;
        // x is drawn in its own statement because C++ leaves the evaluation order of arguments
        // open: with both draws inside the call, x and z could trade random numbers. The burst
        // scripts below keep the same order.
        const float x = m_pos.x + static_cast<float>(R(9) - 4);
        SetPoint(ring.pointA, x, m_pos.y, m_pos.z + static_cast<float>(R(9) - 4));
        ring.segValue[1] = static_cast<float>(R(10)) * 0.01f;
        ring.segValue[2] = 0.2f + static_cast<float>(R(40)) * 0.01f;
        ring.segDone[1] = 0;
        ring.segDone[2] = 10;
    }
}

// Adds a burst on frames 0, 4, 8 and so on for as long as it is called; it has no last frame of
// its own, unlike Script543. The texture argument is ignored in favour of two fixed ones.
void CEffect::SparkleEveryFourth(const char* texture, int type) {
    (void)texture;
    FollowOwner();
    if (m_frame % 4 != 0) return;
    CEffectPrimitive* p = SpawnBurst(*this, {"effect\\pok1.tga", "effect\\pok3.tga"});
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    for (int k = 0; k < 4; ++k) {
        EffectRing& ring = p->m_ring[k];
        // Type 2 uses two larger sparkles over a wider square instead of four small ones.
        // SpawnBurst switched every ring on, so the other two have to be switched off here.
        if (t == 2 && k >= 2) {
            ring.active = 0;
            continue;
        }
        if (t == 2) {
            ring.radius = 2.0f + static_cast<float>(R(11)) * 0.1f;
            const float x = m_pos.x + static_cast<float>(R(19) - 9);
            ring.pointA.x = x;
            ring.pointA.z = m_pos.z + static_cast<float>(R(19) - 9);
        } else {
            ring.radius = 1.5f + static_cast<float>(R(10)) * 0.1f;
            const float x = m_pos.x + static_cast<float>(R(7) - 3);
            ring.pointA.x = x;
            ring.pointA.z = m_pos.z + static_cast<float>(R(7) - 3);
        }
        ring.pointA.y = m_pos.y - 6.0f;
        ring.segValue[2] = 0.2f + static_cast<float>(R(20)) * 0.01f;
        ring.segDone[2] = t == 0 || t == 2 ? 11 : t == 3 ? 18 : 1;
    }
}

void CEffect::Script543(int type) {
    FollowOwner();
    const std::int8_t b = static_cast<std::int8_t>(type);
    const int first = b == 2 ? 40 : 0;
    // Type 2 starts 40 frames late. Both ends of the window count, so frames 0, 4, ... 80 or 40,
    // 44, ... 120 give 21 bursts.
    if (m_frame < first || m_frame > first + 80 || m_frame % 4 != 0) return;
    CEffectPrimitive* p = SpawnBurst(*this, {"effect\\pok1.tga", "effect\\pok3.tga"});
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.radius = 2.0f + static_cast<float>(R(10)) * 0.1f;
        const float x = m_pos.x + static_cast<float>(R(11) - 5);
        SetPoint(ring.pointA, x, m_pos.y - 6.0f, m_pos.z + static_cast<float>(R(11) - 5));
        ring.segValue[2] = 0.1f + static_cast<float>(R(20)) * 0.01f;
        ring.segDone[2] = b == 0 ? 11 : b == 3 ? 13 : 1;
    }
}

// Makes a single burst around m_target, not around the effect's own position. The type picks the
// texture pair, and only the chosen branch of the conditional spawns anything.
void CEffect::Script556(int type) {
    if (m_frame != 0) return;
    const std::int8_t b = static_cast<std::int8_t>(type);
    CEffectPrimitive* p = b == 1   ? SpawnBurst(*this, {"effect\\thunder_ball_0002.bmp", "effect\\thunder_ball_0003.bmp"})
                          : b == 2 ? SpawnBurst(*this, {"effect\\meteo_comet_b.bmp", "effect\\meteo_comet_c.bmp"})
                                   : SpawnBurst(*this, {"effect\\pok1.tga", "effect\\pok3.tga"});
    if (!p) return;
    for (EffectRing& ring : p->m_ring) {
        ring.radius = 1.2f + static_cast<float>(R(10)) * 0.08f;
        const float x = m_target.x + static_cast<float>(R(9) - 4);
        SetPoint(ring.pointA, x, m_target.y - 6.0f, m_target.z + static_cast<float>(R(9) - 4));
        ring.segValue[2] = 0.1f + static_cast<float>(R(20)) * 0.01f;
        ring.segDone[2] = b == 1 ? 1 : b == 2 ? 7 : 11;
    }
}
