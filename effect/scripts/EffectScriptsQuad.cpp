// Flat effects: textured quads on or over the ground (pulse circles, ground
// markers, panel crosses, splashes, thunder sliding to the target) and the
// screen light rays and glows drawn around the owner's place on the screen.
#include <cstring>

#include "actor/ActorHost.h"
#include "actor/ActorMsgId.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "effect/scripts/EffectScriptTextures.h"
#include "engine/device/3dTexture.h"
#include "engine/math/Matrix.h"
#include "engine/math/Trig.h"
#include "engine/render/TexMgr.h"

namespace {

// Builds flat and screen effects by filling in primitives of these kinds. Many scripts spawn on
// frame 0 and return early on later frames, so work needed on each step, such as ProjectOwner,
// FollowOwner or a later sound, stands before that return. Helpers that hand back a primitive
// return null when the spawn fails, and they set the life before the values derived from it.
// SpawnRays draws its random ranges from the RaySet tables, and SetPrimitiveTextures gives a quad
// its list of images.
constexpr int kRayKind = 3, kGlowKind = 4, kFallingKind = 7, kQuadKind = 15;

int Rand() { return ActorRandom(); }
float Tenths(int base, int spread) { return static_cast<float>(Rand() % spread + base) * 0.1f; }

void SetMatrix(CEffectPrimitive& p, const C3dMatrix& m) { std::memcpy(p.m_matrix, m.Data(), sizeof p.m_matrix); }

// How a set of twenty rays differs between the scripts.
struct RaySet {
    int life;
    // In tenths: base 5 and spread 25 give 0.5 to 2.9. Unlike heightSpread, this spread and
    // riseSpread must not be 0, since SpawnRays takes a remainder by them without a test.
    int cornerBase, cornerSpread;
    int heightBase, heightSpread;  // spread 0: height 0 and no draw
    int riseBase, riseSpread;
    float riseDivisor;  // the rise speed is (rand() % spread + base) / divisor
    bool faded;         // the alpha settings
    bool changes;       // a change of speed at age 40
};

// The values go in field order, so a field inserted into RaySet has to be matched in all four
// rows. Here heights run from 20 to 59 and rise speeds from 5.0 to 7.9.
constexpr RaySet kFlasherRays = {70, 5, 25, 20, 40, 50, 30, 10.0f, true, false};
constexpr RaySet kSmokeRays = {40, 5, 25, 20, 40, 20, 30, 10.0f, true, false};
// The one set without a starting height or a fade-in: its rays grow from nothing at about 3.8 to
// 5.3 a step and change pace halfway through their 80 frames.
constexpr RaySet kRushRays = {80, 5, 25, 0, 0, 50, 20, 13.0f, false, true};
constexpr RaySet kSignumRays = {35, 15, 25, 30, 60, 95, 35, 10.0f, true, false};

void SpawnRays(CEffect& effect, const RaySet& set) {
    for (int n = 0; n < 20; ++n) {
        CEffectPrimitive* p = effect.SpawnPrimitive(kRayKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = set.life;
        p->m_ownerOffset.y = -40.0f;
        p->m_heading = static_cast<float>(Rand() % 360);
        p->m_turnSpeed = Tenths(10, 60);
        // Takes away two thirds of the turn speed over the life: 3.0 with life 40 gives -0.05 a
        // step and ends at 1.0.
        p->m_turnAccel = -(2.0f / 3.0f) * p->m_turnSpeed / static_cast<float>(set.life);
        p->m_spread = Tenths(set.cornerBase, set.cornerSpread);
        // The test also keeps a spread of 0 away from the remainder, which would be a division by
        // zero.
        p->m_heightSize = set.heightSpread ? static_cast<float>(Rand() % set.heightSpread + set.heightBase) : 0.0f;
        p->m_heightSpeed = static_cast<float>(Rand() % set.riseSpread + set.riseBase) / set.riseDivisor;
        if (set.changes) {
            // Values held back until age 40, when the height stops growing and a speed of 1.5 to
            // 2.4 takes over.
            p->m_pendingAge = 40;
            p->m_nextSpeed = Tenths(15, 10);
            p->m_nextAccel = 0.0f;
            p->m_nextHeightSpeed = 0.0f;
        }
        if (set.faded) {
            p->m_alpha = 0.0f;
            p->m_alphaMax = 200.0f;
            p->m_alphaSpeed = 20.0f;
            p->m_fadeOutStart = set.life - set.life / 3;
        }
        p->SetSingleTexture("EFFECT\\alpha_center.tga");
    }
}

// A quad of kind 15 that slides from the effect to its target over its life of 20.
CEffectPrimitive* SpawnSlider(CEffect& effect) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 20;
    p->m_renderFlags |= 2;
    p->FaceTo(effect.m_target.x, effect.m_target.z);
    // Reads the angle FaceTo found, so it has to stand before m_angle is overwritten below.
    p->m_heading = -p->m_angle;
    float turned = 180.0f - p->m_angle;
    // Keeps the turned angle from going negative: 200 gives -20, which becomes 340, while 30
    // simply gives 150.
    if (turned < 0.0f) turned += 360.0f;
    p->m_angle = turned;
    // Negative, and sized so that twenty steps cover the distance: 100 units give -5 a step.
    p->m_speed = -p->GetDistance(effect.m_target.x, effect.m_target.z) / static_cast<float>(p->m_life);
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(static_cast<int>(p->m_heading)));
    SetMatrix(*p, m);
    p->m_ownerOffset.y = -5.0f;
    return p;
}

