// The native file name of one of the program's paths ("data\\x.spr"), as
// Windows reads it: names written as literals in code page 949
// (LiteralName.h), a backslash a folder separator, "." and ".." taken out by
// the name alone (a folder ".." steps out of need not be there), and each
// part that is not there as written taken as the entry of its folder that
// differs from it only in the case of ASCII letters. A part no entry matches
// stays as written (a file or folder about to be made).
#pragma once
#include <string>

std::string NativePath(const char* path);

// The native file name as written: the same turns, without asking the system
// whether any part is there in another case. Where a file is there as written
// (most often), it is the name NativePath gives.
std::string NativePathAsWritten(const char* path);
