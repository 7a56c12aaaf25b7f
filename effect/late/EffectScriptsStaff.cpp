// Orbs circling the effect, the rising cone of rings, the staff blasts on
// the target, the rocket fists, the cloak and the ice sticks.
#include <algorithm>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptKit.h"
#include "effect/scripts/EffectScriptTextures.h"
#include "engine/device/3dTexture.h"
#include "engine/math/WholePart.h"
#include "engine/render/TexMgr.h"

namespace {

// Most of these scripts spawn on frame 0 alone, but the staff blast repeats every 25 frames and
// the rocket fist spawns on four early frames, forming a series of copies. The fist is a sprite
// whose heading, speed and action come from the line between effect and target; the orbs, cone,
// blasts and sticks are set up through ring records instead. The cloak spawns nothing and only
// recolours the owner. m_target is a position for the blasts and fists, but its x is a count for
// the orbs.
constexpr int kFistKind = 5, kOrbKind = 138, kConeKind = 139, kStaffKind = 140, kStickKind = 141;
constexpr int kMaxOrbs = 5;
constexpr int kFistLife = 20;
constexpr const char* kStaffTextures[] = {"effect\\lord_stick_a.bmp", "effect\\lord_stick_b.bmp",
                                          "effect\\lord_stick_c.bmp", "effect\\lord_stick_e.bmp",
                                          "effect\\lord_stick_f.bmp", "effect\\lord_stick_g.bmp",
                                          "effect\\lord_stick_h.bmp", "effect\\lord_blast_stick_new.bmp"};

float Rand(int modulo) { return static_cast<float>(ActorRandom() % modulo); }

// The action of the fist by the direction it flies on the screen.
int FistAction(int screenAngle) {
    // Each quarter of the circle has its own action, with 270 to 359 falling through to 2. The
    // angle must already lie in 0 to 359, since a negative one would count as the first quarter;
    // RocketFist wraps it before the call.
    if (screenAngle >= 180 && screenAngle < 270) return 4;
    if (screenAngle >= 90 && screenAngle < 180) return 6;
    if (screenAngle < 90) return 0;
    return 2;
}

}  // namespace

void CEffect::SpawnOrbitingOrbs(int type) {
    FollowOwner();
    if (m_frame != 0) return;
    // Here m_target.x carries the number of orbs. A request for 8 is cut to 5, and zero or less
    // spawns none.
    const int n = std::min(WholePart(m_target.x), kMaxOrbs);
    for (int k = 0; k < n; ++k) {
        CEffectPrimitive* p = SpawnOwnPrimitive(kOrbKind);
        if (!p) return;
        EffectRing& ring = p->m_ring[0];
        ring.active = 1;
        for (int i = 0; i < 6; ++i) ring.segValue[i] = Rand(360);
        const int angle = 72 * k + ActorRandom() % 360;
        // The largest sum is 72 * 4 + 359 = 647, so a single subtraction is enough to get below
        // 360.
        ring.segValue[6] = static_cast<float>(angle >= 360 ? angle - 360 : angle);
        ring.segValue[7] = -15.0f;
        ring.radius = 1.5f;
        ring.segValue[10] = 0.0f;
        ring.segDone[0] = static_cast<std::uint8_t>(type);
        ring.segValue[8] = Rand(360);
        ring.alpha = 0;
        ring.age = 0;
        // AllocTextures takes no count, so m_texCount is set first. Two slots are requested for
        // every type, though only type 10 loads the second.
        p->m_texCount = 2;
        p->AllocTextures();
        p->m_textures[0] = g_texMgr.GetTexture("effect\\EI_홍색구슬.bmp", true);
        if (type == 10) p->m_textures[1] = g_texMgr.GetTexture("effect\\구체3.bmp", true);
    }
}

void CEffect::Script805(int angle, const char* texture, int type) {
    FollowOwner();
    if (m_frame != 0) return;
    // The life is at least 56 from here on, so the staggered start below applies to lives of 56 to
    // 60.
    m_life = std::max(m_life, 56);
    CEffectPrimitive* p = SpawnRingPrimitive(kConeKind, texture);
    if (!p) return;
    p->m_size = 4.0f;
    static constexpr std::int16_t kStarts[] = {180, 270, 0, 90};
    const float base = type == 2 ? 25.0f : (type == 22 ? 15.0f : 20.0f);
    const bool staggered = m_life <= 60;
    for (int k = 0; k < kRingsPerPrimitive; ++k) {
        EffectRing& ring = p->m_ring[k];
        ring = EffectRing{};
        ring.active = 1;
        ring.arc = 360;
        ring.radius = 4.1f;
        ring.tilt = 80;
        ring.facing = static_cast<std::int16_t>(type);
        ring.height = base - static_cast<float>(k);
        // The table has four entries, so kRingsPerPrimitive must not grow past four without
        // extending it.
        ring.startAngle = kStarts[k];
        // Despite its name, angle is the base of the alpha: 45 gives 180, 135, 90 and 45 for the
        // four records.
        ring.alpha = static_cast<std::int16_t>(angle + 45 * (3 - k));
        // With a short life the records start at alpha 0 and at ages 0, -5, -10 and -15, replacing
        // the alpha just computed.
        if (staggered) {
            ring.alpha = 0;
            ring.age = -5 * k;
        }
    }
}

