// What is shown over an actor besides its own sprite: kept and one-shot
// attached sprites, balloons, the text balloon and the one-bar gauge, and
// how the boxes follow the actor.
#include <algorithm>

#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/GameActor.h"
#include "actor/world/AttachedSprite.h"
#include "engine/render/Renderer.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/UIMessages.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UISingleBarGauge.h"
#include "actor/UITitleBox.h"

namespace {

constexpr std::uint32_t kSayMs = 5000;
constexpr int kSayLineBytes = 35;

// Without a renderer the sizes fall back to 640 by 480, and Scaled then returns its argument
// unchanged. On a screen of 960 lines Scaled(81) is 162.
int ScreenHeight() { return g_renderer ? g_renderer->GetHeight() : 480; }
int ScreenWidth() { return g_renderer ? g_renderer->GetWidth() : 640; }
// A height of the 480-line screen in this screen's lines.
int Scaled(int lines) { return ScreenHeight() * lines / 480; }

// The cart kind of a whole option word.
int CartKind(std::uint32_t option, int job) {
    const bool baby = job == 4028 || job == 4033 || job == 4041;
    // The whole word is compared, not single bits: 8 together with any other bit matches no case
    // and gives kind 1.
    switch (option) {
    case 8: return job == 23 ? 21 : job == 4045 ? 30 : baby ? 25 : 1;
    case 128: return baby ? 26 : 16;
    case 256: return baby ? 27 : 17;
    case 512: return baby ? 28 : 18;
    case 1024: return baby ? 29 : 19;
    default: return 1;
    }
}

int CompanionKind(int job) {
    switch (job) {
    case 4012: return 23;
    case 4034: return 24;
    case 4050: return 32;
    case 4051: return 33;
    case 4052: return 34;
    default: return 14;
    }
}

int Companion2Kind(int job) {
    if (job == 4056 || job == 4062 || job == 4084 || job == 4085) return 35;
    if (job == 4098 || job == 4111) return 42;
    // No sprite for this job; AM_SHOW_COMPANION2 tests for a negative kind before it shows
    // anything.
    return -1;
}

int Clamp(int v, int low, int high) { return v < low ? low : v > high ? high : v; }

}  // namespace

void CGameActor::RemoveBoxes() {
    // The list holds the addresses of the fields, so each one is cleared along with its window and
    // a second call finds nothing to remove.
    for (UIWindow** box : {&m_sayWnd, &m_chatRoomWnd, &m_signWnd, &m_gaugeWnd, &m_signWnd2, &m_emblemWnd, &m_battleMarkWnd})
        if (*box) {
            windowMgr.RemoveWindow(*box);
            *box = nullptr;
        }
}

void CGameActor::Attach(CAttachedSprite* sprite) {
    // Null is accepted, so callers can hand over the result of a create call without testing it.
    if (!sprite) return;
    // AM_DETACH looks sprites up in this list, so the sprite is entered before it hears of the
    // attachment.
    m_attached.push_back(sprite);
    sprite->SendMsg(this, AM_ATTACH, 0, 0, 0);
}

void CGameActor::ShowKept(CAttachedSprite*& field, int kind) {
    // A field holds one sprite at a time: showing again does nothing, even with another kind. If
    // creation gave null, the field stays empty and the next request tries again.
    if (field) return;
    field = ActorHost().CreateAttachedSprite(kind, m_pos, m_id);
    Attach(field);
}

void CGameActor::HideKept(CAttachedSprite*& field) {
    if (!field) return;
    CAttachedSprite* sprite = field;
    // The field is cleared before the sprite is told to end, so the mark can be shown again at
    // once and an AM_DETACH in reply finds no field to clear. The entry in m_attached stays until
    // that message comes.
    field = nullptr;
    sprite->SendMsg(this, AM_END, 0, 0, 0);
}

// No field remembers the sprite, so several of one kind can be attached together and none can be
// hidden by a message here.
void CGameActor::ShowOnce(int kind) { Attach(ActorHost().CreateAttachedSprite(kind, m_pos, m_id)); }

