/*
 * Turns a history of draws into a ranked list of digits and then into candidate numbers.
 * RunPrediction drives the chain: the range step yields the index pairs, the scoring step reads
 * them to fill the ranking, and the candidate step maps ranks to digits and may rearrange them by
 * position. Each step needs the output of the one before, so a failure ends the run and names its
 * step. ShowPrediction stands outside that chain and only formats a finished result as text lines.
 */
#include "analysis/predict.h"

#include "history/messages.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <utility>

// Row order matters, because ArrangeStraight rewrites only the leading StraightRows3 rows. A
// repeated rank gives a double: with the ranking 7, 3, 9 the row {0, 0, 1} becomes "773". Entries
// index a ten-entry ranking, so they must stay within 0-9.
const std::array<std::array<int, 3>, 10> CandidateTable3 = {{
    {0, 1, 2},
    {0, 1, 3},
    {0, 2, 3},
    {1, 2, 3},
    {1, 2, 4},
    {1, 3, 4},
    {0, 0, 1},
    {1, 1, 2},
    {2, 2, 0},
    {7, 1, 5},
}};

const std::array<std::array<int, 4>, 10> CandidateTable4 = {{
    {0, 1, 2, 3},
    {0, 1, 2, 4},
    {0, 2, 3, 4},
    {0, 1, 3, 4},
    {1, 2, 3, 4},
    {0, 0, 1, 2},
    {1, 1, 2, 3},
    {2, 2, 0, 1},
    {3, 3, 1, 2},
    {1, 9, 7, 0},
}};

const std::array<const char*, 10> FullWidthDigits = {"０", "１", "２", "３", "４",
                                                     "５", "６", "７", "８", "９"};

namespace {

// Applying this twice gives the same result, so functions can pass an already normalised g on to
// others that normalise again.
inline int NormalGame(int Game) {
    return Game == 0 ? 0 : 1;
}
inline int DigitsOf(int Game) {
    return Game == 0 ? 3 : 4;
}

// The latest DrawCount draws ending at draw LastOrder, for a LastOrder that SelectRange cannot take
// (0 means "the newest draw" there, and values outside 32 bits do not fit). Same warnings and results.
bool SelectLatestEndingAt(const THistory& history, int g, int64_t LastOrder, int32_t DrawCount,
                          TIndexPair& StartIdx, TIndexPair& EndIdx) {
    // Both entries start at -1 and only entry g is filled on success, so the other game's indexes
    // stay -1.
    StartIdx = {-1, -1};
    EndIdx = {-1, -1};
    const TNumList& list = history.ListOfGame(g);
    if (list.Empty()) {
        Messages().Warning(HistoryText::NoData);
        return false;
    }
    const int i = list.FindOrder(LastOrder);
    // DrawCount may not exceed i + 1, the number of draws up to and including index i, which keeps
    // the start at 0 or above. With i = 99 and DrawCount = 80 the range is 20 to 99, both ends
    // included.
    if (i >= 0 && DrawCount >= 1 && DrawCount <= i + 1) {
        StartIdx[g] = i - (DrawCount - 1);
        EndIdx[g] = i;
        return true;
    }
    Messages().Warning(HistoryText::BadRange);
    return false;
}

bool SelectLatest(const THistory& history, int g, int32_t DrawCount, int32_t PredictNum, TIndexPair& StartIdx,
                  TIndexPair& EndIdx) {
    // Subtracting in 64 bits avoids signed overflow when PredictNum is the smallest 32-bit value.
    const int64_t last = static_cast<int64_t>(PredictNum) - 1;
    // PredictNum 1 gives last = 0, which SelectRange would read as the newest draw, so it takes
    // the direct lookup instead.
    if (last == 0 || last < std::numeric_limits<int32_t>::min())
        return SelectLatestEndingAt(history, g, last, DrawCount, StartIdx, EndIdx);
    return SelectRange(history, g, 2, 0, 0, DrawCount, static_cast<int32_t>(last), StartIdx, EndIdx);
}

// The working tables of one PredictDigits call.
struct TPredictWork {
    TAnalyzeTable Table;
    TFollowPercent Percent;
    TFollowClasses Classes;
};

} // namespace

