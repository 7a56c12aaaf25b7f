// What keeps test cases apart when CTest runs them side by side in one Wine
// prefix: each test process works in a fresh folder of its own, and registry
// settings go to a key of its own. The program's real settings key is shared
// by every child started through the program runner, so a test that writes it
// holds the lock below while it does.
#pragma once
#include <string>

// Makes a new empty working folder for this process under the temporary
// folder and enters it; LeaveProcessFolder removes it again.
void EnterProcessFolder(const char* programName);
void LeaveProcessFolder();

// "Software\Quorvale Tests\<tag>-<process id>": a settings key no other test
// process uses.
std::string TestSettingsKey(const char* tag);

// Held while it lives: no other test process writes or reads the program's
// own settings key meanwhile. Waits at most ten minutes; Held tells.
class SharedSettingsKeyLock {
public:
    SharedSettingsKeyLock();
    bool Held() const { return m_held; }
    ~SharedSettingsKeyLock();
    SharedSettingsKeyLock(const SharedSettingsKeyLock&) = delete;
    SharedSettingsKeyLock& operator=(const SharedSettingsKeyLock&) = delete;

private:
    void* m_mutex;
    bool m_held = false;
};
