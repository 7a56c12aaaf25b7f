// Reads every entry of a generated archive of over 200 MB and compares the
// reader's rate with plain uncompress of the same zlib streams in the same run.
// ArchiveBench [archive path]: the file is written there and removed after.
#include "res/file/Archive.h"
#include "res/file/ArchiveFormat.h"
#include "res/file/EntryCipher.h"
#include "res/file/FileSystem.h"
#include "res/file/MemoryMappedFile.h"
#include "tools/writers/ArchiveWriter.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>
#include <zlib.h>

namespace {

// Bytes with skewed frequencies and short repeats: packs to about 60 %.
std::string Content(std::size_t n, std::mt19937& rng) {
    static const std::string alphabet = "eeeeeeeetttttaaaooiinnsshrdlcumwfgypbvkjxqz    ..,,00112233445566778899";
    std::string s(n, '\0');
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t r = rng();
        s[i] = (r & 3) ? alphabet[(r >> 8) % alphabet.size()] : static_cast<char>(r >> 24);
    }
    return s;
}

double Seconds(std::chrono::steady_clock::time_point since) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

}  // namespace

int main(int argc, char** argv) {
    const std::string path = argc > 1 ? argv[1] : "ArchiveBench.dpk";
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
    if (!writer.WriteFile(path)) {
        std::fprintf(stderr, "ArchiveBench: cannot write %s\n", path.c_str());
        return 1;
    }
    writer = ArchiveWriter();

    CMemoryMappedFile source;
    CArchive archive;
    if (!source.Open(path.c_str()) || !archive.Open(&source)) {
        std::fprintf(stderr, "ArchiveBench: cannot read %s\n", path.c_str());
        return 1;
    }
    const std::vector<ArchiveEntry>& entries = archive.GetEntries();
    std::uint32_t largest = 0;
    for (const ArchiveEntry& e : entries) largest = std::max(largest, e.realSize);
    std::vector<std::uint8_t> out(std::size_t{largest} + 8);

    // The plain zlib streams, deciphered ahead of time.
    std::vector<std::vector<std::uint8_t>> streams;
    for (const ArchiveEntry& e : entries) {
        const std::uint64_t at = ArchiveFormat::kHeaderSize + std::uint64_t{e.dataOffset};
        const std::uint8_t* stored = source.GetData(at, e.storedSize);
        std::vector<std::uint8_t> s(stored, stored + e.storedSize);
        if (e.flags & ArchiveFormat::kMixedCipher)
            EntryCipher::DecipherMixed(s.data(), s.size(), EntryCipher::CycleOf(e.packedSize));
        else if (e.flags & ArchiveFormat::kFirstBlocksCipher)
            EntryCipher::DecipherFirstBlocks(s.data(), s.size());
        s.resize(e.packedSize);
        streams.push_back(std::move(s));
    }

    const double mb = unpacked / 1048576.0;
    double reader = 1e9, plain = 1e9, files = 1e9;
    for (int pass = 0; pass < 3; ++pass) {
        auto t = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < entries.size(); ++i) {
            uLongf n = entries[i].realSize;
            if (uncompress(out.data(), &n, streams[i].data(), static_cast<uLong>(streams[i].size())) != Z_OK) return 1;
        }
        plain = std::min(plain, Seconds(t));
        t = std::chrono::steady_clock::now();
        for (const ArchiveEntry& e : entries)
            if (!archive.ReadEntry(e, out.data())) return 1;
        reader = std::min(reader, Seconds(t));
    }
    {
        CFileSystem fileSystem;  // closed before the file is removed
        fileSystem.AddArchive(path.c_str());
        for (int pass = 0; pass < 2; ++pass) {
            const auto t = std::chrono::steady_clock::now();
            for (const ArchiveEntry& e : entries) {
                std::uint32_t size = 0;
                std::uint8_t* block = fileSystem.ReadFromArchives(e.key.Name(), &size);
                if (!block) return 1;
                CFileSystem::FreeFile(block);
            }
            files = std::min(files, Seconds(t));
        }
    }
    std::printf("archive: %u entries, %.1f MB file, %.1f MB unpacked\n", static_cast<unsigned>(entries.size()),
                source.GetSize() / 1048576.0, mb);
    std::printf("plain uncompress        : %8.1f MB/s\n", mb / plain);
    std::printf("CArchive::ReadEntry     : %8.1f MB/s  (overhead %.1f %%)\n", mb / reader, (reader / plain - 1) * 100);
    std::printf("CFileSystem (new blocks): %8.1f MB/s  (overhead %.1f %%)\n", mb / files, (files / plain - 1) * 100);
    source.Close();
    std::remove(path.c_str());
    return 0;
}