// The bounds are tested from the highest down, so the first match decides: 14.0 gives class 1,
// 13.9 class 2 and 12.5 class 3.
int FollowClass(double Percent) {
    if (Percent >= 18)
        return 0;
    if (Percent >= 14)
        return 1;
    if (Percent >= 13)
        return 2;
    if (Percent >= 11)
        return 3;
    if (Percent >= 10)
        return 4;
    return -1;
}

bool SelectPredictRange(const THistory& history, int Game, int RangeKind, int32_t StartOrder,
                        int32_t EndOrder, int32_t RecentOrder, int32_t PredictNum, TIndexPair& StartIdx,
                        TIndexPair& EndIdx) {
    const int g = NormalGame(Game);
    switch (RangeKind) {
    case prAutomatic:
        return SelectLatest(history, g, g == 0 ? AutoRangeDraws3 : AutoRangeDraws4, PredictNum, StartIdx,
                            EndIdx);
    case prOrders:
        return SelectRange(history, g, 1, StartOrder, EndOrder, 0, 0, StartIdx, EndIdx);
    // Catches prRecent and also every unknown RangeKind value.
    default:
        return SelectLatest(history, g, RecentOrder, PredictNum, StartIdx, EndIdx);
    }
}

void BuildFollowClasses(TAnalyzeTable& table, const THistory& history, int Game, const TIndexPair& StartIdx,
                        const TIndexPair& EndIdx, int Interval, TFollowPercent& FollowPercent,
                        TFollowClasses& FollowClasses) {
    const int g = NormalGame(Game);
    const int n = DigitsOf(g);
    FollowPercent = {};
    FollowClasses = {};
    for (int p = 1; p <= n; ++p) {
        // With three digits the link codes are shifted by one, so positions 1-3 use codes 2-4;
        // with four digits code and position agree.
        const int code = n == 3 ? p + 1 : p;
        BuildLinkTable(table, history, g, akLinkAbsolute, StartIdx, EndIdx, code, 0, Interval);
        for (int f = 0; f <= 9; ++f) {
            // Column 10 holds the row's total, the divisor for the ten digit columns.
            const int32_t total = table[f][10].Count;
            for (int d = 0; d <= 9; ++d) {
                const int32_t count = table[f][d].Count;
                // The zero test also keeps a row without any followers from computing 0 / 0. A
                // count of 9 in a total of 60 gives 15.0, which is class 1.
                FollowPercent[f][p][d] = count == 0 ? 0.0 : static_cast<double>(count) / total * 100.0;
            }
        }
        for (int f = 0; f <= 9; ++f)
            for (int d = 0; d <= 9; ++d) {
                // A digit falls into at most one class for each f and p; below 10 percent it gets
                // -1 and enters no set.
                const int c = FollowClass(FollowPercent[f][p][d]);
                if (c >= 0)
                    FollowClasses[p][c][f] |= static_cast<TDigitSet>(1u << d);
            }
    }
}

// Equal scores are not swapped directly, yet a swap can carry an entry past its equals: A5, B5, C8
// becomes C8, B5, A5. A stable sort would leave A before B and so change the candidates.
void SortRanking(TRanking& Ranking) {
    for (int i = 0; i < 9; ++i)
        for (int j = i + 1; j <= 9; ++j)
            if (Ranking[i].Score < Ranking[j].Score)
                std::swap(Ranking[i], Ranking[j]);
}

