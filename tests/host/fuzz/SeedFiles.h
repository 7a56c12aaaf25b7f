// Seed programs write each generated input as one file into the folder named
// by their first argument; Done() is the exit code.
#pragma once
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

class SeedFiles {
public:
    SeedFiles(int argc, char** argv) : m_folder(argc > 1 ? argv[1] : "") {
        if (m_folder.empty()) Fail("usage: seeds_<target> <folder>");
    }

    // Writes seed-<n> with these bytes.
    void Write(const std::vector<std::uint8_t>& bytes) {
        if (m_failed) return;
        const std::string path = m_folder + "/seed-" + std::to_string(m_count++);
        std::FILE* f = std::fopen(path.c_str(), "wb");
        const bool ok = f && std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        if (f && std::fclose(f) != 0) Fail("cannot write " + path);
        if (!ok) Fail("cannot write " + path);
    }

    int Done() const { return m_failed || m_count == 0 ? 1 : 0; }

private:
    void Fail(const std::string& why) {
        if (!m_failed) std::fprintf(stderr, "%s\n", why.c_str());
        m_failed = true;
    }

    std::string m_folder;
    int m_count = 0;
    bool m_failed = false;
};
