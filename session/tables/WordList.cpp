/*
 * Keeps a list of lower-cased words and searches texts for them at any position, also inside
 * longer words. Words and searched text go through the same lower-casing, so a plain byte
 * comparison is enough.
 */
#include "session/tables/WordList.h"

#include "app/config/ClientInfo.h"
#include "app/text/LanguageSupport.h"

#include <cstring>

CWordList g_mannerWordList;

namespace {

// The byte length of the character at text (1 or 2).
std::size_t CharLength(const char* text) {
    // The test of text[1] keeps a lone lead byte at the end from counting as two, which would step
    // past the terminator.
    return IsLeadByte(g_codePage, static_cast<std::uint8_t>(text[0])) && text[1] ? 2 : 1;
}

void LowerCase(std::string& text) {
    for (std::size_t i = 0; i < text.size();) {
        // The second byte of a two-byte character can lie between 'A' and 'Z'; going by whole
        // characters leaves it alone.
        unsigned char& c = reinterpret_cast<unsigned char&>(text[i]);
        if (c >= 'A' && c <= 'Z') c = static_cast<unsigned char>(c + 32);
        i += CharLength(text.c_str() + i);
    }
}

}  // namespace

char* LowerCaseText(char* text) {
    if (!text) return text;
    for (char* at = text; *at; at += CharLength(at))
        if (*at >= 'A' && *at <= 'Z') *at = static_cast<char>(*at + 32);
    return text;
}

void CWordList::AddWord(const char* text) {
    if (!text) return;
    // A word of one blank would match every text that has a blank.
    if (text[std::strspn(text, " \t")] == 0) return;
    std::string word = text;
    LowerCase(word);
    m_words.push_back(word);
}

bool CWordList::LoadFile(const char* fileName) {
    std::vector<const char*> fields;
    if (!m_reader.ReadTableFile(fields, fileName, CTextTableReader::kLines)) return false;
    for (const char* field : fields) AddWord(field);
    m_reader.FreeBuffers();  // the words are copies
    return true;
}

void CWordList::Clear() {
    m_words.clear();
    m_reader.FreeBuffers();
}

// Any length of text is copied whole (the copy grows with it).
bool CWordList::ContainsListedWord(const char* text) const {
    if (!text || m_words.empty()) return false;
    std::string copy = text;
    LowerCase(copy);
    // Starting only at whole characters keeps a word from matching at the second byte of one.
    for (std::size_t at = 0; at < copy.size(); at += CharLength(copy.c_str() + at))
        for (const std::string& word : m_words)
            if (copy.compare(at, word.size(), word) == 0) return true;
    return false;
}
