/*
 * Counts the digits of past draws into a table the caller owns, and turns one row of such a table
 * into a title with labelled, coloured bars. A builder first resets its block, then walks the
 * clipped ranges of the selected games and adds one per digit or digit pair. Presenting sorts the
 * row in place before the bars are read, so a row has to be built first, with the same kind and
 * game. Each cell takes its Key along when it moves; column and key agree only between a build and
 * the first sort.
 */
#include "analysis/analyze_table.h"

#include <algorithm>
#include <utility>

const std::array<const char*, AnalyzeKindCount> AnalyzeKindCaptions = {
    "各位(桁)で出た数字", "各数字が出た位(桁)", "同じ回に出た数字",
    "数字の連動性(絶対)", "数字の連動性(相対)",
};

const std::array<const char*, AnalyzeKindTotal - AnalyzeKindCount> ChanceKindCaptions = {
    "出現間隔",
    "合計",
    "ﾀｲﾌﾟ",
    "引っ張り",
};

const char* AnalyzeKindCaption(int Kind) {
    if (Kind >= 0 && Kind < AnalyzeKindCount)
        return AnalyzeKindCaptions[Kind];
    // The chance captions start at index 0, so the kind is shifted down: kind 6 reads entry 6 - 5
    // = 1, "合計".
    if (Kind >= AnalyzeKindCount && Kind < AnalyzeKindTotal)
        return ChanceKindCaptions[Kind - AnalyzeKindCount];
    return "";
}

const std::array<const char*, 10> DigitLabels = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
const std::array<const char*, 4> PositionLabels = {"千の位", "百の位", "十の位", "一の位"};

// Looked up by a cell's Key, not by its column, so a digit keeps its colour wherever sorting puts
// its bar.
const std::array<TColor, 10> DigitColors = {
    RgbColor(128, 0, 0),     // maroon
    RgbColor(0, 0, 128),     // navy
    RgbColor(0, 128, 128),   // teal
    RgbColor(255, 0, 255),   // fuchsia
    RgbColor(128, 128, 128), // gray
    RgbColor(255, 255, 255), // white
    RgbColor(0, 0, 255),     // blue
    RgbColor(255, 255, 0),   // yellow
    RgbColor(0, 128, 0),     // green
    RgbColor(255, 0, 0),     // red
};

namespace {

// The first character of each position label, for the titles of kind 4.
const std::array<const char*, 4> PositionShortNames = {"千", "百", "十", "一"};

// Both bounds are inclusive. Writing Key = c again also undoes the reordering an earlier sort left
// behind; without it the builders, which index by column, would count into cells carrying other
// keys.
void ResetBlock(TAnalyzeTable& table, int LastRow, int LastCol) {
    for (int r = 0; r <= LastRow; ++r)
        for (int c = 0; c <= LastCol; ++c)
            table[r][c] = TAnalyzeCell{c, 0};
}

// One game of a range: its list, its digit count and its (clipped) index range.
struct TGameRange {
    // Borrowed from the history, which must outlive the range.
    const TNumList* List;
    int Digits;
    int First;
    int Last; // below First when the game contributes nothing
};

// The games Game selects, Numbers 3 first.
int SelectedGames(const THistory& history, int Game, const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                  std::array<TGameRange, 2>& out) {
    int n = 0;
    for (int g = 0; g <= 1; ++g) {
        // Game 2 lets both games through. A value other than 0, 1 or 2 matches neither, and the
        // result is 0 ranges.
        if (Game != 2 && Game != g)
            continue;
        const TNumList& list = history.ListOfGame(g);
        const int first = std::max(StartIdx[g], 0);
        // For an empty list this gives at most -1 while first is at least 0, so the callers' loops
        // over First to Last do not run.
        const int last = std::min(EndIdx[g], list.Count() - 1);
        out[n++] = TGameRange{&list, g == 0 ? 3 : 4, first, last};
    }
    return n;
}

// Position code of digit index i (1-based) in a game of n digits.
inline int PositionCode(int n, int i) {
    // Index 1 becomes 2 with three digits and stays 1 with four. The last digit thus has code 4 in
    // both games, which lets their counts share one table.
    return n == 3 ? i + 1 : i;
}

} // namespace

