// A whole file written on disk through the platform's file layer, after the
// folders its path names, or read back whole: the path is the program's own
// ("data\\sprite\\x.spr"), so a backslash separates folders on every build.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"

inline bool WriteDiskFile(const std::string& path, const void* data, std::size_t size) {
    for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
        MakeFolder(path.substr(0, at).c_str());
    CSystemFile file;
    return file.Open(path.c_str(), CSystemFile::kCreate) &&
           (size == 0 || file.Write(data, static_cast<std::uint32_t>(size))) && file.Close();
}
inline bool WriteDiskFile(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    return WriteDiskFile(path, bytes.data(), bytes.size());
}
inline bool WriteDiskFile(const std::string& path, const std::string& text) {
    return WriteDiskFile(path, text.data(), text.size());
}
// The whole file; empty when it cannot be opened or read.
inline std::string ReadDiskFile(const std::string& path) {
    CSystemFile file;
    std::uint64_t size = 0;
    if (!file.Open(path.c_str(), CSystemFile::kReadShared) || !file.GetSize(&size)) return std::string();
    std::string text(static_cast<std::size_t>(size), '\0');
    if (size != 0 && !file.ReadAt(0, size, &text[0])) return std::string();
    return text;
}
