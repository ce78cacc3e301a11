#pragma once
// The analyses read against chance (kinds 5-8): every bar comes with the value that chance gives it on
// average and the band that chance stays inside 95 % of the time, and every row with a chi-square test
// of the whole row against chance.
//
// All four work on one game (k = 3 or 4 digits) over a range of N draws, list indexes as SelectRange
// returns them:
// - akInterval: one row of all positions (row 0) and one per position code (1-4; the 千 row for Numbers 4
//   only), a bar per digit: the draws since the digit was last seen there, counted back from the newest
//   draw of the range (0 when it is in the newest). A digit not seen at all gets N and a label marked
//   "≧". Chance: the digit is missing from a draw with q = 9/10 in one position, (9/10)^k in any; the
//   band is the single upper line that chance exceeds with at most 5 %.
// - akSum: one row, a bar per digit sum 0..9k: the draws with that sum.
// - akType: one row, a bar per number type (Numbers 3: single, double, triple; Numbers 4: single,
//   double, double-double, triple, quadruple): the draws of that type.
// - akCarry: one row, a bar per 0..k: the draws that share exactly that many digits with the draw before
//   (as multisets: 112 after 211 shares 3). The first draw of the range is compared with the record
//   before the range when the list has one, else it is left out.
// For kinds 6-8 the expectation of a bar is N times its exact chance share and the band the central 95 %
// interval of a binomial count with N trials and that share.
//
// The chi-square: Pearson's statistic over the bars in key order against their expectations, bars with
// an expectation under 5 merged with their neighbour; for kind 5, whose bars are waiting times rather
// than counts, the statistic is taken over the intervals between the appearances of the row's digits in
// the range (in draws, as the bars count them) against the geometric law of chance, merged the same way.

#include "analysis/analyze_table.h"

#include <cstdint>
#include <string>
#include <vector>

struct TChanceBar {
    int32_t Key = 0;   // the digit (kind 5), the sum (6), the type index (7) or the carried digits (8)
    std::string Label; // UTF-8
    int32_t Value = 0;
    TColor Color = 0;
    bool DigitColor = false; // Color is the DigitColors entry of Key (kind 5); else the caller's bar colour
    double Expected = 0;     // the mean that chance gives the bar
    double Low = 0;          // the band; Low is 0 when UpperOnly
    double High = 0;
    bool UpperOnly = false; // kind 5: the band is the single upper line High
    bool Outside = false;   // Value below Low or above High
    bool operator==(const TChanceBar&) const = default;
};

struct TChiSquare {
    double Chi2 = 0;
    int Groups = 0;  // groups of bars (kind 5: of interval lengths) after merging
    int Degrees = 0; // Groups - 1
    double P = 1;    // the chance of a statistic at least Chi2; 1 with no degree of freedom
};

struct TChanceRow {
    int Row = 0; // kind 5: 0 all positions, 1-4 the position code; the other kinds 0
    std::string Title;
    int Trials = 0;               // draws counted (kind 8: those that had a draw before them)
    std::vector<TChanceBar> Bars; // in key order as built
    TChiSquare Chi;
};

// The colour of the bars of kinds 6-8 when the caller has none of its own.
inline constexpr TColor DefaultChanceBarColor = RgbColor(0, 0, 128);

// The one entry for kinds 5-8: the rows of the kind over the range of Game (0 Numbers 3, 1 Numbers 4),
// in the order of ChanceRowNumbers. BarColor colours the bars of kinds 6-8. Game 2 (both games) and any
// other kind give no rows. Indexes outside the list are clipped to it; an end below the start is an empty
// range.
std::vector<TChanceRow> BuildChanceRows(const THistory& history, int Kind, int Game,
                                        const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                                        TColor BarColor = DefaultChanceBarColor);

// The row numbers that BuildChanceRows gives: kind 5 {0, 2, 3, 4} for Numbers 3 and {0, 1, 2, 3, 4} for
// Numbers 4; kinds 6-8 {0}; nothing for Game 2 or another kind.
std::vector<int> ChanceRowNumbers(int Kind, int Game);

// Reorders the bars of a row as SortTableRow orders cells: by key, or by value with equal values always
// in ascending key order.
void SortChanceBars(TChanceRow& row, bool ByKey, bool Ascending);

// The exact chance law of a bar list: how many of Total equally likely cases fall on each bar.
struct TChanceLaw {
    std::vector<uint64_t> Counts;
    uint64_t Total = 0;
    std::vector<double> Shares; // Counts / Total
};
// Over the 10^k numbers (k = Digits, 3 or 4; any other value counts as 4): the digit sums 0..9k, the
// number types, and over the 10^k x 10^k ordered pairs the digits shared 0..k. Computed once.
const TChanceLaw& SumLaw(int Digits);
const TChanceLaw& TypeLaw(int Digits);
const TChanceLaw& CarryLaw(int Digits);

// The type index of a number of Digits digits (Numbers 3: 0 single, 1 double, 2 triple; Numbers 4:
// 0 single, 1 double, 2 double-double, 3 triple, 4 quadruple) and the labels of the types.
int NumberType(const int32_t* digits, int Digits);
const std::vector<const char*>& TypeLabels(int Digits);

// Kind 5: the chance that a digit is missing from one draw (one position or any of k).
double MissingShare(int Digits, bool AnyPosition);
// Kind 5: the smallest g with P(gap > g) <= 5 % for a gap capped at Trials.
int IntervalUpperLine(int Digits, bool AnyPosition, int Trials);

// The central 95 % interval [Low, High] of a binomial count: Low is the smallest l with P(X <= l) above
// 2.5 %, High the largest h with P(X >= h) above 2.5 %.
void BinomialBand(int Trials, double Share, double& Low, double& High);

// Pearson's chi-square of counts against expectations, neighbouring entries merged from the first on
// until a group expects at least MinExpected; a rest below it joins the group before it.
TChiSquare ChiSquareTest(const std::vector<double>& Observed, const std::vector<double>& Expected,
                         double MinExpected = 5.0);
// P(X >= Chi2) for X chi-square distributed with Degrees degrees of freedom (1 for Degrees <= 0).
double ChiSquareP(double Chi2, int Degrees);
// Q(a, x) = Γ(a, x) / Γ(a), the regularized upper incomplete gamma function, for a > 0 and x >= 0.
double RegularizedGammaQ(double a, double x);
