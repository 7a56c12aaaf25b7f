// The one check for names that become disk paths (they come from archives,
// scripts and the server).
#pragma once
#include <string>
#include <string_view>

// True when path, taken relative to the client folder, stays inside it: not
// empty; no drive letter, ":" stream or absolute start; no ".." that climbs
// out; no device name (CON, PRN, AUX, NUL, COM1-9, LPT1-9, with or without an
// extension); no wildcard, control byte or component of dots and blanks only
// (other than "." and ".."). Either slash separates; a byte of 0x80 or above
// takes the next byte with it, as a double-byte character.
bool IsSafeRelativePath(std::string_view path);

// A name from outside (a character name, a room title) made one file-name
// part that IsSafeRelativePath accepts with any extension after it: each of
// " * / : < > ? \ | and every control byte becomes "_", so does a lead byte
// without a trail byte of code page 949 and each trailing dot or blank; a
// device name gets a "_" in front; at most maxBytes, cut on a character
// boundary; never empty.
std::string SafeFileNamePart(std::string_view name, std::size_t maxBytes);
