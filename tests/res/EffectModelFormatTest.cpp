// The STR, RSX and RMA readers on generated files: what they read, and the
// refusals of lying counts, bad markers and out-of-range numbers.
#include "res/format/RmaFormat.h"
#include "res/format/RsxFormat.h"
#include "res/format/StrFormat.h"
#include "tools/writers/EffectWriter.h"
#include "tools/writers/RsxWriter.h"

#include <gtest/gtest.h>
#include <cstring>
#include <sstream>

namespace {

// Checks three readers by building small files in memory with the writers, damaging one known
// place and comparing the result code and what was kept. The STR tests patch raw bytes at fixed
// offsets, while the RSX refusals change the writer's model before it is written and so need no
// offsets. RMA is text: Apply feeds it line by line into one RmaData, so later lines act on what
// earlier ones recorded. TwoLayerClip is the shared STR sample, a filled layer followed by an
// empty one.
StrWriteClip TwoLayerClip() {
    StrWriteClip clip;
    StrWriteLayer a;
    a.textures = {"spark", "ring.tga"};
    StrWriteKey k;
    k.frame = 7;
    k.rotation = 512;
    k.stateType = 3;
    a.keys = {StrWriteKey(), k};
    clip.layers = {a, StrWriteLayer()};
    return clip;
}

// memcpy lets the offset be unaligned and writes in the host's byte order. Nothing checks the
// range, so at + 4 must not exceed b.size().
void Poke(std::vector<std::uint8_t>& b, std::size_t at, std::int32_t v) { std::memcpy(&b[at], &v, 4); }

TEST(StrFormat, ReadsLayersInPlace) {
    const auto bytes = WriteStr(TwoLayerClip());
    StrFileView v;
    ASSERT_EQ(ParseStr(bytes.data(), bytes.size(), v), StrResult::Ok);
    EXPECT_EQ(v.header[0], 60);
    ASSERT_EQ(v.layerCount, 2);
    EXPECT_EQ(v.layers[0].textureCount, 2);
    EXPECT_EQ(v.layers[0].TextureName(1), "ring.tga");
    ASSERT_EQ(v.layers[0].keyCount, 2);
    const StrKey k = v.layers[0].Key(1);
    EXPECT_EQ(k.frame, 7);
    EXPECT_EQ(k.rotation, 512.0f);
    EXPECT_EQ(k.stateType, 3);
    // 40 is the 36-byte header plus the layer's 4-byte texture count. The view points into the
    // buffer, so bytes must outlive v.
    EXPECT_EQ(v.layers[0].names, bytes.data() + 40);  // not copied
    EXPECT_EQ(v.layers[1].textureCount, 0);
    EXPECT_EQ(v.layers[1].keyCount, 0);
}

TEST(StrFormat, RefusesWhatDoesNotFit) {
    const auto good = WriteStr(TwoLayerClip());
    // The first layer starts at 36; its 4-byte texture count and two 128-byte names put the key
    // count at 296.
    const std::size_t keyCountAt = 36 + 4 + 2 * 128;
    // Count cases separate a broken limit from a count the file cannot back: 111 textures exceed
    // the limit of 110, while 100 pass it but need 12800 bytes of names. A negative layer count
    // reports TooManyLayers, a negative texture count BadCount.
    const struct {
        const char* what;
        std::function<void(std::vector<std::uint8_t>&)> change;
        StrResult result;
    } cases[] = {
        {"version 0x93", [](auto& b) { Poke(b, 4, 0x93); }, StrResult::BadVersion},
        {"version 0x95", [](auto& b) { Poke(b, 4, 0x95); }, StrResult::BadVersion},
        {"61 layers", [](auto& b) { Poke(b, 16, 61); }, StrResult::TooManyLayers},
        {"negative layers", [](auto& b) { Poke(b, 16, -1); }, StrResult::TooManyLayers},
        {"111 textures", [](auto& b) { Poke(b, 36, 111); }, StrResult::TooManyTextures},
        {"negative textures", [](auto& b) { Poke(b, 36, -2); }, StrResult::BadCount},
        {"names past the end", [](auto& b) { Poke(b, 36, 100); }, StrResult::BadCount},
        {"keys past the end", [=](auto& b) { Poke(b, keyCountAt, 3); }, StrResult::BadCount},
        {"huge key count", [=](auto& b) { Poke(b, keyCountAt, 0x7FFFFFFF); }, StrResult::BadCount},
        {"short header", [](auto& b) { b.resize(35); }, StrResult::Truncated},
        {"last layer cut", [](auto& b) { b.resize(b.size() - 1); }, StrResult::Truncated},
    };
    for (const auto& c : cases) {
        auto b = good;
        c.change(b);
        StrFileView v;
        StrError error;
        EXPECT_EQ(ParseStr(b.data(), b.size(), v, &error), c.result) << c.what;
        // A refusal leaves no layers in the view, even when an earlier one was sound: cutting the
        // last byte damages only the second layer, yet the count must be 0.
        EXPECT_EQ(v.layerCount, 0) << c.what;
        EXPECT_FALSE(DescribeStrError(error).empty());
    }
    // Sixty layers of 110 textures are the most a file may hold.
    StrWriteClip full;
    // Both limits are inclusive. With no keys a layer takes 4 + 110 * 128 + 4 = 14088 bytes, so
    // this file is 845316 bytes long.
    full.layers.assign(60, StrWriteLayer{std::vector<std::string>(110, "x"), {}});
    const auto bytes = WriteStr(full);
    StrFileView v;
    EXPECT_EQ(ParseStr(bytes.data(), bytes.size(), v), StrResult::Ok);
    // Every cut of a small file is refused.
    for (std::size_t n = 0; n < good.size(); ++n) EXPECT_NE(ParseStr(good.data(), n, v), StrResult::Ok) << n;
}

TEST(RsxFormat, VersionsCarryTheirHeaderValues) {
    for (std::uint8_t minor : {1, 2, 3}) {
        RsxWriteModel m = MakeSquareRsx(minor, 3, "skin.bmp", false);
        m.scale = 2.5f;
        m.alpha = 90;
        const auto bytes = WriteRsx(m);
        RsxFileData d;
        ASSERT_EQ(ParseRsx(bytes.data(), bytes.size(), d), RsxResult::Ok) << int(minor);
        // Scale counts from minor version 2 and alpha from 3. Older files must give the defaults
        // 1.0 and 255, although the model handed to the writer says 2.5 and 90.
        EXPECT_EQ(d.scale, minor >= 2 ? 2.5f : 1.0f);
        EXPECT_EQ(d.alpha, minor == 3 ? 90 : 255);
        EXPECT_EQ(d.frameCount, 3);
        ASSERT_EQ(d.nodes.size(), 1u);
        // Vertices are stored frame after frame: 3 frames of 4 corners make 12, and vertex v of
        // frame f is at f * 4 + v.
        EXPECT_EQ(d.nodes[0].vertices.size(), 12u);
        EXPECT_EQ(d.nodes[0].vertices[4 * 2].x, 2.0f);  // frame 2, first vertex
        EXPECT_EQ(d.nodes[0].texVertices.size(), 12u);
        EXPECT_EQ(d.nodes[0].faces[1].vertex[1], 3);
    }
}

TEST(RsxFormat, SharedTextureVerticesAreReadOnce) {
    const auto bytes = WriteRsx(MakeSquareRsx(3, 4, "", true));
    RsxFileData d;
    ASSERT_EQ(ParseRsx(bytes.data(), bytes.size(), d), RsxResult::Ok);
    // Four frames share one set of 4 texture vertices; unshared they would take 16.
    EXPECT_EQ(d.nodes[0].texVertices.size(), 4u);
    EXPECT_NE(d.nodes[0].sharedTexVertices, 0);
}

TEST(RsxFormat, RefusalsKeepTheNodesReadBefore) {
    // The three nodes are equal copies, so the number kept depends only on where reading stopped.
    const RsxWriteModel base = [] {
        RsxWriteModel m = MakeSquareRsx(3, 2, "skin.bmp", false);
        m.nodes.resize(3, m.nodes[0]);
        return m;
    }();
    // kept is the index of the damaged node, because a node is stored only once it has passed
    // whole; a bad closing marker in node 0 therefore keeps none. Bad frame counts keep none
    // either: 3 frames of 4 vertices need 12, but the nodes hold 8.
    const struct {
        const char* what;
        std::function<void(RsxWriteModel&)> change;
        RsxResult result;
        std::size_t kept;
    } cases[] = {
        {"third opening marker", [](auto& m) { m.nodes[2].openMarker = 0x12345679; }, RsxResult::BadMarker, 2},
        {"first closing marker", [](auto& m) { m.nodes[0].closeMarker = 0; }, RsxResult::BadMarker, 0},
        {"texture index", [](auto& m) { m.nodes[1].textures = {1}; }, RsxResult::BadIndex, 1},
        {"negative texture index", [](auto& m) { m.nodes[1].textures = {-1}; }, RsxResult::BadIndex, 1},
        {"face vertex", [](auto& m) { m.nodes[2].faces[0].vertex[2] = 4; }, RsxResult::BadIndex, 2},
        {"face texture vertex", [](auto& m) { m.nodes[0].faces[1].texVertex[0] = 9; }, RsxResult::BadIndex, 0},
        {"smoothing group", [](auto& m) { m.nodes[1].faces[0].smoothGroup = 32; }, RsxResult::BadIndex, 1},
        {"frames beyond the vertices", [](auto& m) { m.frameCount = 3; }, RsxResult::BadCount, 0},
        {"negative frames", [](auto& m) { m.frameCount = -1; }, RsxResult::BadCount, 0},
        {"huge frames", [](auto& m) { m.frameCount = 0x7FFFFFFF; }, RsxResult::BadCount, 0},
    };
    for (const auto& c : cases) {
        RsxWriteModel m = base;
        c.change(m);
        const auto bytes = WriteRsx(m);
        RsxFileData d;
        RsxError error;
        EXPECT_EQ(ParseRsx(bytes.data(), bytes.size(), d, &error), c.result) << c.what;
        EXPECT_EQ(d.nodes.size(), c.kept) << c.what;
        EXPECT_FALSE(DescribeRsxError(error).empty());
    }
    const auto good = WriteRsx(base);
    RsxFileData d;
    // Starts at an empty input and ends one byte short of the whole file. The same d is reused, so
    // a result left from an earlier call must not turn a cut file into Ok.
    for (std::size_t n = 0; n < good.size(); ++n) EXPECT_NE(ParseRsx(good.data(), n, d), RsxResult::Ok) << n;
}

// Applies the text's lines, splitting at blanks; missing tokens read as empty.
RmaData Apply(const std::string& text, std::vector<RmaLine>* results = nullptr) {
    RmaData data;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        std::vector<std::string> tokens;
        std::istringstream words(line);
        for (std::string w; words >> w;) tokens.push_back(w);
        static const std::string empty;
        // The return type is spelled out because a deduced one would be std::string, a copy
        // instead of a reference. The lambda refers to tokens, so it is valid only within this
        // pass of the loop.
        const RmaToken token = [&](int i) -> const std::string& {
            return i < static_cast<int>(tokens.size()) ? tokens[static_cast<std::size_t>(i)] : empty;
        };
        const RmaLine r = ApplyRmaLine(data, static_cast<int>(tokens.size()), token);
        if (results) results->push_back(r);
    }
    return data;
}

