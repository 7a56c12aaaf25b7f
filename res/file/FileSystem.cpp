#include "res/file/FileSystem.h"

CFileSystem g_fileSystem;

bool CFileSystem::AddArchive(const char*) { return false; }
