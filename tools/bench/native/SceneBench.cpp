// Map loads against the file layer, built natively with optimisation, with the
// game tier's hooks connected as at start-up.
#include "app/startup/GameHooks.h"
#include "tools/bench/native/SceneBenchBody.h"

int main(int argc, char** argv) {
    ConnectGameHooks();
    return scene_bench::Run(argc, argv);
}
