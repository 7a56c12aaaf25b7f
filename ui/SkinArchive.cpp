// Zip layout read here (little-endian):
//   end record   "PK\5\6" disk(2) cdDisk(2) diskEntries(2) entries(2) cdSize(4) cdOffset(4) commentLength(2)
//   central      "PK\1\2" made(2) needed(2) flags(2) method(2) time(2) date(2) crc(4) packed(4) size(4)
//                nameLength(2) extraLength(2) commentLength(2) disk(2) internal(2) external(4) localOffset(4) name
//   local        "PK\3\4" needed(2) flags(2) method(2) time(2) date(2) crc(4) packed(4) size(4)
//                nameLength(2) extraLength(2) name extra data
#include "ui/SkinArchive.h"

#include <zlib.h>

#include "platform/file/Folder.h"
#include "platform/file/SystemFile.h"

namespace {

// Each signature is its four bytes read as one little-endian number: 50 4B 05 06 becomes
// 0x06054b50, so a single U32 compare tests all four.
constexpr std::uint32_t kEndSignature = 0x06054b50;
constexpr std::uint32_t kCentralSignature = 0x02014b50;
constexpr std::uint32_t kLocalSignature = 0x04034b50;
constexpr std::size_t kEndSize = 22;
constexpr std::size_t kCentralSize = 46;
constexpr std::size_t kLocalSize = 30;
constexpr std::uint32_t kMaxEntries = 65535;

// Past the end of the buffer the result is 0 instead of a read outside it, so a cut-off record
// fails its signature compare. The bytes 34 12 give 0x1234.
std::uint32_t U16(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 2 <= b.size() ? static_cast<std::uint32_t>(b[at] | b[at + 1] << 8) : 0;
}

std::uint32_t U32(const std::vector<std::uint8_t>& b, std::size_t at) {
    return at + 4 <= b.size() ? U16(b, at) | U16(b, at + 2) << 16 : 0;
}

bool Fail(std::string* error, const std::string& text) {
    *error = text;
    return false;
}

// Entry names keep "\\" inside, as the program's paths do.
std::string EntryPath(const char* folder, const std::string& name) { return std::string(folder) + "\\" + name; }

// The size is checked before the buffer grows, which bounds the memory a huge file can claim. An
// empty file counts as read; ReadSkinArchive then refuses it as too short.
bool ReadWhole(const char* path, std::vector<std::uint8_t>* bytes, std::string* error) {
    CSystemFile file;
    std::uint64_t size = 0;
    if (!file.Open(path, CSystemFile::kReadShared) || !file.GetSize(&size))
        return Fail(error, std::string(path) + ": cannot be opened");
    if (size > kSkinTotalCap) return Fail(error, std::string(path) + ": larger than a skin may be");
    bytes->resize(static_cast<std::size_t>(size));
    if (size != 0 && !file.ReadAt(0, size, bytes->data())) return Fail(error, std::string(path) + ": cannot be read");
    return true;
}

// An empty entry still creates its file, only the Write is left out. The result of Close counts
// too, so an error reported only there is not lost.
bool WriteWhole(const std::string& path, const std::vector<std::uint8_t>& bytes) {
    CSystemFile file;
    return file.Open(path.c_str(), CSystemFile::kCreate) &&
           (bytes.empty() || file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()))) && file.Close();
}

}  // namespace

// Cuts the name at both kinds of slash and tests each part: "ui/box.bmp" passes, "ui/../box.bmp"
// fails because ".." ends in a dot.
bool IsSafeSkinEntryName(const std::string& name) {
    if (name.empty() || name[0] == '\\' || name[0] == '/' || name.find(':') != std::string::npos) return false;
    std::size_t start = 0;
    // With "<=" a trailing slash gives one last empty part: "ui/" yields "ui" and then "" ending
    // at name.size(), which is accepted, so folder entries pass.
    while (start <= name.size()) {
        std::size_t end = name.find_first_of("\\/", start);
        if (end == std::string::npos) end = name.size();
        const std::string part = name.substr(start, end - start);
        // The system drops a component's trailing dots and blanks: ".. " and
        // "..." would name the parent folder.
        if (!part.empty() && (part.back() == '.' || part.back() == ' ')) return false;
        if (part.empty() && end != name.size()) return false;  // "a//b"
        start = end + 1;
    }
    // As unsigned char the bytes from 0x80 up of a multibyte name stay above 0x20; as negative
    // values they would be refused.
    for (unsigned char c : name)
        if (c < 0x20) return false;
    return true;
}

