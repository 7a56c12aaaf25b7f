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

// A range's first lowest and highest.
struct SpanStart {
    float low, high;
};

// Scratch storage kept between calls.
struct SpanScratch {
    std::vector<std::size_t> order, firsts, next, spanFirst, byTop, active, activeEnd;
    std::vector<float> acc;  // per part: lowest of corners 0..3, highest of corners 0..3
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
    // Spans: order[spanFirst[s] .. spanFirst[s + 1]) are span s's parts.
    std::vector<std::size_t>& spanFirst = scratch.spanFirst;
    spanFirst.clear();
    for (std::size_t i = 0; i < n; ++i)
        if (i == 0 || parts[order[i]].left != parts[order[i - 1]].left || parts[order[i]].right != parts[order[i - 1]].right)
            spanFirst.push_back(i);
    const std::size_t spans = spanFirst.size();
    spanFirst.push_back(n);
    // Each span's next part to start (an index into order) and its started parts still running, which lie in
    // active[spanFirst[s] ..  activeEnd[s]).
    std::vector<std::size_t>& next = scratch.next;
    std::vector<std::size_t>& active = scratch.active;
    std::vector<std::size_t>& activeEnd = scratch.activeEnd;
    next.assign(spanFirst.begin(), spanFirst.end() - 1);
    activeEnd.assign(spanFirst.begin(), spanFirst.end() - 1);
    active.resize(n);
    std::vector<float>& acc = scratch.acc;
    acc.resize(8 * n);
    for (std::size_t k = 0; k < n; ++k) {
        std::fill(&acc[8 * k], &acc[8 * k] + 4, start.low);
        std::fill(&acc[8 * k] + 4, &acc[8 * k] + 8, start.high);
    }
    std::size_t done = 0;
    for (int z = first; z <= last && done < n; ++z) {
        for (std::size_t s = 0; s < spans; ++s) {
            const std::size_t end = spanFirst[s + 1];
            std::size_t& a = activeEnd[s];
            while (next[s] < end && parts[order[next[s]]].top == z) active[a++] = order[next[s]++];
            if (a == spanFirst[s]) continue;
            float lo[4] = {start.low, start.low, start.low, start.low};
            float hi[4] = {start.high, start.high, start.high, start.high};
            row(z, parts[order[spanFirst[s]]].left, parts[order[spanFirst[s]]].right, lo, hi);
            std::size_t kept = spanFirst[s];
            for (std::size_t i = spanFirst[s]; i < a; ++i) {
                const std::size_t k = active[i];
                float* r = &acc[8 * k];
                for (int c = 0; c < 4; ++c) {
                    r[c] = std::min(r[c], lo[c]);
                    r[4 + c] = std::max(r[4 + c], hi[c]);
                }
                if (parts[k].bottom > z) active[kept++] = k;
                else ++done;
            }
            a = kept;
        }
    }
    for (std::size_t k = 0; k < n; ++k) {
        float l = start.low, h = start.high;
        for (int c = 0; c < 4; ++c) {
            l = std::min(l, acc[8 * k + c]);
            h = std::max(h, acc[8 * k + 4 + c]);
        }
        lowest[k] = l;
        highest[k] = h;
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
