// Reads every entry of a generated archive of over 200 MB three ways, entry by
// entry in alternation over interleaved passes: plain uncompress of the same
// zlib streams from memory, CArchive::ReadEntry from the archive file, and the
// file system's road (a block per entry, freed after), and compares their
// rates pass by pass.
// ArchiveBench [archive path] [passes]: the file is written there and removed after.
#include "res/file/Archive.h"
#include "res/file/FileSystem.h"
#include "res/file/MemoryMappedFile.h"
#include "tools/bench/native/ArchiveBenchData.h"

#include <cstdio>
#include <vector>

int main(int argc, char** argv) {
    return ArchiveBenchData::Run(argc, argv, [](const ArchiveBenchData::Arguments& args, BenchGoals& goals) {
        CMemoryMappedFile source;
        CArchive archive;
        CFileSystem fileSystem;  // its own data source over the same file
        if (!source.Open(args.path.c_str()) || !archive.Open(&source) || !fileSystem.AddArchive(args.path.c_str())) {
            std::fprintf(stderr, "ArchiveBench: cannot read %s\n", args.path.c_str());
            return false;
        }
        const auto more = [&fileSystem](const std::vector<ArchiveEntry>& entries, std::vector<std::uint8_t>&,
                                        std::vector<BenchContender>& contenders) {
            BenchContender files;
            files.name = "CFileSystem";
            files.step = [&fileSystem, &entries](std::size_t i) {
                std::uint32_t size = 0;
                std::uint8_t* block = fileSystem.ReadFromArchives(entries[i].key.Name(), &size);
                CFileSystem::FreeFile(block);
                return block != nullptr && size == entries[i].realSize;
            };
            contenders.push_back(std::move(files));
        };
        return ArchiveBenchData::Measure(source, archive, args.passes, "", goals, more);
    });
}
