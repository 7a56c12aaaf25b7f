/*
 * Keeps the program's sound samples and music streams behind numeric ids, on top of one output
 * device. Samples are decoded whole and played as clips, while each stream owns a decoder, a voice
 * and a thread that keeps the voice's ring filled. One lock guards the shared tables, and each
 * stream has its own lock for its playback state. Stream calls look up the id under the first
 * lock, then work under the second, so a slow decode does not hold up the whole layer. SoundOpen
 * must come before samples or streams can be made, and SoundClose ends them all before it drops
 * the output.
 */
#include "platform/sound/SoundLayer.h"

#include "platform/log/Trace.h"
#include "platform/sound/SoundDecoder.h"
#include "platform/sound/SoundFileHeader.h"
#include "platform/sound/SoundVoice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

namespace {

constexpr std::size_t kMaxSamples = 64;
constexpr int kStreamRingMs = 500;
// Far shorter than the ring: 500 ms of sound allows about 25 feeding rounds before it would run
// dry.
constexpr auto kFeedPeriod = std::chrono::milliseconds(20);
// The positional mixer of SoundPlace, under the name stored settings give it.
const char* const kProviders[] = {"Miles Fast 2D Positional Audio"};

int Clamp(int v, int lo, int hi) { return std::min(hi, std::max(lo, v)); }

// A music stream: its decoder and voice, fed by a thread of its own. Calls
// from any thread take the stream's lock; Shut ends the thread for good.
class Stream {
public:
    // Writes go in pieces of at least a quarter of the ring (whole frames).
    Stream(std::unique_ptr<SoundDecoder> decoder, std::unique_ptr<SoundVoice> voice, std::size_t ring)
        : m_decoder(std::move(decoder)), m_voice(std::move(voice)),
          m_minWrite(std::max<std::size_t>(std::min<std::size_t>(4096, ring / 4), 8)) {
        m_voice->SetVolume(m_volume);
        // Started in the body, when all members, including those declared after m_thread, have
        // their values. The thread idles until Start changes the status.
        m_thread = std::thread([this] { Feed(); });
    }
    ~Stream() { Shut(); }

    // Ends playback and the thread; later calls return at once. The thread needs m_lock to see
    // m_shut, so the join happens with the lock released, and the voice goes only after the join
    // because the thread uses it.
    void Shut() {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_shut) return;
            m_shut = true;
            m_voice->Stop();
        }
        m_wake.notify_all();
        // A thread cannot join itself, hence the comparison of ids.
        if (m_thread.joinable() && m_thread.get_id() != std::this_thread::get_id()) m_thread.join();
        std::lock_guard<std::mutex> guard(m_lock);
        m_voice.reset();
    }
    void SetVolume(int v) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_volume = Clamp(v, 0, 127);
        // After Shut the voice is gone; the volume is still remembered.
        if (m_voice) m_voice->SetVolume(m_volume);
    }
    int Volume() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_volume;
    }
    void SetLoops(int count) {
        std::lock_guard<std::mutex> guard(m_lock);
        m_loops = std::max(0, count);
    }
    // Plays from the start when the stream had finished, otherwise goes on from where it stands,
    // also out of a pause. Does nothing after Shut.
    void Start() {
        {
            std::lock_guard<std::mutex> guard(m_lock);
            if (m_shut) return;
            if (m_status == SoundStreamStatus::kDone) {
                m_decoder->Rewind();
                m_played = 0;
                m_ended = false;
            }
            m_status = SoundStreamStatus::kPlaying;
            // Fills the ring before playback begins, so that the voice does not start on an empty
            // one.
            FillLocked();
            m_voice->Play();
        }
        m_wake.notify_all();
    }
    // Only playing to paused and back; a stopped or finished stream is left alone. The ring keeps
    // its content, so resuming needs no refill here.
    void Pause(bool pause) {
        std::lock_guard<std::mutex> guard(m_lock);
        if (m_shut) return;
        if (pause && m_status == SoundStreamStatus::kPlaying) {
            m_voice->Stop();
            m_status = SoundStreamStatus::kPaused;
        } else if (!pause && m_status == SoundStreamStatus::kPaused) {
            m_status = SoundStreamStatus::kPlaying;
            m_voice->Play();
        }
    }
    SoundStreamStatus Status() {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_shut ? SoundStreamStatus::kNone : m_status;
    }

