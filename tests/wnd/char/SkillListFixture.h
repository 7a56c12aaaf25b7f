// The skill tree window's fixture: session skill-tree lists cleared, the
// script functions the window asks, and the built-in texts; the window made
// by the manager with a number of skill points.
#pragma once
#include "tests/support/NoBoxes.h"
#include "tests/wnd/char/CharWndFixture.h"

#include <cstring>
#include <utility>
#include <vector>

#include "app/config/MsgStringTable.h"
#include "app/script/ScriptMgr.h"
#include "session/ModeMsgId.h"
#include "wnd/char/UISkillListWnd.h"

namespace skilllisttest {

enum : int { kSkillPoints = 12, kSkillUp = MM_REQ_SKILL_UP };

inline SkillInfo Entry(int id, int pos, int level, int max, std::vector<std::pair<int, int>> needs = {}) {
    SkillInfo s;
    s.m_isValid = 1;
    s.m_skillId = id;
    s.m_treePos = pos;
    s.m_level = level;
    s.m_maxLevel = max;
    s.m_upgradable = 1;
    s.m_treeExtra = 1;  // raised by a click in the tree
    s.m_type = 1;
    s.m_spCost = 10;
    s.m_skillName = "QV_CLEAVE";
    s.m_needSkills = std::move(needs);
    return s;
}

// A point inside the sensitive part of a tree cell (column + row x 7 on screen).
inline int CellX(int cell) { return 76 + 68 * (cell % 7) + 5; }
inline int CellY(int cell) { return 44 + 56 * (cell / 7) + 5; }

class SkillListWnd : public CharWndTest {
protected:
    void SetUp() override {
        CharWndTest::SetUp();
        for (auto& list : g_session.m_skillTreeLists) list.clear();
        g_session.m_isSimpleSkillWnd = 0;
        g_session.m_bShowSkillDescript = 0;
        SKILLLISTWNDINFO = ShowWndInfo{};
        SetDefaultWndInfo(WndInfoKind::SkillList, &SKILLLISTWNDINFO);
        CScriptMgr* scripts = g_session.GetScriptMgr();
        if (!scripts->IsOpen()) scripts->Open();
        // Skill 28 is used at a chosen level and costs 5 SP a level.
        const char* script =
            "function IsLevelUseSkill(id) if id == 28 then return 1 end return 0 end\n"
            "function GetLevelUseSpAmount(id, level) return 5 * level end\n"
            "function GetSkillName(id) return 'Skill' .. id end\n";
        ASSERT_TRUE(scripts->RunText("skills", script, std::strlen(script)));
        g_session.InitJobNameTable();  // sizes the use-level tables
        LoadMsgStringTable();
    }
    void TearDown() override {
        for (auto& list : g_session.m_skillTreeLists) list.clear();
        g_session.m_isSimpleSkillWnd = 0;
        ConnectNoBoxMakers();
        RecordingMode::Answer() = ID_CANCEL;
        CharWndTest::TearDown();
    }
    static void Fill(int tab, std::initializer_list<SkillInfo> entries) {
        g_session.m_skillTreeLists[tab].assign(entries.begin(), entries.end());
    }
    static UISkillListWnd* Make(int points) {
        g_session.SetStatusValue(kSkillPoints, points);
        auto* w = dynamic_cast<UISkillListWnd*>(windowMgr.MakeWindow(WID_SKILLLIST));
        EXPECT_NE(w, nullptr);
        return w;
    }
    static int LevelOf(UISkillListWnd* w, int id) { return w->FindEntry(id, false).m_level; }
    // Hovers the tree cell, then clicks it.
    static void ClickCell(UISkillListWnd* w, int cell) {
        w->OnMouseHover(CellX(cell), CellY(cell));
        w->OnLBtnDown(CellX(cell), CellY(cell));
        w->OnLBtnUp(CellX(cell), CellY(cell));
    }
    // Boxes get an answer from the recording mode's frame.
    static void AnswerBoxes(int answer, std::vector<std::string>* texts) {
        RecordingMode::Answer() = answer;
        static std::vector<std::string>* s_texts = nullptr;
        s_texts = texts;
        windowMgr.SetModalBoxMaker([](const char* text, int, int, std::uint32_t, const char*) -> UIWindow* {
            if (s_texts) s_texts->push_back(text ? text : "");
            auto* box = new UIWindow;
            box->Create(280, 120);
            return box;
        });
    }
};

}  // namespace skilllisttest
