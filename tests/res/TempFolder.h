// A folder of the test's own, made the working folder while it lives, so that
// "data\..." names land inside it.
#pragma once
#include "app/text/DirectoryUtil.h"
#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"
#include <cstdint>
#include <string>

class TempFolder {
public:
    explicit TempFolder(const std::string& name) {
        m_previous = CurrentFolder();
        m_path = m_previous + "\\" + name;
        DeleteDirectoryTree(m_path.c_str());
        MakeFolder(m_path.c_str());
        SetCurrentFolder(m_path.c_str());
        MakeFolder("data");
    }
    ~TempFolder() {
        SetCurrentFolder(m_previous.c_str());
        DeleteDirectoryTree(m_path.c_str());  // files still mapped stay until the next run
    }
    static bool Put(const std::string& path, const std::string& bytes) {
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            MakeFolder(path.substr(0, at).c_str());
        CSystemFile f;
        return f.Open(path.c_str(), CSystemFile::kCreate) &&
               f.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size())) && f.Close();
    }

private:
    std::string m_previous, m_path;
};
