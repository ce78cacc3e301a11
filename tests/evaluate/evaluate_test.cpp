// The walk-forward evaluation: tickets, hits and payouts per draw on a hand-checked history, skipped
// draws and their warning kinds, the exact chance figures, the Poisson-binomial tail, the absence of
// look-ahead, cancelling, refused requests, the default span and the copy of a history.

#include "analysis/evaluate.h"
#include "evaluation_history.h"
#include "support/history_fixture.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <ostream>
#include <random>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

void Store(THistory& h, int kind, int32_t order, int32_t fig, const std::array<int32_t, 5>& money) {
    ASSERT_TRUE(StoreDraw(h, kind, order, fig, money));
}

// The history of evaluation_history.h, evaluated with the latest-1-draw rule.
class FixtureHistory : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(AddEvaluationHistory(h)); }

    TEvaluation Run(int type, int32_t from, int32_t to, int32_t price = 200) {
        TEvaluateRequest r;
        r.Game = 0;
        r.PredictType = type;
        r.RangeKind = prRecent;
        r.RecentOrder = 1;
        r.FromOrder = from;
        r.ToOrder = to;
        r.Price = price;
        TEvaluation e;
        EXPECT_EQ(Evaluate(h, r, e), TEvaluateEnd::Complete);
        return e;
    }

    THistory h;
    TRecordingMessages rec;
};

const Strings TableBoard = {"001", "012", "013", "023", "112", "123", "124", "134", "220", "715"};
const Strings MiniBoard = {"*01", "*12", "*13", "*15", "*20", "*23", "*24", "*34"};

struct DrawCase {
    const char* name;
    int type;
    int32_t order;
    Strings board;
    int tickets;
    int hitIndex;
    int32_t payout;
    int64_t won;
    double chance;
};

void PrintTo(const DrawCase& c, std::ostream* os) {
    *os << c.name;
}

class OneDraw : public FixtureHistory, public ::testing::WithParamInterface<DrawCase> {};

TEST_P(OneDraw, TicketsHitAndPayout) {
    const DrawCase& c = GetParam();
    const TEvaluation e = Run(c.type, c.order, c.order);
    ASSERT_EQ(e.Draws.size(), 1u);
    const TEvaluatedDraw& d = e.Draws[0];
    EXPECT_EQ(d.Order, c.order);
    EXPECT_EQ(d.Board, c.board);
    EXPECT_EQ(d.Tickets, c.tickets);
    EXPECT_EQ(d.HitIndex, c.hitIndex);
    EXPECT_EQ(d.Payout, c.payout);
    EXPECT_EQ(d.Won, c.won);
    EXPECT_DOUBLE_EQ(d.Chance, c.chance);
    EXPECT_EQ(e.Hits, c.hitIndex >= 0 ? 1 : 0);
    EXPECT_EQ(e.UnknownPayouts, c.won < 0 ? 1 : 0);
    EXPECT_EQ(e.Won, c.won > 0 ? c.won : 0);
    EXPECT_EQ(e.Cost, c.tickets * 200);
    EXPECT_EQ(d.Balance, e.Won - e.Cost);
    EXPECT_EQ(e.Skipped, 0);
    EXPECT_TRUE(rec.messages.empty());
}

// Box chances: 001, 112 and 022 have 3 arrangements, the other seven 6: 51 / 1000.
INSTANTIATE_TEST_SUITE_P(
    Evaluate, OneDraw,
    ::testing::Values(DrawCase{"straight_hit", ptStraight, 3, TableBoard, 10, 1, 91000, 91000, 0.01},
                      DrawCase{"straight_miss", ptStraight, 5, TableBoard, 10, -1, 88000, 0, 0.01},
                      DrawCase{"straight_unknown_payout", ptStraight, 7, TableBoard, 10, 9, -1, -1, 0.01},
                      DrawCase{"box_hit_other_order", ptBox, 3, TableBoard, 10, 1, 15100, 15100, 0.051},
                      DrawCase{"box_triple_drawn_is_a_miss", ptBox, 4, TableBoard, 10, -1, 0, 0, 0.051},
                      DrawCase{"box_miss", ptBox, 6, TableBoard, 10, -1, 10000, 0, 0.051},
                      DrawCase{"box_unknown_payout", ptBox, 7, TableBoard, 10, 9, -1, -1, 0.051},
                      DrawCase{"box_pair_hit", ptBox, 11, TableBoard, 10, 0, 20000, 20000, 0.051},
                      DrawCase{"mini_hit", ptMini, 3, MiniBoard, 8, 1, 9100, 9100, 0.08},
                      DrawCase{"mini_miss", ptMini, 5, MiniBoard, 8, -1, 8800, 0, 0.08},
                      DrawCase{"mini_unknown_payout", ptMini, 7, MiniBoard, 8, 3, -1, -1, 0.08},
                      DrawCase{"mini_leading_zero", ptMini, 11, MiniBoard, 8, 0, 6000, 6000, 0.08}),
    [](const ::testing::TestParamInfo<DrawCase>& info) { return std::string(info.param.name); });

