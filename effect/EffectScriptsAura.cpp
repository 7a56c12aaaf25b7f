// The lasting shapes around an owner: ring auras, magic circles on the
// ground, rising light columns, shock rings and groups of drifting sparks
// and bolts. Each follows its owner and spawns one primitive on its first
// step, whose ring records it fills; the primitive's kind moves and draws them.
#include <algorithm>
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"

namespace {

constexpr int kRingAuraKind = 23, kCircleKind = 26, kSparkKind = 27, kBandKind = 28, kSparkGroupKind = 29;
constexpr int kColumnKind = 35, kShockKind = 88, kColumnKind2 = 99, kBoltKind = 109, kBoltsKind = 111;
constexpr int kSparkKind2 = 130;
// The restart frame lies one below the life, so EndlessRestart can match before the frame count
// reaches that life.
constexpr std::int32_t kEndlessFrame = 99999998, kEndlessLife = 99999999;
constexpr const char* kWhiteLight = "effect\\whitelight.tga";
constexpr const char* kColumnTextures[] = {"effect\\super1.bmp", "effect\\super2.bmp", "effect\\super3.bmp",
                                           "effect\\super4.bmp", "effect\\super5.bmp"};

// Whole numbers only. The ranges named below hold for draws of ActorRandom that are not negative:
// Rand(5) gives 0 to 4.
float Rand(int modulo) { return static_cast<float>(ActorRandom() % modulo); }
// The shift moves the range below zero: RandAround(41, 20) gives -20 to 20, while RandAround(15,
// 8) gives -8 to 6.
float RandAround(int modulo, int shift) { return static_cast<float>(ActorRandom() % modulo - shift); }

// The lasting ones start again at their last frame instead of ending.
void EndlessRestart(CEffect& e) {
    // Callers run this before their own test for frame 0. Setting the frame back to 0 lets that
    // test pass in the same step, so the script spawns a fresh primitive.
    if (e.m_frame == kEndlessFrame) {
        e.m_frame = 0;
        e.m_life = kEndlessLife;
    }
}

// Rising columns of light: up to four records of four columns each, over the five "super" textures.
void StartColumns(CEffectPrimitive& p, int count, int mode, float radius, const int (&bases)[4], bool aged) {
    // The count has to be set before AllocTextures, which sizes the array by it.
    p.m_textureCount = static_cast<int>(std::size(kColumnTextures));
    p.AllocTextures();
    for (int i = 0; i < p.m_textureCount; ++i) p.m_textures[i] = g_texMgr.GetTexture(kColumnTextures[i], true);
    // Switches off all four records first, so those past the count stay off.
    for (EffectRing& ring : p.m_rings) ring.m_on = 0;
    // A count of 6 still fills four records; zero or less fills none.
    for (int r = 0; r < std::min(count, kRingsPerPrimitive); ++r) {
        EffectRing& ring = p.m_rings[r];
        ring.m_on = 1;
        // Only Script418 asks for this; Script203 leaves the age as it finds it.
        if (aged) ring.m_ringAge = 0;
        ring.m_ringRadius = radius;
        // The four columns keep their start heights in separate fields, the last in m_valueB. The
        // order here ties each field to the column number g.
        float* start[4] = {&ring.m_spawnPos[1], &ring.m_origin[1], &ring.m_extra[1], &ring.m_valueB};
        for (int g = 0; g < 4; ++g) {
            // Each column owns four slots in a row. Column 2 of Script203 fills slots 8 to 11 with
            // 10, 190, a draw of 0 to 4 and a draw of 0 to 359; column 3 ends at slot 15.
            ring.m_segHeight[4 * g] = 10.0f;
            ring.m_segHeight[4 * g + 1] = static_cast<float>(bases[g]);
            ring.m_segHeight[4 * g + 2] = Rand(5);
            ring.m_segHeight[4 * g + 3] = Rand(360);
            *start[g] = -Rand(10);
        }
        ring.m_segDone[4] = static_cast<std::uint8_t>(mode);
    }
}

// The drifts of a spark record: m_spawnPos, m_origin, m_extra and (m_valueA, m_valueC), x and z each.
void SetDrifts(EffectRing& ring, float (*draw)(int), int index) {
    // The index must be 0 to 3. The draw function receives 0 for x and 1 for z, so a caller can
    // treat the two axes differently, and x takes its random number first.
    float* x[4] = {&ring.m_spawnPos[0], &ring.m_origin[0], &ring.m_extra[0], &ring.m_valueA};
    float* z[4] = {&ring.m_spawnPos[2], &ring.m_origin[2], &ring.m_extra[2], &ring.m_valueC};
    *x[index] = draw(0);
    *z[index] = draw(1);
}

void SetHeights(EffectRing& ring, const float (&heights)[4]) {
    // These are the y values belonging to the x and z pairs of SetDrifts, in the same order;
    // m_valueB sits between m_valueA and m_valueC.
    ring.m_spawnPos[1] = heights[0];
    ring.m_origin[1] = heights[1];
    ring.m_extra[1] = heights[2];
    ring.m_valueB = heights[3];
}

void SetAngles(EffectRing& ring, int count) {
    // Fills slots 0 to count - 1 and leaves the later ones alone; count may not pass kRingEdges.
    for (int i = 0; i < count; ++i) ring.m_segHeight[i] = Rand(360);
}

}  // namespace

