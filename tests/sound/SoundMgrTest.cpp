// The sound manager over the null device: start-up by the settings, the
// distance rule of 2D effects, the music calls, and the player's switches.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "engine/sound/SoundMgr.h"
#include "engine/sound/WaveRes.h"
#include "platform/file/Folder.h"
#include "platform/log/Trace.h"
#include "platform/sound/SoundLayer.h"
#include "res/core/ResHandle.h"
#include "res/core/ResMgr.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/WaveWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

// "버튼소리.wav" in CP949.
const char kButton[] = "\xB9\xF6\xC6\xB0\xBC\xD2\xB8\xAE.wav";

bool WriteFile(const std::string& path, const Bytes& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    // Part of the data may only reach the disk on closing, so a failed close counts as a failed
    // write. The close stands first in the return so that it also runs after a short write.
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Gives each test the null device, default settings and real files in the working folder. It does
// not call Init: a test first changes the settings it needs and then calls Init itself, because
// Init reads them.
class SoundMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectNullSoundDevice(true);
        CSoundMgr::SetDefaults();
        GetSoundSettings() = SoundSettings{};
        // Mode 1 is the 2D mode. Tests of positional sound set 2 before Init, and 0 turns waves
        // off.
        g_soundMode = 1;
        g_isSoundOn = 1;
        g_tingOnly = 0;
        MakeFolder("data");
        MakeFolder("data\\wav");
        MakeFolder("bgm");
        // Ten seconds each, so that they are still playing when looked at.
        const Bytes wave = WritePcmWave(8000, 1, 8, MakeTone(8000, 1, 440, 10000));
        ASSERT_TRUE(WriteFile("data\\wav\\qv_step.wav", wave));
        ASSERT_TRUE(WriteFile(std::string("data\\wav\\") + kButton, wave));
        ASSERT_TRUE(WriteFile("bgm\\01.wav", wave));
        // 400 frames of 1,152 samples at 44,100 Hz last about 10.4 seconds, in line with the waves
        // above.
        ASSERT_TRUE(WriteFile("bgm\\02.mp3", WriteSilentMp3(400)));
    }
    // Runs even when an ASSERT ends a test early, so the switches that tests change, such as the
    // hidden providers, are put back here and not at the end of each test. The manager is shut
    // down before the resources are unloaded.
    void TearDown() override {
        CSoundMgr::Exit();
        CResMgr::GetInstance()->UnloadAll();
        SelectNullSoundDevice(false);
        HideSoundProviders(false);
        g_soundMode = 2;
        g_tingOnly = 0;
    }
};

// In the 2D rows the sample types 0, 1 and 2 give 48, 32 and 16 voices, and the output is mono.
// The last row uses values outside those choices: sample type 7 gives 16 voices and bits type 3
// gives 8 bits. Its mode 2 also brings stereo and a provider.
TEST_F(SoundMgrTest, InitTakesItsVoicesAndFormatFromTheSettings) {
    struct Case {
        int soundMode, numSampleType, rateType, bitsType;
        int handles, channels, rate, bits;
        bool provider;
    } cases[] = {
        {1, 0, 0, 0, 48, 1, 22050, 16, false}, {1, 1, 1, 1, 32, 1, 11025, 8, false},
        {1, 2, 2, 0, 16, 1, 8000, 16, false},  {2, 7, 0, 3, 16, 2, 22050, 8, true},
    };
    for (const Case& c : cases) {
        CSoundMgr::SetDefaults();
        g_soundMode = c.soundMode;
        GetSoundSettings().numSampleType = c.numSampleType;
        GetSoundSettings().digitalRateType = c.rateType;
        GetSoundSettings().digitalBitsType = c.bitsType;
        ASSERT_TRUE(CSoundMgr::Init());
        EXPECT_EQ(SoundGetDevice(), SoundDevice::kNull);
        EXPECT_EQ(CSoundMgr::GetHandleCount(), c.handles);
        EXPECT_EQ(CSoundMgr::GetDriverChannels(), c.channels);
        EXPECT_EQ(CSoundMgr::GetDriverRate(), c.rate);
        EXPECT_EQ(CSoundMgr::GetDriverBits(), c.bits);
        EXPECT_EQ(CSoundMgr::HasProvider(), c.provider);
        // Closes the device, so that the next row's Init opens it anew with that row's format.
        CSoundMgr::Exit();
    }
}

