/*
 * Expands a 20-byte key into three lookup tables and XORs data with the 1,024-word blocks
 * generated from them. SealSetKey must come first: it builds the tables and marks the buffer
 * empty, so the first word processed triggers SealNextBlock. The context carries counter and
 * position between calls, so both sides must start from the same counter and word position.
 */
#include "net/cipher/Seal.h"

#include "net/cipher/CipherBytes.h"
#include "net/cipher/Sha0Compress.h"

namespace {

// The table generator's own round constants.
const std::uint32_t kConstants[4] = {0x5a8279a3, 0x6ed9ebb5, 0x8f1bbc0d, 0xca62c1e7};

}  // namespace

const std::uint32_t* SealRoundConstants() { return kConstants; }

int SealG(const std::uint8_t key[20], std::uint32_t index, std::uint32_t out[5]) {
    for (int i = 0; i < 5; ++i) out[i] = GetU32Be(key + 4 * i);
    std::uint32_t block[16] = {index};
    Sha0Compress(out, block, kConstants);
    return 0;
}

std::uint32_t SealGamma(const std::uint8_t key[20], std::uint32_t n) {
    std::uint32_t out[5];
    SealG(key, n / 5, out);
    return out[n % 5];
}

int SealSetupTables(SealTables* tables, const std::uint8_t key[20]) {
    // Five words per SealG call: take them all rather than one per call.
    auto fill = [key](std::uint32_t* to, std::uint32_t first, int count) {
        std::uint32_t out[5];
        // No n / 5 reaches this value, so the first step always calls SealG. S starts at 4096 = 5
        // x 819 + 1, so its first word is out[1] of index 819.
        std::uint32_t have = ~0u;
        for (int i = 0; i < count; ++i) {
            const std::uint32_t n = first + static_cast<std::uint32_t>(i);
            if (n / 5 != have) {
                have = n / 5;
                SealG(key, have, out);
            }
            to[i] = out[n % 5];
        }
    };
    fill(tables->t, 0, 512);
    fill(tables->s, 4096, 256);
    fill(tables->r, 8192, 16);
    return 0;
}

// Four iterations of 256 words, iteration l starting from R[4l..4l+3].
int SealGenerate(const SealContext* context, std::uint32_t n, std::uint32_t buffer[kSealKeystreamWords]) {
    const std::uint32_t* t = context->tables.t;
    const std::uint32_t* s = context->tables.s;
    const std::uint32_t* r = context->tables.r;
    std::uint32_t* y = buffer;
    for (int l = 0; l < 4; ++l) {
        std::uint32_t a = n ^ r[4 * l], b = Ror32(n, 8) ^ r[4 * l + 1];
        std::uint32_t c = Ror32(n, 16) ^ r[4 * l + 2], d = Ror32(n, 24) ^ r[4 * l + 3];
        std::uint32_t p, q;
        auto mix = [&] {
            // The mask keeps bits 2 to 10 as a byte offset, so p / 4 is a word index from 0 to
            // 511, within t.
            p = a & 0x7fc; b += t[p / 4]; a = Ror32(a, 9);
            p = b & 0x7fc; c += t[p / 4]; b = Ror32(b, 9);
            p = c & 0x7fc; d += t[p / 4]; c = Ror32(c, 9);
            p = d & 0x7fc; a += t[p / 4]; d = Ror32(d, 9);
        };
        mix();
        mix();
        // Taken after two mixes, before the third changes the registers. Alternate pairs of these
        // values are added back after each group of four output words.
        const std::uint32_t n1 = d, n2 = b, n3 = a, n4 = c;
        mix();
        for (int i = 0; i < 64; ++i) {
            // p and q restart from a and b in each round and then accumulate, so later indexes
            // depend on earlier ones and the eight steps cannot be reordered.
            p = a & 0x7fc; b += t[p / 4]; a = Ror32(a, 9); b ^= a;
            q = b & 0x7fc; c ^= t[q / 4]; b = Ror32(b, 9); c += b;
            p = (p + c) & 0x7fc; d += t[p / 4]; c = Ror32(c, 9); d ^= c;
            q = (q + d) & 0x7fc; a ^= t[q / 4]; d = Ror32(d, 9); a += d;
            p = (p + a) & 0x7fc; b ^= t[p / 4]; a = Ror32(a, 9);
            q = (q + b) & 0x7fc; c += t[q / 4]; b = Ror32(b, 9);
            p = (p + c) & 0x7fc; d ^= t[p / 4]; c = Ror32(c, 9);
            q = (q + d) & 0x7fc; a += t[q / 4]; d = Ror32(d, 9);
            *y++ = b + s[4 * i];
            *y++ = c ^ s[4 * i + 1];
            *y++ = d + s[4 * i + 2];
            *y++ = a ^ s[4 * i + 3];
            if (i & 1) {
                a += n3; c += n4;
            } else {
                a += n1; c += n2;
            }
        }
    }
    return 0;
}

std::int32_t SealNextBlock(SealContext* context) {
    SealGenerate(context, static_cast<std::uint32_t>(context->counter), context->keystream);
    context->position = 0;
    return ++context->counter;
}

int SealSetKey(SealContext* context, const std::uint8_t key[20]) {
    SealSetupTables(&context->tables, key);
    context->counter = 0;
    context->position = kSealKeystreamWords;
    return 0;
}

void SealEncryptWords(SealContext* context, std::uint32_t* words, int count) {
    for (int i = 0; i < count; ++i) {
        // Leftover words carry over between calls: after 1,000 words, a call for 100 takes the
        // last 24 of this block and 76 of the next.
        if (context->position > kSealKeystreamWords - 1) SealNextBlock(context);
        words[i] ^= context->keystream[context->position++];
    }
}

void SealDecryptWords(SealContext* context, std::uint32_t* words, int count) { SealEncryptWords(context, words, count); }

SealContext* SealSetCounter(SealContext* context, std::int32_t counter) {
    context->counter = counter;
    // Drops the unused words of the old block, so the new counter takes effect at the very next
    // word.
    context->position = kSealKeystreamWords;
    return context;
}
