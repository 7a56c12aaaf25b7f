/*
 * Ties the lexicon and a private copy of the class table to SegmentThai, loading both on first
 * use.
 */
#include "app/text/ThaiWordBreaker.h"

#include "app/text/ThaiSegmenter.h"
#include <cstring>

CThaiWordBreaker g_thaiWordBreaker;

bool CThaiWordBreaker::Load() {
    m_lexicon = std::make_unique<CLexicon>();
    m_lexicon->Read(kLexiconFile);
    std::memcpy(m_classes, ThaiClassTable(), sizeof m_classes);
    return m_lexicon != nullptr;
}

int CThaiWordBreaker::Segment(const char* text, std::size_t length, std::uint8_t* out, int max, int mode) {
    // While no packed array exists, each call tries the file again.
    if (!m_lexicon || !m_lexicon->HasPacked()) Load();
    if (!m_lexicon->HasPacked()) return 0;
    return SegmentThai(m_lexicon->Packed(), m_classes, text, length, out, max, mode);
}

// Does not load anything; until Load has run, all classes are 0.
bool CThaiWordBreaker::CanJoin(std::uint8_t prev, std::uint8_t cur, int mode) const {
    return ThaiCanJoin(m_classes, prev, cur, mode);
}