// Walks the central directory and checks each entry against the buffer. On false the list can
// already hold the entries before the refused one, so use it only after true.
bool ReadSkinArchive(const std::vector<std::uint8_t>& zip, std::vector<SkinArchiveEntry>* entries,
                     std::string* error) {
    entries->clear();
    if (zip.size() < kEndSize) return Fail(error, "not a zip archive (too short)");
    // Only the archive comment, at most 0xFFFF bytes, may follow the end record, so the search
    // runs backwards from 22 bytes before the end. In a 100-byte file it starts at 78 and can go
    // down to 0.
    std::size_t end = zip.size() - kEndSize;
    const std::size_t lowest = zip.size() > kEndSize + 0xFFFF ? zip.size() - kEndSize - 0xFFFF : 0;
    while (U32(zip, end) != kEndSignature) {
        // Tested before the decrement; otherwise the unsigned end could wrap below 0.
        if (end == lowest) return Fail(error, "not a zip archive (no end record)");
        --end;
    }
    const std::uint32_t count = U16(zip, end + 10);
    const std::uint64_t cdSize = U32(zip, end + 12), cdOffset = U32(zip, end + 16);
    // Both values are 32-bit numbers held in 64 bits, so their sum cannot wrap.
    if (count > kMaxEntries || cdOffset + cdSize > end) return Fail(error, "central directory outside the archive");
    std::uint64_t total = 0;
    std::size_t at = static_cast<std::size_t>(cdOffset);
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::string where = "entry " + std::to_string(i) + " at offset " + std::to_string(at);
        if (at + kCentralSize > cdOffset + cdSize || U32(zip, at) != kCentralSignature)
            return Fail(error, where + ": bad central record");
        SkinArchiveEntry e;
        const std::uint32_t flags = U16(zip, at + 8);
        e.method = static_cast<std::uint16_t>(U16(zip, at + 10));
        e.crc = U32(zip, at + 16);
        e.packedSize = U32(zip, at + 20);
        e.size = U32(zip, at + 24);
        const std::uint32_t nameLength = U16(zip, at + 28);
        // The variable part of the record: a 10-byte name, 24 bytes of extra data and no comment
        // put the next record 46 + 34 = 80 bytes on.
        const std::uint32_t skip = nameLength + U16(zip, at + 30) + U16(zip, at + 32);
        const std::uint64_t local = U32(zip, at + 42);
        if (at + kCentralSize + nameLength > cdOffset + cdSize) return Fail(error, where + ": name past the directory");
        e.name.assign(reinterpret_cast<const char*>(zip.data() + at + kCentralSize), nameLength);
        if (!IsSafeSkinEntryName(e.name)) return Fail(error, where + ": unsafe name \"" + e.name + "\"");
        for (char& c : e.name)
            if (c == '/') c = '\\';
        e.isFolder = e.name.back() == '\\';
        if (flags & 1) return Fail(error, where + ": encrypted");
        if (e.method != 0 && e.method != 8) return Fail(error, where + ": unknown method " + std::to_string(e.method));
        if (e.size > kSkinEntryCap) return Fail(error, where + ": size " + std::to_string(e.size) + " past the cap");
        // ExtractSkinEntry copies size bytes of a stored entry, while the range check below uses
        // packedSize; equal values make that check cover the copy.
        if (e.method == 0 && e.packedSize != e.size) return Fail(error, where + ": stored sizes differ");
        total += e.size;
        // Eight entries of 32 MB reach exactly 256 MB and pass; one more byte is refused.
        if (total > kSkinTotalCap) return Fail(error, where + ": the skin grows past the cap");
        if (local + kLocalSize > zip.size() || U32(zip, static_cast<std::size_t>(local)) != kLocalSignature)
            return Fail(error, where + ": bad local record");
        // The local record has its own name and extra lengths, which may differ from the central
        // ones, so the data start is taken from them: local 0, an 8-byte name and no extra give
        // 38.
        const std::uint64_t data = local + kLocalSize + U16(zip, static_cast<std::size_t>(local) + 26) +
                                   U16(zip, static_cast<std::size_t>(local) + 28);
        // ExtractSkinEntry reads from dataOffset without a range check of its own and relies on
        // this one. It also keeps data within 32 bits for the cast.
        if (data + e.packedSize > cdOffset) return Fail(error, where + ": data outside the archive");
        e.dataOffset = static_cast<std::uint32_t>(data);
        entries->push_back(e);
        at += kCentralSize + skip;
    }
    return true;
}

