// The DirectSound output: a primary buffer in the chosen format, one
// secondary buffer per clip, and a looping ring buffer per stream.
#include "platform/sound/SoundVoice.h"

#include "platform/log/Trace.h"
#include "platform/win/Win.h"
#include <mmsystem.h>
#include <dsound.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 0..127 as hundredths of a decibel, 0 at 127.
LONG Attenuation(int level) {
    // Zero must be caught before the logarithm, which has no finite value there.
    if (level <= 0) return DSBVOLUME_MIN;
    if (level >= 127) return 0;
    // A linear level becomes 20 * log10 decibels in hundredths: 64 gives 2000 * log10(64 / 127),
    // cut to -595, about 6 dB down. Level 1 gives -4207, so only levels of 0 and below reach
    // DSBVOLUME_MIN.
    return std::max<LONG>(DSBVOLUME_MIN, static_cast<LONG>(2000.0 * std::log10(level / 127.0)));
}

WAVEFORMATEX WaveFormat(const PcmFormat& f) {
    WAVEFORMATEX w{};
    w.wFormatTag = WAVE_FORMAT_PCM;
    w.nChannels = static_cast<WORD>(f.channels);
    w.nSamplesPerSec = static_cast<DWORD>(f.rate);
    w.wBitsPerSample = static_cast<WORD>(f.bits);
    // Both derived fields must agree with the others: 22050 Hz in 16-bit stereo gives 4 bytes a
    // block and 88200 bytes a second.
    w.nBlockAlign = static_cast<WORD>(f.BlockBytes());
    w.nAvgBytesPerSec = static_cast<DWORD>(f.ByteRate());
    return w;
}

// Owns one secondary buffer and releases it at the end. m_ring tells the two kinds apart: 0 is a
// clip, filled before the voice is made and played once; otherwise it is the size in bytes of a
// stream's ring, which loops until Stop while Write keeps ahead of the play cursor.
class DsVoice : public SoundVoice {
public:
    DsVoice(IDirectSoundBuffer* buffer, std::size_t ring, std::uint8_t silence)
        : m_buffer(buffer), m_ring(ring), m_silence(silence) {}
    ~DsVoice() override {
        m_buffer->Stop();
        m_buffer->Release();
    }

    void Play() override { m_buffer->Play(0, 0, m_ring ? DSBPLAY_LOOPING : 0); }
    void Stop() override { m_buffer->Stop(); }
    bool Playing() override {
        DWORD status = 0;
        return SUCCEEDED(m_buffer->GetStatus(&status)) && (status & DSBSTATUS_PLAYING);
    }
    void SetVolume(int volume) override { m_buffer->SetVolume(Attenuation(volume)); }
    void SetPan(int pan) override {
        // DirectSound pans by weakening the opposite side, so the farther the pan, the lower the
        // level passed here. Pan 64 gives Attenuation(63) = -608, negated to 608, which quietens
        // the left; pan 0 gives 0, and 127 silences the left altogether.
        const LONG side = Attenuation(127 - std::min(127, std::abs(pan)));
        m_buffer->SetPan(pan < 0 ? side : -side);
    }
    std::size_t Writable() override {
        Advance();
        return m_ring - m_queued;
    }
    std::size_t Queued() override {
        Advance();
        return m_queued;
    }
    void Write(const std::uint8_t* pcm, std::size_t size) override {
        // What does not fit is dropped without notice, so callers ask Writable first. For a clip
        // the size becomes 0 here, which also keeps the modulo by m_ring below from dividing by
        // zero.
        size = std::min(size, Writable());
        if (size == 0) return;
        void* a = nullptr;
        void* b = nullptr;
        DWORD na = 0, nb = 0;
        // A range that crosses the end of the ring comes back in two pieces: 200 bytes at 900 in a
        // ring of 1000 give 100 at the end and 100 at the start. Without a crossing the second
        // pointer is null.
        if (FAILED(m_buffer->Lock(static_cast<DWORD>(m_writeAt), static_cast<DWORD>(size), &a, &na, &b, &nb, 0)))
            return;
        std::memcpy(a, pcm, na);
        if (b) std::memcpy(b, pcm + na, nb);
        m_buffer->Unlock(a, na, b, nb);
        m_writeAt = (m_writeAt + size) % m_ring;
        m_queued += size;
        // Silence after the data, so a ring that runs dry repeats nothing.
        const std::size_t tail = std::min<std::size_t>(m_ring - m_queued, m_ring / 4);
        // The silence covers at most a quarter of the ring and never queued data: with 900 of 1000
        // bytes queued it is 100 bytes, with 300 queued it is 250. Neither m_writeAt nor m_queued
        // counts it, so the next Write overwrites it.
        if (tail && SUCCEEDED(m_buffer->Lock(static_cast<DWORD>(m_writeAt), static_cast<DWORD>(tail), &a, &na, &b,
                                             &nb, 0))) {
            std::memset(a, m_silence, na);
            if (b) std::memset(b, m_silence, nb);
            m_buffer->Unlock(a, na, b, nb);
        }
    }

private:
    // Takes what was played since the last look off the queued count.
    void Advance() {
        DWORD play = 0, write = 0;
        if (!m_ring || FAILED(m_buffer->GetCurrentPosition(&play, &write))) return;
        // Adding the ring size first keeps the difference positive across the wrap: in a ring of
        // 1000, from 900 to 100 is 200 bytes. A full lap between two looks would read as 0, so a
        // playing stream has to be looked at more than once a lap.
        const std::size_t played = (play + m_ring - m_lastPlay) % m_ring;
        m_lastPlay = play;
        // The cursor runs on into the silence when data is short; the limit keeps the unsigned
        // count from wrapping below 0.
        m_queued -= std::min(m_queued, played);
    }

