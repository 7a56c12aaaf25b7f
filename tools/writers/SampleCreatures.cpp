/*
 * Draws two monsters and a merchant in code and packs them into sprite, action and sound files. A
 * direction, an action kind and a motion number become a Pose, a draw function paints that pose
 * into a Canvas of palette indices, and the canvases are stored in the order kind, direction,
 * motion. The action files refer to the pictures by their place in that order, so the loops that
 * draw and the loops that number must run alike. SampleCreaturePicture paints single pictures with
 * the same draw functions, so what it returns matches the files.
 */
#include "tools/writers/SampleCreatures.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "tools/writers/SpriteWriter.h"
#include "tools/writers/WaveWriter.h"

namespace {

constexpr float kPi = 3.14159265f;
constexpr char kMonsterFolder[] = "\xB8\xF3\xBD\xBA\xC5\xCD\\";  // the monsters' folder
constexpr int kDirections = 8;
constexpr int kRate = 22050;

// A monster's action kinds in the order of their action bases (0, 8, 16, 24, 32).
enum Kind { kStand, kWalk, kAttack, kHurt, kDie, kKinds };
// Indexed by Kind, as is kDelayOf. PoseOf holds tables of the same lengths, so a longer motion
// needs a new entry there too. The sum is 14 motions, which over 8 directions makes 112 pictures
// for a monster.
constexpr int kMotionsOf[kKinds] = {2, 4, 3, 2, 3};
constexpr float kDelayOf[kKinds] = {10.0f, 4.0f, 4.0f, 4.0f, 5.0f};

// A picture of palette indices, row by row from the top, where 0 is left clear. Later shapes
// overwrite earlier ones, so the order of the drawing calls decides what lies in front.
struct Canvas {
    int w, h;
    std::vector<std::uint8_t> px;
    Canvas(int width, int height) : w(width), h(height), px(static_cast<std::size_t>(width * height), 0) {}
    // Drops points outside the picture. The shapes all draw through here, so a lunging or
    // flattened body may reach over the edge.
    void Dot(int x, int y, std::uint8_t c) {
        if (x >= 0 && y >= 0 && x < w && y < h) px[static_cast<std::size_t>(y * w + x)] = c;
    }
    void Rect(int x, int y, int rw, int rh, std::uint8_t c) {
        for (int yy = y; yy < y + rh; ++yy)
            for (int xx = x; xx < x + rw; ++xx) Dot(xx, yy, c);
    }
    void Ellipse(float cx, float cy, float rx, float ry, std::uint8_t c) {
        // Zero would divide below, and a negative radius would pass the test as if it were
        // positive, since the distances are squared.
        if (rx <= 0 || ry <= 0) return;
        for (int yy = static_cast<int>(cy - ry - 1); yy <= static_cast<int>(cy + ry + 1); ++yy)
            for (int xx = static_cast<int>(cx - rx - 1); xx <= static_cast<int>(cx + rx + 1); ++xx) {
                // Measures from the pixel's centre, hence the half. With cx 10 and rx 2, columns 8
                // to 11 can be filled: column 8 lies at -0.75 of the radius, column 7 at -1.25.
                const float dx = (static_cast<float>(xx) + 0.5f - cx) / rx, dy = (static_cast<float>(yy) + 0.5f - cy) / ry;
                if (dx * dx + dy * dy <= 1.0f) Dot(xx, yy, c);
            }
    }
    // An ellipse with a one-pixel outline.
    void Outlined(float cx, float cy, float rx, float ry, std::uint8_t fill, std::uint8_t line) {
        // The larger ellipse must come first; the fill then covers all of it but the rim.
        Ellipse(cx, cy, rx + 1, ry + 1, line);
        Ellipse(cx, cy, rx, ry, fill);
    }
    void Line(float x0, float y0, float x1, float y1, std::uint8_t c) {
        // One step more than the longer extent keeps neighbouring points less than a pixel apart,
        // so the line has no gaps. It also makes steps at least 1, so a line of no length does not
        // divide by zero.
        const int steps = static_cast<int>(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))) + 1;
        for (int i = 0; i <= steps; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(steps);
            // Rounds down instead of cutting toward zero: -0.5 becomes column -1 and is dropped,
            // where a plain cast would draw it in column 0.
            Dot(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)), c);
        }
    }
};

