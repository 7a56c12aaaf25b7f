/*
 * Keeps a process-wide list of live hook slots: the constructors, the copying one included, add
 * the slot's address, the destructor removes it, and ForEachHookSlot walks what is there.
 */
#include "platform/log/HookEntry.h"

#include <algorithm>
#include <cassert>
#include <vector>

#include "platform/log/Trace.h"

namespace {

// Built on first use, so a slot of any file's static initialisation finds it.
std::vector<HookSlotBase*>& Slots() {
    static std::vector<HookSlotBase*> slots;
    return slots;
}

}  // namespace

void ReportUnsetHookEntry(const char* table, const char* entry) {
    Trace("hook %s: %s is not connected", table, entry);
    // Stops debug builds only; with NDEBUG the call returns after the trace.
    assert(!"a hook entry start-up did not connect was called");
}

HookSlotBase::HookSlotBase(const char* table, const char* name) : m_table(table), m_name(name) {
    Slots().push_back(this);
}

HookSlotBase::HookSlotBase(const HookSlotBase& other) : m_table(other.m_table), m_name(other.m_name) {
    Slots().push_back(this);
}

HookSlotBase::~HookSlotBase() {
    std::vector<HookSlotBase*>& slots = Slots();
    slots.erase(std::remove(slots.begin(), slots.end(), this), slots.end());
}

void ForEachHookSlot(const std::function<void(HookSlotBase& slot)>& visit) {
    // visit must not create or destroy a slot, as that changes the vector being walked.
    for (HookSlotBase* slot : Slots()) visit(*slot);
}