bool PredictDigits(const THistory& history, int Game, const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                   int32_t PredictNum, TRanking& Ranking) {
    // The tables live on the heap, so running out of memory can be caught here and reported as a
    // warning.
    std::unique_ptr<TPredictWork> work;
    try {
        work = std::make_unique<TPredictWork>();
    } catch (const std::bad_alloc&) {
        Messages().Warning(PredictText::AllocFailed);
        return false;
    }
    const int g = NormalGame(Game);
    const int n = DigitsOf(g);
    // Scores are accumulated below, so they must start from zero. Until the final sort, index i
    // also holds digit i, which is what lets Ranking[v] address digit v.
    for (int i = 0; i < 10; ++i)
        Ranking[i] = TDigitScore{i, 0};
    for (int k = 1; k <= 2; ++k) {
        // Interval and look-back use the same k: followers one record later are read with the
        // digits of draw PredictNum - 1, followers two records later with those of PredictNum - 2.
        BuildFollowClasses(work->Table, history, g, StartIdx, EndIdx, k, work->Percent, work->Classes);
        std::array<int32_t, 4> digits{};
        if (!FindDigits(history, g, PredictNum, k, digits))
            return false;
        for (int p = 1; p <= n; ++p) {
            // Positions count from 1 in the class tables but from 0 in digits.
            const int f = digits[p - 1];
            // Each position adds at most one weight per digit and interval. A digit in class 1 at
            // one position for both intervals gains 4 + 4 = 8.
            for (int c = 0; c <= 4; ++c) {
                const TDigitSet set = work->Classes[p][c][f];
                for (int v = 0; v <= 9; ++v)
                    if (set & (1u << v))
                        Ranking[v].Score += ClassWeights[c];
            }
        }
    }
    SortRanking(Ranking);
    return true;
}

void ArrangeStraight(const THistory& history, int Game, std::vector<std::string>& Candidates,
                     const TIndexPair& StartIdx, const TIndexPair& EndIdx) {
    const int g = NormalGame(Game);
    const int n = DigitsOf(g);
    TAnalyzeTable table;
    // Built once for all rows; the loop below only reorders cells within a table row.
    BuildDigitPositionTable(table, history, g, StartIdx, EndIdx);
    const int firstCol = n == 3 ? 1 : 0;
    const size_t rows = std::min(Candidates.size(), static_cast<size_t>(n == 3 ? StraightRows3 : 10));
    for (size_t r = 0; r < rows; ++r) {
        std::string& candidate = Candidates[r];
        // Position 0 stands for "none": such a digit sorts first.
        std::vector<std::pair<int, char>> placed; // (position, digit)
        // Indexed by position 1-4, with slot 0 unused, and fresh for each candidate.
        std::array<bool, 5> taken{};
        for (char ch : candidate) {
            int position = 0;
            if (ch >= '0' && ch <= '9') {
                const int d = ch - '0';
                // Sorting moves the cells, so afterwards the column no longer tells the position
                // and the cell's Key must be read instead.
                SortTableRow(table, d, firstCol, 3, false, false);
                for (int col = firstCol; col <= 3; ++col) {
                    const int pos = n == 3 ? table[d][col].Key : table[d][col].Key + 1;
                    // Digits choose in candidate order, so an earlier digit can take a position
                    // that a later one also favours. In "773" the second 7 has to move on to its
                    // next free position.
                    if (pos >= 1 && pos <= 4 && !taken[pos]) {
                        position = pos;
                        taken[pos] = true;
                        break;
                    }
                }
            }
            if (position == 0)
                Messages().Warning(PredictText::StraightFailed);
            placed.emplace_back(position, ch);
        }
        // Puts the digits in position order: 7 at position 3, 3 at 1 and 9 at 2 turn "739" into
        // "397".
        for (size_t i = 0; i + 1 < placed.size(); ++i)
            for (size_t j = i + 1; j < placed.size(); ++j)
                if (placed[i].first > placed[j].first)
                    std::swap(placed[i], placed[j]);
        for (size_t i = 0; i < placed.size(); ++i)
            candidate[i] = placed[i].second;
    }
}

void RemoveDuplicates(std::vector<std::string>& Candidates) {
    // Walking from the back means an erase shifts only entries already handled. The int cast makes
    // an empty list start at -1, so the loop does not run.
    for (int i = static_cast<int>(Candidates.size()) - 1; i >= 1; --i) {
        for (int j = i - 1; j >= 0; --j) {
            if (Candidates[i] == Candidates[j]) {
                Candidates.erase(Candidates.begin() + i);
                // After the erase, index i no longer refers to the string being compared, so the
                // inner loop must stop.
                break;
            }
        }
    }
}