// Where a screen direction looks: its sideways part (-1 left, 1 right) and how
// much it faces the viewer (1 toward, -1 away). Direction 0 faces the viewer,
// the next ones turn clockwise as seen from above: 2 looks left, 6 right.
struct Facing {
    float side, front;
};
// Direction 1 gives about (-0.71, 0.71), half left and half toward the viewer. Over the eight
// directions front is close to 1, 0.71, 0, -0.71 or -1, so the limits between -0.2 and -0.5 in the
// draw functions all part directions 3, 4 and 5 from the rest.
Facing FacingOf(int dir) {
    const float a = static_cast<float>(dir) * 45.0f * kPi / 180.0f;
    return {-std::sin(a), std::cos(a)};
}

// One picture of a kind's motion: how the body moves.
struct Pose {
    Facing f;
    float lift = 0;    // raised off the ground
    float squash = 0;  // flattened
    float lunge = 0;   // moved toward where it looks
    bool open = false, squint = false, dead = false, flat = false;
};

// The motion indexes the tables below unchecked, so it must be at least 0 and less than
// kMotionsOf[kind].
Pose PoseOf(int dir, Kind kind, int motion) {
    Pose p;
    p.f = FacingOf(dir);
    switch (kind) {
    case kStand: p.squash = motion == 1 ? 1.0f : 0.0f; break;
    case kWalk: {
        const float lifts[] = {0, 3, 5, 3};
        p.lift = lifts[motion];
        p.squash = motion == 0 ? 1.5f : 0.0f;
        break;
    }
    case kAttack: {
        const float lunges[] = {-2, 5, 2};
        p.lunge = lunges[motion];
        p.open = motion >= 1;
        break;
    }
    case kHurt:
        // A negative lunge moves the body away from where it looks, so a blow throws it back and
        // the second motion brings it most of the way home.
        p.lunge = motion == 0 ? -3.0f : -1.0f;
        p.squint = true;
        break;
    case kDie:
        // Gives 2, 4.5 and 7 over the three motions: first a squint, then crossed eyes, then the
        // flat picture.
        p.squash = 2.0f + 2.5f * static_cast<float>(motion);
        p.squint = motion == 0;
        p.dead = motion >= 1;
        p.flat = motion == 2;
        break;
    default: break;
    }
    return p;
}

// ---- the toadling: a round green hopper with big eyes ----
enum : std::uint8_t { kTLine = 1, kTBody, kTBelly, kTEye, kTPupil, kTMouth, kTDark, kTShine };
// Entry n is the colour of the enum value n above, and entry 0 belongs to the clear index. The two
// must be changed together; the other creatures' lists follow the same rule.
const std::vector<std::uint32_t> kToadlingColours = {0xFF00FF, 0x1E3214, 0x5AB43C, 0xCDE88E, 0xF8F8F0,
                                                     0x101010, 0xC02840, 0x3C7A28, 0x9CF07C};
constexpr int kToadW = 40, kToadH = 34;

void DrawEye(Canvas& c, float x, float y, const Pose& p, std::uint8_t line, std::uint8_t white, std::uint8_t pupil) {
    c.Outlined(x, y, 3.2f, 3.2f, white, line);
    // The crosses and the squint are drawn from behind as well; only the open pupil depends on the
    // direction. It slides toward the side the creature looks to.
    if (p.dead) {
        c.Line(x - 2, y - 2, x + 2, y + 2, pupil);
        c.Line(x - 2, y + 2, x + 2, y - 2, pupil);
    } else if (p.squint) {
        c.Line(x - 2.5f, y, x + 2.5f, y, pupil);
    } else if (p.f.front > -0.5f) {
        c.Ellipse(x + 1.2f * p.f.side, y + 0.6f * p.f.front, 1.5f, 1.7f, pupil);
    }
}

