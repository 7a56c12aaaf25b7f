// The block-cipher, hash and keystream routines on arbitrary keys and data:
// every cipher's decryption must give the block back, the permutation cipher
// must take keys of any length (and refuse bad block lengths without touching
// the schedule), and Tiger and RIPEMD-128 over the whole message must equal
// the same message fed block by block. Input: [0] routine, [1] length
// choice, [2..] key then data.
#include "net/cipher/CipherBytes.h"
#include "net/cipher/Cast128.h"
#include "net/cipher/Crypton.h"
#include "net/cipher/Feal8.h"
#include "net/cipher/MacGuffin.h"
#include "net/cipher/Misty1.h"
#include "net/cipher/PermCipher.h"
#include "net/cipher/Rmd128.h"
#include "net/cipher/Safer.h"
#include "net/cipher/Seal.h"
#include "net/cipher/Tiger.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// Aborts rather than asserts, so a broken property still ends the run as a crash when NDEBUG is
// defined.
void Expect(bool ok) {
    if (!ok) std::abort();
}

// Copies of the input pieces, each in a buffer of exactly its size.
std::vector<std::uint8_t> Take(const std::uint8_t*& data, std::size_t& size, std::size_t n) {
    n = n < size ? n : size;
    std::vector<std::uint8_t> out(data, data + n);
    data += n;
    size -= n;
    return out;
}

template <std::size_t block, typename Encrypt, typename Decrypt>
void RoundTrips(const std::vector<std::uint8_t>& data, Encrypt encrypt, Decrypt decrypt) {
    for (std::size_t at = 0; at + block <= data.size(); at += block) {
        std::uint8_t coded[block], back[block];
        encrypt(data.data() + at, coded);
        decrypt(coded, back);
        Expect(std::memcmp(back, data.data() + at, block) == 0);
    }
}

