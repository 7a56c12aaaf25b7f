// Rings, rising cylinders of rings and bursts around the owner: each script
// sets up its primitives on its first frames and then only follows the owner.
#include <cstring>

#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectLateKit.h"
#include "engine/math/Matrix.h"
#include "session/ModeMsgId.h"

using effect_kit::R;

namespace {

// Sets up ring primitives around the owner and leaves their animation to the kind given at spawn.
// Most scripts follow the owner on each call, return unless the frame is one of their spawn
// frames, then fill up to four rings from small tables or formulas. Script342 is built from two
// AddCylinderRing calls, and Script757 restarts itself through KeepEndless. Script522 differs in
// kind: it shakes the view and throws four shards from plain primitives instead of rings. Values
// such as the type are handed on in ring fields, so the meaning of a field depends on the kind.
constexpr int kCylinderKind = 30, kBandKind = 24, kRiseKind = 31, kStripKind = 62, kPanelKind = 64;
constexpr int kHeartKind = 110, kShardKind = 117, kSingleBandKind = 36, kWideBandKind = 169, kPulseKind = 132;

float CylinderSize(int type) {
    switch (type) {
    case 1: return 8.0f;
    case 3: return 10.0f;
    case 4: return 11.0f;
    case 5: return 4.0f;
    case 6: return 12.0f;
    case 15: return 7.0f;
    default: return 5.0f;
    }
}

float CylinderHeight(int type, int ring) {
    // The ring index is subtracted from the top, so the default type gives heights 20, 19, 18 and
    // 17 and no two rings end at the same level.
    const float top = type == 2 ? 25.0f : type == 22 ? 15.0f : 20.0f;
    return top - static_cast<float>(ring);
}

// The life of an effect that lasts until removed, restarted before it would end.
void KeepEndless(std::int32_t& frame, std::int32_t& life) {
    // The test is for this exact frame, one short of the life set below. Calling this ahead of a
    // script's own frame test lets the reset to 0 trigger its spawn in the same call.
    if (frame != 99999998) return;
    life = 99999999;
    frame = 0;
}

}  // namespace

// Adds one cylinder of four rings at frame 0. It checks the frame itself, so a caller can invoke
// it several times in that frame to stack cylinders, as Script342 does.
void CEffect::AddCylinderRing(int baseAlpha, const char* texture, std::int8_t type) {
    FollowOwner();
    if (m_frame != 0) return;
    // Must run before late is computed: a life of 40 becomes 56 here and so falls into the
    // staggered case.
    if (m_life < 56) m_life = 56;
    CEffectPrimitive* p = SpawnRingPrimitive(kCylinderKind, texture);
    if (!p) return;
    p->m_size = CylinderSize(type);
    constexpr int kStart[4] = {180, 270, 0, 90};
    const bool late = m_life <= 60;
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        // The starting alpha falls by 45 per ring: a base of 45 gives 180, 135, 90 and 45, a base
        // of 25 gives 160, 115, 70 and 25.
        effect_kit::SetWall(ring, 360, CylinderHeight(type, i), kStart[i], baseAlpha + 45 * (3 - i), 4.1f, 80);
        ring.facing = type;
        effect_kit::ClearSegments(ring);
        ring.pointA.y = 0.0f;
        // With a life of 56 to 60 the rings start dark and enter one after another at ages 0, -5,
        // -10 and -15. This has to follow SetWall, which has just stored the graded alpha.
        if (late) {
            ring.alpha = 0;
            ring.age = -5 * i;
        }
    }
}

// Builds four nearly equal bands, with heights from 40 down to 37 and radii from 8.0 down to 7.7,
// so that they nest without sharing a surface.
void CEffect::Script222(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    constexpr int kStart[4] = {180, 270, 0, 90};
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        const float step = static_cast<float>(i);
        effect_kit::SetWall(ring, 360, 40.0f - step, kStart[i], 0, 8.0f - 0.1f * step, 90);
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
}

void CEffect::Script342(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_BeginSpell.wav");
    // Two cylinders of the same type and texture overlap here and differ in starting alpha alone;
    // type 3 gives both the size 10.
    AddCylinderRing(45, texture, 3);
    AddCylinderRing(25, texture, 3);
}

