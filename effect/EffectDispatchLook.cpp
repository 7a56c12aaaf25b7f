// The dispatcher's cases that tint their owner, set its drawing modifiers,
// turn it or play its motions, with the sounds and scripts that go with them.
#include "actor/ActorHost.h"
#include "actor/GameActor.h"
#include "effect/Effect.h"

namespace {

// Drawing modifier bits of the owner.
constexpr std::uint32_t kTinted = 0x1, kSideCopies = 0x2, kFxBit4 = 0x4, kPulseCopy = 0x8, kNarrow = 0x10,
                        kShiftA = 0x20, kTurn = 0x40, kShiftB = 0x80, kFxBit100 = 0x100, kFxBit200 = 0x200,
                        kWiden = 0x400, kFxBit800 = 0x800, kFxBit1000 = 0x1000, kFxBit2000 = 0x2000,
                        kBlueGlow = 0x4000, kFxBit8000 = 0x8000, kFxBit10000 = 0x10000, kFxBit20000 = 0x20000;

constexpr const char* kAlphaCenter = "effect\\alpha_center.tga";
constexpr const char* kStorm = "effect\\storm2.tga";

// Both ends count, so a window from 10 to 20 covers eleven steps.
bool InFrames(int frame, int first, int last) { return frame >= first && frame <= last; }

// The remainder is at most 254, so a random tint does not reach the full 255.
int RandomComponent() { return ActorRandom() % 255; }

// The owner's facing turned by the angle, wrapped once below 360.
void TurnOwner(CRenderObject* owner, float degrees) {
    // Callers pass m_owner unchecked and rely on this test.
    if (!owner) return;
    owner->m_angle += degrees;
    // One subtraction is enough for the steps used here, at most 30 degrees: 350 + 30 becomes 20.
    // A sum of exactly 360 is kept as it is.
    if (owner->m_angle > 360.0f) owner->m_angle -= 360.0f;
}

}  // namespace