// The owner's ground marker: endless, turning, at the ground under the owner.
CEffectPrimitive* SpawnMarker(CEffect& effect, const char* texture) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = 9999;
    p->m_heading = 0.0f;
    p->m_halfWidth = 4.0f;
    p->m_heightSize = 4.0f;
    p->SetSingleTexture(texture);
    return p;
}

// The marker scripts' step: follow, fold the frame, spawn at frame 0, sit on the ground.
template <class Spawn> void MarkerStep(CEffect& effect, Spawn spawn) {
    effect.FollowOwner();
    // Has to stand before the frame 0 test: the folded frame passes it in the same call, so a new
    // marker is spawned just as the old one's life of 9999 runs out.
    if (effect.m_frame == 9998) effect.m_frame = 0;
    if (effect.m_frame == 0) spawn();
    // Looked up on each step and after FollowOwner, since the ground may be higher or lower where
    // the effect now is.
    effect.m_pos.y = ActorHost().GetGroundHeight(effect.m_pos.x, effect.m_pos.z) - 2.0f;
}

// The four panels of a cross around the owner's facing; spacing and width by script.
void SpawnCross(CEffect& effect, int facing, float spacing, float width, bool fadeIn, const char* texture) {
    C3dMatrix m;
    m.MakeRotationY(GetRadianByDegree(facing));
    for (int n : {1, -1}) {
        for (int panel = 0; panel < 2; ++panel) {
            CEffectPrimitive* p = effect.SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
            if (!p) continue;
            p->m_life = 9999;
            p->m_flags = 40;
            p->m_flipInterval = 50;
            p->m_halfWidth = width;
            p->m_heightSize = 15.0f;
            p->m_heightSpeed = 0.25f;
            if (fadeIn) {
                p->m_alpha = 0.0f;
                p->m_alphaMax = 180.0f;
                p->m_alphaSpeed = 30.0f;
                // 9999 - 35 is 9964, the same start as in the other branch. The two differ only at
                // the beginning, where this one takes six steps of 30 to reach 180.
                p->m_fadeOutStart = p->m_life - 35;
            } else {
                p->m_alpha = 180.0f;
                p->m_fadeOutStart = 9964;
            }
            p->SetSingleTexture(texture);
            const float d = spacing * static_cast<float>(n);
            // Panel 0 sits along the matrix's third row and is turned 90 degrees from the facing;
            // panel 1 sits along the first row and keeps the facing. For a facing of 30 the
            // headings are 120 and 30.
            if (panel == 0) {
                p->m_ownerOffset = {d * m.m20 + m.t0, d * m.m21 + m.t1, d * m.m22 + m.t2};
                p->m_heading = static_cast<float>(facing + 90);
            } else {
                p->m_ownerOffset = {d * m.m00 + m.t0, d * m.m01 + m.t1, d * m.m02 + m.t2};
                p->m_heading = static_cast<float>(facing);
            }
        }
    }
}

// The splash quad of the water ball and the fire ivy.
CEffectPrimitive* SpawnSplash(CEffect& effect) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
    if (!p) return nullptr;
    p->m_life = effect.m_life;
    p->m_flags = 64 | 0x100;
    p->m_renderFlags |= 2;
    p->m_halfWidth = 3.5f;
    p->m_heightSize = 3.5f;
    // Spreads 25 units of travel over the life, -0.5 a step for a life of 50. The effect's life
    // must be set and non-zero before the spawn.
    p->m_velocity.y = -25.0f / static_cast<float>(p->m_life);
    p->m_ownerOffset.y = -5.0f;
    return p;
}

