// The edit box of longer texts: the language object holds the whole text with
// CR LF for every line break; the box wraps it into display lines of its
// width, shows them with a narrow vertical bar and moves the caret between
// display lines itself. The caret never rests between CR and LF. m_textY
// holds the caret's display-line index.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIEditBox.h"

class UIDialScrollBar1;

class UIMultiLineEditBox : public UIEditBox {
public:
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // Three lines per notch, only while the bar is shown.
    void OnWheel(int delta) override;
    // Return inserts a line break; 7, 9 and 10 scroll (answering the change);
    // UM_KEYDOWN is consumed (3); 18 and 19 move the caret a display line.
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void DrawText() override;
    // As the single-line box; a cut text goes back to the language object while focused.
    void LimitText() override;
    virtual void UpdateScrollBar();

    int VisibleLines() const { return m_lineHeight > 0 ? m_h / m_lineHeight : 0; }

    UIDialScrollBar1* m_scrollBar = nullptr;
    int m_isScrollBarShown = 0;
    int m_lineHeight = 14;
    int m_lineCount = 0;
    int m_caretColumn = 0;
    int m_caretRest = 0;
    int m_caretX = 0;
    int m_moveDistance = 0;
    int m_moveStart = 0;  // the caret a cached vertical move left behind
    int m_topLine = 0;
    std::uint8_t m_userScrolled = 0;
    std::uint8_t m_movedUp = 0;
    std::uint8_t m_movedDown = 0;
    std::string m_lineAbove;
    std::string m_lineBelow;
    std::vector<std::string> m_lines;
    std::vector<std::uint8_t> m_lineBreaks;
    std::uint8_t m_caretAtLineEnd = 0;

private:
    // Rebuilds the display lines and finds the caret's line, column and x.
    void Layout();
    int ScrollTo(int topLine);
    void OnKey(unsigned virtualKey);
    void MoveUp();
    void MoveDown();
    // Bytes of the line walked until the width passes x (nearer boundary taken).
    int WalkTo(const std::string& line, int x);
    // A caret that a vertical move left at the end of a wrapped line stays on it.
    void KeepOnLine(int line);
    bool FollowsBreak() const;
    bool BeforeBreak() const;
    int m_shownOffset = 0;   // bytes of the charset prefix before the text
    int m_compExtra = 0;     // composition bytes after the caret
    int m_compEndX = 0;
};