// Paints from back to front: feet, body, shine, belly, mouth, eyes. The eyes come last so that
// they sit over the top edge of the body.
Canvas Toadling(const Pose& p) {
    Canvas c(kToadW, kToadH);
    const float feet = static_cast<float>(kToadH - 2);
    // Squash widens the body as it lowers it. At the last fall motion, 7, the width radius is 20.4
    // and the height radius would be 2, so the floor of 3 holds and keeps a visible body.
    const float rx = 12.0f + p.squash * 1.2f, ry = std::max(3.0f, 9.0f - p.squash);
    // The centre is reckoned up from the feet line, so a flattened body still touches the ground:
    // standing, 32 - 9 = 23. The lunge only shifts sideways, so it does not move a toadling that
    // looks straight at or away from the viewer.
    const float cx = kToadW / 2.0f + p.lunge * p.f.side, cy = feet - p.lift - ry;
    // Back feet on the ground, under the body.
    c.Outlined(cx - 8 - p.f.side * 2, feet - 1 - p.lift * 0.3f, 4, 2, kTDark, kTLine);
    c.Outlined(cx + 8 - p.f.side * 2, feet - 1 - p.lift * 0.3f, 4, 2, kTDark, kTLine);
    c.Outlined(cx, cy, rx, ry, kTBody, kTLine);
    // The light falls from the upper left whichever way it looks.
    c.Ellipse(cx - rx * 0.5f, cy - ry * 0.4f, rx * 0.3f, ry * 0.35f, kTShine);
    // The belly narrows as the body turns, from a radius of 8 seen from the front to 3.6 seen from
    // the side.
    if (p.f.front > -0.3f && !p.flat)
        c.Ellipse(cx + p.f.side * 4, cy + ry * 0.35f, 8.0f * (0.45f + 0.55f * std::max(0.0f, p.f.front)), ry * 0.55f,
                  kTBelly);
    // The mouth across the face, open with the tongue out in an attack.
    if (p.f.front > -0.3f) {
        const float mx = cx + p.f.side * 6;
        c.Line(mx - 5, cy + 1, mx + 5, cy + 1, kTLine);
        if (p.open) c.Outlined(mx + p.f.side * 4, cy + 3, 3.5f, 2.0f, kTMouth, kTLine);
    }
    // Eyes on top of the head, closer together seen from the side.
    const float spread = 6.0f * std::max(0.6f, std::fabs(p.f.front));
    const float ex = cx + p.f.side * 5, ey = cy - ry + 1;
    DrawEye(c, ex - spread, ey, p, kTLine, kTEye, kTPupil);
    DrawEye(c, ex + spread, ey, p, kTLine, kTEye, kTPupil);
    return c;
}

// ---- the shellbug: a red-shelled beetle with spots and feelers ----
enum : std::uint8_t { kBLine = 1, kBShell, kBShine, kBSpot, kBHead, kBEye, kBLeg, kBBelly };
const std::vector<std::uint32_t> kShellbugColours = {0xFF00FF, 0x281410, 0xC83C28, 0xF08C64, 0x3C1E14,
                                                     0x463C38, 0xF0E060, 0x201814, 0xE6B48C};
constexpr int kBugW = 44, kBugH = 32;

