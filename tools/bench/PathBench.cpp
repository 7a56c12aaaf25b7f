// Path searches against a breadth-first search under Wine; the same program as
// tools/bench/native/PathBench.cpp, which measures them without Wine.
#include "tools/bench/native/PathBenchBody.h"

int main(int argc, char** argv) { return path_bench::Run(argc, argv); }
