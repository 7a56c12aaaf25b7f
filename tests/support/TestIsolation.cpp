#include "tests/support/TestIsolation.h"

#include <cstdio>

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
    std::string folder = here;
    while (!folder.empty() && (folder.back() == '\\' || folder.back() == '/')) folder.pop_back();
    return folder;
}
}  // namespace

void EnterProcessFolder(const char* programName) {
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%squorvale-%s-%lu", base, programName, GetCurrentProcessId());
    DeleteDirectoryTree(name);
    CreateDirectoryA(name, nullptr);
    SetCurrentDirectoryA(name);
    ProcessFolder() = name;
}

void LeaveProcessFolder() {
    if (ProcessFolder().empty()) return;
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    SetCurrentDirectoryA(base);
    DeleteDirectoryTree(ProcessFolder().c_str());
    ProcessFolder().clear();
}

void EnterCaseFolder(int caseNumber) {
    if (ProcessFolder().empty() || lstrcmpiA(WorkingFolder().c_str(), ProcessFolder().c_str()) != 0) return;
    // Beside the process folder and with a shorter name: a case sees paths no
    // longer than a process of its own saw.
    char base[MAX_PATH] = {};
    GetTempPathA(sizeof base, base);
    char name[MAX_PATH];
    snprintf(name, sizeof name, "%sqv-%lu-%d", base, GetCurrentProcessId(), caseNumber);
    DeleteDirectoryTree(name);
    CreateDirectoryA(name, nullptr);
    SetCurrentDirectoryA(name);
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
    m_held = r == WAIT_OBJECT_0 || r == WAIT_ABANDONED;
}

TestLock::~TestLock() {
    if (!m_mutex) return;
    if (m_held) ReleaseMutex(m_mutex);
    CloseHandle(m_mutex);
}
