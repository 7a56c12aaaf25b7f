/*
 * Keeps one edited text with a caret and an anchor and feeds it from keys, the clipboard and the
 * input method. OnMessage fetches composition, result and candidates as UTF-16, converts them to
 * m_codePage and passes a finished result to InsertText. Typing and pasting end in DeleteRange and
 * InsertAtCaret, which leave caret and anchor on the same spot; a gap between the two is the
 * selection, in either direction. The derived classes add phonetic key slots, the Thai lexicon and
 * right-to-left keys. The free functions turn language ids into charsets and code pages.
 */
#include "app/text/LanguageSupport.h"

#include "app/config/ClientInfo.h"
#include "app/text/ThaiWordBreaker.h"
#include "platform/ime/ImeSystem.h"
#include "platform/ime/InputCodes.h"
#include "res/core/ByteReader.h"
#include "res/core/ResMgr.h"
#include "res/file/File.h"
#include <cstdio>
#include <cstring>

namespace {

// Built on the first call, which the initialiser of g_languageSupport makes before WinMain runs;
// the constructor therefore reads the language globals as they stand at that moment.
CLanguageSupport& DefaultLanguage() {
    static CLanguageSupport language;
    return language;
}

constexpr std::size_t kImeTextBytes = 255;
constexpr int kMaxPageSize = 9;

bool ShiftHeld() { return GetImeSystem().IsKeyHeld(kKeyShift); }
bool CtrlHeld() { return GetImeSystem().IsKeyHeld(kKeyControl); }

// Without texts in several charsets the keyboard language has no say and the program's own code
// page is used.
int CodePageForInput(std::uint16_t langId) { return g_multiCharset ? LangIdToCodePage(langId) : g_codePage; }

}  // namespace

CLanguageSupport* g_languageSupport = &DefaultLanguage();

// The low 10 bits of a Windows language id are the primary language, the 6 bits above them the
// sublanguage. 0x0804 gives primary 4 and sub 2, thus 134; 0x0404 gives sub 1, thus 136. The
// sublanguage counts for Chinese alone.
int LangIdToCharset(int langId) {
    const int primary = langId & 0x3FF;
    const int sub = (langId >> 10) & 0x3F;
    switch (primary) {
    case 1: return 178;
    case 2: case 25: case 34: case 35: return 204;
    case 4: return sub == 2 || sub == 4 ? 134 : 136;  // GB2312 for the PRC and Singapore, else Big5
    case 8: return 161;
    case 5: case 14: case 21: case 24: case 26: case 27: case 36: case 47: return 238;
    case 13: return 177;
    case 17: return 128;
    case 18: return 129;
    case 30: return 222;
    case 31: return 162;
    case 37: case 38: case 39: return 186;
    case 42: return 163;
    default: return 0;
    }
}

// Second half of LangIdToCodePage: 0x0411 has primary language 17, which gives charset 128 and
// here 932. Unlisted charsets, 0 among them, end at 1252.
int CharsetToCodePage(int charset) {
    switch (charset) {
    case 128: return 932;
    case 129: return 949;
    case 134: return 936;
    case 136: return 950;
    case 161: return 1253;
    case 162: return 1254;
    case 163: return 1258;
    case 177: return 1255;
    case 178: return 1256;
    case 186: return 1257;
    case 204: return 1251;
    case 222: return 874;
    case 238: return 1250;
    default: return 1252;
    }
}

// Judges a byte by its value alone, so the answer is meaningful only at a character boundary. In
// 932 the gap between the two ranges holds single-byte katakana.
bool IsLeadByte(int codePage, std::uint8_t b) {
    switch (codePage) {
    case 0: return GetImeSystem().IsLeadByteOfSystemCodePage(b);
    case 932: return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC);
    case 936: case 949: case 950: return b >= 0x81 && b <= 0xFE;
    default: return false;
    }
}