void BuildPositionTable(TAnalyzeTable& table, const THistory& history, int Game, const TIndexPair& StartIdx,
                        const TIndexPair& EndIdx) {
    ResetBlock(table, 4, 9);
    std::array<TGameRange, 2> games;
    const int count = SelectedGames(history, Game, StartIdx, EndIdx, games);
    for (int k = 0; k < count; ++k) {
        const TGameRange& g = games[k];
        for (int j = g.First; j <= g.Last; ++j) {
            const TNumItem& item = *g.List->Items(j);
            for (int i = 1; i <= g.Digits; ++i) {
                // The digit is used as a column index without a check, so it must be 0-9. Each
                // digit is counted twice, once in row 0 and once in its position row, which makes
                // row 0 the sum of rows 1-4 in every column.
                const int d = item.Digit[i];
                ++table[0][d].Count;
                ++table[PositionCode(g.Digits, i)][d].Count;
            }
        }
    }
}

void BuildDigitPositionTable(TAnalyzeTable& table, const THistory& history, int Game,
                             const TIndexPair& StartIdx, const TIndexPair& EndIdx) {
    ResetBlock(table, 9, 4);
    std::array<TGameRange, 2> games;
    const int count = SelectedGames(history, Game, StartIdx, EndIdx, games);
    for (int k = 0; k < count; ++k) {
        const TGameRange& g = games[k];
        for (int j = g.First; j <= g.Last; ++j) {
            const TNumItem& item = *g.List->Items(j);
            // The three-digit draw 5, 0, 5 adds one to row 5 in columns 1 and 3 and one to row 0
            // in column 2.
            for (int i = 1; i <= g.Digits; ++i)
                ++table[item.Digit[i]][PositionCode(g.Digits, i) - 1].Count;
        }
    }
}

void BuildTogetherTable(TAnalyzeTable& table, const THistory& history, int Game, const TIndexPair& StartIdx,
                        const TIndexPair& EndIdx) {
    ResetBlock(table, 9, 9);
    std::array<TGameRange, 2> games;
    const int count = SelectedGames(history, Game, StartIdx, EndIdx, games);
    for (int k = 0; k < count; ++k) {
        const TGameRange& g = games[k];
        for (int j = g.First; j <= g.Last; ++j) {
            const TNumItem& item = *g.List->Items(j);
            // Pairs are ordered, so the block is symmetric. The draw 1, 1, 2 adds 2 to each of
            // [1][1], [1][2] and [2][1]; the diagonal therefore counts digits repeated within a
            // draw.
            for (int i = 1; i <= g.Digits; ++i)
                for (int m = 1; m <= g.Digits; ++m)
                    if (m != i)
                        ++table[item.Digit[i]][item.Digit[m]].Count;
        }
    }
}

