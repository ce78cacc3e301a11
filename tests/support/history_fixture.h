#pragma once
// Draws for the histories of the screenshot programs and the benchmarks.

#include "history/history.h"

#include <cstdint>
#include <memory>

// Stores a draw of the game (3 or 4) with its Straight payout (-1 for an unknown one); the other payouts
// are estimated from it. False when the record is refused or not stored.
inline bool StoreDraw(THistory& h, int kind, int order, int fig, int32_t straight = 100000) {
    auto item = std::make_unique<TNumItem>();
    return item->SetData(h, kind, order, fig, {straight, -1, -1, -1, -1}) && AddToList(std::move(item)) >= 0;
}
