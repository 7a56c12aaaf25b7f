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
    std::vector<std::size_t> order(rects.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return rects[a].top != rects[b].top ? rects[a].top < rects[b].top : rects[a].left < rects[b].left;
    });
    std::vector<std::size_t> active;
    std::size_t next = 0;
    for (int z = order.empty() ? 0 : rects[order[0]].top; next < order.size() || !active.empty(); ++z) {
        while (next < order.size() && rects[order[next]].top == z) active.push_back(order[next++]);
        for (const std::size_t k : active) row(k, z, rects[k].left, rects[k].right);
        active.erase(std::remove_if(active.begin(), active.end(), [&](std::size_t k) { return rects[k].bottom <= z; }),
                     active.end());
        if (active.empty() && next < order.size()) z = rects[order[next]].top - 1;
    }
}

// The height range of each rectangle from one running lowest and highest per corner, all starting at
// start low and start high: cells(z, first column, last column, low[4], high[4]) widens them with the
// rectangle's cells of row z; each rectangle's range is then the start values widened by its four.
template <class Cells>
void SweepRanges(const std::vector<CellRect>& rects, float startLow, float startHigh, std::vector<float>& lowest,
                 std::vector<float>& highest, Cells cells) {
    std::vector<float> low(4 * rects.size(), startLow), high(4 * rects.size(), startHigh);
    SweepRows(rects, [&](std::size_t k, int z, int left, int right) {
        float lo[4], hi[4];
        std::copy(&low[4 * k], &low[4 * k] + 4, lo);
        std::copy(&high[4 * k], &high[4 * k] + 4, hi);
        cells(z, left, right, lo, hi);
        std::copy(lo, lo + 4, &low[4 * k]);
        std::copy(hi, hi + 4, &high[4 * k]);
    });
    lowest.assign(rects.size(), startLow);
    highest.assign(rects.size(), startHigh);
    for (std::size_t k = 0; k < rects.size(); ++k)
        for (std::size_t i = 0; i < 4; ++i) {
            lowest[k] = std::min(lowest[k], low[4 * k + i]);
            highest[k] = std::max(highest[k], high[4 * k + i]);
        }
}
