// A clean manager with a language object of its own over code page 949 and a
// fake input method, for the edit boxes and the screens that show Korean text.
#pragma once
#include <memory>

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"
#include "platform/ime/ImeSystem.h"
#include "tests/support/FakeIme.h"
#include "tests/ui/UiTestSupport.h"

class ImeFixture : public UiFixture {
protected:
    void SetUp() override {
        UiFixture::SetUp();
        SetImeSystem(&m_ime);
        g_codePage = 949;
        g_langType = 0;
        g_serviceType = 0;
        g_multiCharset = false;
        m_savedLang = g_languageSupport;
        m_lang = std::make_unique<CLanguageSupport>();
        g_languageSupport = m_lang.get();
    }
    void TearDown() override {
        windowMgr.SetFocusWindow(nullptr);
        UiFixture::TearDown();
        g_languageSupport = m_savedLang;
        SetImeSystem(nullptr);
        g_codePage = 0;
    }
    FakeIme m_ime;
    std::unique_ptr<CLanguageSupport> m_lang;
    CLanguageSupport* m_savedLang = nullptr;
};
