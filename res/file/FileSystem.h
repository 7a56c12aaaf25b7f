// Named files from the data folder and the data archives.
#pragma once

class CFileSystem {
public:
    // Opens a data archive; false when it cannot be read.
    bool AddArchive(const char* fileName);
};

extern CFileSystem g_fileSystem;
