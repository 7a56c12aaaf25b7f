// Language support: the one edited text of the focused edit box (caret,
// selection, double-byte-aware stepping), the input method's composition,
// result and candidate messages, the clipboard, and the language answers of
// the program (code pages, localised data files, charset prefixes).
// Main thread only. Positions are byte offsets into the code page's text.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

class CLanguageSupport {
public:
    CLanguageSupport();
    virtual ~CLanguageSupport() = default;

    virtual const char* GetReadingText() { return m_readingText.c_str(); }
    virtual int GetReadingLength() const { return static_cast<int>(std::string(m_readingText.c_str()).size()); }
    // The real key of a key the input method took; returns the reading's key count.
    virtual int OnImeKey(unsigned virtualKey) { (void)virtualKey; return 0; }
    // Sees every window message first; handled is set when it consumed it.
    virtual std::intptr_t OnMessage(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                    bool& handled);
    // The next character boundary by the program's code page. Sources that
    // include Win.h must #undef its CharNext macro to call it.
    virtual const char* CharNext(const char* p) const;
    virtual void UpdateComposition(void* window);
    virtual void OnStartComposition() {}
    virtual void OnEndComposition() {}
    virtual void AfterCompositionUpdate() {}

    void OnChar(std::uintptr_t code, std::intptr_t keyData);
    void OnKeyDown(std::uintptr_t virtualKey, std::intptr_t keyData);
    void InsertText(const std::string& text);
    void DeleteSelection();
    void Copy();
    void Cut();
    void Paste();
    void ClearInput();
    void CancelComposition();
    void GetSelection(int* anchor, int* caret) const;
    void GetSelectionRange(int* start, int* end) const;
    void SetSelection(int anchor, int caret);
    void MoveCaretLeft(int bytes);
    void MoveCaretRight(int bytes);
    void StepCaretPrev();
    void StepCaretNext();
    void ReadResultString(void* window);
    void ReadCompCursor(void* window);
    void SetPasswordMode(bool on) { m_isPassword = on; }
    // The edited text with the composition inserted at the caret.
    void InsertComposition(std::string* out) const;
    bool HasCandidates() const { return m_candidateCount > 0; }
    // The candidate in m_codePage; "" past the count. Each candidate keeps
    // its own text until the list is read again.
    const char* GetCandidateText(int index) const;
    // The language folder + name when that file exists (services other than
    // 0 and 2), else the name. One shared buffer, valid until the next call.
    const char* GetLocalizedPath(const char* fileName);
    // "|%02x" of the charset (which 0: the input language, else the user's),
    // or "" while texts carry no charset. One shared buffer.
    const char* GetCharsetPrefix(int which);

    void SetText(const std::string& text) { m_text = text; SetSelection(m_anchor, m_caret); }
    const std::string& GetText() const { return m_text; }
    int GetCaret() const { return m_caret; }
    int GetAnchor() const { return m_anchor; }
    int GetCodePage() const { return m_codePage; }

    std::vector<std::uint8_t> m_candidateBuffer;
    std::vector<std::string> m_candidateTexts;
    int m_candidateCount = 0;
    int m_candidatePageSize = 0;
    int m_candidateSelection = 0;
    std::string m_text;
    int m_caret = 0;
    int m_anchor = 0;
    std::string m_readingText;
    std::string m_compText;
    int m_compCursor = 0;
    bool m_isPassword = false;
    std::uint16_t m_inputLangId = 0;
    int m_codePage = 0;
    std::string m_folderPrefix;
    int m_langNumber = 9;
    void* m_window = nullptr;  // the window of the last message, for cancelling

protected:
    void ReadCandidateList(void* window);
    int PrevBoundary(int pos) const;
    int NextBoundary(int pos) const;
    void InsertAtCaret(const std::string& bytes);
    void DeleteRange(int from, int to);
    int Length() const { return static_cast<int>(m_text.size()); }
};

// Phonetic (Zhuyin) readings for the Chinese services.
class CLanguageSupportCJK : public CLanguageSupport {
public:
    CLanguageSupportCJK();
    const char* GetReadingText() override;
    int GetReadingLength() const override;
    int OnImeKey(unsigned virtualKey) override;
    void UpdateComposition(void* window) override;
    void OnEndComposition() override { m_keys.clear(); }
    void AfterCompositionUpdate() override;

    struct Key {
        std::uint8_t category = 4;  // 0 initial, 1 medial, 2 final, 3 tone, 4 none
        std::uint8_t symbol[2] = {0, 0};  // code page 950
    };
    std::vector<unsigned> m_keys;
    Key m_keyTable[256];
};

class CLanguageSupportThai : public CLanguageSupport {
public:
    CLanguageSupportThai();
    bool m_lexiconLoaded = false;
};

class CLanguageSupportArabic : public CLanguageSupport {
public:
    // Right-to-left rules; the main window and edit boxes use the base ones.
    void OnCharRtl(std::uintptr_t code, std::intptr_t keyData);
    void OnKeyDownRtl(std::uintptr_t virtualKey, std::intptr_t keyData);
    bool m_isRtl = false;
};

extern CLanguageSupport* g_languageSupport;

int LangIdToCharset(int langId);
int CharsetToCodePage(int charset);
inline int LangIdToCodePage(int langId) { return CharsetToCodePage(LangIdToCharset(langId)); }
// Lead byte of a double-byte character in the code page (0: the system's).
bool IsLeadByte(int codePage, std::uint8_t byte);
