// Entry of the host test programs: as under Windows, the program's resource
// types are registered, the hooks connected and the window makers registered
// (tests/host/NativeHooks.h), the window manager's boxes made by no-box
// makers (tests/support/NoBoxes.h), a box that no test expected fails the test that
// showed it, and each test case works in a fresh folder and under a settings
// key of its own (CTest runs the programs side by side, and a file one case
// or one run wrote must not reach another).
#include "app/config/ClientInfo.h"
#include "engine/ResourceTypes.h"
#include "platform/box/ModalBox.h"
#include "tests/host/NativeHooks.h"
#include "tests/support/NoBoxes.h"
#include <gtest/gtest.h>
#include <filesystem>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {
namespace fs = std::filesystem;

// Makes folder a fresh empty folder and enters it.
void EnterFreshFolder(const fs::path& folder) {
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder, ignored);
    fs::current_path(folder, ignored);
}

std::string SettingsKey(const std::string& tag) {
    return "Software\\Quorvale Tests\\" + tag + "-" + std::to_string(::getpid());
}

// Gives each case its folder beside the process folder, and its settings key;
// removes the folder after it. A suite that chose a working folder of its own
// keeps it.
class CaseIsolation : public ::testing::EmptyTestEventListener {
public:
    CaseIsolation(std::string program, fs::path processFolder)
        : m_program(std::move(program)), m_processFolder(std::move(processFolder)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        ++m_cases;
        g_settingsKey = SettingsKey(m_program + "-" + std::to_string(m_cases));
        std::error_code ignored;
        if (!fs::equivalent(fs::current_path(ignored), m_processFolder, ignored)) return;
        m_caseFolder = fs::temp_directory_path(ignored) /
                       ("qv-" + std::to_string(::getpid()) + "-" + std::to_string(m_cases));
        EnterFreshFolder(m_caseFolder);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (m_caseFolder.empty()) return;
        std::error_code ignored;
        fs::current_path(m_processFolder, ignored);
        fs::remove_all(m_caseFolder, ignored);
        m_caseFolder.clear();
    }

private:
    std::string m_program;
    fs::path m_processFolder;
    fs::path m_caseFolder;
    int m_cases = 0;
};
}  // namespace

int main(int argc, char** argv) {
    RegisterResourceTypes();
    ConnectNativeHooks();
    ConnectNoBoxMakers();
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return 1;
    });
    ::testing::InitGoogleTest(&argc, argv);
    std::string program = argc > 0 ? argv[0] : "test";
    program = program.substr(program.find_last_of('/') + 1);
    std::error_code ignored;
    const fs::path temp = fs::temp_directory_path(ignored);
    const fs::path processFolder = temp / ("quorvale-" + program + "-" + std::to_string(::getpid()));
    EnterFreshFolder(processFolder);
    g_settingsKey = SettingsKey(program);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation(program, processFolder));
    const int result = RUN_ALL_TESTS();
    fs::current_path(temp, ignored);
    fs::remove_all(processFolder, ignored);
    return result;
}
