// Name labels beside the actor or ground item under the mouse and the
// target, the two captions while a skill is aimed, the notice caption's end
// and the user's own gauge under the user player.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "actor/GameActor.h"
#include "actor/player/UserPlayer.h"
#include "actor/world/GroundItem.h"
#include "app/config/ClientInfo.h"
#include "app/config/MsgStringTable.h"
#include "game/GameInputKeys.h"
#include "game/GameMode.h"
#include "session/GameOptionFlags.h"
#include "game/World.h"
#include "platform/time/Clock.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "ui/UIWindowMgr.h"
#include "ui/controls/UIBalloonText.h"
#include "ui/controls/UINameLabel.h"
#include "ui/controls/UIVerticalNameLabel.h"

namespace {
constexpr int kWarpPortalJob = 45;
constexpr std::uint32_t kOperatorColour = 0x00FFFF;
constexpr std::uint32_t kMarkedColour = 0x6A6DEE;
constexpr std::uint32_t kNpcColour = 0xF7B895;
constexpr std::uint32_t kMonsterColour = 0xC3C3FF;
constexpr std::uint32_t kPlainColour = 0xFFFFFF;
constexpr std::uint32_t kItemColour = 0x95EFFF;
constexpr std::uint32_t kStaffColour = 0x0000FF, kStaffOutline = 0x646464;
constexpr std::uint32_t kStrongMonsterColour = 0x0000FF;
constexpr std::uint32_t kWeakMonsterColour = 0x9B9B9B;
constexpr std::uint32_t kCaptionColour = 0x32FF32;
constexpr int kCaptionLineWidth = 35;
constexpr std::uint32_t kNoticeLife = 20000;
constexpr int kStaffService = 12;

// Both ranges include their ends. Job 45, the warp portal, lies just below the first; 1000 and
// jobs from 4000 up are in neither and fall through to the plain colour in GetNameColor.
bool IsNpcJob(int job) { return job >= 46 && job <= 999; }
bool IsMonsterJob(int job) { return job >= 1001 && job <= 3999; }

// The staff accounts of service 12 whose names show in the staff colour.
bool IsStaffAccount(std::uint32_t id) {
    static const std::uint32_t kIds[] = {1610001, 1610002, 1610003, 1610004, 1610006,
                                         1610007, 1610009, 1610010, 1610011, 1610012};
    return g_serviceType == kStaffService && std::find(std::begin(kIds), std::end(kIds), id) != std::end(kIds);
}

void Colour(UIStaticText* label, std::uint32_t colour, std::uint32_t outline) {
    label->m_textColor = colour;
    label->m_shadowColor = outline;
}

// The window manager holds the caption from here on, so it is taken away through RemoveCaption,
// not deleted directly.
UIBalloonText* MakeCaption() {
    auto* caption = new UIBalloonText();
    caption->Create(8, 8);
    windowMgr.AddWindow(caption);
    return caption;
}

// Takes the address of the pointer so that it can be nulled with the removal. A null pointer is
// accepted, which lets UpdateNameBalloons call this on each pass without an aimed skill.
void RemoveCaption(UIBalloonText** slot) {
    if (*slot) windowMgr.RemoveWindow(*slot);
    *slot = nullptr;
}

// The returned text may point into keep, so the caller's string must outlive its use. The fixed
// captions leave keep untouched.
const char* AimCaptionText(int skillId, std::string* keep) {
    switch (skillId) {
    case 10000: return "Capture Monster";
    case 20000: return "Please Marry Me";
    case 20001: return "Be my Baby";
    default: break;
    }
    // Both ends count: 291 and 303 give the question marks, while 304 is looked up by name.
    if (skillId >= 291 && skillId <= 303) return "????";
    *keep = GetSkillNameFromScript(skillId);
    return keep->c_str();
}
}  // namespace

// A shared record of four empty strings that lives as long as the program, so the reference stays
// valid. FillActorLabel reads an empty first string as a name that has not arrived.
const std::vector<std::string>& CGameMode::GetEmptyNameRecord() {
    static const std::vector<std::string> empty(4);
    return empty;
}

