// Map loads against the file layer, built natively with optimisation.
#include "tools/bench/native/SceneBenchBody.h"

int main(int argc, char** argv) { return scene_bench::Run(argc, argv); }