// Draws 9 and 13 follow a missing draw (the range cannot end there), draws 10 and 14 have the draw two
// back missing. Both kinds are counted once each, whatever the draw number in the text.
TEST_F(FixtureHistory, SkippedDrawsAndTheirWarningKinds) {
    const TEvaluation e = Run(ptBox, 3, 15);
    std::vector<int32_t> orders;
    for (const TEvaluatedDraw& d : e.Draws)
        orders.push_back(d.Order);
    EXPECT_EQ(orders, (std::vector<int32_t>{3, 4, 5, 6, 7, 11, 15}));
    EXPECT_EQ(e.Skipped, 4);
    ASSERT_EQ(e.Warnings.size(), 2u);
    EXPECT_EQ(e.Warnings[0].Text, HistoryText::BadRange);
    EXPECT_EQ(e.Warnings[0].FirstOrder, 9);
    EXPECT_EQ(e.Warnings[0].Draws, 2);
    EXPECT_EQ(e.Warnings[1].Text, "第8回の当選データが見つかりません");
    EXPECT_EQ(e.Warnings[1].FirstOrder, 10);
    EXPECT_EQ(e.Warnings[1].Draws, 2);
    // Collected, never shown.
    EXPECT_TRUE(rec.messages.empty());
    // 220 is bought as the Box ticket 022.
    EXPECT_EQ(e.Draws.back().HitIndex, 8);
    EXPECT_EQ(e.Hits, 4);

    // A span of stored draws that are all skipped, and a span with no stored draw.
    EXPECT_TRUE(Run(ptBox, 9, 10).Draws.empty());
    EXPECT_EQ(Run(ptBox, 9, 10).Skipped, 2);
    EXPECT_EQ(Run(ptBox, 8, 8).Skipped, 0);
    EXPECT_TRUE(Run(ptBox, 16, 100).Draws.empty());
}

