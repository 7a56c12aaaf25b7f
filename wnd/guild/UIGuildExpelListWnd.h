// The guild's expulsion list (tab 4), eleven rows of name and reason read
// straight from the guild store, and the notice page (tab 5), whose title
// and body the master edits and sends.
#pragma once
#include <cstdint>

#include "wnd/guild/GuildWndSupport.h"
#include "wnd/guild/UIGuildWnd.h"

class UIBitmapButton;
class UIGuildEditBox;
class UILabel;
class UIScrollBar;

class UIGuildExpelListWnd : public UIGuildWnd {
public:
    enum : int { kRows = 11, kRowStep = 19 };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int GetPageIndex() const override { return 4; }

    int HitTest(int x, int y) const;
    void UpdateScrollBar();

    UILabel* m_nameLabel[kRows] = {};
    UILabel* m_reasonLabel[kRows] = {};
    UIScrollBar* m_scrollBar = nullptr;
    std::int32_t m_firstRow = 0;
    std::int32_t m_curSel = 0;
    std::int32_t m_perRow = 1;
    std::int32_t m_visibleRows = kRows;
    std::int32_t m_scrollable = 0;

private:
    guildwnd::RowList Rows() { return {&m_firstRow, m_perRow, m_visibleRows, &m_scrollable}; }
};

class UIGuildNoticeWnd : public UIGuildWnd {
public:
    enum : int { kBodyLines = 9, kTitleId = 219, kBodyId = 220, kSendId = 215, kTitleBytes = 60, kBodyBytes = 120 };

    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    int GetPageIndex() const override { return 5; }

    // Every filled body line followed by one blank, cut on a character
    // boundary to what the notice's body field holds.
    std::string BodyText() const;

    UIGuildEditBox* m_titleEdit = nullptr;
    UIGuildEditBox* m_bodyEdit[kBodyLines] = {};
    UIBitmapButton* m_sendButton = nullptr;
    std::int32_t m_titleCommitted = 0;
    std::int32_t m_bodyCommitted = 0;

private:
    void PlaceSendButton();
};
