// The "#"-separated table reader on arbitrary bytes, in each of its modes
// (the first byte picks it): every field it hands out must be a terminated
// text inside the reader's own buffer.
#include "app/text/TextTableReader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    CTextTableReader reader;
    std::vector<const char*> fields;
    reader.ReadTableText(fields, data + 1, size - 1, data[0] % 3);
    std::size_t total = 0;
    for (const char* field : fields) {
        if (field) total += std::strlen(field);
    }
    if (total > size) std::abort();
    return 0;
}
