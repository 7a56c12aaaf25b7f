// The inline steps of the ids of 491 and above that show themselves on the
// owner: flashes in a colour, glows and side copies through its drawing
// modifiers, and spins on the spot. The owner's modifier word is cleared at
// every logic step, so each block sets its bits again in every step of its
// window; colours, arguments and the angle stay as last written.
#include "actor/ActorHost.h"
#include "effect/Effect.h"

namespace {

// Drawing modifier bits of the owner.
constexpr std::uint32_t kTinted = 0x1, kBlueCopies = 0x2, kPulseCopy = 0x8, kNarrow = 0x10, kPhaseA = 0x1000,
                        kPhaseB = 0x2000, kBlueGlow = 0x4000, kRedGlow = 0x40000, kGreenCopies = 0x80000,
                        kFxBit100000 = 0x100000;
constexpr int kForever = 0x7fffffff;
constexpr const char* kBeginSpell = "effect\\EF_BeginSpell.wav";

bool InFrames(int frame, int first, int last) { return frame >= first && frame <= last; }

// A flash: in the window, the pulsing copy on every step when asked; the colour and (when tinted) bit 0x1 on
// even frames, white on odd ones.
struct Flash {
    int id;
    int first, last;
    int red, green, blue;
    bool pulse;
    bool tinted;
};
constexpr Flash kFlashes[] = {
    {493, 0, 80, 255, 0, 255, false, true},     {496, 10, 30, 250, 250, 250, false, true},
    {500, 0, 30, 0, 0, 255, true, true},        {502, 0, 140, 250, 250, 100, true, true},
    {505, 10, 35, 250, 250, 100, false, true},  {521, 10, 50, 255, 0, 0, true, true},
    {538, 0, 30, 0, 255, 0, true, true},        {599, 5, 25, 250, 250, 100, false, true},
    {602, 21, kForever, 250, 50, 50, false, false}, {768, 0, 30, 255, 0, 255, true, true},
    {777, 0, 60, 155, 155, 255, true, true},    {779, 0, 60, 155, 155, 255, true, true},
    {782, 10, 30, 250, 250, 0, false, true},    {786, 10, 90, 250, 250, 250, false, true},
    {791, 6, 40, 0, 0, 255, true, true},        {928, 6, 40, 0, 0, 255, true, true},
    {799, 6, 40, 0, 0, 255, false, true},       {812, 6, 60, 0, 0, 0, false, false},
};

void RunFlash(CEffect& e, const Flash& flash) {
    if (!InFrames(e.m_frame, flash.first, flash.last)) return;
    if (flash.pulse) e.SetOwnerModifier(kPulseCopy);
    if (e.m_frame % 2 != 0) {
        e.TintOwner(255, 255, 255);
        return;
    }
    if (flash.tinted) e.SetOwnerModifier(kTinted);
    e.TintOwner(flash.red, flash.green, flash.blue);
}

// The modifier ORed in with its step or glow strength written, whether or not another effect set it first.
void ForceStep(CRenderObject* owner, std::uint32_t bit, int step) {
    if (!owner) return;
    owner->m_lookFlags |= bit;
    owner->m_lookLevel = static_cast<std::int16_t>(step);
}

void ForceGlow(CRenderObject* owner, std::uint32_t bit, int strength) {
    if (!owner) return;
    owner->m_lookFlags |= bit;
    owner->m_lookColorLevel = static_cast<std::uint8_t>(strength);
}

// The owner turned by the angle; past the limit (or at it, when inclusive) one turn is taken off.
void TurnOwner(CRenderObject* owner, float degrees, bool inclusive = false) {
    if (!owner) return;
    owner->m_angle += degrees;
    if (owner->m_angle > 360.0f || (inclusive && owner->m_angle >= 360.0f)) owner->m_angle -= 360.0f;
}

// The turn of the standing spin at the frame: faster and faster.
float SpinSpeed(int frame) {
    if (frame <= 15) return 12.0f;
    if (frame <= 30) return 18.0f;
    if (frame <= 40) return 24.0f;
    return 48.0f;
}

// The turn of the whirl at the frame: up to full speed and back down; none after frame 45.
float WhirlSpeed(int frame) {
    struct Band {
        int last;
        float degrees;
    };
    static constexpr Band kBands[] = {{7, 12.0f},  {15, 18.0f}, {20, 24.0f}, {25, 48.0f},
                                      {32, 24.0f}, {37, 18.0f}, {45, 12.0f}};
    if (frame < 0) return 0.0f;
    for (const Band& band : kBands)
        if (frame <= band.last) return band.degrees;
    return 0.0f;
}

const char* const kThunderBalls[6] = {"effect\\thunder_ball_0001.bmp", "effect\\thunder_ball_0002.bmp",
                                      "effect\\thunder_ball_0003.bmp", "effect\\thunder_ball_0004.bmp",
                                      "effect\\thunder_ball_0005.bmp", "effect\\thunder_ball_0006.bmp"};

}  // namespace

