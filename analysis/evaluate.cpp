#include "analysis/evaluate.h"

#include "history/messages.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <new>
#include <utility>

namespace {

inline int NormalGame(int Game) {
    return Game == 0 ? 0 : 1;
}
inline int DigitsOf(int Game) {
    return Game == 0 ? 3 : 4;
}
inline int KindOf(int Game) {
    return Game == 0 ? 3 : 4;
}

// Keeps the warnings of one prediction instead of showing them.
class TWarningRecorder : public TMessages {
public:
    void Warning(std::string_view text) override { Texts.emplace_back(text); }
    void Information(std::string_view) override {}
    void Error(std::string_view text) override { Texts.emplace_back(text); }
    TSaveAnswer AskSave(std::string_view) override { return TSaveAnswer::Cancel; }
    void Beep() override {}
    std::vector<std::string> Texts;
};

// The kind of a warning: its text with every run of digits replaced, so that "第41回の…" and "第97回の…"
// count together.
std::string KindKey(const std::string& text) {
    std::string key;
    bool inNumber = false;
    for (char ch : text) {
        const bool digit = ch >= '0' && ch <= '9';
        if (digit && !inNumber)
            key += '#';
        else if (!digit)
            key += ch;
        inNumber = digit;
    }
    return key;
}

void CountWarnings(std::vector<TWarningCount>& counts, std::vector<std::string>& keys,
                   const std::vector<std::string>& texts, int32_t order) {
    std::vector<std::string> seen; // a kind counts once per prediction
    for (const std::string& text : texts) {
        std::string key = KindKey(text);
        if (std::find(seen.begin(), seen.end(), key) != seen.end())
            continue;
        seen.push_back(key);
        const auto it = std::find(keys.begin(), keys.end(), key);
        if (it == keys.end()) {
            keys.push_back(std::move(key));
            counts.push_back(TWarningCount{text, order, 1});
        } else {
            ++counts[static_cast<size_t>(it - keys.begin())].Draws;
        }
    }
}

std::string Padded(int32_t Fig, int digits) {
    char text[16];
    std::snprintf(text, sizeof text, "%0*d", digits, static_cast<int>(Fig));
    return text;
}

// The ticket a proposed number buys; false when it buys none (a Box number of one digit repeated, for
// which there is no Box prize).
bool TicketOf(int Game, int PredictType, const std::string& number, std::string& ticket) {
    if (PredictType == ptMini) {
        if (number.size() < 2)
            return false;
        ticket = number.substr(number.size() - 2);
        return true;
    }
    ticket = number;
    if (PredictType == ptBox) {
        std::sort(ticket.begin(), ticket.end());
        if (ticket.size() == static_cast<size_t>(DigitsOf(Game)) && ticket.front() == ticket.back())
            return false;
    }
    return true;
}

bool Predictable(const TNumList& list, int i, int32_t needed) {
    if (i < 2 || i < needed)
        return false;
    const int64_t order = list[i]->Order;
    return list[i - 1]->Order == order - 1 && list[i - 2]->Order == order - 2;
}

} // namespace

bool ValidEvaluateRequest(const TEvaluateRequest& Request) {
    if (Request.Game != 0 && Request.Game != 1)
        return false;
    if (Request.RangeKind != prAutomatic && Request.RangeKind != prRecent)
        return false;
    if (Request.PredictType != ptStraight && Request.PredictType != ptBox &&
        !(Request.PredictType == ptMini && Request.Game == 0))
        return false;
    return Request.FromOrder <= Request.ToOrder && Request.Price >= 1;
}

double TicketWinnings(int Game, int PredictType, const std::string& Ticket, const TNumItem& Draw) {
    return PrizeWinnings(Game, PayoutIndex(PredictType), Ticket, Draw);
}