void CEffect::Script201(const char* texture, int type) {
    FollowOwner();
    // Has to stay above the frame test, or the restart would set frame 0 too late for this step to
    // spawn.
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = type == 1 ? 15.0f : type == 2 ? 17.0f : type == 3 ? 18.0f : 4.0f;
    for (int r = 0; r < 2; ++r) {
        EffectRing& ring = p->m_rings[r];
        ring.m_on = 1;
        ring.m_ringRadius = type == 3 ? 24.0f : 15.0f;
        // The only value that differs between the two records: 0 for the first, 180 for the
        // second.
        ring.m_tilt = static_cast<std::int16_t>(180 * r);
        ring.m_ringAlpha = 200;
        ring.m_segHeight[0] = -1.0f;
    }
}

void CEffect::Script650C(const char* texture) {
    FollowOwner();
    // There is no EndlessRestart here, so this script by itself never brings the frame back to 0
    // for a second spawn.
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBandKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    for (int r = 0; r < 2; ++r) {
        EffectRing& ring = p->m_rings[r];
        ring.m_on = 1;
        ring.m_ringRadius = 46.0f;
        ring.m_tilt = static_cast<std::int16_t>(180 * r);
        ring.m_ringAlpha = 25;
        ring.m_segHeight[0] = -1.0f;
    }
}

void CEffect::Script650(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kRingAuraKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    const float radii[3] = {12.9f, 13.1f, 13.3f};
    const float peaks[3] = {15.0f, 13.0f, 11.0f};
    // Each further ring is lower, wider and leans more: the third has peak 11, start angle 180,
    // tilt 45 and radius 13.3. An arc of 315 degrees leaves a gap of 45 in each wall.
    for (int r = 0; r < 3; ++r)
        StartRing(p->m_rings[r], RingSetUp{50, 315, peaks[r], static_cast<std::int16_t>(90 * r),
                                           static_cast<std::int16_t>(55 - 5 * r), radii[r]});
    // Must follow StartRing, which puts the mode back to 0. The loop also reaches the fourth
    // record, which this script does not start.
    for (EffectRing& ring : p->m_rings) ring.m_ringMode = 1;
}

void CEffect::Script650B(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kCircleKind, texture);
    if (!p) return;
    const bool wide = type == 4 || type == 14;
    p->m_size = wide ? 111.0f : type == 5 ? 112.0f : 110.0f;
    EffectRing& ring = p->m_rings[0];
    ring.m_on = 1;
    // Types 4 and 14 take their radius from m_param[0] and fall back to 40 when it is zero or
    // negative.
    if (type == 2 || type == 3) ring.m_ringRadius = 40.0f;
    else if (wide) ring.m_ringRadius = m_param[0] > 0.0f ? m_param[0] : 40.0f;
    else ring.m_ringRadius = 30.0f;
    // Types without a branch of their own, such as 1 and 3, end in the last one with the low alpha
    // of 50.
    if (type == 0 || type == 2) {
        ring.m_ringAlpha = 200;
        ring.m_segHeight[0] = -0.5f;
    } else if (wide || type == 5) {
        ring.m_ringAlpha = 250;
        ring.m_segHeight[0] = -0.5f;
    } else {
        ring.m_startAngle = 358;
        ring.m_ringAlpha = 50;
        ring.m_segHeight[0] = -0.4f;
    }
    // The type travels to the primitive as a float in a height slot, next to the real value in
    // slot 0.
    ring.m_segHeight[4] = static_cast<float>(type);
}

