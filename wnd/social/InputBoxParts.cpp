/*
 * Creates a focused edit box and reads a bounded number from the start of a text.
 */
#include "wnd/social/InputBoxParts.h"

#include <cctype>
#include <cstdint>

#include "ui/UIWindowMgr.h"
#include "ui/controls/UIEditBox.h"

UIEditBox* AddInputEdit(UIWindow* parent, int x, int y, int w, int maxLength, int grey) {
    auto* box = new UIEditBox;
    box->Create(w, 16);
    box->m_maxLength = maxLength;
    box->SetBackColor(grey, grey, grey);
    box->Move(x, y);
    parent->AddChild(box);
    windowMgr.SetFocusWindow(box);
    return box;
}

int ParseLeadingNumber(const char* text) {
    if (!text) return 0;
    while (*text == ' ' || *text == '\t') ++text;
    const bool negative = *text == '-';
    if (*text == '-' || *text == '+') ++text;
    std::int64_t value = 0;
    for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) {
        value = value * 10 + (*text - '0');
        // Held at 2147483648 after each digit, so a long run of digits cannot overflow. That value
        // is still needed for the lowest negative number; a positive one is cut to 2147483647 at
        // the end.
        if (value > INT64_C(0x80000000)) value = INT64_C(0x80000000);
    }
    if (negative) return static_cast<int>(-value);
    return static_cast<int>(value > INT32_MAX ? INT32_MAX : value);
}
