// One logic tick of the game mode's world, built natively with optimisation,
// at several sizes in one run (default 300 and 1,000 actors; any sizes as
// arguments, 300 always among them), in the worlds of WorldBenchSides.h. The
// timed tick is the game mode's world work of one 16 ms tick: the server's
// orders (moves with their path search, attacks, relaunched effects), the
// world's Process, the water and the camera; the benchmark's own bookkeeping
// (which kept effects still live, the counts it reports) is taken off. The
// worlds take turns of 25 ticks in rounds: each round runs the 300-actor world
// and then every other size, and one more 300-actor turn closes the last, so
// every other turn lies between two 300-actor turns. A few rounds go first
// untimed. Then the 300-actor world runs turns with the time of each object
// kind summed, so the heaviest steps can be named. Prints microseconds per
// tick (a turn's mean) as min / median / max and as a share of the 16 ms tick.
// Goals: 300 actors at most 10 % of 16 ms (median of its turns); 1,000 actors
// at most 3.5 times the 300-actor tick: the median over the rounds of each
// 1,000-actor turn over the mean of the 300-actor turns just before and just
// after it. On a busy machine a turn's time swings by a quarter or more, and
// partly together with its neighbours' (the processor's clock, the other
// programs' share of the caches): a ratio to the neighbours on both sides
// follows such a drift, and many rounds keep the median off a few lucky or
// unlucky ones. The native memory device is started, as a player's client has
// its device: the effects' textures are made once and kept, not read again on
// every request.
//   WorldTickBench [actors ...]
#include "tools/bench/native/WorldBenchSides.h"

#include "engine/device/3dDevice.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace world_bench;

namespace {

constexpr int kReferenceActors = 300;
// The worlds take turns a run of ticks each: a player's client keeps one
// world, and worlds swapped every tick would each find the other's data in
// the processor's caches.
constexpr int kTicksPerTurn = 25;
constexpr int kWarmRounds = 4;
constexpr int kRounds = 100;
constexpr int kKindTurns = 20;

// One turn of a side, its time added to c.seconds as the mean of its ticks (timed only); false when a
// tick failed.
bool Turn(Side& side, bool byKind, BenchContender& c, bool timed) {
    const auto start = std::chrono::steady_clock::now();
    side.Enter();
    bool done = true;
    for (int t = 0; t < kTicksPerTurn && done; ++t) done = byKind ? side.SplitTick() : side.Tick();
    side.Leave();
    const double spent = BenchSeconds(start) - side.TakeBookkeeping();
    if (!done)
        std::fprintf(stderr, "%s failed\n", c.name.c_str());
    else if (timed)
        c.seconds.push_back(spent / kTicksPerTurn);
    return done;
}

// Each round's turn of contender k over the mean of the reference's turns of that round and the next.
std::vector<double> BracketedRatios(const std::vector<BenchContender>& contenders, std::size_t reference,
                                    std::size_t k) {
    std::vector<double> ratios;
    const std::vector<double>& ref = contenders[reference].seconds;
    for (std::size_t r = 0; r < contenders[k].seconds.size() && r + 1 < ref.size(); ++r)
        ratios.push_back(contenders[k].seconds[r] / ((ref[r] + ref[r + 1]) / 2));
    return ratios;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<int> sizes;
    for (int i = 1; i < argc; ++i)
        if (std::atoi(argv[i]) > 0) sizes.push_back(std::atoi(argv[i]));
    if (sizes.empty()) sizes = {kReferenceActors, 1000};
    if (std::find(sizes.begin(), sizes.end(), kReferenceActors) == sizes.end())
        sizes.insert(sizes.begin(), kReferenceActors);
    std::sort(sizes.begin(), sizes.end());
    sizes.erase(std::unique(sizes.begin(), sizes.end()), sizes.end());

    if (!Start()) return 1;
    // The silent window of the native device is any handle that is not null.
    static char window;
    const std::uint8_t hardware[16] = {};
    if (g_3dDevice.Init(reinterpret_cast<HWND__*>(&window), nullptr, hardware, 640, 480, 32, 0, DEVICE_BACKBUFFER) <
        0) {
        std::fprintf(stderr, "WorldTickBench: the native device did not start\n");
        return 1;
    }
    int result = 1;
    {
        BenchGameMode mode;
        const std::vector<int> effectIds = EndingPrimitiveEffectIds(mode);
        std::vector<std::unique_ptr<Side>> sides;
        bool ok = !effectIds.empty();
        if (!ok) std::fprintf(stderr, "WorldTickBench: no effect id spawns primitives and ends\n");
        for (std::size_t i = 0; i < sizes.size() && ok; ++i) {
            sides.push_back(std::make_unique<Side>(mode, sizes[i], 20261217 + static_cast<std::uint32_t>(i)));
            ok = sides.back()->Setup(effectIds);
        }
        // One contender per size, and the reference size timed by object kind.
        std::vector<BenchContender> contenders;
        std::size_t reference = 0;
        for (std::size_t i = 0; i < sides.size() && ok; ++i) {
            if (sizes[i] == kReferenceActors) reference = i;
            contenders.push_back({std::to_string(sizes[i]) + " actors", {}, {}, {}, {}});
        }
        BenchContender byKind{"by object kind", {}, {}, {}, {}};
        // Rounds: the reference first, then the other sizes; the reference's turn after the last round closes it.
        for (int round = 0; round < kWarmRounds + kRounds && ok; ++round) {
            const bool timed = round >= kWarmRounds;
            if (round == kWarmRounds)
                for (auto& side : sides) side->ClearFigures();
            ok = Turn(*sides[reference], false, contenders[reference], timed);
            for (std::size_t i = 0; i < sides.size() && ok; ++i)
                if (i != reference) ok = Turn(*sides[i], false, contenders[i], timed);
        }
        if (ok) ok = Turn(*sides[reference], false, contenders[reference], true);
        for (int turn = 0; turn < kKindTurns && ok; ++turn) ok = Turn(*sides[reference], true, byKind, true);
        if (ok) {
            std::printf(
                "the game mode's world tick on %s, %d kept effects of %zu ids that spawn primitives and end, "
                "%d rounds of turns of %d ticks a world after %d untimed (figures per tick: the mean of a "
                "turn)\n",
                kMapName, kEffects, effectIds.size(), kRounds, kTicksPerTurn, kWarmRounds);
            for (std::size_t i = 0; i < sides.size(); ++i) sides[i]->Report(contenders[i]);
            sides[reference]->Report(byKind);
            if (g_boxes) std::printf("note: %d message boxes answered at once\n", g_boxes);
            BenchGoals goals;
            const double ref = Spread(contenders[reference].seconds).median;
            goals.AtMost("300 actors: tick / 16 ms", ref * 1e6 / kTickUs * 100, 10.0, " %");
            for (std::size_t i = 0; i < sides.size(); ++i) {
                if (sizes[i] <= kReferenceActors) continue;
                const std::string what = std::to_string(sizes[i]) + " actors: tick / 300-actor tick";
                const BenchSpread ratio = Spread(BracketedRatios(contenders, reference, i));
                std::printf("%s, by round: min / median / max %.2f / %.2f / %.2f\n", what.c_str(), ratio.min,
                            ratio.median, ratio.max);
                if (sizes[i] == 1000) goals.AtMost(what.c_str(), ratio.median, 3.5);
            }
            result = goals.Exit();
        }
        sides.clear();
        mode.DisconnectActorHost();
        mode.m_world->Unload();
    }
    Finish();
    g_3dDevice.Exit();
    return result;
}
