// Many rectangles of one grid read in one pass from its first row to its
// last: each row is visited once, and each rectangle's part of it in turn, so
// a rectangle's cells still come in the order its own loop takes (rows
// downward, columns rightward) while the grid streams through the caches.
#pragma once
#include <algorithm>
#include <cstddef>
#include <numeric>
#include <vector>

#include "engine/scene/Ground.h"

// rects: inside the grid, first row <= last row, first column <= last column.
// row(k, z, first column, last column) for rectangle k's part of row z.
template <class Row>
void SweepRows(const std::vector<CellRect>& rects, Row row) {
    if (rects.empty()) return;
    // By first row (a counting sort: the rows are few, the rectangles many).
    int first = rects[0].top, last = rects[0].top;
    for (const CellRect& r : rects) first = std::min(first, r.top), last = std::max(last, r.top);
    std::vector<std::size_t> starts(static_cast<std::size_t>(last - first) + 2, 0), order(rects.size());
    for (const CellRect& r : rects) ++starts[static_cast<std::size_t>(r.top - first) + 1];
    std::partial_sum(starts.begin(), starts.end(), starts.begin());
    for (std::size_t k = 0; k < rects.size(); ++k) order[starts[static_cast<std::size_t>(rects[k].top - first)]++] = k;
    std::vector<std::size_t> active;
    std::size_t next = 0;
    for (int z = first; next < order.size() || !active.empty(); ++z) {
        while (next < order.size() && rects[order[next]].top == z) active.push_back(order[next++]);
        for (const std::size_t k : active) row(k, z, rects[k].left, rects[k].right);
        active.erase(std::remove_if(active.begin(), active.end(), [&](std::size_t k) { return rects[k].bottom <= z; }),
                     active.end());
        if (active.empty() && next < order.size()) z = rects[order[next]].top - 1;
    }
}

// A range's first lowest and highest.
struct RangeStart {
    float low, high;
};

// The height range of each rectangle. clip(rect, part) gives the part of a rectangle to read, or false when
// there is none: its range is then `outside`. The others widen one running lowest and highest per corner,
// all starting at `start`: cells(z, first column, last column, low[4], high[4]) widens them with the part's
// cells of row z; each range is then the start values widened by its four.
template <class Clip, class Cells>
void SweepRanges(const std::vector<CellRect>& rects, Clip clip, RangeStart outside, RangeStart start,
                 std::vector<float>& lowest, std::vector<float>& highest, Cells cells) {
    lowest.assign(rects.size(), outside.low);
    highest.assign(rects.size(), outside.high);
    std::vector<CellRect> parts;
    std::vector<std::size_t> which;  // the rectangle of each part
    for (std::size_t k = 0; k < rects.size(); ++k) {
        CellRect part;
        if (!clip(rects[k], part)) continue;
        parts.push_back(part);
        which.push_back(k);
    }
    std::vector<float> low(4 * parts.size(), start.low), high(4 * parts.size(), start.high);
    SweepRows(parts, [&](std::size_t k, int z, int left, int right) {
        float lo[4], hi[4];
        std::copy(&low[4 * k], &low[4 * k] + 4, lo);
        std::copy(&high[4 * k], &high[4 * k] + 4, hi);
        cells(z, left, right, lo, hi);
        std::copy(lo, lo + 4, &low[4 * k]);
        std::copy(hi, hi + 4, &high[4 * k]);
    });
    for (std::size_t k = 0; k < parts.size(); ++k) {
        float& l = lowest[which[k]];
        float& h = highest[which[k]];
        l = start.low;
        h = start.high;
        for (std::size_t i = 0; i < 4; ++i) {
            l = std::min(l, low[4 * k + i]);
            h = std::max(h, high[4 * k + i]);
        }
    }
}
