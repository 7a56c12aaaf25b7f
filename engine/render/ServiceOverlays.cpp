/*
 * Builds the lists of overlay pictures for a frame and distorts the rows of a surface in place.
 * The globals below carry the notice's fade and the distortion's phase from one call to the next,
 * so these effects advance per call and their speed follows the call rate. ServiceOverlayPictures
 * draws nothing itself: it steps the notice and appends pictures in drawing order. DistortRows
 * works apart from that list and changes only the surface and the distortion globals.
 */
#include "engine/render/ServiceOverlays.h"

#include <algorithm>
#include <cstring>

#include "engine/math/Trig.h"

int g_teamScoreA = -1;
int g_teamScoreB = -1;
int g_hourlyNoticeState = 0;
int g_hourlyNoticeAlpha = 0;
int g_screenDistortFrames = 0;
int g_screenDistortMode = 0;
std::uint16_t g_screenDistortPhase = 0;

namespace {

constexpr float kOverlayDepth = 0.0999f;
// The alpha moves by 1 per call, so a full fade in takes 220 calls.
constexpr int kNoticeMaxAlpha = 220;
const char kNoticeImage[] = "\xc0\xaf\xc0\xfa\xc0\xce\xc5\xcd\xc6\xe4\xc0\xcc\xbd\xba\\";
const char kTimeFontAct[] = "\xc0\xcc\xc6\xd1\xc6\xae\\TimeFont.act";
const char kTimeFontSpr[] = "\xc0\xcc\xc6\xd1\xc6\xae\\TimeFont.spr";
const char kRankFontAct[] = "\xc0\xcc\xc6\xd1\xc6\xae\\RankFont.act";
const char kRankFontSpr[] = "\xc0\xcc\xc6\xd1\xc6\xae\\RankFont.spr";
const char kEmblemA[] = "effect\\\xbb\xe7\xc0\xda(A).bmp";
const char kEmblemB[] = "effect\\\xb5\xb6\xbc\xf6\xb8\xae(B).bmp";

OverlayPicture Quad(const char* image, int left, int top, int right, int bottom, std::uint32_t colour) {
    OverlayPicture p;
    p.image = image;
    p.left = left;
    p.top = top;
    p.right = right;
    p.bottom = bottom;
    p.depth = kOverlayDepth;
    p.colour = colour;
    return p;
}

OverlayPicture Sprite(const char* act, const char* spr, int action, float x, float y, float zoom) {
    OverlayPicture p;
    p.sprite = true;
    p.image = act;
    p.spr = spr;
    p.action = action;
    p.x = x;
    p.y = y;
    p.zoom = zoom;
    return p;
}

// True when the notice is to be drawn this call (with its alpha already stepped).
bool StepHourlyNotice(int minute, int second) {
    // The fade in starts only if a call falls within second 0 of the hour, and it turns into the
    // fade out from second 10. At 60 calls a second the full alpha is reached in under 4 seconds
    // and then held.
    if (minute == 0) {
        if (second == 0 && g_hourlyNoticeState == 0) {
            g_hourlyNoticeState = 1;
            g_hourlyNoticeAlpha = 0;
        } else if (second > 9 && g_hourlyNoticeState == 1) {
            g_hourlyNoticeState = 2;
        }
    }
    if (g_hourlyNoticeState == 0) return false;
    if (g_hourlyNoticeState == 1) {
        if (g_hourlyNoticeAlpha < kNoticeMaxAlpha) ++g_hourlyNoticeAlpha;
    } else if (g_hourlyNoticeAlpha >= 1) {
        --g_hourlyNoticeAlpha;
    } else {
        // Alpha has reached 0: the state goes idle, but this call still returns true and lists the
        // notice once more, fully transparent.
        g_hourlyNoticeState = 0;
    }
    return true;
}

// Both teams share twoDigitLayout so that their units line up even if only one score has two
// digits. At width 1024 the units stand at 817, or at 849 with the tens at 817.
void AddScoreDigits(int score, bool twoDigitLayout, int width, float y, std::vector<OverlayPicture>& out) {
    // A negative score is drawn as 0; ServiceOverlayPictures leaves out the panel in that case,
    // but a direct caller of AddBattleScorePictures does not.
    const int value = std::max(score, 0);
    const float units = static_cast<float>(width - 207 + (twoDigitLayout ? 32 : 0));
    out.push_back(Sprite(kRankFontAct, kRankFontSpr, value % 10, units, y, 1.0f));
    // Just two digits are shown: 123 appears as 23.
    if (value > 9) out.push_back(Sprite(kRankFontAct, kRankFontSpr, value / 10 % 10, units - 32, y, 1.0f));
}

// Takes off one turn at most, so the argument must stay below 720.
int Wrap360(int degrees) { return degrees >= 360 ? degrees - 360 : degrees; }

}  // namespace

void AddBattleScorePictures(int width, std::vector<OverlayPicture>& out) {
    out.push_back(Quad(kEmblemA, width - 280, 26, width - 232, 74, 0xCDFFFFFF));
    out.push_back(Quad(kEmblemB, width - 280, 84, width - 232, 132, 0xCDFFFFFF));
    const bool twoDigits = g_teamScoreA > 9 || g_teamScoreB > 9;
    AddScoreDigits(g_teamScoreA, twoDigits, width, 50, out);
    AddScoreDigits(g_teamScoreB, twoDigits, width, 108, out);
}

