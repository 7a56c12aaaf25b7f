/*
 * Shows one skill's text from the script in a list box and fits the window to the number of lines.
 * A UM_SHOWINFO message leads to ShowSkill, which asks SkillDescription for the text, fills the
 * list and then resizes both the list and the window. OnCreate must have run before, since
 * ShowSkill uses m_textList without a test.
 */
#include "wnd/item/UISkillDescribeWnd.h"

#include <string>

#include "app/script/ScriptMgr.h"
#include "login/LoginButtons.h"
#include "session/Session.h"
#include "ui/UIWindowMgr.h"
#include "session/WindowId.h"
#include "ui/controls/UIButton.h"
#include "ui/controls/UITextListBox.h"
#include "wnd/item/DescribeWndSupport.h"

namespace {

constexpr int kUnknownWrap = 33;

// The script's description, or false when the script cannot answer.
bool SkillDescription(int skillId, int fromTree, std::string* out) {
    CScriptMgr* scripts = g_session.GetScriptMgr();
    if (!scripts || !scripts->HasFunction("GetSkillDescript")) return false;
    const char* text = nullptr;
    // A failed call gives false and so "Unknown Skill"; a call that succeeds with no text counts
    // as an answer and leaves the list empty.
    if (!scripts->Call("GetSkillDescript", "ddd>s", g_session.m_job, skillId, fromTree, &text)) return false;
    *out = text ? text : "";
    return true;
}

}  // namespace

void UISkillDescribeWnd::OnCreate(int w, int h) {
    // No skill is shown yet, so the first request with a real id is not taken for a repeat.
    m_skillId = -1;
    m_textList = AddBoxTextList(this, 3, 3, w - 6, h - 6);
    m_textList->m_rowHeight = kRowHeight;
    m_closeButton = MakeCloseButton("ESC");
}

void UISkillDescribeWnd::OnDraw() {
    ClearSurface(0xFFFF00FF);
    DrawRoundBox(0, 0, m_w, m_h, 0xC3C3C3);
    DrawRoundBox(2, 2, m_w - 4, m_h - 4, 0xFFFFFF);
}

int UISkillDescribeWnd::ShowSkill(int skillId, std::intptr_t b, std::intptr_t c, std::intptr_t d) {
    // Done before the repeat test, so the button follows the latest request even when the skill
    // stays the same. Moving it outside the window hides it.
    if (m_closeButton) {
        if (d == 0) m_closeButton->Move(m_w - 14, 3);
        else m_closeButton->Move(-100, -100);
    }
    if (skillId == m_skillId) return -1;
    m_skillId = skillId;
    m_textList->ClearItems();
    std::string text;
    if (SkillDescription(skillId, b == 0 && c == 0 && d == 1 ? 1 : 0, &text)) {
        if (!text.empty()) {
            const std::string line = describe_wnd::CharsetPrefix() + text;
            m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>(line.c_str()), 0, 0,
                                1);
        }
    } else {
        m_textList->SendMsg(this, UM_SETTEXT, reinterpret_cast<std::intptr_t>("Unknown Skill"),
                            kUnknownWrap, 0, 0);
    }
    // Counted after the text is in, as wrapping decides the rows: 3 rows give a list of 58 and a
    // window of 64, which leaves 3 pixels above and below.
    const int lines = m_textList->RowCount();
    m_textList->Resize(m_textList->m_w, kRowHeight * lines + 4);
    Resize(m_w, kRowHeight * lines + 10);
    Invalidate();
    windowMgr.BringToTop(this);
    return 0;
}

std::intptr_t UISkillDescribeWnd::SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b,
                                          std::intptr_t c, std::intptr_t d) {
    switch (message) {
    case UM_COMMAND:
        if (a == ID_CLOSE) windowMgr.DeleteWindow(WID_SKILLDESCRIBE);
        return 0;
    case UM_SHOWINFO: return ShowSkill(static_cast<int>(a), b, c, d);
    default: return UIRecordFrameWnd::SendMsg(sender, message, a, b, c, d);
    }
}