double PrizeWinnings(int Game, int PayoutIndex, const std::string& Ticket, const TNumItem& Draw) {
    if (PayoutIndex < mStraight || PayoutIndex > mMini)
        return -1;
    const int32_t payout = Draw.Money[static_cast<size_t>(PayoutIndex)];
    if (payout < 0)
        return -1;
    if (PayoutIndex == mStraight || PayoutIndex == mMini)
        return payout;
    // A draw of one digit repeated has no Box or Set prize (its payouts are 0): it says nothing about
    // the prize of other numbers.
    const int kind = KindOf(Game);
    const int drawn = CalcBoxCount(kind, Padded(Draw.Fig, DigitsOf(Game)));
    if (drawn <= 0)
        return -1;
    if (PayoutIndex == mSetS)
        return payout;
    // The stored Box payout belongs to the arrangements of the winning number; a ticket of other
    // arrangements can only hit a winning number of its own arrangements, which pays in proportion to
    // the Straight as the Box payouts do (Straight / arrangements): the payout scaled by the ratio of the
    // arrangements. The Set-Box payout is half the Box payout and scales the same way.
    const int bought = CalcBoxCount(kind, Ticket);
    if (bought <= 0)
        return -1;
    return static_cast<double>(payout) * drawn / bought;
}

int PayoutIndex(int PredictType) {
    switch (PredictType) {
    case ptBox:
        return mBox;
    case ptMini:
        return mMini;
    default:
        return mStraight;
    }
}

std::vector<std::string> MakeTickets(int Game, int PredictType, const std::vector<std::string>& Board) {
    std::vector<std::string> tickets;
    for (const std::string& number : Board) {
        std::string ticket;
        if (TicketOf(Game, PredictType, number, ticket) &&
            std::find(tickets.begin(), tickets.end(), ticket) == tickets.end())
            tickets.push_back(std::move(ticket));
    }
    return tickets;
}

std::string WinningTicket(int Game, int PredictType, int32_t Fig) {
    std::string number = Padded(Fig, DigitsOf(Game));
    if (PredictType == ptMini)
        return number.substr(number.size() - 2);
    if (PredictType == ptBox)
        std::sort(number.begin(), number.end());
    return number;
}

double TicketChance(int Game, int PredictType, const std::string& Ticket) {
    const double numbers = Game == 0 ? 1000.0 : 10000.0;
    switch (PredictType) {
    case ptMini:
        return 1.0 / 100.0;
    case ptBox: {
        const int arrangements = CalcBoxCount(KindOf(Game), Ticket);
        return arrangements > 0 ? arrangements / numbers : 0.0;
    }
    default:
        return 1.0 / numbers;
    }
}

// The distribution of the number of successes is built trial by trial: exact[j] is the probability of
// exactly j successes so far, for j below AtLeast, and tail that of at least AtLeast. Every entry is a
// sum of products of non-negative numbers, so no cancellation occurs: each entry carries a relative
// rounding error of at most about 2n machine epsilons (below 5e-12 for 10,000 trials), whether the tail
// is near 1 or tiny.
//
// Only the entries between lo and hi are kept: entries below Negligible at either end are dropped (their
// whole future contribution to the tail is at most their value). Over n trials this changes the result
// by less than n * (AtLeast + 1) * Negligible, below 1e-290 for 10,000 trials, and keeps the band of
// live entries to the few hundred counts around the mean that carry any probability, so the work is
// far below n * AtLeast even when AtLeast is large.
double PoissonBinomialTail(const std::vector<double>& Chances, int64_t AtLeast) {
    constexpr double Negligible = 1e-300;
    if (AtLeast <= 0)
        return 1.0;
    if (static_cast<uint64_t>(AtLeast) > Chances.size())
        return 0.0;
    const int k = static_cast<int>(AtLeast);
    std::vector<double> exact(static_cast<size_t>(k), 0.0);
    exact[0] = 1.0;
    int lo = 0, hi = 0;
    double tail = 0.0;
    for (double p : Chances) {
        p = std::clamp(p, 0.0, 1.0);
        const double miss = 1.0 - p;
        if (hi == k - 1)
            tail += exact[static_cast<size_t>(hi)] * p;
        const int top = std::min(hi + 1, k - 1);
        for (int j = top; j > lo; --j)
            exact[static_cast<size_t>(j)] =
                exact[static_cast<size_t>(j)] * miss + exact[static_cast<size_t>(j - 1)] * p;
        exact[static_cast<size_t>(lo)] *= miss;
        hi = top;
        while (hi > lo && exact[static_cast<size_t>(hi)] < Negligible)
            exact[static_cast<size_t>(hi--)] = 0.0;
        while (lo < hi && exact[static_cast<size_t>(lo)] < Negligible)
            exact[static_cast<size_t>(lo++)] = 0.0;
    }
    return std::min(tail, 1.0);
}