void BuildLinkTable(TAnalyzeTable& table, const THistory& history, int Game, int LinkKind,
                    const TIndexPair& StartIdx, const TIndexPair& EndIdx, int EarlierPos, int LaterPos,
                    int Interval) {
    // The reset comes before the interval test, so a rejected interval leaves zeros and not the
    // counts of the previous build.
    ResetBlock(table, 9, 10);
    if (Interval < 1)
        return;
    const bool absolute = LinkKind == akLinkAbsolute;
    // Counted locally and written back once; column 10 of a row is the sum of its columns 0-9.
    int32_t counts[10][10] = {};
    std::array<TGameRange, 2> games;
    const int count = SelectedGames(history, Game, StartIdx, EndIdx, games);
    for (int k = 0; k < count; ++k) {
        const TGameRange& g = games[k];
        const int n = g.Digits;
        // The digit indexes that take part: earlier ones, and for each of them the later ones.
        int earlierIdx[4], earlierCount = 0;
        // Row e lists the later indexes that go with earlierIdx[e]. Four entries each way are
        // enough because a game has at most four digits.
        int laterIdx[4][4], laterCount[4] = {};
        for (int i = 1; i <= n; ++i) {
            // With three digits no index has code 1, so EarlierPos 1 selects nothing and that game
            // adds no counts.
            if (EarlierPos > 0 && PositionCode(n, i) != EarlierPos)
                continue;
            const int e = earlierCount++;
            earlierIdx[e] = i;
            for (int m = 1; m <= n; ++m) {
                if (LaterPos == 1 && m != i)
                    continue;
                // The later selector is one above the position code because 1 is taken by "same
                // index": LaterPos 3 matches code 2, which is index 1 with three digits and index
                // 2 with four.
                if (LaterPos >= 2 && PositionCode(n, m) + 1 != LaterPos)
                    continue;
                laterIdx[e][laterCount[e]++] = m;
            }
        }
        // Pairs (j, j + Interval) with both records inside the range.
        for (int j = g.First; j <= g.Last - Interval; ++j) {
            const auto& earlier = g.List->Items(j)->Digit;
            const auto& later = g.List->Items(j + Interval)->Digit;
            for (int e = 0; e < earlierCount; ++e) {
                const int f = earlier[earlierIdx[e]];
                for (int l = 0; l < laterCount[e]; ++l) {
                    const int d = later[laterIdx[e][l]];
                    if (absolute) {
                        ++counts[f][d];
                    } else {
                        // The step from f to d is taken modulo 10. From 8 to 3 gives 3 - 8 + 10 =
                        // 5, and from 2 to 7 gives 15, reduced to 5: both are a step of +5. Adding
                        // 10 first keeps the value positive, between 1 and 19.
                        const int diff = d - f + 10;
                        ++counts[0][diff >= 10 ? diff - 10 : diff];
                    }
                }
            }
        }
    }
    for (int f = 0; f <= 9; ++f) {
        int32_t total = 0;
        for (int d = 0; d <= 9; ++d) {
            table[f][d].Count = counts[f][d];
            total += counts[f][d];
        }
        // In the relative case column 10 keeps the 0 from the reset, and rows 1-9 stay 0 as well.
        if (absolute)
            table[f][10].Count = total;
    }
}

void SortTableRow(TAnalyzeTable& table, int Row, int FirstCol, int LastCol, bool ByKey, bool Ascending) {
    if (Row < 0 || Row >= AnalyzeRows)
        return;
    FirstCol = std::max(FirstCol, 0);
    LastCol = std::min(LastCol, AnalyzeCols - 1);
    TAnalyzeRow& row = table[Row];
    for (int a = FirstCol; a < LastCol; ++a) {
        for (int b = a + 1; b <= LastCol; ++b) {
            const TAnalyzeCell& x = row[a];
            const TAnalyzeCell& y = row[b];
            // True when the cell at a belongs behind the cell at b. The exchange sort is not
            // stable, so the key comparison on equal counts is what makes the order independent of
            // how the row stood before.
            bool after;
            if (ByKey)
                after = Ascending ? x.Key > y.Key : x.Key < y.Key;
            else if (Ascending)
                after = x.Count > y.Count || (x.Count == y.Count && x.Key > y.Key);
            else
                after = x.Count < y.Count || (x.Count == y.Count && x.Key > y.Key);
            if (after)
                std::swap(row[a], row[b]);
        }
    }
}

// The row total in column 10 of the absolute linkage lies outside these bounds, so it is neither
// sorted nor shown as a bar.
void PresentedColumns(int Kind, int Game, int& FirstCol, int& LastCol) {
    if (Kind == akDigitPosition) {
        FirstCol = Game == 0 ? 1 : 0;
        LastCol = 3;
    } else {
        FirstCol = 0;
        LastCol = 9;
    }
}

