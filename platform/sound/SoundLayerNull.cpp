// The silent output: voices keep time by the clock as if they played.
#include "platform/sound/SoundVoice.h"

#include <algorithm>
#include <chrono>

namespace {

using Clock = std::chrono::steady_clock;

// Turns elapsed time into bytes played: m_playedBefore holds the bytes from earlier runs and
// m_since the start of the present one. For a clip m_written is its whole length from the start;
// for a stream it is the running total written.
class NullVoice : public SoundVoice {
public:
    // The rate is at least 1, so that time still moves and a clip still ends when the format is
    // empty.
    NullVoice(const PcmFormat& format, std::size_t clipBytes, std::size_t ringBytes)
        : m_byteRate(std::max(1, format.ByteRate())), m_clip(clipBytes != 0), m_capacity(ringBytes),
          m_written(clipBytes) {}

    void Play() override {
        if (m_playing) return;
        // A clip that was stopped at its end starts over; one stopped midway goes on from its
        // position.
        if (m_clip && Played() >= m_written) m_playedBefore = 0;
        m_playing = true;
        m_since = Clock::now();
    }
    void Stop() override {
        if (!m_playing) return;
        // Must come before m_playing is cleared, since Played then answers only the stored count.
        m_playedBefore = Played();
        m_playing = false;
    }
    bool Playing() override {
        // No timer ends a clip; its end is noticed when someone asks, and Stop then fixes the
        // position there.
        if (m_clip && m_playing && Played() >= m_written) Stop();
        return m_playing;
    }
    void SetVolume(int) override {}
    void SetPan(int) override {}
    // Write here does not limit the size, so the queue may exceed the capacity; the room is then 0
    // rather than a wrapped number.
    std::size_t Writable() override { return m_clip ? 0 : m_capacity - std::min(m_capacity, Queued()); }
    std::size_t Queued() override { return m_written - std::min(m_written, Played()); }
    void Write(const std::uint8_t*, std::size_t size) override { m_written += size; }

private:
    std::size_t Played() const {
        if (!m_playing) return m_playedBefore;
        const auto us = std::chrono::duration_cast<std::chrono::microseconds>(Clock::now() - m_since).count();
        // At 88200 bytes a second, 250000 microseconds make 22050 bytes.
        const std::size_t now = m_playedBefore + static_cast<std::size_t>(us * m_byteRate / 1000000);
        // A stream that ran dry waits for more data rather than running ahead.
        return std::min(now, m_written);
    }

    const long long m_byteRate;
    const bool m_clip;
    const std::size_t m_capacity;
    std::size_t m_written;
    std::size_t m_playedBefore = 0;
    bool m_playing = false;
    Clock::time_point m_since;
};

class NullOutput : public SoundOutput {
public:
    std::unique_ptr<SoundVoice> CreateClip(const PcmFormat& format, const std::uint8_t*, std::size_t size) override {
        return std::make_unique<NullVoice>(format, size, 0);
    }
    std::unique_ptr<SoundVoice> CreateStream(const PcmFormat& format, std::size_t ringBytes) override {
        return std::make_unique<NullVoice>(format, 0, ringBytes);
    }
};

}  // namespace

std::unique_ptr<SoundOutput> OpenNullOutput() { return std::make_unique<NullOutput>(); }
