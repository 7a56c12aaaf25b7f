// The base of every file-backed resource. Resources are made by the resource
// manager (clone of a registered prototype, then Load) and owned by its cache.
#pragma once
#include "res/file/FileNameKey.h"
#include <atomic>
#include <cstdint>

class CRes {
public:
    CRes() = default;
    virtual ~CRes() = default;
    CRes(const CRes&) = delete;
    CRes& operator=(const CRes&) = delete;

    // Loads from a block in memory; the base cannot.
    virtual bool LoadFromMemory(const char* name, const void* data, std::uint32_t size);
    // A new, empty object of the same type (null when out of memory).
    virtual CRes* Clone() = 0;
    // Loads the named file through CFile (the path as the manager built it).
    virtual bool Load(const char* path) = 0;
    // Releases the loaded contents.
    virtual void Reset() {}
    // Reports a load that failed under the name and its alias.
    virtual void OnLoadError(const char* name);

    // While the lock count is not 0 no purge unloads the resource. Holders
    // lock through CResHandle; the count may change on any thread.
    int Lock() { return m_lockCount.fetch_add(1) + 1; }
    void Unlock();
    int GetLockCount() const { return m_lockCount.load(); }
    // Called by the manager on a held resource it lets go: the contents are
    // gone and the last Unlock deletes the object.
    void Orphan() { m_orphan = true; }
    bool IsOrphan() const { return m_orphan.load(); }

    const char* GetName() const { return m_key.Name(); }
    const CFileNameKey& GetKey() const { return m_key; }
    int GetTypeIndex() const { return m_typeIndex; }
    std::uint32_t GetTimeStamp() const { return m_timeStamp.load(); }

    void UpdateInfo(const char* path, int typeIndex, std::uint32_t time) {
        m_key.Set(path);
        m_typeIndex = typeIndex;
        m_timeStamp = time;
    }
    // The same with the path's key already made.
    void UpdateInfo(const CFileNameKey& key, int typeIndex, std::uint32_t time) {
        m_key = key;
        m_typeIndex = typeIndex;
        m_timeStamp = time;
    }
    void UpdateTimeStamp(std::uint32_t time) { m_timeStamp = time; }

private:
    std::atomic<int> m_lockCount{0};
    std::atomic<std::uint32_t> m_timeStamp{0};
    std::atomic<bool> m_orphan{false};
    int m_typeIndex = -1;
    CFileNameKey m_key;
};
