// Splits one line of a text format into tokens: blanks separate, double
// quotes group, "//" starts a comment.
#pragma once
#include <istream>
#include <string>
#include <vector>

class CTokenizer {
public:
    static constexpr std::size_t kMaxToken = 1023;  // longer tokens are cut
    static constexpr std::size_t kMaxLine = 1023;

    // Replaces the tokens by those of the line.
    void Tokenize(const std::string& line);
    // Reads up to the next line feed (at most kMaxLine bytes; the line feed is
    // consumed, not kept) and tokenizes it.
    void ReadLine(std::istream& in);
    void ToUpper();
    void ToLower();

    std::size_t Count() const { return m_tokens.size(); }
    // Token i; out of range shows the error box, one box per token of the
    // line, and gives an empty text.
    const std::string& operator[](int i) const;

private:
    std::vector<std::string> m_tokens;
};
