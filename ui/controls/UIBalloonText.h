// A floating balloon: lines in their own colours inside a grey one-pixel frame
// with cut corners, over a translucent box the manager draws under it. The
// modes' tool-tip and the actors' speech balloons.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "ui/controls/UIStaticText.h"

class UIBalloonText : public UIStaticText {
public:
    UIBalloonText() = default;
    ~UIBalloonText() override = default;
    // The translucent box keeps the window's size and place.
    void Resize(int w, int h) override;
    void Move(int x, int y) override;
    bool GetTransBoxInfo(TransBox* box) override;
    bool IsHitTestable() override { return false; }
    void OnCreate(int w, int h) override;
    void OnDraw() override;

    // One unwrapped line in that colour instead of all lines (the wrapping
    // one is UIStaticText::SetText).
    void SetText(const char* text, std::uint32_t colour);
    void AddText(const char* text, std::uint32_t colour);
    // Line index (-1 the last) gets the text without a re-measure; an empty
    // line, or an index that names no line, stays as it is.
    void ReplaceLine(const char* text, int index);
    // The text of line index; empty when there is no such line.
    std::string GetLine(int index) const;
    void SetBackColor(std::uint32_t argb) { m_transBox.colour = argb; }

    std::int16_t m_style = 0;
    TransBox m_transBox{0, 0, 0, 0, 0, 0x66000000, 0};
    // 0 draws that line in m_textColor.
    std::vector<std::uint32_t> m_lineColors;
    std::uint32_t m_frameColor = 0x5C5C5C;

protected:
    int Style() const override { return m_style; }
    std::uint32_t LineColour(std::size_t line) const;
};
