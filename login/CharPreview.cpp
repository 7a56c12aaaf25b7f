/*
 * Turns a character record into sprite, palette and offset file names, then draws those layers as
 * a still picture on a window's surface. The Fill functions only build names; DrawCharPreview
 * loads the files and passes the layers in order to DrawLayer. The order matters: the hair's shift
 * onto the body is stored in the shared pass, and the headgears after it add that shift to their
 * own. Palette images are clipped and decoded by Visible, while true-colour ones go straight to
 * the surface as textures.
 */
#include "login/CharPreview.h"

#include "actor/player/AccessoryOverlay.h"
#include "engine/device/ActRes.h"
#include "engine/device/DibSurface.h"
#include "engine/device/PaletteRes.h"
#include "engine/device/SprRes.h"
#include "res/core/ResMgr.h"
#include "res/format/ImfRes.h"
#include "res/format/SprFormat.h"
#include "session/Session.h"
#include "session/tables/JobTables.h"
#include "ui/UIWindow.h"
#include <algorithm>
#include <vector>

namespace {

constexpr std::uint32_t kKey = 0xFFFF00FFu;

bool IsBodyPaletteJob(int job) { return job >= 4001 && job <= 4007; }

// A display-form (1555) palette entry as an opaque ARGB pixel.
std::uint32_t ToArgb(std::uint32_t v) {
    // Five bits widen to eight by repeating the top bits below: 31 gives 248 + 7 = 255, and 16
    // gives 128 + 4 = 132.
    const std::uint32_t r = (v >> 10) & 31, g = (v >> 5) & 31, b = v & 31;
    return 0xFF000000u | (r << 3 | r >> 2) << 16 | (g << 3 | g >> 2) << 8 | (b << 3 | b >> 2);
}

// The part of a palette image drawn at (x, y) that falls on a surface of
// sw x sh, at its drawn size, index 0 as the key colour. Only the source
// pixels that part shows are decoded. False when nothing shows.
struct VisiblePart {
    int x = 0, y = 0, width = 0, height = 0;
    std::vector<std::uint32_t> pixels;
};
bool Visible(const SprImg& img, const std::uint32_t* palette, bool mirrored, int x, int y, unsigned sw, unsigned sh,
             VisiblePart& part) {
    const int w = img.width, h = img.height;
    const int dw = img.DrawnWidth(), dh = img.DrawnHeight();
    // x0 to x1 and y0 to y1 count in drawn pixels from the image's own corner, ends excluded. With
    // x = -10, a drawn width of 40 and a surface 100 wide, columns 10 to 39 show.
    const int x0 = std::max(0, -x), y0 = std::max(0, -y);
    const int x1 = static_cast<int>(std::min<long long>(dw, static_cast<long long>(sw) - x));
    const int y1 = static_cast<int>(std::min<long long>(dh, static_cast<long long>(sh) - y));
    if (x0 >= x1 || y0 >= y1) return false;
    // The source columns and rows the drawn ones come from.
    const int fromX = (mirrored ? dw - x1 : x0) * w / dw, toX = (mirrored ? dw - 1 - x0 : x1 - 1) * w / dw + 1;
    // The last drawn row is mapped first and 1 added after, so the end stays exclusive under
    // scaling. For 20 source rows drawn as 40, drawn rows 10 to 39 need source rows 5 to 19.
    const int fromY = y0 * h / dh, toY = (y1 - 1) * h / dh + 1;
    const std::vector<std::uint8_t> idx =
        DecodeSprRect(img.encoded.data(), img.encoded.size(), w, fromX, fromY, toX, toY);
    const std::size_t cols = static_cast<std::size_t>(toX - fromX);
    part.x = x + x0;
    part.y = y + y0;
    part.width = x1 - x0;
    part.height = y1 - y0;
    part.pixels.assign(static_cast<std::size_t>(part.width) * static_cast<std::size_t>(part.height), kKey);
    std::uint32_t* out = part.pixels.data();
    for (int dy = y0; dy < y1; ++dy)
        for (int dx = x0; dx < x1; ++dx, ++out) {
            // A mirrored image reads its columns from the right, so the source range above was
            // mirrored the same way. Both must use the same rounding, or sx - fromX could leave
            // the decoded rectangle.
            const int sx = (mirrored ? dw - 1 - dx : dx) * w / dw, sy = dy * h / dh;
            const std::uint8_t i = idx[static_cast<std::size_t>(sy - fromY) * cols + static_cast<std::size_t>(sx - fromX)];
            if (i) *out = ToArgb(palette[i]);
        }
    return true;
}

// Gives the shift that lays the first attach point of "to" on that of "from": x of 3 against -2
// gives 5. On false the outputs are untouched, so callers set them to 0 beforehand.
bool AnchorShift(const CMotion& from, const CMotion& to, int* dx, int* dy) {
    if (from.attachPoints.empty() || to.attachPoints.empty()) return false;
    const AttachPoint& p = from.attachPoints[0];
    const AttachPoint& q = to.attachPoints[0];
    if (p.attr != q.attr) return false;
    *dx = p.x - q.x;
    *dy = p.y - q.y;
    return true;
}

// The handles hold a layer's files while DrawCharPreview works with plain pointers into them.
struct Layer {
    CResHandle act, spr, pal;
};

}  // namespace

