// Text editing, input-method messages and the clipboard through a fake system.
#include "app/text/LanguageSupport.h"

#include "app/config/ClientInfo.h"
#include "platform/ime/ImeSystem.h"
#include "tests/support/FakeIme.h"

#include "platform/win/Win.h"
#include <imm.h>
#include <gtest/gtest.h>
#include <set>
#include <string>

namespace {

// Drives CLanguageSupport and its CJK and Arabic variants without a real input method: a FakeIme
// answers for held keys, clipboard, composition strings and candidate lists. Key and Message push
// input in, and the tests then read the object's members or what the fake recorded. The fake and
// the globals for code page, charset and service type must be in place before the object is
// constructed, because it takes values from them at that point. TearDown goes the other way and
// drops the object before its system.
class LanguageSupportTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetImeSystem(&m_ime);
        g_codePage = 949;
        g_multiCharset = false;
        g_serviceType = 0;
        m_lang.reset(new CLanguageSupport);
    }
    void TearDown() override {
        m_lang.reset();
        SetImeSystem(nullptr);
        g_codePage = 0;
        g_serviceType = 0;
    }
    // Held modifiers are state of the fake, not part of the key message. They are cleared after
    // the call so that a Shift or Control does not leak into the next key.
    void Key(unsigned vk, std::set<int> held = {}) {
        m_ime.held = held;
        m_lang->OnKeyDown(vk, 0);
        m_ime.held.clear();
    }
    // The flag starts as false, so a message that the object lets pass fails the test here.
    void Message(unsigned message, std::uintptr_t wParam, std::intptr_t lParam) {
        bool handled = false;
        m_lang->OnMessage(nullptr, message, wParam, lParam, handled);
        EXPECT_TRUE(handled);
    }
    FakeIme m_ime;
    std::unique_ptr<CLanguageSupport> m_lang;
};

const std::string kHangul = "\xb0\xa1";  // one double-byte character in code page 949

TEST_F(LanguageSupportTest, DoubleByteStepping) {
    m_lang->SetText("a" + kHangul);
    m_lang->SetSelection(3, 3);
    // Position 3 is the end of "a" plus one two-byte character. A step left must land on 1, since
    // 2 would split the character.
    Key(VK_LEFT);
    EXPECT_EQ(m_lang->m_caret, 1);
    Key(VK_RIGHT);
    EXPECT_EQ(m_lang->m_caret, 3);
    m_lang->OnChar(8, 0);
    EXPECT_EQ(m_lang->m_text, "a");
    EXPECT_EQ(m_lang->m_caret, 1);
    // A trail byte that looks like a lead byte is not taken for one.
    m_lang->SetText("\xb0\xb0\xb0\xb0");
    m_lang->SetSelection(4, 4);
    // Any of these four bytes could be a lead byte, so the byte before the caret cannot settle
    // where a character starts. Pairing from the front gives the borders 0, 2 and 4.
    Key(VK_LEFT);
    EXPECT_EQ(m_lang->m_caret, 2);
    Key(VK_DELETE);
    EXPECT_EQ(m_lang->m_text, "\xb0\xb0");
    m_lang->SetSelection(0, 1);  // invalid positions are clamped, not fatal
    m_lang->MoveCaretLeft(2);
    EXPECT_EQ(m_lang->m_caret, 1);
    m_lang->SetSelection(-5, 99);
    EXPECT_EQ(m_lang->m_anchor, 0);
    EXPECT_EQ(m_lang->m_caret, 2);
}

