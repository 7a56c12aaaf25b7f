// Numbered status-effect states shown as carried effects, the level aura,
// and the repeated sight effects of option bits 0 and 13.
#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "session/tables/EffectLifeTable.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/SkillInfo.h"

namespace {

// The sight effects are launched again after their life in logic ticks.
constexpr int kSightEffect = 22;
constexpr int kSight2Effect = 33;

// States that end every effect X carried and launch one: (state, effect).
struct StateEffect {
    int state;
    // In kPreset166 this member holds the second preset value, not an effect id.
    int effect;
};
// A state listed in one of the three tables returns before the switch, so a case label for it
// would have no effect. States may share an effect: 87 and 235 both use 254, so the end of either
// one ends the effect for both.
constexpr StateEffect kRelaunch[] = {
    {87, 254},  {235, 254}, {107, 368}, {464, 368}, {113, 382}, {122, 396}, {123, 394}, {153, 419},
    {198, 601}, {200, 604}, {201, 604}, {207, 617}, {263, 586}, {328, 788}, {330, 755}, {351, 789},
    {358, 752}, {422, 823}, {433, 453}, {437, 940}, {360, 744}, {379, 744},
};
// States whose effect 166 carries a preset (state, value).
constexpr StateEffect kPreset166[] = {{2, 130}, {161, 130}, {25, 128}, {188, 128}, {31, 169}, {68, 250}};
// States that end one and launch one, on only (state, effect).
constexpr StateEffect kOnceOnly[] = {{439, 865}, {441, 867}, {451, 871}, {452, 873}, {453, 875}};

}  // namespace

// The loop relies on each message taking one effect out of what HasEffect reports before SendMsg
// returns; otherwise it would not finish. The message passes through SendMsg of this class to the
// effect carrier.
void CGameActor::EndAll(int effectId) {
    while (HasEffect(effectId)) SendMsg(this, AM_END_EFFECT, effectId, 0, 0);
}

// Sends a single end message without asking whether the effect is carried, so further copies are
// not looked for.
void CGameActor::EndOnce(int effectId) { SendMsg(this, AM_END_EFFECT, effectId, 0, 0); }

void CGameActor::Relaunch(int effectId) {
    // Ending comes first, because the loop would otherwise also end the effect just launched.
    EndAll(effectId);
    LaunchEffect(effectId);
}