void FillBodyAndHair(int job, int sex, int& hairStyle, CharSlotPreview* p) {
    char act[CSession::kPathSize], spr[CSession::kPathSize];
    p->actNames[CharSlotPreview::kBody] = g_session.GetBodyActPath(job, sex, act);
    p->sprNames[CharSlotPreview::kBody] = g_session.GetBodySprPath(job, sex, spr);
    p->actNames[CharSlotPreview::kHair] = g_session.GetHeadActPath(hairStyle, sex, act);
    p->sprNames[CharSlotPreview::kHair] = g_session.GetHeadSprPath(hairStyle, sex, spr);
    // The act buffer is used again here, which is fine because the earlier names were already
    // copied into strings.
    p->imfName = g_session.GetImfPath(job, sex, act);
}

void SetHairColour(CharSlotPreview* p, int hairStyle, int job, int sex, int colour) {
    char name[CSession::kPathSize];
    p->hairPalette = colour;
    // An empty name makes DrawCharPreview fall back to the sprite's own palette.
    p->hairPaletteName = colour ? g_session.GetHeadPalettePath(hairStyle, job, sex, colour, name) : "";
}

void FillCharPreview(CHARACTER_INFO& r, int sex, CharSlotPreview* p) {
    int style = r.hairStyle;
    FillBodyAndHair(r.job, sex, style, p);
    r.hairStyle = static_cast<std::int16_t>(style);
    // The order must match kLowerHead, kUpperHead, kMiddleHead, since the loop adds i to
    // kLowerHead.
    const int headgears[] = {r.headBottom, r.headTop, r.headMid};
    for (int i = 0; i < 3; ++i) {
        char act[CSession::kPathSize], spr[CSession::kPathSize];
        // Each path call works on its own copy of the style, so a change made there reaches
        // neither the next call nor the record.
        int s = style;
        p->actNames[CharSlotPreview::kLowerHead + i] = g_session.GetAccessoryActPath(s, sex, headgears[i], act);
        s = style;
        p->sprNames[CharSlotPreview::kLowerHead + i] = g_session.GetAccessorySprPath(s, sex, headgears[i], spr);
    }
    SetHairColour(p, style, r.job, sex, r.hairColor);
    const char* sexFolder = TableEntry(g_session.m_sexFolderName, sex == 0 ? 0 : 1, "");
    for (const int layer : {CharSlotPreview::kUpperHead, CharSlotPreview::kMiddleHead}) {
        const char* word =
            accessory_overlay::Word(layer, layer == CharSlotPreview::kUpperHead ? r.headTop : r.headMid);
        // A layer without a word gets an empty name, which skips its second drawing.
        p->overlayNames[layer] = word ? accessory_overlay::Name(sexFolder, word) : "";
    }
    char name[CSession::kPathSize];
    // Jobs 4001 to 4007 take palette 1 whatever the record's clothes colour; for other jobs colour
    // 0 means no palette file.
    p->bodyPalette = IsBodyPaletteJob(r.job) ? 1 : r.clothesColor;
    p->bodyPaletteName = p->bodyPalette ? g_session.GetBodyPalettePath(r.job, sex, p->bodyPalette, name) : "";
}

