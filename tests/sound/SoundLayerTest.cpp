// The sound layer on the null device: effects and music streams keep their
// states (started, volume, pan, paused, done, closed) as a real device would;
// compressed waves and MPEG layer 3 decode through the system's codecs.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "platform/log/Trace.h"
#include "platform/sound/SoundFileHeader.h"
#include "platform/sound/SoundLayer.h"
#include "tools/writers/WaveWriter.h"

namespace {

using Bytes = std::vector<std::uint8_t>;

bool WriteFile(const char* path, const Bytes& bytes) {
    FILE* f = std::fopen(path, "wb");
    if (!f) return false;
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
}

// Polls until the condition holds or 30 s pass: the verdict does not depend
// on how fast the machine is.
bool Eventually(const std::function<bool()>& condition) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > end) return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

class SoundLayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        SelectNullSoundDevice(true);
        ASSERT_EQ(SoundOpen(SoundOutputFormat{}), SoundDevice::kNull);
        SetTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override {
        SetTraceSink(nullptr);
        SoundClose();
        SelectNullSoundDevice(false);
    }
    std::vector<std::string> traces;
};

TEST_F(SoundLayerTest, AnEffectPlaysAtItsVolumeAndPanUntilItEnds) {
    const Bytes shortWave = WritePcmWave(22050, 1, 16, MakeTone(22050, 1, 440, 100));
    const Bytes longWave = WritePcmWave(8000, 2, 8, MakeTone(8000, 2, 440, 60000));
    const SoundSampleId a = SoundAllocateSample(), b = SoundAllocateSample();
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_TRUE(SoundSampleDone(a));

    ASSERT_TRUE(SoundStartSample(a, longWave.data(), longWave.size(), 200, -40));
    int volume = -1, pan = 0;
    ASSERT_TRUE(SoundGetSampleState(a, volume, pan));
    EXPECT_EQ(volume, 127);
    EXPECT_EQ(pan, -40);
    EXPECT_FALSE(SoundSampleDone(a));
    SoundEndSample(a);
    EXPECT_TRUE(SoundSampleDone(a));
    EXPECT_FALSE(SoundGetSampleState(a, volume, pan));

    ASSERT_TRUE(SoundStartSample(b, shortWave.data(), shortWave.size(), 64, 0));
    EXPECT_TRUE(Eventually([&] { return SoundSampleDone(b); }));

    // Unknown and released voices do nothing.
    SoundReleaseSample(b);
    EXPECT_TRUE(SoundSampleDone(b));
    EXPECT_FALSE(SoundStartSample(b, shortWave.data(), shortWave.size(), 64, 0));
    EXPECT_TRUE(SoundSampleDone(0));
}

TEST_F(SoundLayerTest, ABadWaveIsRefusedWithATraceLine) {
    Bytes wave = WritePcmWave(22050, 1, 16, MakeTone(22050, 1, 440, 10));
    wave[40] = 0xFF;  // data size past the file
    const SoundSampleId a = SoundAllocateSample();
    EXPECT_FALSE(SoundStartSample(a, wave.data(), wave.size(), 100, 0));
    EXPECT_FALSE(SoundStartSample(a, wave.data(), 30, 100, 0));
    EXPECT_FALSE(SoundStartSample(a, nullptr, 0, 100, 0));
    EXPECT_TRUE(SoundSampleDone(a));
    ASSERT_EQ(traces.size(), 3u);
    EXPECT_NE(traces[0].find("truncated"), std::string::npos) << traces[0];
}

TEST_F(SoundLayerTest, VoicesRunOutAtTheLimit) {
    std::vector<SoundSampleId> ids;
    while (const SoundSampleId id = SoundAllocateSample()) {
        ids.push_back(id);
        ASSERT_LE(ids.size(), 64u);
    }
    EXPECT_EQ(ids.size(), 64u);
    SoundReleaseSample(ids.back());
    EXPECT_NE(SoundAllocateSample(), 0u);
}