void CGameActor::Say(const char* text, std::uint32_t colour) {
    // Empty text leaves a balloon that is already open untouched, along with its time.
    if (!text || !*text) return;
    // New text restarts the time, so a balloon in use stays for another full span.
    m_sayTime = NowMs();
    if (!m_sayWnd) {
        auto* balloon = new UIBalloonText;
        balloon->Create(8, 8);
        windowMgr.AddWindowAtBack(balloon);
        m_sayWnd = balloon;
    }
    auto* balloon = static_cast<UIBalloonText*>(m_sayWnd);
    balloon->m_style = static_cast<std::int16_t>(IsOwnActor() ? g_session.m_signBoxStyle : m_signStyle);
    // The call names the base class, so an override of SetText is bypassed. The width and height
    // read below depend on this text, so they must be taken afterwards.
    balloon->UIStaticText::SetText(text, kSayLineBytes);
    // Colour 0 means no choice: a balloon that is used again keeps its last colour.
    if (colour) balloon->m_textColor = colour;
    m_sayWidth = balloon->m_w;
    m_sayHeight = balloon->m_h;
    balloon->Move(m_screenX - m_sayWidth / 2, m_screenY - Scaled(110));
}

void CGameActor::UpdateAttachedWindows() {
    const std::uint32_t now = NowMs();
    // The height above the actor follows both screen and depth: on 960 lines with a depth scale of
    // 0.5 it is 81.
    const float h = static_cast<float>(Scaled(81)) * m_depthScale;
    if (m_sayWnd) {
        // The unsigned difference stays right when the millisecond clock wraps round to zero.
        if (now - m_sayTime < kSayMs) {
            const int x = m_screenX - m_sayWidth / 2;
            const int y = m_screenY - static_cast<int>(h) - m_sayHeight;
            // The balloon is kept on the screen, with up to 3 pixels allowed past each edge. The
            // other boxes simply follow the actor.
            m_sayWnd->Move(Clamp(x, -3, ScreenWidth() - m_sayWnd->m_w + 3),
                           Clamp(y, -3, ScreenHeight() - m_sayWnd->m_h + 3));
        } else {
            windowMgr.RemoveWindow(m_sayWnd);
            m_sayWnd = nullptr;
        }
    }
    const int top = m_screenY - static_cast<int>(h);
    // Half of the 140 pixel width centres the box over the actor.
    if (m_chatRoomWnd) m_chatRoomWnd->Move(m_screenX - 70, top - 17);
    for (UIWindow* sign : {m_signWnd, m_signWnd2})
        if (sign) sign->Move(m_screenX - 70, top - 34);
    if (m_gaugeWnd) {
        if (now > m_gaugeEndTime) {
            // The gauge is closed through its message and not directly, so that the host hears of
            // it for the user's own actor. That handler clears m_gaugeWnd, which must not be used
            // after this in the same pass.
            SendMsg(this, AM_HIDE_GAUGE, 0, 0, 0);
            // State 8 ends with the gauge; an actor that has moved on to another state keeps it.
            if (m_state == 8) SetState(0);
        } else {
            m_gaugeWnd->Move(m_screenX - 30, top);
            int total = static_cast<int>(m_gaugeEndTime - m_gaugeStartTime);
            if (total < 0) total = 1;
            const int done = static_cast<int>(now - m_gaugeStartTime);
            // The value is capped at the total, so the bar cannot run past its end.
            static_cast<UISingleBarGauge*>(m_gaugeWnd)->SetValue(std::min(total, done), total);
        }
    }
}

void CGameActor::ShowPartyMark(std::uint32_t accountId) {
    if (!ActorHost().ShowsPartyMarks()) return;
    if (!g_session.IsPartyMember(static_cast<int>(accountId), false)) return;
    // Repeated calls leave the effect already carried in place and do not stack a second one.
    if (!HasEffect(160)) LaunchEffect(160);
}