void BugHead(Canvas& c, float hx, float hy, const Pose& p) {
    // Feelers first, then the head over their roots.
    const float reach = p.open ? 9.0f : 7.0f;
    // The tips lean the way the bug looks, and further while it attacks.
    c.Line(hx - 2, hy - 3, hx - 4 + p.f.side * reach, hy - 9, kBLeg);
    c.Line(hx + 2, hy - 3, hx + 4 + p.f.side * reach, hy - 9, kBLeg);
    c.Outlined(hx, hy, 4.5f, 4.0f, kBHead, kBLine);
    if (p.open) {
        c.Line(hx + p.f.side * 3 - 3, hy + 3, hx + p.f.side * 7 - 4, hy + 6, kBLine);
        c.Line(hx + p.f.side * 3 + 3, hy + 3, hx + p.f.side * 7 + 4, hy + 6, kBLine);
    }
    if (p.f.front > -0.3f) {
        const float spread = 2.2f * std::max(0.4f, p.f.front);
        // Closed eyes are one row high in the outline colour. The last fall picture shows no head,
        // so dead matters here only for the motion before it.
        const bool shut = p.squint || p.dead;
        c.Rect(static_cast<int>(hx + p.f.side * 2 - spread - 1), static_cast<int>(hy - 1), 2, shut ? 1 : 2,
               shut ? kBLine : kBEye);
        c.Rect(static_cast<int>(hx + p.f.side * 2 + spread - 1), static_cast<int>(hy - 1), 2, shut ? 1 : 2,
               shut ? kBLine : kBEye);
    }
}

Canvas Shellbug(const Pose& p, int motion, Kind kind) {
    Canvas c(kBugW, kBugH);
    const float feet = static_cast<float>(kBugH - 2);
    // A beetle is longer than it is wide: the radius is 11 from the front or back and 15 from the
    // side.
    const float rx = 11.0f + 4.0f * std::fabs(p.f.side) + p.squash * 0.5f, ry = std::max(4.0f, 8.0f - p.squash * 0.4f);
    // The shell sits 2 pixels back from the middle to make room for the head. Standing and looking
    // left, the shell's centre is at column 24 and the head's at 24 - 17 = 7.
    const float cx = kBugW / 2.0f + p.lunge * p.f.side - p.f.side * 2, cy = feet - 3 - p.lift * 0.5f - ry;
    // This picture has its own drawing and returns early, without head or shell. The legs come
    // before the belly so that it hides their roots.
    if (p.flat) {
        // On its back: the pale belly up, the legs in the air.
        for (int i = -1; i <= 1; ++i) {
            c.Line(cx + static_cast<float>(i) * 5, cy, cx + static_cast<float>(i) * 7 - 2, cy - ry - 5, kBLeg);
            c.Line(cx + static_cast<float>(i) * 5, cy, cx + static_cast<float>(i) * 7 + 2, cy - ry - 5, kBLeg);
        }
        c.Outlined(cx, cy + 2, rx, ry, kBBelly, kBLine);
        c.Line(cx - rx + 3, cy + 2, cx + rx - 3, cy + 2, kBSpot);
        return c;
    }
    // Three legs a side, stepping in turn while it walks.
    const float step = kind == kWalk ? (motion % 2 ? 2.0f : -2.0f) : 0.0f;
    for (int i = -1; i <= 1; ++i) {
        const float along = static_cast<float>(i) * rx * 0.55f;
        // The middle legs swing against the outer ones, and step changes sign with each motion.
        // Odd walking motions put the outer feet 2 pixels right and the middle ones 2 left.
        const float swing = (i == 0 ? -step : step);
        c.Line(cx + along, cy, cx + along * 1.3f - 3 + swing, feet - p.lift * 0.5f, kBLeg);
        c.Line(cx + along, cy, cx + along * 1.3f + 3 + swing, feet - p.lift * 0.5f, kBLeg);
    }
    const float hx = cx + p.f.side * (rx + 2), hy = cy + p.f.front * 4 + 2;
    // Looking away, the head is drawn before the shell and is partly hidden by it; otherwise it
    // goes on top at the end.
    const bool headBehind = p.f.front < -0.2f;
    if (headBehind) BugHead(c, hx, hy - 3, p);
    c.Outlined(cx, cy, rx, ry, kBShell, kBLine);
    c.Ellipse(cx - rx * 0.4f, cy - ry * 0.45f, rx * 0.3f, ry * 0.25f, kBShine);
    // The split of the wing cases, and the spots.
    c.Line(cx - p.f.side * rx * 0.8f, cy - ry + 1, cx - p.f.side * rx * 0.8f * 0.2f, cy + ry - 1, kBLine);
    c.Ellipse(cx - rx * 0.45f, cy + ry * 0.25f, 2, 2, kBSpot);
    c.Ellipse(cx + rx * 0.45f, cy + ry * 0.25f, 2, 2, kBSpot);
    c.Ellipse(cx + rx * 0.1f, cy - ry * 0.35f, 1.7f, 1.7f, kBSpot);
    if (!headBehind) BugHead(c, hx, hy, p);
    return c;
}

