#include "analysis/ticket_totals.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

constexpr int32_t U = -1;
using T = TTicketType;

void Store(THistory& h, int kind, int32_t order, int32_t fig, const std::array<int32_t, 5>& money) {
    auto item = std::make_unique<TNumItem>();
    ASSERT_TRUE(item->SetData(h, kind, order, fig, money));
    ASSERT_GE(AddToList(std::move(item)), 0);
}

// Numbers 3 draw 10: 123 (six arrangements); draw 11: 777 (no Box or Set prize); draw 12: nothing known.
// Numbers 4 draw 10: 1123 (twelve arrangements).
class TicketTotals : public ::testing::Test {
protected:
    void SetUp() override {
        Store(h, 3, 10, 123, {90000, 15000, 52500, 7500, 9000});
        Store(h, 3, 11, 777, {600000, 0, 0, 0, 60000});
        Store(h, 3, 12, 456, {U, U, U, U, U});
        Store(h, 4, 10, 1123, {900000, 75000, 487500, 37500, U});
    }
    const TNumItem& Draw(int kind, int32_t order) {
        return *TicketDraw(h, {order, kind, T::Straight, "", 1});
    }
    THistory h;
};

struct TExpectationCase {
    const char* name;
    TTicket ticket;
    double expected; // -1: the draw does not tell
};

void PrintTo(const TExpectationCase& c, std::ostream* os) {
    *os << c.name;
}

class TicketExpectation : public TicketTotals, public ::testing::WithParamInterface<TExpectationCase> {};

TEST_P(TicketExpectation, ByTheChanceRulesOfTheEvaluation) {
    const TExpectationCase& c = GetParam();
    EXPECT_DOUBLE_EQ(ExpectedTicketWinnings(c.ticket, Draw(c.ticket.Kind, c.ticket.Order)), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketExpectation,
    ::testing::Values(
        // 1/1000 x 90,000 x 2 units.
        TExpectationCase{"straight", {10, 3, T::Straight, "456", 2}, 180},
        // 6/1000 x 15,000; a ticket of three arrangements: 3/1000 x 30,000.
        TExpectationCase{"box_six", {10, 3, T::Box, "456", 1}, 90},
        TExpectationCase{"box_three", {10, 3, T::Box, "112", 1}, 90},
        // 1/1000 x 52,500 + 5/1000 x 7,500.
        TExpectationCase{"set_six", {10, 3, T::Set, "456", 1}, 90},
        // 1/1000 x 52,500 + 2/1000 x 15,000 (the Set-Box payout scaled to three arrangements).
        TExpectationCase{"set_three", {10, 3, T::Set, "112", 1}, 82.5},
        // 1/100 x 9,000.
        TExpectationCase{"mini", {10, 3, T::Mini, "45", 1}, 90},
        // Numbers 4: 1/10000 x 487,500 + 23/10000 x 18,750.
        TExpectationCase{"n4_set_24", {10, 4, T::Set, "1234", 1}, 48.75 + 43.125},
        TExpectationCase{"n4_box_4", {10, 4, T::Box, "1112", 1}, 4.0 / 10000 * 225000},
        // 777 has no Box or Set prize: it says nothing of theirs; its Straight and Mini do count.
        TExpectationCase{"box_on_triple", {11, 3, T::Box, "123", 1}, -1},
        TExpectationCase{"set_on_triple", {11, 3, T::Set, "123", 1}, -1},
        TExpectationCase{"straight_on_triple", {11, 3, T::Straight, "123", 1}, 600},
        TExpectationCase{"unknown_payouts", {12, 3, T::Straight, "123", 1}, -1},
        TExpectationCase{"unknown_set", {12, 3, T::Set, "123", 1}, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TicketTotals, SumOverTheStoredDraws) {
    const std::vector<TTicket> tickets = {
        {10, 3, T::Box, "321", 2},       // hit: 2 x 15,000
        {10, 3, T::Set, "213", 1},       // Set-Box hit: 7,500
        {10, 3, T::Straight, "124", 1},  // miss
        {12, 3, T::Straight, "456", 3},  // hit of unknown amount
        {13, 3, T::Straight, "123", 5},  // pending: no cost
        {10, 4, T::Straight, "1123", 1}, // hit: 900,000
    };
    TTicketTotals t = SumTickets(h, tickets);
    EXPECT_EQ(t.Tickets, 6);
    EXPECT_EQ(t.Units, 13);
    EXPECT_EQ(t.Pending, 1);
    EXPECT_EQ(t.Cost, 200 * 8);
    EXPECT_EQ(t.Hits, 4);
    EXPECT_EQ(t.Won, 30000 + 7500 + 900000);
    EXPECT_EQ(t.UnknownPayouts, 1);
    EXPECT_EQ(t.Balance(), 937500 - 1600);
    EXPECT_DOUBLE_EQ(t.Return(), 937500.0 / 1600);
    // 2 x 90 + 90 + 90 + (unknown: nothing) + 90; the pending ticket adds nothing.
    EXPECT_DOUBLE_EQ(t.ExpectedWon, 180 + 90 + 90 + 90);
    EXPECT_DOUBLE_EQ(t.ExpectedReturn(), 450.0 / 1600);

    TTicketFilter numbers4;
    numbers4.Kind = 4;
    t = SumTickets(h, tickets, numbers4);
    EXPECT_EQ(t.Tickets, 1);
    EXPECT_EQ(t.Won, 900000);

    TTicketFilter draws;
    draws.HasFrom = true;
    draws.FromOrder = 11;
    draws.HasTo = true;
    draws.ToOrder = 13;
    t = SumTickets(h, tickets, draws);
    EXPECT_EQ(t.Tickets, 2);
    EXPECT_EQ(t.Pending, 1);
    EXPECT_EQ(t.Cost, 600);
    EXPECT_EQ(t.Hits, 1);
    EXPECT_EQ(t.Won, 0);
    EXPECT_DOUBLE_EQ(t.ExpectedWon, 0);

    // Only pending tickets: nothing bought on a stored draw, no division by zero.
    t = SumTickets(h, {{99, 3, T::Box, "123", 1}});
    EXPECT_EQ(t.Cost, 0);
    EXPECT_EQ(t.Return(), 0.0);
    EXPECT_EQ(t.ExpectedReturn(), 0.0);
}

} // namespace
