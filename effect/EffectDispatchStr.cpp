// The dispatcher's cases that play an STR animation (alone, with a sound or a
// quake), add rings at the owner, spawn their primitives inline or play
// sounds around their scripts.
#include <cstring>

#include "actor/ActorHost.h"
#include "effect/Effect.h"
#include "effect/primitive/EffectPrimitive.h"
#include "engine/device/3dTexture.h"
#include "engine/render/TexMgr.h"
#include "session/tables/CombatSounds.h"

namespace {

// The height argument nearly every StepStr call below passes; 251 is the exception with -20.
constexpr float kLift = -80.0f;

// STR effects with a sound at one frame; follows: the owner's position is copied first.
struct StrSound {
    // Must be unique in the table, since the lookup stops at the first match.
    int id;
    // Compared for equality with m_frame, so the sound starts on that exact frame; a counter that
    // never lands on it plays nothing.
    int frame;
    const char* wave;
    // Handed to PlayEffectWave as its second argument.
    float height;
    // When set, FollowOwner runs just before the sound, on the sound's frame only and not on the
    // later steps.
    bool follows;
};

// A row here takes its id away from the switch in ProcessStrCase, which is reached only when both
// lookups miss. The rows are not sorted (210 stands before 208), so the search has to stay linear.
const StrSound kStrSounds[] = {
    {30, 0, "effect\\magician_thunderstorm.wav", 0.0f, false},
    {41, 0, "effect\\EF_Angelus.wav", 0.0f, false},
    {65, 0, "effect\\thief_invenom.wav", 0.0f, false},
    {66, 0, "effect\\Acolyte_cure.wav", 0.0f, false},
    {68, 0, "effect\\st_mvp.wav", 0.0f, false},
    {69, 0, "effect\\hunter_skidtrap.wav", 0.0f, false},
    {75, 0, "effect\\priest_gloria.wav", 1.0f, false},
    {76, 0, "effect\\priest_magnificat.wav", 0.0f, false},
    {77, 0, "effect\\priest_resurrection.wav", 0.0f, false},
    {78, 0, "effect\\priest_recovery.wav", 0.0f, false},
    {83, 0, "effect\\priest_sanctuary.wav", 0.0f, false},
    {84, 60, "effect\\priest_impositio.wav", 0.0f, false},
    {85, 15, "effect\\priest_lexaeterna.wav", 0.0f, false},
    {88, 0, "effect\\priest_suffragium.wav", 0.0f, false},
    {91, 0, "effect\\priest_benedictio.wav", 0.0f, false},
    {92, 0, "effect\\wizard_meteor.wav", 0.0f, false},
    {96, 75, "effect\\wizard_fire_pillar_a.wav", 0.0f, false},
    {97, 0, "effect\\wizard_fire_pillar_b.wav", 0.0f, false},
    {102, 30, "effect\\wizard_fire_pillar_b.wav", 0.0f, false},
    {103, 0, "effect\\black_weapon_perfection.wav", 0.0f, false},
    {106, 20, "effect\\hunter_blastmine.wav", 0.0f, false},
    {107, 0, "effect\\hunter_claymoretrap.wav", 0.0f, false},
    {108, 0, "effect\\hunter_freezingtrap.wav", 0.0f, false},
    {111, 0, "effect\\hunter_springtrap.wav", 0.0f, false},
    {113, 0, "effect\\priest_magnus.wav", 1.0f, false},
    {124, 0, "effect\\assasin_poisonreact.wav", 0.0f, false},
    {127, 0, "effect\\assasin_poisonreact.wav", 0.0f, false},
    {129, 10, "effect\\assasin_venomsplasher.wav", 0.0f, false},
    {131, 0, "effect\\knight_autocounter.wav", 0.0f, false},
    {153, 0, "effect\\ac_concentration.wav", 0.0f, false},
    {154, 15, "effect\\bs_refinesuccess.wav", 0.0f, false},
    {155, 5, "effect\\bs_refinefailed.wav", 0.0f, false},
    {204, 0, "_heal_effect.wav", -80.0f, true},
    {205, 0, "_heal_effect.wav", -80.0f, true},
    {206, 0, "_heal_effect.wav", -80.0f, true},
    {207, 0, "_heal_effect.wav", -80.0f, true},
    {210, 0, "_heal_effect.wav", -80.0f, true},
    {208, 0, "effect\\흡기.wav", -80.0f, true},
    {209, 0, "effect\\흡기.wav", -80.0f, true},
    {211, 0, "effect\\흡기.wav", -80.0f, true},
    {234, 0, "effect\\sage_spell breake.wav", 0.0f, true},
    {255, 10, "_enemy_hit_wind1.wav", -150.0f, true},
    {256, 10, "_enemy_hit_wind1.wav", -150.0f, true},
    {257, 10, "_enemy_hit_wind1.wav", -150.0f, true},
    {258, 10, "_enemy_hit_wind1.wav", -150.0f, true},
    {269, 6, "effect\\복호격.wav", 0.0f, true},
    {270, 6, "effect\\복호격.wav", 0.0f, true},
    {271, 6, "effect\\복호격.wav", 0.0f, true},
    {272, 6, "effect\\복호격.wav", 0.0f, true},
    {273, 0, "effect\\mon_연환.wav", 0.0f, true},
};

// Returns a pointer into the static table, so it stays valid and nobody frees it; null means the
// id has no row and the caller goes on to the switch.
const StrSound* FindStrSound(int id) {
    for (const StrSound& s : kStrSounds)
        if (s.id == id) return &s;
    return nullptr;
}

// The STR effects that end with their animation and do nothing else.
bool IsStrOnly(int id) {
    // These ids are tested before the sound table, so an id put in both lists would lose its
    // sound.
    static const int kIds[] = {23,  25,  29,  52,  64,  70,  109, 110, 126, 133, 134, 135, 139, 141, 143, 144,
                               146, 147, 148, 149, 150, 151, 152, 156, 157, 158, 167, 168, 169, 181, 182, 186,
                               187, 188, 189, 190, 191, 192, 193, 194, 195, 197, 199, 213, 214, 235, 268};
    for (int i : kIds)
        if (i == id) return true;
    return false;
}

// Indexed by id - 172 for the ids 172 to 179, so the order of the names is the order of the ids:
// 174 takes slot 2, the blue ring.
const char* const kRingTextures[8] = {"effect\\ring_black.tga",  "effect\\ring_red.tga",  "effect\\ring_blue.tga",
                                      "effect\\ring_yellow.tga", "effect\\ring_jadu.tga", "effect\\ring_brown.tga",
                                      "effect\\ring_white.tga",  "effect\\ring_purple.tga"};

}  // namespace

