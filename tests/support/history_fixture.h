#pragma once
// Draws for the histories of the tests, the screenshot programs and the benchmarks, stored as the
// data-entry window stores them (the record built by SetData, then AddToList).

#include "history/history.h"

#include <array>
#include <cstdint>
#include <memory>
#include <random>

// Stores a draw of the game (3 or 4) with its payouts (-1: estimated from the Straight payout, or
// unknown when that is unknown too). False when the record is refused or not stored.
inline bool StoreDraw(THistory& h, int kind, int order, int fig, const std::array<int32_t, 5>& money) {
    auto item = std::make_unique<TNumItem>();
    return item->SetData(h, kind, order, fig, money) && AddToList(std::move(item)) >= 0;
}

// The same with the Straight payout only.
inline bool StoreDraw(THistory& h, int kind, int order, int fig, int32_t straight = 100000) {
    return StoreDraw(h, kind, order, fig, {straight, -1, -1, -1, -1});
}

// A Numbers 3 history of the draws 1 to count with realistic payouts: the numbers and Straight payouts of
// a fixed random sequence, the other payouts estimated. The records are appended as a load appends them,
// without AddToList's search, so that a large history is quick to make.
inline std::unique_ptr<THistory> RandomNumbers3History(int count) {
    auto history = std::make_unique<THistory>();
    std::mt19937 random(12345);
    std::uniform_int_distribution<int32_t> fig(0, 999), straight(50000, 250000);
    history->NumList3.SetCapacity(count);
    for (int i = 0; i < count; ++i) {
        auto item = std::make_unique<TNumItem>();
        item->SetData(*history, 3, i + 1, fig(random), {straight(random), -1, -1, -1, -1});
        history->NumList3.Add(std::move(item));
    }
    return history;
}
