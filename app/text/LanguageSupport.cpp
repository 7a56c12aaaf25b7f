#include "app/text/LanguageSupport.h"

namespace {
CLanguageSupport g_baseLanguage;
}

CLanguageSupport* g_languageSupport = &g_baseLanguage;

std::intptr_t CLanguageSupport::OnMessage(void*, unsigned, std::uintptr_t, std::intptr_t, bool& handled) {
    handled = false;
    return 0;
}

const char* CLanguageSupport::GetCandidateText(int) const { return ""; }
