// The entries of a hook table: a struct of function pointers that a lower
// layer declares and start-up connects to the program's own objects. Calling
// an entry nobody connected is a fault of start-up, never a quiet default: it
// traces "hook <table>: <entry> is not connected" and, in debug and sanitizer
// builds, stops there; otherwise the call gives an empty value.
#pragma once
#include <functional>
#include <utility>

void ReportUnsetHookEntry(const char* table, const char* entry);

template <class Result, class... Params, class... Args>
Result CallHookEntry(Result (*entry)(Params...), const char* table, const char* name, Args&&... args) {
    if (!entry) {
        ReportUnsetHookEntry(table, name);
        return Result();
    }
    return entry(std::forward<Args>(args)...);
}

// A hook kept on its own rather than in a table (a single setter's function,
// a box maker), named by its owner and itself. Every slot is listed while it
// lives, so a check walks all of them (ForEachHookSlot) and a new one is in
// the walk by being declared. Slots are made and destroyed on the main thread
// only (at static initialisation, or with their owner object).
class HookSlotBase {
public:
    HookSlotBase(const char* table, const char* name);
    HookSlotBase(const HookSlotBase& other);
    HookSlotBase& operator=(const HookSlotBase&) { return *this; }  // keeps its own names and listing
    virtual ~HookSlotBase();
    const char* Table() const { return m_table; }
    const char* Name() const { return m_name; }
    virtual bool IsSet() const = 0;
    virtual void Clear() = 0;

private:
    const char* m_table;
    const char* m_name;
};

template <class Fn>
class HookSlot : public HookSlotBase {
public:
    HookSlot(const char* table, const char* name) : HookSlotBase(table, name) {}
    HookSlot(const HookSlot&) = default;
    HookSlot& operator=(const HookSlot& other) {
        m_fn = other.m_fn;
        return *this;
    }
    HookSlot& operator=(Fn fn) {
        m_fn = fn;
        return *this;
    }
    Fn Get() const { return m_fn; }
    bool IsSet() const override { return m_fn != nullptr; }
    void Clear() override { m_fn = nullptr; }
    // The call as CallHookEntry makes it, under the slot's names.
    template <class... Args>
    decltype(auto) operator()(Args&&... args) const {
        return CallHookEntry(m_fn, Table(), Name(), std::forward<Args>(args)...);
    }

private:
    Fn m_fn = nullptr;
};

// Every slot alive now, in the order they were made; a visit makes and
// destroys none.
void ForEachHookSlot(const std::function<void(HookSlotBase& slot)>& visit);