// The stone glow of kind 4 with the life.
void SpawnStoneGlow(CEffect& effect, int life) {
    CEffectPrimitive* p = effect.SpawnPrimitive(kGlowKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = life;
    p->m_fadeOutStart = 0;
    p->m_ownerOffset.y = -20.0f;
    p->m_spread = 10.0f;
    p->m_sizeCap = 10.0f;
    p->m_radiusSpeed = 7.0f;
    // The growth speed reaches 0 after (life + 40) / 2 steps. With life 40 that is -0.175 a step
    // and exactly the end of the life; with life 120 it is step 80, and from there the speed is
    // negative.
    p->m_radiusAccel = -2.0f * 7.0f / static_cast<float>(life + 40);
    p->SetSingleTexture("effect\\alpha_center.tga");
}

}  // namespace

void SetPrimitiveTextures(CEffectPrimitive& p, const char* const* names, int count) {
    // The count is stored before AllocTextures, which is given no size, and only then are the
    // slots filled. The names array itself is read only during the call, so Script93 can pass a
    // local one.
    p.m_texCount = count;
    p.AllocTextures();
    for (int i = 0; i < count; ++i) p.m_textures[i] = g_texMgr.GetTexture(names[i], true);
}

void CEffect::Script119(int type) {
    type = static_cast<std::int8_t>(type);
    if (m_frame != 0) return;
    switch (type) {
    case 0: PlayEffectWave("effect\\hunter_detecting.wav"); break;
    case 2: PlayEffectWave("effect\\priest_benedictio.wav"); break;
    case 4: PlayEffectWave("effect\\cru_grand cross.wav"); break;
    case 5: PlayEffectWave("effect\\ANALYZE.wav"); break;
    default: break;
    }
    CEffectPrimitive* p = SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 57;
    p->m_widthSpeed = 1.5f;
    p->m_heightSpeed = 1.5f;
    p->m_widthAccel = 1.5f / 14.0f;
    p->m_heightAccel = 1.5f / 14.0f;
    p->m_velocity.y = -0.5f;
    p->m_rotation = 90.0f;
    // Types 3 and 6 leave the fast growth at age 10 instead of 17 and start to fade 10 frames
    // earlier. After that age the growth drops to the 0.1 a step set below.
    const bool quick = type == 3 || type == 6;
    p->m_pendingAge = quick ? 10 : 17;
    p->m_fadeOutStart = quick ? 30 : 40;
    struct Tint {
        int type, red, green, blue;
    };
    // A type that has no row here, such as 0 or 2, keeps the colour the primitive came with.
    static const Tint kTints[] = {
        {4, 255, 140, 140}, {5, 210, 250, 210}, {6, 10, 10, 10}, {7, 250, 210, 140}, {8, 140, 255, 140}};
    for (const Tint& t : kTints)
        if (t.type == type) {
            p->m_red = t.red;
            p->m_green = t.green;
            p->m_blue = t.blue;
        }
    p->m_nextWidthSpeed = 0.1f;
    p->m_nextHeightSpeed = 0.1f;
    p->m_nextWidthAccel = 0.1f / 30.0f;
    p->m_nextHeightAccel = 0.1f / 30.0f;
    p->m_ownerOffset.y = -5.0f;
    p->SetSingleTexture("effect\\fashasha.tga");
}

void CEffect::Script159() {
    MarkerStep(*this, [this] {
        CEffectPrimitive* p = SpawnMarker(*this, "effect\\LockOn128.tga");
        if (!p) return;
        p->m_turnSpeed = 4.5f;
        p->m_rotation = 90.0f;
        // The formula in the other branch would give -25 for level 11, which has a green of its
        // own instead. Up to level 10 the marker reddens step by step: green and blue are 150 at
        // level 4 and 0 at level 10.
        if (m_level == 11) {
            p->m_red = 0;
            p->m_green = 250;
            p->m_blue = 0;
        } else {
            p->m_red = 250;
            p->m_green = 250 - 25 * m_level;
            p->m_blue = 250 - 25 * m_level;
        }
    });
}

void CEffect::Script160() {
    MarkerStep(*this, [this] {
        CEffectPrimitive* p = SpawnMarker(*this, "effect\\party.tga");
        if (!p) return;
        p->m_rotation = 90.0f;
        p->m_red = 50;
        p->m_green = 50;
        p->m_blue = 253;
    });
}

void CEffect::Script196() {
    if (m_frame != 0) return;
    CEffectPrimitive* p = SpawnMarker(*this, "effect\\curse.bmp");
    if (!p) return;
    p->m_turnSpeed = 4.5f;
    p->m_ownerOffset.y = -30.0f;
}

void CEffect::Script114() {
    if (m_frame != 0) return;
    m_life = 9999;
    SpawnCross(*this, OwnerFacing(), 5.0f, 5.0f, true, "effect\\magic_violet.tga");
}

