/*
 * Paints a character from back to front: body, head, then up to three accessories, some followed
 * by an extra layer. Draw asks the session for each layer's file paths and hands them to
 * DrawLayer, which loads the files, works out the offset and blits one clip. Layers are fitted
 * together by the first attach points of their motions. The head layer leaves its shift in two
 * file-wide variables that the accessory layers add to their own, so the head must be drawn before
 * them.
 */
#include "wnd/char/EquipCharPicture.h"

#include <cstdio>
#include <vector>

#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "session/Session.h"
#include "ui/UIWindow.h"

namespace equippicture {
namespace {

// The head's shift onto the body, written by the head layer and read by the accessory layers so
// that they move along with the head.
int g_bodyHeadX = 0, g_bodyHeadY = 0;

// The accessory values must stay consecutive, since Draw reaches them as kAccessory1 + i.
enum Layer : int { kBody = 0, kHead = 1, kAccessory1 = 2, kAccessory2 = 3, kAccessory3 = 4 };

template <class T>
const T* Load(const std::string& path, CResHandle* keep) {
    // An empty path is a normal case, used for a layer without a dye. The returned pointer may be
    // used only while keep holds its handle.
    if (path.empty()) return nullptr;
    *keep = CResMgr::GetInstance()->Get(path.c_str());
    return keep->As<T>();
}

// The first attach point of both motions when they are of the same kind.
bool Anchor(const CMotion& to, const CMotion& from, int* dx, int* dy) {
    if (to.attachPoints.empty() || from.attachPoints.empty()) return false;
    const AttachPoint& a = to.attachPoints[0];
    const AttachPoint& b = from.attachPoints[0];
    // Points of different kinds do not belong together, and dx and dy are then left untouched.
    // Otherwise they take the shift that brings from onto to: (0, -50) and (1, 5) give (-1, -55).
    if (a.attr != b.attr) return false;
    *dx = a.x - b.x;
    *dy = a.y - b.y;
    return true;
}

// What the layers of one picture share. The look is held by reference, so a Context must not
// outlive the Draw call that made it.
struct Context {
    UIWindow* window;
    const CharLook& look;
    std::uint32_t createdAt;
    int strip;
    const CActRes* bodyAct;
    const CActRes* headAct;
};

// One layer from its files: offset, palette, clip and the blit.
void DrawLayer(const Context& c, int layer, const std::string& actPath, const std::string& sprPath,
               const std::string& palettePath, int accessoryId) {
    // The handles live to the end of the function because the motion, the image and the palette
    // point into the files they hold.
    CResHandle actHandle, sprHandle, palHandle;
    const CActRes* act = Load<CActRes>(actPath, &actHandle);
    const CSprRes* spr = Load<CSprRes>(sprPath, &sprHandle);
    if (!act || !spr) return;
    const CMotion* motion = &act->GetMotion(0, 0);
    int dx = 0, dy = 0;
    if (layer == kHead) {
        if (c.bodyAct && Anchor(c.bodyAct->GetMotion(0, 0), *motion, &dx, &dy)) {
            g_bodyHeadX = dx;
            g_bodyHeadY = dy;
        } else {
            dx = dy = 0;
        }
    } else if (layer != kBody) {
        if (c.headAct) {
            // The time is an unsigned difference, so it stays right when the clock wraps once
            // after the window was made.
            const int frame = AccessoryMotion(c.headAct->GetMotionCount(0), act->GetMotionCount(0), act->GetDelay(0),
                                              NowMs() - c.createdAt);
            motion = &act->GetMotion(0, frame);
            // The accessory's frame may change, but it is fitted to the head's motion 0, the one
            // the head is drawn with.
            if (!Anchor(c.headAct->GetMotion(0, 0), *motion, &dx, &dy)) dx = dy = 0;
        }
        // The accessory was fitted to the unshifted head, so the head's own shift is added: (0, 2)
        // with a head shift of (1, -3) gives (1, -1).
        dx += g_bodyHeadX;
        dy += g_bodyHeadY;
        if (layer == kAccessory2 && (accessoryId == 181 || accessoryId == 197)) dy -= 7;
    }
    const std::uint32_t* palette = spr->m_pal;
    // A dye palette replaces the sprite's own colours; without one, or when it does not load, the
    // sprite's palette stays.
    if (const CPaletteRes* dye = Load<CPaletteRes>(palettePath, &palHandle)) palette = dye->m_pal;
    // The head's picture is taken from clip 1 of its motion, that of the other layers from clip 0.
    CSprClip clip = motion->GetClip(layer == kHead ? 1 : 0);
    if (clip.sprIndex == -1) return;
    const SprImg* image = spr->GetImage(clip.sprType, clip.sprIndex);
    CDibSurface* surface = c.window->m_surface;
    if (!image || !surface) return;
    // This is the image's top left corner, counted from the middle of the window and from 18
    // pixels above the strip. At width 280, height 200 and strip 20, a clip at (-15, -70) without
    // shift lands at (126, 92).
    const int x = c.window->m_w / 2 + clip.x + 1 + dx;
    const int y = clip.y - c.strip + c.window->m_h - 18 + dy;
    if (clip.sprType == CSprRes::kPaletteImage) {
        // The surface centres an image on the point it is given.
        CMotion one;
        one.clips.push_back(clip);
        one.storedClipCount = 1;
        surface->DrawSprite(x + image->width / 2, y + image->height / 2, spr, &one, palette);
    } else if (image->texture) {
        // Rows above the surface's top are left out: at y -6 the blit starts at row 6 of the
        // texture and is drawn from 0.
        const int top = y < 0 ? -y : 0;
        surface->DrawTextureZoomed(x, y + top, image->texture, 0, top, image->width, image->height - top,
                                   (clip.flags & 1) != 0, 1, 1);
    }
}

std::string ExtraPath(int sex, const char* suffix, const char* extension) {
    const auto& names = g_session.m_sexSuffix;
    // A sex outside the session's names, or one without a name, gives an empty folder name instead
    // of a read past the end.
    const char* folder = sex >= 0 && static_cast<std::size_t>(sex) < names.size() && names[sex] ? names[sex] : "";
    char path[CSession::kPathSize];
    std::snprintf(path, sizeof path, "sprite\\악세사리\\%s\\%s%s.%s", folder, folder, suffix, extension);
    return path;
}

}  // namespace

const char* ExtraLayerSuffix(int layer, int accessoryId) {
    if (layer == kAccessory2 && (accessoryId == 290 || accessoryId == 291)) return "_헬름";
    if (layer == kAccessory3 && (accessoryId == 288 || accessoryId == 289)) return "_요정의귀";
    if (layer == kAccessory3 && (accessoryId == 292 || accessoryId == 293)) return "_눈가리개";
    return nullptr;
}

int AccessoryMotion(int headMotions, int accessoryMotions, float delay, std::uint32_t elapsedMs) {
    // The test for a positive head count comes first, which keeps the remainder and the later
    // division from dividing by zero.
    if (headMotions <= 0 || accessoryMotions <= headMotions || accessoryMotions % headMotions != 0) return 0;
    int frameDelay = static_cast<int>(delay);
    if (frameDelay <= 0) frameDelay = 4;
    // Time runs in ticks of 24 ms, and a motion lasts frameDelay ticks. With 3 head motions, 12
    // accessory motions, delay 4 and 500 ms, that is 20 ticks, step 5, and 5 % 4 gives motion 1.
    const std::uint32_t step = elapsedMs / 24 / static_cast<std::uint32_t>(frameDelay);
    return static_cast<int>(step % static_cast<std::uint32_t>(accessoryMotions / headMotions));
}

void Draw(UIWindow* window, const CharLook& look, std::uint32_t createdAtMs, int stripHeight) {
    if (!window || !window->m_surface) return;
    char act[CSession::kPathSize], spr[CSession::kPathSize], pal[CSession::kPathSize];
    int head = look.head;
    // The body's and the head's actions anchor the layers after them.
    CResHandle bodyKeep, headKeep;
    g_session.GetBodyActPath(look.job, look.sex, act);
    const CActRes* bodyAct = Load<CActRes>(act, &bodyKeep);
    g_session.GetHeadActPath(head, look.sex, act);
    const CActRes* headAct = Load<CActRes>(act, &headKeep);
    const Context c{window, look, createdAtMs, stripHeight, bodyAct, headAct};

    // The path is fetched again because the same buffer has since taken the head's path.
    g_session.GetBodyActPath(look.job, look.sex, act);
    g_session.GetBodySprPath(look.job, look.sex, spr);
    pal[0] = '\0';
    if (look.bodyPalette != 0) g_session.GetBodyPalettePath(look.job, look.sex, look.bodyPalette, pal);
    if (*act && *spr) DrawLayer(c, kBody, act, spr, pal, 0);

    g_session.GetHeadActPath(head, look.sex, act);
    g_session.GetHeadSprPath(head, look.sex, spr);
    // The buffer may still hold the body's palette path; unless it is emptied, a head with palette
    // 0 would be drawn with the body's dye.
    pal[0] = '\0';
    if (look.headPalette != 0) g_session.GetHeadPalettePath(head, look.job, look.sex, look.headPalette, pal);
    if (*act && *spr) DrawLayer(c, kHead, act, spr, pal, 0);

    for (int i = 0; i < 3; ++i) {
        const int layer = kAccessory1 + i, id = look.accessory[i];
        g_session.GetAccessoryActPath(head, look.sex, id, act);
        g_session.GetAccessorySprPath(head, look.sex, id, spr);
        // An accessory without paths is skipped together with its extra layer.
        if (!*act || !*spr) continue;
        DrawLayer(c, layer, act, spr, "", id);
        if (const char* suffix = ExtraLayerSuffix(layer, id))
            DrawLayer(c, layer, ExtraPath(look.sex, suffix, "act"), ExtraPath(look.sex, suffix, "spr"), "", id);
    }
}

}  // namespace equippicture