std::vector<int> PresentedRows(int Kind, int Game) {
    switch (Kind) {
    case akPosition:
        return Game == 0 ? std::vector<int>{0, 2, 3, 4} : std::vector<int>{0, 1, 2, 3, 4};
    case akDigitPosition:
    case akTogether:
    case akLinkAbsolute:
        return {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    case akLinkRelative:
        return {0};
    default:
        return {};
    }
}

namespace {

std::string Bracketed(const std::string& name, const char* tail) {
    return "[" + name + "]" + tail;
}

const char* DigitLabel(int d) {
    return d >= 0 && d <= 9 ? DigitLabels[d] : "？";
}

// "すべて" for selector 0, else the short name of position code `code` (1-4).
std::string SelectorName(int selector, int code) {
    if (selector == 0)
        return "すべて";
    return code >= 1 && code <= 4 ? PositionShortNames[code - 1] : "？";
}

} // namespace

std::string RowTitle(int Kind, int Row, int EarlierPos, int LaterPos) {
    switch (Kind) {
    case akPosition:
        if (Row == 0)
            return "すべての位の統計";
        return Bracketed(Row >= 1 && Row <= 4 ? PositionLabels[Row - 1] : "？", "の統計");
    case akDigitPosition:
        return Bracketed(DigitLabel(Row), "が出た位");
    case akTogether:
        return Bracketed(DigitLabel(Row), "と一緒に出た数字");
    case akLinkAbsolute:
        return Bracketed(DigitLabel(Row), "から連動した数字");
    case akLinkRelative: {
        const std::string first = SelectorName(EarlierPos, EarlierPos);
        // LaterPos 1 means the earlier digit's own position, so its name is repeated: EarlierPos 4
        // with LaterPos 1 gives "[一]→[一]の推移". Other values are lowered by one to reach the
        // position code.
        const std::string second = LaterPos == 1 ? first : SelectorName(LaterPos, LaterPos - 1);
        return "[" + first + "]→[" + second + "]の推移";
    }
    default:
        return {};
    }
}

TChartRow PresentRow(TAnalyzeTable& table, int Kind, int Game, int Row, bool ByKey, bool Ascending,
                     int EarlierPos, int LaterPos) {
    TChartRow out;
    out.Title = RowTitle(Kind, Row, EarlierPos, LaterPos);
    // The title is already set here, so a rejected row or kind returns without bars, and the table
    // is not sorted.
    if (Row < 0 || Row >= AnalyzeRows || Kind < 0 || Kind >= AnalyzeKindCount)
        return out;
    int first, last;
    PresentedColumns(Kind, Game, first, last);
    // This reorders the caller's table for good. Presenting the row again with another order still
    // works, since the keys travel with the counts.
    SortTableRow(table, Row, first, last, ByKey, Ascending);
    int32_t largest = 0;
    for (int c = first; c <= last; ++c) {
        const TAnalyzeCell& cell = table[Row][c];
        TChartBar bar;
        bar.Value = cell.Count;
        bar.Color = cell.Key >= 0 && cell.Key <= 9 ? DigitColors[cell.Key] : RgbColor(0, 0, 0);
        // The key means something different per kind: a position column here, a step added to the
        // earlier digit for the relative linkage, and a digit otherwise.
        if (Kind == akDigitPosition)
            bar.Label = cell.Key >= 0 && cell.Key <= 3 ? PositionLabels[cell.Key] : "？";
        else if (Kind == akLinkRelative)
            bar.Label = std::string("＋") + DigitLabel(cell.Key);
        else
            bar.Label = DigitLabel(cell.Key);
        largest = std::max(largest, cell.Count);
        out.Bars.push_back(std::move(bar));
    }
    // Counts start at 0 and only grow, so a largest value of 0 means all bars are 0. The extra bar
    // comes after them and gives the row one value above 0.
    if (largest == 0)
        out.Bars.push_back(TChartBar{1, "０", RgbColor(255, 0, 0)});
    return out;
}

void BuildAnalyzeTable(TAnalyzeTable& table, const THistory& history, int Kind, int Game,
                       const TIndexPair& StartIdx, const TIndexPair& EndIdx, int EarlierPos, int LaterPos,
                       int Interval) {
    switch (Kind) {
    case akPosition:
        BuildPositionTable(table, history, Game, StartIdx, EndIdx);
        break;
    case akDigitPosition:
        BuildDigitPositionTable(table, history, Game, StartIdx, EndIdx);
        break;
    case akTogether:
        BuildTogetherTable(table, history, Game, StartIdx, EndIdx);
        break;
    case akLinkAbsolute:
    case akLinkRelative:
        // Both linkage kinds share this builder, and Kind is passed on as LinkKind to choose
        // between them.
        BuildLinkTable(table, history, Game, Kind, StartIdx, EndIdx, EarlierPos, LaterPos, Interval);
        break;
    default:
        break;
    }
}