// The keyboard language picks the code page for typed text, while the interface language picks the
// data folder and m_langNumber; the two may differ.
CLanguageSupport::CLanguageSupport() {
    ImeSystem& system = GetImeSystem();
    m_inputLangId = system.KeyboardLangId();
    m_codePage = CodePageForInput(m_inputLangId);
    switch (system.InterfaceLangId() & 0x3FF) {
    case 7: m_folderPrefix = "german\\"; m_langNumber = 7; break;
    case 16: m_folderPrefix = "italian\\"; m_langNumber = 16; break;
    case 22: m_folderPrefix = "portuguese\\"; m_langNumber = 22; break;
    case 31: m_folderPrefix = "turkish\\"; m_langNumber = 31; break;
    default: m_folderPrefix = "english\\"; m_langNumber = 9; break;
    }
    // Comes after the keyboard lookup so that 1258 replaces its result.
    if (g_serviceType == kServiceVietnam) m_codePage = 1258;
}

// Boundaries are found from the start of the text: a trail byte can look
// like a lead byte, so stepping back byte by byte would split characters.
int CLanguageSupport::NextBoundary(int pos) const {
    if (pos < 0) return 0;
    if (pos >= Length()) return Length();
    // pos must be a boundary itself. In 932 the bytes 83 41 61 give 2 from position 0 and 3 from
    // position 2. A lead byte at the very end counts as one byte, so the result cannot pass
    // Length().
    const int step = IsLeadByte(m_codePage, static_cast<std::uint8_t>(m_text[pos])) && pos + 1 < Length() ? 2 : 1;
    return pos + step;
}

// Walks from 0 and keeps the last boundary below pos. For the bytes 83 41 61 in 932, pos 3 visits
// 0 and 2 and returns 2; pos 1, inside the first character, returns 0.
int CLanguageSupport::PrevBoundary(int pos) const {
    if (pos > Length()) pos = Length();
    int prev = 0;
    for (int p = 0; p < pos;) {
        prev = p;
        p = NextBoundary(p);
    }
    return prev;
}

// Works on any NUL-ended text by g_codePage, not by m_codePage as the caret steps do. It does not
// pass the terminator: at NUL it stays, and a lead byte right before NUL moves one byte.
const char* CLanguageSupport::CharNext(const char* p) const {
    if (!p || !*p) return p;
    if (IsLeadByte(g_codePage, static_cast<std::uint8_t>(*p)) && p[1]) return p + 2;
    return p + 1;
}

// Takes the ends in either order, so anchor and caret can be passed as they are. On "abcdef" the
// range 4 to 1 erases three bytes, leaves "aef" and puts caret and anchor at 1. They also meet at
// the lower end when nothing is erased.
void CLanguageSupport::DeleteRange(int from, int to) {
    if (from > to) std::swap(from, to);
    if (from < 0) from = 0;
    if (to > Length()) to = Length();
    if (from < to) m_text.erase(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from));
    m_caret = m_anchor = from;
}

// Leaves a selection's bytes in place, so the callers delete them first. The anchor follows the
// caret behind the new bytes, which leaves nothing selected.
void CLanguageSupport::InsertAtCaret(const std::string& bytes) {
    if (m_caret < 0) m_caret = 0;
    if (m_caret > Length()) m_caret = Length();
    m_text.insert(static_cast<std::size_t>(m_caret), bytes);
    m_caret += static_cast<int>(bytes.size());
    m_anchor = m_caret;
}

void CLanguageSupport::InsertText(const std::string& text) {
    DeleteSelection();
    InsertAtCaret(text);
}

void CLanguageSupport::DeleteSelection() { DeleteRange(m_anchor, m_caret); }

void CLanguageSupport::GetSelection(int* anchor, int* caret) const {
    *anchor = m_anchor;
    *caret = m_caret;
}

void CLanguageSupport::GetSelectionRange(int* start, int* end) const {
    *start = m_anchor < m_caret ? m_anchor : m_caret;
    *end = m_anchor < m_caret ? m_caret : m_anchor;
}

