// A folder of the test's own, made the working folder while it lives, so that
// "data\..." names land inside it.
#pragma once
#include "app/text/DirectoryUtil.h"
#include "platform/win/Win.h"
#include <cstdio>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        char here[MAX_PATH];
        GetCurrentDirectoryA(sizeof here, here);
        m_previous = here;
        m_path = m_previous + "\\" + name;
        DeleteDirectoryTree(m_path.c_str());
        CreateDirectoryA(m_path.c_str(), nullptr);
        SetCurrentDirectoryA(m_path.c_str());
        CreateDirectoryA("data", nullptr);
    }
    ~TempFolder() {
        SetCurrentDirectoryA(m_previous.c_str());
        DeleteDirectoryTree(m_path.c_str());  // files still mapped stay until the next run
    }
    static bool Put(const std::string& path, const std::string& bytes) {
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            CreateDirectoryA(path.substr(0, at).c_str(), nullptr);
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f) return false;
        const bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
        return std::fclose(f) == 0 && ok;
    }

private:
    std::string m_previous, m_path;
};