TEST(RmaFormat, ActionsRecordTheRsxNumberThenCurrent) {
    const RmaData d = Apply(
        "#action 1 2 3 4\n"
        "#rsxname body.rsx\n"
        "#rsxname arm.rsx\n"
        "#action 5 8 9 10 11 12\n"
        "#interiorzoom 1.5\n#shadowzoom 0.5x\n#interiorframes 3 -4\n");
    ASSERT_EQ(d.actions.size(), 6u);
    // No rsxname line comes before action 1, hence -1. Action 5 follows two names and records
    // index 1, the later one.
    EXPECT_EQ(d.actionRsx[1], -1);
    EXPECT_EQ(d.actionRsx[5], 1);
    EXPECT_EQ(d.rsxNames, (std::vector<std::string>{"body.rsx", "arm.rsx"}));
    // The first number picks the action; the next three fill thirdValue, definedValue and
    // secondValue in that order, and the rest go to furtherValues.
    EXPECT_EQ(d.actions[1].thirdValue, 2);
    EXPECT_EQ(d.actions[1].definedValue, 3);
    EXPECT_EQ(d.actions[1].secondValue, 4);
    EXPECT_EQ(d.actions[5].furtherValues, (std::vector<std::int32_t>{11, 12}));
    // Action 5 makes the list grow past the numbers no line has named. These gaps hold
    // definedValue -1, unlike a line with missing tokens, which gives 0.
    for (int i : {0, 2, 3, 4}) {
        EXPECT_EQ(d.actions[static_cast<std::size_t>(i)].definedValue, -1);
        EXPECT_EQ(d.actions[static_cast<std::size_t>(i)].thirdValue, 4);
    }
    EXPECT_EQ(d.interiorZoom, 1.5f);
    EXPECT_EQ(d.shadowZoom, 0.5f);
    EXPECT_EQ(d.interiorFrames[1], -4);
}

