/*
 * Splits a line with a three-state scan: inside a word, inside quotes, or between tokens.
 * Characters gather in one pending token, which is flushed at a blank, a closing quote or the end
 * of the line.
 */
#include "app/text/Tokenizer.h"

#include "platform/box/ErrorBox.h"
#include "app/text/TextUtil.h"
#include <cctype>

namespace {
bool IsBlank(char c) {
    const auto b = static_cast<unsigned char>(c);
    // isspace sees only ASCII, so bytes of double-byte characters never separate tokens.
    return b < 0x80 && std::isspace(b);
}
}  // namespace

void CTokenizer::Tokenize(const std::string& line) {
    m_tokens.clear();
    enum { kWord, kQuoted, kBlanks } state = kWord;
    std::string token;
    auto add = [&](char c) {
        if (token.size() < kMaxToken) token += c;
    };
    auto flush = [&] {
        m_tokens.push_back(token);
        token.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (state == kBlanks) {
            if (IsBlank(c)) continue;
            state = kWord;  // read again as part of a word
        }
        if (state == kQuoted) {
            if (c == '"') {
                flush();
                state = kBlanks;
            } else {
                add(c);
            }
            continue;
        }
        // Inside quotes this test is not reached, so "//" is kept there.
        if (c == '/' && i + 1 < line.size() && line[i + 1] == '/') return;  // the word so far is dropped
        if (IsBlank(c)) {
            // A blank at the very start has no word before it and must not yield an empty token.
            if (i != 0) flush();
            token.clear();
            state = kBlanks;
        } else if (c == '"') {
            // Text directly before a quote is discarded: ab"cd" gives only cd.
            token.clear();
            state = kQuoted;
        } else {
            add(c);
        }
    }
    // An unclosed quote still yields its text.
    if (state != kBlanks && !line.empty()) flush();
}

void CTokenizer::ReadLine(std::istream& in) {
    std::string line;
    // The size is tested before reading, so the rest of an overlong line stays in the stream for
    // the next call.
    for (int c; line.size() < kMaxLine && (c = in.get()) != std::char_traits<char>::eof();) {
        if (c == '\n') break;
        line += static_cast<char>(c);
    }
    Tokenize(line);
}

void CTokenizer::ToUpper() {
    for (std::string& t : m_tokens) StringToUpper(&t[0]);
}

void CTokenizer::ToLower() {
    for (std::string& t : m_tokens) StringToLower(&t[0]);
}

const std::string& CTokenizer::operator[](int i) const {
    static const std::string empty;
    if (i >= 0 && static_cast<std::size_t>(i) < m_tokens.size()) return m_tokens[i];
    ErrorMsg("Error in CTokenizer :: operator []");
    for (const std::string& t : m_tokens) ErrorMsg(t.c_str());
    return empty;
}