// Runs one step of the ids that change how their owner looks. True means that the id is one of
// these, whatever the frame did; false leaves it to the caller. The result parameter is not
// touched, so it keeps the value the caller gave it.
bool CEffect::ProcessOwnerLookCase(bool& result) {
    (void)result;
    const int f = m_frame;
    // The sound of a case at its frame, after following the owner.
    auto soundAt = [this, f](int frame, const char* wave) {
        // The copy of the owner's place comes before the wave, so that the sound starts where the
        // owner is at this frame. Outside the frame neither happens, and m_pos stays as it was.
        if (f != frame) return;
        FollowOwner();
        PlayEffectWave(wave);
    };
    auto randomTint = [this] {
        // Red and green are drawn into locals first because C++ does not fix the order in which
        // arguments are evaluated. With one draw left in the call, the random sequence is used as
        // red, green, blue on each compiler.
        const int red = RandomComponent();
        const int green = RandomComponent();
        TintOwner(red, green, RandomComponent());
    };
    switch (m_effectId) {
    case 120:
        soundAt(0, "effect\\assasin_cloaking.wav");
        if (m_owner) m_owner->SetColor(50, -1, -1, -1);
        return true;
    case 375: SetOwnerModifier(kPulseCopy); return true;
    case 376:
        Script330(2);
        // The script runs in all steps, the look only in this window; many cases below are built
        // the same way.
        if (InFrames(f, 10, 20)) {
            SetOwnerModifier(kPulseCopy);
            TintOwner(255, 120, 50);
        }
        return true;
    case 377:
        soundAt(5, "effect\\mon_맹룡과강.wav");
        for (int i = 0; i < 8; ++i) Script366(kAlphaCenter, i, 2);
        if (InFrames(f, 5, 35)) SetOwnerModifier(kTinted);
        return true;
    case 378:
        Script378();
        if (InFrames(f, 55, 65)) {
            SetOwnerModifier(kTinted);
            TintOwner(100, 100, 255);
        }
        return true;
    case 379:
        // Red and green fall from 205 at frame 0 to 5 at frame 200 while blue stays full. A longer
        // window would need another formula, as the components would drop below zero after frame
        // 205.
        if (InFrames(f, 0, 200)) TintOwner(205 - f, 205 - f, 255);
        return true;
    case 380:
        soundAt(25, "effect\\매직 크래쉬.wav");
        // The shake falls on the first frame of the random tint, five frames after the sound.
        if (f == 30) Quake(true);
        if (InFrames(f, 30, 60)) {
            SetOwnerModifier(kTinted);
            randomTint();
        }
        return true;
    case 382: SetOwnerModifier(kFxBit4); return true;
    case 383:
        Script383();
        if (InFrames(f, 50, 80)) {
            SetOwnerModifier(kPulseCopy);
            // Fades from 150 at frame 50 to 90 at frame 80, two per step.
            TintOwner(2 * (125 - f), 2 * (125 - f), 250);
        }
        return true;
    case 384:
        soundAt(0, "effect\\소울 체인지.wav");
        Script384();
        return true;
    case 385:
        if (InFrames(f, 40, 70)) {
            SetOwnerModifier(kTinted);
            TintOwner(200, 150, 50);
        }
        return true;
    case 386:
        soundAt(0, "effect\\hunter_detecting.wav");
        for (int i = 0; i < 12; ++i) Script366(kAlphaCenter, i, 3);
        return true;
    case 387:
        if (f == 30) Quake(true);
        // Twenty-five steps of 30 degrees make 750, so the owner turns round twice and ends 30
        // degrees further on.
        if (InFrames(f, 30, 54)) TurnOwner(m_owner, 30.0f);
        // Blinks in step with the turn: set at frames 30 to 34, 40 to 44 and 50.
        if (InFrames(f, 30, 50) && f % 10 <= 4) SetOwnerModifier(kTinted);
        return true;
    case 388:
        soundAt(30, "effect\\샤프슈팅.wav");
        Script388();
        return true;
    case 389:
        Script389(0);
        soundAt(0, "effect\\윈드워크.wav");
        if (InFrames(f, 5, 25)) {
            SetOwnerModifier(kTinted);
            TintOwner(220, 250, 220);
        }
        return true;
    case 392: {
        soundAt(0, "effect\\kyrie_guard.wav");
        if (InFrames(f, 0, 29)) {
            // Three dark steps, then three bright ones: frames 0 to 2 give 100, frames 3 to 5 give
            // 250, and the pattern runs five times within the window.
            const int c = f % 6 > 2 ? 250 : 100;
            SetOwnerModifier(kPulseCopy);
            TintOwner(c, c, c);
        }
        // Stands outside the window, so the animation goes on after the flicker has ended.
        StepStr(0.0f, -80.0f, 0.0f);
        return true;
    }
    case 393:
        soundAt(30, "effect\\애로우 발칸.wav");
        Script393();
        return true;
    case 395:
        soundAt(0, "effect\\소울 체인지.wav");
        Script395();
        return true;
    case 396:
        SetOwnerModifier(kTinted);
        SetOwnerModifier(kPulseCopy);
        TintOwner(255, 89, 182);
        return true;
    case 399:
    case 400: {
        // The two ids share their steps and differ in the sound and its frame, the last script
        // argument and the blue of the tint.
        const bool first = m_effectId == 399;
        soundAt(first ? 0 : 22, first ? "effect\\헤드 크러쉬.wav" : "effect\\비트 조인트.wav");
        for (int i = 0; i < 6; ++i) Script366(kAlphaCenter, i, first ? 4 : 5);
        if (InFrames(f, 20, 50)) {
            SetOwnerModifier(kPulseCopy);
            TintOwner(255, 255, first ? 200 : 255);
        }
        return true;
    }
    case 401:
        if (f >= 20 && f <= 60 && f % 10 == 0) {
            // Passing the current frame makes the frame test inside soundAt succeed, so the wave
            // sounds at each of the frames 20, 30, 40, 50 and 60, together with the script.
            soundAt(f, "effect\\EF_NapalmBeat.wav");
            Script1(0);
        }
        return true;
    case 402:
        Script389(1);
        if (InFrames(f, 5, 65)) {
            SetOwnerModifier(kTinted);
            TintOwner(250, 250, 200);
        }
        return true;
    case 403:
        soundAt(25, "effect\\swordman_provoke.wav");
        if (InFrames(f, 0, 60)) randomTint();
        return true;
    case 408:
        soundAt(0, "effect\\EF_Blessing.wav");
        // Makes five calls per step, with k at 0, 9, 18, 27 and 36.
        for (int k = 0; k <= 36; k += 9) Script408("effect\\fire_ivy.bmp", k, 0);
        return true;
    case 409:
        soundAt(0, "effect\\메테오 어썰트.wav");
        if (InFrames(f, 0, 10)) {
            SetOwnerModifier(kTinted);
            TintOwner(255, 0, 255);
        }
        // Makes eight calls per step, with k from 0 to 315; 360 itself is left out.
        for (int k = 0; k < 360; k += 45) Script409(k);
        return true;
    case 413:
        soundAt(5, "effect\\T_내려찍기.wav");
        // The step counts from the start of the window, 0 at frame 17 up to 33 at frame 50.
        if (InFrames(f, 17, 50)) SetOwnerModifierStep(kShiftA, f - 17);
        return true;
    case 414:
        // Goes two at a time, from 0 to 34 over eighteen frames. The same bit is driven by 446 and
        // 466 with other ranges.
        if (InFrames(f, 0, 17)) SetOwnerModifierStep(kTurn, 2 * f);
        return true;
    case 415:
        soundAt(17, "effect\\EF_hit2.wav");
        soundAt(25, "effect\\EF_hit4.wav");
        // Has no last frame: the step keeps growing for as long as the effect runs.
        if (f >= 30) SetOwnerModifierStep(kShiftB, f - 30);
        return true;
    case 417:
        if (f <= 14) SetOwnerModifierStep(kFxBit100, f);
        else SetOwnerModifier(kFxBit100);
        return true;
    case 419: SetOwnerModifier(kFxBit200); return true;
    case 420:
    case 422: {
        const std::uint32_t bit = m_effectId == 420 ? kNarrow : kWiden;
        // Ramps the argument from 0 to 45, then goes on setting the bit without one. 421 and 423
        // pass 45 from their first step and so skip the ramp.
        if (f <= 45) SetOwnerModifierArg(bit, f);
        else SetOwnerModifier(bit);
        return true;
    }
    case 421: SetOwnerModifierArg(kNarrow, 45); return true;
    case 423: SetOwnerModifierArg(kWiden, 45); return true;
    // Grows with the frame and is held at 200 from there on.
    case 424: SetOwnerModifierArg(kFxBit800, f < 200 ? f : 200); return true;
    case 425:
        // The only case that writes its step at every step, set or not.
        if (f >= 30) {
            SetOwnerModifier(kFxBit1000);
            // Starts at 0 on frame 30. The value is stored in 16 bits, which holds frames up to
            // 32797.
            if (m_owner) m_owner->m_lookLevel = static_cast<std::int16_t>(f - 30);
        }
        return true;
    case 426:
    case 458: SetOwnerModifierStep(kFxBit2000, f); return true;
    case 427:
        // Runs from 50 to 199 over the first 150 frames, after which only the bit is set.
        if (f < 150) SetOwnerModifierStep(kFxBit800, f + 50);
        else SetOwnerModifier(kFxBit800);
        return true;
    case 432:
        soundAt(25, "effect\\T_전기.wav");
        Script432(0, 0);
        Script432(0, 180);
        return true;
    case 435:
    case 459:
    case 460:
    case 461:
    case 464:
    // The answer is passed straight on. It is true for all six ids as long as each of them has a
    // row in kWhirls, so a new id must be added in both places.
    case 465: return ProcessWhirlCase();
    case 438:
        soundAt(0, "effect\\T_마법반사.wav");
        Script438("effect\\cloud11.tga");
        return true;
    case 442: SetOwnerModifierArg(kFxBit8000, f); return true;
    case 444:
        soundAt(0, "effect\\T_효과음1.wav");
        Script444(0);
        Script444(45);
        return true;
    case 445:
        soundAt(30, "effect\\T_회피2.wav");
        // Starts at 1 on frame 36, not at 0.
        if (f >= 36) SetOwnerModifierStep(kFxBit10000, f - 35);
        return true;
    case 446:
        SetOwnerModifierArg(kFxBit20000, f);
        // Enters the turn part way, from 11 at frame 0 to 35 at frame 24.
        if (InFrames(f, 0, 24)) SetOwnerModifierStep(kTurn, f + 11);
        return true;
    case 449:
        if (f <= 50) SetOwnerModifierArg(kBlueGlow, f);
        else SetOwnerModifier(kBlueGlow);
        return true;
    case 457:
        if (f == 5) {
            soundAt(5, "effect\\T_날라차기.wav");
            StartOwnerMotion(27, 5);
        }
        // Puts the owner back to state 2 only if it is still in the 27 set at frame 5. If
        // something else has changed the state in the meantime, that state is left alone.
        if (f == 35 && m_owner && m_owner->m_state == 27) m_owner->m_state = 2;
        return true;
    case 462:
    case 463:
        if (f == 15) {
            soundAt(15, "effect\\T_회피.wav");
            // 462 has the sound and the script but leaves the owner's motion as it is. Unlike 457,
            // this case does not set the state back later.
            if (m_effectId == 463) StartOwnerMotion(37, 2);
        }
        Repeat(30, [this] { Script411("effect\\whitelight.tga", 1); });
        return true;
    case 466:
        soundAt(5, "effect\\T_돌려차기.wav");
        if (InFrames(f, 14, 49)) SetOwnerModifierStep(kTurn, f - 14);
        return true;
    case 474: SetOwnerModifier(kSideCopies); return true;
    case 488:
        soundAt(5, "effect\\T_안락한마법.wav");
        // Rises from 0 to 199, peaks at 200 on frame 200 and falls to 1 on frame 399. From 400 on
        // the bit is no longer set here, while the scripts go on.
        if (f < 200) SetOwnerModifierArg(kFxBit800, f);
        else if (f < 400) SetOwnerModifierArg(kFxBit800, 400 - f);
        Script488("effect\\ring_blue.tga", 4, 0);
        Script488("effect\\ring_blue.tga", 4, 1);
        return true;
    default: return false;
    }
}