TEST(RmaFormat, LineResults) {
    const struct {
        const char* line;
        RmaLine result;
    } cases[] = {
        {"", RmaLine::Skipped},
        {"#action 2 1 1 1", RmaLine::Applied},
        {"#action 2 1 1 1", RmaLine::Duplicate},  // after the line above
        {"#Action 3 1 1 1", RmaLine::SyntaxError},
        {"rsxname a", RmaLine::SyntaxError},
        {"#action -1 1 1 1", RmaLine::BadActionNumber},
        {"#action 1024 1 1 1", RmaLine::BadActionNumber},
        {"#action 99999999999 1 1 1", RmaLine::BadActionNumber},
        {"#action 1023", RmaLine::Applied},
    };
    std::string text;
    // The lines run as one text, so their order matters: Duplicate is only reached because the
    // same action was applied just before. The empty case still yields a line and a result, which
    // keeps the indexes matched.
    for (const auto& c : cases) text += std::string(c.line) + "\n";
    std::vector<RmaLine> results;
    const RmaData d = Apply(text, &results);
    ASSERT_EQ(results.size(), std::size(cases));
    for (std::size_t i = 0; i < results.size(); ++i) EXPECT_EQ(results[i], cases[i].result) << cases[i].line;
    // 1023 is the highest action number accepted, and the refused 1024 and 99999999999 must not
    // enlarge the list.
    ASSERT_EQ(d.actions.size(), 1024u);
    EXPECT_EQ(d.actions[1023].definedValue, 0);  // missing tokens read as 0
    EXPECT_EQ(d.actions[2].furtherValues.size(), 0u);
}