    IDirectSoundBuffer* m_buffer;
    const std::size_t m_ring;
    const std::uint8_t m_silence;
    std::size_t m_writeAt = 0;
    std::size_t m_lastPlay = 0;
    // Kept as a count because equal read and write positions could mean either an empty or a full
    // ring.
    std::size_t m_queued = 0;
};

// Owns the device and, where there is one, the primary buffer. Voices hold no reference to the
// device, so they must be destroyed before the output.
class DsOutput : public SoundOutput {
public:
    DsOutput(IDirectSound* ds, IDirectSoundBuffer* primary) : m_ds(ds), m_primary(primary) {}
    ~DsOutput() override {
        if (m_primary) m_primary->Release();
        m_ds->Release();
    }

    std::unique_ptr<SoundVoice> CreateClip(const PcmFormat& format, const std::uint8_t* pcm,
                                           std::size_t size) override {
        IDirectSoundBuffer* buffer = Create(format, size);
        if (!buffer) return nullptr;
        void* a = nullptr;
        DWORD na = 0;
        // Locking from offset 0 cannot wrap, so the second piece is not asked for.
        if (FAILED(buffer->Lock(0, static_cast<DWORD>(size), &a, &na, nullptr, nullptr, 0))) {
            buffer->Release();
            return nullptr;
        }
        std::memcpy(a, pcm, std::min<std::size_t>(na, size));
        buffer->Unlock(a, na, nullptr, 0);
        return std::make_unique<DsVoice>(buffer, 0, 0);
    }
    std::unique_ptr<SoundVoice> CreateStream(const PcmFormat& format, std::size_t ringBytes) override {
        IDirectSoundBuffer* buffer = Create(format, ringBytes);
        if (!buffer) return nullptr;
        // 8-bit PCM is unsigned with its middle at 0x80, while 16-bit PCM is signed around 0; the
        // wrong filler would click.
        auto voice = std::make_unique<DsVoice>(buffer, ringBytes, format.bits == 8 ? 0x80 : 0);
        return voice;
    }

private:
    IDirectSoundBuffer* Create(const PcmFormat& format, std::size_t size) {
        WAVEFORMATEX wave = WaveFormat(format);
        DSBUFFERDESC desc{};
        desc.dwSize = sizeof desc;
        // SetVolume and SetPan work only on buffers made with the matching control flags.
        // GLOBALFOCUS keeps the sound audible when another program's window is in front, and
        // GETCURRENTPOSITION2 gives the more exact play cursor that Advance counts by.
        desc.dwFlags = DSBCAPS_CTRLVOLUME | DSBCAPS_CTRLPAN | DSBCAPS_GLOBALFOCUS | DSBCAPS_GETCURRENTPOSITION2;
        desc.dwBufferBytes = static_cast<DWORD>(std::max<std::size_t>(size, DSBSIZE_MIN));
        desc.lpwfxFormat = &wave;
        IDirectSoundBuffer* buffer = nullptr;
        const HRESULT hr = m_ds->CreateSoundBuffer(&desc, &buffer, nullptr);
        if (FAILED(hr) || !buffer) {
            Trace("sound: cannot create a buffer of %u bytes (0x%08lx)\n", static_cast<unsigned>(size),
                  static_cast<unsigned long>(hr));
            return nullptr;
        }
        return buffer;
    }

    IDirectSound* m_ds;
    IDirectSoundBuffer* m_primary;
};

}  // namespace

std::unique_ptr<SoundOutput> OpenDirectSoundOutput(int rate, int bits, int channels) {
    IDirectSound* ds = nullptr;
    HRESULT hr = DirectSoundCreate(nullptr, &ds, nullptr);
    if (FAILED(hr) || !ds) {
        Trace("sound: DirectSound cannot start (0x%08lx); playing silently\n", static_cast<unsigned long>(hr));
        return nullptr;
    }
    // The priority level is what permits SetFormat on the primary buffer below.
    hr = ds->SetCooperativeLevel(GetDesktopWindow(), DSSCL_PRIORITY);
    if (FAILED(hr)) {
        Trace("sound: DirectSound refuses the priority level (0x%08lx); playing silently\n",
              static_cast<unsigned long>(hr));
        ds->Release();
        return nullptr;
    }
    // The primary buffer takes the configured format where the card allows it.
    DSBUFFERDESC desc{};
    desc.dwSize = sizeof desc;
    desc.dwFlags = DSBCAPS_PRIMARYBUFFER;
    IDirectSoundBuffer* primary = nullptr;
    if (SUCCEEDED(ds->CreateSoundBuffer(&desc, &primary, nullptr)) && primary) {
        // PcmFormat takes channels before bits, the reverse of this function's parameters.
        PcmFormat f{rate, channels, bits};
        WAVEFORMATEX wave = WaveFormat(f);
        // A refusal is ignored, since DirectSound converts the secondary buffers to whatever
        // format the primary has. A missing primary does not stop the output either.
        primary->SetFormat(&wave);
    }
    return std::make_unique<DsOutput>(ds, primary);
}