TEST_F(LanguageSupportTest, SelectionTypingAndClipboard) {
    m_lang->SetText("ab");
    m_lang->SetSelection(0, 0);
    // With Shift held the anchor stays at 0 while the caret moves, so "ab" is selected and the x
    // typed next replaces it.
    Key(VK_RIGHT, {VK_SHIFT});
    Key(VK_RIGHT, {VK_SHIFT});
    EXPECT_EQ(m_lang->m_anchor, 0);
    EXPECT_EQ(m_lang->m_caret, 2);
    m_lang->OnChar('x', 0);
    EXPECT_EQ(m_lang->m_text, "x");
    EXPECT_EQ(m_lang->m_caret, 1);
    // Enter adds nothing to the text: the check below finds the two new bytes directly after the
    // x.
    m_lang->OnChar('\r', 0);
    m_lang->OnChar(0xA1B0, 0);  // a code above 255: low byte, then high byte
    EXPECT_EQ(m_lang->m_text, "x\xb0\xa1");

    Key('X', {VK_CONTROL});  // empty selection: nothing changes
    EXPECT_EQ(m_ime.clipboardWrites, 0);
    m_lang->SetText("abcdef");
    m_lang->SetSelection(2, 4);
    Key('C', {VK_CONTROL});
    EXPECT_EQ(m_ime.clipboard, "cd");
    m_lang->SetPasswordMode(true);
    // In password mode a copy gives asterisks, one for each of the two selected characters, while
    // the text itself keeps "cd".
    Key('C', {VK_CONTROL});
    EXPECT_EQ(m_ime.clipboard, "**");
    Key(VK_DELETE, {VK_SHIFT});  // cut
    EXPECT_EQ(m_lang->m_text, "abef");
    // New clipboard contents show that the paste reads the system's clipboard. ZZ goes in at 2,
    // where the cut left the caret, and moves it to 4.
    m_ime.clipboard = "ZZ";
    Key('V', {VK_CONTROL});
    EXPECT_EQ(m_lang->m_text, "abZZef");
    EXPECT_EQ(m_lang->m_caret, 4);
}

TEST_F(LanguageSupportTest, CompositionResultAndCandidates) {
    m_lang->SetText("xy");
    m_lang->SetSelection(0, 1);
    Message(WM_IME_STARTCOMPOSITION, 0, 0);
    EXPECT_EQ(m_lang->m_text, "y");
    // The hex escape runs on through a1, so this is a single UTF-16 unit, 0xB0A1, expected back as
    // the two bytes of kHangul.
    m_ime.comp = u"\xb0a1";
    m_ime.result = u"ok";
    Message(WM_IME_COMPOSITION, 0, GCS_COMPSTR | GCS_RESULTSTR);
    EXPECT_EQ(m_lang->m_compText, kHangul);
    EXPECT_EQ(m_lang->m_text, "oky");
    std::string shown;
    // The unfinished composition is shown at the caret, which stands after the "ok" just
    // committed.
    m_lang->InsertComposition(&shown);
    EXPECT_EQ(shown, "ok" + kHangul + "y");
    Message(WM_IME_ENDCOMPOSITION, 0, 0);
    EXPECT_TRUE(m_lang->m_compText.empty());

    std::vector<std::u16string> texts;
    for (int i = 0; i < 12; ++i) texts.push_back(std::u16string(1, static_cast<char16_t>('a' + i)));
    m_ime.SetCandidates(texts, 10);
    Message(WM_IME_NOTIFY, IMN_OPENCANDIDATE, 0);
    EXPECT_EQ(m_lang->m_candidateCount, 12);
    EXPECT_EQ(m_lang->m_candidateSelection, 10);
    EXPECT_EQ(m_lang->m_candidatePageSize, 9);
    // The index counts through the whole list, not within a page: 9 is the tenth entry although a
    // page holds nine.
    EXPECT_STREQ(m_lang->GetCandidateText(9), "j");
    const char* first = m_lang->GetCandidateText(0);
    EXPECT_STREQ(m_lang->GetCandidateText(11), "l");
    EXPECT_STREQ(first, "a");  // each candidate keeps its own text
    EXPECT_STREQ(m_lang->GetCandidateText(12), "");
    // Offsets outside the list are dropped, not read.
    m_ime.candidates[24] = 0xFF;
    m_ime.candidates[25] = 0xFF;
    m_ime.candidates.resize(30);
    Message(WM_IME_NOTIFY, IMN_CHANGECANDIDATE, 0);
    EXPECT_LE(m_lang->m_candidateCount, 1);
    Message(WM_IME_NOTIFY, IMN_CLOSECANDIDATE, 0);
    EXPECT_EQ(m_lang->m_candidateCount, 0);

    m_ime.hasContext = false;  // without an input context the composition is dropped
    m_lang->m_compText = "zz";
    Message(WM_IME_COMPOSITION, 0, GCS_RESULTSTR);
    EXPECT_TRUE(m_lang->m_compText.empty());
    // Starts as true, so the object itself must clear it for a message it does not handle.
    bool handled = true;
    m_lang->OnMessage(nullptr, WM_KEYDOWN, 0, 0, handled);
    EXPECT_FALSE(handled);
}

