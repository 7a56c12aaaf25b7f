// Map loads against the file layer under Wine, with the layers' hooks
// connected as at start-up; the same program as
// tools/bench/native/SceneBench.cpp, which measures them without Wine.
#include "app/startup/LayerHooks.h"
#include "tools/bench/native/SceneBenchBody.h"

int main(int argc, char** argv) {
    ConnectLayerHooks();
    return scene_bench::Run(argc, argv);
}
