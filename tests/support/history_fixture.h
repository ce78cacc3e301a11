#pragma once
// Draws for the histories of the tests, the screenshot programs and the benchmarks, stored as the
// data-entry window stores them (the record built by SetData, then AddToList).

#include "history/history.h"

#include <array>
#include <cstdint>
#include <memory>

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