// The entry must come from ReadSkinArchive on this same buffer. After false, out may hold partial
// or wrong bytes.
bool ExtractSkinEntry(const std::vector<std::uint8_t>& zip, const SkinArchiveEntry& e, std::vector<std::uint8_t>* out,
                      std::string* error) {
    out->assign(e.size, 0);
    const std::uint8_t* packed = zip.data() + e.dataOffset;
    if (e.method == 0) {
        std::copy(packed, packed + e.size, out->begin());
    } else {
        // Negative window bits select raw deflate without the zlib header, the form zip entries
        // use.
        z_stream z{};
        if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return Fail(error, e.name + ": inflate failed to start");
        z.next_in = const_cast<Bytef*>(packed);
        z.avail_in = e.packedSize;
        z.next_out = out->data();
        z.avail_out = e.size;
        const int rc = inflate(&z, Z_FINISH);
        // Read before inflateEnd, which runs ahead of the test so that the failing path frees the
        // inflate state too.
        const uLong produced = z.total_out;
        inflateEnd(&z);
        // Inflate stops at the declared size: exactly that many bytes must come out.
        if (rc != Z_STREAM_END || produced != e.size) return Fail(error, e.name + ": packed data does not match its size");
    }
    const uLong crc = crc32(crc32(0, nullptr, 0), out->data(), static_cast<uInt>(out->size()));
    if (crc != e.crc) return Fail(error, e.name + ": CRC mismatch");
    return true;
}

SkinArchiveResult UnpackSkinArchive(const char* zipPath, const char* folder) {
    SkinArchiveResult result;
    std::vector<std::uint8_t> zip;
    if (!ReadWhole(zipPath, &zip, &result.error)) return result;
    std::vector<SkinArchiveEntry> entries;
    if (!ReadSkinArchive(zip, &entries, &result.error)) {
        result.error = std::string(zipPath) + ": " + result.error;
        return result;
    }
    std::vector<std::uint8_t> bytes;
    // Every entry inflates and matches its CRC before the first file is written.
    for (const SkinArchiveEntry& e : entries)
        if (!e.isFolder && !ExtractSkinEntry(zip, e, &bytes, &result.error)) {
            result.error = std::string(zipPath) + ": " + result.error;
            return result;
        }
    // For "ui\btn\ok.bmp" the inner loop makes "ui" and then "ui\btn", parents first. A folder
    // entry "ui\" gets its folder from the same loop.
    for (const SkinArchiveEntry& e : entries) {
        const std::string path = EntryPath(folder, e.name);
        // The folders on the way; one that is there already is fine, a missing one fails the file's write.
        for (std::size_t cut = e.name.find('\\'); cut != std::string::npos; cut = e.name.find('\\', cut + 1))
            MakeFolder(EntryPath(folder, e.name.substr(0, cut)).c_str());
        if (e.isFolder) continue;
        // Inflating again means that one unpacked entry of at most 32 MB is in memory at a time,
        // not a whole skin of up to 256 MB.
        if (!ExtractSkinEntry(zip, e, &bytes, &result.error)) {
            result.error = std::string(zipPath) + ": " + result.error;
            return result;
        }
        // Files written before a failure stay in the folder; ok remains false.
        if (!WriteWhole(path, bytes)) {
            result.error = path + ": cannot be written";
            return result;
        }
    }
    result.ok = true;
    return result;
}
