// ACT layout (little-endian):
//   header, 16 bytes: [0..1] "AC"  [2..3] version  [4..5] action count  [6..15] unused
//   per action: motion count (i32), then per motion:
//     two rectangles (8 x i32), clip count n (i32), n clip records:
//       below 0x200: x, y, index, flags (16 bytes)
//       0x200-0x203: x, y, index, flags, colour, zoom, angle, type (32 bytes)
//       0x204: the 36-byte CSprClip;  0x205: CSprClip, image width, height (44 bytes)
//     event index (i32, 0x200 and later; 0x200 ignores it)
//     attach count m (i32) and m x {unused, x, y, attr} (0x203 and later)
//   event count and 40-byte names (0x201 and later); one float delay per action (0x202 and later)
#include "res/format/ActFormat.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

#include "platform/log/Trace.h"
#include "res/core/ByteReader.h"

namespace {

constexpr std::size_t kEventNameField = 40;

bool Refuse(std::string& error, const char* what, std::size_t offset) {
    char text[96];
    std::snprintf(text, sizeof text, "%s at byte %zu", what, offset);
    error = text;
    return false;
}

std::size_t ClipRecordSize(std::uint16_t version) {
    if (version < 0x200) return 16;
    if (version < 0x204) return 32;
    return version == 0x204 ? 36 : 44;
}

// The fewest bytes a motion takes: rectangles, clip count and the counts the version has.
std::size_t MotionMinSize(std::uint16_t version) {
    return 36 + (version >= 0x200 ? 4 : 0) + (version >= 0x203 ? 4 : 0);
}

// count records of size bytes fit in the left bytes; a count below 1 reads none.
// Counts are 32-bit and records short, so the product cannot overflow (and
// costs no division, once a motion).
bool Fits(std::size_t left, std::int32_t count, std::size_t size) {
    return count <= 0 || static_cast<std::uint64_t>(count) * size <= left;
}

int Half(int n) { return n / 2 + n % 2; }

// Truncated towards zero; the stored value stays when the result is no number of the range.
void AdjustZoomedAxis(std::int32_t& v, float zoom, int size) {
    const double z = zoom;
    const double result = (v - z * Half(size)) / z;
    if (!std::isfinite(result) || result < std::numeric_limits<std::int32_t>::min() ||
        result > std::numeric_limits<std::int32_t>::max())
        return;
    v = static_cast<std::int32_t>(result);
}

// At zoom 1 (nearly every clip) the division gives exactly the difference of
// two 32-bit numbers, a whole double: that difference is taken instead.
inline void AdjustAxis(std::int32_t& v, float zoom, int size) {
    if (zoom != 1.0f) return AdjustZoomedAxis(v, zoom, size);
    const std::int64_t result = std::int64_t{v} - Half(size);
    if (result >= std::numeric_limits<std::int32_t>::min() && result <= std::numeric_limits<std::int32_t>::max())
        v = static_cast<std::int32_t>(result);
}

inline void AdjustOrigin(CSprClip& clip, int width, int height) {
    AdjustAxis(clip.x, clip.zoomX, width);
    AdjustAxis(clip.y, clip.zoomY, height);
}

// Little-endian fields of a record whose bytes the reader has already taken.
std::int32_t I32At(const std::uint8_t* p) { return static_cast<std::int32_t>(LoadLe32(p)); }

// The fields of one clip record the version has, from its taken bytes; the others keep their defaults.
[[gnu::always_inline]] inline CSprClip ReadClip(const std::uint8_t* p, std::uint16_t version, int& storedWidth,
                                                int& storedHeight) {
    CSprClip c;
    c.x = I32At(p);
    c.y = I32At(p + 4);
    c.sprIndex = I32At(p + 8);
    c.flags = LoadLe32(p + 12);
    if (version < 0x200) return c;
    c.r = p[16];
    c.g = p[17];
    c.b = p[18];
    c.a = p[19];
    c.zoomX = LoadLeF32(p + 20);
    const std::uint8_t* rest = p + 24;
    if (version >= 0x204) {
        c.zoomY = LoadLeF32(rest);
        rest += 4;
    } else {
        c.zoomY = c.zoomX;
    }
    c.angle = I32At(rest);
    c.sprType = I32At(rest + 4);
    if (version == 0x205) {
        storedWidth = I32At(rest + 8);
        storedHeight = I32At(rest + 12);
    }
    return c;
}

}  // namespace