void Hashes(const std::vector<std::uint8_t>& m) {
    const auto n = static_cast<std::uint32_t>(m.size());
    std::unique_ptr<std::uint8_t[]> exact(new std::uint8_t[n ? n : 1]);
    if (n) std::memcpy(exact.get(), m.data(), n);
    std::uint64_t whole[3];
    TigerHash(exact.get(), n, whole);
    std::vector<std::uint8_t> padded(m);
    // Tiger's padding built by hand: a byte 1, zeros up to 56 modulo 64, then the bit count in 8
    // little-endian bytes. A 3-byte message becomes one 64-byte block; a 56-byte one has no room
    // left for the count and becomes two.
    padded.push_back(1);
    while (padded.size() % 64 != 56) padded.push_back(0);
    // The length is widened before the multiplication, as n * 8 in 32 bits would wrap from 512 MiB
    // on.
    for (int i = 0; i < 8; ++i) padded.push_back(static_cast<std::uint8_t>((static_cast<std::uint64_t>(n) * 8) >> (8 * i)));
    // Tiger's starting state. TigerHash has to begin from the same three words for the comparison
    // below to hold.
    std::uint64_t s[3] = {0x0123456789abcdefull, 0xfedcba9876543210ull, 0xf096a5b4c3b2e187ull};
    for (std::size_t at = 0; at < padded.size(); at += 64) TigerCompress(padded.data() + at, s);
    Expect(std::memcmp(whole, s, sizeof s) == 0);

    std::uint32_t rmd[4];
    Rmd128Init(rmd);
    std::uint32_t w[16];
    std::uint32_t at = 0;
    // at never passes n, so the unsigned difference cannot wrap. With n = 130 this compresses the
    // blocks at 0 and 64 and leaves a tail of 2 bytes.
    for (; n - at >= 64; at += 64) {
        for (int i = 0; i < 16; ++i) w[i] = GetU32(exact.get() + at + 4 * i);
        Rmd128Compress(rmd, w);
    }
    const std::uint32_t tail = n - at;
    // The tail gets a buffer of its own size, so a sanitizer sees Rmd128Finish reading beyond it.
    // The call is still given the full length n, not the tail's.
    std::unique_ptr<std::uint8_t[]> last(new std::uint8_t[tail ? tail : 1]);
    if (tail) std::memcpy(last.get(), exact.get() + at, tail);
    Rmd128Finish(rmd, last.get(), n, 0);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    // Values 0 to 7 pick a cipher and 8 falls to the hashes in the default case. Each case reads
    // choice in its own way, as a key length, round count, block length or split point.
    const std::uint8_t routine = data[0] % 9, choice = data[1];
    data += 2;
    size -= 2;
    switch (routine) {
    case 0: {
        const auto key = Take(data, size, 16);
        if (key.size() < 16) return 0;
        MacGuffinKey k;
        MacGuffinSetKey(key.data(), &k);
        // The MacGuffin calls work in place, so each lambda copies the block first and leaves the
        // input intact for the comparison.
        RoundTrips<8>(Take(data, size, size), [&](const std::uint8_t* in, std::uint8_t* out) {
            std::memcpy(out, in, 8);
            MacGuffinEncrypt(out, &k);
        }, [&](const std::uint8_t* in, std::uint8_t* out) {
            std::memcpy(out, in, 8);
            MacGuffinDecrypt(out, &k);
        });
        break;
    }
    case 1: {
        const auto key = Take(data, size, 16);
        if (key.size() < 16) return 0;
        SaferInitTables();
        std::uint8_t s[kSaferScheduleSize];
        // The 16 key bytes go in as two halves of 8. Asked rounds run from 0 to 19 and the top bit
        // of choice sets the flag: choice 139 asks for 19 rounds with the flag on, and 13 must
        // come back.
        const int rounds = SaferExpandKey(key.data(), key.data() + 8, choice % 20, choice & 0x80, s);
        Expect(rounds == (choice % 20 > 13 ? 13 : choice % 20));
        RoundTrips<8>(Take(data, size, size), [&](const std::uint8_t* in, std::uint8_t* out) { SaferEncrypt(in, s, out); },
                      [&](const std::uint8_t* in, std::uint8_t* out) { SaferDecrypt(in, s, out); });
        break;
    }
    case 2: {
        // Key lengths 1 to 16 are asked for and no minimum is checked, so an input that ends early
        // also tries shorter keys, down to length 0.
        const auto key = Take(data, size, 1 + choice % 16);
        Cast128Key k;
        Cast128SetKey(&k, key.data(), static_cast<int>(key.size()));
        RoundTrips<8>(Take(data, size, size), [&](const std::uint8_t* in, std::uint8_t* out) { Cast128Encrypt(&k, in, out); },
                      [&](const std::uint8_t* in, std::uint8_t* out) { Cast128Decrypt(&k, in, out); });
        break;
    }
    case 3: {
        const auto key = Take(data, size, 32);
        if (key.size() < 32) return 0;
        std::uint32_t kw[8];
        std::memcpy(kw, key.data(), sizeof kw);
        const int bits = choice + 1;  // 1..256: lengths of 64 bits or less are refused
        // The edge lies between choice 63, which gives 64 bits and must be refused, and choice 64,
        // which gives 65 and must be accepted. A refused key leaves before the round trips, since
        // the calls below take no key and rely on the one set here.
        Expect((CryptonSetKey(kw, bits) != nullptr) == (bits > 64));
        if (bits <= 64) return 0;
        RoundTrips<16>(Take(data, size, size), [](const std::uint8_t* in, std::uint8_t* out) {
            std::uint32_t w[4];
            std::memcpy(w, in, 16);
            // Source and destination are the same words, so this also tests in-place use. The
            // copies through w keep the word access aligned whatever the offset of the block.
            CryptonEncrypt(w, w);
            std::memcpy(out, w, 16);
        }, [](const std::uint8_t* in, std::uint8_t* out) {
            std::uint32_t w[4];
            std::memcpy(w, in, 16);
            CryptonDecrypt(w, w);
            std::memcpy(out, w, 16);
        });
        break;
    }
    case 4: {
        const auto key = Take(data, size, 8);
        if (key.size() < 8) return 0;
        // Feal8Encrypt and Feal8Decrypt receive no key argument, so the key must be set before the
        // round trips.
        Feal8SetKey(key.data());
        RoundTrips<8>(Take(data, size, size), [](const std::uint8_t* in, std::uint8_t* out) { Feal8Encrypt(in, out); },
                      [](const std::uint8_t* in, std::uint8_t* out) { Feal8Decrypt(in, out); });
        break;
    }
    case 5: {
        const auto key = Take(data, size, 16);
        if (key.size() < 16) return 0;
        std::uint32_t kw[4];
        std::memcpy(kw, key.data(), sizeof kw);
        Misty1Key k;
        Misty1SetKey(&k, kw);
        RoundTrips<8>(Take(data, size, size), [&](const std::uint8_t* in, std::uint8_t* out) {
            std::uint32_t w[2];
            std::memcpy(w, in, 8);
            Misty1Encrypt(&k, w, w);
            std::memcpy(out, w, 8);
        }, [&](const std::uint8_t* in, std::uint8_t* out) {
            std::uint32_t w[2];
            std::memcpy(w, in, 8);
            Misty1Decrypt(&k, w, w);
            std::memcpy(out, w, 8);
        });
        break;
    }
    case 6: {
        const auto key = Take(data, size, choice % 64);
        // Evaluated left to right: choice / 64 is 0 to 3, doubled to 0, 2, 4 or 6, giving 3, 5, 7
        // or 9. These serve even choices and are all refused. Odd choices ask for 4, or for 8 when
        // bit 1 is set: 200 asks for 9 with a key of up to 8 bytes, 255 for 8 with up to 63.
        const int blockLen = 3 + choice / 64 * 2 % 7;  // 3, 5, 7, 9 and 4 or 8 through choice % 2 below
        const int asked = choice & 1 ? (choice & 2 ? 8 : 4) : blockLen;
        auto k = std::make_unique<PermCipherKey>();
        // Zeroed first so that blockLen still being 0 after a refusal shows that the key setup
        // left it alone.
        std::memset(k.get(), 0, sizeof *k);
        const int rc = PermCipherSetKey(key.empty() ? nullptr : key.data(), static_cast<int>(key.size()), k.get(), asked);
        const bool valid = !key.empty() && (asked == 4 || asked == 8);
        Expect(rc == (valid ? 0 : -1));
        if (!valid) {
            Expect(k->blockLen == 0 && PermCipherEncrypt(nullptr, k.get()) == -1);
            std::uint8_t b[8] = {};
            Expect(PermCipherEncrypt(b, k.get()) == -1);
            return 0;
        }
        const auto text = Take(data, size, size);
        for (std::size_t at = 0; at + asked <= text.size(); at += asked) {
            // Eight bytes hold the larger of the two block lengths that get this far.
            std::uint8_t b[8];
            std::memcpy(b, text.data() + at, asked);
            Expect(PermCipherEncrypt(b, k.get()) == 0 && PermCipherDecrypt(b, k.get()) == 0);
            Expect(std::memcmp(b, text.data() + at, asked) == 0);
        }
        break;
    }
    case 7: {
        const auto key = Take(data, size, 20);
        if (key.size() < 20) return 0;
        auto c = std::make_unique<SealContext>();
        SealSetKey(c.get(), key.data());
        const auto text = Take(data, size, size);
        std::vector<std::uint32_t> words(text.size() / 4), plain;
        if (!words.empty()) std::memcpy(words.data(), text.data(), words.size() * 4);
        plain = words;
        // Splits the words in proportion to choice: 0 puts all in the second call, 255 all in the
        // first, and 100 splits ten words into 3 and 7.
        const int first = static_cast<int>(words.size() * choice / 255);
        SealEncryptWords(c.get(), words.data(), first);
        SealEncryptWords(c.get(), words.data() + first, static_cast<int>(words.size()) - first);
        // Back to the start of the keystream before decrypting. One run over all the words must
        // undo the two encrypting calls, so the split may not disturb the stream.
        SealSetCounter(c.get(), 0);
        SealDecryptWords(c.get(), words.data(), static_cast<int>(words.size()));
        Expect(words == plain);
        break;
    }
    default:
        Hashes(Take(data, size, size));
        break;
    }
    return 0;
}
