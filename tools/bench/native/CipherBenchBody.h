// Throughput of the cipher, hash and keystream routines over one buffer, and
// the rate of their key set-ups; AES-128 in ECB (CRijndael) is the baseline
// of both tables. Shared by the native and the Wine benchmark programs.
// Goal: every data routine runs at least at AES-128's rate (the key set-ups,
// once per connection, are listed without one).
//   CipherBench [kilobytes per pass, default 1024] [passes, default 5, at least 5]
#pragma once
#include "net/Rijndael.h"
#include "net/cipher/Cast128.h"
#include "net/cipher/Crypton.h"
#include "net/cipher/Feal8.h"
#include "net/cipher/MacGuffin.h"
#include "net/cipher/Misty1.h"
#include "net/cipher/PermCipher.h"
#include "net/cipher/Rmd128.h"
#include "net/cipher/Safer.h"
#include "net/cipher/Seal.h"
#include "net/cipher/SeededScrambler.h"
#include "net/cipher/Snefru.h"
#include "net/cipher/Tiger.h"
#include "net/cipher/ValueEncryptor.h"
#include "tools/bench/native/BenchPasses.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace cipher_bench {

// Keeps results alive so the optimiser cannot drop the work.
inline volatile std::uint32_t g_sink;

// Folds the bytes into one 32-bit number, x * 31 + byte (bytes 1 and 2 give 33), so the result
// depends on each of them; the unsigned arithmetic simply wraps.
inline void Sink(const void* p, std::size_t n) {
    std::uint32_t x = 0;
    const auto* b = static_cast<const std::uint8_t*>(p);
    for (std::size_t i = 0; i < n; ++i) x = x * 31 + b[i];
    // The volatile read and write must really happen, so the sum and the bytes it was made from
    // have to be computed.
    g_sink = g_sink + x;
}

// Runs one routine over the buffer in blocks of blockSize bytes.
template <typename Step>
BenchContender OverBlocks(const char* name, std::vector<std::uint8_t>& buffer, std::size_t blockSize, Step step) {
    // The lambda copies blockSize and step but refers to the buffer, which must outlive the
    // contender. The trailing {} is the empty list of times; step and untimed stay unset, so the
    // pass is charged its full time.
    return {name, [&buffer, blockSize, step] {
        // Works in place without resetting the buffer, so a routine starts from what the one
        // before it left. A tail shorter than a block would be skipped.
        for (std::size_t at = 0; at + blockSize <= buffer.size(); at += blockSize) step(buffer.data() + at);
        Sink(buffer.data(), 64);
        return true;
    }, {}};
}

