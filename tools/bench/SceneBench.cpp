// Map load cost: a generated map of 300 x 300 ground cells and 1,000 model
// instances is written to files under data\; each pass reads the files'
// bytes through the file layer (the baseline) and loads the map from the same
// files as the resource manager does: ground, attributes and world parsed,
// the ground mesh built, every model instance created and lit and the scene
// graph filled. The target is a load within 2x the byte read.
//
//   SceneBench [passes]    (default 5)
#include "engine/math/Trig.h"
#include "engine/scene/3dAttr.h"
#include "engine/scene/3dModel.h"
#include "engine/scene/3dWorldRes.h"
#include "engine/scene/GndRes.h"
#include "engine/scene/Ground.h"
#include "engine/scene/RsmRes.h"
#include "engine/scene/SceneGraph.h"
#include "res/file/File.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/writers/SampleMapWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <direct.h>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// The baseline: the file's bytes read whole into a fresh buffer.
bool ReadBytes(const std::string& path, std::vector<std::uint8_t>& out) {
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) return false;
    std::fseek(f, 0, SEEK_END);
    out.resize(static_cast<std::size_t>(std::ftell(f)));
    std::fseek(f, 0, SEEK_SET);
    const bool ok = std::fread(out.data(), 1, out.size(), f) == out.size();
    std::fclose(f);
    return ok;
}

// As the resource manager reads them: whole, through the file layer (whose blocks are reused).
bool ReadWhole(const std::string& name) {
    CFile file;
    return file.Open(name.c_str(), CFile::kRead) && file.GetBuffer();
}

template <typename Res>
bool LoadRes(Res& res, const std::string& name) {
    return res.Load(name.c_str());
}

}  // namespace

int main(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    InitTrigTables();
    SampleMapLayout layout;
    layout.width = layout.height = 300;
    layout.models = 1000;
    layout.name = "large";
    const SampleMapFiles map = MakeSampleMap(layout);
    const std::string root = "data\\";
    _mkdir("data");
    _mkdir("data\\model");
    _mkdir("data\\texture");
    _mkdir("data\\texture\\\xbf\xf6\xc5\xcd");
    std::vector<std::string> names;
    for (const auto& f : map.files) {
        const std::string path = root + f.first;
        FILE* out = std::fopen(path.c_str(), "wb");
        if (!out || std::fwrite(f.second.data(), 1, f.second.size(), out) != f.second.size()) {
            std::fprintf(stderr, "cannot write %s\n", path.c_str());
            return 1;
        }
        std::fclose(out);
        if (f.first.find("texture") != 0) names.push_back(f.first);
    }

    std::vector<BenchContender> contenders(3);
    contenders[0].name = "read bytes";
    contenders[0].run = [&] {
        std::vector<std::uint8_t> bytes;
        for (const std::string& n : names)
            if (!ReadBytes(root + n, bytes)) return false;
        return true;
    };
    contenders[2].name = "file layer";
    contenders[2].run = [&] {
        for (const std::string& n : names)
            if (!ReadWhole(n)) return false;
        return true;
    };
    std::size_t instances = 0;
    contenders[1].name = "load map";
    // Where the load's time goes, the first pass apart from the others: only the first faults in fresh storage
    // (each file stage includes reading its bytes).
    const char* const stageNames[] = {"world file", "attribute file", "ground file", "ground mesh", "scene graph",
                                      "models", "heights"};
    double first[7] = {}, later[7] = {};
    int loads = 0;
    contenders[1].run = [&] {
        double* stage = loads++ == 0 ? first : later;
        auto t = std::chrono::steady_clock::now();
        const auto lap = [&](int i) { stage[i] += BenchSeconds(t); t = std::chrono::steady_clock::now(); };
        C3dWorldRes world;
        C3dAttr attr;
        CGndRes gnd;
        if (!LoadRes(world, map.rsw)) return false;
        lap(0);
        if (!LoadRes(attr, map.gat)) return false;
        lap(1);
        if (!LoadRes(gnd, map.gnd)) return false;
        lap(2);
        const RswFileData& w = world.Data();
        const C3dVector light(w.lightDir.x, w.lightDir.y, w.lightDir.z);
        const float diffuse[3] = {w.diffuse.x, w.diffuse.y, w.diffuse.z};
        const float ambient[3] = {w.ambient.x, w.ambient.y, w.ambient.z};
        CGround ground;
        ground.Create(gnd, light, diffuse, ambient);
        lap(3);
        ground.SetAttr(&attr);
        ground.SetWater(w.waterLevel, w.waterType, w.waterAnimSpeed, static_cast<int>(w.wavePitch),
                        static_cast<int>(w.waveSpeed), w.waveHeight);
        std::map<std::string, std::unique_ptr<CRsmRes>> models;
        std::vector<std::unique_ptr<C3dModelInstance>> placed;
        SceneGraphNode graph;
        graph.m_min = {static_cast<float>(w.groundBounds[0]), 0, static_cast<float>(w.groundBounds[2])};
        graph.m_max = {static_cast<float>(w.groundBounds[1]), 0, static_cast<float>(w.groundBounds[3])};
        graph.Build(0);
        graph.AssignGround(&ground, 0);
        graph.AssignAttr(&attr, 0);
        lap(4);
        for (const RswModelObject& o : w.models) {
            std::unique_ptr<CRsmRes>& res = models[o.modelFile];
            if (!res) {
                res = std::make_unique<CRsmRes>();
                if (!LoadRes(*res, "model\\" + o.modelFile)) return false;
            }
            auto m = std::make_unique<C3dModelInstance>();
            m->m_animSpeed = o.animSpeed * 0.33333334f;
            m->CopySourceList(res->VolumeBoxes());
            m->m_position = {o.position.x, o.position.y, o.position.z};
            m->m_rotation = {o.rotation.x, o.rotation.y, o.rotation.z};
            m->m_scale = {o.scale.x, o.scale.y, o.scale.z};
            m->Create(*res);
            m->m_blockType = o.blockType;
            m->ApplyLighting(light, diffuse, ambient, &ground);
            graph.InsertModel(m.get(), 0);
            placed.push_back(std::move(m));
        }
        lap(5);
        graph.UpdateHeights(0);
        lap(6);
        instances = placed.size();
        return true;
    };
    if (!RunBenchPasses(contenders, passes)) return 1;
    std::printf("map %d x %d cells, %zu model instances, %zu files\n", layout.width, layout.height, instances,
                names.size());
    double megabytes = 0;
    for (const std::string& n : names) {
        CFile file;
        if (file.Open(n.c_str(), CFile::kRead)) megabytes += static_cast<double>(file.GetSize()) / (1024.0 * 1024.0);
    }
    PrintBenchPasses(contenders, megabytes, "MB");
    const auto printStages = [&](const char* title, const double* stage, int count) {
        std::printf("load stages, ms, %s:", title);
        for (std::size_t i = 0; i < 7; ++i)
            std::printf(" %s %.1f%s", stageNames[i], 1000 * stage[i] / count, i < 6 ? "," : "\n");
    };
    printStages("first pass", first, 1);
    if (passes > 1) printStages("later passes, each", later, passes - 1);
    return 0;
}