// The volume is 100 up to the minimum of 40, then 100 x 40 / distance, times the factor. (60, 0,
// 80) is 100 away and gives 40; (0, 30, 0) at factor 0.5 gives 50. From the maximum on, 250 itself
// included, the result is -1 and not 0.
TEST_F(SoundMgrTest, EffectVolumeFallsWithDistanceAndStopsAtTheMaximum) {
    struct Case {
        float x, y, z, factor;
        int volume;
    } cases[] = {
        {0, 0, 100, 1.0f, 40}, {60, 0, 80, 1.0f, 40}, {30, 0, 0, 1.0f, 100},
        {0, 30, 0, 0.5f, 50},  {250, 0, 0, 1.0f, -1}, {0, 0, 300, 1.0f, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CSoundMgr::GetDigitalVolume(c.x, c.y, c.z, 250, 40, c.factor), c.volume) << c.x << c.y << c.z;
    // The three volume setters clamp to 0..127 instead of refusing. They work here without Init.
    CSoundMgr::SetEffectVolume(200);
    EXPECT_EQ(CSoundMgr::GetEffectVolume(), 127);
    CSoundMgr::SetEffectVolume(-5);
    EXPECT_EQ(CSoundMgr::GetEffectVolume(), 0);
    CSoundMgr::SetEffect3dVolume(128);
    EXPECT_EQ(CSoundMgr::GetEffect3dVolume(), 127);
    CSoundMgr::SetBgmVolume(-1);
    EXPECT_EQ(CSoundMgr::GetBgmVolume(), 0);
}

TEST_F(SoundMgrTest, VoicesAreRecycledAndRunOut) {
    // Type 2 gives 16 voices, the smallest pool in the Init table.
    GetSoundSettings().numSampleType = 2;
    ASSERT_TRUE(CSoundMgr::Init());
    // The wave lasts ten seconds, so no voice finishes and becomes free while the loop fills the
    // pool.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 10, 0, 0, 250, 40, 1.0f), 1) << i;
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 10, 0, 0, 250, 40, 1.0f), 0);
    CSoundMgr::StopAllSamples();
    // This takes one of 16 free voices, so the refusal that follows is due to the distance and not
    // to a full pool.
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 10, 0, 0, 250, 40, 1.0f), 1);
    // Too far: not played.
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 0, 0, 250, 250, 40, 1.0f), 0);
}

TEST_F(SoundMgrTest, WithoutAPositionalMixerThe2dRuleApplies) {
    // In the 2D mode there is no positional mixer: Play3D falls back to the
    // 2D rule with 250 and 40, whatever it is given.
    ASSERT_TRUE(CSoundMgr::Init());
    CResHandle res(CResMgr::GetInstance()->Get("qv_step.wav"));
    CWaveRes* wave = res.As<CWaveRes>();
    ASSERT_NE(wave, nullptr);
    // 500 lies within the caller's maximum of 1,000 but past the fixed 250, so it is refused. The
    // next call, at 200, plays at 100 x 40 / 200 = 20.
    EXPECT_FALSE(CSoundMgr::Play3D(wave->GetImage(), wave->GetSize(), 500, 0, 0, 1000, 40, 1.0f));
    EXPECT_TRUE(CSoundMgr::Play3D(wave->GetImage(), wave->GetSize(), 200, 0, 0, 1000, 40, 1.0f));
}

