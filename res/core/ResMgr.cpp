/*
 * Turns names into cached resources and decides when they end. Resolve lower-cases a name, picks
 * the type by extension and puts the type's folder in front; Find looks in that type's cache, and
 * on a miss LoadNew clones the type's prototype and loads the file or its alias. Folders,
 * prototypes and caches are parallel vectors indexed by type, so a type must be registered before
 * its names are asked for. The map keys point into the resources the maps own, so a resource's key
 * must not change while it is cached.
 */
#include "res/core/ResMgr.h"

#include "platform/log/Trace.h"
#include "platform/time/Clock.h"
#include "res/core/Res.h"
#include "res/file/File.h"
#include <cstring>

std::uint32_t g_textureTimeout = 15000;

namespace {
using Guard = std::lock_guard<std::recursive_mutex>;

// An extension of 1 to 8 bytes as its bytes from the lowest up, zero-padded (the text holds no zero byte, so
// two such extensions share a key only when equal); 0 for any other.
std::uint64_t PackExtension(std::string_view extension) {
    // A ninth byte would need a shift by 64 bits, which is undefined, so longer text gets the key
    // 0 and is compared as text by TypeOf.
    if (extension.empty() || extension.size() > 8) return 0;
    std::uint64_t key = 0;
    // "bmp" gives 0x62, 0x6D << 8 and 0x70 << 16, together 0x706D62. The cast to unsigned char
    // keeps bytes above 0x7F from being sign-extended over the higher ones.
    for (std::size_t i = 0; i < extension.size(); ++i)
        key |= std::uint64_t{static_cast<unsigned char>(extension[i])} << (8 * i);
    return key;
}
}  // namespace

// Reset is virtual and has to run while the derived object is whole; called from the base
// destructor it would no longer reach the override.
void CResMgr::Destroyer::operator()(CRes* res) const {
    res->Reset();
    delete res;
}

CResMgr* CResMgr::GetInstance() {
    static CResMgr mgr;
    return &mgr;
}

CResMgr::~CResMgr() { UnloadAll(); }

// The new type's number is the size of m_prototypes before the push, so the extension has to be
// added first. The three vectors below grow together on each call, which keeps one index valid for
// all of them. The prototype stays a plain pointer that the manager does not delete.
void CResMgr::RegisterType(const char* extension, const char* folder, CRes* prototype) {
    Guard guard(m_lock);
    const std::string text = extension ? extension : "";
    if (TypeOf(text.c_str()) < 0) {
        m_extensions.push_back({PackExtension(text), text, static_cast<int>(m_prototypes.size())});
    }
    m_folders.emplace_back(folder ? folder : "");
    m_prototypes.push_back(prototype);
    m_caches.emplace_back();
}

void CResMgr::ToLower(char* text) {
    for (; text && *text; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text + 32);
}

const char* CResMgr::GetExtension(const char* name) {
    const char* dot = name ? std::strrchr(name, '.') : nullptr;
    return dot ? dot + 1 : nullptr;
}

// With the folder "tex/", "a.bmp" becomes "tex/a.bmp" while "tex/a.bmp" stays as it is. An empty
// folder matches at once and leaves the name alone.
std::string CResMgr::MakePath(const std::string& folder, const std::string& name) {
    if (name.compare(0, folder.size(), folder) == 0) return name;
    return folder + name;
}

int CResMgr::TypeOf(const char* extension) const {
    const std::string_view text(extension ? extension : "");
    const std::uint64_t key = PackExtension(text);
    // Equal keys other than 0 prove equal text. Key 0 is shared by empty and long extensions, so
    // there the text decides. The first match wins.
    for (const Extension& e : m_extensions)
        if (e.key == key && (key != 0 || e.text == text)) return e.type;
    return -1;
}

int CResMgr::GetTypeIndex(const char* extension) const {
    Guard guard(m_lock);
    const int type = TypeOf(extension);
    if (type < 0) Trace("ResourceError : %s is Undefined Ext \n", extension ? extension : "");
    return type;
}

