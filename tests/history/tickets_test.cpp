/*
 * Checks tickets against stored draws and against the rules for a valid ticket. The fixture stores
 * a few draws of both games, and CheckTicket looks up the draw by game and number, then reports
 * status, prize, amount won and winning number. TicketProblem needs no history: it judges the
 * ticket alone, and the check table requires it to find nothing before CheckTicket is called. The
 * last test covers the type names, the problem messages and the cost.
 */
#include "history/tickets.h"
#include "support/history_fixture.h"

#include <gtest/gtest.h>

#include <ostream>

#include <memory>

namespace {

constexpr int32_t U = -1; // unknown payout

using T = TTicketType;
using S = TTicketStatus;

// ASSERT_TRUE returns from the function it stands in, which must therefore return void. A failure
// here ends only this call, so SetUp goes on to its next Store, but Google Test then skips the
// test body.
void Store(THistory& h, int kind, int32_t order, int32_t fig, const std::array<int32_t, 5>& money) {
    ASSERT_TRUE(StoreDraw(h, kind, order, fig, money));
}

// Numbers 3: draw 10 is 123 with every payout known, 11 is 456 with none known, 15 is 007; Numbers 4:
// draw 10 is 1123, 12 is 5678 with none known. Numbers 3 draw 12 and Numbers 4 draw 11 are missing.
class TicketCheck : public ::testing::Test {
protected:
    void SetUp() override {
        // The payouts run Straight, Box, Set-Straight, Set-Box, Mini, the order that the mStraight
        // to mMini indexes in the table below follow.
        Store(h, 3, 10, 123, {90000, 15000, 52500, 7500, 9000});
        Store(h, 3, 11, 456, {U, U, U, U, U});
        Store(h, 3, 15, 7, {80000, 26600, 53300, 13300, 8000});
        Store(h, 4, 10, 1123, {900000, 75000, 487500, 37500, U});
        Store(h, 4, 12, 5678, {U, U, U, U, U});
    }
    // Google Test builds a new fixture for each test, so a draw added by one test is not seen by
    // another.
    THistory h;
};

// ticket lists draw number, game, type, number as text, and units. The number is text because
// leading zeros count: "007" and "07" are different bets. prize is the index of the payout that
// was won, or -1 when there is none.
struct TCheckCase {
    const char* name;
    TTicket ticket;
    TTicketStatus status;
    int prize;
    int64_t won;
};

// Google Test finds this overload by argument type and prints the case name instead of the bytes
// of the struct.
void PrintTo(const TCheckCase& c, std::ostream* os) {
    *os << c.name;
}

// TicketCheck is already a Test, so the parameter comes from WithParamInterface; TestWithParam
// would bring in a second Test base.
class TicketCheckTable : public TicketCheck, public ::testing::WithParamInterface<TCheckCase> {};

TEST_P(TicketCheckTable, AgainstTheDrawOfItsGame) {
    const TCheckCase& c = GetParam();
    // CheckTicket is exercised on valid tickets only, so a wrong entry in the table stops here
    // instead of showing up as a wrong status.
    ASSERT_EQ(TicketProblem(c.ticket), TTicketProblem::None);
    const TTicketCheck check = CheckTicket(h, c.ticket);
    EXPECT_EQ(check.Status, c.status);
    EXPECT_EQ(check.Prize, c.prize);
    EXPECT_EQ(check.Won, c.won);
    // A hit whose payout is unknown still counts as a hit. Its Won is 0, so the amount alone
    // cannot tell it from a miss.
    EXPECT_EQ(check.Hit(), c.status == S::Hit || c.status == S::HitUnknown);
}

// Won is the payout times the units: two Straight units on 123 give 2 * 90000 = 180000. A Set pays
// one of two prizes: 123 itself takes the Set-Straight, 52500, and 231 takes the Set-Box, 2 * 7500
// = 15000. A Mini is compared with the last two digits, so 23 wins and 12 does not. A Box compares
// how often each digit occurs, not just which digits occur: 1233 misses against 1123.
INSTANTIATE_TEST_SUITE_P(
    Cases, TicketCheckTable,
    ::testing::Values(
        TCheckCase{"n3_straight_hit", {10, 3, T::Straight, "123", 2}, S::Hit, mStraight, 180000},
        TCheckCase{"n3_straight_other_order_misses", {10, 3, T::Straight, "321", 1}, S::Miss, -1, 0},
        TCheckCase{"n3_box_any_order", {10, 3, T::Box, "312", 3}, S::Hit, mBox, 45000},
        TCheckCase{"n3_box_other_digits", {10, 3, T::Box, "124", 1}, S::Miss, -1, 0},
        TCheckCase{"n3_set_same_number", {10, 3, T::Set, "123", 1}, S::Hit, mSetS, 52500},
        TCheckCase{"n3_set_same_digits", {10, 3, T::Set, "231", 2}, S::Hit, mSetB, 15000},
        TCheckCase{"n3_set_miss", {10, 3, T::Set, "234", 1}, S::Miss, -1, 0},
        TCheckCase{"n3_mini_last_two", {10, 3, T::Mini, "23", 4}, S::Hit, mMini, 36000},
        TCheckCase{"n3_mini_first_two_miss", {10, 3, T::Mini, "12", 1}, S::Miss, -1, 0},
        TCheckCase{"n3_leading_zeros", {15, 3, T::Straight, "007", 1}, S::Hit, mStraight, 80000},
        TCheckCase{"n3_mini_leading_zero", {15, 3, T::Mini, "07", 1}, S::Hit, mMini, 8000},
        TCheckCase{"n3_pending", {12, 3, T::Straight, "123", 1}, S::Pending, -1, 0},
        TCheckCase{"n3_unknown_payout", {11, 3, T::Straight, "456", 1}, S::HitUnknown, mStraight, 0},
        TCheckCase{"n3_unknown_set_box", {11, 3, T::Set, "654", 1}, S::HitUnknown, mSetB, 0},
        TCheckCase{"n3_unknown_payout_miss", {11, 3, T::Box, "457", 1}, S::Miss, -1, 0},
        TCheckCase{"n4_straight_hit", {10, 4, T::Straight, "1123", 1}, S::Hit, mStraight, 900000},
        TCheckCase{"n4_box_any_order", {10, 4, T::Box, "3211", 1}, S::Hit, mBox, 75000},
        TCheckCase{"n4_box_needs_the_pair", {10, 4, T::Box, "1233", 1}, S::Miss, -1, 0},
        TCheckCase{"n4_set_same_number", {10, 4, T::Set, "1123", 1}, S::Hit, mSetS, 487500},
        TCheckCase{"n4_set_same_digits", {10, 4, T::Set, "1213", 2}, S::Hit, mSetB, 75000},
        // The game decides the draw: Numbers 3 draw 10 is 123, not a Numbers 4 0123.
        TCheckCase{"n4_other_game_draw", {10, 4, T::Straight, "0123", 1}, S::Miss, -1, 0},
        TCheckCase{"n4_pending", {11, 4, T::Straight, "1123", 1}, S::Pending, -1, 0},
        TCheckCase{"n4_unknown_payout", {12, 4, T::Box, "8765", 1}, S::HitUnknown, mBox, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TicketCheck, WinningNumberOfTheDraw) {
    // The winning number is reported for a losing ticket too. It is -1 when the draw is missing,
    // since 0 would be the valid number 000.
    EXPECT_EQ(CheckTicket(h, {15, 3, T::Box, "123", 1}).Fig, 7);
    EXPECT_EQ(CheckTicket(h, {12, 3, T::Box, "123", 1}).Fig, -1);
}

TEST_F(TicketCheck, DrawIsFoundInAListOutOfOrder) {
    // A history file written by hand is loaded in file order: the lookup cannot rely on the order.
    auto item = std::make_unique<TNumItem>();
    ASSERT_TRUE(item->SetData(h, 3, 5, 555, {50000, U, U, U, U}));
    // Add puts the record at the end, which leaves 10, 11, 15, 5. StoreDraw is not used here
    // because the test needs this disorder, and the assertion below makes sure of it.
    h.NumList3.Add(std::move(item));
    ASSERT_FALSE(h.NumList3.InDrawOrder());
    EXPECT_EQ(CheckTicket(h, {5, 3, T::Straight, "555", 1}).Status, S::Hit);
    EXPECT_EQ(CheckTicket(h, {10, 3, T::Straight, "123", 1}).Status, S::Hit);
    // Draw 6 is absent, so its ticket stays pending even though newer draws are in the list.
    EXPECT_EQ(CheckTicket(h, {6, 3, T::Straight, "555", 1}).Status, S::Pending);
}

struct TProblemCase {
    const char* name;
    TTicket ticket;
    TTicketProblem problem;
};

void PrintTo(const TProblemCase& c, std::ostream* os) {
    *os << c.name;
}

class TicketProblems : public ::testing::TestWithParam<TProblemCase> {};

TEST_P(TicketProblems, AreFound) {
    EXPECT_EQ(TicketProblem(GetParam().ticket), GetParam().problem);
}

// Most tickets break one rule and are otherwise well formed, so the expected problem is clear:
// "-1" has the two characters of a Mini and fails only on the sign, and the Mini on Numbers 4 has
// the right length. An empty number is a wrong digit count, not a non-digit. Equal digits are
// refused for Box and Set, where there is no other order to win with, but allowed for Straight and
// Mini. Units run from 1 to 9999.
INSTANTIATE_TEST_SUITE_P(
    Cases, TicketProblems,
    ::testing::Values(
        TProblemCase{"n3_box_all_equal", {1, 3, T::Box, "777", 1}, TTicketProblem::AllDigitsEqual},
        TProblemCase{"n3_set_all_equal", {1, 3, T::Set, "000", 1}, TTicketProblem::AllDigitsEqual},
        TProblemCase{"n4_box_all_equal", {1, 4, T::Box, "9999", 1}, TTicketProblem::AllDigitsEqual},
        TProblemCase{"n4_set_all_equal", {1, 4, T::Set, "0000", 1}, TTicketProblem::AllDigitsEqual},
        TProblemCase{"straight_all_equal_is_sold", {1, 3, T::Straight, "777", 1}, TTicketProblem::None},
        TProblemCase{"box_with_a_pair_is_sold", {1, 4, T::Box, "1121", 1}, TTicketProblem::None},
        TProblemCase{"mini_of_a_pair_is_sold", {1, 3, T::Mini, "00", 1}, TTicketProblem::None},
        TProblemCase{"mini_on_numbers4", {1, 4, T::Mini, "12", 1}, TTicketProblem::MiniOnNumbers4},
        TProblemCase{"n3_four_digits", {1, 3, T::Straight, "1234", 1}, TTicketProblem::DigitCount},
        TProblemCase{"n4_three_digits", {1, 4, T::Box, "123", 1}, TTicketProblem::DigitCount},
        TProblemCase{"mini_three_digits", {1, 3, T::Mini, "123", 1}, TTicketProblem::DigitCount},
        TProblemCase{"empty_number", {1, 3, T::Straight, "", 1}, TTicketProblem::DigitCount},
        TProblemCase{"not_digits", {1, 3, T::Straight, "12a", 1}, TTicketProblem::NotDigits},
        TProblemCase{"sign_in_number", {1, 3, T::Mini, "-1", 1}, TTicketProblem::NotDigits},
        TProblemCase{"no_units", {1, 3, T::Straight, "123", 0}, TTicketProblem::Units},
        TProblemCase{"too_many_units", {1, 3, T::Straight, "123", 10000}, TTicketProblem::Units},
        TProblemCase{"most_units", {1, 3, T::Straight, "123", 9999}, TTicketProblem::None},
        TProblemCase{"draw_zero", {0, 3, T::Straight, "123", 1}, TTicketProblem::Draw},
        TProblemCase{"game_five", {1, 5, T::Straight, "12345", 1}, TTicketProblem::Game}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TicketTexts, NamesAndMessages) {
    // Each type's name must lead back to the same type, so the two functions have to be changed
    // together.
    for (T type : {T::Straight, T::Box, T::Set, T::Mini}) {
        T back = T::Straight;
        ASSERT_TRUE(TicketTypeOfName(TicketTypeName(type), back));
        EXPECT_EQ(back, type);
    }
    T type;
    // The name of the enumerator is not an accepted type name, and neither is empty text.
    EXPECT_FALSE(TicketTypeOfName("Box", type));
    EXPECT_FALSE(TicketTypeOfName("", type));
    const TTicket n4{1, 4, T::Box, "123", 1};
    // The text is built from the ticket as well as the problem: the game supplies the 4 here, and
    // the message below quotes the number and the type.
    EXPECT_EQ(TicketProblemText(TicketProblem(n4), n4), "ﾅﾝﾊﾞｰｽﾞ４の番号は4桁で指定してください");
    const TTicket set{1, 3, T::Set, "777", 1};
    EXPECT_EQ(TicketProblemText(TicketProblem(set), set),
              "数字がすべて同じ番号（777）のｾｯﾄは販売されていません");
    // One unit costs 200, so the most units allowed cost 9999 * 200 = 1999800.
    EXPECT_EQ(TicketCost({1, 3, T::Set, "123", 9999}), 1999800);
}

} // namespace
