/*
 * Builds paths from the test program's own folder and makes the artifacts folder at each request,
 * so writing needs no set-up; a failed close counts as a failed write.
 */
#include "platform/file/Folder.h"
#include "tests/support/Artifacts.h"

#include <cstdio>

#include "tests/support/ProgramRunner.h"

std::string ArtifactPath(const std::string& name) {
    const std::string folder = ProgramFolder() + "\\..\\..\\artifacts";
    MakeFolder(folder.c_str());
    return folder + "\\" + name;
}

bool WriteArtifact(const std::string& name, const std::vector<std::uint8_t>& bytes) {
    FILE* f = std::fopen(ArtifactPath(name).c_str(), "wb");
    if (!f) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    return std::fclose(f) == 0 && written;
}