TEST_F(SoundLayerTest, AdpcmAndMp3DecodeToPcm) {
    const std::vector<std::int16_t> tone = MakeTone(11025, 1, 440, 500);
    const Bytes adpcm = WriteImaAdpcmWave(11025, tone);
    Bytes pcm;
    std::string error;
    ASSERT_TRUE(SoundDecodeToPcmWave(adpcm.data(), adpcm.size(), pcm, error)) << error;
    WaveInfo info;
    ASSERT_EQ(ParseWaveHeader(pcm.data(), pcm.size(), info), WaveResult::kOk);
    EXPECT_EQ(info.formatTag, kWaveFormatPcm);
    EXPECT_EQ(info.rate, 11025u);
    EXPECT_EQ(info.bitsPerSample, 16);
    // Whole blocks of 1,017 samples: at least the tone, less than a block more.
    EXPECT_GE(info.dataSize / 2, tone.size());
    EXPECT_LT(info.dataSize / 2, tone.size() + 1017);
    // The tone survives: its samples reach well past silence.
    int peak = 0;
    for (std::size_t i = info.dataOffset; i + 1 < info.dataOffset + info.dataSize; i += 2)
        peak = std::max(peak, std::abs(static_cast<std::int16_t>(pcm[i] | pcm[i + 1] << 8)));
    EXPECT_GT(peak, 8000);

    const Bytes mp3 = WriteSilentMp3(40);
    ASSERT_TRUE(SoundDecodeToPcmWave(mp3.data(), mp3.size(), pcm, error)) << error;
    ASSERT_EQ(ParseWaveHeader(pcm.data(), pcm.size(), info), WaveResult::kOk);
    EXPECT_EQ(info.rate, 44100u);
    EXPECT_EQ(info.channels, 1);
    // 40 frames of 1,152 samples, less what the decoder keeps back at the start.
    EXPECT_GT(info.dataSize / 2, 30u * 1152);
    EXPECT_LE(info.dataSize / 2, 40u * 1152);

    const SoundSampleId a = SoundAllocateSample();
    EXPECT_TRUE(SoundStartSample(a, adpcm.data(), adpcm.size(), 100, 0));
    EXPECT_FALSE(SoundSampleDone(a));
}

TEST_F(SoundLayerTest, AStreamStartsPausesAndPlaysOut) {
    ASSERT_TRUE(WriteFile("short.wav", WritePcmWave(22050, 2, 16, MakeTone(22050, 2, 440, 300))));
    const SoundStreamId id = SoundOpenStream("short.wav");
    ASSERT_NE(id, 0u);
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kStopped);
    EXPECT_EQ(SoundGetStreamVolume(id), 127);
    SoundSetStreamVolume(id, 300);
    EXPECT_EQ(SoundGetStreamVolume(id), 127);
    SoundSetStreamVolume(id, 50);
    EXPECT_EQ(SoundGetStreamVolume(id), 50);

    SoundSetStreamLoopCount(id, 2);
    SoundStartStream(id);
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kPlaying);
    SoundPauseStream(id, true);
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kPaused);
    // Paused, it does not play out.
    std::this_thread::sleep_for(std::chrono::milliseconds(700));
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kPaused);
    SoundPauseStream(id, false);
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kPlaying);
    EXPECT_TRUE(Eventually([&] { return SoundGetStreamStatus(id) == SoundStreamStatus::kDone; }));

    SoundCloseStream(id);
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kNone);
    EXPECT_EQ(SoundGetStreamVolume(id), 0);
    SoundStartStream(id);  // harmless
    EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kNone);
}

TEST_F(SoundLayerTest, Mp3AndAdpcmFilesStreamAndLoopForever) {
    ASSERT_TRUE(WriteFile("music.mp3", WriteSilentMp3(20)));
    ASSERT_TRUE(WriteFile("music.wav", WriteImaAdpcmWave(11025, MakeTone(11025, 1, 440, 200))));
    for (const char* name : {"music.mp3", "music.wav"}) {
        const SoundStreamId id = SoundOpenStream(name);
        ASSERT_NE(id, 0u) << name;
        SoundSetStreamLoopCount(id, 0);
        SoundStartStream(id);
        // Both files last under half a second; looping, they never end.
        std::this_thread::sleep_for(std::chrono::milliseconds(1200));
        EXPECT_EQ(SoundGetStreamStatus(id), SoundStreamStatus::kPlaying) << name;
        SoundCloseStream(id);
    }
}

