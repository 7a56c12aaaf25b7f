// The opaque chat line list of the mail window: a font size of its own, the
// light narrow bars, lines added without an extra string, a wrapping add with
// a prefix, and a switch that keeps the view where it is as lines come in.
#pragma once
#include <cstdint>

#include "ui/controls/UIChatListBox2.h"

class UIChatListBoxEx : public UIChatListBox2 {
public:
    UIChatListBoxEx() = default;
    ~UIChatListBoxEx() override = default;
    // The bars move with the size; the view stays.
    void Resize(int w, int h) override;
    void OnCreate(int w, int h) override;
    void OnDraw() override;
    // One line without extra string; the view follows only with m_autoScroll.
    virtual void AddLine2(const char* text, std::uint32_t colour);

    // Lines of m_w less 2 x (prefix bytes) x m_fontSize pixels, a trailing
    // CR LF cut, each added as prefix + line.
    void AddWrappedText(const char* text, std::uint32_t colour, const char* prefix);
    // The bar's position only (when it is in use), kept within its range.
    void SetScrollPos(int row);

    std::int32_t m_autoScroll = 1;
    std::int32_t m_fontSize = 12;

protected:
    UIScrollBar* MakeBar(int orientation) override;
};
