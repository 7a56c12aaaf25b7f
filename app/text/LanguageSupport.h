// Language support: the input method, text entry and code pages.
#pragma once
#include <cstdint>

class CLanguageSupport {
public:
    virtual ~CLanguageSupport() = default;
    // Sees every window message first; sets handled when it consumed it.
    virtual std::intptr_t OnMessage(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                    bool& handled);
    virtual void OnImeKey(unsigned virtualKey) { (void)virtualKey; }
    virtual void OnChar(std::uintptr_t wParam, std::intptr_t lParam) { (void)wParam; (void)lParam; }
    virtual void OnKeyDown(std::uintptr_t wParam, std::intptr_t lParam) { (void)wParam; (void)lParam; }
    bool HasCandidates() const { return m_candidateCount > 0; }
    const char* GetCandidateText(int index) const;
    int GetReadingLength() const { return 0; }

    int m_candidateSelection = 0;
    int m_candidateCount = 0;
};

extern CLanguageSupport* g_languageSupport;