inline int Run(int argc, char** argv) {
    const long kb = argc > 1 ? std::atol(argv[1]) : 1024;
    // Text that is no number reads as 0 and, like 3, is raised to 5; 9 stays 9.
    const int passes = std::max(5, argc > 2 ? std::atoi(argv[2]) : 5);
    // Must precede the cast to size_t below, which would turn a negative count into a huge size.
    // Exit code 2 keeps a bad argument apart from 1, a failed pass or missed goal.
    if (kb <= 0) return 2;
    // A multiple of 1024 bytes, so the block sizes used below (4, 8, 16 and 64) divide it and each
    // contender covers the same amount of data.
    std::vector<std::uint8_t> buffer(static_cast<std::size_t>(kb) * 1024);
    // A fixed pattern that wraps at 256 (7, 138, 13, ...), so runs start from the same data.
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = static_cast<std::uint8_t>(i * 131 + 7);
    std::uint8_t key[32];
    for (int i = 0; i < 32; ++i) key[i] = static_cast<std::uint8_t>(i * 37 + 1);
    std::uint32_t keyWords[8];
    std::memcpy(keyWords, key, sizeof keyWords);

    CRijndael aes;
    aes.Init(key, key + 16, 16, 16);
    // Done once here; the timed SAFER set-up in the second table covers the key expansion alone.
    SaferInitTables();
    std::uint8_t safer[kSaferScheduleSize];
    SaferExpandKey(key, key + 8, 8, true, safer);
    Cast128Key cast;
    Cast128SetKey(&cast, key, 16);
    MacGuffinKey mcg;
    MacGuffinSetKey(key, &mcg);
    Misty1Key misty;
    Misty1SetKey(&misty, keyWords);
    auto perm4 = std::make_unique<PermCipherKey>();
    auto perm8 = std::make_unique<PermCipherKey>();
    // The last argument, 4 or 8, matches the block size each key is used with below.
    PermCipherSetKey(key, 16, perm4.get(), 4);
    PermCipherSetKey(key, 16, perm8.get(), 8);
    auto seal = std::make_unique<SealContext>();
    SealSetKey(seal.get(), key);

    // The lambdas refer to the key objects above, so these contenders are valid only while Run is
    // active.
    std::vector<BenchContender> data;
    // Has to stay first: the printed ratios and MedianRateRatio divide by the times of contender
    // 0.
    data.push_back(OverBlocks("AES-128 ECB", buffer, 16, [&aes](std::uint8_t* b) { aes.EncryptBlock(b, b); }));
    data.push_back(OverBlocks("MacGuffin", buffer, 8, [&mcg](std::uint8_t* b) { MacGuffinEncrypt(b, &mcg); }));
    data.push_back(OverBlocks("SAFER SK-128/8", buffer, 8, [&safer](std::uint8_t* b) { SaferEncrypt(b, safer, b); }));
    data.push_back(OverBlocks("CAST-128 struct", buffer, 8, [&cast](std::uint8_t* b) { Cast128Encrypt(&cast, b, b); }));
    // The routine works on 32-bit words, so the block is copied out and back; both copies count in
    // its time.
    data.push_back(OverBlocks("CRYPTON encrypt", buffer, 16, [](std::uint8_t* b) {
        std::uint32_t w[4];
        std::memcpy(w, b, 16);
        CryptonEncrypt(w, w);
        std::memcpy(b, w, 16);
    }));
    data.push_back(OverBlocks("CRYPTON decrypt", buffer, 16, [](std::uint8_t* b) {
        std::uint32_t w[4];
        std::memcpy(w, b, 16);
        CryptonDecrypt(w, w);
        std::memcpy(b, w, 16);
    }));
    data.push_back(OverBlocks("FEAL-8", buffer, 8, [](std::uint8_t* b) { Feal8Encrypt(b, b); }));
    data.push_back(OverBlocks("MISTY1 struct", buffer, 8, [&misty](std::uint8_t* b) {
        std::uint32_t w[2];
        std::memcpy(w, b, 8);
        Misty1Encrypt(&misty, w, w);
        std::memcpy(b, w, 8);
    }));
    data.push_back(OverBlocks("perm cipher 4", buffer, 4, [&perm4](std::uint8_t* b) { PermCipherEncrypt(b, perm4.get()); }));
    data.push_back(OverBlocks("perm cipher 8", buffer, 8, [&perm8](std::uint8_t* b) { PermCipherEncrypt(b, perm8.get()); }));
    // Compresses 64 bytes into 16, which overwrite the front of the block; the other 48 stay as
    // they were. The rate counts the 64 bytes read.
    data.push_back(OverBlocks("Snefru struct", buffer, 64, [](std::uint8_t* b) {
        std::uint32_t w[16], out[4];
        std::memcpy(w, b, 64);
        SnefruCompress(out, w);
        std::memcpy(b, out, 16);
    }));
    data.push_back(OverBlocks("Snefru fast", buffer, 64, [](std::uint8_t* b) {
        std::uint32_t w[16], out[4];
        std::memcpy(w, b, 64);
        SnefruCompressFast(out, w);
        std::memcpy(b, out, 16);
    }));
    // Hashes without changing the buffer, so the next contender finds it as it was.
    data.push_back({"RIPEMD-128", [&buffer] {
        std::uint32_t state[4], w[16];
        Rmd128Init(state);
        // Rounds down to full 64-byte blocks: 1048576 bytes make 16384 compressions. What follows
        // them, here nothing, goes to Rmd128Finish with the total length.
        const std::size_t whole = buffer.size() / 64 * 64;
        for (std::size_t at = 0; at < whole; at += 64) {
            std::memcpy(w, buffer.data() + at, 64);
            Rmd128Compress(state, w);
        }
        Rmd128Finish(state, buffer.data() + whole, static_cast<std::uint32_t>(buffer.size()), 0);
        Sink(state, sizeof state);
        return true;
    }, {}});
    data.push_back({"Tiger struct", [&buffer] {
        std::uint64_t r[3];
        TigerHash(buffer.data(), static_cast<std::uint32_t>(buffer.size()), r);
        Sink(r, sizeof r);
        return true;
    }, {}});
    data.push_back({"SEAL keystream", [&buffer, &seal] {
        // Back to counter 0 in each pass, so that passes do the same work.
        SealSetCounter(seal.get(), 0);
        // The length is given in 32-bit words: 262144 for the default buffer.
        SealEncryptWords(seal.get(), reinterpret_cast<std::uint32_t*>(buffer.data()),
                         static_cast<int>(buffer.size() / 4));
        Sink(buffer.data(), 64);
        return true;
    }, {}});
    // Hands over the first 4 bytes of the block as the value, while the rate counts 16 per call.
    data.push_back(OverBlocks("value encryptor", buffer, 16, [](std::uint8_t* b) {
        std::uint32_t v;
        std::memcpy(&v, b, 4);
        EncryptValueBlock(v, b);
    }));
    data.push_back(OverBlocks("seeded scrambler", buffer, 8, [](std::uint8_t* b) {
        // Built anew for each block, so its construction is part of the measured time.
        SeededScrambler s;
        std::uint32_t a, v;
        std::memcpy(&a, b, 4);
        std::memcpy(&v, b + 4, 4);
        v = s.Seed(a, static_cast<std::int32_t>(v));
        std::memcpy(b + 4, &v, 4);
    }));
    if (!RunBenchPasses(data, passes)) return 1;
    std::printf("Data routines over %ld KB per pass (the value encryptor and the scrambler take 16 and 8 bytes per "
                "call)\n", kb);
    // The amount is in units of 1024 * 1024 bytes: the default 1024 KB is 1.0, and a pass of 4 ms
    // prints as 250 MB/s.
    PrintBenchPasses(data, static_cast<double>(buffer.size()) / (1024.0 * 1024.0), "MB");
    BenchGoals goals;
    // Starts at 1 because the baseline would only meet itself. The ratio is baseline time over
    // contender time: 1 ms against 1.25 ms gives 0.8 and misses the goal, 1 ms against 0.5 ms
    // gives 2.0 and meets it.
    for (std::size_t k = 1; k < data.size(); ++k)
        goals.AtLeast((data[k].name + " rate / AES-128 ECB").c_str(), MedianRateRatio(data, k), 1.0);

    // One set-up is short against the clock's overhead, so a pass repeats it.
    const int setups = 200;
    // These write into the same key objects the first table used, which is finished by now.
    std::vector<BenchContender> keys;
    keys.push_back({"AES-128", [&] {
        for (int i = 0; i < setups; ++i) aes.Init(key, key + 16, 16, 16);
        return true;
    }, {}});
    keys.push_back({"MacGuffin", [&] {
        for (int i = 0; i < setups; ++i) MacGuffinSetKey(key, &mcg);
        return true;
    }, {}});
    keys.push_back({"SAFER SK-128/8", [&] {
        for (int i = 0; i < setups; ++i) SaferExpandKey(key, key + 8, 8, true, safer);
        return true;
    }, {}});
    keys.push_back({"CAST-128 struct", [&] {
        for (int i = 0; i < setups; ++i) Cast128SetKey(&cast, key, 16);
        return true;
    }, {}});
    keys.push_back({"CRYPTON", [&] {
        // The 256 is a length in bits, the eight 32-bit words of keyWords.
        for (int i = 0; i < setups; ++i) CryptonSetKey(keyWords, 256);
        return true;
    }, {}});
    keys.push_back({"FEAL-8", [&] {
        for (int i = 0; i < setups; ++i) Feal8SetKey(key);
        return true;
    }, {}});
    keys.push_back({"MISTY1 struct", [&] {
        for (int i = 0; i < setups; ++i) Misty1SetKey(&misty, keyWords);
        return true;
    }, {}});
    keys.push_back({"perm cipher 8", [&] {
        for (int i = 0; i < setups; ++i) PermCipherSetKey(key, 16, perm8.get(), 8);
        return true;
    }, {}});
    keys.push_back({"SEAL", [&] {
        for (int i = 0; i < setups; ++i) SealSetKey(seal.get(), key);
        return true;
    }, {}});
    if (!RunBenchPasses(keys, passes)) return 1;
    std::printf("\nKey set-ups, %d per pass\n", setups);
    // Thousands of set-ups per pass, 0.2 here; the division must be in floating point, as 200 /
    // 1000 in integers would be 0.
    PrintBenchPasses(keys, setups / 1000.0, "k set-ups");
    // Reports the goals of the data table alone, since the key set-ups added none.
    return goals.Exit();
}

}  // namespace cipher_bench
