// Map load cost: the sample map (40 x 40 ground cells, the sample
// data's scenic layout) and a generated map of 300 x 300 ground cells with
// 1,000 model instances are written as files under data\, with the sample's
// actor sprites. Each pass reads every file the load reads (the world,
// attribute and ground files, the models and the pictures these name, the
// body and head sprites of the user's character) whole through the
// program's file layer, as the resource manager does, each byte touched once
// (the baseline), and loads the map with CWorld::LoadMap from the same
// files until the model-loading thread has built every model; the resource
// manager is emptied after each load, so every pass reads the files again.
// The first pass (fresh storage, cold caches) is printed apart and left out
// of the medians. The loading window's redraws, one per new percentage, are
// timed apart: the load itself runs without the window.
// The floor, timed in the same passes, is the plain work of the same sizes
// that any load of the map does: the same files read through the file layer,
// the attribute cells' bytes copied, the ground's stored bytes (cells,
// surfaces, cell colours, the colour grid with lightmaps on) written and its
// heights' bytes read again, a zero-length sleep per model the thread builds,
// and a thread started and joined.
// Goal: CWorld::LoadMap at most 1.5 times its floor on the large map and 2.0
// times on the sample map (where the thread's start weighs most); the ratio
// to the file layer's read is printed beside it.
//
// Shared by the Wine and the native benchmark programs.
//   SceneBench [passes]    (default 7, at least 5)
#pragma once
#include "app/mode/Mode.h"
#include "engine/EngineSettings.h"
#include "engine/ResourceTypes.h"
#include "engine/math/Trig.h"
#include "engine/scene/Ground.h"
#include "game/World.h"
#include "platform/box/ModalBox.h"
#include "platform/file/Folder.h"
#include "platform/log/Trace.h"
#include "platform/thread/WorkerThread.h"
#include "platform/time/Clock.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include "app/startup/WindowMakers.h"
#include "res/format/GatFormat.h"
#include "res/format/GndFormat.h"
#include "res/format/RsmFormat.h"
#include "session/Session.h"
#include "tests/support/NamingMode.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/writers/SampleActors.h"
#include "tools/writers/SampleMapWriter.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace scene_bench {

// The window manager's message that hands the load percentage to its loading window.
constexpr int kWindowMgrLoadPercent = 4;

// The floor's plain work: its sizes, from the map's files and its first load, and the storage it works on,
// kept from pass to pass as the load keeps its own.
struct Floor {
    std::size_t attrBytes = 0, groundBytes = 0, heightBytes = 0, deferred = 0;
    std::vector<std::uint8_t> attrIn, attrOut, ground;
    std::uint8_t mark = 0;
};

struct BenchMap {
    const char* title;
    SampleMapLayout layout;
    SampleMapFiles files;
    std::vector<std::string> read;  // the files the load reads, as the file layer names them
    double megabytes = 0;
    std::size_t models = 0, redraws = 0;
    Floor floor;
};

// The pictures the ground file and the model files name: the load reads them through the texture manager.
inline std::set<std::string> NamedTextures(const SampleMapFiles& files) {
    std::set<std::string> names;
    const auto add = [&](std::string_view name) { names.insert("texture\\" + std::string(name)); };
    for (const auto& f : files.files) {
        if (f.first == files.gnd) {
            GndFileView ground;
            if (ground.Parse(f.second.data(), f.second.size()) == GndResult::Ok)
                for (std::string_view name : ground.textureNames) add(name.substr(0, name.find('\0')));
        } else if (f.first.find("model\\") == 0) {
            RsmFileData model;
            if (ParseRsm(f.second.data(), f.second.size(), model) == RsmResult::Ok)
                for (const std::string& name : model.textureNames) add(name);
        }
    }
    return names;
}

// The sprites of the user's character, which the load makes: its body and its head.
inline std::set<std::string> PlayerSprites() {
    char buffer[CSession::kPathSize];
    const int job = g_session.GetMountedJob(), sex = g_session.GetSex();
    int head = g_session.m_look[1];
    const std::string sprite = "sprite\\";
    return {sprite + g_session.GetBodyActPath(job, sex, buffer), sprite + g_session.GetBodySprPath(job, sex, buffer),
            sprite + g_session.GetHeadActPath(head, sex, buffer), sprite + g_session.GetHeadSprPath(head, sex, buffer)};
}