private:
    void Feed() {
        std::unique_lock<std::mutex> lock(m_lock);
        while (!m_shut) {
            if (m_status == SoundStreamStatus::kPlaying) {
                FillLocked();
                // The decoder runs out before the listener hears the end, so the stream counts as
                // done only when the queued bytes have been played too.
                if (m_ended && m_voice->Queued() == 0) {
                    m_voice->Stop();
                    m_status = SoundStreamStatus::kDone;
                }
            }
            // The wait gives up the lock, which lets the other calls in between rounds. An early
            // wake-up does no harm, since the loop checks the state anew.
            m_wake.wait_for(lock, kFeedPeriod);
        }
    }
    // Decodes into the ring what it has room for, rewinding for every loop.
    void FillLocked() {
        std::uint8_t chunk[8192];
        while (!m_ended) {
            const std::size_t room = std::min(m_voice->Writable(), sizeof chunk);
            // Avoids a stream of tiny writes. The minimum is never under 8 bytes, more than the
            // largest frame of 4 (two channels of 16 bits), so Read cannot round the request down
            // to 0 and seem to be at the end.
            if (room < m_minWrite) break;
            std::size_t n = m_decoder->Read(chunk, room);
            if (n == 0) {
                // Counts finished passes: with m_loops at 3 the first two ends rewind and the
                // third stops, while 0 repeats without limit.
                ++m_played;
                // An empty file would loop for ever without a sound.
                if ((m_loops != 0 && m_played >= m_loops) || !m_anyData || !m_decoder->Rewind()) {
                    m_ended = true;
                    break;
                }
                continue;
            }
            m_anyData = true;
            m_voice->Write(chunk, n);
        }
    }

    // Guards everything below it that changes after construction, apart from the thread object.
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::unique_ptr<SoundDecoder> m_decoder;
    std::unique_ptr<SoundVoice> m_voice;
    // A ring of 88200 bytes (44100 Hz, stereo, 16 bits) gives 4096; one of 4000 bytes gives 1000.
    const std::size_t m_minWrite;
    std::thread m_thread;
    SoundStreamStatus m_status = SoundStreamStatus::kStopped;
    int m_volume = 127;
    int m_loops = 1;
    int m_played = 0;
    bool m_anyData = false;
    bool m_ended = false;
    bool m_shut = false;
};

// What an id stands for. The voice is null until a sound is started and after it is ended; volume
// and pan hold the clamped values last given.
struct Sample {
    std::unique_ptr<SoundVoice> voice;
    int volume = 0;
    int pan = 0;
};

struct Layer {
    std::mutex lock;
    bool useNull = false;
    SoundDevice device = SoundDevice::kNone;
    std::unique_ptr<SoundOutput> output;
    PcmFormat outputFormat;
    std::map<SoundSampleId, Sample> samples;
    std::map<SoundStreamId, std::shared_ptr<Stream>> streams;
    // Shared by samples and streams, so the two never get the same id from one count. Starts at 1
    // because 0 is the answer for failure.
    std::uint32_t nextId = 1;
    float face[3] = {0.0f, 0.0f, -1.0f};
};

// Never destroyed: samples may still be released while static objects go away.
Layer& L() {
    static Layer* layer = new Layer;
    return *layer;
}

// Hands out shared ownership, so the stream stays alive for the caller even if another thread
// closes it once the lock is released.
std::shared_ptr<Stream> FindStream(SoundStreamId id) {
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    const auto it = l.streams.find(id);
    return it == l.streams.end() ? nullptr : it->second;
}

}  // namespace

// Takes effect at the next SoundOpen; an output already open stays.
void SelectNullSoundDevice(bool useNull) {
    std::lock_guard<std::mutex> guard(L().lock);
    L().useNull = useNull;
}

SoundDevice SoundOpen(const SoundOutputFormat& format) {
    // Has to run before the lock is taken, as it takes the same non-recursive lock itself.
    SoundClose();
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    l.outputFormat = {format.rate, format.channels, format.bits};
    if (!l.useNull) l.output = OpenDirectSoundOutput(format.rate, format.bits, format.channels);
    l.device = l.output ? SoundDevice::kDirectSound : SoundDevice::kNull;
    // Without DirectSound the null output steps in, so samples and streams can still be asked for;
    // the return value tells which one it is.
    if (!l.output) l.output = OpenNullOutput();
    return l.device;
}

void SoundClose() {
    Layer& l = L();
    std::map<SoundStreamId, std::shared_ptr<Stream>> streams;
    {
        std::lock_guard<std::mutex> guard(l.lock);
        // The streams are moved out and shut without the layer's lock, since each Shut waits for a
        // thread to end. The output goes last, after the voices it created.
        streams.swap(l.streams);
        l.samples.clear();
    }
    for (auto& s : streams) s.second->Shut();
    streams.clear();
    std::lock_guard<std::mutex> guard(l.lock);
    l.output.reset();
    l.device = SoundDevice::kNone;
}