TEST(RmaFormat, NumbersReadFromTheStartOfTheToken) {
    const std::pair<const char*, std::int32_t> ints[] = {
        {"12", 12},  {" -7", -7}, {"+3x", 3}, {"x3", 0}, {"", 0}, {"4.9", 4}, {"99999999999", 2147483647},
        {"0x10", 0}, {"nan", 0},  {"1e3", 1}};
    // Reading stops at the first character that does not fit: 4.9 gives 4, and 0x10 gives 0
    // because the x ends it. Too large a value is held at 2147483647 instead of wrapping.
    for (const auto& c : ints) EXPECT_EQ(RmaInt(c.first), c.second) << c.first;
    // Sign, decimal digits, a point and an exponent with digits; nothing else.
    const std::pair<const char*, float> floats[] = {
        {"2.5e1z", 25.0f}, {"z", 0.0f},    {"", 0.0f},          {" -1.5", -1.5f}, {"+.5", 0.5f},   {"7.", 7.0f},
        {".", 0.0f},       {"-", 0.0f},    {"1.5.2", 1.5f},     {"1E2", 100.0f},  {"4e-1", 0.4f},  {"2e", 2.0f},
        {"2e+", 2.0f},     {"3e+x", 3.0f}, {"e5", 0.0f},        {"0x10", 0.0f},   {"0x1p3", 0.0f}, {"nan", 0.0f},
        {"-nan", 0.0f},    {"inf", 0.0f},  {"-infinity", 0.0f}, {"1,5", 1.0f},    {"12x", 12.0f}};
    // The comparison is exact, so 4e-1 must round to the very float that 0.4f is. An exponent
    // without digits is dropped, which makes 2e+ read as 2.
    for (const auto& c : floats) EXPECT_EQ(RmaFloat(c.first), c.second) << c.first;
}

}  // namespace