// Limits both ends to 0 and Length() but does not move them to character boundaries. SetText
// relies on this to pull the old offsets into a shorter text.
void CLanguageSupport::SetSelection(int anchor, int caret) {
    auto clamp = [this](int v) { return v < 0 ? 0 : v > Length() ? Length() : v; };
    m_anchor = clamp(anchor);
    m_caret = clamp(caret);
}

// Moves the caret alone, whether Shift is held or not; the anchor stays, so the step changes the
// selection.
void CLanguageSupport::StepCaretPrev() {
    if (m_caret <= 0) m_caret = 0;
    else m_caret = PrevBoundary(m_caret);
}

void CLanguageSupport::StepCaretNext() {
    if (m_caret < 0) m_caret = 0;
    else if (m_caret < Length()) m_caret = NextBoundary(m_caret);
    else m_caret = Length();
}

// The move is done in full or not at all: caret 1 with bytes 2 stays at 1. Character widths are
// not looked up here, so the caller passes the width to step over. At 0 nothing changes, the
// anchor included.
void CLanguageSupport::MoveCaretLeft(int bytes) {
    if (m_caret == 0) return;
    if (m_caret < 0) m_caret = 0;
    else if (m_caret - bytes >= 0) m_caret -= bytes;
    // Without Shift the anchor joins the caret and the selection ends; with Shift it stays and the
    // selection grows or shrinks.
    if (!ShiftHeld()) m_anchor = m_caret;
}

// Mirror of MoveCaretLeft: with length 5 and caret 4, a step of 2 is refused as a whole.
void CLanguageSupport::MoveCaretRight(int bytes) {
    if (m_caret == Length()) return;
    if (m_caret > Length()) m_caret = Length();
    else if (m_caret + bytes <= Length()) m_caret += bytes;
    if (!ShiftHeld()) m_anchor = m_caret;
}

void CLanguageSupport::OnChar(std::uintptr_t code, std::intptr_t) {
    if (code == 8) {
        // With nothing selected, Backspace first stretches the selection over the previous
        // character, so a double-byte character is deleted as a whole by the same DeleteRange
        // call.
        if (m_caret == m_anchor && m_caret > 0) m_caret = PrevBoundary(m_caret);
        if (m_caret < 0) m_caret = 0;
        if (m_caret != m_anchor) DeleteRange(m_anchor, m_caret);
        return;
    }
    // Other control codes, such as Enter and Escape, return before the selection is deleted.
    if (code < 32) return;
    DeleteSelection();
    // The low byte is stored first, so a double-byte code carries its lead byte there: 0x4183
    // becomes 83 41.
    std::string bytes(1, static_cast<char>(code & 0xFF));
    if (code > 255) bytes += static_cast<char>((code >> 8) & 0xFF);
    InsertAtCaret(bytes);
}

// The held modifier picks one of three key tables, Shift before Ctrl, and the first two return
// without reaching the plain keys. Under Shift the arrows, Home and End move the caret alone and
// so select from the anchor; plain ones set both to the same place.
void CLanguageSupport::OnKeyDown(std::uintptr_t virtualKey, std::intptr_t) {
    const int L = Length();
    // SetSelection is not the sole writer of these public fields, so old offsets are pulled into
    // the text before a case uses them.
    if (m_caret > L) m_caret = L;
    if (m_anchor > L) m_anchor = L;
    if (ShiftHeld()) {
        switch (virtualKey) {
        case kKeyEnd: m_caret = L; break;
        case kKeyHome: m_caret = 0; break;
        case kKeyLeft: if (m_caret > 0) m_caret = PrevBoundary(m_caret); break;
        case kKeyRight: if (m_caret < L) m_caret = NextBoundary(m_caret); break;
        case kKeyInsert: Paste(); break;
        case kKeyDelete: Cut(); break;
        default: break;
        }
        return;
    }
    if (CtrlHeld()) {
        switch (virtualKey) {
        // Virtual key codes of letters equal their upper-case ASCII codes.
        case 'C': Copy(); break;
        case 'X': Cut(); break;
        case 'V': Paste(); break;
        default: break;
        }
        return;
    }
    switch (virtualKey) {
    case kKeyEnd: m_caret = m_anchor = L; break;
    case kKeyHome: m_caret = m_anchor = 0; break;
    case kKeyLeft:
        if (m_caret <= 0) m_caret = 0;
        else m_caret = PrevBoundary(m_caret);
        m_anchor = m_caret;
        break;
    case kKeyRight:
        if (m_caret < L) m_caret = NextBoundary(m_caret);
        m_anchor = m_caret;
        break;
    case kKeyDelete:
        // The forward form of Backspace: with nothing selected the caret first takes in the next
        // character. At the end of the text both stay equal and nothing is deleted.
        if (m_caret == m_anchor && m_caret < L) m_caret = NextBoundary(m_caret);
        if (m_caret != m_anchor) DeleteRange(m_anchor, m_caret);
        break;
    default: break;
    }
}