bool CEffect::ProcessOwnerFxCase() {
    const int id = m_effectId, f = m_frame;
    // The cue at its frame: relative to the player from the owner's place (follow) or from the effect's own.
    auto cueAt = [this, f](int frame, const char* wave, bool follow) {
        if (f != frame) return;
        if (follow) FollowOwner();
        PlayEffectWave(wave);
    };
    // The colour, and bit 0x1 as well, in every step of the window.
    auto steadyTint = [this, f](int first, int last, int red, int green, int blue) {
        if (!InFrames(f, first, last)) return;
        SetOwnerModifier(kTinted);
        TintOwner(red, green, blue);
    };

    if (id == 493) Script493();
    if (id == 837) Script441();
    for (const Flash& flash : kFlashes)
        if (flash.id == id) RunFlash(*this, flash);

    switch (id) {
    case 493:
    case 496:
    case 500:
    case 521:
    case 538:
    case 768:
    case 782:
    case 786:
    case 791:
    case 928: return true;
    case 502: cueAt(0, kBeginSpell, true); return true;
    case 505: cueAt(0, "effect\\priest_suffragium.wav", false); return true;
    case 599: cueAt(5, kBeginSpell, false); return true;
    case 602:
        if (f >= 21) ForceStep(m_owner, kPhaseB, f);
        cueAt(20, "effect\\ef_hit6.wav", true);
        return true;
    case 777:
    case 779: Script456(id == 777 ? 2 : 3); return true;
    case 799:
        if (f == 6) PlayWaveAtListener("effect\\wl_stasis.wav");
        for (int k = 0; k < 6; ++k) Script365B(kThunderBalls[k], -10 - 4 * k, 3);
        return true;
    case 812: Script119(6); return true;
    case 512:
    case 835:
        if (InFrames(f, 20, 100)) {
            SetOwnerModifier(kPulseCopy);
            TintOwner(255, 255, 150);
        }
        return true;
    case 720: steadyTint(0, 10, 205, 205, 0); return true;
    case 733: steadyTint(0, 10, 155, 155, 255); return true;
    case 750:
        if (InFrames(f, 10, 40)) {
            if (f % 2 == 0) SetOwnerModifier(kTinted);
            TintOwner(155, 155, 255);
        }
        cueAt(0, "effect\\ac_concentration.wav", false);
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    case 805: {
        if (f % 5 <= 1) SetOwnerModifier(kTinted);
        // A fresh colour in every step, drawn red first.
        const int red = ActorRandom() % 256;
        const int green = ActorRandom() % 256;
        TintOwner(red, green, ActorRandom() % 256);
        if (f == 0) PlayWaveAtListener(kBeginSpell);
        Script805(25, "effect\\ring_white.tga", 0);
        Script805(45, "effect\\ring_white.tga", 0);
        return true;
    }
    case 886:
    case 936:
    case 937:
    case 938: {
        struct Colour {
            int red, green, blue;
        };
        const Colour c = id == 886 ? Colour{0, 0, 255}
                         : id == 936 ? Colour{255, 0, 0}
                         : id == 937 ? Colour{255, 255, 0}
                                     : Colour{80, 40, 0};
        ForceStep(m_owner, kPhaseA, f);
        if (InFrames(f, 0, 30)) SetOwnerModifier(kPulseCopy);
        steadyTint(0, 30, c.red, c.green, c.blue);
        return true;
    }
    case 934:
        if (InFrames(f, 10, 34) && f % 4 < 2) {
            SetOwnerModifier(kTinted);
            SetOwnerModifier(kPulseCopy);
        }
        return true;

    case 540:
        if (InFrames(f, 0, 15)) SetOwnerModifierArg(kNarrow, 45 - 3 * f);
        return true;
    case 542:
        if (InFrames(f, 0, 150)) SetOwnerModifierArg(kBlueGlow, f / 3);
        return true;
    case 543:
        // The glow rises to 25, holds and falls back from frame 151; the strength is written only with the bit.
        if (!InFrames(f, 0, 199) || !SetOwnerModifier(kBlueGlow)) return true;
        if (f <= 25) m_owner->m_lookColorLevel = static_cast<std::uint8_t>(f);
        else if (InFrames(f, 151, 175)) m_owner->m_lookColorLevel = static_cast<std::uint8_t>(175 - f);
        return true;
    case 544: SetOwnerModifierArg(kRedGlow, f <= 200 ? static_cast<int>(static_cast<float>(f) * 0.125f) : 25);
        return true;
    case 548:
    case 549:
        if (InFrames(f, 0, 16)) ForceGlow(m_owner, id == 548 ? kRedGlow : kBlueGlow, 3 * f);
        return true;
    case 550:
        if (InFrames(f, 31, 50)) ForceStep(m_owner, kPhaseB, f);
        return true;
    case 625:
    case 626:
        if (f % 4 == 0) SetOwnerModifierArg(id == 625 ? kBlueGlow : kRedGlow, 20);
        return true;
    case 655: SetOwnerModifierArg(kGreenCopies, f < 200 ? f : 200); return true;
    case 656:
        if (InFrames(f, 0, 39)) SetOwnerModifierArg(kGreenCopies, 200 - 5 * f);
        return true;
    case 667: SetOwnerModifierArg(kBlueCopies, f < 25 ? 8 * f : 200); return true;
    case 823:
        SetOwnerModifier(kFxBit100000);
        if (f == 1) PlayWaveAtListener("effect\\manhole.wav");
        return true;
    case 907:
        if (f % 4 < 2) SetOwnerModifier(kBlueCopies);
        return true;
    case 744:
        if (m_owner) m_owner->SetColor(50, -1, -1, -1);
        // The effect itself stays shown.
        m_visible = 1;
        cueAt(0, "effect\\assasin_cloaking.wav", false);
        return true;

    case 501:
    case 775:
        cueAt(0, kBeginSpell, true);
        // Only while the owner stands (the second also while in state 2).
        if (m_owner && (m_owner->m_state == 0 || (id == 775 && m_owner->m_state == 2)))
            TurnOwner(m_owner, SpinSpeed(f));
        return true;
    case 837: TurnOwner(m_owner, 12.0f, true); return true;
    case 890:
        if (InFrames(f, 0, 45)) TurnOwner(m_owner, WhirlSpeed(f));
        return true;
    default: return false;
    }
}
