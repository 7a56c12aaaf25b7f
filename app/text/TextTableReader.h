// Reader of the "#"-separated text tables with "//" comment lines. It reads a
// file whole, cuts it into fields in place and owns the text the fields point
// into until FreeBuffers. The parsing uses the standard library only; the
// file reading (TextTableFile.cpp) goes through CFile.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

class CTextTableReader {
public:
    // Field lists are reserved to this many entries before the first append.
    static constexpr std::size_t kReservedFieldCount = 4096;

    // 0: fields end at "#" only; 1: also at carriage returns (empty ones
    // dropped); 2: as 1, with a null entry after every field ended by "#".
    enum Mode { kHashOnly = 0, kLines = 1, kLinesWithNulls = 2 };

    CTextTableReader() = default;
    ~CTextTableReader() { FreeBuffers(); }
    CTextTableReader(const CTextTableReader&) = delete;
    CTextTableReader& operator=(const CTextTableReader&) = delete;

    // Empties fields, reads the file (through the language's localised path
    // when a language object exists) and appends its fields in file order.
    // False when the file cannot be opened; fields then stay empty.
    bool ReadTableFile(std::vector<const char*>& fields, const char* fileName, int mode);
    // The same over bytes in memory (copied into a buffer the reader owns).
    void ReadTableText(std::vector<const char*>& fields, const void* bytes, std::size_t size, int mode);
    // Every field handed out so far becomes invalid.
    void FreeBuffers() { m_buffers.clear(); }
    std::size_t BufferCount() const { return m_buffers.size(); }

private:
    std::vector<std::unique_ptr<char[]>> m_buffers;
};