// An empty selection leaves the clipboard as it was. In password mode one asterisk per selected
// byte is copied, so a double-byte character gives two.
void CLanguageSupport::Copy() {
    int start = 0, end = 0;
    GetSelectionRange(&start, &end);
    if (start == end) return;
    const std::string bytes = m_isPassword ? std::string(static_cast<std::size_t>(end - start), '*')
                                           : m_text.substr(static_cast<std::size_t>(start),
                                                           static_cast<std::size_t>(end - start));
    GetImeSystem().SetClipboardText(bytes);
}

// Copy comes first because it reads the bytes that DeleteSelection removes.
void CLanguageSupport::Cut() {
    Copy();
    DeleteSelection();
}

// The selection is replaced only if the clipboard gives text; otherwise text and selection stay.
void CLanguageSupport::Paste() {
    std::string text;
    if (GetImeSystem().GetClipboardText(&text)) InsertText(text);
}

void CLanguageSupport::CancelComposition() { GetImeSystem().CancelComposition(m_window); }

void CLanguageSupport::ClearInput() {
    // Cancelling comes first: whatever it may send back into this object while it runs is then
    // emptied by the lines below.
    CancelComposition();
    m_text.clear();
    m_readingText.clear();
    m_compText.clear();
    m_caret = m_anchor = 0;
    m_candidateCount = 0;
}

// Builds the text to show without changing m_text: "abc" with the caret at 2 and the composition
// "X" gives "abXc". The composition enters m_text only as a result string.
void CLanguageSupport::InsertComposition(std::string* out) const {
    *out = m_text;
    if (m_compText.empty()) return;
    // The caret is limited in a local value because this const method cannot correct m_caret.
    const std::size_t at = m_caret < 0 ? 0 : m_caret > Length() ? m_text.size() : static_cast<std::size_t>(m_caret);
    out->insert(at, m_compText);
}

void CLanguageSupport::UpdateComposition(void* window) {
    std::u16string text;
    if (!GetImeSystem().GetCompositionString(window, &text)) {
        m_compText.clear();
        return;
    }
    m_compText = GetImeSystem().ToCodePage(text, m_codePage, kImeTextBytes);
}

void CLanguageSupport::ReadCompCursor(void* window) {
    if (!GetImeSystem().GetCursorPos(window, &m_compCursor)) m_compText.clear();
}

void CLanguageSupport::ReadResultString(void* window) {
    std::u16string text;
    if (!GetImeSystem().GetResultString(window, &text)) {
        m_compText.clear();
        return;
    }
    // InsertText makes the finished text replace a selection and leaves the caret behind it.
    InsertText(GetImeSystem().ToCodePage(text, m_codePage, kImeTextBytes));
}

