// The resource manager: resources by name, one cache per registered type.
// Every call takes the manager's lock (Stamp only when it must ask), which is
// re-entrant: a Load may itself call Get for another resource. The main
// thread and the model-loading thread share it.
//
// Types are registered once, before start-up, by RegisterResourceTypes
// (engine/ResourceTypes.h), which holds the prototype of each type.
//
// The caches own their resources. Get hands out a CResHandle that keeps its
// resource locked, so purges pass it by; only UnloadAll, at shut-down, ends
// resources that are still held.
#pragma once
#include "res/core/ResHandle.h"
#include "res/file/FileNameKey.h"
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Idle time after which unlocked resources and textures may be purged (ms).
extern std::uint32_t g_textureTimeout;

class CResMgr {
public:
    static constexpr std::size_t kMaxRequestName = 127;
    static constexpr std::size_t kMaxFolderAndName = 255;

    static CResMgr* GetInstance();
    ~CResMgr();

    // ext: lower case without the dot; folder: put before names ("" for none).
    // An extension registered again keeps its first type.
    void RegisterType(const char* extension, const char* folder, CRes* prototype);

    // The resource of the name, loaded on first use (retried once under the
    // name's alias) and cached under its lower-cased path. Empty for a null,
    // too long or unknown-extension name and for a file that does not load.
    CResHandle Get(const char* name);
    // For each (name, resource its caller holds) in turn, what Get(name) with
    // the handle let go at once does to the manager: the stamp, lock count and
    // cache. A held resource cached under the name's own path is stamped
    // without the lock (the types and folders are registered before
    // start-up, and no purge or unload ends a locked resource); any other
    // name is asked for, all such under one taking of the lock.
    void Stamp(const std::vector<std::pair<const char*, CRes*>>& held);
    bool Exists(const char* name);

    // Lets the handle go and destroys its resource if its type's cache holds
    // it and no other handle does.
    void Unload(CResHandle&& handle);
    void PurgeUnused();    // unlocked and unused for g_textureTimeout
    void UnloadUnlocked();
    void UnloadType(const char* extension);  // the unlocked ones of that type
    // Everything: first what no handle holds (a resource may hold others),
    // then, with a trace line each, the contents of what is still held; the
    // last handle of such a resource deletes it.
    void UnloadAll();

    // Aliases from data\ResNameTable.txt ("name#alias#" pairs).
    void ReadResNameTable();
    std::string GetAlias(const char* foldedName) const;

    // The type of an extension, or -1 with an "Undefined Ext" trace line.
    int GetTypeIndex(const char* extension) const;
    // The cached resource of a type and path, without loading; empty if absent.
    CResHandle FindCached(int typeIndex, const char* path);
    // The text after the last ".", or null.
    static const char* GetExtension(const char* name);
    // folder + name, unless name already starts with folder.
    static std::string MakePath(const std::string& folder, const std::string& name);
    // A-Z to a-z in place, every byte (double-byte characters included).
    static void ToLower(char* text);
    // The path of every cached resource, one a line, into a new text file.
    bool WriteResourceList(const char* fileName);

    std::size_t GetCachedCount() const;

private:
    struct KeyLess {
        bool operator()(const CFileNameKey* a, const CFileNameKey* b) const { return *a < *b; }
    };
    struct Destroyer {
        void operator()(CRes* res) const;
    };
    using Owned = std::unique_ptr<CRes, Destroyer>;
    using Cache = std::map<const CFileNameKey*, Owned, KeyLess>;

    CResMgr() = default;
    // locked: the type is looked up as GetTypeIndex does; otherwise without
    // the lock and without trace lines.
    bool Resolve(const char* name, std::string* folded, int* type, std::string* path, bool locked = true) const;
    int TypeOf(const char* extension) const;  // -1 for an unknown one; no lock
    CRes* Find(int typeIndex, const char* path);
    CRes* Find(int typeIndex, const CFileNameKey& key);
    // path and key: the name's path under its type's folder.
    CRes* LoadNew(int type, const std::string& folded, const std::string& path, const CFileNameKey& key);
    template <class Pred> std::size_t UnloadIf(Cache& cache, Pred pred);

    // The registered extensions in order, each with its type: a lookup reads the packed keys (an extension of
    // up to 8 bytes as its zero-padded bytes, 0 for a longer or empty one, whose text is compared instead).
    struct Extension {
        std::uint64_t key;
        std::string text;
        int type;
    };
    std::vector<Extension> m_extensions;
    std::vector<std::string> m_folders;
    std::vector<CRes*> m_prototypes;
    std::vector<Cache> m_caches;
    std::map<std::string, std::string> m_aliases;
    mutable std::recursive_mutex m_lock;
};
