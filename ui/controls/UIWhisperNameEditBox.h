// The whisper-target field: remembers up to 30 different names when it loses
// the focus, stepped with Up and Down.
#pragma once
#include <string>
#include <vector>

#include "ui/controls/UIEditBox.h"

class UIWhisperNameEditBox : public UIEditBox {
public:
    void OnKillFocus() override;
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    void SetText(const char* text) override;
    void RememberName();

    static constexpr std::size_t kMaxNames = 30;
    std::vector<std::string> m_names;
    int m_nameIndex = 0;
};