// The first match wins: account colours, then the marked list, then the job. A marked monster
// therefore shows the marked colour, not the monster one. A special colour of 0 counts as none.
std::uint32_t CGameMode::GetNameColor(std::uint32_t id, int job) const {
    if (IsYellowAccount(id)) return kOperatorColour;
    if (const int special = GetSpecialNameColor(id)) return static_cast<std::uint32_t>(special);
    if (std::find(m_markedActorIds.begin(), m_markedActorIds.end(), id) != m_markedActorIds.end()) return kMarkedColour;
    if (IsNpcJob(job)) return kNpcColour;
    if (IsMonsterJob(job)) return kMonsterColour;
    return kPlainColour;
}

// An existing label is kept, so a change of m_nameBalloonStyle selects the other class just after
// the old label has been removed.
void CGameMode::CreateNameLabel(UINameLabel** slot) {
    if (*slot) return;
    UINameLabel* label = m_nameBalloonStyle == 2 || m_nameBalloonStyle == 3 ? new UIVerticalNameLabel() : new UINameLabel();
    label->Create(8, 8);
    windowMgr.AddWindow(label);
    *slot = label;
}

void CGameMode::PlaceNameLabel(UIWindow* label, const CRenderObject* actor) {
    if (!label || !actor) return;
    const int w = label->m_w, h = label->m_h;
    const int sw = GameScreenWidth(), sh = GameScreenHeight();
    // Offsets are given for a 640 by 480 screen, scaled to the real size and then by the actor's
    // depth. In style 1 at height 960 and depth 0.5, -100 becomes -200 and then -100 pixels, above
    // the actor.
    const float k = actor->m_depthScale;
    // An object that is not visible gets the default place, centred below its screen position,
    // whatever style is set.
    const int style = actor->m_visible ? m_nameBalloonStyle : 0;
    int dx, dy;
    switch (style) {
    case 1:
        dx = -(w / 2);
        dy = static_cast<int>(k * static_cast<float>(sh * -100 / 480));
        break;
    case 2:
    case 3:
        // Style 2 puts the label's centre to the left and style 3 to the right: at width 1280 and
        // depth 1 the shift is 60 pixels.
        dx = static_cast<int>(k * static_cast<float>(sw * (style == 2 ? -30 : 30) / 640) - static_cast<float>(w / 2));
        dy = static_cast<int>(k * static_cast<float>(sh * -25 / 480) - static_cast<float>(h / 2));
        break;
    default:
        dx = -(w / 2);
        dy = static_cast<int>(k * static_cast<float>(sh * 20 / 480));
        break;
    }
    // The label may overhang the screen edge by 3 pixels: at screen width 640 a label 100 wide
    // keeps x between -3 and 543.
    const int x = std::min(std::max(actor->m_screenX + dx, -3), sw - w + 3);
    const int y = std::min(std::max(actor->m_screenY + dy, -3), sh - h + 3);
    label->Move(x, y);
}