// [0] size [4] style [8] count [12] selection [16] page start [20] page size
// [24] count offsets from the start of the list to NUL-ended UTF-16 strings.
void CLanguageSupport::ReadCandidateList(void* window) {
    // Emptied first, so that an early return leaves no candidates rather than those of the
    // previous list.
    m_candidateCount = 0;
    m_candidateTexts.clear();
    if (!GetImeSystem().GetCandidateList(window, &m_candidateBuffer) || m_candidateBuffer.empty()) return;
    ByteReader r(m_candidateBuffer.data(), m_candidateBuffer.size());
    r.Skip(8);
    const std::uint32_t count = r.U32();
    const std::uint32_t selection = r.U32();
    r.Skip(4);
    const std::uint32_t pageSize = r.U32();
    // A list shorter than its 24-byte header ends here with no candidates.
    if (r.Failed()) return;
    // Only candidates whose offset lies inside the list are kept.
    const std::uint64_t room = r.Remaining() / 4;
    // room is the number of 4-byte offsets that can still follow: a 48-byte list has (48 - 24) / 4
    // = 6, so a count of 10 is cut to 6.
    const std::uint32_t n = count < room ? count : static_cast<std::uint32_t>(room);
    for (std::uint32_t i = 0; i < n; ++i) {
        const std::uint32_t offset = r.U32();
        std::u16string text;
        for (std::size_t p = offset; p + 1 < m_candidateBuffer.size() && text.size() < 256; p += 2) {
            // Units are little-endian: the bytes 42 30 give 0x3042. A text ends at its NUL or
            // after 256 units.
            const char16_t c = static_cast<char16_t>(m_candidateBuffer[p] | (m_candidateBuffer[p + 1] << 8));
            if (c == 0) break;
            text += c;
        }
        // An empty text is stored too, so that an index here stays the index in the input method's
        // list.
        m_candidateTexts.push_back(GetImeSystem().ToCodePage(text, m_codePage, kImeTextBytes));
    }
    m_candidateCount = static_cast<int>(n);
    // A selection beyond the kept entries falls back to the first one.
    m_candidateSelection = selection < n ? static_cast<int>(selection) : 0;
    // Compared while still unsigned, so a huge value becomes 9 before the conversion to int.
    m_candidatePageSize = pageSize > kMaxPageSize ? kMaxPageSize : static_cast<int>(pageSize);
}

// The count is tested besides the vector because closing the list sets just the count to 0 and
// leaves the texts in place.
const char* CLanguageSupport::GetCandidateText(int index) const {
    if (index < 0 || index >= m_candidateCount || index >= static_cast<int>(m_candidateTexts.size())) return "";
    return m_candidateTexts[static_cast<std::size_t>(index)].c_str();
}

std::intptr_t CLanguageSupport::OnMessage(void* window, unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                                          bool& handled) {
    handled = true;
    // Kept for CancelComposition, which gets no window of its own; a null window leaves the
    // earlier one.
    if (window) m_window = window;
    switch (message) {
    case kMsgInputLangChange:
        m_inputLangId = static_cast<std::uint16_t>(lParam & 0xFFFF);
        m_codePage = CodePageForInput(m_inputLangId);
        return 0;
    case kMsgImeStartComposition:
        OnStartComposition();
        // A starting composition replaces the selection, as a typed character does.
        if (m_caret != m_anchor) DeleteSelection();
        return 0;
    case kMsgImeEndComposition:
        OnEndComposition();
        m_compText.clear();
        return 0;
    case kMsgImeComposition:
        // One message can carry several parts, so the flags are tested one by one. The composition
        // is refreshed before a result is inserted into the text.
        if (lParam & kCompString) {
            UpdateComposition(window);
            AfterCompositionUpdate();
        }
        if (lParam & kCompCursorPos) ReadCompCursor(window);
        if (lParam & kCompResultString) ReadResultString(window);
        return 0;
    case kMsgImeNotify:
        if (wParam == kNotifyOpenCandidate || wParam == kNotifyChangeCandidate) ReadCandidateList(window);
        else if (wParam == kNotifyCloseCandidate) m_candidateCount = 0;
        return 0;
    default:
        // Takes back the true set at the top, so the caller goes on with this message itself.
        handled = false;
        return 0;
    }
}