TEvaluateEnd Evaluate(const THistory& History, const TEvaluateRequest& Request, TEvaluation& Result,
                      const TEvaluateProgress& Progress) {
    Result = TEvaluation{};
    Result.Request = Request;
    if (!ValidEvaluateRequest(Request)) {
        Messages().Warning(HistoryText::Bug);
        return TEvaluateEnd::Failed;
    }
    const int g = NormalGame(Request.Game);
    const TNumList& list = History.ListOfGame(g);
    // The draws of the span in list order (draw order, as the lists are kept). In a list in draw order
    // they stand together, from the first draw not before FromOrder to the last not after ToOrder.
    auto inSpan = [&Request](const TNumItem* item) {
        return item->Order >= Request.FromOrder && item->Order <= Request.ToOrder;
    };
    const bool inDrawOrder = list.InDrawOrder();
    const int first = inDrawOrder ? list.SearchOrder(Request.FromOrder) : 0;
    auto spanEnds = [&](int i) { return inDrawOrder && list[i]->Order > Request.ToOrder; };
    int total = 0;
    for (int i = first; i < list.Count() && !spanEnds(i); ++i)
        total += inSpan(list[i]) ? 1 : 0;

    TPredictRequest predict;
    predict.Game = g;
    predict.PredictType = Request.PredictType;
    predict.RangeKind = Request.RangeKind;
    predict.RecentOrder = Request.RecentOrder;
    const int payoutIndex = PayoutIndex(Request.PredictType);
    TEvaluateEnd end = TEvaluateEnd::Complete;
    try {
        TWarningRecorder recorder;
        std::vector<std::string> kindKeys;
        std::vector<double> chances;
        chances.reserve(static_cast<size_t>(total));
        Result.Draws.reserve(static_cast<size_t>(total));
        double expectedBalance = 0, variance = 0;
        TPredictResult prediction;
        int done = 0;
        for (int i = first; i < list.Count() && !spanEnds(i); ++i) {
            const TNumItem* item = list[i];
            if (!inSpan(item))
                continue;
            predict.PredictNum = item->Order;
            recorder.Texts.clear();
            bool predicted = false;
            {
                TScopedMessages scope(recorder);
                predicted = RunPrediction(History, predict, prediction);
            }
            CountWarnings(Result.Warnings, kindKeys, recorder.Texts, item->Order);
            if (!predicted) {
                ++Result.Skipped;
            } else {
                TEvaluatedDraw draw;
                draw.Order = item->Order;
                draw.Fig = item->Fig;
                draw.Board = std::move(prediction.Candidates);
                std::sort(draw.Board.begin(), draw.Board.end());
                const std::vector<std::string> tickets = MakeTickets(g, Request.PredictType, draw.Board);
                const std::string winning = WinningTicket(g, Request.PredictType, item->Fig);
                draw.Tickets = static_cast<int>(tickets.size());
                // Random tickets: at most one of the distinct tickets can hit, so the chance of the draw
                // is the sum of theirs, and its winnings take the value of the ticket that hits.
                double expectedWon = 0, expectedSquare = 0;
                bool payoutKnown = true;
                for (const std::string& ticket : tickets) {
                    const double p = TicketChance(g, Request.PredictType, ticket);
                    const double w = TicketWinnings(g, Request.PredictType, ticket, *item);
                    draw.Chance += p;
                    if (w < 0)
                        payoutKnown = false;
                    expectedWon += p * w;
                    expectedSquare += p * w * w;
                }
                std::string ticket;
                for (size_t b = 0; b < draw.Board.size() && !draw.Hit(); ++b)
                    if (TicketOf(g, Request.PredictType, draw.Board[b], ticket) && ticket == winning)
                        draw.HitIndex = static_cast<int>(b);
                draw.Payout = item->Money[static_cast<size_t>(payoutIndex)];
                const int64_t cost = static_cast<int64_t>(draw.Tickets) * Request.Price;
                if (draw.Hit()) {
                    ++Result.Hits;
                    draw.Won = draw.Payout >= 0 ? draw.Payout : -1;
                    if (draw.Payout >= 0)
                        Result.Won += draw.Payout;
                    else
                        ++Result.UnknownPayouts;
                }
                Result.Tickets += draw.Tickets;
                Result.Cost += cost;
                Result.ExpectedHits += draw.Chance;
                expectedBalance -= static_cast<double>(cost);
                if (payoutKnown) {
                    Result.ExpectedWon += expectedWon;
                    expectedBalance += expectedWon;
                    variance += std::max(0.0, expectedSquare - expectedWon * expectedWon);
                }
                draw.Balance = Result.Won - Result.Cost;
                draw.ExpectedBalance = expectedBalance;
                draw.BalanceSigma = std::sqrt(variance);
                chances.push_back(draw.Chance);
                Result.Draws.push_back(std::move(draw));
            }
            if (Progress && !Progress(++done, total)) {
                end = TEvaluateEnd::Cancelled;
                break;
            }
        }
        Result.PValue = PoissonBinomialTail(chances, Result.Hits);
        Result.PLower = PoissonBinomialAtMost(chances, Result.Hits);
    } catch (const std::bad_alloc&) {
        Messages().Warning(PredictText::AllocFailed);
        return TEvaluateEnd::Failed;
    }
    return end;
}

