#include "ui/controls/UISpriteButton.h"

#include <algorithm>

#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/SprRes.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"

std::string SpritePath(const std::string& name) { return "sprite\\" + name; }

SpritePair::SpritePair(const std::string& sprName, const std::string& actName)
    : m_spr(CResMgr::GetInstance()->Get(SpritePath(sprName).c_str())),
      m_act(CResMgr::GetInstance()->Get(SpritePath(actName).c_str())) {}

const CSprRes* SpritePair::Sprite() const { return m_spr.As<CSprRes>(); }
const CActRes* SpritePair::Actions() const { return m_act.As<CActRes>(); }

void DrawSpriteMotion(UIWindow* window, const CSprRes* spr, const CMotion& motion, int cx, int cy) {
    if (!window || !window->m_surface || !spr) return;
    const int count = static_cast<int>(std::min<long long>(motion.storedClipCount,
                                                           static_cast<long long>(motion.clips.size())));
    for (int i = 0; i < count; ++i) {
        const CSprClip& clip = motion.GetClip(i);
        if (clip.sprIndex == -1 || clip.sprType != CSprRes::kPaletteImage) continue;
        const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        // The clip's offset is the image's top-left corner; the surface centres what it draws.
        CMotion one;
        one.clips.push_back(clip);
        one.storedClipCount = 1;
        window->m_surface->DrawSprite(cx + clip.x + image->width / 2, cy + clip.y + image->height / 2, spr, &one,
                                      spr->m_pal);
    }
}

void UISpriteButton::SetSprite(const std::string& name) {
    m_sprName = name;
    CResHandle handle = CResMgr::GetInstance()->Get(SpritePath(name).c_str());
    const auto* spr = handle.As<CSprRes>();
    const SprImg* first = spr ? spr->GetImage(CSprRes::kPaletteImage, 0) : nullptr;
    m_imageWidth = first ? first->width : 0;
    m_imageHeight = first ? first->height : 0;
    if (m_imageWidth > 0 && m_imageHeight > 0) Resize(m_imageWidth, m_imageHeight);
}

void UISpriteButton::SetActName(const std::string& name) { m_actName = name; }

void UISpriteButton::SetAnimating(bool on) {
    if (on && !m_isAnimating) m_animStart = NowMs();
    m_isAnimating = on;
    Invalidate();
}

void UISpriteButton::OnDraw() {
    ClearSurface(0xFFFF00FF);
    const SpritePair pair(m_sprName, m_actName);
    const CSprRes* spr = pair.Sprite();
    const CActRes* act = pair.Actions();
    if (!spr || !act) return;
    int motion = 0;
    if (m_isAnimating) {
        // The action's delay is in units of 24 ms.
        const int delay = std::max(1, static_cast<int>(act->GetDelay(0) * 24.0f));
        motion = static_cast<int>((NowMs() - m_animStart) / static_cast<std::uint32_t>(delay) %
                                  static_cast<std::uint32_t>(act->GetMotionCount(0)));
    }
    DrawSpriteMotion(this, spr, act->GetMotion(0, motion), m_w / 2, m_h / 2);
}
