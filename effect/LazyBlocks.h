// A table of N value-initialised elements kept in blocks of B, each made when
// an element of it is first reached for writing: effects and primitives carry
// large tables of which most use the first few slots, and thousands of them
// live at once. An element never moves once made; a const read of an element
// whose block is not made yet gives a value-initialised element. Debug and
// sanitizer builds check every index against N (the last block may reach past it).
#pragma once
#include <algorithm>
#include <cassert>
#include <cstddef>
#include <memory>

template <class T, std::size_t N, std::size_t B>
class LazyBlocks {
public:
    static constexpr std::size_t size() { return N; }

    T& operator[](std::size_t i) {
        assert(i < N && "LazyBlocks index past the table");
        std::unique_ptr<T[]>& block = m_blocks[i / B];
        if (!block) block = std::make_unique<T[]>(B);
        return block[i % B];
    }
    const T& operator[](std::size_t i) const {
        assert(i < N && "LazyBlocks index past the table");
        const std::unique_ptr<T[]>& block = m_blocks[i / B];
        return block ? block[i % B] : kUnmade;
    }

    // The made block that holds element i, or null.
    const T* BlockOf(std::size_t i) const {
        assert(i < N && "LazyBlocks index past the table");
        return m_blocks[i / B].get();
    }
    static constexpr std::size_t kBlock = B;

    // Every element back to its first value; the blocks are kept.
    void Reset() {
        for (std::unique_ptr<T[]>& block : m_blocks)
            if (block) std::fill(block.get(), block.get() + B, T{});
    }

private:
    static inline const T kUnmade{};
    std::unique_ptr<T[]> m_blocks[(N + B - 1) / B];
};
