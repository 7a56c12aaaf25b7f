// The list of unwanted words ("manner.txt") and the test whether a text holds
// one of them, Latin letters compared without case. Main thread only.
#pragma once
#include "app/text/TextTableReader.h"
#include <string>
#include <vector>

class CWordList {
public:
    // Appends the file's words (every line a field, "#" ends one too): each
    // lower-cased, its blanks kept; fields of blanks and tabs only skipped.
    // False when the file cannot be opened; the list is then unchanged.
    bool LoadFile(const char* fileName);
    // Forgets every word and the text they live in (before a reload).
    void Clear();
    bool ContainsListedWord(const char* text) const;
    bool HasNoListedWord(const char* text) const { return !ContainsListedWord(text); }
    void AddWord(const char* text);
    std::size_t Count() const { return m_words.size(); }

private:
    std::vector<std::string> m_words;
    CTextTableReader m_reader;
};

extern CWordList g_mannerWordList;

// Upper-case Latin letters to lower case in place, stepping over two-byte
// characters of the code page in use; bytes from 128 up never change.
char* LowerCaseText(char* text);
