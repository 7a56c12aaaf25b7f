// RSM model files of every version: what each version carries, the normals,
// and refusal of short, lying or out-of-range files.
#include "res/format/RsmFormat.h"
#include "tools/writers/RsmWriter.h"

#include <gtest/gtest.h>
#include <cmath>
#include <cstring>

namespace {

// Builds on the square model with a second node, "leaf", under "square". It sets a value for each
// thing that some version leaves out, such as alpha 128, node keys, main track keys and boxes, so
// a field the file does not carry shows up as a default.
RsmWriteModel TwoNodeModel(std::uint8_t minor) {
    RsmWriteModel m = MakeSquareModel(minor, "stone.bmp", 10);
    m.animLength = 40;
    m.alpha = 128;
    m.nodes[0].posKeys = {{0, 1, 2, 3}, {10, 4, 5, 6}};
    m.nodes[0].rotKeys = {{0, {0, 0, 0, 1}}};
    m.mainPosKeys = {{0, 7, 8, 9}};
    // The copy is taken after the root's keys are set, so the leaf inherits the rotation key. Its
    // position keys are then cleared, which shows whether the main track leaks into a node it does
    // not belong to.
    RsmWriteNode child = m.nodes[0];
    child.name = "leaf";
    child.parent = "square";
    child.posKeys.clear();
    m.nodes.push_back(child);
    // One box has flag 0 and the other flag 1, because widening is expected for flag 0 alone.
    m.boxes = {{{1, 2, 3}, {4, 5, 6}, {0, 90, 0}, 0}, {{1, 2, 3}, {}, {}, 1}};
    return m;
}

// The error is optional: tests that look at the result alone leave it null.
RsmResult Parse(const std::vector<std::uint8_t>& bytes, RsmFileData& out, RsmError* e = nullptr) {
    return ParseRsm(bytes.data(), bytes.size(), out, e);
}

class RsmVersion : public ::testing::TestWithParam<int> {};

// Writes the same model at one minor version and expects defaults for what that version lacks. At
// 1.3, for example, alpha reads 255 and the first box measures 4 x 2 x 6.
TEST_P(RsmVersion, EachVersionCarriesWhatItDefines) {
    const auto minor = static_cast<std::uint8_t>(GetParam());
    RsmWriteModel m = TwoNodeModel(minor);
    m.nodes[0].texVertices[1].colour = 0x80112233;
    m.nodes[0].faces[1].smoothGroup = 5;
    RsmFileData d;
    ASSERT_EQ(Parse(WriteRsm(m), d), RsmResult::Ok);
    EXPECT_EQ(d.animLength, 40);
    EXPECT_EQ(d.alpha, minor >= 4 ? 128 : 255);
    ASSERT_EQ(d.nodes.size(), 2u);
    const RsmMesh& mesh = d.nodes[0].mesh;
    // Minor 1 alone loses the colour, which becomes opaque white, and the smoothing group below.
    // Minor 0 keeps both, so the condition is an equality and not a "from this version on" test.
    EXPECT_EQ(mesh.texVertices[1].colour, minor == 1 ? 0xFFFFFFFFu : 0x80112233u);
    bool group5 = false;
    // Searches the faces instead of using index 1, since the parser orders faces by texture and a
    // face's place in the file is no promise.
    for (const RsmFace& f : mesh.faces) group5 |= f.smoothGroup == 5;
    EXPECT_EQ(group5, minor != 1);
    // Position keys: in every node from 1.5, else only the main node's track.
    if (minor == 5) {
        ASSERT_EQ(d.nodes[0].posKeys.size(), 2u);
        EXPECT_EQ(d.nodes[0].posKeys[1].frame, 10);
    } else {
        // The x value tells the sources apart: 7 comes from the main track, while the root's own
        // first key has 1.
        ASSERT_EQ(d.nodes[0].posKeys.size(), 1u);
        EXPECT_EQ(d.nodes[0].posKeys[0].x, 7);
    }
    EXPECT_TRUE(d.nodes[1].posKeys.empty());
    EXPECT_EQ(d.nodes[1].rotKeys.size(), 1u);
    if (minor < 2) {
        EXPECT_TRUE(d.boxes.empty());
    } else {
        ASSERT_EQ(d.boxes.size(), 2u);
        EXPECT_EQ(d.boxes[0].size.x, minor >= 3 ? 4.0f : 1.0f);  // flag 0 widens by 3 in x and z
        EXPECT_EQ(d.boxes[0].size.y, 2.0f);
        EXPECT_EQ(d.boxes[0].size.z, minor >= 3 ? 6.0f : 3.0f);
        EXPECT_EQ(d.boxes[1].size.x, 1.0f);
        // At 1.2 the second box's flag 1 reads back as 0, yet its width stays 1, so widening
        // depends on the version as well as on the flag.
        EXPECT_EQ(d.boxes[1].flag, minor >= 3 ? 1 : 0);
    }
}

// The end of the range is excluded, so minors 0 to 5 run; 6 is in the table of refused models.
INSTANTIATE_TEST_SUITE_P(Minor, RsmVersion, ::testing::Range(0, 6));

TEST(RsmFormat, VerticesTakeTheOffsetMatrixAndFacesSortByTexture) {
    RsmWriteModel m = MakeSquareModel(5, "a.bmp", 1);
    m.textures.push_back("b.bmp");
    RsmWriteNode& n = m.nodes[0];
    n.textures = {0, 1};
    // Rows 0 to 2 are the images of the axes and the last row is the shift. Vertex (1, 0, 0)
    // becomes (0, 1, 0) + (10, 20, 30) = (10, 21, 30).
    const float offset[12] = {0, 1, 0, -1, 0, 0, 0, 0, 1, 10, 20, 30};  // x -> y, y -> -x
    std::memcpy(n.offset, offset, sizeof offset);
    // The faces go in with textures 1, 0, 1 and must come out as 0, 1, 1.
    n.faces[0].texture = 1;
    n.faces.push_back(n.faces[1]);
    n.faces.back().texture = 1;
    RsmFileData d;
    ASSERT_EQ(Parse(WriteRsm(m), d), RsmResult::Ok);
    const RsmVec3& v = d.nodes[0].mesh.vertices[1];  // (1, 0, 0)
    EXPECT_FLOAT_EQ(v.x, 10);
    EXPECT_FLOAT_EQ(v.y, 21);
    EXPECT_FLOAT_EQ(v.z, 30);
    const auto& faces = d.nodes[0].mesh.faces;
    ASSERT_EQ(faces.size(), 3u);
    EXPECT_EQ(faces[0].texture, 0);
    EXPECT_EQ(faces[1].texture, 1);
    EXPECT_EQ(faces[2].texture, 1);
}

TEST(RsmFormat, NormalsByGroupAndZeroForAFaceWithoutArea) {
    RsmWriteModel m = MakeSquareModel(5, "a.bmp", 2);
    RsmWriteNode& n = m.nodes[0];
    n.vertices.push_back({9, 9, 9});  // used by no face
    n.faces[0].smoothGroup = 3;
    n.faces[1].smoothGroup = 7;
    // The cross product of this face is zero and cannot be normalised, so the parser must give a
    // zero normal and not NaN. It shares group 3 and vertices 0 and 1 with the first face, whose
    // corner normals must stay intact.
    RsmWriteNode::Face flat;  // vertices 0, 1, 1: no area
    flat.vertex[2] = 1;
    flat.smoothGroup = 3;
    n.faces.push_back(flat);
    RsmFileData d;
    ASSERT_EQ(Parse(WriteRsm(m), d), RsmResult::Ok);
    const RsmMesh& mesh = d.nodes[0].mesh;
    ASSERT_EQ(mesh.faceNormals.size(), 3u);
    EXPECT_FLOAT_EQ(std::abs(mesh.faceNormals[0].y), 1.0f);
    EXPECT_EQ(mesh.faceNormals[2].x, 0.0f);
    EXPECT_EQ(mesh.faceNormals[2].y, 0.0f);
    EXPECT_EQ(mesh.faceNormals[2].z, 0.0f);
    EXPECT_EQ(mesh.smoothGroups[3], (std::vector<int>{0, 2}));
    EXPECT_EQ(mesh.smoothGroups[7], (std::vector<int>{1}));
    for (int g = 0; g < kRsmSmoothGroups; ++g)
        if (g != 3 && g != 7) EXPECT_TRUE(mesh.smoothGroups[static_cast<std::size_t>(g)].empty());
    for (float f : {mesh.cornerNormals[0].x, mesh.cornerNormals[0].y, mesh.cornerNormals[0].z}) EXPECT_TRUE(std::isfinite(f));
    EXPECT_FLOAT_EQ(std::abs(mesh.cornerNormals[1].y), 1.0f);  // vertex 1 in group 3
}

TEST(RsmFormat, MainNodeKeysWithoutTheirNodeAreDropped) {
    // A version below 1.5 is needed here, because from 1.5 on the main track is not used and the
    // test would prove nothing.
    RsmWriteModel m = MakeSquareModel(4, "a.bmp", 1);
    m.mainNode = "nowhere";
    m.mainPosKeys = {{0, 1, 1, 1}};
    RsmFileData d;
    ASSERT_EQ(Parse(WriteRsm(m), d), RsmResult::Ok);
    EXPECT_TRUE(d.nodes[0].posKeys.empty());
}

// One way to spoil a good model. The change is made before writing, so the file is well formed
// apart from that one value.
struct BadModel {
    const char* what;
    RsmResult result;
    void (*spoil)(RsmWriteModel&);
};

const BadModel kBadModels[] = {
    {"major 2", RsmResult::BadVersion, [](RsmWriteModel& m) { m.major = 2; }},
    {"minor 6", RsmResult::BadVersion, [](RsmWriteModel& m) { m.minor = 6; }},
    {"vertex index", RsmResult::BadIndex, [](RsmWriteModel& m) { m.nodes[0].faces[1].vertex[2] = 4; }},
    {"texture vertex index", RsmResult::BadIndex, [](RsmWriteModel& m) { m.nodes[0].faces[0].texVertex[0] = 9; }},
    {"smoothing group", RsmResult::BadIndex, [](RsmWriteModel& m) { m.nodes[0].faces[0].smoothGroup = 32; }},
    {"negative group", RsmResult::BadIndex, [](RsmWriteModel& m) { m.nodes[0].faces[0].smoothGroup = -1; }},
    {"texture table index", RsmResult::BadIndex, [](RsmWriteModel& m) { m.nodes[0].textures = {1}; }},
};

TEST(RsmFormat, OutOfRangeIndexesAndVersionsAreRefused) {
    for (const BadModel& c : kBadModels) {
        RsmWriteModel m = MakeSquareModel(5, "a.bmp", 1);
        c.spoil(m);
        RsmFileData d;
        RsmError e;
        EXPECT_EQ(Parse(WriteRsm(m), d, &e), c.result) << c.what;
        // A refused file must leave no nodes behind, so a caller cannot pick up half a model.
        EXPECT_TRUE(d.nodes.empty()) << c.what;
    }
    std::vector<std::uint8_t> bytes = WriteRsm(MakeSquareModel(5, "a.bmp", 1));
    bytes[3] = 'X';
    RsmFileData d;
    EXPECT_EQ(Parse(bytes, d), RsmResult::BadMagic);
}

TEST(RsmFormat, LyingCountsAreRefusedBeforeAnythingIsReserved) {
    const std::vector<std::uint8_t> good = WriteRsm(MakeSquareModel(5, "a.bmp", 1));
    // The counts of this file: textures after the 31-byte header, nodes after
    // one texture name and the main node name, vertices after the node's
    // names, its one texture index and its transform.
    const std::size_t textureCount = 31, nodeCount = textureCount + 4 + 40 + 40;
    // The three counts lie at bytes 31, 115 and 295. These sums hold for this model alone; another
    // texture, a longer table or a new field in the writer moves them.
    const std::size_t vertexCount = nodeCount + 4 + 40 + 40 + 4 + 4 + 48 + 12 + 4 + 12 + 12;
    for (std::size_t at : {textureCount, nodeCount, vertexCount}) {
        // The largest signed value, two that are negative when read as signed, and a modest one
        // that still exceeds what the file holds.
        for (std::uint32_t lie : {0x7FFFFFFFu, 0x80000000u, 0xFFFFFFFFu, 1000000u}) {
            std::vector<std::uint8_t> bytes = good;
            std::memcpy(&bytes[at], &lie, 4);
            RsmFileData d;
            RsmError e;
            EXPECT_EQ(Parse(bytes, d, &e), RsmResult::BadCount) << at << " " << lie;
            EXPECT_FALSE(DescribeRsmError(e).empty());
        }
    }
}

TEST(RsmFormat, EveryTruncationIsRefused) {
    for (int minor : {1, 3, 5}) {
        const std::vector<std::uint8_t> good = WriteRsm(TwoNodeModel(static_cast<std::uint8_t>(minor)));
        for (std::size_t n = 0; n < good.size(); ++n) {
            RsmFileData d;
            // The cut is a vector of exactly n bytes, not a shorter length over the whole file, so
            // a read past the end also leaves the allocation, where a memory checker can see it.
            const std::vector<std::uint8_t> cut(good.begin(), good.begin() + static_cast<long>(n));
            EXPECT_NE(Parse(cut, d), RsmResult::Ok) << minor << " " << n;
            EXPECT_TRUE(d.nodes.empty());
        }
    }
}

}  // namespace