CResHandle CResMgr::FindCached(int typeIndex, const char* path) {
    Guard guard(m_lock);
    // The handle takes its lock before the guard is released, so no purge on another thread can
    // end the resource in between.
    return CResHandle(Find(typeIndex, path));
}

CRes* CResMgr::Find(int typeIndex, const char* path) {
    if (!path) return nullptr;
    CFileNameKey key;
    if (!key.Set(path)) return nullptr;
    return Find(typeIndex, key);
}

CRes* CResMgr::Find(int typeIndex, const CFileNameKey& key) {
    if (typeIndex < 0 || static_cast<std::size_t>(typeIndex) >= m_caches.size()) return nullptr;
    const auto it = m_caches[typeIndex].find(&key);
    return it == m_caches[typeIndex].end() ? nullptr : it->second.get();
}

// Takes no lock itself, so Stamp can call it with locked false; the folder and extension vectors
// must then not be changing. The outputs are only meaningful when it returns true.
bool CResMgr::Resolve(const char* name, std::string* folded, int* type, std::string* path, bool locked) const {
    if (!name) return false;
    const std::size_t length = std::strlen(name);
    if (length > kMaxRequestName) {
        if (locked) Trace("ResourceError : name too long: %.64s...", name);
        return false;
    }
    folded->assign(name, length);
    ToLower(&(*folded)[0]);
    // ext points into *folded, so that string must stay unchanged until the type has been looked
    // up.
    const char* ext = GetExtension(folded->c_str());
    if (!ext) return false;
    // A locked caller holds the lock already: the type is looked up as GetTypeIndex does, without taking it again.
    *type = TypeOf(ext);
    if (*type < 0) {
        if (locked) Trace("ResourceError : %s is Undefined Ext \n", ext);
        return false;
    }
    *path = MakePath(m_folders[*type], *folded);
    if (path->size() > kMaxFolderAndName || path->size() > CFileNameKey::kMaxName) {
        if (locked) Trace("ResourceError : path too long: %.64s...", path->c_str());
        return false;
    }
    return true;
}

CResHandle CResMgr::Get(const char* name) {
    Guard guard(m_lock);
    std::string folded, path;
    int type = -1;
    if (!Resolve(name, &folded, &type, &path)) return CResHandle();
    CFileNameKey key;
    key.Set(path);  // Resolve bounded the path: the key takes it whole
    // A hit renews the time stamp, which is what keeps a resource in regular use out of
    // PurgeUnused even when nobody holds it.
    if (CRes* cached = Find(type, key)) {
        cached->UpdateTimeStamp(NowMs());
        return CResHandle(cached);
    }
    return CResHandle(LoadNew(type, folded, path, key));
}

// The lock is taken at the first name that needs Get and then kept to the end of the loop; the
// lock inside Get nests in it.
void CResMgr::Stamp(const std::vector<std::pair<const char*, CRes*>>& held) {
    std::unique_lock<std::recursive_mutex> guard(m_lock, std::defer_lock);
    std::string folded, path;
    CFileNameKey key;
    for (const auto& [name, res] : held) {
        int type = -1;
        // An orphan is no longer cached: Get would load the name anew.
        if (res && !res->IsOrphan() && Resolve(name, &folded, &type, &path, false) && res->GetTypeIndex() == type &&
            key.Set(path) && res->GetKey() == key) {
            res->UpdateTimeStamp(NowMs());
            continue;
        }
        // A resource loaded through its alias carries the alias path as its key, so it fails the
        // comparison above and comes here too. The handle Get returns is dropped at once, leaving
        // the lock count as it was.
        if (!guard.owns_lock()) guard.lock();
        Get(name);
    }
}

