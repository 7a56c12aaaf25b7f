/*
 * Plays short waves on a fixed pool of voices and one piece of music as a stream. Init opens the
 * device and fills either the 2D or the 3D voices, depending on g_soundMode and on whether the
 * positional mixer is found, so it has to run before anything can sound. PlayWave fetches a wave
 * and hands it to PlayDigital or Play3D, which look for an idle voice and drop the sound when
 * there is none. Exit gives voices and stream back before closing the device.
 */
#include "engine/sound/SoundMgr.h"

#include <atomic>
#include <cmath>
#include <cstring>

#include "engine/math/Trig.h"
#include "engine/sound/WaveRes.h"
#include "platform/log/Trace.h"
#include "platform/sound/SoundLayer.h"
#include "res/core/ResHandle.h"
#include "res/core/ResMgr.h"

// 0 plays nothing, 1 uses mono output with 2D voices, 2 uses stereo and looks for the positional
// mixer.
int g_soundMode = 2;
int g_isSoundOn = 1;
int g_tingOnly = 0;

namespace {

// The only wave that plays while g_tingOnly is set: "버튼소리.wav" in CP949.
const char kButtonSound[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";
const char kWaveFolder[] = "wav\\";

struct SoundState {
    SoundSampleId handles2d[CSoundMgr::kMaxHandles] = {};
    SoundSampleId handles3d[CSoundMgr::kMaxHandles] = {};
    int handleCount2d = CSoundMgr::kMaxHandles;
    int handleCount3d = CSoundMgr::kMaxHandles;
    int provider = 0;  // 1 + the index of the open positional mixer; 0 none
    bool listener = false;
    const char* providerNames[CSoundMgr::kMaxProviders] = {};
    int providerCursor = 0;
    // The fade thread reads the stream and the music volume while the main
    // thread replaces them.
    std::atomic<SoundStreamId> stream{0};
    char bgmName[CSoundMgr::kMaxBgmName + 1] = {};
    std::atomic<int> bgmVolume{100};
    int effectVolume = 100;
    int effect3dVolume = 100;
    int roomTypeSupported = 0;
    float maxDistance = 250.0f;
    float minDistance = 40.0f;
    int rate = 22050;
    int bits = 16;
    int channels = 2;
};

SoundState& S() {
    static SoundState state;
    return state;
}

int Clamp127(int v) { return v < 0 ? 0 : v > 127 ? 127 : v; }

// The first voice (in array order) that exists and plays nothing.
SoundSampleId FreeHandle(const SoundSampleId* handles, int count) {
    // A playing voice is not cut off for a new sound: with all of them busy the result is 0.
    for (int i = 0; i < count; ++i)
        if (handles[i] && SoundSampleDone(handles[i])) return handles[i];
    return 0;
}

void AllocateHandles(SoundSampleId* handles, int count) {
    // Stops at the first refusal and leaves the later slots as they were; FreeHandle passes over
    // zero entries.
    for (int i = 0; i < count; ++i)
        if ((handles[i] = SoundAllocateSample()) == 0) break;
}

void ReleaseHandles(SoundSampleId* handles) {
    for (int i = 0; i < CSoundMgr::kMaxHandles; ++i) {
        SoundReleaseSample(handles[i]);
        handles[i] = 0;
    }
}

void CloseStream() {
    // Taking the id out in one step means a later reader finds 0 instead of a stream that is being
    // closed.
    const SoundStreamId id = S().stream.exchange(0);
    if (id) SoundCloseStream(id);
}

}  // namespace

SoundSettings& GetSoundSettings() {
    static SoundSettings settings;
    return settings;
}

// Overwrites the voice and stream ids without releasing them, so it belongs before Init or after
// Exit. Init itself leaves the volumes as they are.
void CSoundMgr::SetDefaults() {
    SoundState& s = S();
    for (int i = 0; i < kMaxHandles; ++i) s.handles2d[i] = s.handles3d[i] = 0;
    s.handleCount2d = s.handleCount3d = kMaxHandles;
    s.provider = 0;
    s.listener = false;
    for (auto& name : s.providerNames) name = nullptr;
    s.providerCursor = 0;
    s.stream = 0;
    s.bgmName[0] = 0;
    s.bgmVolume = 100;
    s.effectVolume = s.effect3dVolume = 100;
    s.roomTypeSupported = 0;
    s.maxDistance = 250.0f;
    s.minDistance = 40.0f;
    s.rate = 22050;
    s.bits = 16;
    s.channels = 2;
}

bool CSoundMgr::Init() {
    SoundState& s = S();
    const SoundSettings& settings = GetSoundSettings();
    const int count = settings.numSampleType == 0 ? 48 : settings.numSampleType == 1 ? 32 : 16;
    s.handleCount2d = s.handleCount3d = count;
    s.maxDistance = 250.0f;
    s.minDistance = 40.0f;
    s.channels = g_soundMode == 1 ? 1 : 2;
    s.rate = settings.digitalRateType == 0 ? 22050 : settings.digitalRateType == 1 ? 11025 : 8000;
    s.bits = settings.digitalBitsType == 0 ? 16 : 8;
    SoundOutputFormat format;
    format.rate = s.rate;
    format.bits = s.bits;
    format.channels = s.channels;
    if (SoundOpen(format) == SoundDevice::kNull) Trace("sound: no sound device; the program goes on silently\n");
    CloseStream();
    if (g_soundMode == 1) {
        AllocateHandles(s.handles2d, s.handleCount2d);
        return true;
    }
    // Mode 0 ends here, with the device open but no voices allocated.
    if (g_soundMode != 2) return true;
    // The stored name is not used: the one mixer the program works with is.
    const char* wanted = "Miles Fast 2D Positional Audio";
    int chosen = 0;
    for (s.providerCursor = 0; s.providerCursor < kMaxProviders; ++s.providerCursor) {
        const char* name = SoundProviderName(s.providerCursor);
        if (!name) break;
        s.providerNames[s.providerCursor] = name;
        if (std::strcmp(name, wanted) == 0) {
            // One above the index, because 0 stands for no mixer: a match at index 2 is stored as
            // 3.
            chosen = s.providerCursor + 1;
            Trace("3d Audio Success!!\n");
            break;
        }
    }
    if (!chosen) {
        // Without the mixer every 3D sound plays as a 2D one: it needs the 2D voices.
        AllocateHandles(s.handles2d, s.handleCount2d);
        return true;
    }
    s.provider = chosen;
    s.listener = true;
    // With the mixer the 2D voices are not allocated, since Play3D then draws on these.
    AllocateHandles(s.handles3d, s.handleCount3d);
    return true;
}

void CSoundMgr::Exit() {
    SoundState& s = S();
    if (s.provider) {
        ReleaseHandles(s.handles3d);
        s.listener = false;
        s.provider = 0;
    }
    s.bgmName[0] = 0;
    CloseStream();
    ReleaseHandles(s.handles2d);
    SoundClose();
}

void CSoundMgr::PlayBgm(const char* fileName, int loopCount) {
    SoundState& s = S();
    // Asking for the music already remembered lets it run on rather than start over.
    if (g_soundMode == 0 || !fileName || std::strcmp(fileName, s.bgmName) == 0) return;
    // The buffer holds kMaxBgmName bytes and the terminator. A longer name is refused before
    // anything is closed, so the current music goes on.
    if (std::strlen(fileName) > kMaxBgmName) {
        Trace("sound: music name of %u bytes refused\n", static_cast<unsigned>(std::strlen(fileName)));
        return;
    }
    s.bgmName[0] = 0;
    CloseStream();
    std::memcpy(s.bgmName, fileName, std::strlen(fileName) + 1);
    // A file that does not open leaves its name remembered: asking again does nothing.
    const SoundStreamId id = SoundOpenStream(fileName);
    if (!id) return;
    SoundSetStreamVolume(id, s.bgmVolume);
    SoundSetStreamLoopCount(id, loopCount);
    SoundStartStream(id);
    // Published last, so the fade thread does not meet a stream whose volume and loop count are
    // still unset.
    s.stream = id;
}

void CSoundMgr::StopBgm() {
    S().bgmName[0] = 0;
    CloseStream();
}

// Returns the stream's volume, or 0 without a stream, for pausing and resuming alike.
int CSoundMgr::PauseBgm(int pause) {
    const SoundStreamId id = S().stream;
    if (!id) return 0;
    SoundPauseStream(id, pause != 0);
    return SoundGetStreamVolume(id);
}

// False when there is no stream, so silence is not reported as a finished piece.
bool CSoundMgr::IsBgmDone() {
    const SoundStreamId id = S().stream;
    return g_soundMode != 0 && id && SoundGetStreamStatus(id) == SoundStreamStatus::kDone;
}

int CSoundMgr::GetBgmVolume() { return S().bgmVolume; }
int CSoundMgr::GetEffectVolume() { return S().effectVolume; }
int CSoundMgr::GetEffect3dVolume() { return S().effect3dVolume; }

void CSoundMgr::SetBgmVolume(int volume) {
    // Kept even without a stream: the next PlayBgm applies it. Values are held to 0..127, so 200
    // becomes 127.
    S().bgmVolume = Clamp127(volume);
    if (const SoundStreamId id = S().stream) SoundSetStreamVolume(id, S().bgmVolume);
}
void CSoundMgr::SetEffectVolume(int volume) { S().effectVolume = Clamp127(volume); }
void CSoundMgr::SetEffect3dVolume(int volume) { S().effect3dVolume = Clamp127(volume); }

// Gives the full effect volume up to minimum, then lets it fall as minimum / distance, and returns
// -1 from maximum on. With volume 100, minimum 40 and maximum 250, distance 80 gives 50, and a
// factor of 0.5 makes it 25; distance 250 gives -1.
int CSoundMgr::GetDigitalVolume(float x, float y, float z, float maximum, float minimum, float factor) {
    const float flat = std::sqrt(x * x + z * z);
    const float d = std::sqrt(y * y + flat * flat);
    if (!(maximum > d)) return -1;
    int volume = S().effectVolume;
    if (d > minimum) volume = static_cast<int>(volume * minimum / d);
    return static_cast<int>(volume * factor);
}

bool CSoundMgr::PlayDigital(const std::uint8_t* image, std::uint32_t size, float x, float y, float z, float maximum,
                            float minimum, float factor) {
    const int volume = GetDigitalVolume(x, y, z, maximum, minimum, factor);
    // Negative means out of range; a volume of 0 still takes a voice.
    if (volume < 0) return false;
    const SoundSampleId handle = FreeHandle(S().handles2d, S().handleCount2d);
    if (!handle) {
        Trace("Failed PlayDigital(BYTE *fileImage)\n");
        return false;
    }
    return SoundStartSample(handle, image, size, volume, 0);
}

bool CSoundMgr::Play3D(const std::uint8_t* image, std::uint32_t size, float x, float y, float z, float maximum,
                       float minimum, float factor) {
    SoundState& s = S();
    // Without the mixer the caller's range and factor give way to 250, 40 and 1.0, and the 2D
    // effect volume applies instead of the 3D one.
    if (!s.provider) return PlayDigital(image, size, x, y, z, 250.0f, 40.0f, 1.0f);
    const SoundSampleId handle = FreeHandle(s.handles3d, s.handleCount3d);
    if (!handle) return false;
    int volume = 0, pan = 0;
    SoundPlace(x, y, z, maximum, minimum, static_cast<int>(s.effect3dVolume * factor), volume, pan);
    return SoundStartSample(handle, image, size, volume, pan);
}

void CSoundMgr::StopAllSamples() {
    SoundState& s = S();
    for (SoundSampleId id : s.handles2d) SoundEndSample(id);
    if (s.provider)
        for (SoundSampleId id : s.handles3d) SoundEndSample(id);
}

int CSoundMgr::SetRoomType(int) {
    // The positional mixer has no room types.
    if (S().provider) S().roomTypeSupported = 0;
    return 0;
}

void CSoundMgr::SetListenerAngle(float degrees) {
    // A heading of 0 gives a = 180 and a face of (0, 0, 1); 90 gives a = 90 and (1, 0, 0).
    const int a = static_cast<int>(180.0f - degrees);
    if (S().listener) SoundSetListenerFace(GetSinByDegree(a), 0.0f, -GetCosByDegree(a));
}

int CSoundMgr::PlayWave(const char* fileName, float x, float y, float z, float maximum, float minimum,
                        float factor) {
    // These checks come before the resource is fetched, so a muted wave costs no loading.
    if (g_soundMode == 0 || g_isSoundOn == 0 || !fileName) return 0;
    if (g_tingOnly == 1 && std::strcmp(fileName, kButtonSound) != 0) return 0;
    const std::string path = CResMgr::MakePath(kWaveFolder, fileName);
    CResHandle res(CResMgr::GetInstance()->Get(path.c_str()));
    CWaveRes* wave = res.As<CWaveRes>();
    if (!wave) return 0;
    if (g_soundMode == 1)
        return PlayDigital(wave->GetImage(), wave->GetSize(), x, y, z, maximum, minimum, factor) ? 1 : 0;
    if (g_soundMode == 2) return Play3D(wave->GetImage(), wave->GetSize(), x, y, z, maximum, minimum, factor) ? 1 : 0;
    return 0;
}

// The count chosen in Init, not the number of voices obtained: AllocateHandles may have stopped
// earlier.
int CSoundMgr::GetHandleCount() { return S().handleCount2d; }
bool CSoundMgr::HasProvider() { return S().provider != 0; }
const char* CSoundMgr::GetBgmName() { return S().bgmName; }
// This and the next two report the format Init asked for, whatever device SoundOpen came back
// with.
int CSoundMgr::GetDriverChannels() { return S().channels; }
int CSoundMgr::GetDriverRate() { return S().rate; }
int CSoundMgr::GetDriverBits() { return S().bits; }
