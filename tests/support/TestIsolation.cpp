/*
 * Keeps test processes and cases apart by moving the current directory into fresh folders and by
 * holding named mutexes. Two static strings remember the folders entered, empty meaning none, so
 * each Leave function does nothing without its Enter. The process folder comes first, as a case
 * folder is entered only from it and returns to it.
 */
#include "tests/support/TestIsolation.h"

#include <string>

#include "app/text/DirectoryUtil.h"
#include "platform/win/Win.h"

namespace {
std::string& ProcessFolder() {
    static std::string folder;
    return folder;
}
std::string& CaseFolder() {
    static std::string folder;
    return folder;
}
std::string WorkingFolder() {
    char here[MAX_PATH] = {};
    GetCurrentDirectoryA(sizeof here, here);
    // Without trailing separators, so that it compares equal to the stored process folder name.
    std::string folder = here;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}
std::string TempFolderPath() {
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    return base;
}
// Makes name a fresh empty folder and enters it.
void EnterFreshFolder(const std::string& name) {
    // Process ids are reused, so a folder of this name may be left from an earlier run.
    DeleteDirectoryTree(name.c_str());
    CreateDirectoryA(name.c_str(), nullptr);
    SetCurrentDirectoryA(name.c_str());
}
}  // namespace

void EnterProcessFolder(const char* programName) {
    const std::string name =
        TempFolderPath() + "quorvale-" + programName + "-" + std::to_string(GetCurrentProcessId());
    EnterFreshFolder(name);
    ProcessFolder() = name;
}

void LeaveProcessFolder() {
    if (ProcessFolder().empty()) return;
    // Step out first: Windows does not remove a directory that is a process's current one.
    SetCurrentDirectoryA(TempFolderPath().c_str());
    DeleteDirectoryTree(ProcessFolder().c_str());
    ProcessFolder().clear();
}

void EnterCaseFolder(int caseNumber) {
    if (ProcessFolder().empty() || lstrcmpiA(WorkingFolder().c_str(), ProcessFolder().c_str()) != 0) return;
    // Beside the process folder and with a shorter name: a case sees paths no
    // longer than a process of its own saw.
    const std::string name =
        TempFolderPath() + "qv-" + std::to_string(GetCurrentProcessId()) + "-" + std::to_string(caseNumber);
    EnterFreshFolder(name);
    CaseFolder() = name;
}

void LeaveCaseFolder() {
    if (CaseFolder().empty()) return;
    SetCurrentDirectoryA(ProcessFolder().c_str());
    DeleteDirectoryTree(CaseFolder().c_str());
    CaseFolder().clear();
}

std::string TestSettingsKey(const char* tag) {
    return "Software\\Quorvale Tests\\" + std::string(tag) + "-" + std::to_string(GetCurrentProcessId());
}

TestLock::TestLock(const char* name) : m_mutex(CreateMutexA(nullptr, FALSE, name)) {
    if (!m_mutex) return;
    const DWORD r = WaitForSingleObject(m_mutex, 10 * 60 * 1000);
    // An abandoned mutex is owned too: its last holder ended without releasing it.
    m_held = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

TestLock::~TestLock() {
    if (!m_mutex) return;
    // Only the owner may release; after a timed-out wait the handle is just closed.
    if (m_held) ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
}
