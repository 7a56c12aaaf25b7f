// The projectile, trail and target-ring kinds: a flat spinning square that
// flies at its target point with three copies trailing behind (119; fainter
// and upright, 126), the same square curving onto a target actor (122, 125),
// an invisible carrier that launches effects on the player along its way
// (120) and a leaning ring wall raised round the target point (121). Their
// state lives in the four parameter records; record 0 is the head.
#include <climits>
#include <cmath>
#include <cstdint>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/primitive/PrimitiveKit.h"
#include "engine/math/Trig.h"
#include "session/Session.h"

using primitive_kit::SinT;
using primitive_kit::CosT;
using primitive_kit::Short;
using primitive_kit::Tick;
using primitive_kit::LiveRecords;

namespace {

constexpr int kSpinStep = 30;
constexpr int kTrailEvery = 3;
constexpr float kTrailFade = 0.8f;
// The flight states of kinds 122 and 125.
constexpr std::uint8_t kHoming = 0, kFading = 10, kReturning = 20;
constexpr int kOffCourse = 3;
constexpr int kRingPoints = kRingEdges;
constexpr int kRiseTicks = 90;
constexpr int kFadeTicks = 40;
constexpr int kWallAlphaMax = 180;
constexpr float kDimFrom = 50.0f;
// The effects the carrier launches on the player: one every eighth tick, or one a frame.
constexpr int kCarrierEffect = 552, kCarrierStreamEffect = 556;

std::int16_t Wrapped(int degree) { return static_cast<std::int16_t>(WrapDegree(degree)); }

std::int16_t AngleTo(const C3dVector& d) {
    std::int16_t angle = 0;
    AngleOfVector(d.x, d.z, angle);
    return angle;
}

// The actor m_offset y names; a value that is no id names nobody.
const CRenderObject* TargetActor(const CEffectPrimitive& p) { return ActorOfFloatId(p.m_owner, p.m_offset.y); }

void Advance(EffectRing& head) {
    const float speed = head.segValue[1];
    head.pointA.x += CosT(head.startAngle) * speed;
    head.pointA.z += SinT(head.startAngle) * speed;
}

// Every third tick of the head the copies move one place down the line, each a little fainter.
void ShiftTrail(CEffectPrimitive& p) {
    if (p.m_ring[0].age % kTrailEvery != 0) return;
    for (int k = kRingsPerPrimitive - 1; k >= 1; --k) {
        EffectRing& copy = p.m_ring[k];
        const EffectRing& ahead = p.m_ring[k - 1];
        copy.pointA = ahead.pointA;
        copy.tilt = ahead.tilt;
        copy.alpha = static_cast<std::int16_t>(static_cast<float>(ahead.alpha) * kTrailFade);
    }
}

// Kinds 119 and 126: the head aims at the target point once, brightens, then speeds up as it fades.
void FlyStraight(CEffectPrimitive& p, int rise, int riseMax, int fall) {
    EffectRing& head = p.m_ring[0];
    if (head.active != 1) return;
    Tick(head.age);
    if (head.age <= 0) return;
    head.tilt = Wrapped(head.tilt + kSpinStep);
    float& speed = head.segValue[1];
    if (head.age == 1) {
        head.startAngle = AngleTo(p.m_offset - p.m_pos);
    } else if (head.age <= 10) {
        const int alpha = head.alpha + rise;
        head.alpha = Short(alpha > riseMax ? riseMax : alpha);
        speed *= 1.02f;
    }
    if (head.age >= 11) {
        head.alpha = Short(head.alpha - fall);
        speed *= 1.04f;
        if (head.alpha < 0) {
            head.alpha = 0;
            head.active = 0;
        }
    }
    Advance(head);
    ShiftTrail(p);
}

// Turns the head 5 degrees to its own side while it is more than 3 degrees off the wanted heading.
bool Steer(EffectRing& head, std::int16_t wanted, bool leftSide) {
    if (head.startAngle >= wanted - kOffCourse && head.startAngle <= wanted + kOffCourse) return false;
    head.startAngle = Wrapped(head.startAngle + (leftSide ? -5 : 5));
    return true;
}

// Kinds 122 and 125: the head leaves sideways (122) or at a random angle off the actor (125),
// curves onto the actor and fades; 122 flies home when the actor is gone, 125 fades once aligned.
void FlyHoming(CEffectPrimitive& p, bool settles) {
    EffectRing& head = p.m_ring[0];
    if (head.active != 1) return;
    Tick(head.age);
    if (head.age <= 0) return;
    std::uint8_t& state = head.segDone[1];
    const bool leftSide = head.segDone[2] == 0;
    const CRenderObject* target = TargetActor(p);
    if (!target) {
        if (settles) state = kFading;
        else if (state < kFading) state = kReturning;
        if (head.age == 1) return;
    }
    head.tilt = Wrapped(head.tilt + kSpinStep);
    if (head.age == 1) {
        const int turn = settles ? ActorRandom() % 21 + 25 : 90;
        head.startAngle = Wrapped(AngleTo(target->m_pos - p.m_pos) + (leftSide ? turn : -turn));
    } else if (head.age <= 20) {
        const int riseMax = settles ? 120 : 250;
        const int alpha = head.alpha + (settles ? 8 : 15);
        head.alpha = Short(alpha > riseMax ? riseMax : alpha);
    } else if (settles || head.age > 140 || (head.age > 90 && head.segDone[4] == 1)) {
        state = kFading;
    }
    if (head.age >= 6) {
        if (state == kHoming && target) {
            if (!Steer(head, AngleTo(target->m_pos - head.pointA), leftSide) && settles) state = kFading;
        } else if (state == kFading) {
            for (EffectRing& ring : p.m_ring) {
                ring.alpha = Short(ring.alpha - 5);
                if (ring.alpha < 0) {
                    ring.alpha = 0;
                    ring.active = 0;
                }
            }
            head.startAngle = Wrapped(head.startAngle + (leftSide ? -1 : 1));
        } else if (state == kReturning && !settles) {
            Steer(head, AngleTo(p.m_pos - head.pointA), leftSide);
            if (head.age > 50) state = kFading;
        }
    }
    Advance(head);
    ShiftTrail(p);
}

}  // namespace

