// Entry of the host test programs: as under Windows, the program's resource
// types are registered, the game tier's hooks connected (the rest of the
// layer hooks need the Windows window), a box that no test expected fails the
// test that showed it, and each test case works in a fresh folder of its own
// under a settings key of its own, both gone after it.
#include "app/config/ClientInfo.h"
#include "app/startup/GameHooks.h"
#include "engine/ResourceTypes.h"
#include "platform/box/ModalBox.h"
#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <system_error>
#include <unistd.h>
#include <utility>

namespace {
namespace fs = std::filesystem;

// A fresh empty folder, entered.
void EnterFresh(const fs::path& folder) {
    std::error_code error;
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    fs::current_path(folder, error);
}

// The native settings store lives in memory for the process: a key no other
// case used is as fresh as the Windows main's deleted one.
class CaseIsolation : public ::testing::EmptyTestEventListener {
public:
    CaseIsolation(fs::path processFolder, std::string program)
        : m_processFolder(std::move(processFolder)), m_program(std::move(program)) {}

    void OnTestStart(const ::testing::TestInfo&) override {
        ++m_cases;
        std::error_code error;
        // A suite that chose a working folder of its own keeps it.
        if (fs::current_path(error) != m_processFolder) return;
        m_caseFolder = m_processFolder.parent_path() /
                       ("qv-" + std::to_string(::getpid()) + "-" + std::to_string(m_cases));
        EnterFresh(m_caseFolder);
        g_settingsKey = "Software\\Quorvale Tests\\" + m_program + "-" + std::to_string(::getpid()) + "-" +
                        std::to_string(m_cases);
    }
    void OnTestEnd(const ::testing::TestInfo&) override {
        if (m_caseFolder.empty()) return;
        std::error_code error;
        fs::current_path(m_processFolder, error);
        fs::remove_all(m_caseFolder, error);
        m_caseFolder.clear();
    }

private:
    fs::path m_processFolder;
    std::string m_program;
    fs::path m_caseFolder;
    int m_cases = 0;
};
}  // namespace

int main(int argc, char** argv) {
    RegisterResourceTypes();
    ConnectGameHooks();
    SetModalBoxSink([](const ModalBoxRequest& box) {
        ADD_FAILURE() << "unexpected box [" << box.caption << "] " << box.text;
        return 1;
    });
    ::testing::InitGoogleTest(&argc, argv);
    const std::string program = fs::path(argc > 0 ? argv[0] : "test").stem().string();
    std::error_code error;
    const fs::path processFolder =
        fs::temp_directory_path(error) / ("quorvale-" + program + "-" + std::to_string(::getpid()));
    EnterFresh(processFolder);
    ::testing::UnitTest::GetInstance()->listeners().Append(new CaseIsolation(processFolder, program));
    const int result = RUN_ALL_TESTS();
    fs::current_path(processFolder.parent_path(), error);
    fs::remove_all(processFolder, error);
    return result;
}
