// The tables that map effect ids to their steps: one row an id, sorted by id,
// each row a small function calling the id's scripts with its fixed arguments.
// For the dispatch files only.
#pragma once
#include <algorithm>
#include <cstddef>
#include <iterator>

class CEffect;

// One id's step; result comes in true, and a step with a result of its own sets it.
struct EffectStep {
    int id;
    void (*run)(CEffect& effect, bool& result);
};

// Whether the ids ascend strictly: each id has one row, and the rows can be searched.
template <std::size_t N> constexpr bool StepIdsAscend(const EffectStep (&rows)[N]) {
    for (std::size_t i = 1; i < N; ++i)
        if (rows[i - 1].id >= rows[i].id) return false;
    return true;
}

// The row of the id, or null.
template <std::size_t N> const EffectStep* FindStep(const EffectStep (&rows)[N], int id) {
    const EffectStep* row = std::lower_bound(std::begin(rows), std::end(rows), id,
                                             [](const EffectStep& r, int key) { return r.id < key; });
    return row != std::end(rows) && row->id == id ? row : nullptr;
}
