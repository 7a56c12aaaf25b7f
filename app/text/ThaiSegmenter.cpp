/*
 * Cuts code page 874 text into segments in two layers. A Scan measures the token at a position, by
 * a dictionary walk for Thai characters and by runs of like classes for other bytes. SegmentThai
 * goes from token to token and decides from the two bytes at each border, through ThaiCanJoin and
 * the classes they share, whether the token extends the open segment or closes it. The class table
 * is built at compile time but passed in as a parameter, so a caller can hold its own copy.
 * Nothing is kept between calls.
 */
#include "app/text/ThaiSegmenter.h"

#include "app/text/Lexicon.h"
#include <algorithm>
#include <array>
#include <cstring>

namespace {

constexpr std::uint8_t kBlank = 0x20;
constexpr std::uint8_t kRepeatMark = 0xE6;
constexpr std::uint8_t kNoBreakAfter = 0xDD;
constexpr std::uint8_t kMarkAfterConsonant = 0xEC;
// Lengths are written as single bytes, so 255 is the longest segment that fits.
constexpr std::size_t kMaxSegment = 255;

struct ClassRange {
    std::uint8_t first, last;
    std::uint32_t bits;
};

// Each byte's class is the OR of the rows that name it.
constexpr ClassRange kRanges[] = {
    {0x80, 0x84, kThaiChar}, {0x86, 0x8F, kThaiChar}, {0x90, 0x90, kThaiChar}, {0x98, 0x9F, kThaiChar},
    {0xA1, 0xDA, kThaiChar}, {0xE0, 0xEE, kThaiChar}, {0xF0, 0xF8, kThaiChar}, {0xFB, 0xFD, kThaiChar},
    {0x30, 0x39, kThaiLatinOrDigit}, {0x41, 0x5A, kThaiLatinOrDigit}, {0x61, 0x7A, kThaiLatinOrDigit},
    {0x2E, 0x2E, kThaiPhraseEnd}, {0x91, 0x94, kThaiPhraseEnd},
    {'(', '(', kThaiOpening}, {'<', '<', kThaiOpening}, {'[', '[', kThaiOpening}, {'{', '{', kThaiOpening},
    {0x91, 0x91, kThaiOpening}, {0x93, 0x93, kThaiOpening},
    {')', ')', kThaiClosing}, {'>', '>', kThaiClosing}, {']', ']', kThaiClosing}, {'}', '}', kThaiClosing},
    {0x92, 0x92, kThaiClosing}, {0x94, 0x94, kThaiClosing},
    {'?', '?', kThaiQuestion},
    {0x81, 0x84, kThaiCombining}, {0x86, 0x8F, kThaiCombining}, {0x98, 0x9F, kThaiCombining},
    {0xD1, 0xD1, kThaiCombining}, {0xD4, 0xDA, kThaiCombining}, {0xE7, 0xEE, kThaiCombining},
    {0xFB, 0xFD, kThaiCombining},
    {0xCF, 0xCF, kThaiAbbreviation},
    {0x21, 0x27, kThaiPunctuation}, {0x2A, 0x2F, kThaiPunctuation}, {0x3A, 0x3B, kThaiPunctuation},
    {0x3D, 0x3D, kThaiPunctuation}, {0x40, 0x40, kThaiPunctuation}, {0x5C, 0x5C, kThaiPunctuation},
    {0x5E, 0x60, kThaiPunctuation}, {0x7C, 0x7C, kThaiPunctuation}, {0x7E, 0x7E, kThaiPunctuation},
    {0x85, 0x85, kThaiPunctuation}, {0x91, 0x97, kThaiPunctuation}, {0xDC, 0xDC, kThaiPunctuation},
    {0xDF, 0xDF, kThaiPunctuation}, {0xEF, 0xEF, kThaiPunctuation}, {0xF9, 0xFA, kThaiPunctuation},
    {0xE0, 0xE4, kThaiLeadingVowel},
    {0xD0, 0xD0, kThaiFollowingVowel}, {0xD2, 0xD3, kThaiFollowingVowel}, {0xE5, 0xE5, kThaiFollowingVowel},
    {0x8A, 0x8A, kThaiOtherMark}, {0x8F, 0x8F, kThaiOtherMark}, {0x98, 0x9A, kThaiOtherMark},
    {0x9F, 0x9F, kThaiOtherMark}, {0xD1, 0xD1, kThaiOtherMark}, {0xDA, 0xDA, kThaiOtherMark},
    {0xE7, 0xE7, kThaiOtherMark}, {0xEC, 0xEE, kThaiOtherMark},
    {0x86, 0x89, kThaiToneMark}, {0x8B, 0x8E, kThaiToneMark}, {0x9B, 0x9E, kThaiToneMark},
    {0xE8, 0xEB, kThaiToneMark},
    {0x30, 0x39, kThaiDigit}, {0xF0, 0xF8, kThaiDigit},
    {0x80, 0x80, kThaiConsonant}, {0x90, 0x90, kThaiConsonant}, {0xA1, 0xCE, kThaiConsonant},
    {0x41, 0x5A, kThaiLatinCapital}, {0x61, 0x7A, kThaiLatinSmall},
    {0x20, 0x20, kThaiBlank}, {0xA0, 0xA0, kThaiBlank},
    {0xDB, 0xDB, kThaiBreakMarker},
};

constexpr std::array<std::uint32_t, 256> MakeClassTable() {
    std::array<std::uint32_t, 256> table{};
    for (const ClassRange& r : kRanges) {
        // Byte 0x91 collects its phrase-end, opening and punctuation bits from three rows, giving
        // 0x414.
        for (unsigned b = r.first; b <= r.last; ++b) table[b] |= r.bits;
    }
    return table;
}

constexpr std::array<std::uint32_t, 256> kClassTable = MakeClassTable();

struct Scan {
    const std::vector<std::uint8_t>& packed;
    const std::uint32_t* cls;
    const std::uint8_t* begin;
    const std::uint8_t* end;
    // Bytes of runMask classes flow into one run whatever their mix; those of groupMask continue
    // only with a class they share.
    std::uint32_t runMask;
    std::uint32_t groupMask;

