#pragma once
// Small histories for the analysis and prediction tests.

#include "history/history.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <utility>

// Adds one draw (payouts unknown) to the list of its game.
inline void AddDraw(THistory& h, int kind, int32_t order, int32_t fig) {
    auto item = std::make_unique<TNumItem>();
    ASSERT_TRUE(item->SetData(h, kind, order, fig, {-1, -1, -1, -1, -1}));
    ASSERT_GE(AddToList(std::move(item)), 0);
}

// Adds draws first, first + 1, ... with the given winning numbers.
inline void AddDraws(THistory& h, int kind, int32_t first, std::initializer_list<int32_t> figs) {
    for (int32_t fig : figs)
        AddDraw(h, kind, first++, fig);
}

// The whole of both lists.
inline std::pair<std::array<int, 2>, std::array<int, 2>> WholeRange(const THistory& h) {
    return {{0, 0}, {h.NumList3.Count() - 1, h.NumList4.Count() - 1}};
}
