// The world's actors in the order they were listed. Every insertion and
// removal raises the list's version, so the world's index by id knows when
// it is stale; listed pointers are read through const iterators only.
#pragma once
#include <cstddef>
#include <cstdint>
#include <list>

class CGameActor;

class ActorList {
public:
    using value_type = CGameActor*;
    using const_iterator = std::list<CGameActor*>::const_iterator;
    using iterator = const_iterator;

    const_iterator begin() const { return m_list.begin(); }
    const_iterator end() const { return m_list.end(); }
    std::size_t size() const { return m_list.size(); }
    bool empty() const { return m_list.empty(); }
    CGameActor* front() const { return m_list.front(); }
    CGameActor* back() const { return m_list.back(); }

    void push_back(CGameActor* actor) {
        ++m_version;
        m_list.push_back(actor);
    }
    const_iterator erase(const_iterator at) {
        ++m_version;
        return m_list.erase(at);
    }
    void remove(CGameActor* actor) {
        ++m_version;
        m_list.remove(actor);
    }
    void clear() {
        ++m_version;
        m_list.clear();
    }

    // Raised by every call above.
    std::uint64_t Version() const { return m_version; }

private:
    std::list<CGameActor*> m_list;
    std::uint64_t m_version = 0;
};
