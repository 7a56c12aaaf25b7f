// The settings store of the native build: keys and values in memory for the
// life of the process, named without regard to case as the registry names them.
#include "platform/file/Registry.h"

#include <cctype>
#include <cstring>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {
struct Value {
    std::uint32_t type;
    std::vector<std::uint8_t> bytes;
};

// One lock guards both containers. keys lists each created path with its parents; values gets an
// entry only once a value is set, so a key without values is found in keys alone.
struct Store {
    std::mutex lock;
    std::set<std::string> keys;
    std::map<std::string, std::map<std::string, Value>> values;  // by key, then by value name
};

Store& TheStore() {
    static Store* store = new Store;  // never destroyed: keys may close at exit
    return *store;
}

std::string Lower(const char* text) {
    std::string s = text ? text : "";
    // The cast to unsigned char matters: tolower is undefined for a negative char other than EOF,
    // which is what bytes above 0x7F become where char is signed.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// "lm\software\x" without doubled, leading or trailing separators.
std::string KeyPath(RegistryRoot root, const char* subKey) {
    std::string path = root == RegistryRoot::kLocalMachine ? "lm" : "cu";
    for (const char* p = subKey ? subKey : ""; *p;) {
        const char* end = p;
        while (*end && *end != '\\') ++end;
        // An empty piece adds nothing, so "\Software\\X\" under kLocalMachine still gives
        // "lm\software\x", and an empty subKey gives the bare root.
        if (end > p) path += "\\" + Lower(std::string(p, end).c_str());
        p = *end ? end + 1 : end;
    }
    return path;
}

// A handle holds the path and no pointer into the store, so deleting the key leaves no open handle
// dangling.
struct Key {
    std::string path;
};
}  // namespace

void* OpenRegistryKey(RegistryRoot root, const char* subKey, RegistryAccess, bool create) {
    if (!subKey) return nullptr;
    const std::string path = KeyPath(root, subKey);
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    if (create) {
        // For "lm\a\b" this inserts "lm" and "lm\a", so a listed key has its parents listed too;
        // the full path follows below.
        for (std::size_t at = path.find('\\'); at != std::string::npos; at = path.find('\\', at + 1))
            store.keys.insert(path.substr(0, at));
        store.keys.insert(path);
    } else if (path.size() > 2 && !store.keys.count(path)) {
        // Without create, a path longer than the two-character root must already be listed; a bare
        // root opens even in an empty store.
        return nullptr;
    }
    return new Key{path};
}

void CloseRegistryKey(void* key) { delete static_cast<Key*>(key); }

bool DeleteRegistryKey(RegistryRoot root, const char* subKey) {
    if (!subKey) return false;
    const std::string path = KeyPath(root, subKey);
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    auto it = store.keys.find(path);
    if (it == store.keys.end()) return false;
    const std::string below = path + "\\";
    // The set is sorted, so the first path at or after "lm\a\" is a subkey if there is one. The
    // trailing separator keeps a sibling such as "lm\ab" from counting.
    const auto child = store.keys.lower_bound(below);
    if (child != store.keys.end() && child->compare(0, below.size(), below) == 0) return false;  // has subkeys
    store.keys.erase(it);
    store.values.erase(path);
    return true;
}

bool SetRegistryValue(void* key, const char* name, std::uint32_t type, const void* data, std::uint32_t size) {
    if (!key || (!data && size)) return false;
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    store.values[static_cast<Key*>(key)->path][Lower(name)] = Value{type, std::vector<std::uint8_t>(bytes, bytes + size)};
    return true;
}

// With data null only type and size are reported, so a caller can ask for the length first. A
// 5-byte value read with *size 4 returns kFailed and leaves data, type and size untouched.
RegistryStatus QueryRegistryValue(void* key, const char* name, std::uint32_t* type, void* data, std::uint32_t* size) {
    if (!key) return RegistryStatus::kFailed;
    Store& store = TheStore();
    std::lock_guard<std::mutex> guard(store.lock);
    const auto values = store.values.find(static_cast<Key*>(key)->path);
    if (values == store.values.end()) return RegistryStatus::kMissing;
    const auto found = values->second.find(Lower(name));
    if (found == values->second.end()) return RegistryStatus::kMissing;
    const Value& value = found->second;
    const auto n = static_cast<std::uint32_t>(value.bytes.size());
    if (data) {
        if (!size || *size < n) return RegistryStatus::kFailed;
        if (n) std::memcpy(data, value.bytes.data(), n);
    }
    if (type) *type = value.type;
    if (size) *size = n;
    return RegistryStatus::kOk;
}