void MakeCandidates(const THistory& history, int Game, int PredictType, const TRanking& Ranking,
                    const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                    std::vector<std::string>& Candidates) {
    const int g = NormalGame(Game);
    Candidates.clear();
    auto digitOf = [&](int rank) { return static_cast<char>('0' + Ranking[rank].Value); };
    if (g == 0) {
        for (const auto& row : CandidateTable3) {
            std::string s;
            for (int rank : row)
                s += digitOf(rank);
            Candidates.push_back(std::move(s));
        }
        // Mini is arranged as well, because the masking below must hide the digit in the first
        // position, not merely the first by rank.
        if (PredictType == ptStraight || PredictType == ptMini)
            ArrangeStraight(history, g, Candidates, StartIdx, EndIdx);
        // Masking can make different numbers equal, such as "397" and "597", both "*97".
        // Duplicates are therefore removed afterwards, and Mini may return fewer than ten
        // candidates.
        if (PredictType == ptMini) {
            for (std::string& s : Candidates)
                s[0] = '*';
            RemoveDuplicates(Candidates);
        }
    } else {
        for (const auto& row : CandidateTable4) {
            std::string s;
            for (int rank : row)
                s += digitOf(rank);
            Candidates.push_back(std::move(s));
        }
        if (PredictType == ptStraight)
            ArrangeStraight(history, g, Candidates, StartIdx, EndIdx);
    }
}

std::string FullWidthNumber(int64_t Value) {
    std::string out;
    for (char ch : std::to_string(Value)) {
        if (ch >= '0' && ch <= '9')
            out += FullWidthDigits[ch - '0'];
        else
            out += "－";
    }
    return out;
}

// Sorts its own copy, so the caller's table row order is kept.
std::vector<std::string> BoardNumbers(std::vector<std::string> Candidates) {
    std::sort(Candidates.begin(), Candidates.end());
    return Candidates;
}

std::vector<std::string> ShowPrediction(int Game, int32_t PredictNum, std::vector<std::string> Candidates,
                                        const TRanking& Ranking, bool DispExpectVal) {
    Candidates = BoardNumbers(std::move(Candidates));
    std::vector<std::string> lines;
    lines.push_back("ナンバーズ" + FullWidthNumber(Game == 0 ? 3 : 4));
    lines.push_back("第" + FullWidthNumber(PredictNum) + "回  予想番号：");
    lines.emplace_back();
    // Three lines of four slots are written even when candidates run out; ten candidates fill them
    // as 4, 4 and 2.
    for (size_t row = 0; row < 3; ++row) {
        std::string line = "  ";
        for (size_t i = row * 4; i < row * 4 + 4 && i < Candidates.size(); ++i)
            line += Candidates[i] + "  ";
        lines.push_back(std::move(line));
    }
    lines.emplace_back();
    lines.push_back("         当たりますように、、、");
    if (DispExpectVal) {
        lines.emplace_back();
        lines.push_back("期待値：");
        std::string values = "   ";
        for (size_t i = 0; i < Ranking.size(); ++i) {
            if (i > 0)
                values += "-";
            // Shows the ranked digits, best first, and not their scores.
            values += std::to_string(Ranking[i].Value);
        }
        lines.push_back(std::move(values));
    }
    return lines;
}

bool RunPrediction(const THistory& history, const TPredictRequest& Request, TPredictResult& Result) {
    // Clears the step left by an earlier run when the caller reuses Result.
    Result.FailedStep = TPredictStep::None;
    TIndexPair start{}, end{};
    if (!SelectPredictRange(history, Request.Game, Request.RangeKind, Request.StartOrder, Request.EndOrder,
                            Request.RecentOrder, Request.PredictNum, start, end)) {
        Result.FailedStep = TPredictStep::Range;
        return false;
    }
    if (!PredictDigits(history, Request.Game, start, end, Request.PredictNum, Result.Ranking)) {
        Result.FailedStep = TPredictStep::Scoring;
        return false;
    }
    try {
        MakeCandidates(history, Request.Game, Request.PredictType, Result.Ranking, start, end,
                       Result.Candidates);
    } catch (const std::bad_alloc&) {
        Messages().Warning(PredictText::AllocFailed);
        Result.FailedStep = TPredictStep::Candidates;
        return false;
    }
    return true;
}