const CSprClip& CMotion::GetClip(int index) const {
    static const CSprClip defaultClip;
    return index >= 0 && static_cast<std::size_t>(index) < clips.size() ? clips[index] : defaultClip;
}

void AdjustClipOrigin(CSprClip& clip, int width, int height) { AdjustOrigin(clip, width, height); }

void ActionList::Grow(std::size_t index, std::size_t count, std::size_t n, std::size_t bytesSoFar,
                      std::size_t bytesLeft, std::size_t minMotionSize) {
    const std::size_t have = m_motions.size();
    const std::uint64_t most = have + bytesLeft / minMotionSize + n;
    const std::uint64_t guess = index == 0 || have == 0 ? std::uint64_t{n} * count
                                                        : have + bytesLeft / std::max<std::size_t>(bytesSoFar / have, 1);
    const std::size_t want = static_cast<std::size_t>(std::max<std::uint64_t>(have + n, std::min(guess, most)));
    m_motions.reserve(std::max(want, m_motions.capacity() + m_motions.capacity() / 2));
}

namespace {

// One motion record of version v. Inlined where the version is a constant, so each common version gets its
// own loop without the tests of the others. The record is read from its bytes in place, the reader moved past
// it once at the end; every refusal is at the motion's start.
[[gnu::always_inline]] inline bool ReadMotion(ByteReader& r, std::uint16_t v, const ActImageSize& imageSize,
                                              CMotion& motion, std::int32_t& largestClipCount, std::string& error) {
    const std::size_t clipSize = ClipRecordSize(v);
    const std::size_t motionAt = r.Pos();
    const std::uint8_t* const head = r.Here();
    const std::size_t left = r.Remaining();
    if (left < 36) return Refuse(error, "clip count past the end", motionAt);
    for (int i = 0; i < 8; ++i) motion.rects[i] = I32At(head + 4 * i);
    const std::int32_t clipCount = I32At(head + 32);
    std::size_t used = 36;
    if (!Fits(left - used, clipCount, clipSize))
        return Refuse(error, "clip count past the end", motionAt);
    motion.storedClipCount = clipCount;
    largestClipCount = std::max(largestClipCount, clipCount);
    const std::int32_t kept = std::min(std::max(clipCount, 0), CMotion::kMaxClips);
    // Each clip is built whole and stored once, in its place in the list.
    CSprClip* clip = motion.clips.AppendUnset(static_cast<std::size_t>(kept));
    const std::uint8_t* record = head + used;
    for (std::int32_t i = 0; i < kept; ++i, ++clip, record += clipSize) {
        int storedWidth = 0, storedHeight = 0;
        *clip = ReadClip(record, v, storedWidth, storedHeight);
        if (v >= 0x204 && clip->sprType < 0) Trace("NO~~~!!\n");
        if (v >= 0x200 && clip->sprIndex != -1) {
            int w = storedWidth, h = storedHeight;
            if (v == 0x205 || (imageSize && imageSize(clip->sprType, clip->sprIndex, w, h))) AdjustOrigin(*clip, w, h);
        }
    }
    // Clips past the kept ones are consumed, not kept.
    if (clipCount > 0) used += static_cast<std::size_t>(clipCount) * clipSize;
    // The event index (0x200 and later) and the attach count (0x203 and later).
    const std::size_t tailSize = v >= 0x203 ? 8 : v >= 0x200 ? 4 : 0;
    if (left - used < tailSize)
        return Refuse(error, v >= 0x203 ? "attach count past the end" : "motion past the end", motionAt);
    const std::uint8_t* const tail = head + used;
    used += tailSize;
    if (v >= 0x200) motion.eventIndex = v == 0x200 ? -1 : I32At(tail);
    if (v >= 0x203) {
        const std::int32_t attachCount = I32At(tail + 4);
        if (!Fits(left - used, attachCount, 16))
            return Refuse(error, "attach count past the end", motionAt);
        motion.attachCount = attachCount;
        AttachPoint* to = motion.attachPoints.AppendUnset(static_cast<std::size_t>(std::max(attachCount, 0)));
        const std::uint8_t* point = head + used;
        for (std::int32_t i = 0; i < attachCount; ++i, ++to, point += 16) {
            // After an unused field: x, y, attribute.
            *to = AttachPoint{I32At(point + 4), I32At(point + 8), I32At(point + 12)};
        }
        if (attachCount > 0) used += static_cast<std::size_t>(attachCount) * 16;
    }
    r.Skip(used);
    return true;
}

[[gnu::always_inline]] inline bool ReadActions(ByteReader& r, std::uint16_t v, std::uint16_t actionCount,
                                               const ActImageSize& imageSize, ActFile& out, std::string& error) {
    out.actions.ReserveActions(actionCount);
    const std::size_t motionsAt = r.Pos();
    // Kept here while the motions are stored, then given to the file.
    std::int32_t largestClipCount = out.largestClipCount;
    for (std::uint16_t a = 0; a < actionCount; ++a) {
        out.actions.StartAction();
        const std::size_t at = r.Pos();
        const std::int32_t motionCount = r.I32();
        if (r.Failed() || !Fits(r.Remaining(), motionCount, MotionMinSize(v))) return Refuse(error, "motion count past the end", at);
        if (motionCount > 0) out.actions.MakeRoom(a, actionCount, motionCount, at - motionsAt, r.Remaining(),
                                                  MotionMinSize(v));
        for (std::int32_t m = 0; m < motionCount; ++m)
            if (!ReadMotion(r, v, imageSize, out.actions.AddMotion(), largestClipCount, error)) return false;
    }
    out.actions.StartAction();  // the end of the last
    out.largestClipCount = largestClipCount;
    return true;
}

bool ReadActInto(const std::uint8_t* data, std::size_t size, const ActImageSize& imageSize, ActFile& out,
                 std::string& error) {
    ByteReader r(data, size);
    const std::uint16_t magic = r.U16();
    out.version = r.U16();
    const std::uint16_t actionCount = r.U16();
    r.Skip(10);
    if (r.Failed()) return Refuse(error, "short header", size);
    if (magic != ('A' | 'C' << 8)) return Refuse(error, "Illegal file format", 0);
    if (out.version >= ActFile::kFirstRefusedVersion)
        return Refuse(error, "Unsupported Version. Content may be corrupted", 2);
    const std::uint16_t v = out.version;
    if (!Fits(r.Remaining(), actionCount, 4)) return Refuse(error, "action count past the end", 4);
    out.delays.assign(actionCount, 4.0f);

    // The two versions of nearly every file have loops of their own.
    const bool read = v == 0x205   ? ReadActions(r, 0x205, actionCount, imageSize, out, error)
                      : v == 0x204 ? ReadActions(r, 0x204, actionCount, imageSize, out, error)
                                   : ReadActions(r, v, actionCount, imageSize, out, error);
    if (!read) return false;

    if (v >= 0x201) {
        const std::size_t at = r.Pos();
        const std::int32_t eventCount = r.I32();
        if (r.Failed() || !Fits(r.Remaining(), eventCount, kEventNameField)) return Refuse(error, "event count past the end", at);
        out.eventNames.reserve(std::max(eventCount, 0));
        for (std::int32_t i = 0; i < eventCount; ++i) out.eventNames.emplace_back(r.Str(kEventNameField));
    }
    if (v >= 0x202) {
        const std::size_t at = r.Pos();
        for (float& delay : out.delays) delay = r.F32();
        if (r.Failed()) return Refuse(error, "delays past the end", at);
    }
    return true;
}

}  // namespace

bool ReadAct(const std::uint8_t* data, std::size_t size, const ActImageSize& imageSize, ActFile& out,
             std::string& error) {
    out = ActFile{};
    if (ReadActInto(data, size, imageSize, out, error)) return true;
    out = ActFile{};  // nothing of a refused file is kept
    return false;
}
