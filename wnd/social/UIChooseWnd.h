// The NPC menu: the pieces of a menu text as rows, answered with the chosen
// piece's number or with cancel. It shares the say dialog's click guard and
// keeps its placement record as a record frame window.
#pragma once
#include <cstdint>
#include <vector>

#include "ui/UIRecordFrameWnd.h"

class UIListBox;

class UIChooseWnd : public UIRecordFrameWnd {
public:
    enum {
        UM_ADDMENUITEM = 27,  // text
        // The answer is one byte, and 255 is cancel: later pieces get no row.
        kLastChoice = 254,
    };

    UIChooseWnd() = default;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;

    UIListBox* m_menuList = nullptr;
    int m_lineNo = -1;               // number of the last piece received
    std::vector<int> m_rowLineNo;    // per row, the number of the piece it shows
    int m_npcId = 0;

private:
    void AddPiece(const char* text);
    void Choose();
    void Cancel();
};