void CEffect::Script137() {
    if (m_frame != 0) return;
    m_life = 9999;
    // Half the spacing and width of Script114's cross, and at full alpha from the start instead of
    // fading in.
    SpawnCross(*this, OwnerFacing(), 2.5f, 2.5f, false, "effect\\magic_green.tga");
}

void CEffect::Script116() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\wizard_waterball_chulung.wav");
    CEffectPrimitive* p = SpawnSplash(*this);
    if (!p) return;
    p->m_loop = 1;
    p->m_frameInterval = 5;
    static const char* const kWater[3] = {"effect\\water_out_a.bmp", "effect\\water_out_b.bmp",
                                          "effect\\water_out_c.bmp"};
    SetPrimitiveTextures(*p, kWater, 3);
}

void CEffect::Script118() {
    if (m_frame != 0) return;
    PlayEffectWave("effect\\wizard_fire_ivy.wav");
    if (CEffectPrimitive* p = SpawnSplash(*this)) p->SetSingleTexture("effect\\fire_ivy.bmp");
}

void CEffect::Script93(int variant) {
    if (m_frame != 0) return;
    const bool soft = static_cast<std::int8_t>(variant) == 1;
    PlayEffectWave("effect\\hunter_shockwavetrap.wav");
    // Flash and ball are separate sliders with the same path and life, so they travel together; if
    // one spawn fails, the other still runs.
    if (CEffectPrimitive* flash = SpawnSlider(*this)) {
        flash->m_flags |= 0x40 | 0x400;
        flash->m_halfWidth = 3.5f;
        flash->m_heightSize = 3.5f;
        flash->m_alpha = 170.0f;
        flash->SetSingleTexture(soft ? "effect\\twirl_soft.bmp" : "effect\\thunder_center.bmp");
    }
    if (CEffectPrimitive* ball = SpawnSlider(*this)) {
        ball->m_flags = 64 | 0x400;
        ball->m_loop = 1;
        ball->m_halfWidth = 4.5f;
        ball->m_heightSize = 4.5f;
        ball->m_frameInterval = 1;
        // Not static, because the soft variant overwrites entries 0, 2 and 4; in a static array
        // that change would carry over into later calls.
        const char* balls[6] = {"effect\\thunder_ball_a.bmp", "effect\\thunder_ball_b.bmp",
                                "effect\\thunder_ball_c.bmp", "effect\\thunder_ball_d.bmp",
                                "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"};
        if (soft) balls[0] = balls[2] = balls[4] = "effect\\twirl_soft.bmp";
        SetPrimitiveTextures(*ball, balls, 6);
    }
}

void CEffect::Script94(int variant) {
    FollowOwner();
    const bool soft = static_cast<std::int8_t>(variant) == 1;
    // One pulse every 20 frames, each living 10. It grows by 2.5 a step and starts to fade at age
    // 1.
    if (m_frame % 20 == 0) {
        if (CEffectPrimitive* p = SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 10;
            p->m_flags |= 0x40;
            p->m_renderFlags |= 0x202;
            p->m_ownerOffset.y = -5.0f;
            p->m_widthSpeed = 2.5f;
            p->m_heightSpeed = 2.5f;
            p->m_pendingAge = 10;
            p->m_nextWidthSpeed = p->m_nextHeightSpeed = 0.0f;
            p->m_nextWidthAccel = p->m_nextHeightAccel = 0.0f;
            p->m_fadeOutStart = 1;
            p->SetSingleTexture(soft ? "effect\\pokjuk_d.bmp" : "effect\\thunder_pang.bmp");
        }
    }
    // The looping ball is spawned once, at the frame where the first pulse's life ends.
    if (m_frame != 10) return;
    CEffectPrimitive* p = SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f);
    if (!p) return;
    p->m_life = 300;
    p->m_flags |= 0x40;
    p->m_renderFlags |= 0x202;
    p->m_loop = 1;
    p->m_halfWidth = 7.5f;
    p->m_heightSize = 7.5f;
    p->m_frameInterval = 1;
    static const char* const kPlasma[2][5] = {
        {"effect\\thunder_plazma_blast_a.bmp", "effect\\thunder_plazma_blast_b.bmp", "effect\\thunder_ball_d.bmp",
         "effect\\thunder_ball_e.bmp", "effect\\thunder_ball_f.bmp"},
        {"effect\\twirl_soft.bmp", "effect\\thunder_ball_b.bmp", "effect\\twirl_soft.bmp", "effect\\thunder_ball_c.bmp",
         "effect\\twirl_soft.bmp"}};
    // The bool picks the row, false being 0 and true 1; the count must match the row length.
    SetPrimitiveTextures(*p, kPlasma[soft], 5);
}

