// The base of the floating texts (tool-tip and speech balloons, name labels):
// lines of text in one font size and colour that never take the mouse.
// Only its subclasses are made.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/UIWindow.h"

class UIStaticText : public UIWindow {
public:
    ~UIStaticText() override = default;
    // Clicks pass through to whatever is behind.
    bool IsHitTestable() override { return false; }
    void OnProcess() override { ++m_data; }
    void OnDraw() override;

    // Lines of at most maxBytes bytes, broken after a blank where one fits;
    // an empty text keeps the lines and the size.
    void SetText(const char* text, int maxBytes);
    void AddLine(const char* text);
    void SetFontSize(int size);

    // The font type of a balloon style: 1-9 are the balloon faces, 0 the plain one.
    static int StyleFont(int style);

    std::int32_t m_reserved = 0;
    std::int32_t m_fontSize = 12;
    std::vector<std::string> m_lines;
    std::uint32_t m_textColor = 0xFFFFFF;
    std::uint32_t m_shadowColor = 0;

protected:
    UIStaticText() = default;
    virtual int Style() const { return 0; }
    // Widest line + 12 by the lines' heights + 4 each and 4 more; resized and invalidated.
    void Measure();
    // The height a line steps down by: its own height (font 0, 22 for style 3) + 4.
    int LineStep(const std::string& line, int style);
};
