// A list of trivially copyable items that keeps up to N of them in itself and
// only more on the heap: a file of many records with a short list each (a
// motion's clips and attach points) is then read without an allocation per
// record. The part of std::vector's interface its callers use; copies are
// deep, a move takes the other's heap block.
#pragma once
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <new>
#include <type_traits>

template <class T, std::size_t N> class SmallList {
    static_assert(std::is_trivially_copyable<T>::value, "items are copied as bytes");
    static_assert(N > 0, "at least one item in the list itself");

public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = T*;
    using const_iterator = const T*;

    SmallList() = default;
    SmallList(std::initializer_list<T> items) { assign(items.begin(), items.end()); }
    SmallList(const SmallList& other) { assign(other.begin(), other.end()); }
    SmallList(SmallList&& other) noexcept { Take(other); }
    ~SmallList() { ::operator delete(m_heap); }

    SmallList& operator=(const SmallList& other) {
        if (this != &other) assign(other.begin(), other.end());
        return *this;
    }
    SmallList& operator=(SmallList&& other) noexcept {
        if (this != &other) {
            ::operator delete(m_heap);
            m_heap = nullptr;
            m_capacity = N;
            Take(other);
        }
        return *this;
    }
    SmallList& operator=(std::initializer_list<T> items) {
        assign(items.begin(), items.end());
        return *this;
    }

    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }
    std::size_t capacity() const { return m_capacity; }
    T* data() { return m_heap ? m_heap : Inline(); }
    const T* data() const { return m_heap ? m_heap : Inline(); }
    T* begin() { return data(); }
    T* end() { return data() + m_size; }
    const T* begin() const { return data(); }
    const T* end() const { return data() + m_size; }
    T& operator[](std::size_t i) { return data()[i]; }
    const T& operator[](std::size_t i) const { return data()[i]; }
    T& front() { return data()[0]; }
    const T& front() const { return data()[0]; }
    T& back() { return data()[m_size - 1]; }
    const T& back() const { return data()[m_size - 1]; }

    friend bool operator==(const SmallList& a, const SmallList& b) {
        if (a.m_size != b.m_size) return false;
        for (std::size_t i = 0; i < a.m_size; ++i)
            if (!(a[i] == b[i])) return false;
        return true;
    }

    void clear() { m_size = 0; }
    void reserve(std::size_t n) {
        if (n > m_capacity) Grow(n);
    }
    void push_back(const T& item) {
        const T copy = item;  // item may be one of ours, and growing moves them
        if (m_size == m_capacity) Grow(m_capacity * 2);
        new (data() + m_size) T(copy);
        ++m_size;
    }
    // n more items at the end, left for the caller to write before anything reads them.
    T* AppendUnset(std::size_t n) {
        reserve(m_size + n);
        T* first = data() + m_size;
        m_size += n;
        return first;
    }
    void pop_back() { --m_size; }
    void resize(std::size_t n) { resize(n, T()); }
    void resize(std::size_t n, const T& item) {
        const T copy = item;
        reserve(n);
        for (std::size_t i = m_size; i < n; ++i) new (data() + i) T(copy);
        m_size = n;
    }
    void assign(std::size_t n, const T& item) {
        const T copy = item;
        m_size = 0;
        resize(n, copy);
    }
    void assign(const T* first, const T* last) {
        const std::size_t n = static_cast<std::size_t>(last - first);
        if (n > m_capacity) {
            SmallList fresh;
            fresh.Grow(n);
            fresh.CopyIn(first, n);
            *this = static_cast<SmallList&&>(fresh);  // first may point into this list
            return;
        }
        if (n) std::memmove(static_cast<void*>(data()), first, n * sizeof(T));
        m_size = n;
    }

private:
    T* Inline() { return reinterpret_cast<T*>(m_inline); }
    const T* Inline() const { return reinterpret_cast<const T*>(m_inline); }

    void CopyIn(const T* items, std::size_t n) {
        if (n) std::memcpy(static_cast<void*>(data()), items, n * sizeof(T));
        m_size = n;
    }
    // Into an empty list without a heap block.
    void Take(SmallList& other) {
        if (other.m_heap) {
            m_heap = other.m_heap;
            m_capacity = other.m_capacity;
            other.m_heap = nullptr;
            other.m_capacity = N;
        } else if (other.m_size) {
            std::memcpy(static_cast<void*>(m_inline), other.m_inline, other.m_size * sizeof(T));
        }
        m_size = other.m_size;
        other.m_size = 0;
    }
    void Grow(std::size_t n) {
        T* block = static_cast<T*>(::operator new(n * sizeof(T)));
        if (m_size) std::memcpy(static_cast<void*>(block), static_cast<const void*>(data()), m_size * sizeof(T));
        ::operator delete(m_heap);
        m_heap = block;
        m_capacity = n;
    }

    alignas(T) unsigned char m_inline[N * sizeof(T)];
    T* m_heap = nullptr;  // holds the items when set
    std::size_t m_size = 0;
    std::size_t m_capacity = N;
};
