// The action reader against a plain reader that takes each field in turn, on
// seeded random files of every version, whole, cut short, with flipped bits and
// with lying counts: what each reads, field by field, or that both refuse it.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <sstream>

#include "res/format/ActFormat.h"
#include "tests/support/ByteMutator.h"
#include "tests/support/SeededRandom.h"
#include "tools/writers/SpriteWriter.h"

namespace {

// The initial values are what a clip keeps in versions below 0x200, which store only position,
// index and flags: full white, zoom 1, angle 0 and type 0.
struct Clip {
    std::int32_t x = 0, y = 0, index = 0;
    std::uint32_t flags = 0;
    std::uint8_t rgba[4] = {255, 255, 255, 255};
    float zoomX = 1, zoomY = 1;
    std::int32_t angle = 0, type = 0;
};

// storedClipCount is the raw number from the file, while clips holds at most 1000 entries, so 1003
// stored clips give 1003 and 1000. The raw count may also be negative, with no clips at all.
struct Motion {
    std::int32_t rects[8] = {};
    std::vector<Clip> clips;
    std::int32_t storedClipCount = 0, eventIndex = -1, attachCount = 0;
    std::vector<AttachPoint> attach;
};

struct Act {
    std::uint16_t version = 0;
    std::vector<std::vector<Motion>> actions;
    std::int32_t largestClipCount = 0;
    std::vector<std::string> events;
    std::vector<float> delays;
};

// Little-endian fields, each one checked against the end.
class Bytes {
public:
    // Only a reference is kept, so the file's bytes must outlive the reader.
    explicit Bytes(const std::vector<std::uint8_t>& b) : m_b(b) {}
    bool Take(std::size_t n, const std::uint8_t*& p) {
        // m_at never exceeds the size, so this subtraction cannot wrap, whereas m_at + n could. On
        // failure neither the position nor p changes.
        if (m_b.size() - m_at < n) return false;
        p = m_b.data() + m_at;
        m_at += n;
        return true;
    }
    bool U16(std::uint16_t& v) {
        const std::uint8_t* p;
        if (!Take(2, p)) return false;
        v = static_cast<std::uint16_t>(p[0] | p[1] << 8);
        return true;
    }
    bool U32(std::uint32_t& v) {
        const std::uint8_t* p;
        if (!Take(4, p)) return false;
        // Each byte is widened to unsigned before its shift; as an int, a top byte of 0x80 or more
        // shifted by 24 would not fit.
        v = std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
        return true;
    }
    bool I32(std::int32_t& v) {
        std::uint32_t u;
        if (!U32(u)) return false;
        std::memcpy(&v, &u, sizeof v);
        return true;
    }
    bool F32(float& v) {
        std::uint32_t u;
        if (!U32(u)) return false;
        // Copying the bits keeps the sign of zero and the exact NaN pattern, which the comparison
        // later looks at.
        std::memcpy(&v, &u, sizeof v);
        return true;
    }

private:
    const std::vector<std::uint8_t>& m_b;
    std::size_t m_at = 0;
};

// Halves with odd sizes rounded away from zero: 31 gives 16 and -7 gives -4. INT_MAX gives 1 <<
// 30, where (n + 1) / 2 would overflow.
int Half(int n) { return n / 2 + n % 2; }

// (v - zoom x half(size)) / zoom truncated towards zero; the stored value stays where that is no number of the range.
void Adjust(std::int32_t& v, float zoom, int size) {
    // For v = 10, zoom 1.5 and size 31 this is (10 - 1.5 * 16) / 1.5 = -9.33, which is stored as
    // -9.
    const double result = (static_cast<double>(v) - static_cast<double>(zoom) * Half(size)) / static_cast<double>(zoom);
    // A zero or NaN zoom gives a result that is not finite, and a tiny one can exceed the int
    // range. Both must be caught before the cast, which is undefined for values that do not fit.
    if (std::isfinite(result) && result >= INT_MIN && result <= INT_MAX) v = static_cast<std::int32_t>(std::trunc(result));
}

// Reads the header, the actions with their motions and clips, then event names and delays, as far
// as the version has them. It returns false at the first field that does not fit and leaves out
// half filled, so out counts only after true.
bool ReadPlain(const std::vector<std::uint8_t>& file, const ActImageSize& imageSize, Act& out) {
    Bytes r(file);
    std::uint16_t magic = 0, count = 0;
    const std::uint8_t* unused;
    if (!r.U16(magic) || !r.U16(out.version) || !r.U16(count) || !r.Take(10, unused)) return false;
    // The magic is the letters A and C, low byte first, or 0x4341. Versions from 0x206 up are
    // refused, while odd numbers below that are read by the nearest rules beneath them.
    if (magic != ('A' | 'C' << 8) || out.version >= 0x206) return false;
    const std::uint16_t v = out.version;
    // Versions below 0x202 store no delays, so 4.0 stays for every action.
    out.delays.assign(count, 4.0f);
    out.actions.resize(count);
    for (auto& action : out.actions) {
        std::int32_t motions = 0;
        if (!r.I32(motions)) return false;
        // A zero or negative count gives no motions. A huge one ends soon, because each motion
        // needs at least 36 bytes and the reader runs out; nothing is reserved from the count.
        for (std::int32_t m = 0; m < motions; ++m) {
            Motion motion;
            for (std::int32_t& x : motion.rects)
                if (!r.I32(x)) return false;
            std::int32_t n = 0;
            if (!r.I32(n)) return false;
            motion.storedClipCount = n;
            // The largest count takes the raw number, beyond the 1000 kept, and starts at 0, so a
            // negative count never lowers it.
            out.largestClipCount = std::max(out.largestClipCount, n);
            for (std::int32_t i = 0; i < n; ++i) {
                Clip c;
                int width = 0, height = 0;
                if (!r.I32(c.x) || !r.I32(c.y) || !r.I32(c.index) || !r.U32(c.flags)) return false;
                // Colour, zoom, angle and type exist from 0x200 on. Older clips skip the whole
                // block and so are never shifted by an image size.
                if (v >= 0x200) {
                    const std::uint8_t* rgba;
                    if (!r.Take(4, rgba) || !r.F32(c.zoomX)) return false;
                    std::copy(rgba, rgba + 4, c.rgba);
                    // Before 0x204 one zoom serves both axes; from then on the next field replaces
                    // this copy.
                    c.zoomY = c.zoomX;
                    if (v >= 0x204 && !r.F32(c.zoomY)) return false;
                    if (!r.I32(c.angle) || !r.I32(c.type)) return false;
                    if (v == 0x205 && (!r.I32(width) || !r.I32(height))) return false;
                    // Version 0x205 uses the size stored in the clip and does not ask imageSize.
                    // Older versions ask it, and an empty function or a missing image leaves the
                    // position as stored. Index -1 names no image and is never adjusted.
                    if (c.index != -1 && (v == 0x205 || (imageSize && imageSize(c.type, c.index, width, height)))) {
                        Adjust(c.x, c.zoomX, width);
                        Adjust(c.y, c.zoomY, height);
                    }
                }
                // Clips past the first 1000 are dropped but still read in full, since the fields
                // after them would otherwise be taken from the wrong place.
                if (i < 1000) motion.clips.push_back(c);
            }
            if (v >= 0x200) {
                std::int32_t event = 0;
                if (!r.I32(event)) return false;
                // Version 0x200 has the field in the file, so it must be read, but its value is
                // ignored and the index stays -1.
                motion.eventIndex = v == 0x200 ? -1 : event;
            }
            if (v >= 0x203) {
                if (!r.I32(motion.attachCount)) return false;
                for (std::int32_t i = 0; i < motion.attachCount; ++i) {
                    AttachPoint p;
                    // Each point takes 16 bytes, of which the first four are skipped.
                    if (!r.Take(4, unused) || !r.I32(p.x) || !r.I32(p.y) || !r.I32(p.attr)) return false;
                    motion.attach.push_back(p);
                }
            }
            action.push_back(motion);
        }
    }
    if (v >= 0x201) {
        std::int32_t events = 0;
        if (!r.I32(events)) return false;
        for (std::int32_t i = 0; i < events; ++i) {
            const std::uint8_t* field;
            if (!r.Take(40, field)) return false;
            // A name ends at its first zero byte, or after 40 bytes if the field has none, so the
            // length has to be bounded.
            out.events.emplace_back(reinterpret_cast<const char*>(field), strnlen(reinterpret_cast<const char*>(field), 40));
        }
    }
    if (v >= 0x202)
        for (float& delay : out.delays)
            if (!r.F32(delay)) return false;
    // Bytes left over after the last field are no error.
    return true;
}

// Floats are compared by bits because a NaN never equals itself and 0.0 equals -0.0, which would
// hide or invent differences.
std::uint32_t Bits(float f) {
    std::uint32_t b;
    std::memcpy(&b, &f, sizeof b);
    return b;
}

// Builds one line per difference, so an empty string means equal. Each size is compared before its
// elements are indexed, and a mismatch in actions, motions or clips skips what lies beneath it.
std::string Compare(const ActFile& p, const Act& w) {
    std::ostringstream s;
    if (p.version != w.version) s << "version " << p.version << " against " << w.version << "\n";
    if (p.largestClipCount != w.largestClipCount) s << "largest clip count\n";
    if (p.eventNames != w.events) s << "event names\n";
    // The sizes are tested first, because std::equal is given no end for the second range and
    // would run past a shorter one.
    if (p.delays.size() != w.delays.size() ||
        !std::equal(p.delays.begin(), p.delays.end(), w.delays.begin(), [](float a, float b) { return Bits(a) == Bits(b); }))
        s << "delays\n";
    if (p.actions.size() != w.actions.size()) return s.str() + "action count\n";
    for (std::size_t a = 0; a < w.actions.size(); ++a) {
        const auto motions = p.actions[a];
        if (motions.size() != w.actions[a].size()) {
            s << "action " << a << " motion count\n";
            continue;
        }
        for (std::size_t m = 0; m < motions.size(); ++m) {
            const CMotion& pm = motions[m];
            const Motion& wm = w.actions[a][m];
            const std::string at = "action " + std::to_string(a) + " motion " + std::to_string(m);
            if (!std::equal(pm.rects, pm.rects + 8, wm.rects)) s << at << " rectangles\n";
            if (pm.storedClipCount != wm.storedClipCount) s << at << " stored clip count\n";
            if (pm.eventIndex != wm.eventIndex) s << at << " event index\n";
            if (pm.attachCount != wm.attachCount) s << at << " attach count\n";
            if (pm.attachPoints.size() != wm.attach.size()) s << at << " attach points\n";
            // Stopping at the smaller size keeps this in bounds when the counts differ, which the
            // line above has already reported.
            for (std::size_t i = 0; i < std::min(pm.attachPoints.size(), wm.attach.size()); ++i) {
                const AttachPoint &pp = pm.attachPoints[i], &wp = wm.attach[i];
                if (pp.x != wp.x || pp.y != wp.y || pp.attr != wp.attr) s << at << " attach point " << i << "\n";
            }
            if (pm.clips.size() != wm.clips.size()) {
                s << at << " clip count " << pm.clips.size() << " against " << wm.clips.size() << "\n";
                continue;
            }
            for (std::size_t i = 0; i < wm.clips.size(); ++i) {
                const CSprClip& pc = pm.clips[i];
                const Clip& wc = wm.clips[i];
                const bool same = pc.x == wc.x && pc.y == wc.y && pc.sprIndex == wc.index && pc.flags == wc.flags &&
                                  pc.r == wc.rgba[0] && pc.g == wc.rgba[1] && pc.b == wc.rgba[2] && pc.a == wc.rgba[3] &&
                                  Bits(pc.zoomX) == Bits(wc.zoomX) && Bits(pc.zoomY) == Bits(wc.zoomY) &&
                                  pc.angle == wc.angle && pc.sprType == wc.type;
                if (!same)
                    s << at << " clip " << i << ": x " << pc.x << " against " << wc.x << ", y " << pc.y << " against "
                      << wc.y << "\n";
            }
        }
    }
    return s.str();
}

using Rng = SeededRandom;

// Ordinary numbers run from -200 to 200; the special ones push the position arithmetic and the
// counts of digits to the ends of the int range.
int Number(Rng& rng) {
    const int special[] = {0, 1, -1, 2, 3, -3, INT_MAX, INT_MIN, 1 << 30, -(1 << 30)};
    return rng.Chance(20) ? special[rng.Below(10)] : rng.Below(401) - 200;
}

// Zero, NaN, infinity and the extreme powers are there for the cases where the adjusted position
// is no usable int and the stored one must stay.
float Zoom(Rng& rng) {
    const float special[] = {1.0f, 1.5f, 0.5f, -1.0f, 0.0f, -0.0f, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 1e-30f, 3.7f, 1e30f};
    return rng.Chance(45) ? 1.0f : special[rng.Below(11)];
}

ActWriterDoc RandomDoc(Rng& rng) {
    const std::uint16_t versions[] = {0x100, 0x101, 0x200, 0x201, 0x202, 0x203, 0x204, 0x205};
    ActWriterDoc doc;
    // The first branch picks only 0x204 or 0x205, so the versions with the most fields come up
    // more often than an even choice would give.
    doc.version = rng.Chance(50) ? versions[6 + rng.Below(2)] : versions[rng.Below(8)];
    doc.actions.resize(static_cast<std::size_t>(rng.Below(6)));
    for (auto& action : doc.actions) {
        action.resize(static_cast<std::size_t>(rng.Below(4)));
        for (ActWriterMotion& m : action) {
            // The rare large count runs from 1000 to 1005, on both sides of the limit of clips
            // that are kept.
            const int clips = rng.Chance(2) ? 1000 + rng.Below(6) : rng.Below(4);
            for (int i = 0; i < clips; ++i) {
                ActWriterClip c;
                c.x = Number(rng);
                c.y = Number(rng);
                // Index -1 exercises the path that leaves the position alone.
                c.index = rng.Chance(20) ? -1 : rng.Below(12);
                c.flags = rng.Next();
                c.rgba = rng.Next();
                c.zoomX = Zoom(rng);
                c.zoomY = rng.Chance(50) ? c.zoomX : Zoom(rng);
                c.angle = Number(rng);
                // The type is 0 to 2, or now and then -2 to 0, so negative types reach the size
                // lookup too.
                c.type = rng.Below(3) - (rng.Chance(10) ? 2 : 0);
                c.width = Number(rng);
                c.height = Number(rng);
                m.clips.push_back(c);
            }
            m.eventIndex = rng.Below(5) - 1;
            for (int i = rng.Below(3); i > 0; --i) m.attach.push_back({Number(rng), Number(rng), Number(rng)});
        }
    }
    // Names run up to 44 characters, longer than the 40-byte field a reader takes.
    for (int i = rng.Below(4); i > 0; --i) doc.events.push_back(std::string(static_cast<std::size_t>(rng.Below(45)), 'e'));
    // There is one delay per action, as the readers expect, from 0 to 9.75 in quarter steps or
    // -0.0, which only the bit comparison tells from 0.0.
    for (std::size_t i = 0; i < doc.actions.size(); ++i) doc.delays.push_back(rng.Chance(80) ? 0.25f * rng.Below(40) : -0.0f);
    return doc;
}

// Each seed gives four files: whole, cut, with flipped bits and with edited bytes. Both readers
// must agree on whether a file is readable, and on its contents if it is.
TEST(ActReference, WholeCutAndFlippedFilesReadAsThePlainReaderReadsThem) {
    // The companion sheet: some images missing, sizes odd, even, negative and huge.
    const ActImageSize sheet = [](int type, int index, int& width, int& height) {
        // Unsigned copies let negative types and large indices from damaged files wrap instead of
        // overflowing.
        const auto i = static_cast<std::uint32_t>(index), t = static_cast<std::uint32_t>(type);
        // Index 1 with type 2 gives 5 and counts as missing, so the path without a size is taken
        // as well.
        if (index < 0 || (i * 3 + t) % 7 == 5) return false;
        const int sizes[] = {31, 20, 0, 1, -7, 65536, INT_MAX, 3};
        width = sizes[(i + t) % 8];
        height = sizes[(i * 5 + 1) % 8];
        return true;
    };
    int read = 0, refused = 0;
    for (std::uint32_t seed = 1; seed <= 500; ++seed) {
        // The generator starts afresh for each seed, so the seed printed with a failure is enough
        // to rebuild its files.
        Rng rng(seed);
        const auto whole = WriteAct(RandomDoc(rng));
        std::vector<std::vector<std::uint8_t>> files = {whole};
        // The cut falls anywhere from 0 to the full size, so an empty file and an uncut one can
        // both occur.
        files.emplace_back(whole.begin(), whole.begin() + rng.Below(static_cast<int>(whole.size()) + 1));
        auto flipped = whole;
        for (int i = 1 + rng.Below(6); i > 0; --i)
            flipped[static_cast<std::size_t>(rng.Below(static_cast<int>(flipped.size())))] ^=
                static_cast<std::uint8_t>(1u << rng.Below(8));
        files.push_back(flipped);
        auto edited = whole;
        // The listed numbers lie at the readers' limits: 1000 and 1001 around the clips kept,
        // 0x205 and 0x206 around the highest version accepted.
        for (int i = 1 + rng.Below(3); i > 0; --i) MutateBytes(edited, rng.Engine(), {1000, 1001, 0x205, 0x206});
        files.push_back(edited);
        for (std::size_t f = 0; f < files.size(); ++f) {
            // Both readers get the same function, which is sometimes empty, so that neither has
            // image sizes to work with.
            const ActImageSize size = rng.Chance(20) ? ActImageSize() : sheet;
            ActFile program;
            std::string error;
            Act want;
            const bool programRead = ReadAct(files[f].data(), files[f].size(), size, program, error);
            const bool plainRead = ReadPlain(files[f], size, want);
            const char* what[] = {"whole", "cut", "flipped", "edited"};
            // Disagreement on readability stops the test, since the contents could not be compared
            // after it.
            ASSERT_EQ(programRead, plainRead) << "seed " << seed << ", " << what[f] << ": " << error;
            if (!programRead) {
                ++refused;
                // A refused file must leave the program's lists empty and give a reason. The plain
                // reader's result may be half filled and is not looked at.
                EXPECT_TRUE(program.actions.empty() && program.eventNames.empty() && program.delays.empty());
                EXPECT_FALSE(error.empty());
                continue;
            }
            ++read;
            EXPECT_EQ(Compare(program, want), "") << "seed " << seed << ", " << what[f];
        }
    }
    // Of the 2000 files at least 801 must be read and 501 refused, so the test cannot pass by
    // having nearly all files end the same way.
    EXPECT_GT(read, 800);
    EXPECT_GT(refused, 500);
}

}  // namespace
