/*
 * Turns a 32-bit value into sixteen bytes through CRYPTON, expanding the stored key only at first
 * use or after it has been set again.
 */
#include "net/cipher/ValueEncryptor.h"

#include "net/cipher/CipherBytes.h"
#include "net/cipher/Crypton.h"

#include <cstring>

namespace {

const std::uint32_t kDefaultKey[kValueKeyWords] = {0x9b3e61d4, 0x27c85a0f, 0xe4196bb2, 0x5d70c3a8,
                                                   0x81f24e96, 0x3ca7d015, 0xf6582b7c, 0x0ad9e341};

struct State {
    State() { std::memcpy(key, kDefaultKey, sizeof key); }
    std::uint32_t key[kValueKeyWords];
    // Says only that this key was expanded here; a key set up by another CRYPTON user does not
    // clear it.
    bool keyed = false;
};

State& Current() {
    static State state;
    return state;
}

}  // namespace

std::uint8_t* EncryptValueBlock(std::uint32_t value, std::uint8_t out[16]) {
    State& s = Current();
    if (!s.keyed) {
        CryptonSetKey(s.key, 256);
        s.keyed = true;
    }
    const std::uint32_t block[4] = {value, 0, 0, 0};
    std::uint32_t coded[4];
    CryptonEncrypt(block, coded);
    for (int i = 0; i < 4; ++i) PutU32Le(out + 4 * i, coded[i]);
    return out;
}

const std::uint32_t* GetValueEncryptorKey() { return Current().key; }

void SetValueEncryptorKey(const std::uint32_t* words) {
    State& s = Current();
    std::memcpy(s.key, words ? words : kDefaultKey, sizeof s.key);
    // Without this the next block would still be encrypted under the previously expanded key.
    s.keyed = false;
}