SoundDevice SoundGetDevice() {
    std::lock_guard<std::mutex> guard(L().lock);
    return L().device;
}

namespace {
// Atomic, so it can be read and set without the layer's lock.
std::atomic<bool> g_providersHidden{false};
}  // namespace

void HideSoundProviders(bool hide) { g_providersHidden = hide; }

const char* SoundProviderName(int index) {
    if (g_providersHidden) return nullptr;
    return index >= 0 && index < static_cast<int>(std::size(kProviders)) ? kProviders[index] : nullptr;
}

SoundSampleId SoundAllocateSample() {
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    if (!l.output || l.samples.size() >= kMaxSamples) return 0;
    const SoundSampleId id = l.nextId++;
    // Creates an entry without a voice, which SoundSampleDone reports as done.
    l.samples[id];
    return id;
}

void SoundReleaseSample(SoundSampleId id) {
    std::lock_guard<std::mutex> guard(L().lock);
    L().samples.erase(id);
}

// An unknown id and a sample never started count as done, so a caller waiting for the end does not
// hang on them.
bool SoundSampleDone(SoundSampleId id) {
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    const auto it = l.samples.find(id);
    return it == l.samples.end() || !it->second.voice || !it->second.voice->Playing();
}

// Decodes before taking the lock, because a long sound would otherwise block the other calls. A
// refused image leaves the sound now playing untouched; past that point the old voice is dropped
// first, so a failure to create the new one leaves the sample silent.
bool SoundStartSample(SoundSampleId id, const void* image, std::size_t size, int volume, int pan) {
    PcmFormat format;
    std::vector<std::uint8_t> pcm;
    std::string error;
    if (!SoundDecoder::DecodeImage(image, size, format, pcm, error)) {
        Trace("sound: wave refused: %s\n", error.c_str());
        return false;
    }
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    const auto it = l.samples.find(id);
    if (it == l.samples.end() || !l.output) return false;
    it->second.voice.reset();
    auto voice = l.output->CreateClip(format, pcm.data(), pcm.size());
    if (!voice) return false;
    voice->SetVolume(Clamp(volume, 0, 127));
    voice->SetPan(Clamp(pan, -127, 127));
    voice->Play();
    it->second.voice = std::move(voice);
    it->second.volume = Clamp(volume, 0, 127);
    it->second.pan = Clamp(pan, -127, 127);
    return true;
}

// False, with both outputs untouched, unless the sample is playing at this moment.
bool SoundGetSampleState(SoundSampleId id, int& volume, int& pan) {
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    const auto it = l.samples.find(id);
    if (it == l.samples.end() || !it->second.voice || !it->second.voice->Playing()) return false;
    volume = it->second.volume;
    pan = it->second.pan;
    return true;
}

bool SoundDecodeToPcmWave(const void* image, std::size_t size, std::vector<std::uint8_t>& out, std::string& error) {
    PcmFormat f;
    std::vector<std::uint8_t> pcm;
    out.clear();
    if (!SoundDecoder::DecodeImage(image, size, f, pcm, error)) return false;
    // Leaves room for the 36 header bytes and the pad byte, so the RIFF size below fits in 32
    // bits.
    if (pcm.size() > 0xFFFFFFFFu - 64) {
        error = "too long";
        return false;
    }
    auto put = [&out](std::uint32_t v, int bytes) {
        for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
    };
    auto id = [&out](const char* s) { out.insert(out.end(), s, s + 4); };
    out.reserve(44 + pcm.size() + 1);
    id("RIFF");
    // The RIFF size counts the pad byte, the data size does not: 5 bytes of PCM give 36 + 5 + 1 =
    // 42 here and 5 there, in a file of 50 bytes.
    put(static_cast<std::uint32_t>(36 + pcm.size() + (pcm.size() & 1)), 4);
    id("WAVE");
    id("fmt ");
    put(16, 4);
    put(kWaveFormatPcm, 2);
    put(static_cast<std::uint32_t>(f.channels), 2);
    put(static_cast<std::uint32_t>(f.rate), 4);
    put(static_cast<std::uint32_t>(f.ByteRate()), 4);
    put(static_cast<std::uint32_t>(f.BlockBytes()), 2);
    put(static_cast<std::uint32_t>(f.bits), 2);
    id("data");
    put(static_cast<std::uint32_t>(pcm.size()), 4);
    out.insert(out.end(), pcm.begin(), pcm.end());
    if (pcm.size() & 1) out.push_back(0);
    return true;
}

