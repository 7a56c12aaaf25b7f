// The map files: GAT grids, GND ground tables (whole and packed lightmaps)
// and RSW world files of every version, with refusal of short and lying files.
#include "platform/log/Trace.h"
#include "res/format/GatFormat.h"
#include "res/format/GndFormat.h"
#include "res/format/RswFormat.h"
#include "tools/writers/MapWriter.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace {

// Builds GAT, GND and RSW files in memory with the writers, parses them back and compares the
// fields with the values that went in. The refusal tests then shorten those bytes or overwrite a
// 32-bit word through PutU32, and check the result code and what is left in the output. The
// patches use fixed byte offsets, so a change to a writer's layout or to the sample data can move
// the word they are meant to hit. Cells, SmallGround and World supply the sample data, and several
// expectations repeat their values.
void PutU32(std::vector<std::uint8_t>& b, std::size_t at, std::uint32_t v) { std::memcpy(&b[at], &v, 4); }

// The fourth height is the cell's index and the type cycles through 0 to 5, so a cell read from
// the wrong place shows up. Cell 4 of six has fourth height 4 and cell 5 has type 5, which are the
// values checked below.
std::vector<GatWriteCell> Cells(int n) {
    std::vector<GatWriteCell> cells(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i) cells[static_cast<std::size_t>(i)] = {{0, 1, 2, static_cast<float>(i)}, i % 6};
    return cells;
}

TEST(GatFormat, ReadsTheGridAndRefusesBadVersionsShortAndLyingFiles) {
    const std::vector<std::uint8_t> good = WriteGat(3, 2, Cells(6));
    // One object takes the result of all the parses in this test, so each parse must also replace
    // what the one before it left.
    GatFileData d;
    ASSERT_EQ(ParseGat(good.data(), good.size(), d), GatResult::Ok);
    EXPECT_EQ(d.width, 3);
    EXPECT_EQ(d.cells[5].type, 5);
    EXPECT_EQ(d.cells[4].height[3], 4.0f);
    // A smaller grid read into the storage of a larger one holds its own cells only.
    const std::vector<std::uint8_t> small = WriteGat(1, 2, Cells(2));
    ASSERT_EQ(ParseGat(small.data(), small.size(), d), GatResult::Ok);
    ASSERT_EQ(d.cells.size(), 2u);
    EXPECT_EQ(d.height, 2);
    for (int i = 0; i < 2; ++i) {
        const GatCell& c = d.cells[static_cast<std::size_t>(i)];
        EXPECT_EQ(std::vector<float>(c.height, c.height + 4), (std::vector<float>{0, 1, 2, static_cast<float>(i)}));
        EXPECT_EQ(c.type, i);
    }
    // The last two arguments are the version, here 1.3 and 2.0, so a newer minor and a newer major
    // are each refused.
    const std::vector<std::uint8_t> v13 = WriteGat(1, 1, Cells(1), 1, 3), v2 = WriteGat(1, 1, Cells(1), 2, 0);
    EXPECT_EQ(ParseGat(v13.data(), v13.size(), d), GatResult::BadVersion);
    EXPECT_EQ(ParseGat(v2.data(), v2.size(), d), GatResult::BadVersion);
    // Tries each proper prefix of the file, from no bytes to one byte short. The cells must be
    // empty after each refusal, so a caller cannot pick up part of a grid.
    for (std::size_t n = 0; n < good.size(); ++n) {
        EXPECT_NE(ParseGat(good.data(), n, d), GatResult::Ok) << n;
        EXPECT_TRUE(d.cells.empty());
    }
    // The file holds six cells. 65536 x 65536 is 2^32, which is 0 in 32 bits, so a narrow product
    // would pass it as an empty grid; the square of 0x7FFFFFFF leaves 1 in the same way. 4 x 2
    // needs just two cells more than there are. 0xFFFFFFFF is -1 when signed and gets BadSize
    // before any length matters. 0 x 0 is accepted although the six cells still follow the header.
    const struct {
        std::uint32_t width, height;
        GatResult result;
    } lies[] = {{0x7FFFFFFF, 0x7FFFFFFF, GatResult::Truncated}, {65536, 65536, GatResult::Truncated},
                {4, 2, GatResult::Truncated}, {0xFFFFFFFF, 2, GatResult::BadSize}, {0, 0, GatResult::Ok}};
    for (const auto& lie : lies) {
        std::vector<std::uint8_t> b = good;
        // Width is the word at byte 6 and height the word at byte 10.
        PutU32(b, 6, lie.width);
        PutU32(b, 10, lie.height);
        EXPECT_EQ(ParseGat(b.data(), b.size(), d), lie.result) << lie.width << " x " << lie.height;
    }
}