void CEffect::Script804B(int type) {
    FollowOwner();
    if (m_frame == 0) {
        PlayEffectWave("effect\\wizard_meteo.wav");
        PlayEffectWave("effect\\hunter_blastmine.wav");
    }
    if (m_frame == 10 || m_frame == 20 || m_frame == 50 || m_frame == 80) PlayEffectWave("effect\\wl_tetravortex.wav");
    // Blasts come on frames 0, 25, 50 and 75. The sounds above follow their own frames, so they
    // must stay ahead of this return.
    if (m_frame % 25 != 0 || m_frame > 80 || m_frame < 0) return;
    FollowOwner();
    CEffectPrimitive* p = SpawnOwnPrimitive(kStaffKind);
    if (!p) return;
    if (type == 4) SetPrimitiveTextures(*p, kStaffTextures, 8);
    p->m_size = 0.0f;
    for (EffectRing& ring : p->m_ring) ring.active = 0;
    EffectRing& ring = p->m_ring[0];
    ring.age = 0;
    ring.active = 1;
    // A positive first parameter overrides the radius; zero or a negative value falls back to 30.
    ring.radius = m_param[0] > 0.0f ? m_param[0] : 30.0f;
    ring.pos.y = m_pos.y - 10.0f;
    if (type == 4) {
        // Type 4 picks a value from 17 to 20 for each blast, while other types stay at 17.
        ring.segDone[2] = static_cast<std::uint8_t>(17 + ActorRandom() % 4);
        ring.arc = 120;
        ring.segValue[10] = 1.0f;
    } else {
        ring.segDone[2] = 17;
        ring.arc = 135;
        ring.segValue[10] = 0.0f;
    }
    ring.segValue[8] = 0.0f;
    ring.alpha = 200;
    ring.pointA = {m_target.x, m_target.y - 45.0f, m_target.z};
    ring.startAngle = static_cast<std::int16_t>(ActorRandom() % 360);
    ring.segDone[0] = 0;
    ring.segDone[4] = static_cast<std::uint8_t>(type);
}

void CEffect::RocketFist(bool green) {
    if (m_frame != 0 && m_frame != 2 && m_frame != 4 && m_frame != 6) return;
    CEffectPrimitive* p = SpawnPrimitive(kFistKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = kFistLife;
    p->m_flags |= 0x100;
    p->m_ownerOffset = {0.0f, -15.0f, 0.0f};
    p->FaceTo(m_target.x, m_target.z);
    // The heading takes the negated angle before the wrap on the next line. An angle of -90 gives
    // heading 90 and then angle 270; swapping the lines would give heading -270.
    p->m_heading = -p->m_angle;
    if (p->m_angle < 0.0f) p->m_angle += 360.0f;
    // The distance is divided by the life set above, so 100 units over 20 frames gives -5 per
    // frame. Setting the life later would change the speed.
    p->m_speed = -(p->GetDistance(m_target.x, m_target.z) / static_cast<float>(p->m_life));
    effect_kit::Store(p->m_matrix, effect_kit::RotY(WholePart(p->m_heading)));
    p->m_size = 1.0f;
    p->m_frameInterval = 1;
    if (green) {
        p->m_renderFlags = 5;
        p->m_red = 105;
        p->m_green = 255;
        p->m_blue = 105;
        p->m_alpha = static_cast<float>(200 - 40 * m_frame);
    } else if (m_frame != 0) {
        // The copies of frames 2, 4 and 6 get alpha 60, 40 and 20, each fainter than the last; the
        // first fist keeps the alpha it was spawned with.
        p->m_alpha = static_cast<float>(80 - 10 * m_frame);
    }
    if (m_frame == 0) p->m_flags |= 0x200;
    effect_kit::SetSprite(*p, "이팩트\\남_로켓트펀치.spr", "이팩트\\남_로켓트펀치.act");
    std::int16_t away = 0;
    // The vector runs from the target to the effect, and its angle is written into away.
    AngleOfVector(m_pos.x - m_target.x, m_pos.z - m_target.z, away);
    int screen = (WrapDegree(WholePart(ActorHost().GetViewHeading())) + away) % 360;
    // The remainder keeps the sign of a negative sum, so -30 has to become 330 before FistAction
    // sees it.
    if (screen < 0) screen += 360;
    p->SetAction(FistAction(screen), 16, 1);
    p->SyncSubEntries();
}

void CEffect::Script806() { RocketFist(false); }

void CEffect::Script935() { RocketFist(true); }

void CEffect::Script809() {
    if (m_frame == 0) PlayEffectWave("effect\\assasin_cloaking.wav");
    // The colour is set again on every call, while the sound plays on frame 0 only.
    if (m_owner) m_owner->SetColor(50, 0, 0, 0);
}

void CEffect::Script811(const char* texture, int type) {
    (void)type;
    FollowOwner();
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnRingPrimitive(kStickKind, texture);
    if (!p) return;
    p->m_size = 0.0f;
    for (int i = 0; i < kRingsPerPrimitive; ++i) {
        EffectRing& ring = p->m_ring[i];
        ring.active = 1;
        // Ages 0, -10, -20 and so on set the records ten counts apart.
        ring.age = -10 * i;
        ring.radius = 20.0f;
        // Record 0 lies 30 below m_pos.y in value, and each further record is 10 closer: 20, 10,
        // 0.
        ring.pos.y = m_pos.y - static_cast<float>(30 - 10 * i);
        ring.arc = 215;
        ring.alpha = 255;
        ring.pointA.x = m_pos.x;
        ring.pointA.z = m_pos.z;
        ring.startAngle = 0;
        ring.segDone[0] = 0;
    }
}
