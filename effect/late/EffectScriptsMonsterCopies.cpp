// The scripts of the monster figures and the character effect sprite: ten
// primitives of three wandering copies each (851, 852); rings, scatters and
// spirals of standing figures with a tinted glow (853 and its variants); and
// the animated sprite kept on the owner (933).
#include <string>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/scripts/EffectLateKit.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "engine/math/Trig.h"

namespace {

// Builds figures from monster sprites by adding one primitive per frame until a limit is reached,
// except for the character sprite, which is made once at frame 0. For the standing figures, small
// functions turn the variant and the frame number into sprite, place, size, glow and action, and
// Script853 applies the result. Placement, the ring's random shade and the animation draw from the
// same random source in that order. Every primitive starts with alpha 0 and ends its setup with
// SetAction and SyncSubEntries.
constexpr int kCopiesKind = 152;
constexpr int kFigureKind = 153;
constexpr int kCharSpriteKind = 168;

// Where and how one figure of Script853 stands.
struct Figure {
    int spawnFrames;
    float size;
    float distance;
    int angle;  // degrees
    const char* sprite;
    int frameInterval;
    int action;
    int glow;
};

// The default serves 10 to 12 and also any variant without a case, so a new variant shows the
// ifrit until it is added here.
const char* FigureSprite(int variant) {
    switch (variant) {
    case 0:
    case 1: return "geographer";
    case 2: return "워그";
    case 3: return "lutemaid";
    case 4: return "succubus";
    case 5: return "mineral";
    case 6: return "glacier_beast";
    case 7: return "garm";
    case 8: return "SILK_DOLL";
    case 9: return "grove_keeper";
    case 13: return "ginseng_bullet";
    case 14: return "nepenthes2_bullet";
    case 15: return "imp";
    default: return "ifrit";  // 10, 11, 12
    }
}

// The glow number is the variant itself unless a case redirects it: 10 shares the glow of 4, and
// 12, 14 and 15 share that of 8.
int FigureGlow(int variant) {
    switch (variant) {
    case 5:
    case 10: return 4;
    case 11: return 6;
    case 12: case 14: case 15: return 8;
    default: return variant;  // 0-4, 6-9, 13
    }
}

// The number of figures, since one is spawned per frame. It is tied to the angle steps in
// PlaceFigure: 10 x 36, 20 x 18 and 30 x 12 each make one full circle. Variants 0 and 1 take
// random angles, so their 50 is free of that tie.
int SpawnFrames(int variant) {
    if (variant <= 1) return 50;
    if (variant <= 8) return 10;
    if (variant == 13 || variant == 14) return 30;
    return 20;
}

// The figure of the frame; the random numbers are drawn in the order the fields are set.
Figure PlaceFigure(int variant, int f) {
    // Defaults for the plain circle. Interval 4 and action 0 only hold the place until
    // AnimateFigure sets them.
    Figure fig{SpawnFrames(variant), 1.0f, 40.0f, 36 * f, FigureSprite(variant), 4, 0, FigureGlow(variant)};
    const bool even = f % 2 == 0;
    const int third = f % 3;
    switch (variant) {
    case 0:
    case 1:
        fig.size = 0.7f;
        // Gives 5 to 49, so no figure stands right on the centre.
        fig.distance = static_cast<float>(ActorRandom() % 45 + 5);
        fig.angle = ActorRandom() % 360;
        break;
    case 9:
        fig.size = even ? 0.85f : 0.95f;
        fig.distance = even ? 12.0f : 24.0f;
        // Even and odd frames alternate between the inner and outer ring, so each ring holds ten
        // figures 36 degrees apart, the outer ones turned by 18.
        fig.angle = 18 * f;
        break;
    case 10:
    case 11:
    case 12:
    case 15: {
        // Drawn once for both kinds of size: variant 15 spans 1.5 to 2.0 on even frames and 2.0 to
        // 2.5 on odd ones, the others 0.4 to 0.7 and 0.5 to 0.8.
        const float r = static_cast<float>(ActorRandom() % 11);
        fig.size = variant == 15 ? (even ? 1.5f : 2.0f) + 0.05f * r : (even ? 0.4f : 0.5f) + 0.03f * r;
        fig.distance = variant == 15 ? (even ? 4.0f : 10.0f) : (even ? 6.0f : 12.0f);
        fig.angle = 18 * f;
        break;
    }
    case 13:
        fig.size = 0.9f + 0.1f * static_cast<float>(third);
        // Distances cycle through 8, 15 and 22 while the angle grows by 12, which makes ten short
        // spiral arms of three figures, each growing outwards from size 0.9 to 1.1.
        fig.distance = static_cast<float>(8 + 7 * third);
        fig.angle = 12 * f;
        break;
    case 14:
        fig.size = 0.5f + 0.15f * static_cast<float>(third);
        fig.distance = static_cast<float>(8 + 6 * third);
        fig.angle = 12 * f;
        break;
    default: fig.size = variant == 2 ? 0.6f : 1.0f; break;  // 2-8: the circle of radius 40
    }
    return fig;
}

// The frame interval and action of the figure, drawn after its glow shade.
void AnimateFigure(Figure& fig, int variant) {
    static constexpr int kSuccubusBases[3] = {56, 48, 40};
    fig.frameInterval = variant == 13 ? 3 : 4;
    switch (variant) {
    case 0:
    case 1:
    case 14: fig.action = 0; break;
    case 9: fig.action = 16 + ActorRandom() % 8; break;
    case 10:
    case 11:
    case 12: fig.action = 32 + ActorRandom() % 8; break;
    case 13:
    case 15: fig.action = ActorRandom() % 8; break;
    default: {  // 2-8
        // Replaces the interval set above with 6 to 8. This draw comes before those for the
        // action, and swapping them would change which random number each one receives.
        fig.frameInterval = ActorRandom() % 3 + 6;
        int base = variant == 8 ? 48 : 0;
        // Picks one of three action groups of eight, so the succubus uses actions 40 to 63.
        if (variant == 4) base = kSuccubusBases[ActorRandom() % 3];
        fig.action = base + ActorRandom() % 8;
        break;
    }
    }
}

void SetMonsterSprite(CEffectPrimitive& p, const char* name) {
    const std::string base = std::string("몬스터\\") + name;
    effect_kit::SetSprite(p, (base + ".spr").c_str(), (base + ".act").c_str());
}

}  // namespace

