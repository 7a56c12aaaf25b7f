// Seed archives from the archive writer: small entries of every kind, names
// whose extensions choose the version-1 cipher, one entry past the 20 lead
// blocks and an empty one.
#pragma once
#include "tests/host/fuzz/SeedFiles.h"
#include "tools/writers/ArchiveWriter.h"

#include <cstdint>
#include <string>
#include <vector>

// One archive per version.
inline std::vector<std::vector<std::uint8_t>> SeedArchives(const std::vector<std::uint32_t>& versions) {
    std::string text;
    for (int i = 0; i < 40; ++i) text += "line " + std::to_string(i) + " of a sprite list\r\n";
    const std::uint8_t flags[] = {0, ArchiveWriter::kCompress, ArchiveWriter::kCompress | ArchiveWriter::kMixed,
                                  ArchiveWriter::kCompress | ArchiveWriter::kFirstBlocks, ArchiveWriter::kMixed};
    std::vector<std::vector<std::uint8_t>> archives;
    for (std::size_t v = 0; v < versions.size(); ++v) {
        ArchiveWriter writer(versions[v], static_cast<std::uint32_t>(v * 3));
        writer.Add("data\\texture\\Wall.bmp", text.substr(0, 300), flags[v % 5]);
        writer.Add("data\\saltmarsh.gnd", text, flags[(v + 1) % 5]);
        writer.Add("data\\sprite\\Burrowmite.ACT", text.substr(0, 90), flags[(v + 2) % 5]);
        writer.Add("data\\readme", std::string(), flags[(v + 3) % 5]);
        writer.Add("data\\long.str", text + text, flags[(v + 4) % 5]);
        const std::string archive = writer.Write();
        archives.emplace_back(archive.begin(), archive.end());
    }
    return archives;
}
