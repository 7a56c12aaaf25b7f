// A resource of the manager's cache, kept locked while the handle lives: no
// purge unloads it meanwhile. Handles copy (one more lock) and move.
#pragma once
#include "res/core/Res.h"
#include <utility>

class CResHandle {
public:
    CResHandle() = default;
    explicit CResHandle(CRes* res) : m_res(res) {
        if (m_res) m_res->Lock();
    }
    CResHandle(const CResHandle& other) : CResHandle(other.m_res) {}
    CResHandle(CResHandle&& other) noexcept : m_res(std::exchange(other.m_res, nullptr)) {}
    CResHandle& operator=(CResHandle other) noexcept {
        std::swap(m_res, other.m_res);
        return *this;
    }
    ~CResHandle() { Reset(); }

    void Reset() {
        if (m_res) std::exchange(m_res, nullptr)->Unlock();
    }

    CRes* Get() const { return m_res; }
    CRes* operator->() const { return m_res; }
    explicit operator bool() const { return m_res != nullptr; }
    // The resource as its type, or null when there is none or it is another type.
    template <class T> T* As() const { return dynamic_cast<T*>(m_res); }

private:
    CRes* m_res = nullptr;
};
