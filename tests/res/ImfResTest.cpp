// The IMF layer-order resource on files from the IMF writer: versions, the
// drawing-order look-up, offsets and counts, and refused files.
#include "platform/log/Trace.h"
#include "res/format/ImfRes.h"
#include "tools/writers/ImfWriter.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// Layer 0: priority 1 on (action 0, frame 0), layer 1: priority 0; layer 1
// also has a second action of three frames.
std::vector<ImfWriteLayer> TwoLayers() {
    return {{{{1, 3, -4}, {0, 5, 6}}}, {{{0, -1, 2}, {1, 0, 0}}, {{2, 1, 1}, {2, 2, 2}, {0, 7, 8}}}};
}

bool Load(CImfRes& imf, const Bytes& file) {
    return imf.LoadFromMemory("body.imf", file.data(), static_cast<std::uint32_t>(file.size()));
}

class ImfRes : public ::testing::Test {
protected:
    void SetUp() override {
        SetTraceSink([this](const std::string& line) { traces.push_back(line); });
    }
    void TearDown() override { SetTraceSink(nullptr); }
    std::vector<std::string> traces;
};

TEST_F(ImfRes, VersionsFrom101AreRead) {
    for (const float v : {1.01f, 2.0f}) {
        CImfRes imf;
        EXPECT_TRUE(Load(imf, WriteImf(v, TwoLayers()))) << v;
        EXPECT_EQ(imf.GetLayerCount(), 2);
    }
    CImfRes old;
    EXPECT_FALSE(Load(old, WriteImf(1.0f, TwoLayers())));
    ASSERT_EQ(traces.size(), 1u);
    EXPECT_EQ(traces[0], "body.imf 읽기 실패! 이전 버전의 포맷임. 새 버전으로 다시 저장한 후 부를것.");
    EXPECT_EQ(old.GetDrawOrder(0, 0, 0), -1);
}

TEST_F(ImfRes, DrawOrderOffsetsAndCounts) {
    CImfRes imf;
    ASSERT_TRUE(Load(imf, WriteImf(1.01f, TwoLayers())));
    struct {
        int place, action, frame, want;
    } const kOrder[] = {
        {0, 0, 0, 1}, {1, 0, 0, 0}, {0, 0, 1, 0}, {1, 0, 1, 1},
        {15, 0, 0, -1}, {-1, 0, 0, -1},
        {0, 1, 0, -1},  // layer 0 has one action
        {1, 1, 0, -1},  // layer 1's action 1: no layer has priority 1 at frame 0
        {1, 1, 2, -1}, {2, 1, 0, -1},  // place 2 names layer 2, which is absent
        {1, 0, 2, -1},
    };
    for (const auto& c : kOrder)
        EXPECT_EQ(imf.GetDrawOrder(c.place, c.action, c.frame), c.want) << c.place << " " << c.action << " " << c.frame;
    int x = 0, y = 0;
    imf.GetLayerOffset(1, 1, 2, x, y);
    EXPECT_EQ(x, 7);
    EXPECT_EQ(y, 8);
    imf.GetLayerOffset(0, 0, 0, x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, -4);
    EXPECT_EQ(imf.GetPriority(1, 1, 0), 2);
    EXPECT_EQ(imf.GetActionCount(0), 1);
    EXPECT_EQ(imf.GetActionCount(1), 2);
    EXPECT_EQ(imf.GetFrameCount(1, 1), 3);
    EXPECT_EQ(imf.GetMaxFrameCount(1), 3);
    EXPECT_EQ(imf.GetMaxFrameCount(5), 0);
}

TEST_F(ImfRes, ContentSum) {
    CImfRes imf;
    ASSERT_TRUE(Load(imf, WriteImf(1.01f, TwoLayers())));
    // Layer 0: r 1, 1; t = 1 x (3 - 4) + 1 x (5 + 6) = 10; n = 0: 10^1.
    EXPECT_EQ(imf.GetContentSum(0), 1u * 10u + 10u);
    // Layer 1: r 0, 1, 3, 5, 5; t = 0 + 0 + 3 x 2 + 5 x 4 + 5 x 15 = 101; n = 1: 10^3.
    EXPECT_EQ(imf.GetContentSum(1), (1u * 1000u + 10u) + (5u * 1000u + 101u));
    // From n = 4 on the power is n + 1; far powers wrap to 0.
    EXPECT_EQ(imf.GetContentSum(4), (1u * 100000u + 10u) + (5u * 100000u + 101u));
    EXPECT_EQ(imf.GetContentSum(40), 10u + 101u);
}

TEST_F(ImfRes, NoLayersIsAnEmptyResource) {
    CImfRes imf;
    ASSERT_TRUE(Load(imf, WriteImf(1.01f, {}, -1)));
    EXPECT_EQ(imf.GetLayerCount(), 0);
    EXPECT_EQ(imf.GetDrawOrder(0, 0, 0), -1);
}

TEST_F(ImfRes, FilesThatDoNotReadWholeAreRefused) {
    const Bytes good = WriteImf(1.01f, TwoLayers());
    for (std::size_t n = 0; n < good.size(); ++n) {
        CImfRes imf;
        EXPECT_FALSE(Load(imf, Bytes(good.begin(), good.begin() + n))) << n;
        EXPECT_EQ(imf.GetLayerCount(), 0) << n;
    }
    const ImfWriteLayer oneAction = {{{0, 0, 0}}};
    struct {
        const char* why;
        Bytes file;
    } const kBad[] = {
        {"16 layers", WriteImf(1.01f, std::vector<ImfWriteLayer>(16, oneAction))},
        {"105 actions", WriteImf(1.01f, {ImfWriteLayer(105)})},
        {"more layers than written", WriteImf(1.01f, TwoLayers(), 2)},
    };
    for (const auto& c : kBad) {
        CImfRes imf;
        EXPECT_FALSE(Load(imf, c.file)) << c.why;
    }
    // A frame count far beyond the file is refused before anything is made for it.
    Bytes huge = WriteImf(1.01f, {{{{1, 2, 3}}}});
    huge[16] = huge[17] = huge[18] = 0xFF;
    huge[19] = 0x7F;
    CImfRes imf;
    EXPECT_FALSE(Load(imf, huge));
    // 15 layers of 104 actions fill the tables exactly.
    CImfRes full;
    EXPECT_TRUE(Load(full, WriteImf(1.01f, std::vector<ImfWriteLayer>(15, ImfWriteLayer(104, std::vector<ImfWriteFrame>{{14, 0, 0}})))));
    EXPECT_EQ(full.GetDrawOrder(14, 103, 0), 0);
}

}  // namespace