TEST_F(LanguageSupportTest, CodePagesPrefixesAndPaths) {
    EXPECT_EQ(LangIdToCodePage(0x0412), 949);
    EXPECT_EQ(LangIdToCodePage(0x0404), 950);
    EXPECT_EQ(LangIdToCodePage(0x0804), 936);
    EXPECT_EQ(LangIdToCodePage(0x0411), 932);
    EXPECT_EQ(LangIdToCodePage(0x0419), 1251);
    EXPECT_EQ(LangIdToCodePage(0x0409), 1252);
    EXPECT_EQ(m_lang->m_codePage, 949);  // g_codePage while charsets are off

    g_multiCharset = true;
    // The low word of lParam is the language id of the new keyboard layout; with g_multiCharset
    // on, the code page follows it.
    Message(WM_INPUTLANGCHANGE, 0, 0x0419);
    EXPECT_EQ(m_lang->m_codePage, 1251);
    EXPECT_STREQ(m_lang->GetCharsetPrefix(0), "|cc");
    EXPECT_STREQ(m_lang->GetCharsetPrefix(1), "|00");  // English interface
    g_multiCharset = false;
    EXPECT_STREQ(m_lang->GetCharsetPrefix(0), "");

    m_ime.uiLanguage = 0x0407;
    g_serviceType = 15;
    // The interface language and service type have to be set before this line, since the folder
    // prefix and code page are fixed by construction.
    CLanguageSupport german;
    EXPECT_EQ(german.m_folderPrefix, "german\\");
    EXPECT_EQ(german.m_codePage, 1258);
    g_serviceType = 1;
    EXPECT_STREQ(german.GetLocalizedPath("no such table.txt"), "no such table.txt");
    g_serviceType = 0;
    EXPECT_STREQ(german.GetLocalizedPath("item.txt"), "item.txt");
    g_serviceType = 1;
    const std::string longName(300, 'n');
    // Both sides are char pointers, so this compares addresses: a name this long comes back as the
    // caller's own pointer.
    EXPECT_EQ(german.GetLocalizedPath(longName.c_str()), longName.c_str());
}

TEST_F(LanguageSupportTest, PhoneticReading) {
    CLanguageSupportCJK cjk;
    for (unsigned vk : {'5', 'J', '3'}) cjk.OnImeKey(vk);
    // The reading has fixed two-byte places and an unfilled one holds zeros, so it must be copied
    // by length; as a C string it would end after four bytes.
    const std::string zhu = std::string(cjk.GetReadingText(), 8);
    EXPECT_EQ(zhu, std::string("\xa3\xa4\xa3\xb9\0\0\xa3\xbe", 8));
    // Q belongs to the same place as 5 and replaces it, which is why the length stays 3.
    cjk.OnImeKey('Q');
    EXPECT_EQ(std::string(cjk.GetReadingText(), 8), std::string("\xa3\x75\xa3\xb9\0\0\xa3\xbe", 8));
    EXPECT_EQ(cjk.GetReadingLength(), 3);
    cjk.OnImeKey(VK_BACK);
    EXPECT_EQ(cjk.GetReadingLength(), 2);
    cjk.AfterCompositionUpdate();
    EXPECT_EQ(cjk.m_keys, std::vector<unsigned>{'3'});  // the last phonetic key stays
    cjk.OnEndComposition();
    cjk.OnImeKey(VK_F1);
    EXPECT_EQ(cjk.GetReadingLength(), 0);  // one key that is no phonetic key

    CLanguageSupportArabic arabic;
    arabic.OnCharRtl(0xC7, 0);
    EXPECT_TRUE(arabic.m_isRtl);
    arabic.OnKeyDownRtl(VK_HOME, 0);
    EXPECT_EQ(arabic.m_caret, 1);  // Home and End are exchanged while right to left
    arabic.OnCharRtl('a', 0);
    EXPECT_FALSE(arabic.m_isRtl);
}

}  // namespace
