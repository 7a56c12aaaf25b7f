// The sound layer of the native build: there is no output device and no
// decoder, so nothing opens and nothing plays. Every call answers as the
// layer does with its output closed.
#include "platform/sound/SoundLayer.h"

void SelectNullSoundDevice(bool) {}

SoundDevice SoundOpen(const SoundOutputFormat&) { return SoundDevice::kNone; }
void SoundClose() {}
SoundDevice SoundGetDevice() { return SoundDevice::kNone; }

const char* SoundProviderName(int) { return nullptr; }
void HideSoundProviders(bool) {}

SoundSampleId SoundAllocateSample() { return 0; }
void SoundReleaseSample(SoundSampleId) {}
bool SoundSampleDone(SoundSampleId) { return true; }
bool SoundStartSample(SoundSampleId, const void*, std::size_t, int, int) { return false; }
void SoundEndSample(SoundSampleId) {}
bool SoundGetSampleState(SoundSampleId, int&, int&) { return false; }

bool SoundDecodeToPcmWave(const void*, std::size_t, std::vector<std::uint8_t>& out, std::string& error) {
    out.clear();
    error = "no sound decoder in this build";
    return false;
}

void SoundSetListenerFace(float, float, float) {}
bool SoundPlace(float, float, float, float, float, int, int& outVolume, int& outPan) {
    outVolume = 0;
    outPan = 0;
    return false;
}

SoundStreamId SoundOpenStream(const char*) { return 0; }
void SoundCloseStream(SoundStreamId) {}
void SoundSetStreamVolume(SoundStreamId, int) {}
int SoundGetStreamVolume(SoundStreamId) { return 0; }
void SoundSetStreamLoopCount(SoundStreamId, int) {}
void SoundStartStream(SoundStreamId) {}
void SoundPauseStream(SoundStreamId, bool) {}
SoundStreamStatus SoundGetStreamStatus(SoundStreamId) { return SoundStreamStatus::kNone; }
