// The ciphers and the digest on arbitrary bytes: a Rijndael round trip in each
// key length, block length and mode must give the input back, misuse must end
// in CRijndaelError (never a read or write past a buffer), and MD5 fed in
// pieces must equal MD5 fed at once. Input: [0] lengths and mode, [1] piece
// size, [2..] key, chain block and data.
#include "net/Md5.h"
#include "net/Rijndael.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

void Expect(bool ok) {
    if (!ok) std::abort();
}

std::unique_ptr<std::uint8_t[]> Copy(const std::uint8_t* data, std::size_t n) {
    std::unique_ptr<std::uint8_t[]> out(new std::uint8_t[n ? n : 1]);
    if (n) std::memcpy(out.get(), data, n);
    return out;
}

void RoundTrip(std::uint8_t choice, const std::uint8_t* bytes, std::size_t size) {
    static const int kLengths[] = {16, 24, 32};
    const int keyLength = kLengths[choice % 3];
    const int blockLength = kLengths[choice / 3 % 3];
    const int mode = choice / 9 % 4;  // 3 is no mode and acts as ECB
    if (size < static_cast<std::size_t>(keyLength + blockLength)) return;
    const auto key = Copy(bytes, keyLength);
    const auto chain = Copy(bytes + keyLength, blockLength);
    const std::size_t n = size - keyLength - blockLength;
    const auto plain = Copy(bytes + keyLength + blockLength, n);
    const auto coded = Copy(plain.get(), n);
    const auto back = Copy(plain.get(), n);
    const bool whole = n > 0 && n % blockLength == 0;
    try {
        CRijndael cipher;
        cipher.Init(key.get(), chain.get(), keyLength, blockLength);
        cipher.Encrypt(plain.get(), coded.get(), static_cast<int>(n), mode);
        cipher.Init(key.get(), chain.get(), keyLength, blockLength);
        cipher.Decrypt(coded.get(), back.get(), static_cast<int>(n), mode);
    } catch (const CRijndaelError&) {
        Expect(!whole);
        return;
    }
    Expect(whole && std::memcmp(plain.get(), back.get(), n) == 0);
}

void Digests(std::size_t piece, const std::uint8_t* bytes, std::size_t size) {
    const auto data = Copy(bytes, size);
    std::uint8_t once[16], pieces[16];
    CMd5 md5;
    md5.Update(data.get(), static_cast<int>(size));
    md5.Final(once);
    md5.Init();
    for (std::size_t at = 0; at < size; at += piece) {
        md5.Update(data.get() + at, static_cast<int>(std::min(piece, size - at)));
    }
    md5.Final(pieces);
    Expect(std::memcmp(once, pieces, 16) == 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    RoundTrip(data[0], data + 2, size - 2);
    Digests(1 + data[1], data + 2, size - 2);
    return 0;
}