// Box over draws 3-7: five draws, each with the chance q = 51 / 1000 (seven tickets of 6 arrangements,
// three of 3); hits on draws 3 (payout 15,100) and 7 (payout unknown).
//   expected hits   5 x 0.051 = 0.255
//   p-value         P(X >= 2) = 1 - 0.949^5 - 5 x 0.051 x 0.949^4
//                             = 1 - 0.769716970979749 - 0.206825951106255 = 0.023457077913996
// A ticket of a arrangements hits with a / 1000 and then wins the draw's Box payout B scaled from the
// winning number's arrangements b to its own: B b / a. Each ticket adds b B / 1000 to the expectation
// and (b B)^2 / (1000 a) to the mean square.
//   draw 3 (012, b 6, B 15,100)   E = 10 x 6 x 15100 / 1000 = 906
//                                 E[X^2] = 90600^2 / 1000 x (7/6 + 3/3) = 17,784,780, var 16,963,944
//   draw 4 (888)                  no Box prize: nothing known of the others, left out
//   draw 5 (456, b 6, B 14,600)   E = 876, E[X^2] = 16,626,480, var 15,859,104
//   draw 6 (699, b 3, B 10,000)   E = 300, E[X^2] = 1,950,000, var 1,860,000
//   draw 7                        payout unknown, left out
//   expected won    906 + 876 + 300 = 2082, return 0.2082
//   balance         13,100  11,100  9,100  7,100  5,100
//   expected        906 - 2000 = -1094, -3094, -4218, -5918, -7918
//   sigma           sqrt(16,963,944) after draw 3, sqrt(34,683,048) after draw 7
TEST_F(FixtureHistory, BoxChanceFiguresByHand) {
    const TEvaluation e = Run(ptBox, 3, 7);
    ASSERT_EQ(e.Draws.size(), 5u);
    EXPECT_EQ(e.Tickets, 50);
    EXPECT_EQ(e.Cost, 10000);
    EXPECT_EQ(e.Hits, 2);
    EXPECT_EQ(e.Won, 15100);
    EXPECT_EQ(e.UnknownPayouts, 1);
    EXPECT_NEAR(e.ExpectedHits, 0.255, 1e-12);
    EXPECT_NEAR(e.PValue, 0.023457077913996, 1e-14);
    // P(X <= 2) = P(X = 0) + P(X = 1) + 10 x 0.051^2 x 0.949^3
    EXPECT_NEAR(e.PLower, 0.769716970979749 + 0.206825951106255 + 10 * 0.051 * 0.051 * std::pow(0.949, 3),
                1e-14);
    EXPECT_NEAR(e.ExpectedWon, 2082, 1e-9);
    EXPECT_NEAR(e.Return(), 1.51, 1e-12);
    EXPECT_NEAR(e.ExpectedReturn(), 0.2082, 1e-12);
    const std::vector<int64_t> balance = {13100, 11100, 9100, 7100, 5100};
    const std::vector<double> expected = {-1094, -3094, -4218, -5918, -7918};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(e.Draws[i].Balance, balance[i]) << i;
        EXPECT_NEAR(e.Draws[i].ExpectedBalance, expected[i], 1e-9) << i;
    }
    EXPECT_NEAR(e.Draws[0].BalanceSigma, std::sqrt(16963944.0), 1e-6);
    EXPECT_NEAR(e.Draws[1].BalanceSigma, std::sqrt(16963944.0), 1e-6);
    EXPECT_NEAR(e.Draws[4].BalanceSigma, std::sqrt(34683048.0), 1e-6);

    // The price scales the cost, not the winnings.
    const TEvaluation cheap = Run(ptBox, 3, 7, 100);
    EXPECT_EQ(cheap.Cost, 5000);
    EXPECT_NEAR(cheap.Return(), 3.02, 1e-12);
    EXPECT_EQ(cheap.Draws[4].Balance, 10100);
}

// Straight over draws 3-7: q = 10 / 1000 for every draw, every hit wins the draw's Straight payout;
// hits on draws 3 (91,000) and 7 (unknown).
//   p-value         1 - 0.99^5 - 5 x 0.01 x 0.99^4 = 1 - 0.9509900499 - 0.0480298005 = 0.0009801496
//   expected won    0.01 x (91000 + 600000 + 88000 + 30000) = 8090
//   variance        0.01 x 0.99 x (91000^2 + 600000^2 + 88000^2 + 30000^2) = 3,731,557,500
TEST_F(FixtureHistory, StraightChanceFiguresByHand) {
    const TEvaluation e = Run(ptStraight, 3, 7);
    ASSERT_EQ(e.Draws.size(), 5u);
    EXPECT_EQ(e.Hits, 2);
    EXPECT_EQ(e.Won, 91000);
    EXPECT_NEAR(e.ExpectedHits, 0.05, 1e-12);
    EXPECT_NEAR(e.PValue, 0.0009801496, 1e-13);
    EXPECT_NEAR(e.ExpectedWon, 8090, 1e-9);
    EXPECT_NEAR(e.Draws[4].ExpectedBalance, 8090 - 10000, 1e-9);
    EXPECT_NEAR(e.Draws[4].BalanceSigma, std::sqrt(3731557500.0), 1e-6);
}

TEST_F(FixtureHistory, CancelKeepsTheDrawsTreated) {
    TEvaluateRequest r;
    r.PredictType = ptBox;
    r.RangeKind = prRecent;
    r.RecentOrder = 1;
    r.FromOrder = 3;
    r.ToOrder = 15;
    std::vector<std::pair<int, int>> calls;
    TEvaluation e;
    EXPECT_EQ(Evaluate(h, r, e,
                       [&](int done, int total) {
                           calls.emplace_back(done, total);
                           return done < 2;
                       }),
              TEvaluateEnd::Cancelled);
    EXPECT_EQ(calls, (std::vector<std::pair<int, int>>{{1, 11}, {2, 11}}));
    ASSERT_EQ(e.Draws.size(), 2u);
    EXPECT_EQ(e.Hits, 1);
    EXPECT_EQ(e.Cost, 4000);
    EXPECT_NEAR(e.PValue, 1 - 0.949 * 0.949, 1e-12);
}