namespace {
// Fills the label for an actor; false when its name has not arrived.
bool FillActorLabel(CGameMode& mode, UINameLabel** slot, CGameActor* actor, bool hover) {
    mode.CreateNameLabel(slot);
    UINameLabel* label = *slot;
    std::vector<std::string> record = mode.GetActorNameInfo(actor->m_id);
    // The label exists by now, but its text, emblem, colour and place are not touched on this
    // path.
    if (record.empty() || record[0].empty()) return false;
    // The record is a local copy, so replacing the first string here does not alter the stored
    // names.
    record[0] = mode.GetActorName(actor->m_id);
    const int job = actor->GetJob();
    const bool player = CGameActor::IsPlayerJob(job);
    label->SetNames(record, !player);
    char emblem[CSession::kPathSize] = {};
    if (actor->GetGuildId() != 0 && g_optionFlags.m_isShowGuildEmblem)
        g_session.GetEmblemFileName(emblem, actor->GetGuildId(), actor->GetEmblemVersion());
    // Called even when the path is empty, because the label is reused for other actors and could
    // otherwise keep an earlier emblem.
    label->SetEmblem(emblem);
    if (hover) {
        mode.m_hoverLabelWidth = label->m_w;
        mode.m_hoverLabelHeight = label->m_h;
        if (IsStaffAccount(actor->m_id))
            Colour(label, kStaffColour, kStaffOutline);
        else
            Colour(label, mode.GetNameColor(actor->m_id, job), 0);
        if (!player && IsMonsterJob(job) && actor->m_level > 0) {
            // Positive when the player is the higher one. At base level 50 a monster of level 61
            // gives -11 and the strong colour, level 34 gives 16 and the weak one, and levels 35
            // to 60 keep the colour set above.
            const int d = static_cast<std::int16_t>(g_session.m_baseLevel - actor->m_level);
            if (d < -10) label->m_textColor = kStrongMonsterColour;
            else if (d > 15) label->m_textColor = kWeakMonsterColour;
        }
    } else {
        Colour(label, mode.GetNameColor(actor->m_id, job), 0);
    }
    mode.PlaceNameLabel(label, actor);
    return true;
}

// Tries the own player, then the actors, then the ground items. A null result is accepted by
// PlaceNameLabel, which then leaves the label where it is.
CRenderObject* LabelOwner(const CGameMode& mode, std::uint32_t id) {
    CWorld* world = mode.GetWorld();
    if (!world) return nullptr;
    if (world->m_player && id == static_cast<std::uint32_t>(g_session.m_userActorId)) return world->m_player;
    if (CGameActor* actor = world->FindActor(id)) return actor;
    return world->FindGroundItem(id);
}
}  // namespace

void CGameMode::ShowHoverBalloon(std::uint32_t id) {
    if (id == 0 || !m_world) return;
    m_hoverId = id;
    if (id == static_cast<std::uint32_t>(g_session.m_userActorId) && m_world->m_player) {
        // Zero marks the label as refreshed, which carries it through the next UpdateNameBalloons.
        m_hoverLabelAged = 0;
        FillActorLabel(*this, &m_hoverLabel, m_world->m_player, true);
        return;
    }
    if (CGameActor* actor = m_world->FindActor(id)) {
        // Returning before the age is reset lets a label left from an earlier target expire over a
        // warp portal.
        if (actor->GetJob() == kWarpPortalJob) return;
        m_hoverLabelAged = 0;
        FillActorLabel(*this, &m_hoverLabel, actor, true);
        // Needs three things together: the copy switch, a player under the mouse and an admin
        // account for the own user.
        if (m_nameCopyOn && CGameActor::IsPlayerJob(actor->GetJob()) &&
            IsAdminAccount(static_cast<std::uint32_t>(g_session.m_userActorId)))
            windowMgr.SetWhisperName(GetActorName(id).c_str());
        return;
    }
    if (CGroundItem* item = m_world->FindGroundItem(id)) {
        CreateNameLabel(&m_hoverLabel);
        m_hoverLabel->SetName(item->m_itemText.c_str());
        m_hoverLabel->SetEmblem("");
        Colour(m_hoverLabel, kItemColour, 0);
        m_hoverLabelWidth = m_hoverLabel->m_w;
        m_hoverLabelHeight = m_hoverLabel->m_h;
        m_hoverLabelAged = 0;
        PlaceNameLabel(m_hoverLabel, item);
    }
}

void CGameMode::ShowTargetBalloon(CGameActor* actor) {
    if (!actor) return;
    m_targetLabelAged = 0;
    FillActorLabel(*this, &m_targetLabel, actor, false);
}

