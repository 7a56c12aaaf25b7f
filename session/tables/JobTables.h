// The job name tables' shape: entry counts, the job slot of a job id and
// bounded reads. The tables themselves are members of CSession.
#pragma once
#include <vector>

struct JobWord {
    int job;
    const char* word;
};

namespace jobtables {

constexpr int kJobSlots = 21068;
constexpr int kJobNames = 25018;
constexpr int kHairStyles = 100;
constexpr int kAccessories = 2000;
constexpr int kWeaponClasses = 31;
constexpr int kShieldClasses = 5;
// Ids above this share the slots of the ids 3,950 lower.
constexpr int kSlotFold = 3950;

}  // namespace jobtables

// The sprite-table slot of a job id; -1 for ids outside 0 to 25,017.
int GetJobSlot(int job);

// Entry index of table, or fallback when index lies outside it (ids come from
// the server and the registry).
const char* TableEntry(const std::vector<const char*>& table, int index, const char* fallback);