struct BadRequest {
    const char* name;
    TEvaluateRequest request;
};

void PrintTo(const BadRequest& c, std::ostream* os) {
    *os << c.name;
}

class RefusedRequest : public FixtureHistory, public ::testing::WithParamInterface<BadRequest> {};

TEST_P(RefusedRequest, FailsWithTheWarning) {
    TEvaluation e;
    EXPECT_FALSE(ValidEvaluateRequest(GetParam().request));
    EXPECT_EQ(Evaluate(h, GetParam().request, e), TEvaluateEnd::Failed);
    EXPECT_EQ(rec.warnings(), Strings{HistoryText::Bug});
    EXPECT_TRUE(e.Draws.empty());
}

TEvaluateRequest Request(int game, int type, int range, int32_t from, int32_t to, int32_t price) {
    TEvaluateRequest r;
    r.Game = game;
    r.PredictType = type;
    r.RangeKind = range;
    r.FromOrder = from;
    r.ToOrder = to;
    r.Price = price;
    return r;
}

INSTANTIATE_TEST_SUITE_P(
    Evaluate, RefusedRequest,
    ::testing::Values(BadRequest{"mini_for_numbers4", Request(1, ptMini, prAutomatic, 1, 10, 200)},
                      BadRequest{"from_after_to", Request(0, ptBox, prAutomatic, 11, 10, 200)},
                      BadRequest{"price_zero", Request(0, ptBox, prAutomatic, 1, 10, 0)},
                      BadRequest{"draw_number_range", Request(0, ptBox, prOrders, 1, 10, 200)},
                      BadRequest{"no_such_type", Request(0, 3, prAutomatic, 1, 10, 200)}),
    [](const ::testing::TestParamInfo<BadRequest>& info) { return std::string(info.param.name); });

struct TicketCase {
    const char* name;
    int game;
    int type;
    Strings board;
    Strings tickets;
};

void PrintTo(const TicketCase& c, std::ostream* os) {
    *os << c.name;
}

class Tickets : public ::testing::TestWithParam<TicketCase> {};

TEST_P(Tickets, DistinctTicketsOfABoard) {
    EXPECT_EQ(MakeTickets(GetParam().game, GetParam().type, GetParam().board), GetParam().tickets);
}

INSTANTIATE_TEST_SUITE_P(
    Evaluate, Tickets,
    ::testing::Values(TicketCase{"straight_repeat", 0, ptStraight, {"123", "321", "123"}, {"123", "321"}},
                      TicketCase{"box_arrangements_are_one_ticket", 0, ptBox, {"321", "123", "213"}, {"123"}},
                      TicketCase{"box_triple_not_bought", 0, ptBox, {"777", "707"}, {"077"}},
                      TicketCase{"box4_quadruple_not_bought", 1, ptBox, {"1111", "1112"}, {"1112"}},
                      TicketCase{"mini_duplicates_merged", 0, ptMini, {"*12", "*12", "*34"}, {"12", "34"}}),
    [](const ::testing::TestParamInfo<TicketCase>& info) { return std::string(info.param.name); });

TEST(Evaluate, TicketChances) {
    EXPECT_DOUBLE_EQ(TicketChance(0, ptStraight, "123"), 0.001);
    EXPECT_DOUBLE_EQ(TicketChance(1, ptStraight, "1234"), 0.0001);
    EXPECT_DOUBLE_EQ(TicketChance(0, ptBox, "123"), 0.006);
    EXPECT_DOUBLE_EQ(TicketChance(0, ptBox, "112"), 0.003);
    EXPECT_DOUBLE_EQ(TicketChance(1, ptBox, "1234"), 0.0024);
    EXPECT_DOUBLE_EQ(TicketChance(1, ptBox, "1123"), 0.0012);
    EXPECT_DOUBLE_EQ(TicketChance(1, ptBox, "1122"), 0.0006);
    EXPECT_DOUBLE_EQ(TicketChance(1, ptBox, "1112"), 0.0004);
    EXPECT_DOUBLE_EQ(TicketChance(0, ptMini, "12"), 0.01);
    EXPECT_EQ(WinningTicket(0, ptStraight, 7), "007");
    EXPECT_EQ(WinningTicket(1, ptBox, 4301), "0134");
    EXPECT_EQ(WinningTicket(0, ptMini, 5), "05");
}

