#pragma once
// The prediction engine: scores the ten digits from how digits followed the digits of the two draws
// before the predicted one, fills a fixed table of rank patterns with the ranked digits and, for Straight
// and Mini, moves each digit to the position where it was drawn most often.
//
// Every prediction builds its count tables in tables of its own; nothing survives between predictions.
// Game is 0 (Numbers 3) or 1 (Numbers 4; any value other than 0 counts as Numbers 4).

#include "analysis/analyze_table.h"
#include "history/history.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TDigitScore {
    int32_t Value = 0; // the digit 0-9
    int32_t Score = 0; // accumulated weight
    bool operator==(const TDigitScore&) const = default;
};
using TRanking = std::array<TDigitScore, 10>;

// Percentages of later digit g after earlier digit f at position p: [f][p][g], p = 1..4.
using TFollowPercent = std::array<std::array<std::array<double, 10>, 5>, 10>;
// Sets of later digits (bit g set for digit g) by position p = 1..4, class c = 0..4 and earlier digit f.
using TDigitSet = uint16_t;
using TFollowClasses = std::array<std::array<std::array<TDigitSet, 10>, 5>, 5>;

enum TPredictType { ptStraight = 0, ptBox = 1, ptMini = 2 };
enum TPredictRangeKind { prAutomatic = 0, prOrders = 1, prRecent = 2 };

inline constexpr std::array<int32_t, 5> ClassWeights = {8, 4, 3, 2, 1};
// Draws of the automatic range.
inline constexpr int32_t AutoRangeDraws3 = 80;
inline constexpr int32_t AutoRangeDraws4 = 60;
// Rows of CandidateTable3 that the Straight arrangement rewrites (the last two keep the table order).
inline constexpr int StraightRows3 = 8;

// Rank patterns: each entry is an index into the sorted ranking (0 = best digit).
extern const std::array<std::array<int, 3>, 10> CandidateTable3;
extern const std::array<std::array<int, 4>, 10> CandidateTable4;
// "０".."９".
extern const std::array<const char*, 10> FullWidthDigits;

namespace PredictText {
inline constexpr const char* AllocFailed = "メモリーのアロケーションに失敗しました";
inline constexpr const char* StraightFailed = "ストレートのソートに失敗しました、、、";
} // namespace PredictText

// Class 0-4 of a follow percentage (a value on a bound belongs to the higher class), -1 below 10.
int FollowClass(double Percent);

// Turns the range of a prediction into list indexes: automatic = the latest 80 (Numbers 3) or 60
// (Numbers 4) draws ending at draw PredictNum - 1; prOrders = draws StartOrder to EndOrder; prRecent =
// the latest RecentOrder draws ending at draw PredictNum - 1. False after SelectRange's warning.
bool SelectPredictRange(const THistory& history, int Game, int RangeKind, int32_t StartOrder,
                        int32_t EndOrder, int32_t RecentOrder, int32_t PredictNum, TIndexPair& StartIdx,
                        TIndexPair& EndIdx);

// Clears both working tables and fills them for one interval (1 or 2 records later), building the
// link tables in `table`.
void BuildFollowClasses(TAnalyzeTable& table, const THistory& history, int Game, const TIndexPair& StartIdx,
                        const TIndexPair& EndIdx, int Interval, TFollowPercent& FollowPercent,
                        TFollowClasses& FollowClasses);

// Sorts the ranking by score, best first, with the exchange sort whose tie order the results keep.
void SortRanking(TRanking& Ranking);

// Scores and sorts the ten digits into Ranking. False after a warning when the working tables cannot be
// allocated or draw PredictNum - 1 or PredictNum - 2 is not in the history.
bool PredictDigits(const THistory& history, int Game, const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                   int32_t PredictNum, TRanking& Ranking);

// Rewrites the candidate rows that the Straight arrangement covers (rows 1-8 for Numbers 3, all for
// Numbers 4): every digit takes the free position where it was drawn most often in the range.
void ArrangeStraight(const THistory& history, int Game, std::vector<std::string>& Candidates,
                     const TIndexPair& StartIdx, const TIndexPair& EndIdx);

// Deletes repeated entries, keeping the first of each in its place.
void RemoveDuplicates(std::vector<std::string>& Candidates);

// Replaces Candidates by the candidates of the prediction type, in table row order.
void MakeCandidates(const THistory& history, int Game, int PredictType, const TRanking& Ranking,
                    const TIndexPair& StartIdx, const TIndexPair& EndIdx,
                    std::vector<std::string>& Candidates);

// The decimal digits of Value in full-width characters ("１２３４"); a negative value gets "－".
std::string FullWidthNumber(int64_t Value);

// The candidates in the order the result board shows them: sorted.
std::vector<std::string> BoardNumbers(std::vector<std::string> Candidates);
// The lines of the result board, in order (the window joins them with its own line break). The
// candidates are shown in BoardNumbers order; the ranking lines follow only when DispExpectVal is set.
std::vector<std::string> ShowPrediction(int Game, int32_t PredictNum, std::vector<std::string> Candidates,
                                        const TRanking& Ranking, bool DispExpectVal);

// One whole prediction: range, scoring, candidates and arrangement.
struct TPredictRequest {
    int Game = 0;
    int PredictType = ptStraight;
    int32_t PredictNum = 0;
    int RangeKind = prAutomatic;
    int32_t StartOrder = 0;
    int32_t EndOrder = 0;
    int32_t RecentOrder = 0;
};
// The steps of a whole prediction, in their order.
enum class TPredictStep {
    None,       // nothing failed
    Range,      // the range could not be resolved: nothing was predicted
    Scoring,    // the digits could not be scored (working tables, a missing earlier draw)
    Candidates, // the candidate list could not be made (memory)
};
struct TPredictResult {
    TRanking Ranking{};
    std::vector<std::string> Candidates;
    TPredictStep FailedStep = TPredictStep::None; // after a false return, the step that failed
};
// False after the warning of the step that failed, which Result.FailedStep names (the ranking and the
// candidates are then unspecified).
bool RunPrediction(const THistory& history, const TPredictRequest& Request, TPredictResult& Result);