// Written through the file layer too, with the sample's actor sprites, which hold the user's character's.
inline bool WriteFiles(BenchMap& map) {
    map.files = MakeSampleMap(map.layout);
    const auto write = [&](const std::string& name, const std::vector<std::uint8_t>& bytes, bool read) {
        const std::string path = "data\\" + name;
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            MakeFolder(path.substr(0, at).c_str());
        CFile out;
        if (!out.Open(path.c_str(), CFile::kWrite) ||
            !out.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) {
            std::fprintf(stderr, "SceneBench: cannot write %s\n", path.c_str());
            return false;
        }
        if (read) {
            map.read.push_back(name);
            map.megabytes += static_cast<double>(bytes.size()) / (1024.0 * 1024.0);
        }
        return true;
    };
    // Of the pictures, the load reads those the ground and the models name (the water's are read when it is
    // drawn, the minimap's by its window); the sounds are the sound's.
    const std::set<std::string> textures = NamedTextures(map.files);
    for (const auto& f : map.files.files) {
        const bool read = f.first.find("texture") != 0 ? f.first.find("wav") != 0 : textures.count(f.first) != 0;
        if (!write(f.first, f.second, read)) return false;
    }
    std::set<std::string> player = PlayerSprites();
    for (const auto& f : MakeSampleActorFiles())
        if (!write(f.first, f.second, player.erase(f.first) != 0)) return false;
    for (const std::string& name : player) std::fprintf(stderr, "SceneBench: no sample sprite %s\n", name.c_str());
    return player.empty();
}

inline volatile std::uint32_t g_sink;

// The file layer's road of the resource manager: each file opened and read
// whole, every byte passing through the processor once (a mapped file's pages
// are only read when touched).
inline bool ReadWhole(const std::vector<std::string>& names) {
    std::uint32_t sum = 0;
    for (const std::string& n : names) {
        CFile file;
        if (!file.Open(n.c_str(), CFile::kRead) || !file.GetBuffer()) return false;
        const std::uint8_t* bytes = file.GetBuffer();
        for (std::uint32_t i = 0; i < file.GetSize(); ++i) sum += bytes[i];
    }
    g_sink = g_sink + sum;
    return true;
}

// The floor's sizes from the map's ground and attribute files: the cells and surfaces a ground stores (as the
// ground's own records hold them), its cells' colours, and its colour grid when lightmaps are on.
inline bool SizeFloor(BenchMap& map) {
    Floor& f = map.floor;
    for (const auto& file : map.files.files) {
        if (file.first == map.files.gnd) {
            GndFileView ground;
            if (ground.Parse(file.second.data(), file.second.size()) != GndResult::Ok) return false;
            const std::size_t cells = static_cast<std::size_t>(ground.width) * static_cast<std::size_t>(ground.height);
            f.groundBytes = cells * (sizeof(GroundCell) + 3) +
                            static_cast<std::size_t>(ground.surfaceCount) * sizeof(GroundSurface);
            if (GetEngineSettings().isLightmap) f.groundBytes += cells * 12 * sizeof(float);
            f.heightBytes = cells * 4 * sizeof(float);
        } else if (file.first == map.files.gat) {
            GatFileData attr;
            if (ParseGat(file.second.data(), file.second.size(), attr) != GatResult::Ok) return false;
            f.attrBytes = attr.cells.size() * sizeof(GatCell);
        }
    }
    f.attrIn.assign(f.attrBytes, 1);
    f.attrOut.assign(f.attrBytes, 0);
    f.ground.assign(std::max(f.groundBytes, f.heightBytes), 0);
    return f.groundBytes > 0 && f.attrBytes > 0;
}

inline void NoWork(void*) {}

// The floor: the files through the file layer, then the plain work of the load's sizes.
inline bool RunFloor(BenchMap& map) {
    if (!ReadWhole(map.read)) return false;
    Floor& f = map.floor;
    std::memcpy(f.attrOut.data(), f.attrIn.data(), f.attrBytes);
    std::memset(f.ground.data(), ++f.mark, f.groundBytes);
    std::uint32_t sum = f.attrOut[f.attrBytes / 2];
    for (std::size_t i = 0; i + 4 <= f.heightBytes; i += 4) {
        std::uint32_t word;
        std::memcpy(&word, f.ground.data() + i, 4);
        sum += word;
    }
    for (std::size_t k = 0; k < f.deferred; ++k) SleepMs(0);
    void* thread = StartWorkerThread(NoWork, nullptr);
    if (!thread) return false;
    JoinWorkerThread(thread);
    g_sink = g_sink + sum;
    return true;
}

