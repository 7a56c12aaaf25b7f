// Reading and writing the lexicon file through the file system; the format
// itself is in Lexicon.cpp, which stays free of the platform.
#include "app/text/Lexicon.h"

#include "platform/log/Trace.h"
#include "res/file/File.h"

bool CLexicon::Read(const char* fileName) {
    Clear();
    CFile file;
    if (!fileName || !file.Open(fileName, CFile::kRead)) return false;
    if (ReadBytes(file.GetBuffer(), file.GetSize())) return true;
    Trace("Lexicon : %s refused (%u bytes: short, or the check field does not match)", fileName,
          static_cast<unsigned>(file.GetSize()));
    return false;
}

bool CLexicon::Write(const char* fileName) const {
    const std::vector<std::uint8_t> bytes = FileBytes();
    if (bytes.empty() || !fileName) return false;
    CFile file;
    if (!file.Open(fileName, CFile::kWrite)) return false;
    const bool written = file.Write(bytes.data(), static_cast<std::uint32_t>(bytes.size()));
    return file.Close() && written;
}