// True means handled, and SendMsg then stops. It is returned even when nothing changed, such as
// for a mark already shown.
bool CGameActor::HandleMarkMsg(CSceneObject* sender, int message, std::intptr_t v1, std::intptr_t v2) {
    CActorHost& host = ActorHost();
    switch (message) {
    case AM_SHOW_CART: {
        const auto option = static_cast<std::uint32_t>(v1);
        // Hiding is judged by the actor's current option, while the kind of cart comes from the
        // option in the message.
        if (IsOptionHide(m_option) || IsOptionCloak(m_option) || m_cart) return true;
        ShowKept(m_cart, CartKind(option, GetJob()));
        return true;
    }
    case AM_HIDE_CART:
    // Carts and the second companion share m_cart, so either hide message removes whichever is
    // there, and one cannot be shown over the other.
    case AM_HIDE_COMPANION2: HideKept(m_cart); return true;
    case AM_SHOW_EMOTION_MARK: ShowKept(m_emotionMark, 2); return true;
    case AM_HIDE_EMOTION_MARK: HideKept(m_emotionMark); return true;
    case AM_SHOW_FREEZE_MARK: ShowKept(m_freezeMark, 3); return true;
    case AM_HIDE_FREEZE_MARK:
    case AM_HIDE_FREEZE_MARK_B: HideKept(m_freezeMark); return true;
    case AM_FREEZE_MARK_ONCE: ShowOnce(4); return true;
    case AM_SMOKE: ShowOnce(5); return true;
    case AM_SHOW_CURSE_MARK: ShowKept(m_curseMark, 6); return true;
    case AM_HIDE_CURSE_MARK: HideKept(m_curseMark); return true;
    case AM_SHOW_SLEEP_MARK:
        ShowKept(m_sleepMark, 7);
        SetState(10);
        return true;
    case AM_HIDE_SLEEP_MARK:
        // Without a mark there is nothing to undo. Going on would put the actor back into
        // m_prevState though it had not been asleep.
        if (!m_sleepMark) return true;
        HideKept(m_sleepMark);
        SetState(m_prevState);
        return true;
    case AM_SHOW_STUN_MARK: ShowKept(m_stunMark, 8); return true;
    case AM_HIDE_STUN_MARK: HideKept(m_stunMark); return true;
    case AM_SHOW_EMOTION_MARK2: ShowKept(m_emotionMark2, 9); return true;
    case AM_HIDE_EMOTION_MARK2: HideKept(m_emotionMark2); return true;
    case AM_SHOW_MSG_MARK: ShowKept(m_msgMark, 10); return true;
    case AM_HIDE_MSG_MARK: HideKept(m_msgMark); return true;
    case AM_SHOW_MSG_MARK2: ShowKept(m_msgMark2, 11); return true;
    case AM_HIDE_MSG_MARK2: HideKept(m_msgMark2); return true;
    case AM_MSG_MARK_ONCE: ShowOnce(12); return true;
    case AM_MSG_MARK_ONCE2: ShowOnce(13); return true;
    case AM_BLUE_MSG_ONCE: ShowOnce(22); return true;
    case AM_SHOW_COMPANION:
        if (!m_companion) {
            ShowKept(m_companion, CompanionKind(GetJob()));
            // The delay is set once, on a newly made sprite; the inner test covers a creation that
            // gave null.
            if (m_companion) m_companion->m_motionDelay = 6.0f;
        }
        return true;
    case AM_HIDE_COMPANION: HideKept(m_companion); return true;
    case AM_SHOW_CURSOR_MARK: ShowKept(m_cursorMark, 31); return true;
    case AM_HIDE_CURSOR_MARK: HideKept(m_cursorMark); return true;
    case AM_SHOW_COMPANION2:
        if (const int kind = Companion2Kind(GetJob()); kind >= 0) ShowKept(m_cart, kind);
        return true;
    case AM_EMOTION: {
        const int number = static_cast<int>(v1);
        if (number == 34) {
            // Emotion 34 is kept in a field and shown once at a time; other numbers are attached
            // anew on each message.
            if (m_keptEmotion34) return true;
            m_keptEmotion34 = host.CreateEmotion(m_pos, 34, m_id);
            Attach(m_keptEmotion34);
        } else {
            Attach(host.CreateEmotion(m_pos, number, m_id));
        }
        return true;
    }
    case AM_HIDE_KEPT_EMOTION:
        if (m_keptEmotion34) host.DeleteWorldObject(m_keptEmotion34);
        return true;
    case AM_SHOW_BALLOON:
        if (host.ShowsBalloons()) Attach(host.CreateMsgBalloon(m_pos, static_cast<std::uint32_t>(v1), m_id));
        return true;
    case AM_DETACH: {
        const auto it = std::find(m_attached.begin(), m_attached.end(), sender);
        // A null sender, or one that is not in the list, is ignored, so a repeated detach does no
        // harm.
        if (!sender || it == m_attached.end()) return true;
        m_attached.erase(it);
        // Every kept field must be listed here. One left out would go on pointing at a sprite that
        // has left, and ShowKept would refuse to make a new one.
        CAttachedSprite** fields[] = {&m_companion, &m_cart,         &m_emotionMark, &m_freezeMark,
                                      &m_curseMark, &m_sleepMark,    &m_stunMark,    &m_emotionMark2,
                                      &m_msgMark,   &m_msgMark2,     &m_keptEmotion34, &m_cursorMark};
        for (CAttachedSprite** field : fields)
            if (*field && static_cast<CSceneObject*>(*field) == sender) {
                *field = nullptr;
                // ShowKept and the emotion case each store a new sprite in a single field, so the
                // search can end at the first match.
                break;
            }
        return true;
    }
    case AM_SAY: Say(reinterpret_cast<const char*>(v1), static_cast<std::uint32_t>(v2)); return true;
    case AM_SHOW_CHATROOM:
    case AM_SHOW_SIGN:
    case AM_SHOW_SIGN2: {
        // A reference to the member is chosen, so the window made below is stored in the right
        // field.
        UIWindow*& box = message == AM_SHOW_CHATROOM ? m_chatRoomWnd : message == AM_SHOW_SIGN ? m_signWnd : m_signWnd2;
        if (!box) {
            box = message == AM_SHOW_CHATROOM ? static_cast<UIWindow*>(new UIChatRoomTitleBox)
                                              : new UIShopTitleBox(message == AM_SHOW_SIGN ? 0 : 1);
            box->Create(140, 34);
            windowMgr.AddWindow(box);
        }
        // Sent to an open box as well, so a repeated message renews its contents without making a
        // second window.
        box->SendMsg(nullptr, UM_SETWNDINFO, v1, m_signStyle, 0, 0);
        if (message != AM_SHOW_CHATROOM) box->SendMsg(nullptr, UM_SETNAID, m_id, 0, 0, 0);
        box->Move(m_screenX - 70, m_screenY - Scaled(110));
        return true;
    }
    case AM_HIDE_CHATROOM:
    case AM_HIDE_SIGN:
    case AM_HIDE_SIGN2: {
        UIWindow*& box = message == AM_HIDE_CHATROOM ? m_chatRoomWnd : message == AM_HIDE_SIGN ? m_signWnd : m_signWnd2;
        if (box) windowMgr.RemoveWindow(box);
        box = nullptr;
        return true;
    }
    case AM_SHOW_GAUGE: {
        const std::uint32_t now = NowMs();
        // A gauge already open is kept, and only its times start again.
        if (!m_gaugeWnd) {
            auto* gauge = new UISingleBarGauge;
            gauge->Create(60, 6);
            gauge->Move(m_screenX - 30, m_screenY - static_cast<int>(static_cast<float>(Scaled(81)) * m_depthScale));
            windowMgr.AddWindowAtBack(gauge);
            m_gaugeWnd = gauge;
        }
        m_gaugeEndTime = now + static_cast<std::uint32_t>(v1);
        m_gaugeStartTime = now;
        return true;
    }
    case AM_HIDE_GAUGE:
        if (m_gaugeWnd) {
            windowMgr.RemoveWindow(m_gaugeWnd);
            m_gaugeWnd = nullptr;
            // The host is told only if a gauge was open, so a second hide message is not reported.
            if (IsOwnActor()) host.OnOwnGaugeClosed();
        }
        return true;
    default: return false;
    }
}
