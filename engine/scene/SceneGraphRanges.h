// The height ranges of many rectangles of one grid, the grid read row by row
// and each row left to right. Rectangles that share their first and last
// column share each row's part, read once for all of them. A rectangle's
// range folds its rows' parts top to bottom, so each corner still meets its
// cells in the order a loop over the rectangle alone takes (rows downward,
// columns rightward): an equal value (0 and -0) found later never replaces
// the first, and NaN never replaces a number.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

#include "engine/scene/Ground.h"
#include "res/format/GatFormat.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// A range's first lowest and highest.
struct SpanStart {
    float low, high;
};

// A part's rows and running range while the rows are read.
struct SpanPart {
    int top, bottom;
    std::size_t index;  // in the caller's parts
    float low[4], high[4];
};

// Parts [first, end) of the sorted ones share the columns left to right; those before `met` have met their
// first row, and those before `done` (and some after) their last.
struct Span {
    int left, right;
    std::size_t first, end, done, met;
};

// Scratch storage kept between calls.
struct SpanScratch {
    std::vector<std::size_t> firsts, byTop, order;
    std::vector<SpanPart> sorted;
    std::vector<Span> spans;
};

// parts: inside the grid, first row <= last row, first column <= last column; columns in 0..columns-1.
// row(z, first column, last column, low[4], high[4]) widens the four corners' running lowest and highest
// with the cells of that part of row z. lowest[k] and highest[k] take part k's range: start widened by its
// corners 0 to 3, each corner starting at `start` and widened row by row, top to bottom.
// The grid is read row by row, each row left to right.
template <class Row>
void SpanRanges(const std::vector<CellRect>& parts, int columns, SpanStart start, float* lowest, float* highest,
                SpanScratch& scratch, Row row) {
    const std::size_t n = parts.size();
    if (n == 0) return;
    // The parts by first row (a counting sort), then by first column the same way, so each span's parts
    // (same first and last column) lie together, by first row; parts of one first column are few and are
    // ordered by last column by insertion.
    int first = parts[0].top, last = parts[0].bottom;
    for (const CellRect& p : parts) first = std::min(first, p.top), last = std::max(last, p.bottom);
    std::vector<std::size_t>& byTop = scratch.byTop;
    std::vector<std::size_t>& firsts = scratch.firsts;
    firsts.assign(static_cast<std::size_t>(last - first) + 2, 0);
    for (const CellRect& p : parts) ++firsts[static_cast<std::size_t>(p.top - first) + 1];
    for (std::size_t c = 1; c < firsts.size(); ++c) firsts[c] += firsts[c - 1];
    byTop.resize(n);
    for (std::size_t k = 0; k < n; ++k) byTop[firsts[static_cast<std::size_t>(parts[k].top - first)]++] = k;
    std::vector<std::size_t>& order = scratch.order;
    firsts.assign(static_cast<std::size_t>(columns) + 1, 0);
    for (const CellRect& p : parts) ++firsts[static_cast<std::size_t>(p.left) + 1];
    for (std::size_t c = 1; c < firsts.size(); ++c) firsts[c] += firsts[c - 1];
    order.resize(n);
    for (const std::size_t k : byTop) order[firsts[static_cast<std::size_t>(parts[k].left)]++] = k;
    for (std::size_t i = 1; i < n; ++i) {
        const std::size_t k = order[i];
        std::size_t j = i;
        for (; j > 0 && parts[order[j - 1]].left == parts[k].left && parts[order[j - 1]].right > parts[k].right; --j)
            order[j] = order[j - 1];
        order[j] = k;
    }
    std::vector<SpanPart>& sorted = scratch.sorted;
    std::vector<Span>& spans = scratch.spans;
    sorted.resize(n);
    spans.clear();
    for (std::size_t i = 0; i < n; ++i) {
        const CellRect& p = parts[order[i]];
        SpanPart& q = sorted[i];
        q.top = p.top;
        q.bottom = p.bottom;
        q.index = order[i];
        std::fill(q.low, q.low + 4, start.low);
        std::fill(q.high, q.high + 4, start.high);
        if (spans.empty() || spans.back().left != p.left || spans.back().right != p.right)
            spans.push_back({p.left, p.right, i, i, i, i});
        spans.back().end = i + 1;
    }
    for (int z = first; z <= last; ++z)
        for (Span& s : spans) {
            while (s.met < s.end && sorted[s.met].top == z) ++s.met;
            while (s.done < s.met && sorted[s.done].bottom < z) ++s.done;
            if (s.done == s.met) continue;
            float lo[4] = {start.low, start.low, start.low, start.low};
            float hi[4] = {start.high, start.high, start.high, start.high};
            row(z, s.left, s.right, lo, hi);
            for (SpanPart *q = &sorted[s.done], *end = &sorted[0] + s.met; q != end; ++q) {
                if (q->bottom < z) continue;
                for (int c = 0; c < 4; ++c) {
                    q->low[c] = std::min(q->low[c], lo[c]);
                    q->high[c] = std::max(q->high[c], hi[c]);
                }
            }
        }
    for (const SpanPart& q : sorted) {
        float l = start.low, h = start.high;
        for (int c = 0; c < 4; ++c) {
            l = std::min(l, q.low[c]);
            h = std::max(h, q.high[c]);
        }
        lowest[q.index] = l;
        highest[q.index] = h;
    }
}