// Uses two rings and switches the other two off. The caller's x and z travel to the primitive in
// pointA of both rings.
void CEffect::Script343(const char* texture, float x, float z) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kHeartKind, texture);
    if (!p) return;
    p->m_size = 10.0f;
    constexpr float kHeight[2] = {12.0f, 25.0f}, kRadius[2] = {2.3f, 2.0f};
    constexpr int kTilt[2] = {86, 90};
    for (int i = 0; i < 2; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        effect_kit::SetWall(ring, 360, kHeight[i], R(360), 0, kRadius[i], kTilt[i]);
        // The facing field carries a frame count derived from the life: a life of 100 stores 75.
        // It is narrowed to 16 bits, so a very long life does not fit.
        ring.facing = static_cast<std::int16_t>(m_life - 25);
        ring.pointA.x = x;
        ring.pointA.y = 1234.5f;
        ring.pointA.z = z;
        effect_kit::ClearSegments(ring, 33);
    }
    p->m_ring[2].active = 0;
    p->m_ring[3].active = 0;
}

void CEffect::Script224() {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kStripKind, "effect\\cloud11.tga");
    if (!p) return;
    p->m_size = 4.0f;
    constexpr int kArc[4] = {90, 70, 50, 30};
    constexpr float kValue[4] = {3.0f, 2.5f, 2.0f, 1.5f};
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        // Each arc is 20 degrees shorter and starts 10 degrees later than the one before: 0 to 90,
        // 10 to 80, 20 to 70, 30 to 60. All four are therefore centred on 45 degrees.
        effect_kit::SetWall(ring, kArc[i], 8.0f, 10 * i, 0, 3.0f + 0.2f * static_cast<float>(i), 90);
        ring.facing = 0;
        effect_kit::ClearSegments(ring, 0, kValue[i]);
    }
    // Reached only after a successful spawn, so a failed one is also silent.
    PlayEffectWave("_heal_effect.wav");
}

// Builds four rings with radii 1 to 4, a quarter turn apart. Type 2 is lower and leans more, type
// 3 has a starting size of 17, and the type is also stored in facing for the primitive.
void CEffect::Script223(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kRiseKind, texture);
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    p->m_size = t == 3 ? 17.0f : 0.0f;
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        effect_kit::SetWall(ring, 360, t == 2 ? 15.0f : 25.0f, 90 * i, 0, static_cast<float>(i) + 1.0f,
                            t == 2 ? 70 : 80);
        ring.facing = t;
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
}

// Takes the ring layout of Script223 without its special cases for types 2 and 3; here the type
// reaches the primitive through facing alone.
void CEffect::Script261(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kRiseKind, texture);
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    p->m_size = 0.0f;
    p->m_accel = 99.0f;  // the slow variant
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        effect_kit::SetWall(ring, 360, 25.0f, 90 * i, 0, static_cast<float>(i) + 1.0f, 80);
        ring.facing = t;
        ring.pointA.y = 0.0f;
        effect_kit::ClearSegments(ring);
    }
}

// Starts a quake and throws four shards, all at frame 0.
void CEffect::Script522() {
    if (m_frame != 0) return;
    ActorHost().SendModeMsg(MM_START_QUAKE, 1, 0, 0);
    float strength = 1.0f, period = 0.24f, fade = 0.2f;
    // The message carries the addresses of three local floats, which are valid only until this
    // function ends, so a receiver has to read the values and not keep the pointers.
    ActorHost().SendModeMsg(MM_SET_QUAKE_PARAMS, reinterpret_cast<std::intptr_t>(&strength),
                            reinterpret_cast<std::intptr_t>(&period), reinterpret_cast<std::intptr_t>(&fade));
    for (int i = 0; i < 4; ++i) {
        CEffectPrimitive* p = SpawnPrimitive(kShardKind, 0.0f, 0.0f, 0.0f);
        if (!p) return;
        // The life has to be set before m_fadeOutStart is derived from it below.
        p->m_life = m_life;
        p->m_flags = 1;
        p->m_ownerOffset = C3dVector{0.0f, 10.0f, 0.0f};
        p->m_size = static_cast<float>(300 + R(50)) * 0.01f;
        p->m_heightSize = 18.0f;
        p->m_heading = static_cast<float>(R(360));
        p->m_pitch = static_cast<float>(60 + R(40));
        C3dMatrix turn;
        // The tilt about X is applied first and the turn about Y second; swapping them would lean
        // the shards in other directions. Both angles are cut to whole degrees.
        turn.MakeRotationX(GetRadianByDegree(static_cast<int>(p->m_pitch)));
        turn.RotateY(GetRadianByDegree(static_cast<int>(p->m_heading)));
        std::memcpy(p->m_matrix, turn.Data(), sizeof p->m_matrix);
        std::memcpy(p->m_matrix2, turn.Data(), sizeof p->m_matrix2);
        p->m_speed = 1.0f;
        p->m_accel = 0.01f;
        p->m_alpha = 20.0f;
        p->m_randInterval = 15;
        p->m_pendingAge = 12;
        p->m_nextSpeed = -1.2f;
        p->m_nextAccel = 0.0f;
        p->m_fadeOutStart = p->m_life - 10;
        p->SetSingleTexture(i < 2 ? "effect\\stone.bmp" : "effect\\ice.tga");
    }
}

