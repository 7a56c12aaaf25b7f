// Throughput of the cipher and hash routines under Wine; the same program as
// tools/bench/native/CipherBench.cpp, which measures them without Wine.
#include "tools/bench/native/CipherBenchBody.h"

int main(int argc, char** argv) { return cipher_bench::Run(argc, argv); }
