// Libraries taken at run time (ws2_32, dbghelp, t2embed). One loader for all
// of them; what failed to load, library or entry point, is traced by name.
#pragma once

class RuntimeDll {
public:
    RuntimeDll() = default;
    explicit RuntimeDll(const char* name) { Load(name); }
    ~RuntimeDll() { Release(); }
    RuntimeDll(const RuntimeDll&) = delete;
    RuntimeDll& operator=(const RuntimeDll&) = delete;

    bool Load(const char* name);
    void Release();
    bool Loaded() const { return m_module != nullptr; }

    // The entry point, or null (traced) when the library lacks it.
    void* Symbol(const char* name) const;
    template <class Fn> bool Get(const char* name, Fn& fn) const {
        fn = reinterpret_cast<Fn>(Symbol(name));
        return fn != nullptr;
    }

private:
    void* m_module = nullptr;
    char m_name[64] = {};
};
