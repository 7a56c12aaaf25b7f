/*
 * Turns compressed or plain sound data into PCM bytes. Both entry points, one for a file and one
 * for an image in memory, go through Begin, which recognises the header, sets the source range and
 * hands a wave format to Setup. Setup either notes that the bytes are PCM already or opens a
 * conversion through the Windows audio compression manager. Read then pulls from ReadSource,
 * directly for PCM or through the converter's two buffers. Begin must have succeeded before Read
 * or Rewind is of use, since it sets the range and the format they work with.
 */
#include "platform/sound/SoundDecoder.h"

#include "platform/sound/SoundFileHeader.h"
#include "platform/win/Win.h"
#include <mmsystem.h>
#include <mmreg.h>
#include <msacm.h>

#include <algorithm>
#include <cstring>

namespace {

constexpr std::size_t kSourceChunk = 16 * 1024;
// Bytes read from the start of a file to recognise it. The chunks before a wave's data, or an
// ID3v2 tag and the first MPEG frame, must fit in here, or OpenFile refuses the file.
constexpr std::size_t kHeaderProbe = 64 * 1024 + 16;

}  // namespace

// One conversion from a compressed format to PCM, fed in chunks.
struct AcmConverter {
    HACMSTREAM stream = nullptr;
    ACMSTREAMHEADER header{};
    bool prepared = false;
    // The prepared header points into both buffers, so neither may be resized once Setup has
    // filled in the header.
    std::vector<std::uint8_t> source, output;
    // Bytes waiting at the front of source, including what the codec left over from the last
    // conversion.
    std::size_t sourceFill = 0;
    // Converted bytes not handed out yet lie in output at [outputAt, outputFill).
    std::size_t outputAt = 0, outputFill = 0;
    // Set when the codec fails or has nothing more to give. Output still in the buffer is handed
    // out first.
    bool ended = false;

    ~AcmConverter() {
        if (prepared) acmStreamUnprepareHeader(stream, &header, 0);
        if (stream) acmStreamClose(stream, 0);
    }
};

SoundDecoder::SoundDecoder() = default;
SoundDecoder::~SoundDecoder() {
    m_acm.reset();
    if (m_file) std::fclose(m_file);
}

// Chooses between pass-through and conversion, and puts the read position back to the first byte,
// which is why Rewind can call it again. The vector must hold at least a WAVEFORMATEX plus the
// extra bytes its cbSize announces; Begin sees to that.
bool SoundDecoder::Setup(const std::vector<std::uint8_t>& sourceFormat, std::string& error) {
    m_acm.reset();
    m_at = m_begin;
    const auto* wave = reinterpret_cast<const WAVEFORMATEX*>(sourceFormat.data());
    if (wave->wFormatTag == WAVE_FORMAT_PCM) {
        m_format = {static_cast<int>(wave->nSamplesPerSec), wave->nChannels, wave->wBitsPerSample};
        return true;
    }
    // Only the tag is filled in, so the system picks the rate, channels and bits it can convert
    // to. The answer is checked below, as the rest of the sound code handles 8 or 16 bits and one
    // or two channels.
    WAVEFORMATEX pcm{};
    pcm.wFormatTag = WAVE_FORMAT_PCM;
    MMRESULT r = acmFormatSuggest(nullptr, const_cast<WAVEFORMATEX*>(wave), &pcm, sizeof pcm,
                                  ACM_FORMATSUGGESTF_WFORMATTAG);
    if (r != 0 || (pcm.wBitsPerSample != 8 && pcm.wBitsPerSample != 16) || pcm.nChannels < 1 || pcm.nChannels > 2) {
        error = "no codec for format " + std::to_string(wave->wFormatTag);
        return false;
    }
    auto acm = std::make_unique<AcmConverter>();
    r = acmStreamOpen(&acm->stream, nullptr, const_cast<WAVEFORMATEX*>(wave), &pcm, nullptr, 0, 0,
                      ACM_STREAMOPENF_NONREALTIME);
    if (r != 0) {
        // Keeps the destructor from closing a stream that was never opened.
        acm->stream = nullptr;
        error = "the codec of format " + std::to_string(wave->wFormatTag) + " does not open";
        return false;
    }
    const std::size_t block = std::max<std::size_t>(1, wave->nBlockAlign);
    // Whole blocks only, and at least one even when a block is larger than kSourceChunk. A block
    // of 1024 gives 16 + 1 blocks, 17408 bytes; a block of 20000 gives 0 + 1 blocks, 20000 bytes.
    acm->source.resize((kSourceChunk / block + 1) * block);
    DWORD outBytes = 0;
    if (acmStreamSize(acm->stream, static_cast<DWORD>(acm->source.size()), &outBytes, ACM_STREAMSIZEF_SOURCE) != 0 ||
        outBytes == 0)
        outBytes = static_cast<DWORD>(acm->source.size() * 16);
    acm->output.resize(outBytes);
    acm->header.cbStruct = sizeof acm->header;
    acm->header.pbSrc = acm->source.data();
    acm->header.cbSrcLength = static_cast<DWORD>(acm->source.size());
    acm->header.pbDst = acm->output.data();
    acm->header.cbDstLength = static_cast<DWORD>(acm->output.size());
    if (acmStreamPrepareHeader(acm->stream, &acm->header, 0) != 0) {
        error = "the codec of format " + std::to_string(wave->wFormatTag) + " takes no buffers";
        return false;
    }
    acm->prepared = true;
    // Only the pointer moves. The converter stays where it is, so the prepared header and its
    // buffer pointers remain valid.
    m_acm = std::move(acm);
    m_format = {static_cast<int>(pcm.nSamplesPerSec), pcm.nChannels, pcm.wBitsPerSample};
    return true;
}

