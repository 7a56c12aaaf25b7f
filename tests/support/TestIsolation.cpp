#include "tests/support/TestIsolation.h"

#include <cstdio>

#include "app/text/DirectoryUtil.h"
#include "platform/win/Win.h"

namespace {
std::string& ProcessFolder() {
    static std::string folder;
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