void CEffect::Script203(int count, int mode) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind, kColumnTextures[0]);
    if (p) StartColumns(*p, count, mode, 3.5f, {70, 130, 190, 250}, false);
}

void CEffect::Script418(int count, int mode) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kColumnKind2, kColumnTextures[0]);
    if (!p) return;
    p->m_size = 0.0f;
    // Compared with Script203, the columns have smaller bases and radius, and their ages are set
    // to 0.
    StartColumns(*p, count, mode, 2.0f, {40, 80, 120, 160}, true);
}

void CEffect::Script365B(const char* texture, int delay, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kShockKind, texture);
    if (!p) return;
    // A type not listed keeps the m_size that the spawn left.
    switch (type) {
    case 1: p->m_size = 101.0f; break;
    case 2: p->m_size = 102.0f; break;
    case 3: p->m_size = 111.0f; break;
    case 4: p->m_size = 113.0f; break;
    case 10: p->m_size = 114.0f; break;
    default: break;
    }
    EffectRing& ring = p->m_rings[0];
    ring.m_on = 1;
    // The delay becomes the starting age unchanged, so this record need not begin at 0.
    ring.m_ringAge = delay;
    if (type == 3) {
        ring.m_ringRadius = 13.0f;
        // Type 3 varies from -5 to -10 in whole steps; the other types use exactly -5.
        ring.m_segHeight[0] = -5.0f - Rand(6);
    } else {
        ring.m_ringRadius = 15.0f;
        ring.m_segHeight[0] = -5.0f;
    }
    ring.m_tilt = 0;
    ring.m_ringAlpha = 0;
}

void CEffect::Script202(int type) {
    FollowOwner();
    EndlessRestart(*this);
    if (m_frame != 0) return;
    // Zero and negative types share the freezing circle; types other than 3 from 1 upward get the
    // white light.
    const char* texture = type == 3 ? "effect\\ghost.bmp" : type < 1 ? "effect\\freezing_circle.bmp" : kWhiteLight;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkGroupKind, texture);
    if (!p) return;
    p->m_size = type == 2 ? 7.0f : 0.0f;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_rings[k];
        // Type 3 lights one record and types 7 and 8 light two. Records left off are still filled
        // below, so they use up random numbers as well.
        if (type == 3) ring.m_on = k == 0;
        else if (type == 7 || type == 8) ring.m_on = k < 2;
        else ring.m_on = 1;
        ring.m_peakHeight = type == 3 ? 0.6f : 0.15f;
        // Type 7 is missing from this list on its own between 6 and 8, so it gets the small radius
        // of 0.8.
        const bool wide = type == 1 || type == 4 || type == 5 || type == 6 || type >= 8;
        ring.m_ringRadius = wide ? 2.4f : type == 3 ? 3.2f : 0.8f;
        for (int pair = 0; pair < 4; ++pair) {
            // Type 3 scatters both axes, type 6 only x, and the rest start with no drift.
            if (type == 3) SetDrifts(ring, [](int) { return RandAround(15, 8); }, pair);
            else if (type == 6) SetDrifts(ring, [](int axis) { return axis == 0 ? RandAround(35, 17) : 0.0f; }, pair);
            else SetDrifts(ring, [](int) { return 0.0f; }, pair);
        }
        // Types 4, 5 and 7 have fixed heights. Type 6 draws from -40 to -79, and the remaining
        // types from 0 to 99.
        if (type == 4) {
            SetHeights(ring, {-40.0f, -50.0f, -60.0f, -70.0f});
        } else if (type == 5 || type == 7) {
            SetHeights(ring, {0.0f, 0.0f, 0.0f, 0.0f});
        } else {
            float heights[4];
            for (float& h : heights) h = type == 6 ? -Rand(40) - 40.0f : Rand(100);
            SetHeights(ring, heights);
        }
        SetAngles(ring, 16);
        switch (type) {
        case 1: ring.m_segDone[0] = 1; break;
        case 3: ring.m_segDone[0] = 11; break;
        case 4: ring.m_segDone[0] = 14; break;
        case 6: ring.m_segDone[0] = 16; break;
        case 5:
        case 7:
        case 8:
            ring.m_segDone[0] = 15;
            // Types 5, 7 and 8 share the code 15 in slot 0, so slot 5 carries the type to tell
            // them apart.
            std::fill(ring.m_segDone + 1, ring.m_segDone + 5, std::uint8_t{0});
            ring.m_segDone[5] = static_cast<std::uint8_t>(type);
            break;
        default: ring.m_segDone[0] = 0; break;
        }
    }
}