namespace {

// What one preview's layers share while they are drawn.
struct PreviewPass {
    // These pointers are borrowed from handles that DrawCharPreview holds until its last layer is
    // drawn.
    const CActRes* bodyAct = nullptr;
    const CActRes* hairAct = nullptr;
    const CImfRes* imf = nullptr;
    HairShift hair;  // carried by the headgears
};

// One layer i from the given sprites (its own, or the accessory drawn over it).
void DrawLayer(UIWindow* window, const CharSlotPreview& p, const PreviewDraw& how, int i, const CActRes& act,
               const CSprRes& spr, const std::uint32_t* palette, PreviewPass& pass) {
    int motionNo = p.motion;
    if (i >= CharSlotPreview::kLowerHead && pass.hairAct) {
        const int h = pass.hairAct->GetMotionCount(p.action), g = act.GetMotionCount(p.action);
        // A headgear with a whole multiple of the hair's motions has several frames for each hair
        // motion, and only these are run by the clock. Any other count uses the preview's motion
        // as it is.
        if (h > 0 && g > 0 && h < g && g % h == 0) {
            int delay = static_cast<int>(act.GetDelay(p.action));
            if (delay == 0) delay = 4;
            const int r = g / h;
            // With 3 hair motions and 12 headgear motions, r is 4. At 480 ms and delay 4 the step
            // is 480 / 24 / 4 = 5, so frame 1 of 4; for motion 2 that gives 1 + 8 = 9. The delay
            // of 0 is replaced above because it divides here.
            motionNo = static_cast<int>(how.elapsedMs / 24u / static_cast<unsigned>(delay)) % r + r * p.motion;
        }
    }
    const CMotion& motion = act.GetMotion(p.action, motionNo);
    int dx = 0, dy = 0;
    if (i == CharSlotPreview::kHair) {
        if (pass.bodyAct) AnchorShift(pass.bodyAct->GetMotion(p.action, p.motion), motion, &dx, &dy);
        // Stored even when no anchor matched, so a drawn hair replaces a kept shift with 0, 0.
        pass.hair.x = dx;
        pass.hair.y = dy;
    } else if (i >= CharSlotPreview::kLowerHead) {
        if (pass.hairAct) AnchorShift(pass.hairAct->GetMotion(p.action, p.motion), motion, &dx, &dy);
        // The headgear is anchored to the hair, and the hair to the body, so the shifts add up:
        // (1, 3) on a hair shifted by (2, -1) gives (3, 2).
        dx += pass.hair.x;
        dy += pass.hair.y;
        if (i == CharSlotPreview::kUpperHead && (how.upperHeadgear == 181 || how.upperHeadgear == 197)) dy -= 7;
    }
    // The layer, action and motion are checked against the file before the lookup. The offset
    // comes after the hair's shift was stored, so the headgears do not inherit the hair's own IMF
    // offset.
    if (const CImfRes* f = pass.imf; f && i < f->GetLayerCount() && p.action < f->GetActionCount(i) &&
                                     p.motion < f->GetFrameCount(i, p.action)) {
        int ix = 0, iy = 0;
        f->GetLayerOffset(i, p.action, p.motion, ix, iy);
        dx += ix;
        dy += iy;
    }
    // The hair's picture is taken from its second clip, that of the other layers from their first.
    const CSprClip& clip = motion.GetClip(i == CharSlotPreview::kHair ? 1 : 0);
    if (clip.sprIndex < 0) return;
    const SprImg* img = spr.GetImage(clip.sprType, clip.sprIndex);
    if (!img || img->width <= 0 || img->height <= 0) return;
    const int x = p.x + clip.x + dx, y = p.y + clip.y + dy;
    const bool mirrored = clip.flags & 1;
    if (clip.sprType == CSprRes::kRgbaImage) {
        // A true-colour image is drawn from its own texture, halving undone.
        if (img->texture)
            window->m_surface->DrawTextureZoomed(x, y, img->texture, 0, 0, img->width, img->height, mirrored,
                                                 1 + img->widthHalved, 1 + img->heightHalved);
        return;
    }
    VisiblePart part;
    if (Visible(*img, palette, mirrored, x, y, window->m_surface->GetWidth(), window->m_surface->GetHeight(), part))
        window->m_surface->DrawPixels(part.x, part.y, part.width, part.height, part.pixels.data(), true);
}

}  // namespace

