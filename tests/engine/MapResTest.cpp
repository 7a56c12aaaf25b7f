// The model and map resources: loading through the resource manager, the
// refusal texts, the node tree, the attribute queries and the world light.
#include "engine/EngineSettings.h"
#include "engine/math/Intersect.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/RsmRes.h"
#include "platform/file/Folder.h"
#include "res/core/ResMgr.h"
#include "tests/support/BoxRecorder.h"
#include "tools/writers/MapWriter.h"
#include "tools/writers/RsmWriter.h"

#include <gtest/gtest.h>
#include <cstdio>

namespace {

// Returns void because the ASSERT macros return from the function they stand in. A failure ends
// just this helper, and the caller goes on.
void Put(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    ASSERT_NE(f, nullptr) << path;
    ASSERT_EQ(std::fwrite(bytes.data(), 1, bytes.size(), f), bytes.size());
    ASSERT_EQ(std::fclose(f), 0);
}

TEST(MapRes, EachTypeLoadsFromItsFolderThroughTheManager) {
    // The files must be in place before the manager is asked for them by bare name: the model is
    // kept under data\model and the other three under data.
    MakeFolder("data");
    MakeFolder("data\\model");
    RsmWriteModel model = MakeSquareModel(5, "", 2);
    model.nodes[0].textures.clear();  // faces without textures
    Put("data\\model\\crate.rsm", WriteRsm(model));
    Put("data\\field.gat", WriteGat(2, 2, std::vector<GatWriteCell>(4)));
    GndWriteGround ground;
    ground.width = ground.height = 1;
    ground.cubes.resize(1);
    Put("data\\field.gnd", WriteGnd(ground));
    RswWriteWorld world;
    world.ground = "field.gnd";
    Put("data\\field.rsw", WriteRsw(world));

    CResMgr* mgr = CResMgr::GetInstance();
    CResHandle rsm = mgr->Get("crate.rsm"), gat = mgr->Get("field.gat"), gnd = mgr->Get("field.gnd"),
               rsw = mgr->Get("field.rsw");
    ASSERT_NE(rsm.As<CRsmRes>(), nullptr);
    ASSERT_NE(gat.As<C3dAttr>(), nullptr);
    ASSERT_NE(gnd.As<CGndRes>(), nullptr);
    ASSERT_NE(rsw.As<C3dWorldRes>(), nullptr);
    const RsmNode* node = rsm.As<CRsmRes>()->FindNode("square");
    ASSERT_NE(node, nullptr);
    // The face still carries a texture index although the list is empty; the lookup must answer
    // null.
    EXPECT_EQ(node->GetTexture(node->mesh.faces[0].texture), nullptr);
    EXPECT_EQ(gat.As<C3dAttr>()->m_width, 2);
    EXPECT_EQ(gnd.As<CGndRes>()->m_newFormat, 1);
    EXPECT_EQ(rsw.As<C3dWorldRes>()->Data().groundFile, "field.gnd");
}

TEST(MapRes, RefusedFilesShowTheirTextsAndLeaveNothing) {
    // Each row owns a resource made with new, which the loop below deletes. The bytes have a wrong
    // mark, an unsupported version or too little data.
    const struct {
        const char* what;
        CRes* res;
        std::vector<std::uint8_t> bytes;
        const char* box;  // null: a trace line only
    } cases[] = {
        {"model magic", new CRsmRes, {'V', 'Z', 'S', 'X', 1, 5}, "잘못된 포맷의 모델파일임."},
        {"model version", new CRsmRes, WriteRsm([] { auto m = MakeSquareModel(5, "", 1); m.minor = 6; return m; }()),
         "지원되지 않는 버젼입니다. 내용물이 깨져있을 수 있습니다"},
        {"model cut", new CRsmRes, [] { auto b = WriteRsm(MakeSquareModel(5, "", 1)); b.resize(b.size() - 1); return b; }(),
         nullptr},
        {"attr magic", new C3dAttr, {'V', 'Z', 'A', 'X', 1, 2},
         "Block Attr 이 지원되지 않는 옛버젼의 GAT 파일입니다. 새 버젼의 MAPWRIGHT 에서 교정하세요"},
        {"attr version", new C3dAttr, WriteGat(1, 1, std::vector<GatWriteCell>(1), 1, 3), "C3dAttr::Unsupported Version"},
        {"attr cut", new C3dAttr, WriteGat(2, 1, std::vector<GatWriteCell>(1)), nullptr},
        {"ground version", new CGndRes, [] { GndWriteGround g; g.minor = 6; return WriteGnd(g); }(), nullptr},
        {"world magic", new C3dWorldRes, {'V', 'Z', 'S', 'X', 2, 1}, "Invalid Format"},
        {"world version", new C3dWorldRes, [] { RswWriteWorld w; w.minor = 2; return WriteRsw(w); }(),
         "C3dWorldRes :: Unsupported Version"},
    };
    for (const auto& c : cases) {
        // A fresh recorder for each row, so that a text of one refusal cannot count for the next.
        BoxRecorder boxes;
        EXPECT_FALSE(c.res->LoadFromMemory(c.what, c.bytes.data(), static_cast<std::uint32_t>(c.bytes.size()))) << c.what;
        if (c.box) {
            EXPECT_EQ(boxes.Texts(), std::vector<std::string>{c.box}) << c.what;
        } else {
            EXPECT_TRUE(boxes.Texts().empty()) << c.what;
        }
        if (auto* rsm = dynamic_cast<CRsmRes*>(c.res)) EXPECT_TRUE(rsm->Nodes().empty());
        if (auto* attr = dynamic_cast<C3dAttr*>(c.res)) EXPECT_TRUE(attr->m_cells.empty());
        delete c.res;
    }
}

TEST(MapRes, NodeTreeLinksFirstNamesAndMissingParentsBecomeRoots) {
    RsmWriteModel m = MakeSquareModel(5, "", 1);
    m.nodes[0].textures.clear();
    RsmWriteNode base = m.nodes[0];
    // Pairs of name and parent, in file order. The second a is shadowed by the first, so b and B
    // both hang under node 0; c names a parent that does not exist, and d names itself.
    const char* tree[][2] = {{"a", ""}, {"b", "a"}, {"a", ""}, {"c", "nobody"}, {"d", "d"}, {"B", "a"}};
    m.nodes.clear();
    for (const auto& n : tree) {
        base.name = n[0];
        base.parent = n[1];
        m.nodes.push_back(base);
    }
    const std::vector<std::uint8_t> bytes = WriteRsm(m);
    CRsmRes res;
    ASSERT_TRUE(res.LoadFromMemory("tree.rsm", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    const auto& nodes = res.Nodes();
    ASSERT_EQ(nodes.size(), 6u);
    EXPECT_EQ(res.FindNode("a"), nodes[0].get());
    EXPECT_EQ(res.FindNode("b"), nodes[1].get());  // case-sensitive
    EXPECT_EQ(nodes[1]->parent, nodes[0].get());
    // Children keep the order of the file; node 2 shares the name but gets none.
    EXPECT_EQ(nodes[0]->children, (std::vector<RsmNode*>{nodes[1].get(), nodes[5].get()}));
    EXPECT_TRUE(nodes[2]->children.empty());
    EXPECT_EQ(nodes[3]->parent, nullptr);
    EXPECT_EQ(nodes[4]->parent, nullptr);  // its own parent: a root
    EXPECT_EQ(res.FindNode("A"), nullptr);
}

class AttrQueries : public ::testing::Test {
protected:
    void SetUp() override {
        // Cells run row by row, four to a row, so index 5 is column 1 of row 1. Each is given as
        // four corner heights and then the type.
        std::vector<GatWriteCell> cells(4 * 2);
        cells[0] = {{0, 10, 0, 10}, 0};
        cells[1] = {{1, 2, 3, 4}, 1};
        cells[5] = {{-5, -5, -5, -5}, 5};
        const std::vector<std::uint8_t> bytes = WriteGat(4, 2, cells);
        ASSERT_TRUE(attr.LoadFromMemory("q.gat", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
    }
    C3dAttr attr;  // 4 x 2 cells of 5: x from -10 to 10, z from -5 to 5
};

TEST_F(AttrQueries, HeightsAndTypesByWorldPosition) {
    EXPECT_FLOAT_EQ(attr.GetHeight(-7.5f, -2.5f), 5.0f);  // centre of cell (0, 0)
    EXPECT_EQ(attr.GetCellType(-10.5f, -2.5f), 0);         // less than a cell left: column 0
    // (-2.5 + 10) / 5 = 1.5 gives column 1 and (-2.5 + 5) / 5 = 0.5 gives row 0, so this is cell
    // 1.
    EXPECT_EQ(attr.GetCellType(-2.5f, -2.5f), 1);
    EXPECT_EQ(attr.GetCellType(-2.5f, 2.5f), 5);
    EXPECT_EQ(attr.GetHeight(50, 0), 0.0f);
    BoxRecorder boxes;
    // Off the map the type is 1, and two boxes show the position with its fraction cut off.
    EXPECT_EQ(attr.GetCellType(50.7f, -20.2f), 1);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{"50\n", "-20\n"}));
}

TEST_F(AttrQueries, HeightRangeAndCellToWorld) {
    float lo = 0, hi = 0;
    // Both ends count: columns 0 to 1 of rows 0 to 1 take in the -5 of cell 5 and the 10 of cell
    // 0.
    attr.GetHeightRange(0, 0, 1, 1, lo, hi);
    EXPECT_EQ(lo, -5.0f);
    EXPECT_EQ(hi, 10.0f);
    // A range with no cell in it comes back with low above high, so a caller can tell it from a
    // real one.
    attr.GetHeightRange(10, 10, 12, 12, lo, hi);
    EXPECT_EQ(lo, 999999.0f);
    EXPECT_EQ(hi, -999999.0f);
    float x = 0, z = 0;
    // The low corner of the cell, not its middle: 3 * 5 - 10 = 5 and 1 * 5 - 5 = 0.
    attr.CellToWorld(3, 1, x, z);
    EXPECT_EQ(x, 5.0f);
    EXPECT_EQ(z, 0.0f);
}

TEST_F(AttrQueries, RayMeetsTheCellOrMissesIt) {
    C3dRay down;
    down.origin = {-6, -100, -1};  // over the second triangle of cell (0, 0)
    down.direction = {0, 1, 0};
    const float d = attr.RayCellDistance(down, 0, 0);
    // The cell's heights run from 0 to 10, so from y = -100 the hit lies 100 to 110 away, with a
    // unit of slack at each end.
    EXPECT_GT(d, 99.0f);
    EXPECT_LT(d, 111.0f);
    // A ray beside the cell and a cell that does not exist give the same number for a miss.
    EXPECT_EQ(attr.RayCellDistance(down, 3, 1), 999999.0f);
    EXPECT_EQ(attr.RayCellDistance(down, 9, 9), 999999.0f);
}

TEST(MapRes, AmbientIsRaisedWithoutLightmaps) {
    RswWriteWorld w;
    w.ambient[0] = 0.3f;
    w.ambient[1] = 0.8f;
    w.ambient[2] = 0.5f;
    const std::vector<std::uint8_t> bytes = WriteRsw(w);
    for (int lightmap : {0, 1}) {
        // Set before the load, because the stored ambient itself depends on it.
        GetEngineSettings().isLightmap = lightmap;
        C3dWorldRes res;
        ASSERT_TRUE(res.LoadFromMemory("w.rsw", bytes.data(), static_cast<std::uint32_t>(bytes.size())));
        const RswVec3& a = res.Data().ambient;
        // Without lightmaps each channel is raised by half and held at 1: 0.3 becomes 0.45, while
        // 0.8 would be 1.2 and stops at 1.
        EXPECT_FLOAT_EQ(a.x, lightmap ? 0.3f : 0.45f);
        EXPECT_FLOAT_EQ(a.y, lightmap ? 0.8f : 1.0f);
        EXPECT_FLOAT_EQ(a.z, lightmap ? 0.5f : 0.75f);
    }
    GetEngineSettings().isLightmap = 0;
}

}  // namespace