// ---- the merchant: a bearded traveller in a wide hat with a pack ----
enum : std::uint8_t { kMLine = 1, kMHat, kMSkin, kMCoat, kMPack, kMBeard, kMBoots, kMBelt, kMEye, kMCoatLit };
const std::vector<std::uint32_t> kMerchantColours = {0xFF00FF, 0x201810, 0x7A4E2C, 0xF0C8A0, 0x2E7D5A, 0x9C6E38,
                                                     0xE0E0D8, 0x3C2818, 0xD4A030, 0x101010, 0x6EC89A};
constexpr int kMerchW = 32, kMerchH = 52;

Canvas Merchant(const Pose& p) {
    Canvas c(kMerchW, kMerchH);
    // A drop of 0 or 1 pixel for everything above the legs.
    const int bob = static_cast<int>(p.squash);
    const int mid = kMerchW / 2;
    // Rounded to whole pixels, so the head and both arms shift by the same amount: -3 looking
    // left, -2 for the directions on either side of it.
    const int side = static_cast<int>(std::lround(p.f.side * 3));
    const bool back = p.f.front < -0.3f;
    const auto pack = [&] {
        // The pack moves twice as far as the head and the other way. Looking left it covers
        // columns 15 to 28 while the coat ends at 23, so it sticks out behind his back.
        c.Rect(mid - 7 - side * 2, 17 + bob, 14, 16, kMLine);
        c.Rect(mid - 6 - side * 2, 18 + bob, 12, 14, kMPack);
        c.Rect(mid - 6 - side * 2, 23 + bob, 12, 1, kMLine);
    };
    if (!back) pack();  // the pack shows behind him
    c.Rect(mid - 6, 42, 5, 8, kMLine);
    c.Rect(mid + 1, 42, 5, 8, kMLine);
    c.Rect(mid - 5, 43, 3, 7, kMBoots);
    c.Rect(mid + 2, 43, 3, 7, kMBoots);
    // The height loses what the top drops, so the hem stays at row 44 and only the shoulders move.
    c.Rect(mid - 8, 17 + bob, 16, 27 - bob, kMLine);
    c.Rect(mid - 7, 18 + bob, 14, 25 - bob, kMCoat);
    c.Rect(mid - 7, 18 + bob, 4, 25 - bob, kMCoatLit);  // the side the light falls on, whichever way he looks
    c.Rect(mid - 7, 30 + bob, 14, 2, kMBelt);
    // Arms at his sides, the near one forward when he looks aside.
    c.Rect(mid - 11 + side, 19 + bob, 4, 15, kMLine);
    c.Rect(mid - 10 + side, 20 + bob, 2, 13, kMCoat);
    c.Rect(mid + 7 + side, 19 + bob, 4, 15, kMLine);
    c.Rect(mid + 8 + side, 20 + bob, 2, 13, kMCoat);
    c.Rect(mid - 10 + side, 33 + bob, 2, 2, kMSkin);
    c.Rect(mid + 8 + side, 33 + bob, 2, 2, kMSkin);
    // From behind, the pack lies over coat and arms but still under the head, which is drawn next.
    if (back) pack();
    const float hx = static_cast<float>(mid + side), hy = 11.0f + static_cast<float>(bob);
    c.Outlined(hx, hy, 5.5f, 6.0f, kMSkin, kMLine);
    if (!back) {
        c.Ellipse(hx + p.f.side * 1.5f, hy + 4.5f, 4.5f * std::max(0.5f, p.f.front), 3.5f, kMBeard);
        const float spread = 2.2f * std::max(0.4f, p.f.front);
        c.Rect(static_cast<int>(hx + p.f.side * 2 - spread), static_cast<int>(hy - 1), 1, 2, kMEye);
        c.Rect(static_cast<int>(hx + p.f.side * 2 + spread), static_cast<int>(hy - 1), 1, 2, kMEye);
    } else {
        c.Ellipse(hx, hy + 1, 5, 5, kMHat);  // the hat's back
    }
    c.Outlined(hx, hy - 4, 11, 2.2f, kMHat, kMLine);
    // With no drop the crown starts at row 0, so the hat has no room to rise further.
    c.Rect(static_cast<int>(hx) - 5, static_cast<int>(hy) - 11, 10, 7, kMLine);
    c.Rect(static_cast<int>(hx) - 4, static_cast<int>(hy) - 10, 8, 6, kMHat);
    c.Rect(static_cast<int>(hx) - 4, static_cast<int>(hy) - 6, 8, 1, kMBelt);
    return c;
}

