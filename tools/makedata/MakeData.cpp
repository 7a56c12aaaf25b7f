// Writes the sample data set into a folder: makedata <folder>. The data files
// go into the main archive data.dpk; add new sample files in AddSampleEntries.
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/ClientInfoWriter.h"
#include "tools/writers/TextTableWriter.h"

#include "platform/win/Win.h"
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace {

// The message texts of the sample service: a few of our own, the others
// named by their number.
std::string SampleMessageTexts() {
    const std::map<int, std::string> texts = {
        {0, "Do you agree?"},
        {1, "Cannot connect to the server"},
        {2, "The server closed the connection."},
        {29, "Frame skip On"},
        {30, "Frame skip Off"},
    };
    std::vector<std::vector<std::string>> lines = {{"// Sample message texts, one per id from 0"}};
    for (int id = 0; id < 1795; ++id) {
        const auto it = texts.find(id);
        lines.push_back({it != texts.end() ? it->second : "Message " + std::to_string(id)});
    }
    return WriteTextTable(lines);
}

// Entry names are as the client asks for them: "data\" and the file's name.
void AddSampleEntries(ArchiveWriter& archive) {
    ClientInfoDoc info;
    info.connections.push_back({"Sample server", "127.0.0.1", "6900", 1, 1, {100001}});
    archive.Add("data\\clientinfo.xml", WriteClientInfo(info), ArchiveWriter::kCompress);
    archive.Add("data\\msgStringTable.txt", SampleMessageTexts(), ArchiveWriter::kCompress);
    archive.Add("data\\etcinfo.txt",
                WriteTextTable({{"// Sample extra client information"}, {"loadingscreen", "1"},
                                {"weather", "sample.rsw", "snow"}}),
                ArchiveWriter::kCompress);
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
