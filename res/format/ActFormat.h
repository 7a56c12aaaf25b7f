// ACT action files as records: actions of motions of clips, the event names
// and the per-action delays. Platform-free: the resource (engine/device/ActRes.h)
// supplies the image sizes of the companion sprite sheet.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "res/format/SmallList.h"

// One sprite layer of a motion: exactly the 36-byte clip record of version 0x204.
struct CSprClip {
    std::int32_t x = 0;  // the image's top-left corner once loaded
    std::int32_t y = 0;
    std::int32_t sprIndex = 0;  // -1: no image
    std::uint32_t flags = 0;    // bit 0: mirrored
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    float zoomX = 1.0f;
    float zoomY = 1.0f;
    std::int32_t angle = 0;
    std::int32_t sprType = 0;  // 0 palette image, 1 RGBA image
};
static_assert(sizeof(CSprClip) == 36, "CSprClip is the 36-byte record");

struct AttachPoint {
    std::int32_t x = 0, y = 0, attr = 0;
};

class CMotion {
public:
    static constexpr int kMaxClips = 1000;
    // The clip, or the default clip when out of range.
    const CSprClip& GetClip(int index) const;

    std::int32_t rects[8] = {};
    SmallList<CSprClip, 2> clips;  // most motions have one or two
    std::int32_t storedClipCount = 0;  // as the file gives it
    std::int32_t eventIndex = -1;
    SmallList<AttachPoint, 1> attachPoints;
    std::int32_t attachCount = 0;
};

struct ActFile {
    static constexpr std::uint16_t kFirstRefusedVersion = 0x206;
    std::uint16_t version = 0;
    std::vector<std::vector<CMotion>> actions;
    std::int32_t largestClipCount = 0;
    std::vector<std::string> eventNames;
    std::vector<float> delays;  // one per action, 4.0 unless the file gives it
};

// The drawn size of an image of the companion sheet (halving undone); false
// when the sheet or the image is missing.
using ActImageSize = std::function<bool(int type, int index, int& width, int& height)>;

// The clip origin adjustment for an image of w x h.
void AdjustClipOrigin(CSprClip& clip, int width, int height);

// Reads a whole ACT file; imageSize may be empty (clips keep their stored
// position). False, with the reason and byte offset in error, for a bad magic,
// a version of 0x206 or more, counts that go past the file's bytes, or a file
// that ends early. Clips past 1000 in a motion are consumed and dropped.
bool ReadAct(const std::uint8_t* data, std::size_t size, const ActImageSize& imageSize, ActFile& out,
             std::string& error);
