// The input-method windows: the numbered conversion candidates of the current
// page with the page arrows or page line, and the phonetic reading being typed
// (Traditional Chinese only).
#pragma once
#include <cstdint>
#include <string>

#include "ui/UIFrameWnd.h"

class UIImeCandidateWnd : public UIFrameWnd {
public:
    UIImeCandidateWnd() = default;
    ~UIImeCandidateWnd() override = default;
    void OnCreate(int, int) override {}
    void OnDraw() override;
    // UIM_IME_CANDIDATES: the page's texts and numbers (ui/UIWindowMgr.h's ImeCandidateInfo).
    std::intptr_t SendMsg(UIWindow* sender, int message, std::intptr_t a, std::intptr_t b, std::intptr_t c,
                          std::intptr_t d = 0) override;
    std::string Label(int k) const;

    std::string m_candidates[9];
    std::int32_t m_selIndex = 0;
    std::int32_t m_page = 0;      // from 0
    std::int32_t m_lastPage = 0;  // from 0
    std::int32_t m_count = 0;     // on this page, 0-9
};

class UIImeStateWnd : public UIFrameWnd {
public:
    UIImeStateWnd() = default;
    ~UIImeStateWnd() override = default;
    void OnCreate(int, int) override {}
    void OnDraw() override;
};

// 0 Korean, 2 Japanese, 3 Simplified Chinese, 4 Traditional Chinese, 1 the others (by code page).
int ImeLanguageType();
