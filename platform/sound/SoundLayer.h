// Sound output: effects played from wave images in memory, placed by volume
// and pan, and music streams read from files on disk. Backed by DirectSound,
// or by a silent null device that keeps the same states and timing (used when
// DirectSound cannot start, and by tests that select it).
//
// Every call may come from any thread. Samples and streams are named by ids;
// a call with an id that is 0, unknown or already closed does nothing (and
// reports "done" or 0), so a stream closed on one thread is harmless to
// another. Volumes are 0..127; pan is -127 (left) .. 127 (right).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

enum class SoundDevice { kNone, kDirectSound, kNull };

// The device SoundOpen starts: the system's (DirectSound, falling back to the
// null device) or the null device only.
void SelectNullSoundDevice(bool useNull);

struct SoundOutputFormat {
    int rate = 22050;
    int bits = 16;
    int channels = 2;
};

// Opens the output (closing an open one first). Never fails: without
// DirectSound the null device plays silently. Returns the device now open.
SoundDevice SoundOpen(const SoundOutputFormat& format);
// Ends every sample and stream and closes the output.
void SoundClose();
SoundDevice SoundGetDevice();

// The positional mixers offered for 3D samples, by index; null past the last.
const char* SoundProviderName(int index);
// With hide set the layer offers no positional mixer at all, as on a machine
// without one (tests select it).
void HideSoundProviders(bool hide);

using SoundSampleId = std::uint32_t;
using SoundStreamId = std::uint32_t;

// A sample voice: 0 when the output is not open or the voice limit (64) is reached.
SoundSampleId SoundAllocateSample();
void SoundReleaseSample(SoundSampleId id);
// True when the voice plays nothing (never started, ended or played out).
bool SoundSampleDone(SoundSampleId id);
// Plays a wave image (a whole RIFF WAVE file in memory: PCM or a format the
// system's codecs decode) once from its start. The image is decoded or copied
// before the call returns. False, with a trace line, for a bad image.
bool SoundStartSample(SoundSampleId id, const void* image, std::size_t size, int volume, int pan);
void SoundEndSample(SoundSampleId id);
// The volume and pan a playing voice was started with; false when it is done.
bool SoundGetSampleState(SoundSampleId id, int& volume, int& pan);

// A wave image in another format than PCM (ADPCM, MPEG layer 3 in a wave
// file) or a bare MPEG layer 3 stream, decoded into a PCM wave image. False,
// with the reason in `error`, when it cannot be decoded.
bool SoundDecodeToPcmWave(const void* image, std::size_t size, std::vector<std::uint8_t>& out, std::string& error);

// The listener's facing direction for SoundPlace (y is down, as in the world).
void SoundSetListenerFace(float x, float y, float z);
// Volume and pan of a sound at (x, y, z) relative to the listener: full volume
// within `minimum`, falling as minimum / distance beyond it, silent at or past
// `maximum`; pan from the side the sound lies on. False when silent.
bool SoundPlace(float x, float y, float z, float maximum, float minimum, int volume, int& outVolume, int& outPan);

// Opens a music file (a wave file or an MPEG layer 3 stream) from disk; 0,
// with a trace line, when it cannot be opened or decoded. It starts stopped
// at volume 127, playing once.
SoundStreamId SoundOpenStream(const char* path);
void SoundCloseStream(SoundStreamId id);
void SoundSetStreamVolume(SoundStreamId id, int volume);
int SoundGetStreamVolume(SoundStreamId id);
// 0 repeats forever; n plays the file n times.
void SoundSetStreamLoopCount(SoundStreamId id, int count);
void SoundStartStream(SoundStreamId id);
void SoundPauseStream(SoundStreamId id, bool pause);

enum class SoundStreamStatus { kNone, kStopped, kPlaying, kPaused, kDone };
SoundStreamStatus SoundGetStreamStatus(SoundStreamId id);
