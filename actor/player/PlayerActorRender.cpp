// Drawing a player: its layers stacked in the order of the screen direction
// and the job's layer-order file, head and accessories attached to the body.
#include <cstdio>
#include <cstring>
#include <string>

#include "actor/ActorHost.h"
#include "actor/ActorOptions.h"
#include "actor/LookBob.h"
#include "actor/player/AccessoryOverlay.h"
#include "actor/player/PlayerActor.h"
#include "app/config/MsgStringTable.h"
#include "engine/device/ActRes.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "res/format/ImfRes.h"
#include "session/Session.h"
#include "session/tables/JobTables.h"

namespace {

// "이팩트\orcface" and the fixed ACTs of state 45:
// "인간족\몸통\여\아크비숍_여2.Act", "인간족\머리통\여\2_여2.Act".
constexpr char kOrcFaceAct[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\orcface.act";
// The act and sprite of this pair are loaded together in DrawLayer and replace the player's own
// head.
constexpr char kOrcFaceSpr[] = "\xC0\xCC\xC6\xD1\xC6\xAE\\orcface.spr";
constexpr char kState45Body[] =
    "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xF6\xC5\xEB\\\xBF\xA9\\\xBE\xC6\xC5\xA9\xBA\xF1\xBC\xF3_\xBF\xA9"
    "2.Act";
constexpr char kState45Head[] = "\xC0\xCE\xB0\xA3\xC1\xB7\\\xB8\xD3\xB8\xAE\xC5\xEB\\\xBF\xA9\\2_\xBF\xA9" "2.Act";
// Look bits with a meaning of their own on player layers.
constexpr std::uint32_t kLookAdditive = 1u << 0, kLookWeaponRings = 1u << 1, kLookWeaponEcho = 1u << 2,
                        kLookPulse = 1u << 3;
static_assert(kLayerAccessory2 == accessory_overlay::kUpperLayer && kLayerAccessory3 == accessory_overlay::kMiddleLayer,
              "the overlay words name the player's headgear layers");
// Job 4048 hovers on its bob; job 4047 lets a left-over bob sink.
constexpr int kHoveringJob = 4048, kLandingJob = 4047;

// Shared by every player: set when a head is aligned, added to each accessory drawn after it.
float g_headOffsetX = 0.0f, g_headOffsetY = 0.0f;

float JobSizeFactor(int job) {
    if ((job >= 4023 && job <= 4029) || job == 4045) return 0.75f;
    if ((job >= 4030 && job <= 4044) || (job >= 4096 && job <= 4112)) return 0.82f;
    return 1.0f;
}

// Actions come in blocks of eight, one per direction; 32 to 39 is one block and 80 to 95 are two.
bool ShowsWeapon(int action) { return (action >= 32 && action <= 39) || (action >= 80 && action <= 95); }

// The fixed head frame of jobs 4046-4048 (action a at motion 0), or false to keep the motion.
bool FixedHeadFrame(int action, int motion, int sex, int& a) {
    // Neighbouring actions share a table row. A male at action 90, motion 3 has first = 3 and row
    // (90 - 88) / 2 = 1, so a becomes 6; motion 4 gives 7. Other motions return false and leave a
    // as the caller set it.
    if (action >= 88 && action <= 95) {
        const int first = sex == 0 ? 4 : 3;  // female 4 and 5, male 3 and 4
        if (motion != first && motion != first + 1) return false;
        const bool second = motion == first + 1;
        static constexpr int kFrames[4][2] = {{6, 5}, {6, 7}, {2, 1}, {2, 3}};
        a = kFrames[(action - 88) / 2][second ? 1 : 0];
        return true;
    }
    if (action >= 96 && motion == 1) {
        a = action <= 97 ? 0 : action <= 99 ? 6 : action <= 101 ? 4 : 2;
        return true;
    }
    return false;
}

// A missing file, a negative answer or a number past the last layer all give the body, so the
// result can index the per-layer arrays without another check.
int ImfLayer(const CImfRes* imf, int place, int action, int motion) {
    const int layer = imf ? imf->GetDrawOrder(place, action, motion) : -1;
    return layer >= 0 && layer < kLayerCount ? layer : kLayerBody;
}

}  // namespace

// Gives the shift that lays b's first attach point on a's: with a at (0, -40) and b at (2, -5), dx
// is -2 and dy is -35. When it returns false, dx and dy stay untouched, which is why callers
// preset them to zero.
bool FirstAnchors(const CMotion& a, const CMotion& b, float& dx, float& dy) {
    if (a.attachPoints.empty() || b.attachPoints.empty()) return false;
    const AttachPoint& p = a.attachPoints[0];
    const AttachPoint& q = b.attachPoints[0];
    if (p.attr != q.attr) return false;
    dx = static_cast<float>(p.x - q.x);
    dy = static_cast<float>(p.y - q.y);
    return true;
}

void GetLayerDrawOrder(int direction, const CImfRes* imf, int action, int motion, int (&order)[kLayerCount]) {
    int raw[kLayerCount];
    // Directions 0, 1, 6 and 7 put the shield at the end of the order, 2 to 5 at its start. The
    // two placements exclude each other, so the shield fills exactly one slot of raw.
    const bool front = direction <= 1 || direction >= 6;
    int n = 0;
    if (!front) raw[n++] = kLayerShield;
    raw[n++] = ImfLayer(imf, 1, action, motion);
    raw[n++] = ImfLayer(imf, 0, action, motion);
    for (int layer = kLayerAccessory1; layer <= kLayerTrail; ++layer) raw[n++] = layer;
    if (front) raw[n++] = kLayerShield;
    // Accessories 1 and 3 trade places; a body produced after the head goes
    // among the accessories and the first accessory after it takes the body's place.
    bool headSeen = false, bodyMoved = false;
    // Take direction 0 and a layer file that yields head, then body: head, body, 1, 2, 3, weapon,
    // trail, shield becomes head, 3, body, 2, 1, weapon, trail, shield. With the body before the
    // head, bodyMoved is never set and only accessories 1 and 3 swap.
    for (int i = 0; i < kLayerCount; ++i) {
        int layer = raw[i];
        if (layer == kLayerHead) {
            headSeen = true;
        } else if (layer == kLayerBody && headSeen) {
            layer = kLayerAccessory3;
            bodyMoved = true;
        } else if (layer == kLayerAccessory1 && bodyMoved) {
            layer = kLayerBody;
            bodyMoved = false;
        } else if (layer == kLayerAccessory1) {
            layer = kLayerAccessory3;
        } else if (layer == kLayerAccessory3) {
            layer = kLayerAccessory1;
        }
        order[i] = layer;
    }
}

// State shared by the DrawLayer calls of one RenderLayers run. The rectangle gathers the extent of
// what has been drawn, and extraName points into a string of the caller's loop, so it must not
// outlive that iteration.
struct LayerPass {
    SpriteProjection projection;
    SpriteScreenRect rect;
    int weaponOnly = 0;
    bool nearCamera = false;
    const char* extraName = nullptr;  // the accessory drawn twice: its sprite stem
    bool drawn = false;
};

// Returns false as soon as the layer has nothing to show. ownAct and ownSpr stay in scope to the
// end because act and spr may point into what they hold.
bool CPlayerActor::DrawLayer(int layer, LayerPass& pass) {
    CResMgr* mgr = CResMgr::GetInstance();
    CResHandle ownAct, ownSpr;
    const CActRes* act = GetLayerAct(layer);
    const CSprRes* spr = GetLayerSpr(layer);
    // Option bit 11 swaps act and sprite of the head and wins over state 45 there. State 45 swaps
    // only the act and keeps the player's sprite.
    if (layer == kLayerHead && IsOptionBit11(m_option)) {
        ownAct = mgr->Get(kOrcFaceAct);
        ownSpr = mgr->Get(kOrcFaceSpr);
        act = ownAct.As<CActRes>();
        spr = ownSpr.As<CSprRes>();
    } else if (m_state == 45 && (layer == kLayerBody || layer == kLayerHead)) {
        ownAct = mgr->Get(layer == kLayerBody ? kState45Body : kState45Head);
        act = ownAct.As<CActRes>();
    }
    if (pass.extraName) {
        CResHandle extraAct = mgr->Get((std::string(pass.extraName) + ".act").c_str());
        CResHandle extraSpr = mgr->Get((std::string(pass.extraName) + ".spr").c_str());
        // Both halves must load before either is used, since an act's frames refer to images of
        // its own sprite.
        if (extraAct.As<CActRes>() && extraSpr.As<CSprRes>()) {
            ownAct = extraAct;
            ownSpr = extraSpr;
            act = ownAct.As<CActRes>();
            spr = ownSpr.As<CSprRes>();
        }
    }
    if (!act || !spr) return false;
    if (layer >= kLayerWeapon && !ShowsWeapon(m_action)) return false;
    if (m_motion >= act->GetMotionCount(m_action)) return false;

    int action = m_action, motion = m_motion;
    const int job = GetJob();
    // Head and accessories take the same test, so headgear switches to the fixed frame together
    // with the head.
    const bool fixedHead = job >= 4046 && job <= 4048 && layer >= kLayerHead && layer <= kLayerAccessory3 &&
                           m_action >= 88 && FixedHeadFrame(m_action, m_motion, m_sex, action);
    if (fixedHead) motion = 0;
    const CActRes* headAct = GetLayerAct(kLayerHead);
    if (layer >= kLayerAccessory1 && layer <= kLayerAccessory3 && headAct) {
        const int m2 = act->GetMotionCount(action), m1 = headAct->GetMotionCount(action);
        // An accessory with a whole multiple of the head's motions animates on its own within each
        // head motion. Testing m1 first avoids a remainder by zero.
        if (m1 > 0 && m2 > m1 && m2 % m1 == 0) {
            float delay = act->GetDelay(0);
            if (delay == 0.0f) delay = 4.0f;
            // The factor is 1/24, so one delay unit lasts 24 ms. With 3 head motions, 12 accessory
            // motions, delay 4 and 1000 ms elapsed, ticks is 10; at motion 1 the result is 10 % 4
            // + 4 * 1 = 6.
            const auto ticks = static_cast<int>(static_cast<float>(NowMs() - m_motionStartTime) * 0.041666668f / delay);
            motion = ticks % (m2 / m1) + (m2 / m1) * motion;
        }
    }
    const CMotion& frame = act->GetMotion(action, motion);

    ClipDraw how;
    how.clip = layer == kLayerHead ? 1 : 0;
    if (layer == kLayerHead) {
        const CActRes* body = GetLayerAct(kLayerBody);
        float dx = 0, dy = 0;
        if (body && FirstAnchors(body->GetMotion(m_action, m_motion), frame, dx, dy)) {
            // The layer-file slots come before the accessories in the order, so a head drawn there
            // has stored its shift by the time an accessory adds it.
            g_headOffsetX = dx;
            g_headOffsetY = dy;
            how.dx = dx;
            how.dy = dy;
        }
    } else if (layer >= kLayerAccessory1 && layer <= kLayerAccessory3) {
        float dx = 0, dy = 0;
        // Compared with the head's motion, not the accessory's expanded one. Both shifts add up:
        // accessory to head (1, -3) and head to body (-2, -35) give (-1, -38).
        if (headAct && FirstAnchors(headAct->GetMotion(action, fixedHead ? 0 : m_motion), frame, dx, dy)) {
            how.dx = dx;
            how.dy = dy;
        }
        how.dx += g_headOffsetX;
        how.dy += g_headOffsetY;
    }
    // Tested only after the anchors, so the head shift is still refreshed when nothing but the
    // weapon is drawn.
    if (pass.weaponOnly && layer != kLayerWeapon) return false;

    if (layer == kLayerWeapon) how.depthExtra = 6e-05f;
    if (pass.nearCamera) {
        static constexpr float kNear[kLayerCount] = {0.0f, 2.5e-05f, 2.7e-05f, 4e-05f, 3e-05f, 0.0f, 0.0f, 0.0f};
        how.depthExtra += kNear[layer];
    }
    const std::uint32_t* palette = spr->m_pal;
    // Declared outside the branches so the palette stays held until the last DrawClips call has
    // read it.
    CResHandle paletteRes;
    if (layer == kLayerBody && m_usePalette) paletteRes = mgr->Get(m_paletteName.c_str());
    if (layer == kLayerHead && m_headPalette) paletteRes = mgr->Get(m_headPaletteName.c_str());
    if (const CPaletteRes* pal = paletteRes.As<CPaletteRes>()) palette = pal->m_pal;
    how.blend = layer == kLayerAccessory1 || layer == kLayerAccessory2 ? 1
                : layer == kLayerAccessory3                          ? (m_accessory3 == 185 ? 0 : 1)
                                                                     : 0x101;
    // The additive draw and the pulse show on the body, head and accessories only, bit 1's rings on the weapon only.
    if (layer > kLayerAccessory3) how.lookBits &= ~(kLookAdditive | kLookPulse);
    if (layer != kLayerWeapon) how.lookBits &= ~kLookWeaponRings;
    const bool drawn = DrawClips(pass.projection, *spr, frame, palette, how, pass.rect);
    if (layer == kLayerWeapon && (m_lookFlags & kLookWeaponEcho)) {
        // The turn flips at each drawn weapon, so the second copy appears on every other call
        // only.
        m_weaponEchoTurn ^= 1;
        if (!m_weaponEchoTurn) DrawClips(pass.projection, *spr, frame, palette, how, pass.rect);
    }
    if (layer == kLayerTrail && frame.eventIndex >= 0) {
        m_pendingWave = 1;
        const char* name = act->GetEventName(frame.eventIndex);
        if (name && std::strstr(name, ".wav")) std::snprintf(m_pendingWaveName, sizeof m_pendingWaveName, "%s", name);
    }
    return drawn;
}

void CPlayerActor::RenderLayers(const C3dMatrix& view, int unused, int weaponOnly) {
    (void)unused;
    LayerPass pass;
    if (!ProjectSprite(view, JobSizeFactor(GetJob()), pass.projection)) return;
    ApplyLookScale(pass.projection.scale);
    // Starts inside out, with the screen size in the first pair and zero in the second, so the
    // first clip drawn can set every edge.
    pass.rect = SpriteScreenRect{pass.projection.screenW, pass.projection.screenH, 0.0f, 0.0f, pass.projection.rhw};
    pass.weaponOnly = weaponOnly;
    const float distance = ActorHost().GetViewDistance();
    pass.nearCamera = distance < 320.0f;
    const int job = GetJob();
    if (job == kHoveringJob) pass.projection.sy -= static_cast<float>(GetLookBobOffset(*this, m_state, distance));
    else if (job == kLandingJob && m_bobHeight != 0) --m_bobHeight;
    const CResHandle imf = CResMgr::GetInstance()->Get(m_imfName.c_str());
    int order[kLayerCount];
    // The low three bits are the direction: action 85 on base 80 gives 5, one of the shield-first
    // directions.
    GetLayerDrawOrder((m_action - m_actionBase) & 7, imf.As<CImfRes>(), m_action, m_motion, order);
    const char* sexFolder = TableEntry(g_session.m_sexFolderName, m_sex & 1, "");
    for (const int layer : order) {
        pass.extraName = nullptr;
        pass.drawn |= DrawLayer(layer, pass);
        const int headgear = layer == kLayerAccessory3 ? m_accessory3 : layer == kLayerAccessory2 ? m_accessory2 : 0;
        const char* word = accessory_overlay::Word(layer, headgear);
        if (!word) continue;
        const std::string extra = accessory_overlay::Name(sexFolder, word);
        // The string lives until this iteration ends, and the pointer is cleared at the top of the
        // next. The second draw keeps the layer number and so its blend.
        pass.extraName = extra.c_str();
        pass.drawn |= DrawLayer(layer, pass);
    }
    if (pass.drawn) UpdateScreenRect(pass.rect, pass.projection.sx, pass.projection.sy);
    else SetScreenPos(pass.projection.sx, pass.projection.sy);
    m_lookReset = 1;
}

// The reduced path for operator accounts: the body alone, at size factor 1 and with no look bits,
// head shift or layer order.
void CPlayerActor::RenderOperatorBody(const C3dMatrix& view, int unused) {
    (void)unused;
    SpriteProjection p{};
    if (!ProjectSprite(view, 1.0f, p)) return;
    SpriteScreenRect rect{p.screenW, p.screenH, 0.0f, 0.0f, p.rhw};
    bool drawn = false;
    const CActRes* act = GetLayerAct(kLayerBody);
    const CSprRes* spr = GetLayerSpr(kLayerBody);
    if (act && spr && m_motion < act->GetMotionCount(m_action)) {
        const std::uint32_t* palette = spr->m_pal;
        CResHandle paletteRes;
        if (m_usePalette) paletteRes = CResMgr::GetInstance()->Get(m_paletteName.c_str());
        if (const CPaletteRes* pal = paletteRes.As<CPaletteRes>()) palette = pal->m_pal;
        ClipDraw how;
        how.blend = 0x101;
        how.lookBits = 0;
        drawn = DrawClips(p, *spr, act->GetMotion(m_action, m_motion), palette, how, rect);
    }
    if (drawn) UpdateScreenRect(rect, p.sx, p.sy);
    else SetScreenPos(p.sx, p.sy);
}

void CPlayerActor::Render(const C3dMatrix& view) {
    constexpr std::uint32_t kLookStepTrail = 1u << 15;  // the second kind of footprints
    // Footprints come before the visibility tests, so a player that is not shown leaves them too.
    if (IsOptionBit14(m_option)) EmitStepMarks(1);
    if (m_lookFlags & kLookStepTrail) EmitStepMarks(2);
    const bool shown = m_visible && m_bodyVisible;
    // With status 184 active, players that would not be shown are drawn after all, without a
    // shadow, unless IsOptionHide2 holds.
    if (g_session.IsStatusActive(184) && !shown && !IsOptionHide2(m_option)) {
        SetColor(-1, 0, 0, 0);
        RenderLayers(view, 0, 0);
        return;
    }
    if (m_visible) {
        if ((m_state != 6 && m_state != 3) || (m_state == 6 && GetJob() == 4048)) DrawShadow(view, m_zoom);
        if (m_bodyVisible) {
            if (IsOperator2Account(m_id)) RenderOperatorBody(view, 0);
            else RenderLayers(view, 0, 0);
            return;
        }
    }
    ProjectToScreen(view);
}