// Runs one step of the six whirl ids from a table: sound, storm script, the two Script389 calls,
// then the owner's turn. False means that the id has no row.
bool CEffect::ProcessWhirlCase() {
    const int f = m_frame;
    struct Whirl {
        // Read only if the row has a wave; the silent rows hold -1.
        int id, soundFrame;
        const char* wave;
        int type;
        float turn;
        // Last frame, inclusive, at which the owner is turned. With -1 no frame from 0 on passes
        // the test, so those rows leave the facing alone.
        int lastTurnFrame;
    };
    static const Whirl kWhirls[] = {
        {435, 5, "effect\\T_회오리차기.wav", 0, 30.0f, 47}, {459, -1, nullptr, 1, 14.0f, 50},
        {460, 5, "frost_colossus_attack.wav", 6, 0.0f, -1}, {461, -1, nullptr, 3, 0.0f, -1},
        {464, 0, "effect\\REVERBERATION.wav", 11, 0.0f, -1}, {465, -1, nullptr, 2, 0.0f, -1},
    };
    for (const Whirl& w : kWhirls) {
        if (w.id != m_effectId) continue;
        if (w.wave && f == w.soundFrame) {
            FollowOwner();
            PlayEffectWave(w.wave);
        }
        Script435(kStorm, w.type);
        Script389(2);
        Script389(3);
        // For 435 the frames 0 to 47 give 48 turns of 30 degrees, 1440 in all, so the owner ends
        // facing as it began. For 459 it is 51 turns of 14, or 714, six short of two full rounds.
        if (f <= w.lastTurnFrame) TurnOwner(m_owner, w.turn);
        return true;
    }
    return false;
}

// Puts the owner into a state and starts a motion with it. The state is set on any owner, but the
// motion needs a CGameActor; for another type the cast gives null and only the state changes.
// Without an owner nothing happens. Setting the state back is up to the caller, as 457 does at
// frame 35.
void CEffect::StartOwnerMotion(int state, int motion) {
    if (!m_owner) return;
    m_owner->m_state = state;
    if (auto* actor = dynamic_cast<CGameActor*>(m_owner))
        actor->PlayMotionRange(96, motion, motion, 96, motion, 1, 25, 0);
}
