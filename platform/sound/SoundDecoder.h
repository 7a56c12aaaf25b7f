// Inside the sound layer: turns a wave image or a music file into PCM. PCM
// waves pass through; other wave formats and MPEG layer 3 go through the
// system's audio compression manager (msacm32). Not shared between threads.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "platform/sound/SoundVoice.h"

struct AcmConverter;

class SoundDecoder {
public:
    SoundDecoder();
    ~SoundDecoder();
    SoundDecoder(const SoundDecoder&) = delete;
    SoundDecoder& operator=(const SoundDecoder&) = delete;

    // A whole wave image into PCM; false with the reason in `error`.
    static bool DecodeImage(const void* image, std::size_t size, PcmFormat& format, std::vector<std::uint8_t>& pcm,
                            std::string& error);

    // A wave or MPEG layer 3 file on disk, read as it plays.
    bool OpenFile(const char* path, std::string& error);
    const PcmFormat& Format() const { return m_format; }
    // Up to `size` bytes of PCM (whole sample frames); 0 at the end.
    std::size_t Read(std::uint8_t* out, std::size_t size);
    // Back to the first sample.
    bool Rewind();

private:
    bool Setup(const std::vector<std::uint8_t>& sourceFormat, std::string& error);
    bool Begin(const std::uint8_t* head, std::size_t size, std::uint64_t fileSize, std::string& error);
    std::size_t ReadSource(std::uint8_t* out, std::size_t size);

    std::FILE* m_file = nullptr;
    const std::uint8_t* m_memory = nullptr;
    std::uint64_t m_begin = 0;  // the compressed or PCM bytes: [m_begin, m_end)
    std::uint64_t m_end = 0;
    std::uint64_t m_at = 0;
    PcmFormat m_format;
    std::vector<std::uint8_t> m_sourceFormat;  // a WAVEFORMATEX with its extra bytes
    std::unique_ptr<AcmConverter> m_acm;       // null for PCM
};
