// The actor's three status words and the reactions to their changes, in order.
#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "session/Session.h"

namespace {

// The mount bits in the order their changes are announced.
constexpr int kMountBits[] = {19, 23, 24, 25, 26, 21, 22, 5, 15};

// The effects of the level aura, each ended once.
constexpr int kAuraEffects[] = {757, 880, 881, 200, 397, 398, 362, 362, 201, 202, 202};

}  // namespace

// One message goes out per table entry, so 362 and 202, which are listed twice, get two each.
void CGameActor::EndAuraEffects() {
    m_auraShown = 0;
    for (const int id : kAuraEffects) SendMsg(this, AM_END_EFFECT, id, 0, 0);
}

// Reads m_option, which SetStatus has already replaced, so it shows what the new option word asks
// for. The aura has no counterpart in HideAttachments, because SetStatus calls EndAuraEffects
// before each hide reaction.
void CGameActor::ShowAttachments() {
    if (HasCart(m_option)) SendMsg(this, AM_SHOW_CART, static_cast<std::intptr_t>(m_option), 0, 0);
    if (IsOptionCompanion(m_option)) SendMsg(this, AM_SHOW_COMPANION, 0, 0, 0);
    if (m_auraRequested) SendMsg(this, AM_AURA, 0, 0, 0);
}

void CGameActor::HideAttachments() {
    if (HasCart(m_option)) SendMsg(this, AM_HIDE_CART, 0, 0, 0);
    if (IsOptionCompanion(m_option)) SendMsg(this, AM_HIDE_COMPANION, 0, 0, 0);
}

// Serves both hiding and cloaking. Cloaking also clears m_visible and makes no smoke, even when
// announced.
void CGameActor::ReactToHide(bool set, bool announced, bool cloak) {
    CActorHost& host = ActorHost();
    if (set) {
        if (announced && !cloak) {
            SendMsg(this, AM_SMOKE, 0, 0, 0);
            if (m_baseJob != 25) LaunchEffect(16);
        }
        m_bodyVisible = 0;
        if (cloak) m_visible = 0;
        // The user's own actor, and others seen with privilege 7, keep their shadow, gauge and
        // effect 159 while hidden.
        if (!IsOwnActor() && !g_session.IsPrivileged(7)) {
            m_hasShadow = 0;
            if (cloak) {
                SendMsg(this, AM_HIDE_DUAL_GAUGE, 0, 0, 0);
                SendMsg(this, AM_END_EFFECT, 159, 0, 0);
            } else {
                SendMsg(this, AM_END_EFFECT, 159, 0, 0);
                SendMsg(this, AM_HIDE_DUAL_GAUGE, 0, 0, 0);
            }
        }
        HideAttachments();
    } else {
        if (announced && !cloak) {
            SendMsg(this, AM_SMOKE, 0, 0, 0);
            host.ClearUseItemPending();
        }
        m_bodyVisible = 1;
        if (cloak) m_visible = 1;
        if (!IsOwnActor()) m_hasShadow = 1;
        ShowAttachments();
    }
}

// Unlike ReactToHide, this makes no exception for the user's own actor. Privilege 8 keeps the body
// visible, though without its shadow.
void CGameActor::ReactToHide2(bool set) {
    if (set) {
        if (g_session.IsPrivileged(8)) {
            m_bodyVisible = m_visible = 1;
            m_hasShadow = 0;
        } else {
            SendMsg(this, AM_END_EFFECT, 159, 0, 0);
            m_bodyVisible = m_visible = m_hasShadow = 0;
        }
        HideAttachments();
    } else {
        m_bodyVisible = m_visible = m_hasShadow = 1;
        ShowAttachments();
    }
}

