#pragma once
// The count table of the analysis and its builders.
//
// A table is 10 rows by 11 columns of TAnalyzeCell. Each of the five analysis kinds fills a block of it
// from the digits of a range of draws (list indexes as SelectRange returns them); every builder resets
// only its own block and leaves the other cells alone. The builders work on a table the caller owns:
// the analysis window keeps one, every prediction uses one of its own, so neither disturbs the other.
//
// Positions carry the codes 千 1, 百 2, 十 3, 一 4. Digit index i of a Numbers 4 number has code i, of a
// Numbers 3 number code i + 1 (the first digit of Numbers 3 is a 百 digit).

#include "history/history.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TAnalyzeCell {
    int32_t Key = 0;   // what the cell stands for: a digit, a position column or a digit difference
    int32_t Count = 0; // how many times it was counted
    bool operator==(const TAnalyzeCell&) const = default;
};

inline constexpr int AnalyzeRows = 10;
inline constexpr int AnalyzeCols = 11;
using TAnalyzeRow = std::array<TAnalyzeCell, AnalyzeCols>;
using TAnalyzeTable = std::array<TAnalyzeRow, AnalyzeRows>;

// List indexes of a range: element 0 for NumList3, element 1 for NumList4 (both inclusive).
using TIndexPair = std::array<int, 2>;

// The analysis kinds (the index of the analysis window's kind list). Kinds 0-4 count digits in this
// table; kinds 5-8 are read against chance and have their own rows (analysis/chance_tables.h).
enum TAnalyzeKind {
    akPosition = 0,      // "各位(桁)で出た数字"
    akDigitPosition = 1, // "各数字が出た位(桁)"
    akTogether = 2,      // "同じ回に出た数字"
    akLinkAbsolute = 3,  // "数字の連動性(絶対)"
    akLinkRelative = 4,  // "数字の連動性(相対)"
    akInterval = 5,      // "出現間隔": draws since each digit was last seen
    akSum = 6,           // "合計": the digit sum of each draw
    akType = 7,          // "ﾀｲﾌﾟ": single, double, ...
    akCarry = 8,         // "引っ張り": digits carried over from the draw before
};
// The five kinds of this table (codes 0 to AnalyzeKindCount - 1) and their captions.
inline constexpr int AnalyzeKindCount = 5;
extern const std::array<const char*, AnalyzeKindCount> AnalyzeKindCaptions;
// Every kind, those of this table first, then those read against chance (codes 0 to AnalyzeKindTotal - 1).
inline constexpr int AnalyzeKindTotal = 9;
extern const std::array<const char*, AnalyzeKindTotal - AnalyzeKindCount> ChanceKindCaptions;
// The caption of any kind 0 to AnalyzeKindTotal - 1 ("" for another value).
const char* AnalyzeKindCaption(int Kind);
// Kinds 5-8: built by BuildChanceRows, not by the builders of this table.
constexpr bool IsChanceKind(int Kind) {
    return Kind >= akInterval && Kind <= akCarry;
}

// Game: 0 Numbers 3, 1 Numbers 4, 2 both (Numbers 3 counted first). A game's range contributes nothing
// when its end index is below its start index; indexes outside the list are clipped to it.

// Kind 0: rows 0-4, columns 0-9. Row 0 counts the digits at any position, row c those at position code c.
void BuildPositionTable(TAnalyzeTable& table, const THistory& history, int Game, const TIndexPair& StartIdx,
                        const TIndexPair& EndIdx);
// Kind 1: rows 0-9 (digit), columns 0-4 (position code - 1; column 4 is reset and never counted).
void BuildDigitPositionTable(TAnalyzeTable& table, const THistory& history, int Game,
                             const TIndexPair& StartIdx, const TIndexPair& EndIdx);
// Kind 2: rows 0-9, columns 0-9: digit pairs at two distinct positions of one draw.
void BuildTogetherTable(TAnalyzeTable& table, const THistory& history, int Game, const TIndexPair& StartIdx,
                        const TIndexPair& EndIdx);
// Kinds 3 (LinkKind 3, absolute) and 4 (any other LinkKind, relative): rows 0-9, columns 0-10.
// EarlierPos: 0 all positions, 1-4 only that position code. LaterPos: 0 all, 1 the same digit index as
// the earlier digit, 2-5 only position code LaterPos - 1. Interval: the later draw is that many records
// further on in the same list (below 1 nothing is counted).
void BuildLinkTable(TAnalyzeTable& table, const THistory& history, int Game, int LinkKind,
                    const TIndexPair& StartIdx, const TIndexPair& EndIdx, int EarlierPos, int LaterPos,
                    int Interval);

// Runs the builder of an analysis kind (0-4) over the range: the one choice of builder for every caller.
// EarlierPos, LaterPos and Interval are used by the linkage kinds only, as BuildLinkTable reads them.
// Any other kind leaves the table as it was.
void BuildAnalyzeTable(TAnalyzeTable& table, const THistory& history, int Kind, int Game,
                       const TIndexPair& StartIdx, const TIndexPair& EndIdx, int EarlierPos, int LaterPos,
                       int Interval);

// Reorders the cells of one row between FirstCol and LastCol inclusive by an exchange sort. By count,
// equal counts always stand in ascending key order.
void SortTableRow(TAnalyzeTable& table, int Row, int FirstCol, int LastCol, bool ByKey, bool Ascending);

// Labels: the full-width digits "０".."９" and the position names "千の位".."一の位" (by column 0-3).
extern const std::array<const char*, 10> DigitLabels;
extern const std::array<const char*, 4> PositionLabels;

// Colours as 32-bit values 0x00BBGGRR.
using TColor = uint32_t;
constexpr TColor RgbColor(int r, int g, int b) {
    return static_cast<TColor>(r & 0xFF) | static_cast<TColor>(g & 0xFF) << 8 |
           static_cast<TColor>(b & 0xFF) << 16;
}
constexpr int ColorRed(TColor c) {
    return static_cast<int>(c & 0xFF);
}
constexpr int ColorGreen(TColor c) {
    return static_cast<int>((c >> 8) & 0xFF);
}
constexpr int ColorBlue(TColor c) {
    return static_cast<int>((c >> 16) & 0xFF);
}
// The bar colour of each Key value 0-9.
extern const std::array<TColor, 10> DigitColors;

// One bar of a presented row, top to bottom as the chart shows it.
struct TChartBar {
    int32_t Value = 0;
    std::string Label; // UTF-8
    TColor Color = 0;
    bool operator==(const TChartBar&) const = default;
};

struct TChartRow {
    std::string Title;
    std::vector<TChartBar> Bars;
};

// Columns a kind presents: 0-9, for kind 1 columns 1-3 with Game 0 and 0-3 otherwise.
void PresentedColumns(int Kind, int Game, int& FirstCol, int& LastCol);
// Rows a kind presents, as the window's row steps reach them: kind 0 rows 0-4 without the 千 row for
// Numbers 3 alone, kinds 1-3 rows 0-9, kind 4 row 0.
std::vector<int> PresentedRows(int Kind, int Game);
// The title of a row ("[%s]の統計" and so on). EarlierPos and LaterPos are used by kind 4 only.
std::string RowTitle(int Kind, int Row, int EarlierPos, int LaterPos);
// Sorts the row of a built table over the presented columns and returns its title and bars; a row whose
// bars are all 0 gets one further bar after them (value 1, "０", red).
TChartRow PresentRow(TAnalyzeTable& table, int Kind, int Game, int Row, bool ByKey, bool Ascending,
                     int EarlierPos = 0, int LaterPos = 0);