    // Past the end the class is 0, which matches no mask, so loops that look ahead with At stop
    // there by themselves.
    std::uint32_t At(const std::uint8_t* p) const { return p < end ? cls[*p] : 0; }
    int WordAt(const std::uint8_t* p) const { return LongestWordAt(packed, p, end); }

    std::size_t Token(const std::uint8_t* s) const {
        const std::uint8_t b = *s;
        // A blank between a Thai character and the repeat mark takes the mark along, because
        // ThaiCanJoin refuses the mark after a blank. As the blank itself joins what precedes it,
        // a 4-byte word, a blank and the mark make one segment of 6 bytes.
        if (b == kBlank) return s > begin && (cls[s[-1]] & kThaiChar) && s + 1 < end && s[1] == kRepeatMark ? 2 : 1;
        if (b == kRepeatMark) return 1;
        if (cls[b] & kThaiChar) return ThaiToken(s);
        return WithBlanks(s, OtherToken(s));
    }

    std::size_t OtherToken(const std::uint8_t* s) const {
        const std::uint32_t c = cls[*s];
        const std::uint8_t* p = s + 1;
        // Without the strict flag "abc,123" is one run, with it three tokens. In a group, "((" is
        // one token and "()" two.
        if (c & runMask) {
            while (At(p) & runMask) ++p;
        } else if (c & groupMask) {
            while (At(p) & c & groupMask) ++p;
        } else if (*s == '\r' && p < end && *p == '\n') {
            ++p;
        }
        return static_cast<std::size_t>(p - s);
    }

    std::size_t WithBlanks(const std::uint8_t* s, std::size_t n) const {
        while (s + n < end && s[n] == kBlank) ++n;
        return n;
    }

    // A dictionary walk from s; see the candidates' scoring below.
    std::size_t ThaiToken(const std::uint8_t* s) const {
        CLexiconWalk walk(packed);
        std::vector<std::size_t> candidates;
        const std::uint8_t* p = s;
        for (; p < end; ++p) {
            const bool dotInWord = *p == '.' && p > s && p[-1] >= 0x80;
            // Reaching a non-Thai byte with every step accepted takes the whole run as one token,
            // even if no word ended there. A full stop right after a byte of 0x80 or above does
            // not count as such a border.
            if (!(cls[*p] & kThaiChar) && !dotInWord) return static_cast<std::size_t>(p - s);
            if (!walk.Step(*p)) break;
            // A word end before a combining mark is no candidate, as a cut there would part the
            // mark from its letter.
            if (walk.EndsWord() && !(At(p + 1) & kThaiCombining)) candidates.push_back(p + 1 - s);
        }
        if (p == end) return static_cast<std::size_t>(p - s);
        std::size_t n = 0;
        if (candidates.size() > 1 || (candidates.size() == 1 && WordAt(s + candidates[0]) > 0)) {
            n = BestSplit(s, candidates);
        } else if (candidates.size() == 1) {
            n = candidates[0];
            // The only candidate has no word after it, so look for an earlier cut whose word
            // reaches past it. With the candidate at 5 and a 4-byte word at offset 3, 3 + 4 = 7
            // passes 5 and the cut moves to 3.
            for (std::size_t j = 1; j < candidates[0]; ++j) {
                if (j + static_cast<std::size_t>(WordAt(s + j)) > candidates[0]) {
                    n = j;
                    break;
                }
            }
        }
        // Both 0 (no candidate) and 1 fall through to the single-character rule.
        if (n > 1) return n;
        // One character with the marks and following vowels that belong to it.
        n = 1;
        // The mark becomes a token of its own here, yet SegmentThai still joins it, since
        // ThaiCanJoin accepts a combining mark after a Thai character.
        if (s + 1 < end && s[1] == kMarkAfterConsonant) return n;
        while (At(s + n) & (kThaiCombining | kThaiFollowingVowel)) ++n;
        return n;
    }