double PoissonBinomialAtMost(const std::vector<double>& Chances, int64_t AtMost) {
    if (AtMost < 0)
        return 0.0;
    if (static_cast<uint64_t>(AtMost) >= Chances.size())
        return 1.0;
    // exact[j] = P(j successes so far) for j = 0..AtMost; what moves beyond AtMost leaves the sum. All
    // terms are positive, so there is no cancellation however small the result.
    const size_t m = static_cast<size_t>(AtMost);
    std::vector<double> exact(m + 1, 0.0);
    exact[0] = 1.0;
    size_t top = 0; // the highest count reached so far
    for (double p : Chances) {
        p = std::clamp(p, 0.0, 1.0);
        const double miss = 1.0 - p;
        if (top < m)
            ++top;
        for (size_t j = top; j > 0; --j)
            exact[j] = exact[j] * miss + exact[j - 1] * p;
        exact[0] *= miss;
    }
    double sum = 0.0;
    for (double e : exact)
        sum += e;
    return std::min(sum, 1.0);
}

bool DefaultEvaluateSpan(const THistory& History, const TEvaluateRequest& Request, int Count, int32_t& From,
                         int32_t& To) {
    const int g = NormalGame(Request.Game);
    const TNumList& list = History.ListOfGame(g);
    if (Request.RangeKind == prRecent && Request.RecentOrder < 1)
        return false;
    const int32_t needed =
        Request.RangeKind == prRecent ? Request.RecentOrder : (g == 0 ? AutoRangeDraws3 : AutoRangeDraws4);
    int found = 0;
    int32_t from = 0, to = 0;
    for (int i = list.Count() - 1; i >= 0 && found < Count; --i) {
        if (!Predictable(list, i, needed))
            continue;
        if (found == 0)
            to = list[i]->Order;
        from = list[i]->Order;
        ++found;
    }
    if (found == 0)
        return false;
    From = from;
    To = to;
    return true;
}

void CopyGameHistory(const THistory& From, int Game, THistory& To) {
    const TNumList& source = From.ListOfGame(Game);
    TNumList& target = To.ListOfGame(Game);
    target.Clear();
    target.SetCapacity(source.Count());
    for (int i = 0; i < source.Count(); ++i)
        target.Append(*source[i]);
}