// The tests count on these numbers: three names, two surfaces, two lightmaps and four cubes for a
// 2 x 2 ground. Adding a name or a lightmap moves the offsets that are patched further down.
GndWriteGround SmallGround(std::uint8_t minor) {
    GndWriteGround g;
    g.minor = minor;
    g.width = 2;
    g.height = 2;
    g.zoom = 10;
    g.textures = {"grass.bmp", "rock.bmp", "sand.bmp"};
    GndWriteGround::Lightmap lm{};
    // The product wraps at 256, so index 37 gives 259, stored as 3. The values therefore cover low
    // and high bits in each part of the lightmap.
    for (int i = 0; i < 256; ++i) lm[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(i * 7);
    g.lightmaps = {GndWriteGround::Lightmap{}, lm};
    GndWriteGround::Surface s;
    s.texture = 2;
    s.lightmap = 1;
    s.colour = 0xFF102030;
    g.surfaces = {s, s};
    // The braces fill the four heights, then top, front and right. Only cube 3 has a right
    // surface, and its fourth height is 3, so it can be told from its neighbours.
    for (int i = 0; i < 4; ++i) g.cubes.push_back({{1, 2, 3, static_cast<float>(i)}, i % 2, -1, i == 3 ? 1 : -1});
    return g;
}

TEST(GndFormat, WholeAndPackedLightmapsAndTheTables) {
    // Minor 7 stores lightmaps whole, while 8 and 9 store them packed; the tables around them must
    // read the same in all three.
    for (std::uint8_t minor : {7, 8, 9}) {
        const std::vector<std::uint8_t> bytes = WriteGnd(SmallGround(minor));
        GndFileView v;
        ASSERT_EQ(v.Parse(bytes.data(), bytes.size()), GndResult::Ok) << int(minor);
        EXPECT_EQ(v.textureNames.size(), 3u);
        EXPECT_EQ(v.textureNames[2], "sand.bmp");
        EXPECT_EQ(v.Surface(1).texture, 2);
        EXPECT_EQ(v.Surface(1).colour, 0xFF102030u);
        EXPECT_EQ(v.Cube(3).height[3], 3.0f);
        EXPECT_EQ(v.Cube(3).right, 1);
        std::uint8_t lm[256];
        ASSERT_TRUE(v.GetLightmap(1, lm));
        for (int i = 0; i < 256; ++i) {
            // For index 3 the value is 21, which minor 7 returns unchanged and the packed minors
            // return as 16.
            const auto want = static_cast<std::uint8_t>(i * 7);
            // Packed lightmaps keep the top five bits.
            EXPECT_EQ(lm[i], minor == 7 ? want : static_cast<std::uint8_t>(want & 0xF8)) << int(minor) << " " << i;
        }
        // The ground has lightmaps 0 and 1, so index 2 is the first one past the end.
        EXPECT_FALSE(v.GetLightmap(2, lm));
        EXPECT_EQ(lm[0], 0);
    }
    const std::vector<std::uint8_t> v6 = WriteGnd(SmallGround(6));
    GndFileView v;
    EXPECT_EQ(v.Parse(v6.data(), v6.size()), GndResult::BadVersion);
}

TEST(GndFormat, EveryFieldOfASurfaceAndACubeReadsBackWithItsSign) {
    // Signed and unsigned halves of one word, the highest values, a negative zero and a NaN.
    GndWriteGround g = SmallGround(8);
    GndWriteGround::Surface s;
    // -0.0f compares equal to 0.0f, and 1e-40f is a denormal that arithmetic may flush to zero.
    // Both survive only if the four bytes are carried over untouched.
    const float u[4] = {0.25f, -1.5f, -0.0f, 3e38f}, v[4] = {7.0f, 1e-40f, -2.0f, 0.5f};
    std::copy(u, u + 4, s.u);
    std::copy(v, v + 4, s.v);
    // Surface 0 stores the same 16 bits, 0xFFFE, in both halves: the texture must come back as -2
    // and the lightmap as 65534. Swapped halves would go unseen there, but surface 1 has 32767
    // beside 32769 and shows them.
    const std::int16_t textures[2] = {-2, 32767};
    const std::uint16_t lightmaps[2] = {0xFFFE, 0x8001};
    for (int k = 0; k < 2; ++k) {
        s.texture = textures[k];
        s.lightmap = lightmaps[k];
        s.colour = 0x80FF0102u + static_cast<std::uint32_t>(k);
        g.surfaces[static_cast<std::size_t>(k)] = s;
    }
    g.cubes[2] = {{-0.0f, std::numeric_limits<float>::quiet_NaN(), 1e30f, -7.25f}, -5, 0x7FFFFFFF,
                  std::numeric_limits<std::int32_t>::min()};
    const std::vector<std::uint8_t> bytes = WriteGnd(g);
    GndFileView view;
    ASSERT_EQ(view.Parse(bytes.data(), bytes.size()), GndResult::Ok);
    // Compares floats by their bits, because a NaN is unequal to itself and -0.0f equals 0.0f
    // under ==.
    const auto bits = [](float f) {
        std::uint32_t b = 0;
        std::memcpy(&b, &f, sizeof b);
        return b;
    };
    for (int k = 0; k < 2; ++k) {
        const GndSurface r = view.Surface(static_cast<std::size_t>(k));
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(bits(r.u[i]), bits(u[i])) << k << " u" << i;
            EXPECT_EQ(bits(r.v[i]), bits(v[i])) << k << " v" << i;
        }
        EXPECT_EQ(r.texture, textures[k]);
        EXPECT_EQ(r.lightmap, lightmaps[k]);
        EXPECT_EQ(r.colour, 0x80FF0102u + static_cast<std::uint32_t>(k));
        // SurfaceColour is a second way to the same field and must agree with the full record.
        EXPECT_EQ(view.SurfaceColour(static_cast<std::size_t>(k)), r.colour);
    }
    const GndCube c = view.Cube(2);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(bits(c.height[i]), bits(g.cubes[2].height[i])) << i;
    EXPECT_EQ(c.top, -5);
    EXPECT_EQ(c.front, 0x7FFFFFFF);
    EXPECT_EQ(c.right, std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(view.Cube(3).right, 1);  // the next cube starts where this one ends
}

TEST(GndFormat, LightmapCountFollowsTheNameRecords) {
    std::vector<std::uint8_t> bytes = WriteGnd(SmallGround(7));
    std::uint32_t count = 0;
    // The name records start at byte 26 and take 3 x 80 = 240 bytes, which puts the count at byte
    // 266. The test of lying tables patches this same offset.
    std::memcpy(&count, &bytes[26 + 240], 4);  // 80-byte records, three names
    EXPECT_EQ(count, 2u);
}

TEST(GndFormat, ChannelBlocksPackTopBitsFirst) {
    // A block holds 64 values of 5 bits, 320 bits in all, which is exactly 40 bytes with no
    // padding.
    std::uint8_t values[64], back[64], block[40];
    std::memset(values, 0xFF, sizeof values);
    std::memset(block, 0, sizeof block);
    GndFileView::PackChannel(values, block);
    GndFileView::UnpackChannel(block, back);
    // 0xFF keeps its top five bits, 31, and comes back as 31 x 8 = 248. As no bit of the block is
    // spare, all 40 bytes must then be 0xFF.
    for (std::uint8_t b : back) EXPECT_EQ(b, 248);
    for (std::uint8_t b : block) EXPECT_EQ(b, 0xFF);
    for (int k = 0; k < 64; ++k) values[k] = static_cast<std::uint8_t>(k * 4);
    // Reads a block made by PackGndChannel through GetChannelValue, so both must agree on the bit
    // order. Value 3 goes in as 12 and comes back as 8.
    const auto written = PackGndChannel(values);
    for (int k = 0; k < 64; ++k) EXPECT_EQ(GndFileView::GetChannelValue(written.data(), k), (k * 4) & 0xF8);
    std::memcpy(block, written.data(), 40);
    // Value 63 takes bits 315 to 319, the low five of byte 39. The top three bits of that byte
    // belong to value 62, which is why the neighbour is checked as well.
    GndFileView::SetChannelValue(block, 63, 0xFF);  // the last value ends the block
    EXPECT_EQ(block[39] & 0x1F, 0x1F);
    EXPECT_EQ(GndFileView::GetChannelValue(block, 62), (62 * 4) & 0xF8);
}

TEST(GndFormat, ShortAndLyingTablesAreRefused) {
    for (std::uint8_t minor : {7, 8}) {
        const std::vector<std::uint8_t> good = WriteGnd(SmallGround(minor));
        GndFileView v;
        for (std::size_t n = 0; n < good.size(); ++n) EXPECT_NE(v.Parse(good.data(), n), GndResult::Ok) << n;
        // width, height, name count, record length, lightmap count
        for (std::size_t at : {std::size_t{6}, std::size_t{10}, std::size_t{18}, std::size_t{22}, std::size_t{266}}) {
            // The first is the largest signed value, the next two are negative when signed, and
            // 100000 is a believable number that still needs far more data than the file has.
            for (std::uint32_t lie : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 100000u}) {
                std::vector<std::uint8_t> b = good;
                PutU32(b, at, lie);
                EXPECT_NE(v.Parse(b.data(), b.size()), GndResult::Ok) << int(minor) << " " << at << " " << lie;
            }
        }
    }
    // A packed index record naming a block past the table gives zeros.
    std::vector<std::uint8_t> b = WriteGnd(SmallGround(8));
    // The index records start 16 bytes after the lightmap count, at 266 + 16 = 282, and each is 16
    // bytes long. Parse still returns Ok, since the block number is checked when GetLightmap uses
    // it, and lightmap 0 stays readable.
    PutU32(b, 282 + 16 + 4, 99);  // second record, red block
    GndFileView v;
    ASSERT_EQ(v.Parse(b.data(), b.size()), GndResult::Ok);
    std::uint8_t lm[256];
    EXPECT_FALSE(v.GetLightmap(1, lm));
    EXPECT_TRUE(v.GetLightmap(0, lm));
}

