/*
 * Draws a small figure of two layers, the body and then the head, into a window. Both layers take
 * their motion from MotionAt with the same time and the same caller-owned start, which must
 * persist between draws for the figure to move. The body hands its attach point back to Draw,
 * which passes it to the head layer, so the body has to come first.
 */
#include "wnd/char/SkillCharPreview.h"

#include <string>

#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindow.h"

namespace skillpreview {
namespace {

// The paths start empty, and Draw relies on this: a palette path left unset means that the sprite
// keeps its own colours.
struct LayerFiles {
    char act[CSession::kPathSize] = {};
    char spr[CSession::kPathSize] = {};
    char pal[CSession::kPathSize] = {};
};

// The layer's motion with its clip, shifted and blitted; a missing file draws nothing.
// The body's first attach point comes back through anchor (a copy: the action
// file may go once its handle is released).
void DrawLayer(UIWindow* window, const LayerFiles& files, int clipNumber, std::uint32_t now, std::uint32_t* start,
               const AttachPoint* body, AttachPoint* anchor, bool* anchored) {
    CResMgr* res = CResMgr::GetInstance();
    CResHandle actKeep = res->Get(files.act), sprKeep = res->Get(files.spr);
    const auto* act = actKeep.As<CActRes>();
    const auto* spr = sprKeep.As<CSprRes>();
    if (!act || !spr || !window->m_surface) return;
    const CMotion& motion = act->GetMotion(kAction, MotionAt(now, act->GetMotionCount(kAction), start));
    // The anchor is handed out before the clip and image are tested, so the head is still fitted
    // when the body's clip has no image.
    if (anchor && !motion.attachPoints.empty()) {
        *anchor = motion.attachPoints[0];
        *anchored = true;
    }
    int dx = 0, dy = 0;
    // The head is shifted only when both points are of the same kind: a body point (3, -40) and a
    // head point (1, 4) give (2, -44).
    if (body && !motion.attachPoints.empty() && body->attr == motion.attachPoints[0].attr) {
        dx = body->x - motion.attachPoints[0].x;
        dy = body->y - motion.attachPoints[0].y;
    }
    const std::uint32_t* palette = spr->m_pal;
    // Declared outside the branch so that the dye file is still held when its palette is used in
    // the blit.
    CResHandle palKeep;
    if (files.pal[0]) {
        palKeep = res->Get(files.pal);
        if (const auto* dye = palKeep.As<CPaletteRes>()) palette = dye->m_pal;
    }
    const CSprClip clip = motion.GetClip(clipNumber);
    const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
    if (clip.sprIndex == -1 || !image) return;
    // The figure stands at a fixed x of 48, 25 pixels above the window's bottom: at height 150, a
    // clip y of -60 gives 65.
    const int x = 48 + clip.x + dx, y = clip.y + window->m_h - 25 + dy;
    if (clip.sprType == CSprRes::kPaletteImage) {
        // The surface centres the image on the point and leaves out rows above its top.
        CMotion one;
        one.clips.push_back(clip);
        one.storedClipCount = 1;
        window->m_surface->DrawSprite(x + image->width / 2, y + image->height / 2, spr, &one, palette);
    } else if (image->texture) {
        const int cut = y < 0 ? -y : 0;
        window->m_surface->DrawTextureZoomed(x, y + cut, image->texture, 0, cut, image->width, image->height - cut,
                                             (clip.flags & 1) != 0, 1, 1);
    }
}

}  // namespace

int MotionAt(std::uint32_t now, int motionCount, std::uint32_t* start) {
    // A file without motions counts as one, which avoids a division by zero.
    const int count = motionCount > 0 ? motionCount : 1;
    // The factor turns milliseconds into steps of 300 ms, and a motion lasts count steps. With 4
    // motions, 1300 ms is step 4 and gives motion 1.
    int motion = static_cast<int>(static_cast<float>(now - *start) * 0.0033333334f) / count;
    // The result stays in 0 to 2. When the third motion has ended, after 3600 ms with 4 motions,
    // start moves to now, and a second layer asking with the same now gets motion 0 too.
    if (motion >= 3) {
        motion = 0;
        *start = now;
    }
    return motion;
}

void Draw(UIWindow* window, const Figure& figure, std::uint32_t now, std::uint32_t* start) {
    if (!window || !window->m_surface) return;
    LayerFiles body, head;
    g_session.GetBodyActPath(figure.job, figure.sex, body.act);
    g_session.GetBodySprPath(figure.job, figure.sex, body.spr);
    if (figure.bodyPalette != 0) g_session.GetBodyPalettePath(figure.job, figure.sex, figure.bodyPalette, body.pal);
    int hair = figure.head;
    g_session.GetHeadActPath(hair, figure.sex, head.act);
    g_session.GetHeadSprPath(hair, figure.sex, head.spr);
    if (figure.headPalette != 0) g_session.GetHeadPalettePath(hair, figure.job, figure.sex, figure.headPalette, head.pal);
    AttachPoint anchor;
    bool anchored = false;
    if (body.act[0] && body.spr[0]) DrawLayer(window, body, 0, now, start, nullptr, &anchor, &anchored);
    // The head uses clip 1. If the body gave no anchor, the head is drawn at its own clip offset
    // without a shift.
    if (head.act[0] && head.spr[0]) DrawLayer(window, head, 1, now, start, anchored ? &anchor : nullptr, nullptr, nullptr);
}

}  // namespace skillpreview