TEST(Evaluate, TicketWinnings) {
    THistory h;
    auto draw = [&h](int kind, int32_t fig, const std::array<int32_t, 5>& money) {
        auto item = std::make_unique<TNumItem>();
        EXPECT_TRUE(item->SetData(h, kind, 1, fig, money));
        return item;
    };
    // 123 paid 15,000 for its 6 arrangements: a ticket of 3 arrangements would have won twice that.
    const auto six = draw(3, 123, {90000, 15000, 52500, 7500, 9000});
    EXPECT_DOUBLE_EQ(TicketWinnings(0, ptBox, "123", *six), 15000);
    EXPECT_DOUBLE_EQ(TicketWinnings(0, ptBox, "112", *six), 30000);
    EXPECT_DOUBLE_EQ(TicketWinnings(0, ptStraight, "456", *six), 90000);
    EXPECT_DOUBLE_EQ(TicketWinnings(0, ptMini, "45", *six), 9000);
    const auto three = draw(3, 112, {90000, 30000, 60000, 15000, 9000});
    EXPECT_DOUBLE_EQ(TicketWinnings(0, ptBox, "123", *three), 15000);
    // Numbers 4: 1123 (12 arrangements) paid 75,000; a ticket of 24 would have won 37,500.
    const auto four = draw(4, 1123, {900000, 75000, 487500, 37500, -1});
    EXPECT_DOUBLE_EQ(TicketWinnings(1, ptBox, "1234", *four), 37500);
    EXPECT_DOUBLE_EQ(TicketWinnings(1, ptBox, "1112", *four), 225000);
    // Nothing is known without a payout, nor from a draw without a Box prize.
    const auto unknown = draw(3, 123, {-1, -1, -1, -1, -1});
    EXPECT_EQ(TicketWinnings(0, ptBox, "123", *unknown), -1);
    EXPECT_EQ(TicketWinnings(0, ptStraight, "123", *unknown), -1);
    const auto triple = draw(3, 777, {600000, 0, 0, 0, 60000});
    EXPECT_EQ(TicketWinnings(0, ptBox, "123", *triple), -1);
}

TEST(PoissonBinomial, SmallCasesByHand) {
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({0.5, 0.25}, 0), 1.0);
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({0.5, 0.25}, 1), 0.625);
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({0.5, 0.25}, 2), 0.125);
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({0.5, 0.25}, 3), 0.0);
    // 0.1 x 0.2 x 0.7 + 0.1 x 0.8 x 0.3 + 0.9 x 0.2 x 0.3 + 0.1 x 0.2 x 0.3 = 0.098
    EXPECT_NEAR(PoissonBinomialTail({0.1, 0.2, 0.3}, 2), 0.098, 1e-15);
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({}, 0), 1.0);
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({}, 1), 0.0);
    EXPECT_DOUBLE_EQ(PoissonBinomialTail({1.0, 1.0}, 2), 1.0);
}

TEST(PoissonBinomial, LowerTailByHandAndAgainstTheUpper) {
    EXPECT_DOUBLE_EQ(PoissonBinomialAtMost({0.5, 0.25}, -1), 0.0);
    EXPECT_DOUBLE_EQ(PoissonBinomialAtMost({0.5, 0.25}, 0), 0.375);
    EXPECT_DOUBLE_EQ(PoissonBinomialAtMost({0.5, 0.25}, 1), 0.875);
    EXPECT_DOUBLE_EQ(PoissonBinomialAtMost({0.5, 0.25}, 2), 1.0);
    EXPECT_DOUBLE_EQ(PoissonBinomialAtMost({}, 0), 1.0);
    EXPECT_DOUBLE_EQ(PoissonBinomialAtMost({1.0, 1.0}, 1), 0.0);
    // The two tails of a count meet at its own probability: P(X <= k) + P(X >= k) = 1 + P(X = k).
    const std::vector<double> chances = {0.1, 0.2, 0.3, 0.05, 0.5};
    for (int k = 0; k <= 5; ++k)
        EXPECT_NEAR(PoissonBinomialAtMost(chances, k - 1) + PoissonBinomialTail(chances, k), 1.0, 1e-15) << k;
}

