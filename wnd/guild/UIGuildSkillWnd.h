// The guild's skills page (tab 3): a row per learned or raisable guild skill
// with icon, name, level and SP, the master's raise buttons while the guild
// has skill points, the use button and the description menu.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "session/SkillInfo.h"
#include "wnd/guild/GuildWndSupport.h"
#include "wnd/guild/UIGuildWnd.h"

class UIBitmapButton;
class UIScrollBar;

class UIGuildSkillWnd : public UIGuildWnd {
public:
    enum : int {
        kRows = 7,
        kRowStep = 34,
        kListTop = 41,
        kSkillUpId = 177,
        kLevelDownId = 191,
        kLevelUpId = 198,
        UM_USESKILL = 58,
        UM_SKILLDESCRIBE = 61,
        kCmdDescribe = 3,
    };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int GetPageIndex() const override { return 3; }

    int HitTest(int x, int y) const;
    void UpdateScrollBar();
    void LayOutButtons();
    // The row at a list position, null past the end.
    const SkillInfo* RowAt(int index) const;

    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_useButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_useLevelUpButtons[kRows] = {};
    UIBitmapButton* m_useLevelDownButtons[kRows] = {};
    UIBitmapButton* m_skillUpButtons[kRows] = {};
    std::int32_t m_curItem = -1;
    std::int32_t m_firstRow = 0;
    std::int32_t m_columns = 1;
    std::int32_t m_visibleRows = kRows;
    std::int32_t m_isScrollShown = 0;
    std::list<SkillInfo> m_skills;
    std::vector<GuildMenuItem> m_menuItems;

private:
    guildwnd::RowList Rows() { return {&m_firstRow, m_columns, m_visibleRows, &m_isScrollShown}; }
    void Rebuild();
    void OpenMenu();
};
