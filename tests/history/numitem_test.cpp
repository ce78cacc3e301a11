/*
 * Checks how one draw becomes a record: its digits are split out, unknown payouts are estimated
 * from the Straight, and text is converted or refused. The table tests put a case through SetData
 * or SetDataText with a new THistory and compare the record afterwards, while the closing tests
 * call CalcBoxCount, EstimateMoney and ParseInt32 directly. Money runs Straight, Box,
 * Set-Straight, Set-Box, Mini, where -1 means unknown and 0 is a known payout of nothing, so the
 * two must not be mixed up.
 */
#include "history/history.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <limits>

namespace {
constexpr int32_t U = -1; // unknown payout

// given goes into SetData and expected is the whole Money array afterwards. fig is a plain
// integer, so leading zeros come back only through kind.
struct EstimateCase {
    const char* name;
    int kind;
    int32_t fig;
    std::array<int32_t, 5> given;
    std::array<int32_t, 5> expected;
};

class EstimateTest : public ::testing::TestWithParam<EstimateCase> {};

TEST_P(EstimateTest, SetDataFillsUnknownPayouts) {
    const auto& c = GetParam();
    // The item's Owner points at a list inside h, so h is declared first and outlives the item.
    THistory h;
    TNumItem item;
    ASSERT_TRUE(item.SetData(h, c.kind, 1, c.fig, c.given));
    EXPECT_EQ(item.Money, c.expected);
}

// For 123 with a Straight of 95000 there are 6 arrangements: 95000 / 6 is 15833, cut down to 15800
// for the Box. Half of Straight plus Box gives 55400, half the Box gives 7900, and a tenth of the
// Straight gives 9500. Results are cut to whole hundreds, not rounded. With an unknown Straight
// nothing can be estimated, so one missing dependent payout makes the others unknown as well. In
// the last case Straight plus Box is 2863311400, above the 32-bit maximum of 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Payouts, EstimateTest,
    ::testing::Values(
        EstimateCase{"n3_six_arrangements", 3, 123, {95000, U, U, U, U}, {95000, 15800, 55400, 7900, 9500}},
        EstimateCase{"n3_pair", 3, 112, {100000, U, U, U, U}, {100000, 33300, 66600, 16600, 10000}},
        EstimateCase{"n3_all_equal", 3, 777, {60000, U, U, U, U}, {60000, 0, 0, 0, 6000}},
        EstimateCase{"n4_two_pairs", 4, 1122, {900000, U, U, U, U}, {900000, 150000, 525000, 75000, U}},
        EstimateCase{"n4_one_pair", 4, 1123, {900000, U, U, U, U}, {900000, 75000, 487500, 37500, U}},
        EstimateCase{"n4_all_equal", 4, 7777, {900000, U, U, U, U}, {900000, 0, 0, 0, U}},
        // Any unknown dependent payout replaces all four, the known ones too.
        EstimateCase{"n3_mini_unknown", 3, 123, {95000, 1, 2, 3, U}, {95000, 15800, 55400, 7900, 9500}},
        EstimateCase{"straight_unknown", 3, 123, {U, 5, U, 5, 5}, {U, U, U, U, U}},
        EstimateCase{"straight_unknown_rest_known", 3, 123, {U, 5, 6, 7, 8}, {U, 5, 6, 7, 8}},
        // Numbers 4 never keeps a Mini payout.
        EstimateCase{"n4_fifth_ignored", 4, 1234, {U, 1, 2, 3, 5000}, {U, 1, 2, 3, U}},
        // Near the 32-bit limit the Set-Straight sum must not overflow.
        EstimateCase{"straight_near_limit",
                     3,
                     112,
                     {2147483600, U, U, U, U},
                     {2147483600, 715827800, 1431655700, 357913900, 214748300}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumItem, SetDataDigitsAndRange) {
    THistory h;
    TNumItem item;
    // Digit counts from 1 and is padded with zeros on the left, so 7 becomes 0, 0, 7. Numbers 3
    // has no fourth digit, which is marked -1 because 0 is a real digit.
    ASSERT_TRUE(item.SetData(h, 3, 1234, 7, {100, 0, 0, 0, 0}));
    EXPECT_EQ(item.Owner, &h.NumList3);
    EXPECT_EQ(item.Digit[1], 0);
    EXPECT_EQ(item.Digit[2], 0);
    EXPECT_EQ(item.Digit[3], 7);
    EXPECT_EQ(item.Digit[4], -1);
    EXPECT_EQ(item.FigText(3), "007");
    EXPECT_EQ(item.OrderText(), "第1234回");

    // Number 0 is a valid draw, 0000, and must not be taken for a missing one.
    TNumItem zero;
    ASSERT_TRUE(zero.SetData(h, 4, 1, 0, {U, U, U, U, U}));
    EXPECT_EQ(zero.Owner, &h.NumList4);
    for (int i = 1; i <= 4; ++i)
        EXPECT_EQ(zero.Digit[i], 0);
    EXPECT_EQ(zero.FigText(4), "0000");

    // The first value past each game's range and a negative number are refused. Kind 5 is held to
    // the Numbers 4 limit of 9999. A refused call leaves the new item without an owner or draw
    // number.
    for (auto [kind, fig] : {std::pair{3, 1000}, {4, 10000}, {3, -1}, {5, 10000}}) {
        TNumItem bad;
        EXPECT_FALSE(bad.SetData(h, kind, 1, fig, {1, 1, 1, 1, 1})) << kind << " " << fig;
        EXPECT_EQ(bad.Owner, nullptr);
        EXPECT_EQ(bad.Order, 0);
    }
    // Any kind other than 3 is Numbers 4.
    TNumItem other;
    ASSERT_TRUE(other.SetData(h, 7, 1, 9999, {U, U, U, U, U}));
    EXPECT_EQ(other.Owner, &h.NumList4);
}

TEST(NumItem, MoneyText) {
    THistory h;
    TNumItem item;
    // The values sit on both sides of the first comma, and 1,000,000 shows that zeros inside a
    // group are kept. The last one is the largest int32_t.
    const std::pair<int32_t, const char*> cases[] = {{0, "0"},
                                                     {100, "100"},
                                                     {999, "999"},
                                                     {1000, "1,000"},
                                                     {1234567, "1,234,567"},
                                                     {1000000, "1,000,000"},
                                                     {-1, "***"},
                                                     {2147483647, "2,147,483,647"}};
    for (auto [value, text] : cases) {
        item.Money[0] = value;
        EXPECT_EQ(item.MoneyText(0), text) << value;
    }
    // The Box of 777 is a known 0 and prints as "0", while an unknown payout prints as stars.
    ASSERT_TRUE(item.SetData(h, 3, 1, 777, {60000, U, U, U, U}));
    EXPECT_EQ(item.MoneyText(1), "0");
    ASSERT_TRUE(item.SetData(h, 3, 1, 123, {U, U, U, U, U}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(item.MoneyText(i), "***");
}

// Only the draw number, winning number and Box text vary. The test passes a Straight of 95000 and
// "-1" for the remaining payouts.
struct TextCase {
    const char* name;
    int kind;
    const char* order;
    const char* num;
    const char* box;
    bool ok;
};

class SetDataTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(SetDataTextTest, ConvertsOrFails) {
    const auto& c = GetParam();
    THistory h;
    TNumItem item;
    // Unlike SetData, which leaves Owner null when it refuses a number, SetDataText has set it
    // even when it returns false.
    const bool ok = item.SetDataText(h, c.kind, c.order, c.num, "95000", c.box, "-1", "-1", "-1");
    EXPECT_EQ(ok, c.ok);
    // The owner is set before any check.
    EXPECT_EQ(item.Owner, &h.ListOfKind(c.kind));
}

// The winning number needs exactly as many characters as the game has digits, all of them digits:
// "-12" has the right length and still fails. The draw number is read as a signed 32-bit integer,
// so "+12" passes and 2147483648 does not. An unknown payout has to be written "-1"; empty text
// and the stars that MoneyText prints are refused.
INSTANTIATE_TEST_SUITE_P(
    Texts, SetDataTextTest,
    ::testing::Values(TextCase{"n3_ok", 3, "1234", "012", "-1", true},
                      TextCase{"n4_ok", 4, "1234", "0123", "-1", true},
                      TextCase{"n4_short_number", 4, "1234", "123", "-1", false},
                      TextCase{"n3_long_number", 3, "1234", "1234", "-1", false},
                      TextCase{"letter_in_number", 3, "1234", "1a2", "-1", false},
                      TextCase{"sign_in_number", 3, "1234", "-12", "-1", false},
                      TextCase{"empty_box", 3, "1234", "123", "", false},
                      TextCase{"stars_box", 3, "1234", "123", "***", false},
                      TextCase{"decimal_order", 3, "1.5", "123", "-1", false},
                      TextCase{"signed_order", 3, "+12", "123", "-1", true},
                      TextCase{"order_beyond_32_bits", 3, "2147483648", "123", "-1", false},
                      TextCase{"order_at_32_bit_minimum", 3, "-2147483648", "123", "-1", true},
                      TextCase{"payout_far_beyond_64_bits", 3, "1", "123", "99999999999999999999999", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(NumItem, SetDataTextFillsAndEstimates) {
    THistory h;
    TNumItem item;
    ASSERT_TRUE(item.SetDataText(h, 3, "1234", "012", "95000", "-1", "-1", "-1", "-1"));
    EXPECT_EQ(item.Order, 1234);
    EXPECT_EQ(item.Fig, 12);
    // Index 0 of Digit is not a digit place and stays 0. The extra parentheses keep the commas in
    // the braces from splitting the macro's arguments.
    EXPECT_EQ((std::array<int32_t, 5>{0, 0, 1, 2, -1}), item.Digit);
    EXPECT_EQ((std::array<int32_t, 5>{95000, 15800, 55400, 7900, 9500}), item.Money);

    // Numbers 4 does not read the Mini text at all.
    TNumItem four;
    ASSERT_TRUE(four.SetDataText(h, 4, "5", "1122", "900000", "-1", "-1", "-1", "not a number"));
    EXPECT_EQ((std::array<int32_t, 5>{900000, 150000, 525000, 75000, -1}), four.Money);
}

TEST(CalcBoxCount, Patterns) {
    // The count is the number of distinct orders of the digits: 1123 has 24 / 2 = 12, and 1122 has
    // 24 / (2 * 2) = 6. All digits equal gives -1, while a wrong length or a non-digit gives 0, so
    // callers can tell the two apart.
    const std::tuple<int, const char*, int> cases[] = {
        {3, "123", 6},  {3, "112", 3},   {3, "121", 3},  {3, "777", -1},  {4, "1234", 24}, {4, "1122", 6},
        {4, "1212", 6}, {4, "1123", 12}, {4, "1112", 4}, {4, "7777", -1}, {3, "12", 0},    {4, "x234", 0}};
    for (auto [kind, text, expected] : cases)
        EXPECT_EQ(CalcBoxCount(kind, text), expected) << kind << " " << text;
}

TEST(EstimateMoney, ImpossiblePatternChangesNothing) {
    // The four start values differ from one another and from any estimate of 1000, so a write
    // before the pattern check would show.
    int32_t box = 1, sets = 2, setb = 3, mini = 4;
    EXPECT_FALSE(EstimateMoney(3, "1x", 1000, box, sets, setb, mini));
    EXPECT_EQ(box, 1);
    EXPECT_EQ(mini, 4);
}

TEST(ParseInt32, Bounds) {
    int32_t v = 0;
    EXPECT_TRUE(ParseInt32("2147483647", v));
    EXPECT_EQ(v, std::numeric_limits<int32_t>::max());
    EXPECT_TRUE(ParseInt32("-2147483648", v));
    EXPECT_EQ(v, std::numeric_limits<int32_t>::min());
    // The whole text must be one decimal integer: a sign alone, spaces at either end, and values
    // one past either bound are refused.
    for (const char* bad : {"", "-", "+", " 1", "1 ", "2147483648", "-2147483649", "0x10", "1e3"})
        EXPECT_FALSE(ParseInt32(bad, v)) << bad;
}
} // namespace