// Equal chances make a binomial tail, summed here term by term from logarithms.
double BinomialTail(int n, double p, int k) {
    double sum = 0;
    for (int j = k; j <= n; ++j)
        sum += std::exp(std::lgamma(n + 1.0) - std::lgamma(j + 1.0) - std::lgamma(n - j + 1.0) +
                        j * std::log(p) + (n - j) * std::log1p(-p));
    return sum;
}

TEST(PoissonBinomial, RelativePrecisionFromNearOneToTiny) {
    struct Case {
        int n;
        double p;
        int k;
    };
    // 10,000 Straight draws of ten tickets (mean 100): tails of about 1, 0.47, 3e-13 and 1e-181; and
    // 200 draws with a tail of about 2e-101.
    for (const Case c : {Case{10000, 0.01, 60}, Case{10000, 0.01, 101}, Case{10000, 0.01, 180},
                         Case{10000, 0.01, 500}, Case{200, 0.05, 120}}) {
        const double expected = BinomialTail(c.n, c.p, c.k);
        const double tail = PoissonBinomialTail(std::vector<double>(static_cast<size_t>(c.n), c.p), c.k);
        EXPECT_GT(expected, 0.0);
        EXPECT_NEAR(tail / expected, 1.0, 1e-9) << c.n << " " << c.p << " " << c.k << " " << expected;
    }
}

// The lower tail keeps its relative precision when it is tiny: 10,000 Straight draws of ten tickets
// (mean 100) with 40, 70 and 100 hits.
TEST(PoissonBinomial, LowerTailRelativePrecision) {
    for (const int k : {40, 70, 100}) {
        double expected = 0;
        for (int j = 0; j <= k; ++j)
            expected +=
                std::exp(std::lgamma(10001.0) - std::lgamma(j + 1.0) - std::lgamma(10000.0 - j + 1.0) +
                         j * std::log(0.01) + (10000 - j) * std::log1p(-0.01));
        const double lower = PoissonBinomialAtMost(std::vector<double>(10000, 0.01), k);
        EXPECT_GT(expected, 0.0);
        EXPECT_NEAR(lower / expected, 1.0, 1e-9) << k << " " << expected;
    }
}

// The proposals for draw d depend on nothing at or after draw d: every record from d on is replaced by
// another winning number and payout, one is deleted and more are added after the last, and the board
// for d stays the same.
struct LookAheadCase {
    const char* name;
    int game;
    int type;
    int range;
};

void PrintTo(const LookAheadCase& c, std::ostream* os) {
    *os << c.name;
}

class NoLookAhead : public ::testing::TestWithParam<LookAheadCase> {};

TEST_P(NoLookAhead, LaterRecordsLeaveTheBoardUnchanged) {
    const LookAheadCase& c = GetParam();
    const int kind = c.game == 0 ? 3 : 4;
    const int32_t numbers = c.game == 0 ? 1000 : 10000;
    std::mt19937 rng(1234u + static_cast<unsigned>(c.game * 10 + c.type * 3 + c.range));
    std::vector<int32_t> figs(300);
    for (int32_t& f : figs)
        f = static_cast<int32_t>(rng() % static_cast<uint32_t>(numbers));
    auto build = [&](THistory& h, int32_t changedFrom) {
        for (int32_t order = 1; order <= 300; ++order) {
            if (order == changedFrom + 7)
                continue; // deleted
            int32_t fig = figs[static_cast<size_t>(order - 1)];
            int32_t straight = 90000;
            if (order >= changedFrom) {
                fig = (fig * 7 + 3 + order) % numbers;
                straight = -1;
            }
            Store(h, kind, order, fig, {straight, -1, -1, -1, -1});
        }
        if (changedFrom <= 300)
            for (int32_t order = 301; order <= 320; ++order)
                Store(h, kind, order, (order * 37) % numbers, {1000, -1, -1, -1, -1});
    };
    THistory original;
    build(original, 1000);
    TEvaluateRequest r;
    r.Game = c.game;
    r.PredictType = c.type;
    r.RangeKind = c.range;
    r.RecentOrder = 45;
    for (int32_t d : {90, 150, 222, 299, 300}) {
        r.FromOrder = r.ToOrder = d;
        THistory changed;
        build(changed, d);
        TEvaluation before, after;
        ASSERT_EQ(Evaluate(original, r, before), TEvaluateEnd::Complete);
        ASSERT_EQ(Evaluate(changed, r, after), TEvaluateEnd::Complete);
        ASSERT_EQ(before.Draws.size(), 1u) << d;
        ASSERT_EQ(after.Draws.size(), 1u) << d;
        EXPECT_FALSE(before.Draws[0].Board.empty());
        EXPECT_EQ(before.Draws[0].Board, after.Draws[0].Board) << d;
        EXPECT_DOUBLE_EQ(before.Draws[0].Chance, after.Draws[0].Chance) << d;
    }
}

