// The character windows on the program's own objects: the sample skin in an
// archive of its own, a clean manager and session values per test, and a
// current mode that records the mode messages the windows send.
#pragma once
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "app/mode/Mode.h"
#include "app/mode/ModeMgr.h"
#include "app/startup/ProgramModes.h"
#include "game/GameMode.h"
#include "res/core/ResMgr.h"
#include "res/file/FileSystem.h"
#include "session/Session.h"
#include "session/SkillInfo.h"
#include "tests/support/FakeClock.h"
#include "tests/support/NoBoxes.h"
#include "tests/support/SelectedSkin.h"
#include "tools/writers/ArchiveWriter.h"
#include "tools/writers/SampleSkin.h"
#include "ui/DockMgr.h"
#include "ui/UIWindowMgr.h"
#include "ui/WndInfo.h"

struct ModeCall {
    int message;
    std::intptr_t a, b, c;
    bool operator==(const ModeCall& o) const { return message == o.message && a == o.a && b == o.b && c == o.c; }
};

inline std::ostream& operator<<(std::ostream& os, const ModeCall& m) {
    return os << "{" << m.message << ", " << m.a << ", " << m.b << ", " << m.c << "}";
}

// A valid skill of the skill list, of the type the bars take.
inline SkillInfo ListedSkill(int id, int level, int sp, const char* name = "QV_CLEAVE") {
    SkillInfo skill;
    skill.m_isValid = 1;
    skill.m_skillId = id;
    skill.m_level = level;
    skill.m_spCost = sp;
    skill.m_type = 4;
    skill.m_skillName = name;
    return skill;
}

// A shortcut slot's fields by value: the slot record is packed, so its fields
// cannot be bound to the references the checks take.
struct SlotFields {
    int kind;
    std::uint32_t id;
    int level;
    bool operator==(const SlotFields& o) const { return kind == o.kind && id == o.id && level == o.level; }
};
inline SlotFields FieldsOf(const ShortcutSlot& slot) { return {slot.kind, slot.id, slot.level}; }
inline std::ostream& operator<<(std::ostream& os, const SlotFields& s) {
    return os << "{" << s.kind << ", " << s.id << ", " << s.level << "}";
}

// The texts of the modal boxes the windows open, and the button that answers them.
inline std::vector<std::string>& BoxTexts() {
    static std::vector<std::string> texts;
    return texts;
}
inline int& BoxAnswer() {
    static int answer = ID_CANCEL;
    return answer;
}

// The current mode while a body runs: it keeps every message it is sent and
// answers an open box in its first frame.
class RecordingMode : public CMode {
public:
    static std::function<void()>& Body() {
        static std::function<void()> body;
        return body;
    }
    static std::vector<ModeCall>& Calls() {
        static std::vector<ModeCall> calls;
        return calls;
    }
    void OnInit(const char*) override {
        Body()();
        g_modeMgr.Quit();
    }
    int Run() override { return 1; }
    // A modal box open during the body takes this answer in its first frame.
    static int& Answer() { return BoxAnswer(); }
    void OnUpdate() override { windowMgr.SetModalResult(BoxAnswer()); }
    std::intptr_t SendMsg(int message, std::intptr_t a, std::intptr_t b, std::intptr_t c) override {
        Calls().push_back({message, a, b, c});
        return 0;
    }
};

// Runs the body with the recording mode current; the messages it received.
inline std::vector<ModeCall> WithRecordingMode(const std::function<void()>& body) {
    RecordingMode::Calls().clear();
    RecordingMode::Body() = body;
    g_modeMgr.Reset();
    g_modeMgr.SetModeFactory([](int) -> CMode* { return new RecordingMode; });
    g_modeMgr.Run(MODE_LOGIN, "login.rsw");
    g_modeMgr.Reset();
    ConnectModeFactory();  // the program's own modes again
    return RecordingMode::Calls();
}

class CharWndTest : public ::testing::Test {
protected:
    void SetUp() override {
        AddSampleSkin();
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
        windowMgr.SetScreenSize(640, 480);
        BASICINFOWNDINFO = WndInfo{};
        STATUSWNDINFO = FoldWndInfo{};
        EQUIPWNDINFO = FoldWndInfo{};
        OPTIONWNDINFO = FoldWndInfo{};
        // The manager keeps which windows were open (the basic window opens them again).
        ITEMWNDINFO.show = SKILLLISTWNDINFO.show = QUESTWNDINFO.show = MESSENGERGROUPWNDINFO.show = 0;
        for (std::vector<int>* levels : {&g_session.m_skillUseLevels, &g_session.m_guildSkillUseLevels,
                                         &g_session.m_homunSkillUseLevels, &g_session.m_merSkillUseLevels})
            std::fill(levels->begin(), levels->end(), 0);  // no use level chosen
        g_session.m_skillList.clear();
        g_session.m_homunSkillList.clear();
        g_session.m_merSkillList.clear();
        g_session.m_statusValues.clear();
        for (int& bonus : g_session.m_statBonus) bonus = 0;
        g_session.m_userOption = 0;
        g_session.m_job = 0;
        g_session.m_hp = g_session.m_maxHp = g_session.m_sp = g_session.m_maxSp = 0;
        g_session.m_baseLevel = g_session.m_jobLevel = 0;
        g_session.ClearInventory();
        g_session.ClearEquipSlots();
        g_session.m_arrowIndex = 0;
        BoxTexts().clear();
        BoxAnswer() = ID_CANCEL;
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            BoxTexts().emplace_back(text ? text : "");
            auto* box = new UIWindow;
            box->Create(10, 10);
            return box;
        });
    }
    void TearDown() override {
        ConnectNoBoxMakers();
        windowMgr.RemoveAllWindows();
        g_dockMgr.Clear();
    }
    // Every test runs in a process of its own: the skin archive is added once
    // there. The sample skin is also the selected interface skin.
    static void AddSampleSkin() {
        static bool added = false;
        if (added) return;
        added = true;
        // Named for the test case: cases that run side by side write files of their own.
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string path = std::string("charwnd_skin_") + test->test_suite_name() + "_" + test->name() + ".dpk";
        for (char& ch : path)
            if (ch == '/') ch = '_';
        ASSERT_TRUE(selectedskin::AddSampleSkinAndSelect(path));
    }
    FakeClock clock{50000};
};
