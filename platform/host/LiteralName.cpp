// The native build's literals are UTF-8: each three-byte UTF-8 character is
// turned into its code page 949 pair through iconv. A byte that starts no such
// character is copied, with its trail byte when it leads a code page 949 pair.
#include "platform/file/LiteralName.h"

#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <unordered_map>
#include <utility>

namespace {
bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The code page 949 bytes of one UTF-8 character, or 0 when it has none.
std::size_t AskIconv(const char* utf8, std::size_t n, char out[4]) {
    thread_local iconv_t cd = iconv_open("CP949", "UTF-8");
    if (cd == reinterpret_cast<iconv_t>(-1)) return 0;
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(utf8);
    char* to = out;
    std::size_t inLeft = n, outLeft = 4;
    if (iconv(cd, &in, &inLeft, &to, &outLeft) == static_cast<std::size_t>(-1) || inLeft != 0) return 0;
    return static_cast<std::size_t>(to - out);
}

// The same for a three-byte character; each is asked of iconv once a thread
// (a name's characters come back in every path of its folder).
std::size_t ToCodePage(const char* utf8, char out[4]) {
    struct Answer {
        std::size_t count;
        char bytes[4];
    };
    thread_local std::unordered_map<std::uint32_t, Answer> known;
    const std::uint32_t key = static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[0])) << 16 |
                              static_cast<std::uint32_t>(static_cast<unsigned char>(utf8[1])) << 8 |
                              static_cast<unsigned char>(utf8[2]);
    auto it = known.find(key);
    if (it == known.end()) {
        Answer answer{};
        answer.count = AskIconv(utf8, 3, answer.bytes);
        it = known.emplace(key, answer).first;
    }
    std::memcpy(out, it->second.bytes, sizeof it->second.bytes);
    return it->second.count;
}

// Where the walk below turns its first character, or npos: every byte before it is copied as it is.
std::size_t FirstTurned(std::string_view name, std::size_t i) {
    while (i < name.size()) {
        const auto c = static_cast<unsigned char>(name[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        if ((c & 0xF0) == 0xE0 && i + 2 < name.size() && IsContinuation(name[i + 1]) &&
            IsContinuation(name[i + 2])) {
            char pair[4];
            if (ToCodePage(name.data() + i, pair)) return i;
        }
        ++i;
        if (c >= 0x81 && c <= 0xFE && i < name.size()) ++i;
    }
    return std::string_view::npos;
}
}  // namespace

bool LiteralNameToCodePage(std::string_view name, std::string& out) {
    std::size_t i = 0;
    while (i < name.size() && static_cast<unsigned char>(name[i]) < 0x80) ++i;
    if (i == name.size()) return false;
    // A name with nothing to turn (a code page 949 name from a data file) is not copied.
    i = FirstTurned(name, i);
    if (i == std::string_view::npos) return false;
    std::string result(name.substr(0, i));
    while (i != std::string_view::npos) {
        char pair[4];
        result.append(pair, ToCodePage(name.data() + i, pair));
        const std::size_t next = FirstTurned(name, i + 3);
        result.append(name.substr(i + 3, next == std::string_view::npos ? next : next - (i + 3)));
        i = next;
    }
    out = std::move(result);
    return true;
}
