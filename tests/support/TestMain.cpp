// Test entry: the program's resource types are registered, the layers'
// hooks connected and the window makers registered as at start-up; no test
// may block on a box, so the window manager's boxes are made by no-box makers
// (tests/support/NoBoxes.h) and an unexpected system box fails the test that
// showed it and is answered at once. Each
// test case works in a fresh folder and under a settings key of its own (CTest
// runs the suites side by side, one process each).
#include "app/config/ClientInfo.h"
#include "app/startup/LayerHooks.h"
#include "app/startup/WindowMakers.h"
#include "engine/ResourceTypes.h"
#include "platform/box/ModalBox.h"
#include "platform/win/Win.h"
#include "tests/support/NoBoxes.h"
#include "tests/support/TestIsolation.h"
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {
// Gives each case its folder and settings key, and removes both after it.
class CaseIsolation : public ::testing::EmptyTestEventListener {
public:
    explicit CaseIsolation(std::string program) : m_program(std::move(program)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        ++m_cases;
        EnterCaseFolder(m_cases);
        m_key = TestSettingsKey((m_program + "-" + std::to_string(m_cases)).c_str());
        g_settingsKey = m_key;
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        RegDeleteTreeA(HKEY_LOCAL_MACHINE, m_key.c_str());
        LeaveCaseFolder();
    }

private:
    std::string m_program;
    std::string m_key;
    int m_cases = 0;
};
}  // namespace

int main(int argc, char** argv) {
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    RegisterResourceTypes();
    ConnectLayerHooks();
    RegisterWindowMakers();
    ConnectNoBoxMakers();
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return IDOK;
    });
    ::testing::InitGoogleTest(&argc, argv);
    std::string program = argc > 0 ? argv[0] : "test";
    program = program.substr(program.find_last_of("\\/") + 1);
    program = program.substr(0, program.find('.'));
    EnterProcessFolder(program.c_str());
    const std::string key = TestSettingsKey(program.c_str());
    g_settingsKey = key;
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation(program));
    const int result = RUN_ALL_TESTS();
    RegDeleteTreeA(HKEY_LOCAL_MACHINE, key.c_str());
    LeaveProcessFolder();
    return result;
}