// Stops the sound but keeps the id, which can be started again; SoundReleaseSample gives up the id
// as well.
void SoundEndSample(SoundSampleId id) {
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    const auto it = l.samples.find(id);
    if (it != l.samples.end()) it->second.voice.reset();
}

void SoundSetListenerFace(float x, float y, float z) {
    std::lock_guard<std::mutex> guard(L().lock);
    L().face[0] = x;
    L().face[1] = y;
    L().face[2] = z;
}

// Works out volume and pan for a sound at a position relative to the listener. False means it
// cannot be heard: too far away, or a volume that comes out as 0.
bool SoundPlace(float x, float y, float z, float maximum, float minimum, int volume, int& outVolume, int& outPan) {
    float fx, fz;
    {
        std::lock_guard<std::mutex> guard(L().lock);
        fx = L().face[0];
        fz = L().face[2];
    }
    outVolume = 0;
    outPan = 0;
    const float d = std::sqrt(x * x + y * y + z * z);
    // Written as a negation so that a distance that is not a number is refused as well.
    if (!(d < maximum)) return false;
    float v = static_cast<float>(Clamp(volume, 0, 127));
    // Full volume up to minimum, then falling with distance: volume 100 with a minimum of 10 is 50
    // at distance 20.
    if (d > minimum && d > 0.0f) v = v * minimum / d;
    outVolume = Clamp(static_cast<int>(v), 0, 127);
    // Pan: the sine of the angle between the facing and the sound in the
    // ground plane, positive to the right of the facing (y points down).
    const float flat = std::sqrt(x * x + z * z), faceLen = std::sqrt(fx * fx + fz * fz);
    if (flat > 0.0f && faceLen > 0.0f) {
        // Facing (0, 0, -1), a sound at (1, 0, -1) gives 1 / 1.414, a pan of 90. Straight ahead
        // and straight behind both give 0.
        const float side = (x * -fz + z * fx) / (flat * faceLen);
        outPan = Clamp(static_cast<int>(std::lround(side * 127.0f)), -127, 127);
    }
    return outVolume > 0;
}

SoundStreamId SoundOpenStream(const char* path) {
    auto decoder = std::make_unique<SoundDecoder>();
    std::string error;
    if (!decoder->OpenFile(path, error)) {
        Trace("sound: music %s refused: %s\n", path ? path : "", error.c_str());
        return 0;
    }
    Layer& l = L();
    std::lock_guard<std::mutex> guard(l.lock);
    if (!l.output) return 0;
    const PcmFormat& f = decoder->Format();
    std::size_t ring = static_cast<std::size_t>(f.ByteRate()) * kStreamRingMs / 1000;
    // Whole frames only, so that a frame is not split where the ring wraps.
    ring -= ring % static_cast<std::size_t>(f.BlockBytes());
    auto voice = l.output->CreateStream(f, ring);
    if (!voice) return 0;
    const SoundStreamId id = l.nextId++;
    l.streams[id] = std::make_shared<Stream>(std::move(decoder), std::move(voice), ring);
    return id;
}

void SoundCloseStream(SoundStreamId id) {
    std::shared_ptr<Stream> stream;
    {
        Layer& l = L();
        std::lock_guard<std::mutex> guard(l.lock);
        const auto it = l.streams.find(id);
        if (it == l.streams.end()) return;
        // The table entry is removed under the lock, which makes a second close of the same id do
        // nothing. Shut then waits for the thread with the lock free.
        stream = std::move(it->second);
        l.streams.erase(it);
    }
    stream->Shut();
}

// This and the calls below do nothing for an unknown or closed id; the getters answer 0 or kNone.
void SoundSetStreamVolume(SoundStreamId id, int volume) {
    if (auto s = FindStream(id)) s->SetVolume(volume);
}
int SoundGetStreamVolume(SoundStreamId id) {
    const auto s = FindStream(id);
    return s ? s->Volume() : 0;
}
void SoundSetStreamLoopCount(SoundStreamId id, int count) {
    if (auto s = FindStream(id)) s->SetLoops(count);
}
void SoundStartStream(SoundStreamId id) {
    if (auto s = FindStream(id)) s->Start();
}
void SoundPauseStream(SoundStreamId id, bool pause) {
    if (auto s = FindStream(id)) s->Pause(pause);
}
SoundStreamStatus SoundGetStreamStatus(SoundStreamId id) {
    const auto s = FindStream(id);
    return s ? s->Status() : SoundStreamStatus::kNone;
}