// Copies the next source bytes and advances m_at by what was really read, so m_at never passes
// m_end. Returns less than asked near the end or when the file gives less, and 0 when the seek
// fails.
std::size_t SoundDecoder::ReadSource(std::uint8_t* out, std::size_t size) {
    size = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_end - m_at));
    if (size == 0) return 0;
    std::size_t got = size;
    if (m_memory) {
        std::memcpy(out, m_memory + m_at, size);
    } else {
        // Seeks on every read, so the position OpenFile leaves at the end of the file does not
        // matter.
        if (_fseeki64(m_file, static_cast<long long>(m_at), SEEK_SET) != 0) return 0;
        got = std::fread(out, 1, size, m_file);
    }
    m_at += got;
    return got;
}

std::size_t SoundDecoder::Read(std::uint8_t* out, std::size_t size) {
    const std::size_t block = static_cast<std::size_t>(std::max(1, m_format.BlockBytes()));
    // Whole sample frames only: with 4-byte frames a request for 10 bytes yields at most 8, and
    // one for 3 bytes yields 0, the same answer as the end.
    size -= size % block;
    if (!m_acm) return ReadSource(out, size) / block * block;
    AcmConverter& a = *m_acm;
    std::size_t done = 0;
    while (done < size) {
        if (a.outputAt < a.outputFill) {
            const std::size_t n = std::min(size - done, a.outputFill - a.outputAt);
            std::memcpy(out + done, a.output.data() + a.outputAt, n);
            a.outputAt += n;
            done += n;
            continue;
        }
        if (a.ended) break;
        // New bytes go behind the leftover ones, so a block split between two reads reaches the
        // codec whole.
        a.sourceFill += ReadSource(a.source.data() + a.sourceFill, a.source.size() - a.sourceFill);
        const bool last = m_at >= m_end;
        a.header.cbSrcLength = static_cast<DWORD>(a.sourceFill);
        a.header.cbDstLength = static_cast<DWORD>(a.output.size());
        a.header.cbSrcLengthUsed = a.header.cbDstLengthUsed = 0;
        // Before the end the codec takes only whole blocks and leaves the rest for the next round.
        // With the last bytes it is told to finish and flush what it holds.
        const DWORD flags = last ? ACM_STREAMCONVERTF_END : ACM_STREAMCONVERTF_BLOCKALIGN;
        // A failed conversion ends the sound as a normal end would; the bytes already copied still
        // count.
        if (acmStreamConvert(a.stream, &a.header, flags) != 0) {
            a.ended = true;
            break;
        }
        const std::size_t used = std::min<std::size_t>(a.header.cbSrcLengthUsed, a.sourceFill);
        std::memmove(a.source.data(), a.source.data() + used, a.sourceFill - used);
        a.sourceFill -= used;
        a.outputAt = 0;
        a.outputFill = std::min<std::size_t>(a.header.cbDstLengthUsed, a.output.size());
        a.outputFill -= a.outputFill % block;
        // The end: no more input, or a codec that takes none of what is left.
        if (last && (a.outputFill == 0 || used == 0)) a.ended = a.outputFill == 0;
        // Input remains by the count, yet the codec neither took nor gave anything. Another round
        // would change nothing, so stop here, for example when the file turns out shorter than
        // m_end.
        if (!last && used == 0 && a.outputFill == 0) a.ended = true;
    }
    return done;
}

