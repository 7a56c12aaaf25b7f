// The program's one Thai word breaker: the lexicon read from "..\ftwrk.lex"
// (beside the data folder) and the character classes, and the segmentation
// of code page 874 text by them (ThaiSegmenter.h). Main thread only.
#pragma once
#include "app/text/Lexicon.h"
#include <cstddef>
#include <cstdint>
#include <memory>

class CThaiWordBreaker {
public:
    static constexpr const char* kLexiconFile = "..\\ftwrk.lex";

    // Drops a loaded lexicon, reads the file into a new one and takes the
    // built-in classes. True when the lexicon object exists, also when the
    // file could not be read (it then has no packed array).
    bool Load();
    // Segment lengths of text into out (max + 1 bytes, zero-ended); loads the
    // lexicon first when none is packed and returns 0 when that fails.
    int Segment(const char* text, std::size_t length, std::uint8_t* out, int max, int mode);
    bool CanJoin(std::uint8_t prev, std::uint8_t cur, int mode) const;
    bool HasClass(std::uint8_t byte, std::uint32_t mask) const { return (m_classes[byte] & mask) != 0; }
    std::uint32_t GetClass(std::uint8_t byte) const { return m_classes[byte]; }
    const CLexicon* GetLexicon() const { return m_lexicon.get(); }

private:
    std::unique_ptr<CLexicon> m_lexicon;
    std::uint32_t m_classes[256] = {};
};

extern CThaiWordBreaker g_thaiWordBreaker;
