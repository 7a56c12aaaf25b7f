// The archive benchmarks' common part (Windows and native): a generated archive
// of over 200 MB with entries of 256 KB to 3.25 MB in every cipher mode, the
// plain zlib streams of its entries deciphered ahead of time, and the passes
// that compare uncompress of those streams with CArchive::ReadEntry entry by
// entry, in alternation. Goal: every road of the program reads at least 0.9
// times the rate of plain uncompress.
#pragma once
#include "res/file/Archive.h"
#include "res/file/ArchiveFormat.h"
#include "res/file/DataSource.h"
#include "res/file/EntryCipher.h"
#include "tools/bench/native/BenchPasses.h"
#include "tools/writers/ArchiveWriter.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace ArchiveBenchData {

// Bytes with skewed frequencies and a quarter of random bytes: deflate packs
// them to about 82 % of their size.
inline std::string Content(std::size_t n, std::mt19937& rng) {
    static const std::string alphabet = "eeeeeeeetttttaaaooiinnsshrdlcumwfgypbvkjxqz    ..,,00112233445566778899";
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t r = rng();
        s[i] = (r & 3) ? alphabet[(r >> 8) % alphabet.size()] : static_cast<char>(r >> 24);
    }
    return s;
}

// Writes the archive to path; false when it cannot be written.
inline bool WriteArchive(const std::string& path) {
    std::mt19937 rng(7);
    ArchiveWriter writer(0x200);
    const std::uint8_t flags[] = {ArchiveWriter::kCompress, ArchiveWriter::kCompress | ArchiveWriter::kMixed,
                                  ArchiveWriter::kCompress | ArchiveWriter::kFirstBlocks};
    std::uint64_t unpacked = 0;
    for (int i = 0; unpacked < (360ull << 20); ++i) {
        const std::size_t n = (256u << 10) + rng() % (3u << 20);
        writer.Add("data\\bench\\entry" + std::to_string(i) + ".bin", Content(n, rng), flags[i % 3]);
        unpacked += n;
    }
    std::printf("writing %u entries (%.0f MB unpacked) to %s ...\n", static_cast<unsigned>(writer.Count()),
                unpacked / 1048576.0, path.c_str());
    return writer.WriteFile(path);
}

// Each entry's zlib stream as plain bytes in memory, in the order of entries.
inline std::vector<std::vector<std::uint8_t>> PlainStreams(CDataSource& source,
                                                           const std::vector<ArchiveEntry>& entries) {
    std::vector<std::vector<std::uint8_t>> streams;
    for (const ArchiveEntry& e : entries) {
        const std::uint64_t at = ArchiveFormat::kHeaderSize + std::uint64_t{e.dataOffset};
        const std::uint8_t* stored = source.GetData(at, e.storedSize);
        if (!stored) return {};
        std::vector<std::uint8_t> s(stored, stored + e.storedSize);
        if (e.flags & ArchiveFormat::kMixedCipher)
            EntryCipher::DecipherMixed(s.data(), s.size(), EntryCipher::CycleOf(e.packedSize));
        else if (e.flags & ArchiveFormat::kFirstBlocksCipher)
            EntryCipher::DecipherFirstBlocks(s.data(), s.size());
        s.resize(e.packedSize);
        streams.push_back(std::move(s));
    }
    return streams;
}

inline double UnpackedMegabytes(const std::vector<ArchiveEntry>& entries) {
    double bytes = 0;
    for (const ArchiveEntry& e : entries) bytes += e.realSize;
    return bytes / 1048576.0;
}

// [archive path] [passes, at least 5]
struct Arguments {
    std::string path = "ArchiveBench.dpk";
    int passes = 7;
    Arguments(int argc, char** argv) {
        if (argc > 1) path = argv[1];
        if (argc > 2) passes = std::max(5, std::atoi(argv[2]));
    }
};

// Contenders beyond plain uncompress and ReadEntry, each stepping entry by
// entry; out holds the largest entry and 8 bytes more.
using MoreContenders =
    std::function<void(const std::vector<ArchiveEntry>& entries, std::vector<std::uint8_t>& out,
                       std::vector<BenchContender>& contenders)>;

constexpr double kGoalRateRatio = 0.9;

// Runs and prints the passes over the opened archive and judges every road
// against plain uncompress; false when a read failed.
inline bool Measure(CDataSource& source, CArchive& archive, int passes, const char* label, BenchGoals& goals,
                    const MoreContenders& more = nullptr) {
    const std::vector<ArchiveEntry>& entries = archive.GetEntries();
    std::uint32_t largest = 0;
    for (const ArchiveEntry& e : entries) largest = std::max(largest, e.realSize);
    std::vector<std::uint8_t> out(std::size_t{largest} + 8);
    const auto streams = PlainStreams(source, entries);
    if (streams.size() != entries.size()) return false;

    std::vector<BenchContender> contenders(2);
    contenders[0].name = "plain uncompress";
    contenders[0].step = [&](std::size_t i) {
        uLongf n = entries[i].realSize;
        return uncompress(out.data(), &n, streams[i].data(), static_cast<uLong>(streams[i].size())) == Z_OK;
    };
    contenders[1].name = "CArchive::ReadEntry";
    contenders[1].step = [&](std::size_t i) { return archive.ReadEntry(entries[i], out.data(), out.size()); };
    if (more) more(entries, out, contenders);
    std::printf("archive%s: %u entries, %.1f MB file, %.1f MB unpacked\n", label,
                static_cast<unsigned>(entries.size()), source.GetSize() / 1048576.0, UnpackedMegabytes(entries));
    if (!RunBenchSteps(contenders, passes, entries.size())) return false;
    PrintBenchPasses(contenders, UnpackedMegabytes(entries), "MB");
    for (std::size_t k = 1; k < contenders.size(); ++k)
        goals.AtLeast((contenders[k].name + " rate / plain uncompress").c_str(), MedianRateRatio(contenders, k),
                      kGoalRateRatio);
    return true;
}

// The whole benchmark: writes the archive at the path of the arguments, runs
// measure (which must close the file again) and removes the file. The exit
// code: non-zero when a read failed or a goal was missed.
inline int Run(int argc, char** argv, const std::function<bool(const Arguments&, BenchGoals&)>& measure) {
    const Arguments args(argc, argv);
    if (!WriteArchive(args.path)) {
        std::fprintf(stderr, "ArchiveBench: cannot write %s\n", args.path.c_str());
        return 1;
    }
    BenchGoals goals;
    const bool ok = measure(args, goals);
    std::remove(args.path.c_str());
    return ok ? goals.Exit() : 1;
}

}  // namespace ArchiveBenchData