// Stores the new words, then reacts to option changes, the condition, the ailment bits and last
// the colour. The option and condition parts act on differences from the old values, while the
// ailment part runs on every call, so repeating the same ailment with announce set plays its
// sounds again.
void CGameActor::SetStatus(int condition, std::uint32_t option, std::uint32_t ailment, int announce) {
    const int oldCondition = m_condition;
    const std::uint32_t oldOption = m_option;
    // Stored before any reaction, because the attachment helpers read m_option and not the
    // parameter.
    m_condition = condition;
    m_option = option;
    m_ailment = ailment;
    const bool announced = announce != 0;
    CActorHost& host = ActorHost();
    const bool own = IsOwnActor();

    if ((OptionSightChanged(option, oldOption) && IsOptionSight(option)) ||
        (OptionSight2Changed(option, oldOption) && IsOptionSight2(option)))
        PlayActorWave("effect\\EF_Sight.wav");
    if (OptionHideChanged(option, oldOption)) {
        EndAuraEffects();
        ReactToHide(IsOptionHide(option), announced, false);
    }
    if (OptionCloakChanged(option, oldOption)) {
        EndAuraEffects();
        ReactToHide(IsOptionCloak(option), announced, true);
    }
    if (CartChanged(option, oldOption)) {
        // Hidden even when a cart remains, so a change from one cart to another removes the old
        // one before showing the new.
        SendMsg(this, AM_HIDE_CART, 0, 0, 0);
        if (HasCart(option)) SendMsg(this, AM_SHOW_CART, static_cast<std::intptr_t>(option), 0, 0);
    }
    if (OptionCompanionChanged(option, oldOption))
        SendMsg(this, IsOptionCompanion(option) ? AM_SHOW_COMPANION : AM_HIDE_COMPANION, 0, 0, 0);
    if (OptionCompanion2Changed(option, oldOption))
        SendMsg(this, IsOptionCompanion2(option) ? AM_SHOW_COMPANION2 : AM_HIDE_COMPANION2, 0, 0, 0);
    // One message is sent per changed bit, without naming the bit. Swapping one mount for another
    // sends both an on and an off message, in table order.
    for (const int bit : kMountBits)
        if (OptionBitChanged(option, oldOption, bit))
            SendMsg(this, OptionBit(option, bit) ? AM_MOUNT_ON : AM_MOUNT_OFF, 0, 0, 0);
    // Handled after the other two kinds of hiding, so when several change at once its visibility
    // flags are the ones that stay.
    if (OptionHide2Changed(option, oldOption)) {
        EndAuraEffects();
        ReactToHide2(IsOptionHide2(option));
    }

    // The old condition is cleaned up before the new one starts. Going from 2 to 1, the cleanup
    // releases the freeze and case 1 sets it again; the other way round, the actor would end up
    // unfrozen.
    if (condition != oldCondition) {
        switch (oldCondition) {
        case 1:
            PlayActorWave("_stone_explosion.wav");
            host.ClearUseItemPending();
            break;
        case 2:
            SendMsg(this, AM_HIDE_FREEZE_MARK, 0, 0, 0);
            SendMsg(this, AM_FREEZE_MARK_ONCE, 0, 0, 0);
            PlayActorWave("_frozen_explosion.wav");
            m_motionFrozen = 0;
            m_colorLocked = 0;
            m_motionFinished = 1;
            SetColor(-1, 255, 255, 255);
            host.ClearUseItemPending();
            break;
        case 3:
            SendMsg(this, AM_HIDE_STUN_MARK, 0, 0, 0);
            host.ClearUseItemPending();
            break;
        case 4:
            SendMsg(this, AM_HIDE_SLEEP_MARK, 0, 0, 0);
            host.ClearUseItemPending();
            break;
        case 7: SendMsg(this, AM_END_EFFECT_790, 0, 0, 0); break;
        default: break;
        }
        switch (condition) {
        case 1:
            m_motionFrozen = m_colorLocked = m_motionFinished = 1;
            SetColor(-1, 64, 64, 64);
            break;
        case 2:
            SendMsg(this, AM_SHOW_FREEZE_MARK, 0, 0, 0);
            m_motionFrozen = m_colorLocked = m_motionFinished = 1;
            SetColor(-1, 0, 128, 255);
            if (announced) PlayActorWave("_stonecurse.wav");
            break;
        case 3:
            SendMsg(this, AM_SHOW_STUN_MARK, 0, 0, 0);
            if (announced) PlayActorWave("_stun.wav");
            break;
        case 4: SendMsg(this, AM_SHOW_SLEEP_MARK, 0, 0, 0); break;
        case 6:
            m_colorLocked = 1;
            SetColor(-1, 128, 128, 128);
            break;
        case 7: SendMsg(this, AM_EFFECT_790, 0, 0, 0); break;
        default: break;
        }
    }

    // Either bit of 0x81 tints the actor, and 0x80 decides the shade: 0x01 alone gives green 128,
    // while 0x80 or both give 50.
    if (ailment & 0x81u) {
        m_colorLocked = 1;
        SetColor(-1, 255, (ailment & 0x80u) ? 50 : 128, 255);
        if (own) g_userPoisoned = 1;
        if (announced) {
            PlayActorWave("_poison.wav");
            if (own && !HasEffect(335)) LaunchEffect(335);
        }
    } else {
        // The flag still tells whether the user was poisoned before this call, so it has to be
        // read before it is cleared.
        if (own && g_userPoisoned) SendMsg(this, AM_END_EFFECT, 335, 0, 0);
        if (own) g_userPoisoned = 0;
    }
    // Comes after the poison tint, so with ailment 0x03 the final colour is 200, 50, 50.
    if (ailment & 0x02u) {
        SendMsg(this, AM_SHOW_CURSE_MARK, 0, 0, 0);
        m_colorLocked = 1;
        SetColor(-1, 200, 50, 50);
        if (announced) PlayActorWave("_curse.wav");
    } else {
        // Sent on each call without the bit, whether or not a mark was showing.
        SendMsg(this, AM_HIDE_CURSE_MARK, 0, 0, 0);
    }
    if (ailment & 0x04u) {
        if (announced) PlayActorWave("_silence.wav");
        SendMsg(this, AM_SHOW_EMOTION_MARK2, 0, 0, 0);
    } else {
        SendMsg(this, AM_HIDE_EMOTION_MARK2, 0, 0, 0);
    }
    SendMsg(this, (ailment & 0x20u) ? AM_SHOW_MSG_MARK : AM_HIDE_MSG_MARK, 0, 0, 0);
    if ((ailment & 0x08u) && announced) PlayActorWave("_confusion.wav");
    if (ailment & 0x10u) {
        if (own) g_userBlinded = 1;
        if (announced) {
            PlayActorWave("_blind.wav");
            if (own && !HasEffect(334)) LaunchEffect(334);
        }
    } else {
        if (own && g_userBlinded) SendMsg(this, AM_END_EFFECT, 334, 0, 0);
        if (own) g_userBlinded = 0;
    }

    // Applies even when the condition was already 0, so every such call releases a frozen motion.
    if (condition == 0) m_motionFrozen = 0;
    // 0x83 joins the tinting bits 0x81 and 0x02, and conditions 1, 2 and 6 are the ones with a
    // colour of their own. White returns only when none of them is left. Leaving condition 1 or 6
    // relies on this, as neither resets its colour above.
    if (!(ailment & 0x83u) && condition != 1 && condition != 2 && condition != 6) {
        m_colorLocked = 0;
        SetColor(-1, 255, 255, 255);
    }
    // Counts status calls for the user's actor: the first two only raise the counter, the third,
    // at 2, applies the state effects and raises it to 3, and later calls skip the block.
    if (own && g_stateEffectReapplyCount <= 2) {
        if (g_stateEffectReapplyCount == 2) ApplyStateEffects(this);
        ++g_stateEffectReapplyCount;
    }
}
