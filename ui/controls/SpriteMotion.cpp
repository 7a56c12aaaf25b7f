/*
 * Draws sprite clips into a window's surface. A SpritePair keeps the resource handles of a sprite
 * and its action file, and its accessors return typed pointers from them. The sprite then goes,
 * with a whole motion or a single clip, to one of the two drawing functions, which do nothing
 * without a window, a surface or a sprite.
 */
#include "ui/controls/SpriteMotion.h"

#include <algorithm>

#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "ui/UIWindow.h"

std::string SpritePath(const std::string& name) { return "sprite\\" + name; }

SpritePair::SpritePair(const std::string& sprName, const std::string& actName)
    : m_spr(CResMgr::GetInstance()->Get(SpritePath(sprName).c_str())),
      m_act(CResMgr::GetInstance()->Get(SpritePath(actName).c_str())) {}

const CSprRes* SpritePair::Sprite() const { return m_spr.As<CSprRes>(); }
const CActRes* SpritePair::Actions() const { return m_act.As<CActRes>(); }

void DrawSpriteMotion(UIWindow* window, const CSprRes* spr, const CMotion& motion, int cx, int cy,
                      const std::uint32_t* palette) {
    if (!window || !window->m_surface || !spr) return;
    // The stored count may differ from the number of clips held; taking the smaller keeps the
    // index inside the vector.
    const int count = static_cast<int>(std::min<long long>(motion.storedClipCount,
                                                           static_cast<long long>(motion.clips.size())));
    for (int i = 0; i < count; ++i) {
        const CSprClip& clip = motion.GetClip(i);
        // True-colour clips are skipped here; DrawSpriteClip is the function that draws those.
        if (clip.sprIndex == -1 || clip.sprType != CSprRes::kPaletteImage) continue;
        const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
        if (!image) continue;
        // The clip's offset is the image's top-left corner; the surface centres what it draws.
        CMotion one;
        // DrawSprite takes a motion, so each clip is wrapped in one of its own, with the stored
        // count set to match.
        one.clips.push_back(clip);
        one.storedClipCount = 1;
        window->m_surface->DrawSprite(cx + clip.x + image->width / 2, cy + clip.y + image->height / 2, spr, &one,
                                      palette ? palette : spr->m_pal);
    }
}

void DrawSpriteClip(UIWindow* window, const CSprRes* spr, const CSprClip& clip, int x, int y,
                    const std::uint32_t* palette) {
    if (!window || !window->m_surface || !spr || clip.sprIndex == -1) return;
    const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
    if (!image) return;
    if (clip.sprType == CSprRes::kPaletteImage) {
        // A dimension flagged as halved gets the factor 1 + 1 = 2, an unhalved one 1 + 0 = 1.
        window->m_surface->DrawSprImage(x, y, *image, (clip.flags & 1) != 0, palette ? palette : spr->m_pal,
                                        1 + image->widthHalved, 1 + image->heightHalved);
        return;
    }
    if (!image->texture) return;
    window->m_surface->DrawTextureZoomed(x, y, image->texture, 0, 0, image->width, image->height,
                                         (clip.flags & 1) != 0, 1 + image->widthHalved, 1 + image->heightHalved);
}
