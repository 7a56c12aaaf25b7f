// The guild's members page (tab 1): five members a row each with head,
// name, position, job, level, memo, share and tribute; the master's
// position drop-downs and OK, and the member menu (information, leave,
// expel, party invitation).
#pragma once
#include <cstdint>
#include <list>
#include <map>
#include <string>
#include <vector>

#include "session/GuildInfo.h"
#include "wnd/guild/GuildWndSupport.h"
#include "wnd/guild/UIGuildWnd.h"

class UIBitmapButton;
class UILabel;
class UIScrollBar;

class UIGuildMemberWnd : public UIGuildWnd {
public:
    enum : int {
        kRows = 5,
        kRowStep = 35,
        kPositionId = 211,
        kCmdParty = 5,
        kCmdExpel = 16,
        kCmdLeave = 17,
        kCmdInfo = 18,
        // Until the first click the eleventh member shows as chosen.
        kFirstSelection = 10,
    };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int GetPageIndex() const override { return 1; }

    int HitTest(int x, int y) const;
    void UpdateScrollBar();
    // The job column's text: the job-name table's, or for services 5, 6 and 12
    // the sexed message.
    static std::string JobText(int job, int sex);
    // The member at an index of m_members, null past the end.
    const GuildMemberInfo* MemberAt(int index) const;

    UILabel* m_memoLabel[kRows] = {};
    UILabel* m_nameLabel[kRows] = {};
    UILabel* m_positionLabel[kRows] = {};
    UILabel* m_jobLabel[kRows] = {};
    UIBitmapButton* m_positionButton[kRows] = {};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    std::vector<GuildMenuItem> m_menuItems;
    std::int32_t m_firstRow = 0;
    std::int32_t m_curSel = kFirstSelection;
    std::int32_t m_perRow = 1;
    std::int32_t m_visibleRows = kRows;
    std::int32_t m_scrollable = 0;
    std::list<GuildMemberInfo> m_members;
    std::map<int, GuildPositionChange> m_pendingPositions;

private:
    guildwnd::RowList Rows() { return {&m_firstRow, m_perRow, m_visibleRows, &m_scrollable}; }
    void PlaceOkButton();
    void OpenPositionList(UIWindow* sender);
    void ChangePosition(int positionId);
    void SendChanges();
    void OpenMemberMenu();
    void RunMenuEntry(int index);
    void DrawHead(const GuildMemberInfo& member, int y);
};