// The whole load: LoadMap, then the thread's models handed to the scene graph by Process, as the game's
// frames hand them over while the thread builds them (the wait zeroes the pending count, so it comes last).
// Every model of the benchmark's maps builds: a load whose deferred models do not all arrive within a
// minute fails.
inline bool LoadWorld(CWorld& world, BenchMap& map) {
    world.LoadMap();
    if (!world.GetGround() || !world.m_player) return false;
    // Without a thread the load built them all itself and emptied the queue: the pending count holds them.
    map.floor.deferred = std::max(world.m_deferred.size(), static_cast<std::size_t>(world.m_pending.load()));
    const std::size_t all = static_cast<std::size_t>(world.m_handedOver) + map.floor.deferred;
    const auto start = std::chrono::steady_clock::now();
    while (static_cast<std::size_t>(world.m_handedOver) < all && BenchSeconds(start) < 60) {
        const int before = world.m_handedOver;
        world.Process();
        // Nothing arrived: the processor goes to the model thread, as its higher priority gives it on Windows
        // (the native build has no priorities, and on one processor a spinning loop would starve the thread).
        if (world.m_handedOver == before) SleepMs(0);
    }
    const bool arrived = static_cast<std::size_t>(world.m_handedOver) == all;
    world.WaitForModelThread();
    map.models = world.m_models.size();
    if (!arrived) std::fprintf(stderr, "%zu of %zu models reached the scene graph\n", map.models, all);
    return arrived && map.models > 0;
}

// What the loading window costs: one percentage message and redraw per new percentage of the models.
inline std::size_t Redraws(std::size_t models) {
    std::size_t count = 0;
    int last = -1;
    for (std::size_t k = 1; k <= models; ++k) {
        const int percent = static_cast<int>(100 * k / models);
        if (percent != last) last = percent, ++count;
    }
    return count;
}

inline void RedrawLoadingWindow(std::size_t models) {
    int last = -1;
    for (std::size_t k = 1; k <= models; ++k) {
        const int percent = static_cast<int>(100 * k / models);
        if (percent == last) continue;
        last = percent;
        windowMgr.SendMsg(kWindowMgrLoadPercent, percent, 0, 0);
        windowMgr.DrawBackgroundBitmap();
        windowMgr.DrawWindows();
    }
}

// Times contender k's run with `after` outside the timing, the contenders taking turns to go first.
inline void RunPass(std::vector<BenchContender>& contenders, int pass, const std::vector<std::function<void()>>& after,
             std::vector<double>* first, bool& ok) {
    for (std::size_t k = 0; k < contenders.size() && ok; ++k) {
        const std::size_t at = (static_cast<std::size_t>(pass) + k) % contenders.size();
        const auto start = std::chrono::steady_clock::now();
        ok = contenders[at].run();
        const double spent = BenchSeconds(start);
        if (after[at]) after[at]();
        if (!ok) std::fprintf(stderr, "%s failed in pass %d\n", contenders[at].name.c_str(), pass + 1);
        if (first) (*first)[at] = spent;
        else contenders[at].seconds.push_back(spent);
    }
}