INSTANTIATE_TEST_SUITE_P(Evaluate, NoLookAhead,
                         ::testing::Values(LookAheadCase{"n3_straight_auto", 0, ptStraight, prAutomatic},
                                           LookAheadCase{"n3_box_recent", 0, ptBox, prRecent},
                                           LookAheadCase{"n3_mini_auto", 0, ptMini, prAutomatic},
                                           LookAheadCase{"n4_straight_recent", 1, ptStraight, prRecent},
                                           LookAheadCase{"n4_box_auto", 1, ptBox, prAutomatic}),
                         [](const ::testing::TestParamInfo<LookAheadCase>& info) {
                             return std::string(info.param.name);
                         });

TEST(Evaluate, DefaultSpanIsTheLatestPredictableDraws) {
    THistory h;
    for (int32_t order = 1; order <= 400; ++order)
        if (order != 350)
            Store(h, 3, order, order % 1000, {-1, -1, -1, -1, -1});
    TEvaluateRequest r;
    int32_t from = 0, to = 0;
    // Automatic: the first predictable draw is 81; 351 and 352 miss a draw before them. The latest 300
    // are 353-400 (48) and 98-349 (252).
    ASSERT_TRUE(DefaultEvaluateSpan(h, r, 300, from, to));
    EXPECT_EQ(from, 98);
    EXPECT_EQ(to, 400);
    ASSERT_TRUE(DefaultEvaluateSpan(h, r, 1000, from, to));
    EXPECT_EQ(from, 81);
    r.RangeKind = prRecent;
    r.RecentOrder = 1;
    ASSERT_TRUE(DefaultEvaluateSpan(h, r, 1000, from, to));
    EXPECT_EQ(from, 3);
    r.RecentOrder = 500;
    from = to = -5;
    EXPECT_FALSE(DefaultEvaluateSpan(h, r, 300, from, to));
    EXPECT_EQ(from, -5);
    r.Game = 1;
    r.RangeKind = prAutomatic;
    EXPECT_FALSE(DefaultEvaluateSpan(h, r, 300, from, to));

    // Every draw of the default span can indeed be predicted.
    r = TEvaluateRequest{};
    ASSERT_TRUE(DefaultEvaluateSpan(h, r, 300, from, to));
    r.FromOrder = from;
    r.ToOrder = to;
    TRecordingMessages rec;
    TEvaluation e;
    ASSERT_EQ(Evaluate(h, r, e), TEvaluateEnd::Complete);
    EXPECT_EQ(e.Draws.size(), 300u);
    EXPECT_EQ(e.Skipped, 2);
}

TEST(Evaluate, CopyOfOneGame) {
    THistory from, to;
    Store(from, 3, 5, 123, {90000, -1, -1, -1, -1});
    Store(from, 3, 6, 456, {-1, -1, -1, -1, -1});
    Store(to, 3, 1, 111, {-1, -1, -1, -1, -1});
    Store(to, 4, 1, 1111, {-1, -1, -1, -1, -1});
    CopyGameHistory(from, 0, to);
    ASSERT_EQ(to.NumList3.Count(), 2);
    EXPECT_EQ(to.NumList3[0]->Order, 5);
    EXPECT_EQ(to.NumList3[0]->Money, from.NumList3[0]->Money);
    EXPECT_EQ(to.NumList3[1]->Fig, 456);
    EXPECT_EQ(to.NumList3[1]->Owner, &to.NumList3);
    EXPECT_NE(to.NumList3[1], from.NumList3[1]);
    EXPECT_EQ(to.NumList4.Count(), 1);
}

} // namespace
