// Sound and music: static state over the sound layer (platform/sound). The
// main thread calls everything; the music-fade thread may call GetBgmVolume,
// SetBgmVolume and PauseBgm at the same time (the layer takes those from any
// thread, and a stream closed meanwhile ignores them).
#pragma once
#include <cstdint>
#include <string>

extern int g_soundMode;  // 0 off, 1 2D, 2 3D (copied from the settings)
extern int g_isSoundOn;  // the player's sound switch (the session's option)
extern int g_tingOnly;   // while 1, only the button sound plays

// The sound settings start-up reads; Init works by them.
struct SoundSettings {
    int speakerType = 0;
    int digitalRateType = 0;  // 0: 22,050 Hz, 1: 11,025 Hz, other: 8,000 Hz
    int digitalBitsType = 0;  // 0: 16 bits, other: 8 bits
    int numSampleType = 2;    // voices of each kind: 0: 48, 1: 32, other: 16
    std::string providerName;
};
SoundSettings& GetSoundSettings();

class CSoundMgr {
public:
    static constexpr int kMaxHandles = 48;
    static constexpr int kMaxProviders = 64;
    static constexpr std::size_t kMaxBgmName = 255;

    // The state the program starts with.
    static void SetDefaults();
    // Opens the output and the voices by the settings and g_soundMode. With no
    // sound device the layer plays silently, so this fails only when the
    // positional mixer or its listener cannot open.
    static bool Init();
    static void Exit();

    // Opens and starts the music file (from disk, not the archives) unless
    // the same name is playing; loop count 0 repeats forever. Names longer
    // than kMaxBgmName bytes are refused.
    static void PlayBgm(const char* fileName, int loopCount);
    static void StopBgm();
    // Pauses (1) or resumes (0) the music; the stream's volume, 0 without one.
    static int PauseBgm(int pause);
    static bool IsBgmDone();

    static int GetBgmVolume();
    static int GetEffectVolume();
    static int GetEffect3dVolume();
    // Clamped to 0..127; the music volume also goes to the open stream.
    static void SetBgmVolume(int volume);
    static void SetEffectVolume(int volume);
    static void SetEffect3dVolume(int volume);

    // Plays a wave image at a position relative to the listener; false when
    // it is too far, no voice is free or the image is refused.
    static bool PlayDigital(const std::uint8_t* image, std::uint32_t size, float x, float y, float z, float maximum,
                            float minimum, float factor);
    static bool Play3D(const std::uint8_t* image, std::uint32_t size, float x, float y, float z, float maximum,
                       float minimum, float factor);
    // The volume PlayDigital plays at, or -1 when the sound is too far.
    static int GetDigitalVolume(float x, float y, float z, float maximum, float minimum, float factor);
    static void StopAllSamples();
    static int SetRoomType(int type);
    static void SetListenerAngle(float degrees);

    // The entry point of the game's sounds: the player's switches, then the
    // wave resource of the name played in the sound mode.
    static int PlayWave(const char* fileName, float x, float y, float z, float maximum, float minimum,
                        float factor);

    // For tests and diagnostics.
    static int GetHandleCount();
    static bool HasProvider();
    static const char* GetBgmName();
    static int GetDriverChannels();
    static int GetDriverRate();
    static int GetDriverBits();
};