// Called with the manager's lock held. On any early return the Owned pointer resets and deletes
// the clone, so a failed load leaves nothing in the cache.
CRes* CResMgr::LoadNew(int type, const std::string& folded, const std::string& path, const CFileNameKey& key) {
    Owned res(m_prototypes[type] ? m_prototypes[type]->Clone() : nullptr);
    if (!res) return nullptr;
    if (res->Load(path.c_str())) {
        res->UpdateInfo(key, type, NowMs());
    } else {
        res->Reset();
        // A name without an alias would be looked for again under the same path.
        const std::string alias = MakePath(m_folders[type], GetAlias(folded.c_str()));
        CFileNameKey aliasKey;
        if (alias == path || alias.size() > kMaxFolderAndName || !aliasKey.Set(alias) || !res->Load(alias.c_str())) {
            res->OnLoadError(folded.c_str());
            return nullptr;
        }
        res->UpdateInfo(aliasKey, type, NowMs());
    }
    // The place is searched only after Load, because Load may call Get and add entries to this
    // same cache, which would make an earlier position stale.
    Cache& cache = m_caches[type];
    // One descent finds the key's place, or what is cached under it already.
    const auto at = cache.lower_bound(&res->GetKey());
    if (at != cache.end() && !KeyLess()(&res->GetKey(), at->first)) {
        // The alias path was cached before: callers may hold that object.
        at->second->UpdateTimeStamp(NowMs());
        // The copy just loaded is destroyed on return and the cached object is handed out, so one
        // path never has two cached objects.
        return at->second.get();
    }
    CRes* kept = res.get();
    // The map key is the address of the key inside the resource, so UpdateInfo must have filled it
    // before this insertion.
    cache.emplace_hint(at, &kept->GetKey(), std::move(res));
    return kept;
}

bool CResMgr::Exists(const char* name) {
    Guard guard(m_lock);
    std::string folded, path;
    int type = -1;
    if (!Resolve(name, &folded, &type, &path)) return false;
    // Asking about a cached resource counts as use and puts off its purge. Otherwise only the
    // file's presence under its own path is tested; nothing is loaded and no alias is tried.
    if (CRes* cached = Find(type, path.c_str())) {
        cached->UpdateTimeStamp(NowMs());
        return true;
    }
    return FileExists(path.c_str());
}

void CResMgr::Unload(CResHandle&& handle) {
    CRes* resource = handle.Get();
    if (!resource) return;
    // The lock is taken before the handle lets go, so no other thread can purge the resource
    // between the unlock and the checks below.
    Guard guard(m_lock);
    handle.Reset();
    const int type = resource->GetTypeIndex();
    if (type < 0 || static_cast<std::size_t>(type) >= m_caches.size()) return;
    Cache& cache = m_caches[type];
    const auto it = cache.find(&resource->GetKey());
    if (it == cache.end() || it->second.get() != resource) {
        Trace("ResourceError : unload of an uncached resource %s\n", resource->GetName());
        return;
    }
    if (resource->GetLockCount() != 0) return;  // another holder keeps it
    // The victim leaves the map first and is destroyed at the end of the scope, still under the
    // guard, since it was declared after it. A Reset that reaches the manager then finds a
    // consistent cache.
    Owned victim = std::move(it->second);
    cache.erase(it);
}

template <class Pred> std::size_t CResMgr::UnloadIf(Cache& cache, Pred pred) {
    // Take the victims out first: a Reset may reach the manager again.
    std::vector<Owned> victims;
    for (auto it = cache.begin(); it != cache.end();) {
        if (pred(it->second.get())) {
            victims.push_back(std::move(it->second));
            it = cache.erase(it);
        } else {
            ++it;
        }
    }
    // The count is taken before the vector is destroyed; the victims' Reset and delete run as the
    // function returns.
    return victims.size();
}

void CResMgr::PurgeUnused() {
    Guard guard(m_lock);
    // At 60000 ms with a timeout of 15000 the cutoff is 45000: an unlocked resource stamped 44999
    // goes, one stamped 45000 stays.
    const std::uint32_t cutoff = NowMs() - g_textureTimeout;
    for (Cache& cache : m_caches)
        UnloadIf(cache, [&](CRes* r) { return r->GetLockCount() == 0 && r->GetTimeStamp() < cutoff; });
}

void CResMgr::UnloadUnlocked() {
    Guard guard(m_lock);
    for (Cache& cache : m_caches) UnloadIf(cache, [](CRes* r) { return r->GetLockCount() == 0; });
}