bool SoundDecoder::Rewind() {
    if (!m_acm) {
        m_at = m_begin;
        return true;
    }
    std::string error;
    // A codec keeps state between chunks: start a fresh conversion.
    const std::vector<std::uint8_t> format = m_sourceFormat;
    return Setup(format, error);
}

bool SoundDecoder::Begin(const std::uint8_t* head, std::size_t size, std::uint64_t fileSize, std::string& error) {
    // At least a full WAVEFORMATEX, zeroed, because a 16-byte format chunk ends before the cbSize
    // field.
    std::vector<std::uint8_t> format(sizeof(WAVEFORMATEX), 0);
    WaveInfo wave;
    const WaveResult r = ParseWaveHeader(head, size, fileSize, wave);
    if (r == WaveResult::kOk) {
        format.resize(std::max(format.size(), wave.formatSize));
        std::memcpy(format.data(), head + wave.formatOffset, wave.formatSize);
        auto* w = reinterpret_cast<WAVEFORMATEX*>(format.data());
        // The extra bytes the format says it has must be there.
        if (wave.formatSize < sizeof(WAVEFORMATEX)) w->cbSize = 0;
        if (w->wFormatTag != WAVE_FORMAT_PCM && sizeof(WAVEFORMATEX) + w->cbSize > format.size()) {
            error = "format chunk shorter than its extra bytes";
            return false;
        }
        m_begin = wave.dataOffset;
        m_end = wave.dataOffset + static_cast<std::uint64_t>(wave.dataSize);
    } else if (r != WaveResult::kNotWave) {
        error = WaveResultText(r);
        return false;
    } else {
        Mp3Info mp3;
        if (!FindMp3Frame(head, size, mp3)) {
            error = "neither a wave file nor an MPEG layer 3 stream";
            return false;
        }
        // An MPEG stream has no wave format of its own, so one is built from its first frame for
        // the codec. A 128000 bit/s stream gives 16000 average bytes a second.
        MPEGLAYER3WAVEFORMAT m{};
        m.wfx.wFormatTag = WAVE_FORMAT_MPEGLAYER3;
        m.wfx.nChannels = static_cast<WORD>(mp3.channels);
        m.wfx.nSamplesPerSec = static_cast<DWORD>(mp3.rate);
        m.wfx.nAvgBytesPerSec = static_cast<DWORD>(mp3.bitRate / 8);
        m.wfx.nBlockAlign = 1;
        m.wfx.cbSize = MPEGLAYER3_WFX_EXTRA_BYTES;
        m.wID = MPEGLAYER3_ID_MPEG;
        m.fdwFlags = MPEGLAYER3_FLAG_PADDING_ISO;
        m.nBlockSize = static_cast<WORD>(mp3.frameBytes);
        m.nFramesPerBlock = 1;
        format.resize(sizeof m);
        std::memcpy(format.data(), &m, sizeof m);
        m_begin = mp3.frameOffset;
        m_end = fileSize;
    }
    m_sourceFormat = format;
    return Setup(format, error);
}

bool SoundDecoder::OpenFile(const char* path, std::string& error) {
    m_file = path ? std::fopen(path, "rb") : nullptr;
    if (!m_file) {
        error = "cannot open the file";
        return false;
    }
    std::vector<std::uint8_t> head(kHeaderProbe);
    const std::size_t got = std::fread(head.data(), 1, head.size(), m_file);
    if (_fseeki64(m_file, 0, SEEK_END) != 0) {
        error = "cannot read the file";
        return false;
    }
    const long long size = _ftelli64(m_file);
    return Begin(head.data(), got, size < 0 ? got : static_cast<std::uint64_t>(size), error);
}

bool SoundDecoder::DecodeImage(const void* image, std::size_t size, PcmFormat& format, std::vector<std::uint8_t>& pcm,
                               std::string& error) {
    pcm.clear();
    const auto* bytes = static_cast<const std::uint8_t*>(image);
    if (!bytes) size = 0;
    SoundDecoder d;
    d.m_memory = bytes;
    // The image counts as the whole file, so the data range found lies inside it and the copy
    // below cannot run past its end.
    if (!d.Begin(bytes, size, size, error)) return false;
    format = d.m_format;
    if (!d.m_acm) {
        pcm.assign(bytes + d.m_begin, bytes + d.m_end);
        pcm.resize(pcm.size() - pcm.size() % static_cast<std::size_t>(format.BlockBytes()));
    } else {
        std::uint8_t chunk[16384];
        while (const std::size_t n = d.Read(chunk, sizeof chunk)) pcm.insert(pcm.end(), chunk, chunk + n);
    }
    if (pcm.empty()) {
        error = "no samples";
        return false;
    }
    return true;
}