TEST_F(SoundLayerTest, MissingAndBrokenMusicFilesDoNotOpen) {
    Bytes wave = WritePcmWave(22050, 1, 16, MakeTone(22050, 1, 440, 50));
    wave[4] = 0xFF;  // RIFF size past the file
    ASSERT_TRUE(WriteFile("lying.wav", wave));
    ASSERT_TRUE(WriteFile("noise.mp3", Bytes(5000, 0x55)));
    EXPECT_EQ(SoundOpenStream("absent.mp3"), 0u);
    EXPECT_EQ(SoundOpenStream("lying.wav"), 0u);
    EXPECT_EQ(SoundOpenStream("noise.mp3"), 0u);
    EXPECT_EQ(SoundOpenStream(nullptr), 0u);
    EXPECT_EQ(traces.size(), 4u);
}

// The music fade's calls on one thread while the main thread replaces and
// closes the stream: every call on a closed stream is harmless.
TEST_F(SoundLayerTest, AStreamClosedWhileAnotherThreadFadesIt) {
    ASSERT_TRUE(WriteFile("loop.wav", WritePcmWave(22050, 2, 16, MakeTone(22050, 2, 440, 200))));
    std::atomic<SoundStreamId> current{SoundOpenStream("loop.wav")};
    ASSERT_NE(current.load(), 0u);
    SoundSetStreamLoopCount(current, 0);
    SoundStartStream(current);
    std::atomic<bool> stop{false};
    std::thread fade([&] {
        int v = 0;
        while (!stop) {
            const SoundStreamId id = current;
            SoundSetStreamVolume(id, v++ % 128);
            SoundGetStreamVolume(id);
            SoundPauseStream(id, v % 7 == 0);
            SoundPauseStream(id, false);
        }
    });
    for (int i = 0; i < 30; ++i) {
        const SoundStreamId next = SoundOpenStream("loop.wav");
        ASSERT_NE(next, 0u);
        SoundStartStream(next);
        SoundCloseStream(current.exchange(next));
    }
    // And the other way round: the fade thread's side closes the stream.
    const SoundStreamId last = current;
    std::thread closer([last] { SoundCloseStream(last); });
    closer.join();
    stop = true;
    fade.join();
    EXPECT_EQ(SoundGetStreamStatus(last), SoundStreamStatus::kNone);
}

TEST_F(SoundLayerTest, PlacementFallsWithDistanceAndPansToTheSide) {
    SoundSetListenerFace(0.0f, 0.0f, -1.0f);
    struct Case {
        float x, y, z;
        int volume, pan;
        bool audible;
    } cases[] = {
        {0, 0, -30, 100, 0, true},     // ahead, within the minimum
        {0, 0, -100, 40, 0, true},     // 100 away: 100 x 40 / 100
        {100, 0, 0, 40, 127, true},    // to the right
        {-100, 0, 0, 40, -127, true},  // to the left
        {0, 0, 250, 0, 0, false},      // at the maximum
    };
    for (const Case& c : cases) {
        int volume = -1, pan = 99;
        EXPECT_EQ(SoundPlace(c.x, c.y, c.z, 250, 40, 100, volume, pan), c.audible) << c.x << " " << c.z;
        EXPECT_EQ(volume, c.volume) << c.x << " " << c.z;
        EXPECT_EQ(pan, c.pan) << c.x << " " << c.z;
    }
}

// Without the null device chosen, the system's device opens or, without a
// sound card, the null device does: opening never fails.
TEST(SoundLayerDevice, OpeningNeverFails) {
    SelectNullSoundDevice(false);
    const SoundDevice device = SoundOpen(SoundOutputFormat{});
    EXPECT_NE(device, SoundDevice::kNone);
    const Bytes wave = WritePcmWave(22050, 1, 16, MakeTone(22050, 1, 440, 50));
    const SoundSampleId a = SoundAllocateSample();
    EXPECT_TRUE(SoundStartSample(a, wave.data(), wave.size(), 100, 0));
    SoundClose();
    EXPECT_EQ(SoundGetDevice(), SoundDevice::kNone);
    EXPECT_EQ(SoundAllocateSample(), 0u);
}

}  // namespace