const char* CLanguageSupport::GetLocalizedPath(const char* fileName) {
    static char path[260];
    if (!fileName || g_serviceType == kServiceKorea || g_serviceType == kServiceJapan) return fileName;
    const int n = std::snprintf(path, sizeof path, "%s%s", m_folderPrefix.c_str(), fileName);
    // A joined path that does not fit in 260 bytes with its NUL is given up, not used in cut form.
    if (n < 0 || n >= static_cast<int>(sizeof path)) return fileName;
    // Names containing ".txt" or ".xml" are looked for as files, others through the resource
    // manager.
    const bool isFile = std::strstr(fileName, ".txt") || std::strstr(fileName, ".xml");
    const bool exists = isFile ? FileExists(path) : CResMgr::GetInstance()->Exists(path);
    return exists ? path : fileName;
}

const char* CLanguageSupport::GetCharsetPrefix(int which) {
    static char prefix[8];
    if (!g_multiCharset) return "";
    const int lang = which != 0 ? m_langNumber : m_inputLangId;
    // Language number 31 has charset 162 and gives "|a2"; a language without a charset of its own
    // gives "|00". The mask keeps the number to two digits.
    std::snprintf(prefix, sizeof prefix, "|%02x", LangIdToCharset(lang) & 0xFF);
    return prefix;
}

namespace {

// Zhuyin symbols in code page 950 by their order in the alphabet: the first
// 11 are A3 74..7E, the rest A3 A1..BA.
void Symbol(int order, std::uint8_t out[2]) {
    out[0] = 0xA3;
    // Order 10 gives 0x7E and order 11 starts again at 0xA1, because trail bytes of code page 950
    // skip the values between.
    out[1] = static_cast<std::uint8_t>(order < 11 ? 0x74 + order : 0xA1 + (order - 11));
}

// One key of the phonetic layout. category is the slot its symbol takes in GetReadingText, and
// tone is read only when order is negative.
struct PhoneticKey {
    unsigned vk;
    std::uint8_t category;
    int order;  // -1 for tones, whose symbols are given below
    std::uint8_t tone;
};

// The medials have orders 34 to 36 since the alphabet puts them last, although their slot comes
// second. 'U' with 34 gives A3 B8.
const PhoneticKey kPhoneticKeys[] = {
    {'1', 0, 0, 0}, {'Q', 0, 1, 0}, {'A', 0, 2, 0}, {'Z', 0, 3, 0}, {'2', 0, 4, 0}, {'W', 0, 5, 0},
    {'S', 0, 6, 0}, {'X', 0, 7, 0}, {'E', 0, 8, 0}, {'D', 0, 9, 0}, {'C', 0, 10, 0}, {'R', 0, 11, 0},
    {'F', 0, 12, 0}, {'V', 0, 13, 0}, {'5', 0, 14, 0}, {'T', 0, 15, 0}, {'G', 0, 16, 0}, {'B', 0, 17, 0},
    {'Y', 0, 18, 0}, {'H', 0, 19, 0}, {'N', 0, 20, 0},
    {'U', 1, 34, 0}, {'J', 1, 35, 0}, {'M', 1, 36, 0},
    {'8', 2, 21, 0}, {'I', 2, 22, 0}, {'K', 2, 23, 0}, {kKeyOemComma, 2, 24, 0}, {'9', 2, 25, 0},
    {'O', 2, 26, 0}, {'L', 2, 27, 0}, {kKeyOemPeriod, 2, 28, 0}, {'0', 2, 29, 0}, {'P', 2, 30, 0},
    {kKeyOem1, 2, 31, 0}, {kKeyOem2, 2, 32, 0}, {kKeyOemMinus, 2, 33, 0},
    {'6', 3, -1, 0xBD}, {'3', 3, -1, 0xBE}, {'4', 3, -1, 0xBF}, {'7', 3, -1, 0xBB},
};

}  // namespace

CLanguageSupportCJK::CLanguageSupportCJK() {
    for (const PhoneticKey& k : kPhoneticKeys) {
        // Keys without a row keep category 4, which the methods below take as not phonetic.
        Key& key = m_keyTable[k.vk & 0xFF];
        key.category = k.category;
        if (k.order >= 0) {
            Symbol(k.order, key.symbol);
        } else {
            key.symbol[0] = 0xA3;
            key.symbol[1] = k.tone;
        }
    }
}

