// The game mode's frame on the native build's recording device (640 x 480),
// built with optimisation: the view's culling, sorting and faces of the
// ground, models, sprites and effects, the windows the game mode opens on a
// map (basic information and quick slots) and the scene handed to the
// device, on the worlds of WorldBenchSides.h with the sample map's user
// player and 0, 300 and 1,000 extra actors (or the counts given). The worlds
// take turns frame by frame; a world tick runs untimed between two of a
// world's frames, so every frame draws a world that moved. Prints
// milliseconds per frame as min / median / max and what the actors add.
// Goal: 300 extra actors add at most 4 ms to the median frame.
//   FrameBench [extra actors ...]
#include "tools/bench/native/WorldBenchSides.h"

#include "app/startup/WindowMakers.h"
#include "engine/device/3dDevice.h"
#include "engine/render/TexMgr.h"
#include "engine/render/host/DrawRecorder.h"
#include "res/core/ResMgr.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace world_bench;

namespace {

constexpr int kFrames = 150;
constexpr int kWidth = 640, kHeight = 480;

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) >= 0 && argv[i][0] >= '0' && argv[i][0] <= '9') sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {0, 300, 1000};
    for (int n : {0, 300})
        if (std::find(sizes.begin(), sizes.end(), n) == sizes.end()) sizes.push_back(n);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

    if (!Start()) return 1;
    // The silent window of the native device is any handle that is not null.
    static char window;
    const std::uint8_t hardware[16] = {};
    if (g_3dDevice.Init(reinterpret_cast<HWND__*>(&window), nullptr, hardware, kWidth, kHeight, 32, 0,
                        DEVICE_BACKBUFFER) < 0)
        return 1;
    g_renderer = g_3dDevice.CreateRenderer();
    windowMgr.SetScreenSize(kWidth, kHeight);
    windowMgr.SetModalBoxMaker([](const char*, int, int, std::uint32_t, const char*) -> UIWindow* { return nullptr; });
    int result = 1;
    {
        BenchGameMode mode;
        const std::vector<int> effectIds = EndingPrimitiveEffectIds(mode);
        bool ok = !effectIds.empty();
        if (!ok) std::fprintf(stderr, "FrameBench: no effect id spawns primitives and ends\n");
        RegisterWindowMakers();  // as start-up registers them: the two windows drawn in every frame
        windowMgr.MakeWindow(WID_BASICINFO);
        windowMgr.MakeWindow(WID_QUICKSLOT);
        std::vector<std::unique_ptr<Side>> sides;
        for (std::size_t i = 0; i < sizes.size() && ok; ++i) {
            sides.push_back(std::make_unique<Side>(mode, sizes[i], 20261218 + static_cast<std::uint32_t>(i)));
            ok = sides.back()->Setup(effectIds);
        }
        std::vector<BenchContender> contenders;
        for (std::size_t i = 0; i < sides.size() && ok; ++i) {
            Side* side = sides[i].get();
            contenders.push_back({std::to_string(sizes[i]) + " extra actors", [side] {
                side->Enter();
                const bool done = side->Frame();
                side->Leave();
                return done;
            }, {}});
        }
        // The frames, each world ticked between two of its frames outside the timing.
        for (int frame = 0; frame < kFrames && ok; ++frame) {
            for (std::size_t k = 0; k < contenders.size() && ok; ++k) {
                const std::size_t at = (static_cast<std::size_t>(frame) + k) % contenders.size();
                const auto start = std::chrono::steady_clock::now();
                ok = contenders[at].run();
                contenders[at].seconds.push_back(BenchSeconds(start));
                sides[at]->Enter();
                ok = ok && sides[at]->Tick();
                sides[at]->Leave();
            }
        }
        if (ok) {
            std::printf("the game mode's frame on %s at %d x %d, the recording device, %d interleaved frames\n",
                        kMapName, kWidth, kHeight, kFrames);
            std::size_t none = 0, three = 0;
            for (std::size_t i = 0; i < sizes.size(); ++i) {
                const BenchSpread t = Spread(contenders[i].seconds);
                std::printf("  %-18s %8.2f / %8.2f / %8.2f ms\n", contenders[i].name.c_str(), t.min * 1e3,
                            t.median * 1e3, t.max * 1e3);
                if (sizes[i] == 0) none = i;
                if (sizes[i] == 300) three = i;
            }
            const DrawCounts& drawn = CDrawRecorder::Totals();
            std::printf("  drawn in all: %u scenes, %u primitives, %u texture changes\n", drawn.scenes,
                        drawn.primitives, drawn.textureChanges);
            BenchGoals goals;
            const double added =
                (Spread(contenders[three].seconds).median - Spread(contenders[none].seconds).median) * 1e3;
            goals.AtMost("300 extra actors: frame time added", added, 4.0, " ms");
            result = goals.Exit();
        }
        sides.clear();
        windowMgr.RemoveAllWindows();
        mode.DisconnectActorHost();
        mode.m_world->Unload();
    }
    CResMgr::GetInstance()->UnloadAll();
    g_texMgr.DeleteAll();
    g_3dDevice.DestroyRenderer(g_renderer);
    g_renderer = nullptr;
    g_3dDevice.Exit();
    Finish();
    return result;
}
