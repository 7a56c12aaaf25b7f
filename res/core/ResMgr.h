// The resource manager: resources by name, one cache per registered type.
// Every call takes the manager's lock, which is re-entrant: a Load may itself
// call Get for another resource. The main thread and the model-loading thread
// share it.
//
// Types are registered once, before start-up, by RegisterResourceTypes
// (engine/ResourceTypes.h), which holds the prototype of each type.
#pragma once
#include "res/file/FileNameKey.h"
#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <vector>

class CRes;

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
    // name's alias) and cached under its lower-cased path. Null for a null,
    // too long or unknown-extension name and for a file that does not load.
    // The manager owns the result: Lock it to keep it through purges.
    CRes* Get(const char* name);
    bool Exists(const char* name);

    // Destroys that resource if its type's cache holds it.
    void Unload(CRes* resource);
    void PurgeUnused();    // unlocked and unused for g_textureTimeout
    void UnloadUnlocked();
    void UnloadType(const char* extension);  // the unlocked ones of that type
    void UnloadAll();      // locked ones too

    // Aliases from data\ResNameTable.txt ("name#alias#" pairs).
    void ReadResNameTable();
    std::string GetAlias(const char* foldedName) const;

    // The type of an extension, or -1 with an "Undefined Ext" trace line.
    int GetTypeIndex(const char* extension) const;
    // The cached resource of a type and path, without loading; null if absent.
    CRes* FindCached(int typeIndex, const char* path);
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
    using Cache = std::map<const CFileNameKey*, CRes*, KeyLess>;

    CResMgr() = default;
    bool Resolve(const char* name, std::string* folded, int* type, std::string* path) const;
    CRes* LoadNew(int type, const std::string& folded);
    template <class Pred> void UnloadIf(Cache& cache, Pred pred);

    std::map<std::string, int> m_extensions;
    std::vector<std::string> m_folders;
    std::vector<CRes*> m_prototypes;
    std::vector<Cache> m_caches;
    std::map<std::string, std::string> m_aliases;
    mutable std::recursive_mutex m_lock;
};
