/*
 * Draws a button from one motion of an action file and its sprite, and hands mouse moves, presses
 * and double clicks on to the parent in the parent's coordinates. The sprite and action names are
 * kept as strings and looked up again at each draw and size query, so a changed name needs no
 * reload step. Sizing to the first image needs both names set beforehand.
 */
#include "ui/controls/UISpriteButton.h"

#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "ui/UIWindowMgr.h"

namespace {

// The pointer comes out of the caller's handle, so callers keep that handle in scope while they
// draw. An empty path returns null and leaves the handle as it was.
template <class T>
const T* Load(const std::string& path, CResHandle* keep) {
    if (path.empty()) return nullptr;
    *keep = CResMgr::GetInstance()->Get(path.c_str());
    return keep->As<T>();
}

// The palette image of the motion's first layer, null without one.
const SprImg* FirstImage(const std::string& spr, const std::string& act, int action, int motion) {
    CResHandle sprKeep, actKeep;
    const CSprRes* sprite = Load<CSprRes>(spr, &sprKeep);
    const CActRes* actions = Load<CActRes>(act, &actKeep);
    // The action is checked before the motion because the motion count is asked per action;
    // GetMotion is reached only with both in range.
    if (!sprite || !actions || action < 0 || action >= actions->GetActionCount()) return nullptr;
    if (motion < 0 || motion >= actions->GetMotionCount(action)) return nullptr;
    const CMotion& m = actions->GetMotion(action, motion);
    if (m.clips.empty() || m.clips[0].sprIndex < 0) return nullptr;
    return sprite->GetImage(CSprRes::kPaletteImage, m.clips[0].sprIndex);
}

}  // namespace

void UISpriteButton::SetSprite(const char* base) {
    const std::string b = base ? base : "";
    m_sprName = b + "spr";
    m_actName = b + "act";
}

void UISpriteButton::SetActName(const char* name) { m_actName = name ? name : ""; }

void UISpriteButton::SizeToFirstImage() {
    const SprImg* image = FirstImage(m_sprName, m_actName, 0, 0);
    if (image && image->width > 0 && image->height > 0) Resize(image->width, image->height);
}

int UISpriteButton::GetImageWidth(int action, int motion) {
    const SprImg* image = FirstImage(m_sprName, m_actName, action, motion);
    return image ? image->width : 0;
}

int UISpriteButton::GetImageHeight(int action, int motion) {
    const SprImg* image = FirstImage(m_sprName, m_actName, action, motion);
    return image ? image->height : 0;
}

void UISpriteButton::OnDraw() {
    // Clearing comes before the checks, so a missing resource or an index out of range leaves a
    // blank button, not the last picture.
    ClearSurface(0xFFFF00FF);
    CResHandle sprKeep, actKeep;
    const CSprRes* sprite = Load<CSprRes>(m_sprName, &sprKeep);
    const CActRes* actions = Load<CActRes>(m_actName, &actKeep);
    if (!sprite || !actions || !m_surface) return;
    if (m_action < 0 || m_action >= actions->GetActionCount()) return;
    if (m_motion < 0 || m_motion >= actions->GetMotionCount(m_action)) return;
    const CMotion& motion = actions->GetMotion(m_action, m_motion);
    // The first layer is centred; the later ones keep their offsets from it.
    int firstX = 0, firstY = 0;
    for (std::size_t i = 0; i < motion.clips.size(); ++i) {
        const CSprClip& clip = motion.clips[i];
        // An index of -1 ends the drawing, later layers included, while a layer of another type or
        // without an image is only skipped.
        if (clip.sprIndex == -1) break;
        if (clip.sprType != CSprRes::kPaletteImage) continue;
        const SprImg* image = sprite->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        // Only layer 0 sets the origin; if it was skipped, the origin stays (0, 0). With layer 0
        // at (5, 3) and another at (9, 1), the second goes to m_w / 2 + 4, m_h / 2 - 2.
        if (i == 0) {
            firstX = clip.x;
            firstY = clip.y;
        }
        // The layer is copied into a motion of its own with its offset zeroed, so that the offset
        // is carried by the draw point alone.
        CMotion one;
        one.clips.push_back(clip);
        one.clips.back().x = 0;
        one.clips.back().y = 0;
        one.storedClipCount = 1;
        // The surface centres an image on the point it is given.
        m_surface->DrawSprite(m_w / 2 + clip.x - firstX, m_h / 2 + clip.y - firstY, sprite, &one, sprite->m_pal);
    }
}

void UISpriteButton::OnMouseMove(int x, int y) {
    if (m_parent) m_parent->OnMouseMove(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDown(int x, int y) {
    UIButton::OnLBtnDown(x, y);
    if (m_parent) m_parent->OnLBtnDown(x + m_x, y + m_y);
}

void UISpriteButton::OnLBtnDblClk(int x, int y) {
    // A double click counts as a press as well, so the parent gets OnLBtnDown before OnLBtnDblClk.
    OnLBtnDown(x, y);
    if (m_parent) m_parent->OnLBtnDblClk(x + m_x, y + m_y);
}