void CEffect::Script851(int type) {
    FollowOwner();
    if (m_frame >= 10) return;
    CEffectPrimitive* p = SpawnPrimitive(kCopiesKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life;
    for (EffectRing& ring : p->m_ring) {
        ring.age = 0;
        ring.active = 1;
        ring.pos.x = ring.pos.y = ring.pointA.x = ring.pointA.y = ring.pointC.x = ring.pointC.y = 0.0f;
        ring.startAngle = 0;
        ring.tilt = 0;
        ring.radius = 2.0f;
        // Twelve independent values from 0 to 359 per record; the positions all start at zero, so
        // these are what tells the copies apart.
        for (int j = 0; j < 12; ++j) ring.segValue[j] = static_cast<float>(ActorRandom() % 360);
        ring.segDone[0] = static_cast<std::uint8_t>(type);
    }
    p->m_size = 0.3f;
    p->m_alpha = 0.0f;
    SetMonsterSprite(*p, "willowmaid");
    p->m_frameInterval = 8;
    p->m_renderFlags |= 0x200;
    p->SetAction(0, 16, 1);
    p->SyncSubEntries();
}

void CEffect::Script853(int type) {
    FollowOwner();
    if (m_frame >= SpawnFrames(type)) return;
    CEffectPrimitive* p = SpawnPrimitive(kFigureKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    // Later figures get a shorter life so that they end with the effect: with a life of 200, the
    // figure of frame 30 gets 170.
    p->m_life = m_life - m_frame;
    // Has to come before record 0 is switched on, or it would turn that one off too.
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = p->m_ring[0];
    ring.age = 0;
    ring.active = 1;
    Figure fig = PlaceFigure(type, m_frame);
    p->m_size = fig.size;
    const int angle = WrapDegree(fig.angle);
    // Angle 0 lies along positive z because sine goes with x. In the plain circle, frame 5 has
    // angle 180 and stands at z - 40.
    p->m_pos = m_pos + C3dVector{fig.distance * g_sinTable[angle], 0.0f, fig.distance * g_cosTable[angle]};
    // Height is looked up at the figure's own x and z, so each one stands on the ground beneath it
    // even on a slope.
    p->m_pos.y = ActorHost().GetGroundHeight(p->m_pos.x, p->m_pos.z);
    ring.segDone[0] = static_cast<std::uint8_t>(fig.glow);
    ring.segDone[2] = type == 15 ? 1 : 0;
    ring.segDone[1] = static_cast<std::uint8_t>(ActorRandom() % 3);
    p->m_alpha = 0.0f;
    // Must follow the draw for segDone[1] to keep the order of random numbers, and precede the
    // lines that read the interval and action.
    AnimateFigure(fig, type);
    SetMonsterSprite(*p, fig.sprite);
    p->m_frameInterval = fig.frameInterval;
    p->SetAction(fig.action, 16, 1);
    p->SyncSubEntries();
}

void CEffect::Script933(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnPrimitive(kCharSpriteKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = m_life - m_frame;
    p->m_renderFlags = 5;
    p->m_flags |= 0x200;
    effect_kit::AllRingsOff(*p);
    EffectRing& ring = p->m_ring[0];
    ring.age = 0;
    ring.active = 1;
    p->m_size = 1.0f;
    // Taken once at frame 0, after FollowOwner has updated the effect's position.
    p->m_pos = m_pos;
    ring.segDone[0] = static_cast<std::uint8_t>(type);
    ring.segDone[2] = 0;
    p->m_alpha = 0.0f;
    effect_kit::SetSprite(*p, "이팩트\\charEffect.spr", "이팩트\\charEffect.act");
    p->m_frameInterval = 4;
    p->SetAction(0, 16, 1);
    p->SyncSubEntries();
}