// Drives label lifetime with the aged flags. A show call sets 0, the next update turns it into 1,
// and the update after that removes the label unless another show call came between. Labels must
// thus be requested again between updates to stay.
void CGameMode::UpdateNameBalloons() {
    UINameLabel** labels[2] = {&m_hoverLabel, &m_targetLabel};
    int* aged[2] = {&m_hoverLabelAged, &m_targetLabelAged};
    for (int i = 0; i < 2; ++i) {
        // A reference to the member pointer, so that nulling it after the removal clears the
        // member itself.
        UINameLabel*& label = *labels[i];
        if (!label) continue;
        if (*aged[i]) {
            windowMgr.RemoveWindow(label);
            label = nullptr;
        } else {
            *aged[i] = 1;
            PlaceNameLabel(label, LabelOwner(*this, m_hoverId));
        }
    }
    // The live check comes first because it drops a pointer whose window is already gone, before
    // RemoveWindow could get it. A notice stamped 5000 goes once the clock passes 25000.
    if (LiveBroadcastBalloon() && NowMs() > m_broadcastTime + kNoticeLife) {
        windowMgr.RemoveWindow(m_broadcastBalloon);
        m_broadcastBalloon = nullptr;
    }
    const int sw = GameScreenWidth(), sh = GameScreenHeight();
    if (m_skillTargetMode != 0) {
        const bool made = !m_aimCaptionLabel;
        if (made) m_aimCaptionLabel = MakeCaption();
        // Text and place are set just for a new caption or a changed skill, not on each update.
        if (made || m_skillTargetId != m_aimCaptionSkill) {
            m_aimCaptionSkill = m_skillTargetId;
            std::string name;
            m_aimCaptionLabel->UIStaticText::SetText(AimCaptionText(m_skillTargetId, &name), kCaptionLineWidth);
            // Centres the caption after SetText, since the width enters the sum: at screen width
            // 1280 and caption width 100, x is 320 - 50 + 320 = 590.
            m_aimCaptionLabel->Move((sw - 640) / 2 - m_aimCaptionLabel->m_w / 2 + 320, sh * 46 / 480);
            m_aimCaptionLabel->m_textColor = kCaptionColour;
        }
        // The hint does not depend on the skill, so it is set up once and stays until aiming ends.
        if (!m_aimHintLabel) {
            m_aimHintLabel = MakeCaption();
            m_aimHintLabel->UIStaticText::SetText(GetMsgString(234), kCaptionLineWidth);
            m_aimHintLabel->Move((sw - 640) / 2 - m_aimHintLabel->m_w / 2 + 320, sh * 400 / 480);
            m_aimHintLabel->m_textColor = kCaptionColour;
        }
    } else {
        RemoveCaption(&m_aimCaptionLabel);
        RemoveCaption(&m_aimHintLabel);
    }
    PlaceOwnGauge();
}

void CGameMode::PlaceOwnGauge() {
    CUserPlayer* user = m_world ? m_world->m_player : nullptr;
    if (!m_ownGaugeWnd || !user) return;
    const int sh = GameScreenHeight();
    // The vertical gap shrinks with depth: at height 960 and depth 0.5 it is 24 * 0.5 = 12 pixels
    // below the player. Unlike the name labels, the gauge is not kept within the screen.
    m_ownGaugeWnd->Move(user->m_screenX - 30, static_cast<int>(static_cast<float>(sh * 12 / 480) * user->m_depthScale +
                                                               static_cast<float>(user->m_screenY)));
}

// Nulls the pointers as well as removing the windows, so the next show call builds new labels in
// the current style. The notice caption and the own gauge are left alone.
void CGameMode::RemoveNameLabels() {
    if (m_hoverLabel) windowMgr.RemoveWindow(m_hoverLabel);
    if (m_targetLabel) windowMgr.RemoveWindow(m_targetLabel);
    m_hoverLabel = m_targetLabel = nullptr;
    RemoveCaption(&m_aimCaptionLabel);
    RemoveCaption(&m_aimHintLabel);
    m_hoverId = 0;
    m_hoverLabelAged = m_targetLabelAged = 0;
}

// Use this instead of reading m_broadcastBalloon, which may still point to a deleted window; the
// result is null in that case.
UIBalloonText* CGameMode::LiveBroadcastBalloon() {
    // The manager deletes every window when it is emptied; the mode's pointer goes with it.
    if (m_broadcastBalloon && !windowMgr.IsLive(m_broadcastBalloon)) m_broadcastBalloon = nullptr;
    return m_broadcastBalloon;
}
