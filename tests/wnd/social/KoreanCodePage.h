// While it lives, texts are stepped as code page 949 does it (0x81-0xFE lead
// a two-byte character), whatever the machine's own code page.
#pragma once
#include <memory>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"

class KoreanCodePage {
public:
    KoreanCodePage() : m_savedLanguage(g_languageSupport), m_savedCodePage(g_codePage) {
        g_codePage = 949;
        m_korean = std::make_unique<CLanguageSupport>();
        g_languageSupport = m_korean.get();
    }
    ~KoreanCodePage() {
        g_languageSupport = m_savedLanguage;
        g_codePage = m_savedCodePage;
    }
    KoreanCodePage(const KoreanCodePage&) = delete;
    KoreanCodePage& operator=(const KoreanCodePage&) = delete;

private:
    CLanguageSupport* m_savedLanguage;
    int m_savedCodePage;
    std::unique_ptr<CLanguageSupport> m_korean;
};