// The merchant looking one way, breathing in on the second motion.
Pose MerchantPose(int dir, int motion) {
    Pose p;
    p.f = FacingOf(dir);
    p.squash = static_cast<float>(motion);
    return p;
}

// ---- sounds ----
// A sweep from f0 to f1 Hz with a little rasp, fading in and out.
std::vector<std::uint8_t> Sweep(float f0, float f1, int ms, float rasp, unsigned seed) {
    // A length of 0 gives no samples, and the loop with its division by n never runs. 90 ms give
    // 1984 samples.
    const int n = kRate * ms / 1000;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n));
    float phase = 0;
    for (int i = 0; i < n; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(n);
        // The phase is summed step by step because the pitch changes; taking it from the time and
        // the current pitch would bend the sweep.
        phase += 2 * kPi * (f0 + (f1 - f0) * t) / kRate;
        // A fixed seed gives the same noise on each run, so the files come out identical. The
        // unsigned product wraps by design, and the noise uses its upper bits because the low ones
        // repeat quickly.
        seed = seed * 1103515245u + 12345u;
        const float noise = static_cast<float>((seed >> 16) & 0x7FFF) / 16384.0f - 1.0f;
        // Rises over the first twentieth, then falls evenly to the end, so the sound neither
        // starts nor stops with a click. The factor stays below 1, as does the mix of tone and
        // noise for a rasp from 0 to 1, which keeps samples within 14000 and inside 16 bits.
        const float envelope = std::min(1.0f, t * 20.0f) * (1.0f - t);
        const float v = (std::sin(phase) * (1.0f - rasp) + noise * rasp) * envelope;
        samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(v * 14000.0f);
    }
    return WritePcmWave(kRate, 1, 16, samples);
}

struct SoundSet {
    const char* step;
    const char* attack;
    const char* hurt;
    const char* die;
};

template <typename Draw>
std::vector<SprWriterPaletteImage> MonsterPictures(Draw draw) {
    std::vector<SprWriterPaletteImage> pictures;
    // The order here fixes the picture numbers. The attack in direction 2, motion 1, is picture (2
    // + 4) * 8 + 2 * 3 + 1 = 55.
    for (int kind = 0; kind < kKinds; ++kind)
        for (int dir = 0; dir < kDirections; ++dir)
            for (int m = 0; m < kMotionsOf[kind]; ++m) {
                const Canvas c = draw(PoseOf(dir, static_cast<Kind>(kind), m), m, static_cast<Kind>(kind));
                pictures.push_back({c.w, c.h, c.px});
            }
    return pictures;
}

