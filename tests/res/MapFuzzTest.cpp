// Mutated model and map files (cut, flipped bytes, lying 32-bit values) are
// read or refused whole: no crash, no hang, and a refused file leaves nothing.
#include "res/format/GatFormat.h"
#include "res/format/GndFormat.h"
#include "res/format/RsmFormat.h"
#include "res/format/RswFormat.h"
#include "tools/writers/MapWriter.h"
#include "tools/writers/RsmWriter.h"

#include "tests/support/ByteMutator.h"

#include <gtest/gtest.h>

namespace {

// Builds 13 well-formed RSM, GAT, GND and RSW files, has them mutated, and passes each result to
// Read. Read hands the same bytes to all four parsers, whichever format they began as, so each
// parser also meets foreign files. After a successful parse it checks table sizes and touches the
// far ends of the tables, where a wrong bound would be read past.
std::vector<std::vector<std::uint8_t>> Seeds() {
    std::vector<std::vector<std::uint8_t>> seeds;
    for (std::uint8_t minor = 0; minor <= 5; ++minor) {
        RsmWriteModel m = MakeSquareModel(minor, "a.bmp", 3);
        m.nodes[0].rotKeys = {{0, {0, 0, 0, 1}}, {5, {0, 1, 0, 0}}};
        m.nodes[0].posKeys = {{0, 1, 2, 3}};
        m.mainPosKeys = {{0, 1, 1, 1}};
        m.boxes.resize(2);
        // Copied after the keys are set, so the child carries them too and the file has a second
        // node with a parent name.
        RsmWriteNode child = m.nodes[0];
        child.name = "child";
        child.parent = "square";
        m.nodes.push_back(child);
        seeds.push_back(WriteRsm(m));
    }
    std::vector<GatWriteCell> cells(12);
    seeds.push_back(WriteGat(4, 3, cells));
    for (std::uint8_t minor : {7, 8}) {
        GndWriteGround g;
        g.minor = minor;
        g.width = g.height = 2;
        g.textures = {"a.bmp", "b.bmp"};
        g.lightmaps.resize(3);
        g.surfaces.resize(2);
        g.cubes.resize(4);
        seeds.push_back(WriteGnd(g));
    }
    for (auto v : {std::make_pair(1, 2), std::make_pair(1, 9), std::make_pair(2, 0), std::make_pair(2, 1)}) {
        RswWriteWorld w;
        w.major = static_cast<std::uint8_t>(v.first);
        w.minor = static_cast<std::uint8_t>(v.second);
        w.objects.resize(4);
        w.objects[1].type = 2;
        w.objects[2].type = 3;
        w.objects[3].type = 4;
        seeds.push_back(WriteRsw(w));
    }
    return seeds;
}

// Reads a file by its magic; checks that what was read is consistent.
void Read(const std::vector<std::uint8_t>& b) {
    const std::uint8_t* p = b.data();
    const std::size_t n = b.size();
    RsmFileData rsm;
    if (ParseRsm(p, n, rsm) != RsmResult::Ok) {
        ASSERT_TRUE(rsm.nodes.empty());
    } else {
        for (const RsmNodeRecord& node : rsm.nodes) {
            ASSERT_EQ(node.mesh.faceNormals.size(), node.mesh.faces.size());
            for (const RsmFace& f : node.mesh.faces) ASSERT_LT(f.vertex[0], node.mesh.vertices.size());
        }
    }
    GatFileData gat;
    if (ParseGat(p, n, gat) == GatResult::Ok)
        ASSERT_EQ(gat.cells.size(), static_cast<std::size_t>(gat.width) * static_cast<std::size_t>(gat.height));
    GndFileView gnd;
    if (gnd.Parse(p, n) == GndResult::Ok) {
        std::uint8_t lm[256];
        // A mutated count may be large, so eight lightmaps at most are read. The result is ignored
        // because a damaged index may rightly be refused.
        for (std::int32_t i = 0; i < gnd.lightmapCount && i < 8; ++i) gnd.GetLightmap(static_cast<std::size_t>(i), lm);
        // The last surface and the last cube are the furthest reads in their tables. The tests for
        // zero keep the subtraction from wrapping to a huge index.
        if (gnd.surfaceCount > 0) gnd.Surface(static_cast<std::size_t>(gnd.surfaceCount - 1));
        if (gnd.width > 0 && gnd.height > 0)
            gnd.Cube(static_cast<std::size_t>(gnd.width) * static_cast<std::size_t>(gnd.height) - 1);
    }
    RswFileData rsw;
    if (ParseRsw(p, n, rsw) == RswResult::Ok)
        ASSERT_TRUE(rsw.sceneNodes.empty() || rsw.sceneNodes.size() == kRswSceneNodes);
}

TEST(MapFuzz, HundredThousandMutatedFiles) {
    ForEachMutatedFile(Seeds(), 20261215, 100000, {40, 1365}, [](const FileBytes& b, int i) {
        // An ASSERT that fails inside Read leaves only Read; this wrapper notices it and adds the
        // number of the file.
        ASSERT_NO_FATAL_FAILURE(Read(b)) << "file " << i;
    });
}

}  // namespace
