#include "net/PasswordKey.h"

#include <cstring>

namespace {

// The value the account servers are configured with unless the setting says otherwise.
const std::uint8_t kDefaultKey[kPasswordKeySize] = {
    0xb8, 0x5e, 0x0f, 0x27, 0xc1, 0x4a, 0x9d, 0x63, 0xe2, 0x0b, 0x7f, 0x58,
    0xa1, 0x36, 0xd9, 0x4c, 0x0e, 0x72, 0xb5, 0xf8, 0x1a, 0x4c, 0x6d, 0x39,
};

struct Key {
    Key() { std::memcpy(bytes, kDefaultKey, sizeof bytes); }
    std::uint8_t bytes[kPasswordKeySize];
};

Key& Current() {
    static Key key;
    return key;
}

}  // namespace

const std::uint8_t* GetPasswordFieldKey() { return Current().bytes; }

void SetPasswordFieldKey(const std::uint8_t* key) {
    std::memcpy(Current().bytes, key ? key : kDefaultKey, kPasswordKeySize);
}
