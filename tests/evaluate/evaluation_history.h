#pragma once
// The hand-checked history of the evaluation tests: Numbers 3 draws 1-15 without 8 and 12, with
// payouts (draw 7 unknown).
//
// Evaluated with the latest-1-draw rule, a prediction learns from one draw only: no pair of draws, every
// score 0, the ranking stays 0, 1, ..., 9. The board is then the rows of the candidate table: Box 012
// 013 023 123 124 134 001 112 220 715 for every draw, ten tickets with the chance 51 / 1000 (001, 112
// and 022 have 3 arrangements, the other seven 6). Straight and Mini move the digits to the positions
// where they were drawn in that one draw; a draw made only of 6, 8 and 9 (none of them on the board)
// leaves every row as it is (each digit takes the leftmost free position). So draws 3, 5, 7 and 11,
// which follow such draws, get the table rows for Straight too and *12 *13 *23 *24 *34 *01 *20 *15 for
// Mini (the repeats of *12 and *23 merged).

#include "history/history.h"
#include "support/history_fixture.h"

#include <array>

inline bool StoreEvaluationDraw(THistory& h, int32_t order, int32_t fig,
                                const std::array<int32_t, 5>& money) {
    return StoreDraw(h, 3, order, fig, money);
}

inline bool AddEvaluationHistory(THistory& h) {
    const std::array<int32_t, 5> usual = {90000, 15000, 52500, 7500, 9000};
    const std::array<int32_t, 5> triple = {600000, 0, 0, 0, 60000};
    const std::array<int32_t, 5> pair = {30000, 10000, 20000, 5000, 3000};
    return StoreEvaluationDraw(h, 1, 689, usual) && StoreEvaluationDraw(h, 2, 986, usual) &&
           StoreEvaluationDraw(h, 3, 12, {91000, 15100, 53000, 7500, 9100}) &&
           StoreEvaluationDraw(h, 4, 888, triple) &&
           StoreEvaluationDraw(h, 5, 456, {88000, 14600, 51300, 7300, 8800}) &&
           StoreEvaluationDraw(h, 6, 699, pair) && StoreEvaluationDraw(h, 7, 715, {-1, -1, -1, -1, -1}) &&
           StoreEvaluationDraw(h, 9, 123, usual) && StoreEvaluationDraw(h, 10, 966, usual) &&
           StoreEvaluationDraw(h, 11, 1, {60000, 20000, 40000, 10000, 6000}) &&
           StoreEvaluationDraw(h, 13, 555, triple) && StoreEvaluationDraw(h, 14, 321, usual) &&
           StoreEvaluationDraw(h, 15, 220, pair);
}