void CResMgr::UnloadType(const char* extension) {
    Guard guard(m_lock);
    const int type = GetTypeIndex(extension);
    if (type >= 0) UnloadIf(m_caches[type], [](CRes* r) { return r->GetLockCount() == 0; });
}

void CResMgr::UnloadAll() {
    Guard guard(m_lock);
    // A resource may hold handles to others: ending it frees them for the
    // next round.
    std::size_t ended = 1;
    // Stops after a full pass over the caches that ended nothing; what is left then has a lock
    // count above 0.
    while (ended != 0) {
        ended = 0;
        for (Cache& cache : m_caches) ended += UnloadIf(cache, [](CRes* r) { return r->GetLockCount() == 0; });
    }
    for (Cache& cache : m_caches) {
        for (auto& entry : cache) {
            // release keeps the map from deleting an object that handles still point to. Orphan
            // comes last because from then on the last Unlock, on whichever thread, may delete it.
            CRes* res = entry.second.release();
            Trace("ResourceError : %s still held at unload\n", res->GetName());
            res->Reset();
            res->Orphan();
        }
        cache.clear();
    }
}

std::size_t CResMgr::GetCachedCount() const {
    Guard guard(m_lock);
    std::size_t n = 0;
    for (const Cache& cache : m_caches) n += cache.size();
    return n;
}

// The old aliases go before the file is opened, so a missing table leaves none. From
// "a.bmp#b.bmp#" the first # makes "a.bmp" the name and the second stores "b.bmp" as its alias. An
// empty name is skipped, and a pair without its closing # is dropped.
void CResMgr::ReadResNameTable() {
    Guard guard(m_lock);
    m_aliases.clear();
    CFile file;
    if (!file.Open("ResNameTable.txt", CFile::kRead)) return;
    const char* text = reinterpret_cast<const char*>(file.GetBuffer());
    const std::uint32_t size = file.GetSize();
    // "name#alias#" pairs; a line break throws away the token being collected,
    // so a name may end on one line and its alias on the next.
    std::string token, name;
    bool haveName = false;
    for (std::uint32_t i = 0; i < size; ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            token.clear();
        } else if (c != '#') {
            token += c;
        } else if (haveName) {
            // emplace keeps the first alias when a name occurs twice.
            m_aliases.emplace(name, token);
            haveName = false;
            token.clear();
        } else if (!token.empty()) {
            name.swap(token);
            token.clear();
            haveName = true;
        }
    }
}

// Returns the name itself when there is no alias, which LoadNew recognises by the unchanged path
// and takes as a failed load.
std::string CResMgr::GetAlias(const char* foldedName) const {
    Guard guard(m_lock);
    const std::string name = foldedName ? foldedName : "";
    const auto it = m_aliases.find(name);
    if (it != m_aliases.end()) return it->second;
    const std::size_t at = name.rfind('@');
    // Drops three of the four characters before the last @ and keeps the one next to it: in
    // "ab123c@.x" the @ is at 6, three characters go from 2, and "abc@.x" is looked up. The
    // minimum of 4 keeps at - 4 from wrapping.
    if (at != std::string::npos && at >= 4) {
        std::string shorter = name;
        shorter.erase(at - 4, 3);
        const auto alias = m_aliases.find(shorter);
        if (alias != m_aliases.end()) return alias->second;
    }
    return name;
}

bool CResMgr::WriteResourceList(const char* fileName) {
    Guard guard(m_lock);
    CFile file;
    if (!file.Open(fileName, CFile::kWrite)) return false;
    bool ok = true;
    for (const Cache& cache : m_caches)
        for (const auto& entry : cache) {
            const std::string line = std::string(entry.second->GetName()) + "\n";
            // Write stands before ok so that one failed line does not stop the later ones from
            // being written; Close below is likewise called in either case.
            ok = file.Write(line.data(), static_cast<std::uint32_t>(line.size())) && ok;
        }
    return file.Close() && ok;
}