std::vector<std::uint32_t> Palette(const std::vector<std::uint32_t>& colours) {
    // Unused entries stay 0. The list must not be longer than 256, as the copy does not stop at
    // the palette's end.
    std::vector<std::uint32_t> palette(256, 0);
    std::copy(colours.begin(), colours.end(), palette.begin());
    return palette;
}

// Every clip placed so that the picture stands centred over the position with
// its feet (two rows above its bottom) on it: the clip gives the picture's
// centre, and its size, from which the reader finds the corner.
ActWriterDoc Placed(ActWriterDoc doc, int width, int height) {
    for (auto& action : doc.actions)
        for (auto& motion : action)
            for (auto& clip : motion.clips) {
                clip.x = 0;
                // For the toadling this is -(17 - 2) = -15: the centre lies 15 above the position
                // and the bottom edge 2 below it, where the draw functions leave two rows under
                // the feet.
                clip.y = -(height / 2 - 2);
                clip.width = width;
                clip.height = height;
            }
    return doc;
}

}  // namespace

const std::vector<SampleCreature>& SampleCreatures() {
    // The second entry is also the base name of the sprite files made below, and the job numbers
    // are repeated in the functions that follow. A new creature has to be added in all of them.
    static const std::vector<SampleCreature> creatures = {
        {1560, "toadling", "Mossy Toadling"},
        {1561, "shellbug", "Ember Shellbug"},
        {86, "wayfarer_merchant", "Merchant Oda"},
    };
    return creatures;
}

void SampleCreatureSize(int job, int* width, int* height) {
    *width = job == 1560 ? kToadW : job == 1561 ? kBugW : kMerchW;
    *height = job == 1560 ? kToadH : job == 1561 ? kBugH : kMerchH;
}

// Gives an empty picture for an unknown job or for an action or motion the creature does not have.
SprWriterRgbaImage SampleCreaturePicture(int job, int action, int motion) {
    SprWriterRgbaImage out;
    if (action < 0 || motion < 0) return out;
    // Undoes kind * 8 + direction: action 18 is kind 2, the attack, in direction 2.
    const int kind = action / kDirections, dir = action % kDirections;
    const std::vector<std::uint32_t>* colours = nullptr;
    Canvas c(0, 0);
    if (job == 86) {
        if (kind > 0 || motion >= 2) return out;
        c = Merchant(MerchantPose(dir, motion));
        colours = &kMerchantColours;
    } else if (job == 1560 || job == 1561) {
        if (kind >= kKinds || motion >= kMotionsOf[kind]) return out;
        const Pose pose = PoseOf(dir, static_cast<Kind>(kind), motion);
        c = job == 1560 ? Toadling(pose) : Shellbug(pose, motion, static_cast<Kind>(kind));
        colours = job == 1560 ? &kToadlingColours : &kShellbugColours;
    } else {
        return out;
    }
    out.width = c.w, out.height = c.h;
    // Index 0 becomes wholly clear, and the other indices get full alpha on top of their palette
    // colour.
    for (const std::uint8_t index : c.px) out.pixels.push_back(index ? 0xFF000000u | (*colours)[index] : 0);
    return out;
}

