// Folders on disk: the working folder, making, listing and removing. Paths
// are the program's own (backslashes); failure is a false return.
#pragma once
#include <string>
#include <vector>

struct FolderEntry {
    std::string name;     // bare name
    bool isFolder;
    bool isLink;          // a linked folder or file (reparse point, symbolic link)
};

// Appends the entries matching query, a folder and a pattern ("logs\\*.txt",
// "*.*"), not "." and "..", in the order the system gives them.
void ListFolder(const char* query, std::vector<FolderEntry>& entries);
bool MakeFolder(const char* path);
// A folder (not a file) of that name is there.
bool IsFolder(const char* path);
// An empty folder, or a linked folder as a link.
bool RemoveFolder(const char* path);
// Read-only files too.
bool DeleteSystemFile(const char* path);
// Puts the file from in place of to in one step (to may exist); on failure both stay as they were.
bool ReplaceSystemFile(const char* from, const char* to);
std::string CurrentFolder();
// The running program's full file name (at most 260 characters), or "".
std::string ProgramFileName();
bool SetCurrentFolder(const char* path);