// AM_EFFECT_STATE leads here with the state in v1, the on flag in v2 and the value in v3. The
// tables are tried in turn, then the switch; a state found in neither changes nothing. Only state
// 339 reads the value.
void CGameActor::OnEffectState(int state, bool on, int value) {
    CActorHost& host = ActorHost();
    const bool own = IsOwnActor();
    // LaunchEffect can give null, so the preset is sent only when there is an effect to receive
    // it.
    const auto preset = [this](int effect, int a, int b) {
        if (CSceneObject* e = LaunchEffect(effect)) e->SendMsg(this, AM_EFFECT_PRESET, a, b, 0);
    };
    // State 107 switched on ends every 368 and launches a new one; switched off it just ends them.
    for (const StateEffect& s : kRelaunch)
        if (s.state == state) return on ? Relaunch(s.effect) : EndAll(s.effect);
    for (const StateEffect& s : kPreset166)
        if (s.state == state) {
            // Effect 166 is shared by these states and by state 86, so whichever was shown before
            // is ended first, for on and off alike. State 31 switched on then sends the preset
            // 0xFFFF, 169.
            EndAll(166);
            if (on) preset(166, 0xFFFF, s.effect);
            return;
        }
    for (const StateEffect& s : kOnceOnly)
        if (s.state == state) {
            // Switching one of these states off leaves its effect alone.
            if (on) {
                EndOnce(s.effect);
                LaunchEffect(s.effect);
            }
            return;
        }
    switch (state) {
    case 29:
        if (on) {
            m_stateLocked = 1;
            SetAction(64, 4, 1);
            m_motionFrozen = 1;
        } else {
            // The lock and the state fields are cleared before SetState(0). AM_RESURRECTION resets
            // m_state, m_isDead and m_pickable in the same way before its own call.
            m_stateLocked = 0;
            m_state = 0;
            m_isDead = 0;
            m_pickable = 1;
            SetState(0);
            m_motionFrozen = 0;
        }
        break;
    case 34:
        // The overlay covers the player's screen and not the actor, so the states of other actors
        // must leave it alone.
        if (own) host.SetScreenOverlay(on ? 10000 : 0, on ? 2 : 0);
        break;
    case 86:
        EndAll(203);
        EndAll(166);
        if (on) {
            LaunchEffect(203);
            preset(166, 0xFFFE, 128);
        }
        break;
    // Ends what state 433 launched through kRelaunch, whether this state goes on or off.
    case 95: EndAll(453); break;
    case 110:
    case 473: EndAll(375); break;
    case 97:
        if (on) {
            // Effect 655 is held at most once from here. When the state ends, 656 follows it, but
            // only if 655 was really carried, so a repeated off message shows nothing.
            if (!HasEffect(655)) LaunchEffect(655);
        } else if (HasEffect(655)) {
            EndAll(655);
            LaunchEffect(656);
        }
        break;
    case 103:
        EndAll(367);
        EndAll(474);
        if (on) {
            LaunchEffect(367);
            LaunchEffect(474);
        }
        break;
    case 105:
    case 434: {
        const int effect = state == 105 ? 369 : 879;
        EndOnce(effect);
        if (on) LaunchEffect(effect);
        break;
    }
    case 121:
        EndOnce(395);
        // Effect 396 also belongs to state 122 in kRelaunch, so the two states replace each
        // other's effect.
        EndAll(396);
        if (on) LaunchEffect(396);
        break;
    case 133:
        // Effect 443 is launched only when 442 is carried, so the question must be asked before
        // 442 is ended.
        if (HasEffect(442)) LaunchEffect(443);
        EndOnce(442);
        break;
    case 134:
        PlayActorWave("effect\\T_\xBA\xAE\xC6\xA8\xB1\xE8.wav");
        LaunchEffect(426);
        if (HasEffect(442)) EndOnce(442);
        break;
    case 149:
    case 160:
        if (own) host.SetWeatherDim(on);
        // Both states set the dimming, but only the end of state 149 also ends effect 424.
        if (state == 149 && own && !on) EndAll(424);
        break;
    case 152:
        if (own) {
            const int level = g_session.GetSkill(441).m_level;
            // The level picks one of the effects 475 to 484; level 3 gives 477. Level 0 has to be
            // kept out, because 474 is an effect of state 103. The HasEffect test stops the same
            // level from being launched and sounded twice.
            if (level >= 1 && level <= 10 && !HasEffect(474 + level)) {
                LaunchEffect(474 + level);
                LaunchEffect(487);
                host.PlayWave("effect\\_blind.wav", C3dVector{0.0f, -100.0f, 0.0f});
            }
        }
        break;
    case 159:
        if (on) LaunchEffect(546);
        break;
    case 165:
    case 166:
    case 167:
    case 232:
        EndAll(418);
        EndAll(544);
        if (on) {
            LaunchEffect(418);
            LaunchEffect(544);
        }
        break;
    case 264:
        if (own) host.SetScreenOverlay(1, 1);
        break;
    case 277:
    case 278:
    case 279:
    case 280:
    case 281: {
        // The order must match the case labels: state 279 gives index 2, "HP UP!". A further state
        // needs both a label and an entry, or the index runs past the array.
        static const char* const kSayings[] = {"FLEE UP!", "ATK UP!", "HP UP!", "SP UP!", "DEX UP!"};
        SendMsg(this, AM_SAY, reinterpret_cast<std::intptr_t>(kSayings[state - 277]), 0, 0);
        LaunchEffect(456);
        break;
    }
    case 334:
        EndAll(792);
        if (on) preset(792, 0xFFFF, 792);
        break;
    case 339:
        // A value outside 1 to 10 is dropped before anything is ended, so the effect already shown
        // stays.
        if (on && (value < 1 || value > 10)) break;
        // The value shown before is not remembered, so all ten candidates are ended. Value 4 then
        // launches 761.
        for (int effect = 758; effect <= 767; ++effect) EndOnce(effect);
        if (on) LaunchEffect(757 + value);
        break;
    case 350:
        EndAll(833);
        if (on)
            if (CSceneObject* e = LaunchEffect(833)) {
                float distance = 2.0f;
                // The address of a local is passed, so it is valid only while this call runs.
                e->SendMsg(this, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&distance), 0, 0);
            }
        break;
    case 363:
    case 364:
    case 365:
    case 366:
    case 367:
        if (!on)
            for (const int effect : {735, 736, 737, 738})
                if (HasEffect(effect)) {
                    // Ends the first of the four that is carried and stops, so one message ends at
                    // most one effect.
                    EndOnce(effect);
                    break;
                }
        break;
    case 394:
        // Effect 819 is ended once for each 809 found, so the two go in pairs.
        while (HasEffect(809)) {
            EndOnce(809);
            EndOnce(819);
        }
        if (on) LaunchEffect(809);
        break;
    case 405:
        if (on && !HasEffect(909)) LaunchEffect(909);
        break;
    case 416:
    case 417: {
        const int c = on ? 64 : 255;
        m_motionFrozen = m_colorLocked = on ? 1 : 0;
        SetColor(-1, c, c, c);
        break;
    }
    // HandleMarkMsg takes these messages and changes the actor's state along with the mark.
    case 435: SendMsg(this, on ? AM_SHOW_SLEEP_MARK : AM_HIDE_SLEEP_MARK, 0, 0, 0); break;
    case 445:
        if (!IsPlayerJob(GetJob())) break;
        EndAll(925);
        if (on) preset(925, 0xFFFF, 925);
        break;
    default: break;
    }
}

