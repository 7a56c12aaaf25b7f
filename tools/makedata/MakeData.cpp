// Writes the sample data set into a folder: makedata <folder>.
#include "tools/writers/ClientInfoWriter.h"

#include "platform/win/Win.h"
#include <cstdio>
#include <string>

namespace {

bool WriteFile(const std::string& path, const std::string& bytes) {
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        std::fprintf(stderr, "makedata: cannot write %s\n", path.c_str());
        return false;
    }
    const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && ok;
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

    ClientInfoDoc info;
    info.connections.push_back({"Sample server", "127.0.0.1", "6900", 1, 1, {100001}});
    if (!WriteFile(root + "\\data\\clientinfo.xml", WriteClientInfo(info))) return 1;
    std::printf("makedata: sample data in %s\n", root.c_str());
    return 0;
}