// Most values differ from the defaults expected for older versions, so a field that was read can
// be told from one that was left alone. The order of the objects matters: the speed test changes
// object 0, the model, and the cutting test needs the effect to be last.
RswWriteWorld World(std::uint8_t major, std::uint8_t minor) {
    RswWriteWorld w;
    w.major = major;
    w.minor = minor;
    w.ground = "field.gnd";
    w.attr = "field.gat";
    w.waterLevel = 7;
    w.waveSpeed = -3;
    w.waterAnimSpeed = 0;
    w.longitude = 90;
    w.latitude = 30;
    w.ambient[1] = 0.8f;
    w.bounds[0] = -7;
    RswWriteWorld::Object model, sound, effect, light;
    model.model.name = "tree01";
    model.model.file = "tree.rsm";
    model.model.animSpeed = 2;
    model.model.position[0] = 15;
    sound.type = 3;
    sound.sound.name = std::string(80, 's');
    sound.sound.cycle = 9;
    effect.type = 4;
    effect.effect.id = 44;
    light.type = 2;
    w.objects = {model, light, sound, effect};
    return w;
}

class RswVersion : public ::testing::TestWithParam<std::pair<int, int>> {};

TEST_P(RswVersion, FieldsAreReadWhereTheVersionHasThemAndDefaultElsewhere) {
    const auto major = static_cast<std::uint8_t>(GetParam().first), minor = static_cast<std::uint8_t>(GetParam().second);
    // All calls ask about a 1.x version, so 2.0 passes each of them by its major number and 0.9
    // passes none.
    const auto atLeast = [&](int a, int b) { return major != 0 && (major > a || (major == a && minor >= b)); };
    const std::vector<std::uint8_t> bytes = WriteRsw(World(major, minor));
    RswFileData d;
    ASSERT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::Ok);
    EXPECT_TRUE(d.cutShort.empty()) << d.cutShort;
    EXPECT_EQ(d.groundFile, "field.gnd");
    EXPECT_EQ(d.attrFile, atLeast(1, 4) ? "field.gat" : "");
    EXPECT_EQ(d.waterLevel, atLeast(1, 3) ? 7.0f : 0.0f);
    EXPECT_EQ(d.waveSpeed, atLeast(1, 8) ? -3.0f : 2.0f);
    EXPECT_EQ(d.wavePitch, 50.0f);
    EXPECT_EQ(d.waterAnimSpeed, atLeast(1, 9) ? 0 : 3);
    EXPECT_EQ(d.lightLongitude, atLeast(1, 5) ? 90 : 45);
    EXPECT_FLOAT_EQ(d.ambient.y, atLeast(1, 5) ? 0.8f : 0.3f);
    EXPECT_EQ(d.groundBounds[0], atLeast(1, 6) ? -7 : -500);
    ASSERT_EQ(d.models.size(), 1u);
    EXPECT_EQ(d.models[0].name, atLeast(1, 3) ? "tree01" : "");
    EXPECT_EQ(d.models[0].animSpeed, atLeast(1, 3) ? 2.0f : 1.0f);
    EXPECT_EQ(d.models[0].modelFile, "tree.rsm");
    EXPECT_EQ(d.models[0].position.x, 15.0f);
    ASSERT_EQ(d.sounds.size(), 1u);
    EXPECT_EQ(d.sounds[0].cycle, major >= 2 ? 9.0f : 4.0f);
    // The name has 80 characters: major 2 returns them all, older versions return 79.
    EXPECT_EQ(d.sounds[0].name.size(), major >= 2 ? 80u : 79u);
    ASSERT_EQ(d.effects.size(), 1u);
    EXPECT_EQ(d.effects[0].effectId, 44);
    // Scene nodes belong to version 2.1 exactly; 2.0 has none, so its objects run to the end of
    // the file.
    EXPECT_EQ(d.sceneNodes.size(), major == 2 && minor == 1 ? kRswSceneNodes : 0u);
}

