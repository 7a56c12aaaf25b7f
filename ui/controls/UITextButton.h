// A caption without bitmaps, sized to its text, that changes colour while the
// mouse is over it or presses it, can be outlined and can shorten its caption
// with "..." to a width. Clicks go to the parent as 98 (left) and 99 (right)
// with (id, user data), never as UM_COMMAND.
#pragma once
#include <cstdint>
#include <string>

#include "ui/controls/UIButton.h"

class UITextButton : public UIButton {
public:
    static constexpr int kLeftClick = 98;
    static constexpr int kRightClick = 99;

    ~UITextButton() override = default;
    void OnDraw() override;
    void OnMouseMove(int x, int y) override;
    // The parent's hover at the point in its coordinates first, then the tool-tip.
    void OnMouseHover(int x, int y) override;
    void OnLBtnUp(int x, int y) override;
    void OnRBtnDown(int x, int y) override;
    void OnRBtnUp(int x, int y) override;

    // Size estimated from the byte count: size x bytes / 2 + 6 (less 4 unless
    // outlined) by size + 2.
    void Setup(const char* caption, std::uint32_t colour, int fontFace, int fontSize, bool outlined);
    // Takes effect with the next Setup or FitCaption.
    void SetCaption(const char* caption);
    // Measured size; shortened with "..." to maxWidth x height when wider.
    void FitCaption(int maxWidth, int height);

    std::uint32_t m_drawColor = 0;
    std::uint32_t m_textColor = 0;
    std::uint32_t m_hotTextColor = 0;
    std::uint32_t m_outlineColor = 0xFFFFFF;
    std::uint8_t m_isOutlined = 0;
    std::int32_t m_fontSize = 12;
    std::int32_t m_fontFace = 0;
    std::uint32_t m_userData = 0;
    std::string m_shownText;

private:
    void Report(int message);
};
