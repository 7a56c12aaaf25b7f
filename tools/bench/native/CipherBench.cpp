// Throughput of the cipher and hash routines, built natively with optimisation.
#include "tools/bench/native/CipherBenchBody.h"

int main(int argc, char** argv) { return cipher_bench::Run(argc, argv); }