// The list has the versions on both sides of each step tested above, such as 1.2 and 1.3 for the
// water level or 1.7 and 1.8 for the wave speed.
INSTANTIATE_TEST_SUITE_P(Versions, RswVersion,
                         ::testing::Values(std::make_pair(0, 9), std::make_pair(1, 2), std::make_pair(1, 3),
                                           std::make_pair(1, 4), std::make_pair(1, 5), std::make_pair(1, 6),
                                           std::make_pair(1, 7), std::make_pair(1, 8), std::make_pair(1, 9),
                                           std::make_pair(2, 0), std::make_pair(2, 1)));

TEST(RswFormat, VersionsAboveTwoOneAreRefused) {
    // One step past 2.1 in the minor number, and one in the major.
    for (auto v : {std::make_pair(2, 2), std::make_pair(3, 0)}) {
        const std::vector<std::uint8_t> bytes = WriteRsw(World(static_cast<std::uint8_t>(v.first), static_cast<std::uint8_t>(v.second)));
        RswFileData d;
        EXPECT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::BadVersion);
    }
}

TEST(RswFormat, AnimationSpeedsOutsideTheRangeBecomeOne) {
    // The range excludes 0 and includes 100. NaN compares false with any bound, so it needs its
    // own row: a test for "too low or too high" alone would let it through.
    const struct {
        float given, taken;
    } cases[] = {{0, 1}, {-1, 1}, {100.5f, 1}, {NAN, 1}, {100, 100}, {0.25f, 0.25f}};
    for (const auto& c : cases) {
        RswWriteWorld w = World(2, 0);
        w.objects[0].model.animSpeed = c.given;
        const std::vector<std::uint8_t> bytes = WriteRsw(w);
        RswFileData d;
        ASSERT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::Ok);
        EXPECT_EQ(d.models[0].animSpeed, c.taken) << c.given;
    }
}