TEST_F(SoundMgrTest, The3dModeWithoutItsMixerPlaysThrough2dVoices) {
    // Must come before Init, which is where the manager looks for a provider. Init still succeeds
    // without one.
    HideSoundProviders(true);
    g_soundMode = 2;
    GetSoundSettings().numSampleType = 2;
    ASSERT_TRUE(CSoundMgr::Init());
    EXPECT_FALSE(CSoundMgr::HasProvider());
    // The 2D rule with 250 and 40, whatever the caller asks; 16 voices.
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 300, 0, 0, 1000, 40, 1.0f), 0);
    // The refusal at 300 took no voice, so all 16 are still there for these calls.
    for (int i = 0; i < 16; ++i) EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 200, 0, 0, 1000, 40, 1.0f), 1) << i;
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 200, 0, 0, 1000, 40, 1.0f), 0);
}

TEST_F(SoundMgrTest, ThreeDimensionalSoundsFollowTheirOwnDistances) {
    g_soundMode = 2;
    ASSERT_TRUE(CSoundMgr::Init());
    ASSERT_TRUE(CSoundMgr::HasProvider());
    CSoundMgr::SetListenerAngle(180.0f);  // facing (0, 0, -1)
    // 500 is past the 250 of the 2D rule, so a result of 1 shows that the caller's own maximum of
    // 1,000 was used.
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 500, 0, 0, 1000, 40, 1.0f), 1);
}

// With g_tingOnly set, the button sound still plays and the step sound does not. The other two
// switches silence the button sound as well. All three are changed after Init, so PlayWave has to
// read them at each call.
TEST_F(SoundMgrTest, TheSwitchesGateEveryWave) {
    ASSERT_TRUE(CSoundMgr::Init());
    g_tingOnly = 1;
    EXPECT_EQ(CSoundMgr::PlayWave("qv_step.wav", 0, 0, 0, 250, 40, 1.0f), 0);
    EXPECT_EQ(CSoundMgr::PlayWave(kButton, 0, 0, 0, 250, 40, 1.0f), 1);
    g_tingOnly = 0;
    g_isSoundOn = 0;
    EXPECT_EQ(CSoundMgr::PlayWave(kButton, 0, 0, 0, 250, 40, 1.0f), 0);
    g_isSoundOn = 1;
    g_soundMode = 0;
    EXPECT_EQ(CSoundMgr::PlayWave(kButton, 0, 0, 0, 250, 40, 1.0f), 0);
}

TEST_F(SoundMgrTest, BadWavesAreRefused) {
    ASSERT_TRUE(CSoundMgr::Init());
    Bytes lying = WritePcmWave(8000, 1, 16, MakeTone(8000, 1, 440, 100));
    // Changes the low byte of the data size: 800 samples are 1,600 bytes, 0x640, which becomes
    // 0x6FF, or 1,791, and runs 191 bytes past the file.
    lying[40] = 0xFF;
    ASSERT_TRUE(WriteFile("data\\wav\\qv_lying.wav", lying));
    std::vector<std::string> traces;
    // The sink holds a reference to the local vector, so it must be removed before the test
    // returns. Don't put an ASSERT between the two SetTraceSink calls, as it would leave early.
    SetTraceSink([&](const std::string& line) { traces.push_back(line); });
    EXPECT_EQ(CSoundMgr::PlayWave("qv_lying.wav", 0, 0, 0, 250, 40, 1.0f), 0);
    SetTraceSink(nullptr);
    bool refused = false;
    for (const std::string& line : traces) refused |= line.find("qv_lying.wav refused: truncated") != std::string::npos;
    EXPECT_TRUE(refused);

    // Has to exist before the next call: a missing file shows a box, while the broken one above
    // left a trace line.
    BoxRecorder boxes;
    EXPECT_EQ(CSoundMgr::PlayWave("qv_absent.wav", 0, 0, 0, 250, 40, 1.0f), 0);
    ASSERT_FALSE(boxes.Boxes().empty());
    EXPECT_NE(boxes.Texts()[0].find("Wave :: Cannot find File : "), std::string::npos);
}

