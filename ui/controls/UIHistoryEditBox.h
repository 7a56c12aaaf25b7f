// The chat input line: keeps the last 30 sent lines, stepped with Up and Down;
// the unsent line comes back past the newest entry.
#pragma once
#include <string>
#include <vector>

#include "ui/controls/UIEditBox.h"

class UIHistoryEditBox : public UIEditBox {
public:
    UIHistoryEditBox() { m_history.reserve(kMaxEntries); }
    // Takes the focus and passes the press on to the parent.
    void OnLBtnDown(int x, int y) override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    // Stores the current line (appended, or replacing the recalled entry).
    void AddHistory();

    static constexpr std::size_t kMaxEntries = 30;
    std::vector<std::string> m_history;
    std::string m_savedLine;
    int m_historyIndex = 0;
};