std::vector<OverlayPicture> ServiceOverlayPictures(const OverlayFrame& f) {
    std::vector<OverlayPicture> out;
    // The step sits behind the service type test, so for other types the notice's state does not
    // move. The alpha goes into the top byte over white: 220 gives 0xDCFFFFFF.
    if (f.serviceType == 0 && StepHourlyNotice(f.minute, f.second))
        out.push_back(Quad(kNoticeImage, f.width - 343, 45, f.width - 140, 160,
                           (static_cast<std::uint32_t>(g_hourlyNoticeAlpha) << 24) + 0xFFFFFF));
    if (f.timeDisplay) {
        // Whole-number division makes the zoom grow in steps: height 768 gives k = 1 and zooms 0.5
        // and 1, height 1440 gives k = 2 and zooms 1 and 2.
        const int k = f.height / 700;
        out.push_back(Sprite(kTimeFontAct, kTimeFontSpr, 0, 100, 100, static_cast<float>(k) * 0.5f));
        out.push_back(Sprite(kTimeFontAct, kTimeFontSpr, 1, 100, 200, static_cast<float>(k)));
    }
    if (f.mapFlag2 == 1 && g_teamScoreA >= 0 && g_teamScoreB >= 0) AddBattleScorePictures(f.width, out);
    return out;
}

void DistortRows(const DistortSurface& s, const std::function<int()>& random) {
    // Returning here leaves the phase and the frame count as they were, so a surface without rows
    // uses up none of the effect.
    if (!s.bits || s.width <= 0 || s.height <= 0) return;
    const std::size_t pixel = s.bitCount == 16 ? 2 : 4;
    const std::size_t rowBytes = static_cast<std::size_t>(s.width) * pixel;
    std::vector<std::uint8_t> buffer(rowBytes);
    const auto row = [&](int y) { return s.bits + static_cast<std::ptrdiff_t>(y) * s.pitch; };
    int phase = g_screenDistortPhase;
    if (g_screenDistortMode == 2) {
        // The wave starts 7 degrees further on each call and turns 2 degrees per row going up,
        // which makes it travel over the picture.
        phase = Wrap360(phase + 7) % 360;
        int a = phase;
        for (int y = s.height - 1; y >= 0; --y, a = Wrap360(a + 2)) {
            // At most 1% of the width: for 1024 pixels the peak of 10.24 is cut to 10.
            const int shift = static_cast<int>(static_cast<float>(s.width) * GetSinByDegree(a) * 0.01f);
            if (shift == 0 || (y == 0 && shift < 0)) continue;
            // The cap keeps rowBytes - move from wrapping below zero in the copies.
            const std::size_t move = std::min(static_cast<std::size_t>(shift < 0 ? -shift : shift) * pixel, rowBytes);
            std::uint8_t* line = row(y);
            // The row is moved over itself, and memcpy may not overlap, so the source is a copy.
            // The strip uncovered at the edge keeps its old pixels.
            std::memcpy(buffer.data(), line, rowBytes);
            if (shift > 0)
                std::memcpy(line + move, buffer.data(), rowBytes - move);
            else
                std::memcpy(line, buffer.data() + move, rowBytes - move);
        }
        g_screenDistortPhase = static_cast<std::uint16_t>(phase);
        return;
    }
    if (phase < 2) phase = 2;
    if (g_screenDistortMode == 0 || g_screenDistortMode == 1) {
        // From phase 2 on, the calls give the periods 2, 4, 6, 8, 10, 8, 6, 4.
        const int period = phase <= 10 ? phase : 20 - phase;
        for (int y = s.height - 1; y >= 0; --y) {
            std::uint8_t* line = row(y);
            // The walk goes upwards and the bottom row is always taken, so the buffer is filled
            // before its first use. With height 10 and period 4, rows 9, 8, 4 and 0 are taken, and
            // rows 7 to 5 are built from row 8.
            if (y == s.height - 1 || y % period == 0) {
                std::memcpy(buffer.data(), line, rowBytes);
            } else if (g_screenDistortMode == 0) {
                std::memcpy(line, buffer.data(), rowBytes);
            } else {
                // A narrow surface moves by no more than its row.
                const std::size_t offset = std::min(static_cast<std::size_t>(16 * (random() & 7)), rowBytes);
                // The offset is 0 to 112 bytes, at most 28 pixels of 32 bits or 56 of 16 bits. The
                // bytes left of it keep the row's own pixels.
                std::memcpy(line + offset, buffer.data(), rowBytes - offset);
            }
        }
    }
    // The phase runs 2, 4 up to 16 and starts again, so one unit of g_screenDistortFrames lasts
    // eight calls: a count of 3 takes 24.
    phase += 2;
    if (phase > 16) {
        phase = 2;
        if (g_screenDistortFrames > 0) --g_screenDistortFrames;
    }
    g_screenDistortPhase = static_cast<std::uint16_t>(phase);
}
