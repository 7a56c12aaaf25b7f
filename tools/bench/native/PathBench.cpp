// Path searches against a breadth-first search, built natively with optimisation.
#include "tools/bench/native/PathBenchBody.h"

int main(int argc, char** argv) { return path_bench::Run(argc, argv); }
