#include "app/text/TextTableReader.h"

#include <cstring>

namespace {

bool IsComment(const char* field) { return field[0] == '/' && field[1] == '/'; }

}  // namespace

void CTextTableReader::ReadTableText(std::vector<const char*>& fields, const void* bytes, std::size_t size,
                                     int mode) {
    fields.clear();
    if (fields.capacity() < kReservedFieldCount) fields.reserve(kReservedFieldCount);
    std::unique_ptr<char[]> buffer(new char[size + 1]);
    if (size) std::memcpy(buffer.get(), bytes, size);
    buffer[size] = 0;
    char* text = buffer.get();
    char* start = text;
    // Only delimiters become zero bytes, so a comment start is tested on the
    // text as it stands: "//" counts at the start of a field only.
    for (std::size_t i = 0; i < size; ++i) {
        char& c = text[i];
        if (c == '\n') {
            start = text + i + 1;
        } else if (c == '\r') {
            c = 0;
            if (mode != kHashOnly && !IsComment(start) && *start) fields.push_back(start);
            start = text + i + 1;
        } else if (c == '#') {
            if (IsComment(start)) continue;
            c = 0;
            fields.push_back(start);
            if (mode == kLinesWithNulls) fields.push_back(nullptr);
            start = text + i + 1;
        }
    }
    m_buffers.push_back(std::move(buffer));
}
