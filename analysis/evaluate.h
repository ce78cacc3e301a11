#pragma once
// Walk-forward evaluation of the proposals. For every stored draw d of a span, the whole prediction for
// draw d is made from the draws before it (the same RunPrediction as the prediction window and
// numlark-cli predict), the distinct tickets of its board are bought at a fixed price, and the draw's
// stored payout says what a hit won. Against it stands what random tickets of the same kind would have
// done, computed exactly: the chance of a hit per draw, the expected hits and winnings, and the
// probability of at least the observed number of hits.
//
// Only range rules that end at draw d - 1 are offered (the automatic range and the latest K draws), so
// nothing at or after draw d can reach the proposals for draw d.

#include "analysis/predict.h"
#include "history/history.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

inline constexpr int32_t DefaultTicketPrice = 200;
// Draws of the default span of the evaluation window.
inline constexpr int DefaultEvaluateDraws = 300;

struct TEvaluateRequest {
    int Game = 0;                 // 0 Numbers 3, 1 Numbers 4
    int PredictType = ptStraight; // ptStraight, ptBox or ptMini (Numbers 3 only)
    int RangeKind = prAutomatic;  // prAutomatic or prRecent
    int32_t RecentOrder = 30;     // K of prRecent
    int32_t FromOrder = 0;        // the span of predicted draws, both ends included
    int32_t ToOrder = 0;
    int32_t Price = DefaultTicketPrice; // yen per ticket
};

// One evaluated draw.
struct TEvaluatedDraw {
    int32_t Order = 0;
    int32_t Fig = 0;                // the winning number
    std::vector<std::string> Board; // the proposed numbers in the order the result board shows them
    int HitIndex = -1;              // the board entry that hit, -1 for a miss
    int Tickets = 0;                // distinct tickets bought
    int32_t Payout = -1;            // the draw's payout of the ticket kind, -1 when unknown
    int64_t Won = 0;                // the payout of a hit, -1 when it is unknown, 0 for a miss
    double Chance = 0;              // probability that random tickets of the same kind hit this draw
    int64_t Balance = 0;            // all winnings minus all costs up to this draw (unknown counted 0)
    double ExpectedBalance = 0;     // the same for random tickets
    double BalanceSigma = 0;        // standard deviation of the random tickets' balance
    bool Hit() const { return HitIndex >= 0; }
};

// The warnings of one kind (the same text up to the draw numbers in it).
struct TWarningCount {
    std::string Text;       // the first warning of the kind
    int32_t FirstOrder = 0; // the draw whose prediction gave it
    int Draws = 0;          // predictions that gave a warning of the kind
};

struct TEvaluation {
    TEvaluateRequest Request;
    std::vector<TEvaluatedDraw> Draws;   // in draw order
    int Skipped = 0;                     // stored draws of the span whose prediction failed
    std::vector<TWarningCount> Warnings; // in the order the kinds first appeared
    int64_t Tickets = 0;
    int64_t Cost = 0;
    int64_t Hits = 0;
    int64_t Won = 0;            // unknown payouts counted as 0
    int64_t UnknownPayouts = 0; // hits whose payout is unknown
    double ExpectedHits = 0;
    double PValue = 1;      // probability of at least Hits hits by chance (the upper tail)
    double PLower = 1;      // probability of at most Hits hits by chance (the lower tail)
    double ExpectedWon = 0; // over the draws whose payout is known

    // Won / Cost and ExpectedWon / Cost; 0 when nothing was bought.
    double Return() const { return Cost > 0 ? static_cast<double>(Won) / static_cast<double>(Cost) : 0.0; }
    double ExpectedReturn() const { return Cost > 0 ? ExpectedWon / static_cast<double>(Cost) : 0.0; }
};

enum class TEvaluateEnd { Complete, Cancelled, Failed };

// Called after each stored draw of the span with the draws treated so far and the draws of the span;
// returning false stops the evaluation.
using TEvaluateProgress = std::function<bool(int Done, int Total)>;

// Whether the request can be evaluated: a range rule of the two above, a type of the game, FROM <= TO
// and a price of at least 1 yen.
bool ValidEvaluateRequest(const TEvaluateRequest& Request);

// Evaluates the stored draws of Request's span. Warnings of the predictions are collected in Result, not
// shown. Complete: Result holds the whole span. Cancelled: Progress stopped it; Result holds the draws
// treated so far with their summary. Failed: after a warning, for a request that is not valid or when
// memory ran out.
TEvaluateEnd Evaluate(const THistory& History, const TEvaluateRequest& Request, TEvaluation& Result,
                      const TEvaluateProgress& Progress = {});

// The tickets of a board: Straight the distinct numbers; Box one ticket per set of digits (written in
// ascending digit order), none for a number whose digits are all equal; Mini the distinct last two
// digits.
std::vector<std::string> MakeTickets(int Game, int PredictType, const std::vector<std::string>& Board);
// The ticket that a winning number makes hit, in the form MakeTickets writes.
std::string WinningTicket(int Game, int PredictType, int32_t Fig);
// Probability that a ticket hits a uniformly random winning number: Straight 1/1000 (1/10000),
// Box arrangements/1000 (/10000), Mini 1/100.
double TicketChance(int Game, int PredictType, const std::string& Ticket);
// What a ticket would win if it hit the draw, from the draw's stored payout of the ticket kind: that
// payout for Straight and Mini; for Box the payout scaled from the winning number's arrangements to the
// ticket's (a Box payout is the Straight shared out over the arrangements). -1 when it is not known: an
// unknown payout, or a Box draw of one digit repeated, which has no Box prize.
double TicketWinnings(int Game, int PredictType, const std::string& Ticket, const TNumItem& Draw);
// The same for the prize of a payout index (TMoneyIndex): Straight, Set-Straight and Mini take the
// draw's payout as it stands; Box and Set-Box scale it from the winning number's arrangements to the
// ticket's. -1 when it is not known: an unknown payout, or, for Box, Set-Straight and Set-Box, a draw of
// one digit repeated, which has no such prize.
double PrizeWinnings(int Game, int PayoutIndex, const std::string& Ticket, const TNumItem& Draw);
// The payout index (TMoneyIndex) of a ticket kind.
int PayoutIndex(int PredictType);

// P(X >= AtLeast) for X the number of successes of independent trials with the given probabilities.
double PoissonBinomialTail(const std::vector<double>& Chances, int64_t AtLeast);
// P(X <= AtMost) for the same X: the lower tail, summed directly so that a tiny one keeps its digits.
double PoissonBinomialAtMost(const std::vector<double>& Chances, int64_t AtMost);

// The draws that Request's game, range rule and K can predict: draws d whose draws d - 1 and d - 2 are
// stored, with at least as many draws as the range needs up to draw d - 1. From and To become the span of
// the latest Count of them; false (nothing changed) when there is none.
bool DefaultEvaluateSpan(const THistory& History, const TEvaluateRequest& Request, int Count, int32_t& From,
                         int32_t& To);

// Replaces the list of Game in To by copies of the records of the list of Game in From (the records'
// Owner is To's list). Throws std::bad_alloc when memory runs out.
void CopyGameHistory(const THistory& From, int Game, THistory& To);
