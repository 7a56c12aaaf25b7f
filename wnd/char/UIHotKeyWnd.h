// The hot-key settings window: per tab (shortcut bar, interface, emotions) the
// actions the hot-key scripts list, each with its key, in two columns of 18
// rows. A key pressed while a row is selected becomes a pending edit of that
// row; OK hands the edits to the scripts and has them saved, Reset puts the
// default bindings in as edits, Cancel drops them.
#pragma once
#include <cstdint>
#include <map>
#include <utility>

#include "session/SessionRecords.h"
#include "ui/UIRecordFrameWnd.h"

class UIBalloonText;
class UICheckBox;
class UIMenuList;

class UIHotKeyWnd : public UIRecordFrameWnd {
public:
    static constexpr int kTabs = 3, kRowsPerColumn = 18, kRowHeight = 20, kKeyCellWidth = 80, kRowLine = 135;
    static constexpr int kReset = 301, kChatModeCheck = 151;
    static constexpr char kUserKeysFile[] = "data\\UserKeys_s.lua";

    UIHotKeyWnd() = default;
    ~UIHotKeyWnd() override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    void OnLBtnDown(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    // A key read by the window manager (its KeyResult; the key code and the
    // modifier are the manager's): true when the selected row's binding changed.
    bool CaptureKey(int keyResult);
    // The list index of a tab's row (-1 past the list) and the binding shown:
    // the pending edit when it names an action, else the binding in force.
    std::pair<int, HotKeyInfo> GetRow(int tab, int row);
    void SetPending(int tab, int index, const HotKeyInfo& record);
    // The row under a window point, or -1.
    int RowAt(int x, int y);
    // The pending edits to the scripts, the user's bindings saved, the chat line.
    void ApplyChanges();
    // The defaults of every row the user has changed, as pending edits.
    void ResetToDefaults();
    int RowsTop() const { return m_topMargin + m_tabStripHeight + m_titleHeight; }

    int m_selectedRow = -1;
    int m_rowsPerColumn = kRowsPerColumn;
    int m_titleHeight = 17;
    int m_buttonBarHeight = 0;
    int m_tabStripHeight = 20;
    int m_sideMargin = 3;
    int m_topMargin = 3;
    int m_rowHeight = kRowHeight;
    int m_keyCellWidth = kKeyCellWidth;
    int m_rowLine = kRowLine;
    std::map<int, HotKeyInfo> m_pending[kTabs];
    UIBalloonText* m_keyPrompt = nullptr;
    UIMenuList* m_tabStrip = nullptr;
    int m_curTab = 0;
    UICheckBox* m_chatModeCheck = nullptr;

private:
    void PlacePrompt(const char* text, std::uint32_t colour);
    void SetChatModeOption(int state);
};
