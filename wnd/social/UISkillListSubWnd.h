// The skill list of the homunculus (mode 1, window 114) or of the mercenary
// (mode 2, window 126): a 32-pixel row per learned or raisable skill with its
// icon, name, level and SP, raise buttons while the creature has skill points,
// use-level arrows for skills used at a chosen level, the use button, icon
// drags and the description menu; resizable on a 32-pixel grid. A change of the
// number of listed skills blinks the title bar of both windows for a second.
#pragma once
#include <cstdint>
#include <list>
#include <vector>

#include "session/SkillInfo.h"
#include "ui/UIRecordFrameWnd.h"
#include "wnd/guild/GuildWndSupport.h"

class UIBitmapButton;
class UIResizer;
class UIScrollBar;

class UISkillListSubWnd : public UIRecordFrameWnd {
public:
    enum : int {
        kRows = 7,
        kRowStep = 32,
        kListTop = 17,
        kSkillUpId = 177,
        kLevelDownId = 191,
        kLevelUpId = 198,
        kResizeControl = 3,
        kBlinkMs = 1000,
        UM_MENUSELECTED = 48,
        UM_OPENMENU = 49,
        UM_USESKILL = 58,
        UM_SKILLDESCRIBE = 61,
        kCmdDescribe = 3,
    };

    UISkillListSubWnd() = default;
    ~UISkillListSubWnd() override = default;
    bool IsDataDependent() override { return true; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnMouseHover(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The list position under a window point, -1 for none.
    int HitTest(int x, int y) const;
    // The row whose icon lies under a window point; an empty record for none.
    SkillInfo IconHit(int x, int y) const;
    // The row at a list position; an empty record past the end.
    SkillInfo RowAt(int index) const;
    void UpdateScrollBar();
    void LayOutButtons();
    // The mode's skill points and stored use level of a skill.
    int SkillPoints() const;
    int UseLevel(int skillId) const;
    void SetUseLevel(int skillId, int level);
    // The use level drawn: the stored one, or the learned level when the stored
    // one lies outside 1 .. level.
    int ShownUseLevel(const SkillInfo& skill) const;
    int WindowId() const;

    UIResizer* m_resizer = nullptr;
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_useButton = nullptr;
    UIBitmapButton* m_closeButton = nullptr;
    UIBitmapButton* m_skillUpButtons[kRows] = {};
    UIBitmapButton* m_useLevelDownButtons[kRows] = {};
    UIBitmapButton* m_useLevelUpButtons[kRows] = {};
    std::int32_t m_curItem = -1;
    std::int32_t m_firstRow = 0;
    std::int32_t m_columns = 1;
    std::int32_t m_visibleRows = 0;
    std::int32_t m_isScrollShown = 0;
    std::list<SkillInfo> m_skills;
    std::vector<GuildMenuItem> m_menuItems;
    std::int32_t m_mode = 0;  // 1 homunculus, 2 mercenary; set before the window is created

    // Shared by both windows.
    static std::int32_t m_blinkOn;
    static std::uint8_t m_lastSkillCount;
    static std::uint32_t m_lastChangeTime;
    static std::int32_t m_lastRaisedSkill;

private:
    guildwnd::RowList Rows() { return {&m_firstRow, m_columns, m_visibleRows, &m_isScrollShown}; }
    void EndBlinkWhenDue();
    void Rebuild();
    void ResizeOnGrid(int w, int h);
    void Raise(int row);
    void StepUseLevel(int row, int step);
    void OpenMenu();
    void DrawFrame();
    void DrawRow(const SkillInfo& skill, int x0, int y0, bool selected);
};