// Init is not called: the decoding belongs to loading the resource and needs no open sound
// manager. qv_mp3.wav holds bare MP3 frames under a wave name, so the name alone does not tell the
// format.
TEST_F(SoundMgrTest, CompressedWavesAreDecodedOnceWhenLoaded) {
    ASSERT_TRUE(WriteFile("data\\wav\\qv_adpcm.wav", WriteImaAdpcmWave(11025, MakeTone(11025, 1, 440, 300))));
    ASSERT_TRUE(WriteFile("data\\wav\\qv_mp3.wav", WriteSilentMp3(20)));
    for (const char* name : {"qv_adpcm.wav", "qv_mp3.wav"}) {
        CResHandle res(CResMgr::GetInstance()->Get(name));
        CWaveRes* wave = res.As<CWaveRes>();
        ASSERT_NE(wave, nullptr) << name;
        EXPECT_TRUE(wave->IsDecoded());
        ASSERT_GT(wave->GetSize(), 44u);
        // Byte 20 is the low byte of the format tag in a wave whose format chunk comes first. The
        // size check above keeps the index in range.
        EXPECT_EQ(wave->GetImage()[20], 1) << name;  // PCM
    }
}

// PauseBgm pauses on 1 and resumes on 0, and returns the music volume, or 0 when no stream is
// open. The test uses that return value to tell whether there is a stream.
TEST_F(SoundMgrTest, MusicStartsOncePausesAndStops) {
    ASSERT_TRUE(CSoundMgr::Init());
    CSoundMgr::SetBgmVolume(90);
    CSoundMgr::PlayBgm("bgm\\01.wav", 0);
    EXPECT_STREQ(CSoundMgr::GetBgmName(), "bgm\\01.wav");
    EXPECT_EQ(CSoundMgr::PauseBgm(1), 90);
    // The same name again does not restart it: it stays paused.
    CSoundMgr::PlayBgm("bgm\\01.wav", 0);
    EXPECT_EQ(CSoundMgr::PauseBgm(1), 90);
    // Set while the music is paused, the new volume is the one reported on resuming, and it
    // carries over to the next tune.
    CSoundMgr::SetBgmVolume(30);
    EXPECT_EQ(CSoundMgr::PauseBgm(0), 30);
    EXPECT_FALSE(CSoundMgr::IsBgmDone());

    CSoundMgr::PlayBgm("bgm\\02.mp3", 1);
    EXPECT_STREQ(CSoundMgr::GetBgmName(), "bgm\\02.mp3");
    EXPECT_EQ(CSoundMgr::PauseBgm(0), 30);
    CSoundMgr::StopBgm();
    EXPECT_STREQ(CSoundMgr::GetBgmName(), "");
    EXPECT_EQ(CSoundMgr::PauseBgm(0), 0);

    // A file that does not open keeps its name and plays nothing.
    CSoundMgr::PlayBgm("bgm\\absent.mp3", 0);
    EXPECT_STREQ(CSoundMgr::GetBgmName(), "bgm\\absent.mp3");
    EXPECT_EQ(CSoundMgr::PauseBgm(0), 0);
    // A name past 255 bytes is refused.
    CSoundMgr::PlayBgm(std::string(300, 'a').c_str(), 0);
    // The refused name leaves the earlier one in place; it is neither cut to fit nor cleared.
    EXPECT_STREQ(CSoundMgr::GetBgmName(), "bgm\\absent.mp3");
}

TEST_F(SoundMgrTest, AOneTimeTuneIsDone) {
    ASSERT_TRUE(WriteFile("bgm\\short.wav", WritePcmWave(8000, 1, 8, MakeTone(8000, 1, 440, 200))));
    ASSERT_TRUE(CSoundMgr::Init());
    CSoundMgr::PlayBgm("bgm\\short.wav", 1);
    bool done = false;
    // Polls for at least 30 seconds before giving up on a tune of 200 ms, so a slow machine does
    // not fail the test.
    for (int i = 0; i < 3000 && !done; ++i) {
        done = CSoundMgr::IsBgmDone();
        if (!done) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    EXPECT_TRUE(done);
}

}  // namespace