bool CEffectPrimitive::Process119() {
    FlyStraight(*this, 25, 250, 5);
    return true;
}

bool CEffectPrimitive::Process126() {
    FlyStraight(*this, 6, 60, 3);
    return true;
}

bool CEffectPrimitive::Process122() {
    FlyHoming(*this, false);
    return true;
}

bool CEffectPrimitive::Process125() {
    FlyHoming(*this, true);
    return true;
}

void CEffectPrimitive::Render119(const C3dMatrix& view) {
    struct Scheme {
        int red, green, blue;
        std::int16_t blend;  // 0 additive
    };
    static constexpr Scheme kSchemes[] = {{80, 80, 255, 0}, {80, 255, 80, 0}, {255, 255, 255, 1}};
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0 || ring.segDone[3] > 2) continue;
        const Scheme& s = kSchemes[ring.segDone[3]];
        C3dVector c[4];
        for (int k = 0; k < 4; ++k) {
            const int a = ring.tilt + 90 * (k + 1);
            c[k] = ring.pointA + C3dVector{CosT(a) * ring.radius, 0.0f, SinT(a) * ring.radius};
        }
        AddQuad(count, ring.alpha, c[0], c[1], c[2], c[3], view, s.blend, 0, 1, s.red, s.green, s.blue, 0.0f, 1.0f,
                0.0f, 1.0f, 0);
    }
}

void CEffectPrimitive::Render126(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : m_ring) {
        if (ring.active != 1 || ring.alpha <= 0) continue;
        const float ch = CosT(ring.startAngle), sh = SinT(ring.startAngle), r = ring.radius;
        C3dVector c[4];
        for (int k = 0; k < 4; ++k) {
            const int a = ring.tilt + 90 * (k + 1);
            c[k] = ring.pointA + C3dVector{r * CosT(a) * ch, r * SinT(a), r * CosT(a) * sh};
        }
        AddQuad(count, ring.alpha, c[0], c[1], c[2], c[3], view, 0, 0, 1, 80, 255, 80, 0.0f, 1.0f, 0.0f, 1.0f, 0);
    }
}

