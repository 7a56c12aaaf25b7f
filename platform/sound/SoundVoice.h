// Inside the sound layer: the voices an output device offers. A voice plays
// 16-bit (or 8-bit) PCM, either a whole clip given at once or a stream that
// is written piece by piece into a ring. Used under the layer's locks only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

struct PcmFormat {
    int rate = 0;
    int channels = 0;
    int bits = 0;
    int BlockBytes() const { return channels * bits / 8; }
    int ByteRate() const { return rate * BlockBytes(); }
};

class SoundVoice {
public:
    virtual ~SoundVoice() = default;
    virtual void Play() = 0;
    virtual void Stop() = 0;  // keeps the position: Play goes on from there
    virtual bool Playing() = 0;  // a clip: until its end; a stream: until Stop
    virtual void SetVolume(int volume) = 0;
    virtual void SetPan(int pan) = 0;
    // Streams: room in the ring now, and bytes written but not yet played.
    virtual std::size_t Writable() = 0;
    virtual std::size_t Queued() = 0;
    virtual void Write(const std::uint8_t* pcm, std::size_t size) = 0;
};

class SoundOutput {
public:
    virtual ~SoundOutput() = default;
    virtual std::unique_ptr<SoundVoice> CreateClip(const PcmFormat& format, const std::uint8_t* pcm,
                                                   std::size_t size) = 0;
    virtual std::unique_ptr<SoundVoice> CreateStream(const PcmFormat& format, std::size_t ringBytes) = 0;
};

// Null when DirectSound cannot start (the reason goes to a trace line).
std::unique_ptr<SoundOutput> OpenDirectSoundOutput(int rate, int bits, int channels);
std::unique_ptr<SoundOutput> OpenNullOutput();
