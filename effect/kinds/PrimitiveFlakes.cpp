// The camera-facing flake kinds: four twinkling flakes a record on a circle
// round the primitive, each a square turned towards the camera that fades in,
// fades out and starts again elsewhere with another texture; kind 35 draws
// each flake once, kind 99 in three growing, darker layers.
#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"

using primitive_kit::Whole;
using primitive_kit::LiveRecords;
using primitive_kit::Age;
using primitive_kit::Rgb;

namespace {

// Flake j owns segValue[4j] to segValue[4j + 3]: its age, alpha, texture and place on the circle
// in degrees.
constexpr int kFlakes = 4;
constexpr float kFlakeCircle = 4.0f;

// The offsets of flakes 0-3.
C3dVector& FlakeOffset(EffectRing& ring, int j) {
    // Flake 2 uses pointC and flake 3 pointB. Process35 stores the height through this function
    // and RenderFlakes the x and z, so both have to go through the same order.
    C3dVector* const offsets[kFlakes] = {&ring.pos, &ring.pointA, &ring.pointC, &ring.pointB};
    return *offsets[j];
}

}  // namespace

// The yaw goes into record 0 and the pitch into record 1, whether or not those records are active,
// and serves the whole primitive. The kinds that draw with these angles call this first in their
// tick; a kind that uses facing for something else must not.
void CEffectPrimitive::FaceCamera() {
    const float longitude = ActorHost().GetViewHeading(), latitude = ActorHost().GetViewLatitude();
    m_ring[0].facing = static_cast<std::int16_t>(360 - Whole(longitude));
    // Latitude 30 gives 420, wrapped to 60; latitude 100 gives 350, which needs no wrap.
    const int pitch = 450 - Whole(latitude);
    m_ring[1].facing = static_cast<std::int16_t>(pitch >= 360 ? pitch - 360 : pitch);
}

bool CEffectPrimitive::Process35() {
    FaceCamera();
    m_pos = m_owner->m_pos;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Age(ring);
        for (int j = 0; j < kFlakes; ++j) {
            float* flake = &ring.segValue[4 * j];
            flake[0] += 1.0f;
            // Nine ticks of 25 raise the alpha to 225, then 18 ticks of 12 bring it to 9, below
            // the limit of 12, so a flake that starts from zero lives 27 ticks.
            if (flake[0] < 10.0f) {
                flake[1] += 25.0f;
                continue;
            }
            flake[1] -= 12.0f;
            if (!(flake[1] < 12.0f)) continue;
            // The flake starts again dark, so its jump to a new place, one of five textures and a
            // height from -3 to -10 can't be seen.
            flake[0] = 0.0f;
            flake[1] = 0.0f;
            flake[3] = static_cast<float>(ActorRandom() % 360);
            flake[2] = static_cast<float>(ActorRandom() % 5);
            FlakeOffset(ring, j).y = -3.0f - static_cast<float>(ActorRandom() % 8);
        }
    }
    return true;
}

// The four flakes of a record share one set of turned corners and differ only in offset, texture
// and alpha. The count comes in by reference, so it runs on across the calls for several layers
// and records.
void CEffectPrimitive::RenderFlakes(int& count, EffectRing& ring, const C3dMatrix& view, float scale, int red,
                                    int green, int blue, bool ageCap) {
    const float s = scale * ring.radius;
    C3dVector corner[4];
    for (int k = 0; k < 4; ++k) {
        const int angle = 45 + 90 * k;
        corner[k] = {g_cosTable[angle] * s, 0.0f, g_sinTable[angle] * s};
    }
    const int yaw = m_ring[0].facing, pitch = m_ring[1].facing;
    RotateQuadCorners(corner[0], corner[1], corner[2], corner[3], static_cast<std::int16_t>(yaw),
                      static_cast<std::int16_t>(pitch));
    for (int j = 0; j < kFlakes; ++j) {
        const float* flake = &ring.segValue[4 * j];
        const int place = Whole(flake[3]);
        C3dVector& offset = FlakeOffset(ring, j);
        // The x and z are worked out anew from the place on each draw; only the y set by Process35
        // lasts.
        offset.x = kFlakeCircle * GetCosByDegree(place);
        offset.z = kFlakeCircle * GetSinByDegree(place);
        const int delta = Whole(flake[3] - static_cast<float>(yaw));
        // The place and the yaw are both angles round a circle, so the difference can pass a full
        // turn. Place 350 and yaw 10 give 340, which is really 20 degrees apart, and the last two
        // tests catch such cases.
        const bool inFront = (delta > -80 && delta < 70) || delta < -270 || delta > 270;
        const int variant = Whole(flake[2]);
        // Textures 0 and 2 are mirrored on the opposite side from the other three. Mirroring swaps
        // corners 0 with 1 and 2 with 3, so the square stays in place and only its picture flips.
        const bool mirrored = (variant == 0 || variant == 2) ? !inFront : inFront;
        int alpha = Whole(flake[1]);
        // Caps the alpha at the record's age, so a young record fades in as a whole: at age 40 no
        // flake is brighter than 40.
        if (ageCap && ring.age < alpha) alpha = ring.age;
        const C3dVector& a = corner[mirrored ? 1 : 0];
        const C3dVector& b = corner[mirrored ? 0 : 1];
        const C3dVector& c = corner[mirrored ? 3 : 2];
        const C3dVector& d = corner[mirrored ? 2 : 3];
        AddQuad(count, static_cast<std::int16_t>(alpha), a + offset, b + offset, c + offset, d + offset, view, 0,
                static_cast<std::uint8_t>(variant), 0, red, green, blue, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

void CEffectPrimitive::Render35(const C3dMatrix& view) {
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        if (ring.segDone[4] == 1) RenderFlakes(count, ring, view, 1.0f, 255, 20, 20, false);
        else RenderFlakes(count, ring, view, 1.0f, 100, 100, 255, false);
    }
}

void CEffectPrimitive::Render99(const C3dMatrix& view) {
    static constexpr float kScales[3] = {1.0f, 1.2f, 2.0f};
    static constexpr Rgb kLayers[3][3] = {{{100, 100, 255}, {0, 0, 120}, {0, 0, 120}},
                                          {{90, 90, 80}, {60, 60, 50}, {30, 30, 20}},
                                          {{255, 100, 100}, {120, 0, 0}, {120, 0, 0}}};
    int count = 0;
    for (EffectRing& ring : LiveRecords(m_ring)) {
        // Any variant above 1 takes the third row, which keeps the index inside the table. A
        // record costs twelve quads, three layers of four flakes.
        const int variant = ring.segDone[4] <= 1 ? ring.segDone[4] : 2;
        for (int layer = 0; layer < 3; ++layer) {
            const Rgb& c = kLayers[variant][layer];
            RenderFlakes(count, ring, view, kScales[layer], c.red, c.green, c.blue, true);
        }
    }
}