bool CEffectPrimitive::Process120() {
    for (EffectRing& ring : LiveRecords(m_ring)) {
        Tick(ring.age);
        if (ring.age <= 0) continue;
        if (ring.age == 1) ring.startAngle = AngleTo(m_offset - m_pos);
        Advance(ring);
    }
    return true;
}

// Launches follow the frame rate: every drawn frame of a matching tick launches once.
void CEffectPrimitive::Render120(const C3dMatrix& view) {
    (void)view;
    const EffectRing& head = m_ring[0];
    if (head.active != 1) return;
    const int mode = head.segDone[0];
    if (mode > 1 || (mode == 0 && head.age % 8 != 0)) return;
    CGameActor* player = ActorHost().GetPlayer();
    if (!player) return;
    CSceneObject* effect = player->LaunchEffect(mode == 0 ? kCarrierEffect : kCarrierStreamEffect);
    if (!effect) return;
    const auto at = reinterpret_cast<std::intptr_t>(&head.pointA);
    if (mode == 1) {
        effect->SendMsg(this, AM_SET_TARGET_POS, at, 0, 0);
        return;
    }
    const C3dVector second{static_cast<float>(head.age), head.age % 16 == 0 ? 0.0f : 1.0f, 0.0f};
    effect->SendMsg(this, AM_SET_TARGET_POS, at, reinterpret_cast<std::intptr_t>(&second), 0);
}

bool CEffectPrimitive::Process121() {
    const long long fadeFrom = static_cast<long long>(m_life) - kFadeTicks;
    const float dim = m_ownerOffset.x;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = m_ring[i];
        if (ring.active != 1) continue;
        Tick(ring.age);
        ring.startAngle = Wrapped(ring.startAngle + i + 3);
        if (ring.age < fadeFrom) {
            if (ring.age < kFadeTicks) {
                const int alpha = ring.alpha + 5;
                ring.alpha = Short(alpha > kWallAlphaMax ? kWallAlphaMax : alpha);
            }
        } else {
            const int alpha = ring.alpha - 5;
            ring.alpha = Short(alpha < 0 ? 0 : alpha);
        }
        if (dim > kDimFrom) {
            const float cap = 200.0f - (dim - kDimFrom) * 5.0f;
            const int whole = cap > 0.0f ? (cap < 32767.0f ? static_cast<int>(cap) : 32767) : 0;
            if (ring.alpha > whole) ring.alpha = static_cast<std::int16_t>(whole);
            if (ring.alpha < 0) ring.alpha = 0;
        }
        if (ring.age > kRiseTicks) continue;
        const float h = ring.height;
        for (int k = 0; k < kRingPoints; ++k) {
            if (ring.segDone[k] != 0) continue;
            const float top = h * SinT(9 * k);
            float value = SinT(ring.age) * h * SinT(9 * k);
            if (value > top) {
                value = top;
                ring.segDone[k] = 1;
            }
            ring.segValue[k] = value < 0.0f ? 0.0f : value;
        }
    }
    return true;
}

void CEffectPrimitive::Render121(const C3dMatrix& view) {
    int count = 0;
    for (const EffectRing& ring : LiveRecords(m_ring)) {
        // Points every arc / 20 degrees; an arc too short for a whole step draws nothing.
        const int step = ring.arc / kRingSegments;
        if (step <= 0) continue;
        const float r = ring.radius, ct = CosT(ring.tilt), st = SinT(ring.tilt);
        C3dVector lastBase, lastTop;
        for (int c = 0, j = 0; c < kRingPoints && j <= ring.arc; ++c, j += step) {
            const int theta = ring.startAngle + j;
            const float cx = CosT(theta), sz = SinT(theta), h = ring.segValue[c];
            const C3dVector base = m_offset + C3dVector{r * cx, 0.0f, r * sz};
            const C3dVector top = base + C3dVector{h * ct * cx, -h * st, h * ct * sz};
            if (c > 0)
                AddQuad(count, ring.alpha, lastBase, base, top, lastTop, view, 0, 0, 1, 90, 90, 255, 0.0f, 1.0f,
                        static_cast<float>(c - 1) / 21.0f, static_cast<float>(c) / 21.0f, 0);
            lastBase = base;
            lastTop = top;
        }
    }
}
