// The map's sound source: the near point of its rectangle, the cycle between
// plays and the hearing distance.
#include <cmath>

#include "actor/world/MapSoundSource.h"
#include "res/format/RswFormat.h"
#include "tests/actor/ActorFixture.h"

namespace {

struct NearCase {
    float dx, dz;
    int width, height;
    float px, pz;
};

TEST(MapSoundSource, NearPointOnTheRectangleTowardThePlayer) {
    const NearCase cases[] = {
        {10, 1, 4, 2, 2, 0.2f},       // shallow: the side edge (2 / 4 is 0 in whole numbers)
        {-10, -10, 4, 2, -1, -1},     // steep: the top or bottom edge
        {1, 1, 2, 4, 1, 1},           // whole slope 1 within 4 / 2
        {-1, 3, 2, 4, -2.0f / 3, 2},  // 3 beyond 2: the edge along x
        {0, 5, 3, 3, 0, 1.5f},        // straight along z
        {0, -5, 3, 3, 0, -1.5f},
        {0, 0, 3, 3, 0, 0},           // the player on the source
        {3, 1, 0, 4, 0, 0},           // zero width: the segment along z
        {0, 2, 0, 4, 0, 2},
        {1, 3, 4, 0, 0, 0},           // zero height
        {4, 0.5f, 4, 0, 2, 0.25f},
        {2, 1, 0, 0, 0, 0},           // a point
    };
    for (const NearCase& c : cases) {
        float px = NAN, pz = NAN;
        CMapSoundSource::NearPoint(c.dx, c.dz, c.width, c.height, px, pz);
        EXPECT_NEAR(px, c.px, 1e-5) << c.dx << "," << c.dz << " " << c.width << "x" << c.height;
        EXPECT_NEAR(pz, c.pz, 1e-5) << c.dx << "," << c.dz << " " << c.width << "x" << c.height;
    }
}

struct Played {
    C3dVector offset;
    float maximum, minimum, volume;
};

class RecordingSoundSource : public CMapSoundSource {
public:
    std::vector<Played> plays;

protected:
    void PlaySound(const C3dVector& offset, float maximum, float minimum, float volume) override {
        plays.push_back({offset, maximum, minimum, volume});
    }
};

RswSoundSource Source(const char* wave, float cycle) {
    RswSoundSource s;
    s.waveFile = wave;
    s.position = {100, 7, 200};
    s.volume = 0.5f;
    s.width = 4;
    s.height = 2;
    s.range = 40.5f;
    s.cycle = cycle;
    return s;
}

class MapSoundSourceTest : public ActorTest {
protected:
    void SetUp() override { host.player = &player; }
    void Place(RecordingSoundSource& sound, const RswSoundSource& record) {
        sound.SendMsg(nullptr, AM_SET_TARGET_POS, reinterpret_cast<std::intptr_t>(&record), 0, 0);
    }
    CGameActor player;
};

TEST_F(MapSoundSourceTest, PlaysAtOnceThenOncePerCycleAtTheNearPoint) {
    RecordingSoundSource sound;
    const RswSoundSource record = Source("stream.wav", 5.0f);
    Place(sound, record);
    EXPECT_EQ(sound.m_waveName, "stream.wav");
    EXPECT_EQ(sound.m_cycle, 5000);
    EXPECT_FLOAT_EQ(sound.m_diagonal, std::sqrt(20.0f));
    EXPECT_FLOAT_EQ(sound.m_pos.y, 7.0f);
    player.m_pos = {150, 0, 200};  // along x: the near point is (102, 200)
    clock.Advance(1);  // the first cycle has passed
    sound.OnProcess();
    ASSERT_EQ(sound.plays.size(), 1u);
    EXPECT_FLOAT_EQ(sound.plays[0].offset.x, -48.0f);
    EXPECT_FLOAT_EQ(sound.plays[0].offset.y, 0.0f);
    EXPECT_FLOAT_EQ(sound.plays[0].offset.z, 0.0f);
    EXPECT_FLOAT_EQ(sound.plays[0].maximum, 40.0f);
    EXPECT_FLOAT_EQ(sound.plays[0].minimum, 6.0f);
    EXPECT_FLOAT_EQ(sound.plays[0].volume, 0.5f);
    clock.Advance(5000);
    EXPECT_TRUE(sound.OnProcess());
    EXPECT_EQ(sound.plays.size(), 1u);  // not before the cycle has passed
    clock.Advance(1);
    sound.OnProcess();
    EXPECT_EQ(sound.plays.size(), 2u);
}

TEST_F(MapSoundSourceTest, SilentBeyondHearingOrWithoutAWave) {
    struct Case {
        const char* wave;
        float playerX;
        bool plays;
    };
    // The near point is at x 102; the hearing reaches 40.5 + 75 beyond it.
    const Case cases[] = {{"a.wav", 102 + 115.4f, true}, {"a.wav", 102 + 115.6f, false}, {"", 110, false},
                          {"a.wav", 400, false}};
    for (const Case& c : cases) {
        RecordingSoundSource sound;
        const RswSoundSource record = Source(c.wave, 5.0f);
        Place(sound, record);
        player.m_pos = {c.playerX, 0, 200};
        clock.Advance(1);
        sound.OnProcess();
        EXPECT_EQ(sound.plays.size(), c.plays ? 1u : 0u) << c.wave << " at " << c.playerX;
    }
    RecordingSoundSource alone;
    host.player = nullptr;
    EXPECT_TRUE(alone.OnProcess());
    EXPECT_TRUE(alone.plays.empty());
}

}  // namespace
