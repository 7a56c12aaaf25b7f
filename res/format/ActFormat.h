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
    // The fields below start as given; the lists' unused room is left as it is.
    CMotion() {}
    // The clip, or the default clip when out of range.
    const CSprClip& GetClip(int index) const;

    std::int32_t rects[8] = {};
    SmallList<CSprClip, 2> clips;  // most motions have one or two
    std::int32_t storedClipCount = 0;  // as the file gives it
    std::int32_t eventIndex = -1;
    SmallList<AttachPoint, 1> attachPoints;
    std::int32_t attachCount = 0;
};

// The motions of every action of a file, kept in one block: action i holds
// the motions from its start to the next action's.
class ActionList {
public:
    class Motions {
    public:
        Motions(const CMotion* first, std::size_t count) : m_first(first), m_count(count) {}
        std::size_t size() const { return m_count; }
        bool empty() const { return m_count == 0; }
        const CMotion& operator[](std::size_t i) const { return m_first[i]; }
        const CMotion* begin() const { return m_first; }
        const CMotion* end() const { return m_first + m_count; }

    private:
        const CMotion* m_first;
        std::size_t m_count;
    };
    class Iterator {
    public:
        Iterator(const ActionList& list, std::size_t i) : m_list(&list), m_i(i) {}
        Motions operator*() const { return (*m_list)[m_i]; }
        Iterator& operator++() {
            ++m_i;
            return *this;
        }
        bool operator!=(const Iterator& other) const { return m_i != other.m_i; }

    private:
        const ActionList* m_list;
        std::size_t m_i;
    };

    std::size_t size() const { return m_starts.empty() ? 0 : m_starts.size() - 1; }
    bool empty() const { return size() == 0; }
    Motions operator[](std::size_t i) const {
        return Motions(m_motions.data() + m_starts[i], m_starts[i + 1] - m_starts[i]);
    }
    Iterator begin() const { return Iterator(*this, 0); }
    Iterator end() const { return Iterator(*this, size()); }
    void clear() {
        m_motions.clear();
        m_starts.clear();
    }

    // For the reader: each action's start followed by its motions, and the
    // end after the last.
    void ReserveActions(std::size_t actions) { m_starts.reserve(actions + 1); }
    // Before action index of count holds its n motions: when they do not fit,
    // room for as many as the rest of the file would hold at the bytes per
    // motion so far (the first action's count for every action at the start),
    // at most what the bytes left could hold; at least half as much again as
    // before, so that growing stays rare.
    void MakeRoom(std::size_t index, std::size_t count, std::size_t n, std::size_t bytesSoFar, std::size_t bytesLeft,
                  std::size_t minMotionSize) {
        if (m_motions.size() + n > m_motions.capacity()) Grow(index, count, n, bytesSoFar, bytesLeft, minMotionSize);
    }
    void StartAction() { m_starts.push_back(m_motions.size()); }
    CMotion& AddMotion() { return m_motions.emplace_back(); }

private:
    void Grow(std::size_t index, std::size_t count, std::size_t n, std::size_t bytesSoFar, std::size_t bytesLeft,
              std::size_t minMotionSize);

    std::vector<CMotion> m_motions;
    std::vector<std::size_t> m_starts;  // one per action and the end
};

struct ActFile {
    static constexpr std::uint16_t kFirstRefusedVersion = 0x206;
    std::uint16_t version = 0;
    ActionList actions;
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
