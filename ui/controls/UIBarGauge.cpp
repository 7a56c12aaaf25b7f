/*
 * Supplies the default colours and the percentage arithmetic of box gauges, and paints the
 * single-bar form.
 */
#include "ui/controls/UIBarGauge.h"

#include "ui/controls/ControlDraw.h"

UIBarGauge::UIBarGauge() {
    SetRgb(m_backColor, 20, 25, 155);
    SetRgb(m_bar1BackColor, 68, 68, 68);
    SetRgb(m_bar1Color, 22, 234, 37);
    SetRgb(m_bar2BackColor, 68, 68, 68);
    SetRgb(m_bar2Color, 29, 101, 219);
}

int UIBarGauge::FillWidth(int pct, int width) {
    const double factor = static_cast<double>(0.01f);
    return static_cast<int>(static_cast<double>(pct) * width * factor - 2.0);
}

int UIBarGauge::Percent(int current, int maximum) {
    if (maximum == 0) return 0;
    // Widened before multiplying: 50,000,000 * 100 would overflow a 32-bit int. The zero check
    // above prevents a division by zero.
    return static_cast<int>(static_cast<long long>(current) * 100 / maximum);
}

void UIBarGauge::DrawOneBar(int pct, std::uint32_t fill) {
    ClearSurface(RgbToGdi(m_backColor));
    DrawBox(1, 1, m_w - 2, m_h - 2, RgbToGdi(m_bar1BackColor));
    if (pct != 0) DrawBox(1, 1, FillWidth(pct, m_w), m_h - 2, fill);
}
