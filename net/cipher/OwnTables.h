// The fixed tables that are this client's own (the S-boxes of the
// CAST-128-, MISTY1-, Snefru- and Tiger-structured routines): made by one
// fixed generator, at compile time where the work is small, so they are
// constants of the program like any written-out table. Standard library only.
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>

namespace own_tables {

// splitmix64: a small generator with a full 64-bit period.
struct Generator {
    std::uint64_t state;
    constexpr std::uint64_t Next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    constexpr std::uint32_t Below(std::uint32_t n) { return static_cast<std::uint32_t>(Next() % n); }
};

// count tables of 256 random 32-bit words.
template <std::size_t count>
constexpr std::array<std::array<std::uint32_t, 256>, count> Words32(std::uint64_t seed) {
    std::array<std::array<std::uint32_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t)
        for (auto& w : table) w = static_cast<std::uint32_t>(g.Next() >> 16);
    return t;
}

// count tables of 256 random 64-bit words.
template <std::size_t count>
constexpr std::array<std::array<std::uint64_t, 256>, count> Words64(std::uint64_t seed) {
    std::array<std::array<std::uint64_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t)
        for (auto& w : table) w = g.Next();
    return t;
}

// p[0..n-1] becomes a random permutation of 0..n-1 (Fisher-Yates).
constexpr void Shuffle(std::uint8_t* p, unsigned n, Generator& g) {
    for (unsigned i = 0; i < n; ++i) p[i] = static_cast<std::uint8_t>(i);
    for (unsigned i = n - 1; i > 0; --i) {
        const unsigned j = g.Below(i + 1);
        const std::uint8_t x = p[i];
        p[i] = p[j];
        p[j] = x;
    }
}

// An invertible n x n matrix over GF(2), row i a mask of n bits: random
// rows, kept only when Gaussian elimination finds full rank.
template <unsigned n>
constexpr std::array<std::uint32_t, n> InvertibleMatrix(Generator& g) {
    for (;;) {
        std::array<std::uint32_t, n> rows{};
        for (auto& r : rows) r = static_cast<std::uint32_t>(g.Next()) & ((1u << n) - 1);
        std::array<std::uint32_t, n> work = rows;
        unsigned rank = 0;
        for (unsigned bit = 0; bit < n; ++bit) {
            unsigned pivot = rank;
            while (pivot < n && !(work[pivot] >> bit & 1)) ++pivot;
            if (pivot == n) continue;
            const std::uint32_t t = work[pivot];
            work[pivot] = work[rank];
            work[rank] = t;
            for (unsigned i = 0; i < n; ++i)
                if (i != rank && (work[i] >> bit & 1)) work[i] ^= work[rank];
            ++rank;
        }
        if (rank == n) return rows;
    }
}

constexpr unsigned Parity(std::uint32_t v) {
    v ^= v >> 16;
    v ^= v >> 8;
    v ^= v >> 4;
    v ^= v >> 2;
    v ^= v >> 1;
    return v & 1;
}

template <unsigned n>
constexpr std::uint32_t Apply(const std::array<std::uint32_t, n>& rows, std::uint32_t x) {
    std::uint32_t y = 0;
    for (unsigned i = 0; i < n; ++i) y |= Parity(rows[i] & x) << i;
    return y;
}

// Multiplication in GF(2^n) modulo the polynomial poly (bit n set).
constexpr std::uint32_t FieldMul(std::uint32_t a, std::uint32_t b, unsigned n, std::uint32_t poly) {
    std::uint32_t r = 0;
    for (unsigned i = 0; i < n; ++i) {
        if (b >> i & 1) r ^= a;
        a <<= 1;
        if (a >> n & 1) a ^= poly;
    }
    return r;
}

// A permutation of n-bit values (n odd) with differential uniformity 2: the
// cube in GF(2^n) between two random affine bijections. x^3 is almost
// perfect nonlinear in every dimension (a derivative x^3 + (x+a)^3 =
// a x^2 + a^2 x + a^3 is 2-to-1), and a bijection when n is odd since
// gcd(3, 2^n - 1) = 1; affine maps on either side keep both properties. In odd
// n it is also almost bent: no linear approximation holds with a bias above
// 2^((n-1)/2) of 2^n.
template <unsigned n>
constexpr std::array<std::uint16_t, (1u << n)> CubeBox(std::uint32_t poly, std::uint64_t seed) {
    Generator g{seed};
    const auto inner = InvertibleMatrix<n>(g);
    const std::uint32_t innerConstant = static_cast<std::uint32_t>(g.Next()) & ((1u << n) - 1);
    const auto outer = InvertibleMatrix<n>(g);
    const std::uint32_t outerConstant = static_cast<std::uint32_t>(g.Next()) & ((1u << n) - 1);
    std::array<std::uint16_t, (1u << n)> box{};
    for (std::uint32_t x = 0; x < (1u << n); ++x) {
        const std::uint32_t a = Apply<n>(inner, x) ^ innerConstant;
        const std::uint32_t cube = FieldMul(FieldMul(a, a, n, poly), a, n, poly);
        box[x] = static_cast<std::uint16_t>(Apply<n>(outer, cube) ^ outerConstant);
    }
    return box;
}

// count tables of 256 32-bit words whose 32 bit columns are each a bent
// function of the 8-bit index, so every column has the highest nonlinearity
// eight inputs allow, 2^7 - 2^3 = 120 (distance to the nearest affine
// function). Each column is a Maiorana-McFarland function of its own: the
// index goes through a random invertible linear map to halves (x, y) of four
// bits, and the bit is x . pi(y) + h(y) with pi a random permutation of the 16
// values of y and h a random function of y.
template <std::size_t count>
std::array<std::array<std::uint32_t, 256>, count> BentColumns(std::uint64_t seed) {
    std::array<std::array<std::uint32_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t) {
        for (unsigned column = 0; column < 32; ++column) {
            const auto mix = InvertibleMatrix<8>(g);
            std::uint8_t pi[16] = {};
            Shuffle(pi, 16, g);
            const std::uint32_t h = static_cast<std::uint32_t>(g.Next()) & 0xffff;
            for (unsigned i = 0; i < 256; ++i) {
                const std::uint32_t v = Apply<8>(mix, i);
                const std::uint32_t x = v & 15, y = v >> 4;
                const std::uint32_t bit = Parity(x & pi[y]) ^ (h >> y & 1);
                table[i] |= bit << column;
            }
        }
    }
    return t;
}

// count tables of 256 32-bit words in which each of the four byte columns is
// a permutation of 0..255, as in the published Snefru boxes.
template <std::size_t count>
constexpr std::array<std::array<std::uint32_t, 256>, count> ColumnPermutations(std::uint64_t seed) {
    std::array<std::array<std::uint32_t, 256>, count> t{};
    Generator g{seed};
    for (auto& table : t) {
        for (unsigned column = 0; column < 4; ++column) {
            std::uint8_t p[256] = {};
            Shuffle(p, 256, g);
            for (unsigned i = 0; i < 256; ++i) table[i] |= static_cast<std::uint32_t>(p[i]) << (8 * column);
        }
    }
    return t;
}

}  // namespace own_tables
