// The path check on arbitrary names: whatever it accepts must stop being safe
// once something unsafe is appended, and nothing it accepts may climb out
// through more ".." than it has bytes.
#include "res/file/SafePath.h"

#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string path(reinterpret_cast<const char*>(data), size);
    if (!IsSafeRelativePath(path)) return 0;
    Expect(!path.empty());
    std::string climb = path;
    for (std::size_t i = 0; i <= size; ++i) climb += "\\..";
    Expect(!IsSafeRelativePath(climb));
    for (const char* tail : {"\\CON", "/nul.txt", "\\com1", "\\a:b", "/x*", "\\\x01", "/ . ", "\\\x81"}) {
        Expect(!IsSafeRelativePath(path + tail));
    }
    Expect(!IsSafeRelativePath("\\" + path) && !IsSafeRelativePath("C:" + path));
    return 0;
}