inline bool Measure(BenchMap& map, int passes, BenchGoals& goals, double goal) {
    if (!WriteFiles(map)) return false;
    if (!SizeFloor(map)) {
        std::fprintf(stderr, "SceneBench: cannot size the floor of %s\n", map.title);
        return false;
    }
    const int cellsX = map.layout.width * 2, cellsY = map.layout.height * 2;  // attribute cells
    NamingMode mode(map.files.rsw);
    CWorld world;
    world.m_owner = &mode;
    g_session.SetPlayerPosDir(cellsX / 2, cellsY / 2, 0);
    std::vector<BenchContender> contenders(4);
    contenders[0].name = "file layer";
    contenders[0].run = [&] { return ReadWhole(map.read); };
    contenders[1].name = "CWorld::LoadMap";
    contenders[1].run = [&] { return LoadWorld(world, map); };
    contenders[2].name = "loading window";
    contenders[2].run = [&] {
        if (!windowMgr.MakeWindow(WID_LOADING)) return false;
        RedrawLoadingWindow(map.models);
        windowMgr.DeleteWindow(WID_LOADING);
        return true;
    };
    contenders[3].name = "floor";
    contenders[3].run = [&] { return RunFloor(map); };
    // DeleteWindow leaves the loading window open (as the game mode's, which goes with the mode's other windows):
    // they are all removed after each window pass, or they would pile up and be redrawn by the later loads.
    const std::vector<std::function<void()>> after = {nullptr, [&] {
        world.Unload();
        CResMgr::GetInstance()->UnloadUnlocked();
    }, [] { windowMgr.RemoveAllWindows(); }, nullptr};
    // The first pass loads the map once before the window is timed, so the model count is known, and before
    // the floor, so the number of models the thread builds is known.
    std::vector<double> first(contenders.size());
    bool ok = true;
    RunPass(contenders, 1, after, &first, ok);
    for (int pass = 0; pass < passes && ok; ++pass) RunPass(contenders, pass, after, nullptr, ok);
    if (!ok) return false;
    map.redraws = Redraws(map.models);
    std::printf("\n%s: %d x %d ground cells, %zu model instances, %zu files of %.2f MB read by the load\n", map.title,
                map.layout.width, map.layout.height, map.models, map.read.size(), map.megabytes);
    std::printf("  first pass, ms: file layer %.2f, CWorld::LoadMap %.2f (%.2f times), loading window %.2f\n",
                first[0] * 1e3, first[1] * 1e3, first[1] / first[0], first[2] * 1e3);
    std::printf("  floor: %zu attribute bytes copied, %zu ground bytes written, %zu height bytes read, %zu sleeps\n",
                map.floor.attrBytes, map.floor.groundBytes, map.floor.heightBytes, map.floor.deferred);
    std::printf("  later passes, ms min / median / max:\n");
    for (const BenchContender& c : contenders) {
        std::vector<double> ms;
        for (double s : c.seconds) ms.push_back(s * 1e3);
        const BenchSpread s = Spread(ms);
        std::printf("    %-16s %9.2f / %9.2f / %9.2f", c.name.c_str(), s.min, s.median, s.max);
        const auto ratio = [&](std::size_t base, const char* name) {
            std::vector<double> r;
            for (std::size_t i = 0; i < c.seconds.size(); ++i) r.push_back(c.seconds[i] / contenders[base].seconds[i]);
            const BenchSpread q = Spread(r);
            std::printf("   time ratio to the %s %.2f / %.2f / %.2f", name, q.min, q.median, q.max);
        };
        if (&c != &contenders[0]) ratio(0, "file layer");
        if (&c == &contenders[1]) ratio(3, "floor");
        std::printf("\n");
    }
    std::printf("  loading window: %zu redraws a load (one per new percentage), timed apart\n", map.redraws);
    const std::string what = std::string(map.title) + ": CWorld::LoadMap / floor";
    std::vector<double> overFloor;
    for (std::size_t i = 0; i < contenders[1].seconds.size(); ++i)
        overFloor.push_back(contenders[1].seconds[i] / contenders[3].seconds[i]);
    goals.AtMost(what.c_str(), Spread(overFloor).median, goal);
    return true;
}

inline int Run(int argc, char** argv) {
    const int passes = argc > 1 ? std::max(5, std::atoi(argv[1])) : 7;
    RegisterResourceTypes();
    InitTrigTables();
    SetTraceSink([](const std::string&) {});
    SetModalBoxSink([](const ModalBoxRequest& box) {
        std::fprintf(stderr, "SceneBench: box [%s] %s\n", box.caption.c_str(), box.text.c_str());
        return 1;
    });
    g_session.InitJobSpriteTables();  // the user's character is made with the map
    RegisterWindowMakers();           // the loading window, as start-up makes it
    BenchMap sample{"sample map", {}, {}, {}};
    sample.layout.scenic = true;
    BenchMap large{"large map", {}, {}, {}};
    large.layout.width = large.layout.height = 300;
    large.layout.models = 1000;
    large.layout.name = "large";
    BenchGoals goals;
    std::printf("%d interleaved passes after the first of each map\n", passes);
    if (!Measure(sample, passes, goals, 2.0) || !Measure(large, passes, goals, 1.5)) return 1;
    return goals.Exit();
}

}  // namespace scene_bench