void DrawCharPreview(UIWindow* window, const CharSlotPreview& p, const PreviewDraw& how) {
    if (!window || !window->m_surface) return;
    CResMgr* res = CResMgr::GetInstance();
    Layer layers[CharSlotPreview::kLayers];
    // Files are loaded for the requested layers before anything is drawn, because DrawLayer needs
    // the body's and hair's act for later layers.
    for (int i = 0; i < how.layers && i < CharSlotPreview::kLayers; ++i) {
        if (p.actNames[i].empty() || p.sprNames[i].empty()) continue;
        layers[i].act = res->Get(p.actNames[i].c_str());
        layers[i].spr = res->Get(p.sprNames[i].c_str());
        const std::string* pal = i == CharSlotPreview::kBody && p.bodyPalette   ? &p.bodyPaletteName
                                 : i == CharSlotPreview::kHair && p.hairPalette ? &p.hairPaletteName
                                                                                : nullptr;
        if (pal && !pal->empty()) layers[i].pal = res->Get(pal->c_str());
    }
    CResHandle imf;
    if (how.imfOffsets && !p.imfName.empty()) imf = res->Get(p.imfName.c_str());
    PreviewPass pass;
    pass.bodyAct = layers[CharSlotPreview::kBody].act.As<CActRes>();
    pass.hairAct = layers[CharSlotPreview::kHair].act.As<CActRes>();
    pass.imf = imf.As<CImfRes>();
    // Taken before drawing, so that headgears without a drawn hair use the window's last shift.
    if (how.keptShift) pass.hair = *how.keptShift;
    for (int i = 0; i < how.layers && i < CharSlotPreview::kLayers; ++i) {
        const auto* act = layers[i].act.As<CActRes>();
        const auto* spr = layers[i].spr.As<CSprRes>();
        if (!act || !spr) continue;
        const auto* palette = layers[i].pal.As<CPaletteRes>();
        // A palette file that was not named or did not load leaves the sprite's own palette in
        // use.
        DrawLayer(window, p, how, i, *act, *spr, palette ? palette->m_pal : spr->m_pal, pass);
        if (!how.overlays || p.overlayNames[i].empty()) continue;
        // The accessory drawn over its headgear, from its own sprites.
        const CResHandle overAct = res->Get((p.overlayNames[i] + ".act").c_str());
        const CResHandle overSpr = res->Get((p.overlayNames[i] + ".spr").c_str());
        const auto* oa = overAct.As<CActRes>();
        const auto* os = overSpr.As<CSprRes>();
        // The same layer number gives the accessory its headgear's anchoring, IMF offset and 7
        // pixel raise. Both handles live until the end of this pass of the loop, past the drawing.
        if (oa && os) DrawLayer(window, p, how, i, *oa, *os, os->m_pal, pass);
    }
    if (how.keptShift) *how.keptShift = pass.hair;
}