void CGameActor::ShowAura() {
    // The value 99 marks an aura as launched. While the actor is hidden or cloaked only the
    // request is noted and m_auraShown is left alone, so a later call can still launch it.
    if (m_auraShown == 99 || IsOptionHide2(m_option) || IsOptionHide(m_option) || IsOptionCloak(m_option)) {
        m_auraRequested = 1;
        return;
    }
    m_auraShown = 99;
    const int job = GetJob();
    const bool full = ActorHost().ShowsAura();
    const auto launch = [this](std::initializer_list<int> ids) {
        // An id may be listed twice on purpose of two copies: {362, 362} launches the effect two
        // times.
        for (const int id : ids) LaunchEffect(id);
    };
    // This range lies above 4000, so it must be tested before the next branch, which would take
    // it.
    if (job >= 4054 && job <= 4112) {
        if (full) launch({757, 880, 881});
        else launch({757});
    } else if (job > 4000 || job == 23) {
        if (full) launch({362, 362, 397, 398});
        else launch({362, 362});
    } else if ((job >= 1324 && job <= 1363) || job == 1732 || (job >= 1938 && job <= 1955)) {
    } else if (job >= 1638 && job <= 1663 && full) {
        // Without the full aura these jobs fall through to the last branch, which launches the
        // same pair; so they never get 200 and 201.
        launch({362, 362});
    } else if (job < 1638) {
        if (full) launch({202, 202, 200, 201});
        else launch({202, 202});
    } else {
        if (full) launch({362, 362, 200, 201});
        else launch({362, 362});
    }
    m_auraRequested = 1;
}

void CGameActor::ProcessSightEffects() {
    if (ActorHost().LogicTicks() > 0 && m_lookReset == 1) {
        m_lookFlags = 0;
        m_lookReset = 0;
    }
    if (IsZeroFlag(m_option)) {
        // Sets the counter high while no option is set, so that an effect with a life of up to
        // 36000 starts on the first call after its bit appears.
        m_sightCounter = 36000;
        return;
    }
    const auto sight = [this](int effect) {
        // The counter restarts even if the launch gives null, so the next try waits for a whole
        // life.
        m_sightCounter = 0;
        // The preset runs from 1 to 10 with the clock: at 1000 ms, 1000 / 16 is 62, the remainder
        // by 10 is 2, and the value sent is 3.
        if (CSceneObject* e = LaunchEffect(effect))
            e->SendMsg(this, AM_EFFECT_PRESET, static_cast<std::intptr_t>(NowMs() / 16 % 10 + 1), 0, 0);
    };
    if (IsOptionSight(m_option) && m_sightCounter >= EffectLifeOf(kSightEffect)) sight(kSightEffect);
    if (IsOptionSight2(m_option) && m_sightCounter >= EffectLifeOf(kSight2Effect)) sight(kSight2Effect);
    // Counts calls, not time, so the effect lives hold only if this method runs once per logic
    // tick.
    ++m_sightCounter;
}
