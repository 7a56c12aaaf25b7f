// What keeps test cases apart when CTest runs them side by side in one Wine
// prefix: each test process works in a fresh folder of its own, and registry
// settings go to a key of its own. The program's real settings key is shared
// by every child started through the program runner, so a test that writes it
// holds the lock below while it does; the display likewise.
#pragma once
#include <string>

// Makes a new empty working folder for this process under the temporary
// folder and enters it; LeaveProcessFolder removes it again.
void EnterProcessFolder(const char* programName);
void LeaveProcessFolder();

// A fresh empty folder for one test case beside the process folder, entered
// when the working folder is still the process folder (a suite that chose a
// working folder of its own keeps it); LeaveCaseFolder goes back and removes it.
void EnterCaseFolder(int caseNumber);
void LeaveCaseFolder();

// "Software\Quorvale Tests\<tag>-<process id>": a settings key no other test
// process uses.
std::string TestSettingsKey(const char* tag);

// A lock across the test processes, held while it lives. Waits at most ten
// minutes; Held tells.
class TestLock {
public:
    explicit TestLock(const char* name);
    ~TestLock();
    TestLock(const TestLock&) = delete;
    TestLock& operator=(const TestLock&) = delete;
    bool Held() const { return m_held; }

private:
    void* m_mutex;
    bool m_held = false;
};

// No other test process writes or reads the program's own settings key.
class SharedSettingsKeyLock : public TestLock {
public:
    SharedSettingsKeyLock() : TestLock("Local\\QuorvaleTestsSettingsKey") {}
};

// No other test process shows a window on the virtual display: windows of
// other tests would cover what a test reads back from the screen. Take it
// after a SharedSettingsKeyLock, never before.
class SharedDisplayLock : public TestLock {
public:
    SharedDisplayLock() : TestLock("Local\\QuorvaleTestsDisplay") {}
};