// A reading holds at most one key of a category, so a new key pushes out the earlier one and goes
// to the end. After '1' and 'U', the key 'Q' shares category 0 with '1': the list becomes 'U', 'Q'
// and 2 is returned.
int CLanguageSupportCJK::OnImeKey(unsigned virtualKey) {
    if (virtualKey == kKeyBack) {
        if (!m_keys.empty()) m_keys.pop_back();
        return static_cast<int>(m_keys.size());
    }
    const std::uint8_t category = m_keyTable[virtualKey & 0xFF].category;
    for (auto it = m_keys.begin(); it != m_keys.end(); ++it) {
        if (m_keyTable[*it & 0xFF].category == category) {
            m_keys.erase(it);
            break;
        }
    }
    m_keys.push_back(virtualKey);
    return static_cast<int>(m_keys.size());
}

// Each category owns two bytes, so the symbols come out as initial, medial, final, tone in
// whatever order they were typed: 'U', 'Q' gives A3 75 A3 B8. Slots without a key stay zero, and
// the string keeps all 8 bytes.
const char* CLanguageSupportCJK::GetReadingText() {
    char slots[8] = {};
    for (unsigned vk : m_keys) {
        const Key& key = m_keyTable[vk & 0xFF];
        if (key.category >= 4) continue;
        slots[key.category * 2] = static_cast<char>(key.symbol[0]);
        slots[key.category * 2 + 1] = static_cast<char>(key.symbol[1]);
    }
    m_readingText.assign(slots, sizeof slots);
    return m_readingText.c_str();
}

// Counts keys, not bytes; a single key of category 4 is no reading and counts as 0.
int CLanguageSupportCJK::GetReadingLength() const {
    if (m_keys.size() == 1 && m_keyTable[m_keys[0] & 0xFF].category == 4) return 0;
    return static_cast<int>(m_keys.size());
}

void CLanguageSupportCJK::UpdateComposition(void* window) { CLanguageSupport::UpdateComposition(window); }

// After a composition change only the newest key stays, as the start of the next reading. A key of
// category 4, such as Space, leaves the list empty.
void CLanguageSupportCJK::AfterCompositionUpdate() {
    if (m_keys.empty()) return;
    const unsigned last = m_keys.back();
    m_keys.clear();
    if (m_keyTable[last & 0xFF].category < 4) m_keys.push_back(last);
}

// Creating the object also loads the shared word breaker; the outcome stays in m_lexiconLoaded.
CLanguageSupportThai::CLanguageSupportThai() { m_lexiconLoaded = g_thaiWordBreaker.Load(); }

void CLanguageSupportArabic::OnCharRtl(std::uintptr_t code, std::intptr_t keyData) {
    if (code == 8) {
        OnChar(code, keyData);
        return;
    }
    if (code == '\t' || code == '\n' || code == '\r' || code == 27) return;
    // The last typed code sets the direction: 32 to 127 means left to right, others right to left.
    // Backspace, Tab, Enter and Escape have returned by now and leave it alone.
    m_isRtl = !(code >= 32 && code <= 127);
    // Every other code is inserted, control codes included.
    DeleteSelection();
    std::string bytes(1, static_cast<char>(code & 0xFF));
    if (code > 255) bytes += static_cast<char>((code >> 8) & 0xFF);
    InsertAtCaret(bytes);
}

// In right-to-left text Home and End change places, and the else keeps a swapped key from being
// swapped back. Arrows pass unchanged.
void CLanguageSupportArabic::OnKeyDownRtl(std::uintptr_t virtualKey, std::intptr_t keyData) {
    if (m_isRtl && virtualKey == kKeyHome) virtualKey = kKeyEnd;
    else if (m_isRtl && virtualKey == kKeyEnd) virtualKey = kKeyHome;
    OnKeyDown(virtualKey, keyData);
}