std::vector<std::pair<std::string, std::vector<std::uint8_t>>> MakeSampleCreatureFiles() {
    std::vector<std::pair<std::string, std::vector<std::uint8_t>>> out;
    // Writes one monster's picture and action files. The width and height must be those of the
    // canvases in pictures, since the clips are placed by them.
    const auto monster = [&out](const char* name, const std::vector<std::uint32_t>& colours, int width, int height,
                                const std::vector<SprWriterPaletteImage>& pictures, const SoundSet& sounds) {
        const std::string base = std::string("sprite\\") + kMonsterFolder + name;
        out.push_back({base + ".spr", WriteSpr(0x201, pictures, {}, Palette(colours))});
        ActWriterDoc doc;
        // The order matters: a motion's eventIndex is its kind less one, so the walk plays entry 0
        // and the fall entry 3.
        doc.events = {sounds.step, sounds.attack, sounds.hurt, sounds.die};
        int picture = 0;
        for (int kind = 0; kind < kKinds; ++kind)
            for (int dir = 0; dir < kDirections; ++dir) {
                std::vector<ActWriterMotion> motions(static_cast<std::size_t>(kMotionsOf[kind]));
                for (int m = 0; m < kMotionsOf[kind]; ++m) {
                    ActWriterClip clip;
                    // Counts on through all actions, in step with the loops of MonsterPictures.
                    clip.index = picture++;
                    motions[static_cast<std::size_t>(m)].clips.push_back(clip);
                    // Each sound on its action's second motion: the step, the blow, the flinch, the fall.
                    if (m == 1 && kind != kStand) motions[static_cast<std::size_t>(m)].eventIndex = kind - 1;
                }
                doc.actions.push_back(motions);
                doc.delays.push_back(kDelayOf[kind]);
            }
        out.push_back({base + ".act", WriteAct(Placed(doc, width, height))});
    };
    // The toadling's pose says all there is to draw, while the shellbug also needs motion and kind
    // for the step of its legs.
    monster("toadling", kToadlingColours, kToadW, kToadH,
            MonsterPictures([](const Pose& p, int, Kind) { return Toadling(p); }),
            {"toadling_step.wav", "toadling_attack.wav", "toadling_damage.wav", "toadling_die.wav"});
    monster("shellbug", kShellbugColours, kBugW, kBugH,
            MonsterPictures([](const Pose& p, int m, Kind k) { return Shellbug(p, m, k); }),
            {"shellbug_step.wav", "shellbug_attack.wav", "shellbug_damage.wav", "shellbug_die.wav"});
    // The toadling croaks and plops, the shellbug clicks and buzzes.
    out.push_back({"wav\\toadling_step.wav", Sweep(180, 120, 90, 0.2f, 1)});
    // Each file bears the name listed in the monster's events, with the folder in front; a renamed
    // sound must change in both places.
    out.push_back({"wav\\toadling_attack.wav", Sweep(220, 480, 220, 0.35f, 2)});
    out.push_back({"wav\\toadling_damage.wav", Sweep(520, 260, 180, 0.3f, 3)});
    out.push_back({"wav\\toadling_die.wav", Sweep(300, 70, 600, 0.4f, 4)});
    out.push_back({"wav\\shellbug_step.wav", Sweep(1400, 1100, 50, 0.6f, 5)});
    out.push_back({"wav\\shellbug_attack.wav", Sweep(900, 1600, 160, 0.5f, 6)});
    out.push_back({"wav\\shellbug_damage.wav", Sweep(1200, 600, 150, 0.55f, 7)});
    out.push_back({"wav\\shellbug_die.wav", Sweep(700, 90, 700, 0.6f, 8)});

    // The merchant stands and looks about: one action in each direction, two breaths.
    std::vector<SprWriterPaletteImage> pictures;
    ActWriterDoc doc;
    for (int dir = 0; dir < kDirections; ++dir) {
        std::vector<ActWriterMotion> motions(2);
        for (int m = 0; m < 2; ++m) {
            const Canvas c = Merchant(MerchantPose(dir, m));
            ActWriterClip clip;
            // Taken before the picture is added, so it is that picture's own number: direction 3,
            // motion 1 is 7.
            clip.index = static_cast<int>(pictures.size());
            pictures.push_back({c.w, c.h, c.px});
            motions[static_cast<std::size_t>(m)].clips.push_back(clip);
        }
        doc.actions.push_back(motions);
        doc.delays.push_back(12.0f);
    }
    out.push_back({"sprite\\NPC\\wayfarer_merchant.spr", WriteSpr(0x201, pictures, {}, Palette(kMerchantColours))});
    out.push_back({"sprite\\NPC\\wayfarer_merchant.act", WriteAct(Placed(doc, kMerchW, kMerchH))});
    return out;
}