void CEffect::Script239(const char* texture, int type, const C3dVector* at, int mode) {
    (void)at;
    (void)mode;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSingleBandKind, texture);
    if (!p) return;
    // The type serves directly as the size, read as a signed byte: 5 gives 5.0, while 200 would
    // give -56.
    p->m_size = static_cast<float>(static_cast<std::int8_t>(type));
    // Every ring goes off first, then ring 0 is set up again; in the other order the one wanted
    // ring would be lost.
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    // The two draws are separate statements because C++ leaves the evaluation order of arguments
    // open; inside the call, angle and alpha could swap their random numbers.
    const int startAngle = R(360);
    const int alpha = R(100);
    effect_kit::SetWall(ring, 360, 15.0f, startAngle, alpha, 2.6f, 80);
    effect_kit::ClearSegments(ring);
}

void CEffect::Script939(const char* texture, int type) {
    FollowOwner();
    // Spawns a separate primitive on each of the frames 0 to 3, every one wider than the last.
    if (m_frame < 0 || m_frame > 3) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kWideBandKind, texture);
    if (!p) return;
    p->m_size = static_cast<float>(static_cast<std::int8_t>(type));
    effect_kit::AllRingsOff(*p);
    for (int i = 0; i < 4; ++i) {
        EffectRing& ring = effect_kit::Ring(*p, i);
        const int startAngle = R(360);
        const int alpha = R(100);
        effect_kit::SetWall(ring, 360, 15.0f + static_cast<float>(i), startAngle, alpha, 0.0f, 80);
        effect_kit::ClearSegments(ring);
        // At frame 0 the bases are 0.5, 1.0, 1.5 and 2.0, at frame 3 they are 6.5 to 8.0, so the
        // four primitives together cover evenly spaced steps of 0.5.
        const float base = 2.0f * static_cast<float>(m_frame) + 0.5f * static_cast<float>(i + 1);
        ring.pointB.x = base;  // pointB.x: the base radius
        const float jitter = static_cast<float>(R(21)) * 0.1f;
        // Replaces the radius 0 passed to SetWall. Even rings move inward from the base and odd
        // rings outward.
        ring.radius = i % 2 == 0 ? base - jitter : base + jitter;
    }
}

void CEffect::Script318(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kPanelKind, texture);
    if (!p) return;
    const std::int8_t t = static_cast<std::int8_t>(type);
    p->m_size = 1.0f;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = effect_kit::Ring(*p, 0);
    ring.arc = static_cast<std::int16_t>(R(360));
    ring.startAngle = 0;
    struct Row {
        float height;
        int alpha, facing;
        float value;
    };
    // Type 1, for example, gives height 16, alpha 120, facing 1880 and 2.5 in both values. All
    // facings fit into 16 bits.
    constexpr Row kRows[3] = {{50.0f, 30, 864, 5.0f}, {16.0f, 120, 1880, 2.5f}, {32.0f, 30, 29999, 2.5f}};
    // Guards the table index; for other types the fields from the table keep what the ring setup
    // left in them.
    if (t >= 0 && t <= 2) {
        const Row& row = kRows[t];
        ring.height = row.height;
        ring.alpha = static_cast<std::int16_t>(row.alpha);
        ring.facing = static_cast<std::int16_t>(row.facing);
        ring.segValue[0] = row.value;
        ring.segValue[1] = row.value;
    }
    ring.segValue[2] = 0.0f;
    ring.segValue[3] = static_cast<float>(t);
}

void CEffect::Script757(const char* texture, int type) {
    FollowOwner();
    KeepEndless(m_frame, m_life);
    // Two primitives overlap, the second 10 frames behind the first. After a restart by
    // KeepEndless both frames come round again.
    if (m_frame != 0 && m_frame != 10) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kPulseKind, texture);
    if (!p) return;
    p->m_size = 1.0f;
    for (int i = 0; i < 4; ++i) {
        // Starting ages 0, -20, -40 and -60 let the four pulses follow one another; segValue[3]
        // tells the primitive which ring it is handling.
        EffectRing& ring = effect_kit::Ring(*p, i, -20 * i);
        ring.arc = static_cast<std::int16_t>(R(360));
        ring.height = 10.0f;
        ring.startAngle = static_cast<std::int16_t>(R(360));
        ring.alpha = 200;
        ring.segValue[3] = static_cast<float>(i);
        ring.segValue[4] = 10.0f;
        ring.segValue[5] = static_cast<float>(static_cast<std::int8_t>(type));
    }
}