// The range of each rectangle: clip(rect, part) gives the part of it to read, or false when there is none
// (its range is then `outside`); the parts are read as SpanRanges reads them.
template <class Clip, class Row>
void ClippedSpanRanges(const std::vector<CellRect>& rects, Clip clip, SpanStart outside, SpanStart start, int columns,
                       std::vector<float>& lowest, std::vector<float>& highest, Row row) {
    lowest.assign(rects.size(), outside.low);
    highest.assign(rects.size(), outside.high);
    std::vector<CellRect> parts;
    std::vector<std::size_t> which;
    parts.reserve(rects.size());
    which.reserve(rects.size());
    for (std::size_t k = 0; k < rects.size(); ++k) {
        CellRect part;
        if (!clip(rects[k], part)) continue;
        parts.push_back(part);
        which.push_back(k);
    }
    std::vector<float> low(parts.size()), high(parts.size());
    SpanScratch scratch;
    SpanRanges(parts, columns, start, low.data(), high.data(), scratch, row);
    for (std::size_t j = 0; j < parts.size(); ++j) {
        lowest[which[j]] = low[j];
        highest[which[j]] = high[j];
    }
}

// Four corners' running lowest and highest. With SSE2 (both targets build with it) minps and maxps with the
// cell's heights first give each lane what std::min and std::max with the running value first give: an
// equal value (0 and -0) never replaces the running one, nor does NaN.
#if defined(__SSE2__)
class CornerRanges {
public:
    CornerRanges(const float* lo, const float* hi) : m_lo(_mm_loadu_ps(lo)), m_hi(_mm_loadu_ps(hi)) {}
    void Widen(const float* heights) {
        const __m128 v = _mm_loadu_ps(heights);
        m_lo = _mm_min_ps(v, m_lo);
        m_hi = _mm_max_ps(v, m_hi);
    }
    void Store(float* lo, float* hi) const {
        _mm_storeu_ps(lo, m_lo);
        _mm_storeu_ps(hi, m_hi);
    }

private:
    __m128 m_lo, m_hi;
};
#else
class CornerRanges {
public:
    CornerRanges(const float* lo, const float* hi) {
        std::copy(lo, lo + 4, m_lo);
        std::copy(hi, hi + 4, m_hi);
    }
    void Widen(const float* heights) {
        for (int i = 0; i < 4; ++i) {
            m_lo[i] = std::min(m_lo[i], heights[i]);
            m_hi[i] = std::max(m_hi[i], heights[i]);
        }
    }
    void Store(float* lo, float* hi) const {
        std::copy(m_lo, m_lo + 4, lo);
        std::copy(m_hi, m_hi + 4, hi);
    }

private:
    float m_lo[4], m_hi[4];
};
#endif

// Widens the four corners' running ranges with the attribute cells [cell, end).
inline void WidenByGatCells(const GatCell* cell, const GatCell* end, CornerRanges& r) {
    for (; cell != end; ++cell) r.Widen(cell->height);
}

// The same from and into the corners' lowest and highest.
inline void WidenByGatCells(const GatCell* cell, const GatCell* end, float* lo, float* hi) {
    CornerRanges r(lo, hi);
    WidenByGatCells(cell, end, r);
    r.Store(lo, hi);
}

// One axis of a rectangle of a regular partition: its first and last cell as read, and whether it has any
// to read.
struct Band {
    int first, last;
    bool read;
};

// The ranges of the n x n rectangles of a regular partition: rectangle (i, j) takes
// the columns of columns[i] and the rows of rows[j], and `outside` when either band has nothing to read.
// Otherwise each corner starts at `start` and rect(first row, last row, first column, last column, low[4],
// high[4]) widens it with the rectangle's rows top to bottom, each row left to right, and store(i, j, low,
// high) takes start widened by the four corners in turn: what a loop over the rectangle alone gives. The
// rectangles of a band of rows are read one after the other, left to right: the running corners stay in
// registers through a rectangle's rows, and each of its row parts has the same length, which the loops learn.
template <class Rect, class Store>
void BandRanges(const Band* columns, const Band* rows, int n, SpanStart outside, SpanStart start, Rect rect,
                Store store) {
    for (int j = 0; j < n; ++j) {
        const Band& b = rows[j];
        for (int i = 0; i < n; ++i) {
            if (!b.read || !columns[i].read) {
                store(i, j, outside.low, outside.high);
                continue;
            }
            float low[4] = {start.low, start.low, start.low, start.low};
            float high[4] = {start.high, start.high, start.high, start.high};
            rect(b.first, b.last, columns[i].first, columns[i].last, low, high);
            float l = start.low, h = start.high;
            for (int c = 0; c < 4; ++c) {
                l = std::min(l, low[c]);
                h = std::max(h, high[c]);
            }
            store(i, j, l, h);
        }
    }
}