TEST(RswFormat, DefaultLightDirection) {
    // Version 1.4 comes before the light fields, so the 90 and 30 set by World have no effect
    // here. The expected direction has unit length: 0.25 + 0.5 + 0.25 = 1.
    const std::vector<std::uint8_t> bytes = WriteRsw(World(1, 4));
    RswFileData d;
    ASSERT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::Ok);
    EXPECT_NEAR(d.lightDir.x, 0.5f, 1e-5);
    EXPECT_NEAR(d.lightDir.y, 0.7071f, 1e-4);
    EXPECT_NEAR(d.lightDir.z, 0.5f, 1e-5);
}

TEST(RswFormat, AnUnknownTypeIsTracedAndSkippedAloneAndAPartRecordIsDropped) {
    std::vector<std::string> traces;
    SetTraceSink([&traces](const std::string& line) { traces.push_back(line); });
    RswWriteWorld w = World(2, 1);
    RswWriteWorld::Object odd;
    odd.type = 9;  // written as its 4 type bytes alone
    // The odd object goes in second of five, which gives the "(2/5)" in the trace. The light,
    // sound and effect behind it are found only if the parser steps over exactly its 4 bytes.
    w.objects.insert(w.objects.begin() + 1, odd);
    std::vector<std::uint8_t> bytes = WriteRsw(w);
    RswFileData d;
    ASSERT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::Ok);
    EXPECT_EQ(d.models.size(), 1u);
    EXPECT_EQ(d.sounds.size(), 1u);
    EXPECT_EQ(d.effects.size(), 1u);
    EXPECT_EQ(d.sceneNodes.size(), kRswSceneNodes);
    EXPECT_TRUE(d.cutShort.empty()) << d.cutShort;
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "not implemented type == 9 (2/5)\n"), 1);
    // Unknown types up to the end of the file, under a lying count: one trace per 4 bytes, then the end.
    RswWriteWorld oddOnly = World(2, 0);
    oddOnly.objects.assign(3, odd);
    bytes = WriteRsw(oddOnly);
    // Three objects of 4 bytes end the file and the 4-byte count stands before them, so the count
    // is 16 bytes from the end.
    PutU32(bytes, bytes.size() - 16, 0x7FFFFFFF);
    traces.clear();
    ASSERT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::Ok);
    EXPECT_EQ(std::count(traces.begin(), traces.end(), "not implemented type == 9 (3/2147483647)\n"), 1);
    EXPECT_EQ(std::count_if(traces.begin(), traces.end(),
                            [](const std::string& t) { return t.rfind("not implemented type", 0) == 0; }),
              3);
    EXPECT_FALSE(d.cutShort.empty());
    // The sink refers to the local traces vector, so it must not stay installed once the test
    // returns.
    SetTraceSink(nullptr);

    bytes = WriteRsw(World(2, 0));
    // Version 2.0 has nothing after the objects, so each cut from 1 to 115 bytes falls inside the
    // effect. The parse still returns Ok with the earlier objects kept, and cutShort tells that
    // something was lost.
    for (std::size_t cut = 1; cut < 116; ++cut) {  // into the last record, the effect source
        ASSERT_EQ(ParseRsw(bytes.data(), bytes.size() - cut, d), RswResult::Ok);
        EXPECT_TRUE(d.effects.empty());
        EXPECT_EQ(d.sounds.size(), 1u);
        EXPECT_FALSE(d.cutShort.empty());
    }
    // A lying count ends at the end of the data.
    bytes = WriteRsw(World(2, 0));
    // The sum is 242 and holds for version 2 files; older versions lack some of these fields,
    // which would move the count.
    const std::size_t countAt = 6 + 40 * 4 + 4 + 16 + 4 + 32 + 4 + 16;
    PutU32(bytes, countAt, 0x7FFFFFFF);
    ASSERT_EQ(ParseRsw(bytes.data(), bytes.size(), d), RswResult::Ok);
    EXPECT_EQ(d.effects.size(), 1u);
}

TEST(RswFormat, AShortHeaderIsRefused) {
    const std::vector<std::uint8_t> bytes = WriteRsw(World(2, 1));
    const std::size_t header = 6 + 40 * 4 + 4 + 16 + 4 + 32 + 4 + 16 + 4;
    RswFileData d;
    // With 4 bytes the magic is whole but the version is missing, so the answer is Truncated; with
    // 3 the magic itself fails. The loop stops at 245, one byte short of the full header of 246.
    for (std::size_t n = 4; n < header; ++n) EXPECT_EQ(ParseRsw(bytes.data(), n, d), RswResult::Truncated) << n;
    EXPECT_EQ(ParseRsw(bytes.data(), 3, d), RswResult::BadMagic);
}

}  // namespace