void CEffect::Script99() {
    ProjectOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\hunter_flasher.wav");
    if (CEffectPrimitive* p = SpawnPrimitive(kQuadKind, 0.0f, 0.0f, 0.0f)) {
        p->m_life = 70;
        p->m_flags = 65;
        p->m_renderFlags |= 2;
        p->m_ownerOffset.y = -10.0f;
        p->m_halfWidth = 20.0f;
        p->m_heightSize = 20.0f;
        p->m_alpha = 0.0f;
        p->m_alphaMax = 200.0f;
        p->m_alphaSpeed = 200.0f / 6.0f;
        p->m_useAlphaKeys = 1;
        p->m_alphaKeyTimes = {40.0f, 100.0f};
        // At 40 the flash is set to 200 under a ceiling of 120; the second key lies past its life.
        p->m_alphaKeyValues = {200.0f, 80.0f};
        p->m_alphaKeyMax = {120.0f, 0.0f};
        p->m_fadeOutStart = p->m_life - 10;
        p->SetSingleTexture("effect\\thunder_center.bmp");
    }
    // Outside the block above, so the rays are spawned even when the flash quad is not. Both live
    // 70 frames.
    SpawnRays(*this, kFlasherRays);
}

void CEffect::Script215() {
    ProjectOwner();
    if (m_frame == 0) SpawnRays(*this, kSmokeRays);
    if (m_frame == 35 && m_owner) m_owner->SendMsg(this, AM_SMOKE, 0, 0, 0);
}

void CEffect::Script98() {
    ProjectOwner();
    if (m_frame == 30) PlayEffectWave("effect\\black_adrenalinerush_b.wav");
    if (m_frame != 0) return;
    // Outlasts the rays, which live 80 frames, and the particles, which live 100.
    m_life = 300;
    PlayEffectWave("effect\\black_adrenalinerush_a.wav");
    SpawnRays(*this, kRushRays);
    for (int n = 0; n < 4; ++n) {
        CEffectPrimitive* p = SpawnPrimitive(kFallingKind, 0.0f, 0.0f, 0.0f);
        if (!p) continue;
        p->m_life = 100;
        p->m_radius = 7.0f;
        p->m_fallSpeed = -0.1f;
        // Has the same sign as the speed, so the motion gathers pace without turning round: -0.1
        // becomes -0.3 over 100 steps, while the turn speed climbs from 0.3 to 20.3.
        p->m_fallAccel = -0.002f;
        p->m_heading = static_cast<float>(90 * n);
        p->m_turnAccel = 0.2f;
        p->m_turnSpeed = 0.3f;
        p->m_size = 1.2f;
        C3dMatrix m;
        m.MakeRotationY(GetRadianByDegree(90 * n));
        SetMatrix(*p, m);
        p->m_fadeOutStart = 90;
        p->SetSprRes("이팩트\\particle1.spr");
        p->SetActRes("이팩트\\particle1.act");
    }
}

bool CEffect::Script40() {
    if (m_frame == 30) {
        PlayEffectWave("effect\\EF_Signum.wav");
        PlayEffectWave("effect\\EF_Bash.wav");
        if (CEffectPrimitive* p = SpawnPrimitive(kGlowKind, 0.0f, 0.0f, 0.0f)) {
            p->m_life = 40;
            p->m_flags |= 1;
            p->m_ownerOffset.y = -40.0f;
            p->m_radius = 100.0f;
            p->m_alpha = 0.0f;
            p->m_alphaMax = 170.0f;
            p->m_alphaSpeed = 170.0f / 6.0f;
            p->m_fadeOutStart = p->m_life - p->m_life / 3;
            p->SetSingleTexture("effect\\alpha_down.tga");
        }
        SpawnRays(*this, kSignumRays);
    }
    // Runs on each call, whatever the frame, and its result is what the script returns.
    return StepStr(0.0f, -80.0f, 0.0f);
}

void CEffect::Script121() {
    ProjectOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\EF_StoneCurse.wav");
    SpawnStoneGlow(*this, m_life);
}

void CEffect::Script128() {
    ProjectOwner();
    if (m_frame != 0) return;
    PlayEffectWave("effect\\black_overthrust.wav");
    m_life = 9999;
    PlayEffectWave("effect\\EF_StoneCurse.wav");
    // The effect itself stays at 9999, but the glow gets 40, the life at which its growth speed
    // ends exactly at 0.
    SpawnStoneGlow(*this, 40);
}
