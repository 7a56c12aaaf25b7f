// Map names, chat texts and announcements out of arbitrary packet bytes: the
// results stay within their limits and never hold a NUL.
#include "zone/handlers/ZoneText.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

bool HasNul(const std::string& s) { return s.find('\0') != std::string::npos; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const char* text = reinterpret_cast<const char*>(data);
    const std::string map = MapBaseName(std::string_view(text, size < 16 ? size : 16));
    Expect(map.size() <= 16 && !HasNul(map));
    const std::string chat = ChatText(text, size);
    Expect(chat.size() <= kChatTextMax && !HasNul(chat));
    const BroadcastLine line = ParseBroadcast(text, size);
    // Without a prefix the part before a "#" is joined with the text from the first ":", which may
    // stand before the "#": at most twice what was taken.
    Expect(line.text.size() <= 2 * kBroadcastTextMax && !HasNul(line.text) && line.sender.size() <= 24);
    Expect(line.colour <= 0xffffff);
    return 0;
}
