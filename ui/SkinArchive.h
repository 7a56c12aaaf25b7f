// Unpacking of a zipped skin into its folder, in-process (stored and deflated
// entries). The whole archive is checked before anything is written: an entry
// name that is absolute, has a drive letter, a ":", a ".." component or one
// ending in a dot or blank (which the system would cut to ".."), an
// encrypted or unknown entry, sizes past the caps or outside the file refuse
// the archive. Platform-free.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct SkinArchiveResult {
    bool ok = false;
    std::string error;  // what was refused and where
};

struct SkinArchiveEntry {
    std::string name;  // with "\" separators, relative
    std::uint16_t method = 0;
    std::uint32_t crc = 0;
    std::uint32_t packedSize = 0;
    std::uint32_t size = 0;
    std::uint32_t dataOffset = 0;  // of the packed bytes in the archive
    bool isFolder = false;
};

// Caps of one entry and of a whole skin.
constexpr std::uint32_t kSkinEntryCap = 32u << 20;
constexpr std::uint64_t kSkinTotalCap = 256u << 20;

// Reads the central directory; false with the reason on any refusal.
bool ReadSkinArchive(const std::vector<std::uint8_t>& zip, std::vector<SkinArchiveEntry>* entries,
                     std::string* error);
// The bytes of one entry, inflated and checked against its size and CRC.
bool ExtractSkinEntry(const std::vector<std::uint8_t>& zip, const SkinArchiveEntry& entry,
                      std::vector<std::uint8_t>* out, std::string* error);
// A name that stays below the folder it is unpacked into.
bool IsSafeSkinEntryName(const std::string& name);
// Unpacks the archive file into the folder (which exists).
SkinArchiveResult UnpackSkinArchive(const char* zipPath, const char* folder);