void CEffect::Script713(int type) {
    FollowOwner();
    EndlessRestart(*this);
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkKind2, kWhiteLight);
    if (!p) return;
    p->m_size = 0.0f;
    // Type 1 fills the first record only and leaves the other three untouched.
    const int records = type == 1 ? 1 : kRingsPerPrimitive;
    for (int k = 0; k < records; ++k) {
        EffectRing& ring = p->m_rings[k];
        ring.m_on = 1;
        ring.m_peakHeight = 0.15f;
        ring.m_ringRadius = 2.4f;
        // Type 1 keeps its first pair at zero while the other three scatter from -20 to 20; the
        // other types scatter all four.
        if (type == 1) SetDrifts(ring, [](int) { return 0.0f; }, 0);
        else SetDrifts(ring, [](int) { return RandAround(41, 20); }, 0);
        for (int pair = 1; pair < 4; ++pair) SetDrifts(ring, [](int) { return RandAround(41, 20); }, pair);
        SetHeights(ring, {0.0f, 0.0f, 0.0f, 0.0f});
        SetAngles(ring, 16);
        // The clearing comes first, because slots 0 and 5 lie inside the cleared range and get
        // their values just after.
        std::fill(std::begin(ring.m_segDone), std::begin(ring.m_segDone) + 15, std::uint8_t{0});
        ring.m_segDone[0] = static_cast<std::uint8_t>(type);
        ring.m_segDone[5] = type == 2 ? 10 : 8;
    }
}

void CEffect::Script651(const char* texture, int depth, int flag) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kSparkKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    // A depth of 10 puts all four heights of every record at -20.
    const float height = -2.0f * static_cast<float>(depth);
    for (EffectRing& ring : p->m_rings) {
        ring.m_on = 1;
        ring.m_peakHeight = 0.15f;
        ring.m_ringRadius = 1.0f;
        SetAngles(ring, 8);
        for (int pair = 0; pair < 4; ++pair) SetDrifts(ring, [](int) { return 0.0f; }, pair);
        SetHeights(ring, {height, height, height, height});
        ring.m_segDone[0] = 1;
        // Only a flag of 2 is passed on; other values count as 0.
        ring.m_segDone[1] = flag == 2 ? 2 : 0;
    }
}

void CEffect::Script506(const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBoltsKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    // Read once, on the first step: this script does not refresh the records if m_target changes
    // later.
    const float target[3] = {m_target.x, m_target.y, m_target.z};
    for (int k = 0; k < 2; ++k) {
        EffectRing& ring = p->m_rings[k];
        ring.m_on = 1;
        ring.m_peakHeight = 0.07f;
        // Gives 1.0 to 2.0 in steps of a tenth, drawn separately for each record.
        ring.m_ringRadius = static_cast<float>(ActorRandom() % 11) * 0.1f + 1.0f;
        ring.m_ringAge = 0;
        std::memcpy(ring.m_spawnPos, target, sizeof target);
        std::memcpy(ring.m_origin, target, sizeof target);
        std::memcpy(ring.m_extra, target, sizeof target);
        // The angles take slots 0 to 11, which leaves 12 to 15 for the values set next; type 3
        // draws 1, 2 or 3 for slot 15.
        SetAngles(ring, 12);
        ring.m_segHeight[12] = ring.m_segHeight[13] = ring.m_segHeight[14] = 0.0f;
        ring.m_segHeight[15] = type == 2 ? 4.0f : type == 3 ? Rand(3) + 1.0f : 0.0f;
    }
}

void CEffect::Script503B(const char* texture) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kBoltKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    EffectRing& ring = p->m_rings[0];
    ring.m_on = 1;
    ring.m_ringAge = 0;
    ring.m_ringRadius = 2.5f;
    // Only the target's height is kept, in slot 10, beyond the four angle slots that SetAngles
    // fills below.
    std::memcpy(&ring.m_segHeight[10], &m_target.y, sizeof(float));
    ring.m_segHeight[13] = ring.m_segHeight[14] = ring.m_segHeight[15] = 0.0f;
    SetAngles(ring, 4);
    ring.m_valueA = 0.0f;
    ring.m_spawnPos[0] = -30.0f;
    ring.m_spawnPos[1] = -40.0f;
    ring.m_spawnPos[2] = 0.0f;
}
