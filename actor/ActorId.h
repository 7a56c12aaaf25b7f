// An actor's server id. Every assignment raises one count shared by all
// actors, so an index of actors by id can tell that an id it holds may have
// changed. Main thread only.
#pragma once
#include <cstdint>

class ActorId {
public:
    constexpr ActorId() = default;
    constexpr explicit ActorId(std::uint32_t id) : m_value(id) {}
    // A copy is a new actor's, listed nowhere yet: the count stays.
    constexpr ActorId(const ActorId& other) = default;
    ActorId& operator=(const ActorId& other) { return *this = other.m_value; }
    ActorId& operator=(std::uint32_t id) {
        ++s_writes;
        m_value = id;
        return *this;
    }
    constexpr operator std::uint32_t() const { return m_value; }  // NOLINT: reads as the number

    // The assignments to any actor's id so far.
    static std::uint64_t Writes() { return s_writes; }

private:
    std::uint32_t m_value = 0xFFFFFFFF;
    static inline std::uint64_t s_writes = 0;
};
