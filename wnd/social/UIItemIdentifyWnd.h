// The item-selection lists the server opens: rows of icon and name under a
// title, a scroll bar past four rows, and OK / cancel, which answer the server
// once through the current mode and close the list. This class is the
// appraisal list (window 73) and the base of the other lists.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "session/ItemInfo.h"
#include "ui/UIRecordFrameWnd.h"

class UIScrollBar;

class UIItemIdentifyWnd : public UIRecordFrameWnd {
public:
    enum {
        UM_ADDMENUITEM = 27,
        UM_CLEARLIST = 75,
        UM_SETCARD = 77,
        kRowTop = 34,
        kRowStep = 32,
    };

    UIItemIdentifyWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnLBtnDblClk(int x, int y) override;
    void OnRBtnUp(int, int) override {}
    void OnWheel(int delta) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // The entry under a window point, or -1.
    int HitTest(int x, int y) const;
    void UpdateScrollBar();

    UIScrollBar* m_scrollBar = nullptr;
    int m_topRow = 0;
    int m_selected = -1;
    int m_columns = 1;
    int m_rows = 4;
    bool m_scrollShown = false;
    std::vector<ItemInfo> m_items;
    std::string m_title;

protected:
    virtual int ListId() const;
    // The title drawn from the next draw on (windows 90 and 94 set theirs before each draw).
    virtual void RefreshTitle() {}
    virtual bool TitleHasBaseIcon() const { return false; }
    // An entry appended for UM_ADDITEM (a, b as the opener sends them).
    virtual void AddEntry(std::intptr_t a, std::intptr_t b);
    virtual void DrawEntry(int entry, int y);
    virtual void AnswerOk();
    virtual void AnswerCancel();
    // UM_SETWNDINFO: the placement record here; a value of their own in some lists.
    virtual void TakeWndInfo(std::intptr_t a);
    virtual bool ClearsOnClearList() const { return true; }
    // Windows 73 and 74 pass what they do not handle to the frame window (Enter answers OK).
    virtual bool PassesOtherMessages() const { return true; }
    bool HasEntry(int entry) const { return entry >= 0 && entry < static_cast<int>(m_items.size()); }
    int ScrollBy(long long rows);
    void Close();
};