// The return value says only whether the id belongs to this group. What StepStr reports goes out
// through result, and only in the cases that assign it; the others leave the caller's value as it
// was. The checks run in order: plain animations, then the sound table, then the switch for ids
// with steps of their own.
bool CEffect::ProcessStrCase(bool& result) {
    const int id = m_effectId;
    if (IsStrOnly(id)) {
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    }
    if (const StrSound* sound = FindStrSound(id)) {
        if (m_frame == sound->frame) {
            // The position has to be copied before the sound is played, or the sound would use the
            // place the effect had before.
            if (sound->follows) FollowOwner();
            PlayEffectWave(sound->wave, sound->height);
        }
        // Two rows also shake the view, later than their sound: 92 sounds at frame 0 and quakes at
        // 40, 102 sounds at 30 and quakes at 35.
        if ((id == 92 && m_frame == 40) || (id == 102 && m_frame == 35)) Quake(true);
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    }
    switch (id) {
    case 49:
        if (m_frame == 0) PlayEffectWave(GetEnemyHitWave(3));
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    case 95:
        // The bog's sound on about one launch in twelve.
        if (m_frame == 0 && ActorRandom() % 12 == 0) PlayEffectWave("effect\\wizard_quagmire.wav", -100.0f);
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    case 245:
        if (m_frame == 0) PlayWaveAtListener("effect\\cru_holy cross.wav");
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    case 136:
    case 391:
    case 406:
    // StepStr's return is dropped on purpose of the flow here: result keeps the caller's value, so
    // the end of the animation is not reported through it.
    case 407: StepStr(0.0f, kLift, 0.0f); return true;
    case 130:
    case 250:
        if (m_frame == 0) {
            // Written at frame 0 only, replacing whatever life the effect was launched with; the
            // animation's end is not passed on through result either.
            m_life = 9999;
            PlayEffectWave("effect\\knight_twohandquicken.wav");
        }
        StepStr(0.0f, kLift, 0.0f);
        return true;
    case 390:
    case 440:
        if (m_frame == 0) {
            FollowOwner();
            PlayEffectWave(id == 390 ? "effect\\black_overthrust.wav" : "effect\\아숨프티오.wav");
        }
        StepStr(0.0f, kLift, 0.0f);
        return true;
    case 145:
        // The shock wave loops its animation until its life or its owner ends it.
        if (!StepStr(0.0f, kLift, 0.0f)) RestartStr();
        return true;
    case 183:
        if (m_frame == 0) Script1(1);
        // Three separate shakes within the first ten frames, each on its own exact frame.
        if (m_frame == 3 || m_frame == 7 || m_frame == 9) Quake(false);
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    case 185: {
        // Drawn at the target while the owner stays where it is.
        m_velocity = m_owner->m_pos;
        // StepStr takes no position, so the owner is moved for the length of the call. m_velocity
        // holds its real place meanwhile, which means this effect cannot use m_velocity for
        // anything else.
        m_owner->m_pos = m_target;
        result = StepStr(0.0f, kLift, 0.0f);
        // Must run after StepStr and before any return, otherwise the owner would be left standing
        // at the target.
        m_owner->m_pos = m_velocity;
        return true;
    }
    case 218:
    case 219:
        FollowOwner();
        // 218 starts its sound and script at frame 0, 219 at frame 30 with slightly different
        // script arguments; the animation itself steps from the start in both.
        if (m_frame == (id == 218 ? 0 : 30)) {
            PlayWaveAtListener("effect\\ac_concentration.wav");
            if (id == 218) Script218(2.0f, 50);
            else Script218(1.9f, 30);
        }
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    // Runs the script alone on every step, with no animation and no sound.
    case 221: Script218(1.0f, 50); return true;
    case 244:
        StepStr(0.0f, kLift, 0.0f);
        Script244();
        return true;
    case 248:
        Script248("effect\\ring_yellow.tga", 0);
        result = StepStr(0.0f, kLift, 0.0f);
        return true;
    case 251: result = StepStr(0.0f, -20.0f, 0.0f); return true;
    case 12:
    case 58: {
        FollowOwner();
        if (m_frame == 0) PlayEffectWave("effect\\EF_BeginSpell.wav");
        const char* texture = id == 12 ? "effect\\ring_yellow.tga" : "effect\\ring_white.tga";
        const std::int8_t type = id == 12 ? 1 : 0;
        // Both rings are requested on every step, unlike the ids below that add theirs at frame 0
        // only.
        AddCylinderRing(45, texture, type);
        AddCylinderRing(25, texture, type);
        return true;
    }
    case 54:
    case 55:
    case 56:
    case 57:
    case 59: {
        // Indexed by id - 54. Slot 4 would be 58, which the case above handles, so it is an empty
        // filler that keeps 59 at slot 5, the violet texture with type 33.
        static const struct {
            const char* texture;
            int type;
        } kRings[6] = {{"effect\\ring_blue.tga", 2}, {"effect\\ring_yellow.tga", 1}, {"effect\\Magic_Green.tga", 33},
                       {"effect\\ring_yellow.tga", 0}, {nullptr, 0}, {"effect\\Magic_Violet.tga", 33}};
        FollowOwner();
        if (m_frame == 0) {
            PlayEffectWave("effect\\EF_BeginSpell.wav");
            AddRingEffect(kRings[id - 54].texture, kRings[id - 54].type);
        }
        return true;
    }
    case 172:
    case 173:
    case 174:
    case 175:
    case 176:
    case 177:
    case 178:
    case 179:
        FollowOwner();
        if (m_frame == 0) AddRingEffect(kRingTextures[id - 172], 3);
        return true;
    case 53:
        if (m_frame == 0) {
            CEffectPrimitive* p = SpawnPrimitive(5, 0.0f, 0.0f, 0.0f);
            // Without a primitive there is nothing to set up, but the id still counts as handled.
            if (!p) return true;
            p->SetSprRes("이팩트\\PoisonHit.spr");
            p->SetActRes("이팩트\\PoisonHit.act");
            // The primitive gets the effect's own life, so the two are given the same length.
            p->m_life = m_life;
            p->m_size = 1.5f;
            p->m_frameInterval = 2;
            p->m_flags |= 0x200;
            p->m_loop = 0;
        }
        return true;
    case 63:
        if (m_frame == 0) {
            CEffectPrimitive* p = SpawnPrimitive(14, 0.0f, 0.0f, 0.0f);
            if (!p) return true;
            p->m_life = 250;
            p->m_radius = 13.5f;
            p->m_ownerOffset.y = -10.0f;
            p->m_heading = 2.0f;
            p->m_alpha = 100.0f;
            // AllocTextures takes no count, so m_texCount has to be set before it, and slot 0 may
            // be filled only after it.
            p->m_texCount = 1;
            p->AllocTextures();
            p->m_textures[0] = g_texMgr.GetTexture("effect\\대폭발.tga", true);
        }
        return true;
    case 227:
        // The owner's position is copied again at frame 35, so the second sound starts from where
        // the owner is by then.
        if (m_frame == 0 || m_frame == 35) {
            FollowOwner();
            PlayEffectWave(m_frame == 0 ? "effect\\EF_Bash.wav" : "effect\\rog_intimidate.wav");
        }
        Repeat(20, [this] { Script227(0); });
        return true;
    case 253:
        if (m_frame == 0) {
            FollowOwner();
            PlayEffectWave("effect\\흡기.wav", -80.0f);
        }
        Script253("effect\\ring_blue.tga", 2);
        return true;
    case 254:
        if (m_frame == 0) {
            FollowOwner();
            PlayEffectWave("effect\\mon_금강불괴.wav");
        }
        Script203(4, 0);
        return true;
    case 274:
        if (m_frame == 0) {
            FollowOwner();
            PlayEffectWave("effect\\rog_steal coin.wav");
        }
        Repeat(30, [this] { Script274("effect\\coin_a.bmp"); });
        return true;
    case 275:
        // The sound waits until frame 20, while the repeated script below is called from the first
        // step.
        if (m_frame == 20) {
            FollowOwner();
            PlayEffectWave("effect\\rog_back stap.wav");
        }
        Repeat(20, [this] { Script264(); });
        return true;
    // False tells the caller that the id is not handled here; result has not been touched.
    default: return false;
    }
}
