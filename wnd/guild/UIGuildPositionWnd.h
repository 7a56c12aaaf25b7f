// The guild's positions page (tab 2): rank, name, the admission and
// expulsion rights and the pay rate of eleven positions at a time; for the
// master edit fields and check boxes whose changes an OK button sends.
#pragma once
#include <cstdint>
#include <list>
#include <map>

#include "session/GuildInfo.h"
#include "wnd/guild/GuildWndSupport.h"
#include "wnd/guild/UIGuildWnd.h"

class UIBitmapButton;
class UICheckBox;
class UIGuildEditBox;
class UILabel;
class UIScrollBar;

class UIGuildPositionWnd : public UIGuildWnd {
public:
    enum : int { kRows = 11, kRowStep = 19, kNameId = 213, kPayRateId = 214, kCheckId = 151, kNameBytes = 30 };

    void Invalidate() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int GetPageIndex() const override { return 2; }

    int HitTest(int x, int y) const;
    void UpdateScrollBar();
    // Leading blanks and a sign, then the digits up to the first other character;
    // 0 without digits.
    static int ReadRate(const char* text);

    UICheckBox* m_inviteCheck[kRows] = {};
    UICheckBox* m_expelCheck[kRows] = {};
    UIGuildEditBox* m_payRateEdit[kRows] = {};
    UIGuildEditBox* m_nameEdit[kRows] = {};
    UILabel* m_payRateLabel[kRows] = {};
    UILabel* m_nameLabel[kRows] = {};
    UIScrollBar* m_scrollBar = nullptr;
    UIBitmapButton* m_okButton = nullptr;
    std::int32_t m_firstRow = 0;
    std::int32_t m_curSel = 0;
    std::int32_t m_perRow = 1;
    std::int32_t m_visibleRows = kRows;
    std::int32_t m_scrollable = 0;
    std::list<GuildPositionInfo> m_positions;
    std::map<int, GuildPositionInfo> m_pendingEdits;

private:
    guildwnd::RowList Rows() { return {&m_firstRow, m_perRow, m_visibleRows, &m_scrollable}; }
    void PlaceOkButton();
    // The entry shown in visible row i, null when none.
    GuildPositionInfo* RowEntry(int row);
    void Edited(GuildPositionInfo* entry);
    void OnCommand(UIWindow* sender, int id, int state);
};
