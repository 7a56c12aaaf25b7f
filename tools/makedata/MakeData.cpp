// Writes the sample data set into a folder: makedata <folder>. The data files
// go into the main archive data.dpk; add new sample files in AddSampleEntries.
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ClientInfoWriter.h"

#include "platform/win/Win.h"
#include <cstdio>
#include <string>

namespace {

// Entry names are as the client asks for them: "data\" and the file's name.
void AddSampleEntries(ArchiveWriter& archive) {
    ClientInfoDoc info;
    info.connections.push_back({"Sample server", "127.0.0.1", "6900", 1, 1, {100001}});
    archive.Add("data\\clientinfo.xml", WriteClientInfo(info), ArchiveWriter::kCompress);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: makedata <folder>\n");
        return 2;
    }
    const std::string root = argv[1];
    CreateDirectoryA(root.c_str(), nullptr);
    CreateDirectoryA((root + "\\data").c_str(), nullptr);

    ArchiveWriter archive(0x200);
    AddSampleEntries(archive);
    const std::string path = root + "\\data.dpk";
    if (!archive.WriteFile(path)) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
        return 1;
    }
    std::printf("makedata: %u sample files in %s\n", static_cast<unsigned>(archive.Count()), path.c_str());
    return 0;
}