    // The candidate e with the greatest e + (word after it); a tie goes to
    // the more even split.
    std::size_t BestSplit(const std::uint8_t* s, const std::vector<std::size_t>& candidates) const {
        std::size_t best = 0, bestScore = 0, bestLarger = 0;
        for (auto it = candidates.rbegin(); it != candidates.rend(); ++it) {
            const std::size_t e = *it;
            const auto f = static_cast<std::size_t>(WordAt(s + e));
            // A cut with no word after it still counts one byte. Candidates 5 and 3, followed by
            // words of 2 and 4 bytes, both score 7; their larger parts are 5 and 4, so the cut at
            // 3 wins.
            const std::size_t score = e + std::max<std::size_t>(f, 1);
            const std::size_t larger = std::max(e, f);
            if (best == 0 || score > bestScore || (score == bestScore && larger <= bestLarger)) {
                best = e;
                bestScore = score;
                bestLarger = larger;
            }
        }
        return best;
    }
};

}  // namespace

const std::uint32_t* ThaiClassTable() { return kClassTable.data(); }

bool ThaiCanJoin(const std::uint32_t* classes, std::uint8_t prev, std::uint8_t cur, int mode) {
    const std::uint32_t p = classes[prev], c = classes[cur];
    if (prev == kNoBreakAfter) return true;
    if ((p & kThaiChar) && (c & (kThaiCombining | kThaiFollowingVowel))) return true;
    // This test must precede the next one: a second blank still joins the first, while other text
    // after a blank starts a new segment.
    if (cur == kBlank) return true;
    if (prev == kBlank) return false;
    const bool leadingVowel = (p & kThaiLeadingVowel) && (c & kThaiChar);
    if (mode & kThaiSegmentStrict) {
        constexpr std::uint32_t kP = kThaiPunctuation | kThaiOpening | kThaiClosing | kThaiQuestion;
        const bool pp = (p & kP) != 0, cp = (c & kP) != 0;
        if (pp != cp) return false;
        return leadingVowel || (pp && cp) || ((p & kThaiLatinOrDigit) && (c & kThaiLatinOrDigit));
    }
    if ((c & kThaiOpening) && !(p & kThaiOpening)) return false;
    if (c & (kThaiClosing | kThaiQuestion)) return true;
    return (p & kThaiOpening) || leadingVowel || ((p & kThaiPunctuation) && (c & kThaiLatinOrDigit)) ||
           (c & kThaiPunctuation);
}

int SegmentThai(const std::vector<std::uint8_t>& packed, const std::uint32_t* classes, const char* text,
                std::size_t length, std::uint8_t* out, int max, int mode) {
    // These returns leave out untouched, without its ending zero.
    if (!text || !out || max <= 0 || !classes) return 0;
    const auto* begin = reinterpret_cast<const std::uint8_t*>(text);
    const bool strict = (mode & kThaiSegmentStrict) != 0;
    const Scan scan{packed,
                    classes,
                    begin,
                    begin + (length ? length : std::strlen(text)),
                    strict ? kThaiLatinOrDigit : kThaiLatinOrDigit | kThaiPunctuation,
                    strict ? kThaiPunctuation | kThaiOpening | kThaiClosing | kThaiQuestion
                           : kThaiOpening | kThaiClosing | kThaiQuestion};
    int count = 0;
    std::size_t open = 0;  // bytes of the segment being built
    const auto close = [&] {
        if (open) out[count++] = static_cast<std::uint8_t>(open);
        open = 0;
    };
    for (const std::uint8_t* s = begin; s < scan.end && count < max;) {
        // The rest of a longer token is measured afresh on the next round, from where this part
        // ends.
        const std::size_t token = std::min(scan.Token(s), kMaxSegment);
        bool join = false;
        if (s > begin) {
            const std::uint8_t prev = s[-1];
            const std::uint32_t shared = classes[prev] & classes[*s];
            if (ThaiCanJoin(classes, prev, *s, mode)) {
                join = true;
            } else if (shared) {
                // Neighbours of a shared class join when the new token is one byte that opens
                // nothing. A segment of a single byte takes the next token even so: a stray
                // consonant and a 4-byte word become 5 bytes.
                const bool opens = token > 1 || (classes[*s] & kThaiOpening) ||
                                   ((classes[*s] & kThaiLeadingVowel) && (scan.At(s + 1) & kThaiChar));
                join = !opens || open == 1;
            }
        }
        if (!join || open + token > kMaxSegment) close();
        open += token;
        s += token;
    }
    // If the loop stopped because max segments were closed, the token just opened is dropped and
    // the text from there on has no length in out.
    if (count < max) close();
    out[count] = 0;
    return count;
}
