/*
 * Tests the comparison of drawn numbers with pure chance. It first checks the building blocks:
 * exact laws for sums, types and carried digits, then the chi-square value with its merging of
 * small groups, the binomial band and the upper line for gaps. After that BuildChanceRows is run
 * over hand-made histories, and its bars are checked for value, expected value, limits and the
 * Outside flag, which rest on those blocks. The last tests cover row numbers, sorting and
 * captions, and that the count table builder leaves its table alone for these kinds.
 */
#include "analysis/chance_tables.h"
#include "history_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Values = std::vector<int32_t>;

// Values come in the present order of the bars, so after a sort the index is no longer the digit.
Values BarValues(const TChanceRow& row) {
    Values out;
    for (const TChanceBar& bar : row.Bars)
        out.push_back(bar.Value);
    return out;
}

std::vector<std::string> BarLabels(const TChanceRow& row) {
    std::vector<std::string> out;
    for (const TChanceBar& bar : row.Bars)
        out.push_back(bar.Label);
    return out;
}

// Collects the flags so that a whole row can be compared at once; a bar wrongly marked fails as
// much as one wrongly left unmarked.
std::vector<bool> BarsOutside(const TChanceRow& row) {
    std::vector<bool> out;
    for (const TChanceBar& bar : row.Bars)
        out.push_back(bar.Outside);
    return out;
}

// ---- The exact chance laws ----

enum TLawName { Sum, Type, Carry };

// Passes the law on by reference, so the object must outlive this call; the test keeps using it
// afterwards.
const TChanceLaw& LawOf(TLawName name, int digits) {
    return name == Sum ? SumLaw(digits) : name == Type ? TypeLaw(digits) : CarryLaw(digits);
}

// total is the number of equally likely outcomes. For a carry law that is pairs of numbers, 1,000
// x 1,000 for Numbers 3. bars is the number of possible results, such as the sums 0 to 27, which
// make 28.
struct LawCase {
    const char* name;
    TLawName law;
    int digits;
    size_t bars;
    uint64_t total;
    std::vector<std::pair<size_t, uint64_t>> entries; // counted by hand
};

void PrintTo(const LawCase& c, std::ostream* os) {
    *os << c.name;
}

class ChanceLaws : public ::testing::TestWithParam<LawCase> {};

// The sizes are asserted first because the entries index into both vectors. Counts are whole
// numbers and must match exactly; the shares are rounded fractions, so their sum may miss 1 by a
// tiny amount.
TEST_P(ChanceLaws, CountsAndShares) {
    const LawCase& c = GetParam();
    const TChanceLaw& law = LawOf(c.law, c.digits);
    ASSERT_EQ(law.Counts.size(), c.bars);
    ASSERT_EQ(law.Shares.size(), c.bars);
    EXPECT_EQ(law.Total, c.total);
    EXPECT_EQ(std::accumulate(law.Counts.begin(), law.Counts.end(), uint64_t{0}), c.total);
    EXPECT_NEAR(std::accumulate(law.Shares.begin(), law.Shares.end(), 0.0), 1.0, 1e-12);
    // The entries are samples from the law. The sum check above covers the rest: a wrong count
    // elsewhere changes the total unless another error cancels it.
    for (const auto& [index, count] : c.entries) {
        EXPECT_EQ(law.Counts[index], count) << index;
        EXPECT_DOUBLE_EQ(law.Shares[index], static_cast<double>(count) / static_cast<double>(c.total))
            << index;
    }
}

// Carried digits, Numbers 3: no digit in common with a single (720 numbers) leaves 7^3 numbers, with a
// double (270) 8^3, with a triple (10) 9^3; all three shared: 6 arrangements of a single, 3 of a double,
// 1 of a triple. Numbers 4 likewise with 6^4, 7^4, 8^4 (double-double and triple), 9^4 and 24, 12, 6, 4, 1.
INSTANTIATE_TEST_SUITE_P(
    Chance, ChanceLaws,
    ::testing::Values(
        LawCase{"sum3", Sum, 3, 28, 1000, {{0, 1}, {1, 3}, {2, 6}, {13, 75}, {14, 75}, {26, 3}, {27, 1}}},
        LawCase{"sum4", Sum, 4, 37, 10000, {{0, 1}, {1, 4}, {2, 10}, {18, 670}, {35, 4}, {36, 1}}},
        LawCase{"type3", Type, 3, 3, 1000, {{0, 720}, {1, 270}, {2, 10}}},
        LawCase{"type4", Type, 4, 5, 10000, {{0, 5040}, {1, 4320}, {2, 270}, {3, 360}, {4, 10}}},
        LawCase{"carry3",
                Carry,
                3,
                4,
                1000000,
                {{0, 720 * 343 + 270 * 512 + 10 * 729}, {3, 720 * 6 + 270 * 3 + 10}}},
        LawCase{"carry4",
                Carry,
                4,
                5,
                100000000,
                {{0, 5040 * 1296 + 4320 * 2401 + (270 + 360) * 4096 + 10 * 6561},
                 {4, 5040 * 24 + 4320 * 12 + 270 * 6 + 360 * 4 + 10}}}),
    [](const ::testing::TestParamInfo<LawCase>& info) { return std::string(info.param.name); });

// The type numbers depend on the game. A triple is 2 in Numbers 3 but 3 in Numbers 4, where 2 is a
// double-double such as 1221.
struct TypeCase {
    int digits;
    std::vector<int32_t> number;
    int type;
};

// The digits are given in mixed order too: 113 and 313 are both doubles, so equal digits need not
// be neighbours.
TEST(NumberType, EveryTypeOfBothGames) {
    const TypeCase cases[] = {
        {3, {1, 2, 3}, 0},    {3, {1, 1, 3}, 1},    {3, {3, 1, 3}, 1},
        {3, {7, 7, 7}, 2},    {4, {1, 2, 3, 4}, 0}, {4, {1, 2, 1, 4}, 1},
        {4, {1, 2, 2, 1}, 2}, {4, {5, 9, 5, 5}, 3}, {4, {0, 0, 0, 0}, 4},
    };
    // The message shows the first three digits, which exist in both games; a fourth would be read
    // past the end of a Numbers 3 case.
    for (const TypeCase& c : cases)
        EXPECT_EQ(NumberType(c.number.data(), c.digits), c.type) << c.number[0] << c.number[1] << c.number[2];
    EXPECT_EQ(TypeLabels(3), (std::vector<const char*>{"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ"}));
    EXPECT_EQ(TypeLabels(4).size(), 5u);
}

// ---- Statistics ----

struct PCase {
    // p is the probability that chance alone gives a statistic of at least chi2. With 2 degrees of
    // freedom it is e^(-chi2 / 2), so chi2 = 2 gives 0.367879. Zero degrees give 1 whatever chi2
    // is.
    double chi2;
    int degrees;
    double p;
};

void PrintTo(const PCase& c, std::ostream* os) {
    *os << "chi2 " << c.chi2 << " df " << c.degrees;
}

class ChiSquarePValues : public ::testing::TestWithParam<PCase> {};

// The tolerance is mainly relative, so that a p of 4e-8 is checked as strictly in its digits as
// one near 1. The added 1e-15 allows for plain rounding.
TEST_P(ChiSquarePValues, MatchKnownValues) {
    const PCase& c = GetParam();
    const double p = ChiSquareP(c.chi2, c.degrees);
    EXPECT_NEAR(p, c.p, c.p * 1e-8 + 1e-15);
}

// Critical values of the chi-square tables and values of Q(df / 2, x / 2) to twelve places.
INSTANTIATE_TEST_SUITE_P(
    Chance, ChiSquarePValues,
    ::testing::Values(PCase{3.841459, 1, 0.0499999946532}, PCase{6.634897, 1, 0.00999999776028},
                      PCase{10.82757, 1, 0.000999997931804}, PCase{1, 1, 0.317310507863},
                      PCase{30, 1, 4.32046305783e-8}, PCase{2, 2, 0.367879441171},
                      PCase{5.991465, 2, 0.0499999886777}, PCase{7.814728, 3, 0.049999997832},
                      PCase{15.08627, 5, 0.0100000101932}, PCase{0.5, 10, 0.999993388289},
                      PCase{18.307038, 10, 0.0500000008247}, PCase{31.41043, 20, 0.0500000344254},
                      PCase{124.342113, 100, 0.0500000025499}, PCase{200, 150, 0.00397318597082},
                      PCase{1e-3, 4, 0.999999875042}, PCase{0, 3, 1.0}, PCase{5, 0, 1.0}));

// At x = 0 the whole tail remains, which is exactly 1. A first argument of 0 or a negative x gives
// NaN, which needs isnan because NaN does not compare equal even to itself.
TEST(RegularizedGammaQ, EdgesOfTheDomain) {
    EXPECT_EQ(RegularizedGammaQ(2.5, 0), 1.0);
    EXPECT_TRUE(std::isnan(RegularizedGammaQ(0, 1)));
    EXPECT_TRUE(std::isnan(RegularizedGammaQ(1, -1)));
    // Q(1, x) = e^-x on both sides of the switch between the series and the continued fraction.
    for (double x : {0.1, 1.9, 2.1, 40.0})
        EXPECT_NEAR(RegularizedGammaQ(1, x), std::exp(-x), 1e-15) << x;
}

// observed and expected run in parallel. groups and chi2 describe the state after neighbours with
// too small an expected count have been joined: a group needs at least 5, and exactly 5 is enough.
struct MergeCase {
    const char* name;
    std::vector<double> observed, expected;
    int groups;
    double chi2;
};

void PrintTo(const MergeCase& c, std::ostream* os) {
    *os << c.name;
}

class ChiSquareMerging : public ::testing::TestWithParam<MergeCase> {};

// One group or none leaves zero degrees, not -1, and then P is 1. In "all_small_is_one_group" the
// expected counts reach just 3 together, so no comparison is left to make.
TEST_P(ChiSquareMerging, GroupsAndStatistic) {
    const MergeCase& c = GetParam();
    const TChiSquare chi = ChiSquareTest(c.observed, c.expected);
    EXPECT_EQ(chi.Groups, c.groups);
    EXPECT_EQ(chi.Degrees, std::max(c.groups - 1, 0));
    EXPECT_NEAR(chi.Chi2, c.chi2, 1e-12);
    EXPECT_NEAR(chi.P, ChiSquareP(c.chi2, chi.Degrees), 1e-15);
}

// Observed counts are merged along with the expected ones. In "small_tail_joins_the_group_before"
// the expected 10, 1, 1 become 12 and the observed 12, 1, 0 become 13.
INSTANTIATE_TEST_SUITE_P(
    Chance, ChiSquareMerging,
    ::testing::Values(
        // (10-15)^2/15 + (20-15)^2/15
        MergeCase{"no_merge", {10, 20}, {15, 15}, 2, 50.0 / 15},
        MergeCase{"exactly_five_stands_alone", {3, 7}, {5, 5}, 2, 1.6},
        // 1 + 1 at the end join the 10 before them: (8-10)^2/10 + (13-12)^2/12
        MergeCase{"small_tail_joins_the_group_before", {8, 12, 1, 0}, {10, 10, 1, 1}, 2, 0.4 + 1.0 / 12},
        // 1 + 2 + 3 gather until they reach 5: (6-6)^2/6 + (9-10)^2/10
        MergeCase{"small_head_gathers", {0, 4, 2, 9}, {1, 2, 3, 10}, 2, 0.1},
        // The 2 in the middle joins the 10 after it: (12-10)^2/10 + (9-12)^2/12
        MergeCase{"small_middle_joins_the_next", {12, 0, 9}, {10, 2, 10}, 2, 0.4 + 0.75},
        MergeCase{"all_small_is_one_group", {3, 0, 0}, {1, 1, 1}, 1, 0}, MergeCase{"nothing", {}, {}, 0, 0}),
    [](const ::testing::TestParamInfo<MergeCase>& info) { return std::string(info.param.name); });

// low and high are counts of hits and belong to the band themselves. They are doubles, but whole
// numbers, so exact comparison is sound.
struct BandCase {
    int trials;
    double share;
    double low, high;
};

// Three trials at 0.72 show the lower limit: no hit has probability 0.28^3 = 0.022, below 1/40, so
// Low is 1. At 0.01 at least one hit has 0.0297, above 1/40, so High is 1 although 0.03 hits are
// expected.
TEST(BinomialBand, CentralNinetyFivePercent) {
    // Computed with exact fractions: Low is the first count whose lower tail exceeds 1/40, High the last
    // whose upper tail does.
    const BandCase cases[] = {
        {10, 0.5, 2, 8}, {100, 0.5, 40, 60}, {1000, 0.01, 4, 17}, {10000, 0.504, 4942, 5138},
        {3, 0.72, 1, 3}, {3, 0.27, 0, 2},    {3, 0.01, 0, 1},     {10, 0.001, 0, 0},
        {1, 0.9, 0, 1},  {20, 0.27, 2, 9},   {0, 0.5, 0, 0},      {5, 0, 0, 0},
    };
    for (const BandCase& c : cases) {
        // -1 is not an expected limit in these cases, so a call that leaves an output unset fails,
        // including the one with zero trials.
        double low = -1, high = -1;
        BinomialBand(c.trials, c.share, low, high);
        EXPECT_EQ(low, c.low) << c.trials << " " << c.share;
        EXPECT_EQ(high, c.high) << c.trials << " " << c.share;
    }
}

// The line is the longest gap still counted as ordinary; a longer one has a chance of at most 5 %.
// One position misses a digit with 0.9 in both games, which is why the first argument makes no
// difference there. Over all positions the miss is 0.9^3 = 0.729 or 0.9^4 = 0.6561.
TEST(IntervalUpperLine, FivePercentLines) {
    // 0.9^29 = 0.047 is the first power of 0.9 at most 5 %: a gap of 28 is the line of one position.
    EXPECT_EQ(IntervalUpperLine(3, false, 10000), 28);
    EXPECT_EQ(IntervalUpperLine(4, false, 10000), 28);
    EXPECT_EQ(IntervalUpperLine(3, true, 10000), 9); // 0.729^10 = 0.042
    EXPECT_EQ(IntervalUpperLine(4, true, 10000), 7); // 0.6561^8 = 0.034
    // A gap cannot pass the number of draws.
    EXPECT_EQ(IntervalUpperLine(3, false, 5), 5);
    EXPECT_EQ(IntervalUpperLine(3, false, 0), 0);
}

// ---- The rows over hand-made histories ----

TEST(ChanceRows, IntervalsOfNumbers3) {
    // A bar's value is the number of draws since the digit last came up, counted from the end of
    // the range. Digit 1 is in the last draw and has 0; digit 3 was seen in the first of five and
    // has 4. Digit 0 did not appear, so its value is the whole length, 5, and its label gets a ≧
    // because the true gap may be longer.
    THistory h;
    AddDraws(h, 3, 1, {123, 456, 129, 788, 111});
    const auto [start, end] = WholeRange(h);
    const std::vector<TChanceRow> rows = BuildChanceRows(h, akInterval, 0, start, end);
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0].Title, "すべての位の出現間隔");
    EXPECT_EQ(rows[1].Title, "[百の位]の出現間隔");
    EXPECT_EQ(rows[3].Title, "[一の位]の出現間隔");
    // Row is the position code and not the index in the vector. Numbers 3 skips code 1 (千), so
    // index 1 carries Row 2 (百).
    EXPECT_EQ(rows[1].Row, 2);
    EXPECT_EQ(rows[0].Trials, 5);

    EXPECT_EQ(BarValues(rows[0]), (Values{5, 0, 2, 4, 3, 3, 3, 1, 1, 2}));
    EXPECT_EQ(BarLabels(rows[0]),
              (std::vector<std::string>{"０≧", "１", "２", "３", "４", "５", "６", "７", "８", "９"}));
    // In 百 the draws show 1, 4, 1, 7, 1. Digits 2, 3, 5, 6, 8 and 9 may have come up elsewhere,
    // but here they count as absent for five draws.
    EXPECT_EQ(BarValues(rows[1]), (Values{5, 0, 5, 5, 3, 5, 5, 1, 5, 5}));
    EXPECT_EQ(BarLabels(rows[1])[2], "２≧");
    EXPECT_EQ(BarValues(rows[2]), (Values{5, 0, 2, 5, 5, 3, 5, 5, 1, 5}));
    EXPECT_EQ(BarValues(rows[3]), (Values{5, 0, 5, 4, 5, 5, 3, 5, 1, 2}));

    // The mean gap of five draws: 0.9 + ... + 0.9^5 in one position, 0.729 + ... + 0.729^5 in any.
    const TChanceBar& one = rows[1].Bars[4];
    // The expected gap adds the chances of being absent for at least 1, 2, ... 5 draws: 0.9 + 0.81
    // + 0.729 + 0.6561 + 0.59049 = 3.68559. It is the same for the ten digits of a row.
    EXPECT_NEAR(one.Expected, 3.68559, 1e-12);
    EXPECT_NEAR(rows[0].Bars[4].Expected, 0.729 * (1 - std::pow(0.729, 5)) / 0.271, 1e-12);
    EXPECT_TRUE(one.UpperOnly);
    EXPECT_TRUE(one.DigitColor);
    EXPECT_EQ(one.Color, DigitColors[4]);
    EXPECT_EQ(one.High, 5); // capped at the five draws: nothing is outside
    EXPECT_EQ(BarsOutside(rows[1]), std::vector<bool>(10, false));
    // Three complete intervals (two of digit 1, one of digit 2) expect too little for a test.
    EXPECT_EQ(rows[0].Chi.Groups, 1);
    EXPECT_EQ(rows[0].Chi.P, 1.0);
}

// The 千 digits are 1 and then 5, so their gaps are 1 and 0 and the other eight digits have 2. In
// the row of all positions just 0 and 9 are missing from both draws.
TEST(ChanceRows, IntervalsOfNumbers4HaveTheThousandsRow) {
    THistory h;
    AddDraws(h, 4, 1, {1234, 5678});
    const auto [start, end] = WholeRange(h);
    const std::vector<TChanceRow> rows = BuildChanceRows(h, akInterval, 1, start, end);
    ASSERT_EQ(rows.size(), 5u);
    EXPECT_EQ(rows[1].Title, "[千の位]の出現間隔");
    EXPECT_EQ(rows[1].Row, 1);
    EXPECT_EQ(BarValues(rows[1]), (Values{2, 1, 2, 2, 2, 0, 2, 2, 2, 2}));
    EXPECT_EQ(BarValues(rows[0]), (Values{2, 1, 1, 1, 1, 0, 0, 0, 0, 2}));
}

TEST(ChanceRows, LongAbsenceIsOutsideTheLine) {
    THistory h;
    for (int order = 1; order <= 30; ++order)
        AddDraw(h, 3, order, 123);
    const auto [start, end] = WholeRange(h);
    const std::vector<TChanceRow> rows = BuildChanceRows(h, akInterval, 0, start, end);
    ASSERT_EQ(rows.size(), 4u);
    // 百: digit 1 in every draw, every other digit absent for all 30 > 28 draws.
    EXPECT_EQ(rows[1].Bars[0].High, 28);
    std::vector<bool> outside(10, true);
    outside[1] = false;
    EXPECT_EQ(BarsOutside(rows[1]), outside);
    EXPECT_EQ(rows[1].Bars[0].Label, "０≧");
    // Any position: the line is 9; digits 1, 2 and 3 are in every draw.
    EXPECT_EQ(rows[0].Bars[0].High, 9);
    // Digits 2 and 3 do appear once all positions count, so they are taken off the list built for
    // 百; digit 1 already was.
    outside[2] = outside[3] = false;
    EXPECT_EQ(BarsOutside(rows[0]), outside);
    // 29 intervals of length 0 where chance spreads them out.
    EXPECT_GE(rows[1].Chi.Groups, 2);
    EXPECT_LT(rows[1].Chi.P, 1e-6);
}

// fig yields the number for a draw index, so a long history needs no table of numbers. row is the
// position code, here 0 for all positions or 2 for 百.
struct IntervalChiCase {
    const char* name;
    int draws;
    int (*fig)(int t); // winning number of the t-th draw, from 0
    int row;
    double chi2;
    int groups;
    double p;
};

void PrintTo(const IntervalChiCase& c, std::ostream* os) {
    *os << c.name;
}

class IntervalChiSquare : public ::testing::TestWithParam<IntervalChiCase> {};

// Orders are numbered from 1 while t starts at 0, hence t + 1.
TEST_P(IntervalChiSquare, AgainstTheGeometricLaw) {
    const IntervalChiCase& c = GetParam();
    THistory h;
    for (int t = 0; t < c.draws; ++t)
        AddDraw(h, 3, t + 1, c.fig(t));
    const auto [start, end] = WholeRange(h);
    const std::vector<TChanceRow> rows = BuildChanceRows(h, akInterval, 0, start, end);
    // For Numbers 3 the codes 0, 2, 3, 4 sit at indexes 0 to 3, so codes above 0 move down by one.
    // The assertion on Row guards this mapping before the statistic is compared.
    const TChanceRow& row = rows[c.row == 0 ? 0 : static_cast<size_t>(c.row - 1)];
    ASSERT_EQ(row.Row, c.row);
    EXPECT_EQ(row.Chi.Groups, c.groups);
    EXPECT_NEAR(row.Chi.Chi2, c.chi2, 1e-8);
    // The tolerance is purely relative. With p near 1e-31, an absolute one would accept 0 or
    // nearly anything small.
    EXPECT_NEAR(row.Chi.P, c.p, c.p * 1e-7);
}

// A 百 digit returns after ten draws, which leaves nine draws between. Over 40 draws each of the
// ten digits comes four times and closes three gaps, 30 in all.
int Cycling(int t) {
    return (t % 10) * 100 + 23; // 百 runs through 0..9; 十 2, 一 3 throughout
}

// A fixed formula gives irregular numbers that are the same on each run, which the precomputed
// results depend on. t = 0 gives 5, drawn as 005, and t = 1 gives 7937 mod 1000 = 937. For the 60
// draws used, t * t * 7919 stays well within int.
int Scattered(int t) {
    return (t * t * 7919 + 13 * t + 5) % 1000;
}

// Computed independently at 30 digits from the expected interval counts 10 (1-q)^2 q^g (n-1-g) scaled to
// the intervals observed, merged the same way.
INSTANTIATE_TEST_SUITE_P(
    Chance, IntervalChiSquare,
    ::testing::Values(
        // Every interval of the 百 digits is exactly 9 long.
        IntervalChiCase{"cycling_hundreds", 40, Cycling, 2, 149.507254485, 5, 2.59606533942e-31},
        IntervalChiCase{"cycling_any", 40, Cycling, 0, 193.718584836, 8, 2.4522122798e-38},
        IntervalChiCase{"scattered_hundreds", 60, Scattered, 2, 1.96030846818, 8, 0.962004470024},
        IntervalChiCase{"scattered_any", 60, Scattered, 0, 6.16762282077, 9, 0.628461853402}),
    [](const ::testing::TestParamInfo<IntervalChiCase>& info) { return std::string(info.param.name); });

// The digit sums are 6, 15, 0, 27 and 15, so bar 15 has two hits. Bars without a hit stay in the
// row with value 0, which keeps the index equal to the sum. The colour passed in is used for the
// bars, since a sum has no digit colour.
TEST(ChanceRows, SumsOfNumbers3) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456, 0, 999, 555});
    const auto [start, end] = WholeRange(h);
    const std::vector<TChanceRow> rows = BuildChanceRows(h, akSum, 0, start, end, RgbColor(1, 2, 3));
    ASSERT_EQ(rows.size(), 1u);
    const TChanceRow& row = rows[0];
    EXPECT_EQ(row.Title, "数字の合計");
    EXPECT_EQ(row.Trials, 5);
    ASSERT_EQ(row.Bars.size(), 28u);
    Values values(28, 0);
    values[0] = values[6] = values[27] = 1;
    values[15] = 2;
    EXPECT_EQ(BarValues(row), values);
    EXPECT_EQ(row.Bars[15].Label, "１５");
    EXPECT_EQ(row.Bars[6].Label, "６");
    EXPECT_EQ(row.Bars[15].Color, RgbColor(1, 2, 3));
    EXPECT_FALSE(row.Bars[15].DigitColor);
    // 73 of 1,000 numbers sum to 15: 5 x 0.073; two such draws of five stay inside 0-2.
    EXPECT_NEAR(row.Bars[15].Expected, 0.365, 1e-12);
    // Unlike gaps, sums have limits on both sides, so UpperOnly is false and Low matters too, even
    // where it is 0.
    EXPECT_EQ(row.Bars[15].Low, 0);
    EXPECT_EQ(row.Bars[15].High, 2);
    EXPECT_FALSE(row.Bars[15].UpperOnly);
    // 000 and 999 (one number each in 1,000) lie outside 0-0; sum 6 (28 numbers) inside 0-1.
    std::vector<bool> outside(28, false);
    outside[0] = outside[27] = true;
    EXPECT_EQ(BarsOutside(row), outside);
    EXPECT_EQ(row.Chi.Groups, 1); // five draws expect 5 in all: one group, no test
    EXPECT_EQ(row.Chi.P, 1.0);
}

// Six draws with two singles and one of each other type. The quad has 10 chances in 10,000 and so
// a High of 0; a single hit already puts it outside, while the one triple stays inside its limit
// of 1.
TEST(ChanceRows, TypesOfNumbers4) {
    THistory h;
    AddDraws(h, 4, 1, {1234, 1123, 1122, 1112, 1111, 5678});
    const auto [start, end] = WholeRange(h);
    // Takes a copy of the first row, because the returned vector is gone at the end of the
    // statement.
    const TChanceRow row = BuildChanceRows(h, akType, 1, start, end)[0];
    EXPECT_EQ(row.Title, "当選番号のﾀｲﾌﾟ");
    EXPECT_EQ(BarLabels(row), (std::vector<std::string>{"ｼﾝｸﾞﾙ", "ﾀﾞﾌﾞﾙ", "ﾀﾞﾌﾞﾙﾀﾞﾌﾞﾙ", "ﾄﾘﾌﾟﾙ", "ｸﾜｯﾄﾞ"}));
    EXPECT_EQ(BarValues(row), (Values{2, 1, 1, 1, 1}));
    // Six draws times the share of the type, for example 6 x 0.504 = 3.024 singles.
    const double expected[] = {3.024, 2.592, 0.162, 0.216, 0.006};
    const double high[] = {5, 5, 1, 1, 0};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_NEAR(row.Bars[i].Expected, expected[i], 1e-12) << i;
        EXPECT_EQ(row.Bars[i].High, high[i]) << i;
    }
    EXPECT_EQ(row.Bars[0].Low, 1);
    EXPECT_EQ(BarsOutside(row), (std::vector<bool>{false, false, false, false, true}));
}

TEST(ChanceRows, TypesMergeTheRareTriples) {
    // Ten singles and ten doubles: the triples (0.2 expected) join the doubles (5.4), and
    // (10 - 14.4)^2 / 14.4 + (10 - 5.6)^2 / 5.6 = 4.80159 with one degree of freedom.
    THistory h;
    // Alternating 123 and 112 gives ten of each and no triple. The triple bar is still shown with
    // 0; merging affects the test statistic and not the bars.
    for (int i = 0; i < 20; ++i)
        AddDraw(h, 3, i + 1, i % 2 == 0 ? 123 : 112);
    const auto [start, end] = WholeRange(h);
    const TChanceRow row = BuildChanceRows(h, akType, 0, start, end)[0];
    EXPECT_EQ(BarValues(row), (Values{10, 10, 0}));
    EXPECT_EQ(row.Chi.Groups, 2);
    EXPECT_EQ(row.Chi.Degrees, 1);
    EXPECT_NEAR(row.Chi.Chi2, 19.36 / 14.4 + 19.36 / 5.6, 1e-12);
    EXPECT_NEAR(row.Chi.P, 0.0284335289139828, 1e-12);
}

// first and last are Numbers 3 indexes. trials counts the draws that have a predecessor to compare
// with, so it can be lower than the number of draws in the range.
struct CarryCase {
    int first, last;
    int trials;
    Values values;
};

// Digits are shared as often as both draws have them and regardless of position: 112 and 211 share
// three, 123 and 112 two. The range 2-3 compares 211 with the 112 before it and 112 with 211,
// three shared both times.
TEST(ChanceRows, CarriedDigitsCompareWithTheDrawBefore) {
    // 123, 112 (shares 1 and 2), 211 (shares 1, 1, 2), 112 (all three again), 999 (none).
    THistory h;
    AddDraws(h, 3, 1, {123, 112, 211, 112, 999});
    const CarryCase cases[] = {
        {0, 4, 4, {1, 0, 1, 2}}, // the first draw has nothing before it
        {1, 4, 4, {1, 0, 1, 2}}, // 112 is compared with 123 before the range
        {2, 3, 2, {0, 0, 0, 2}}, {0, 0, 0, {0, 0, 0, 0}}, {3, 2, 0, {0, 0, 0, 0}},
    };
    // A range with the first draw alone or with reversed ends has no trials. It must still give
    // one row with four zero bars and not an empty list.
    for (const CarryCase& c : cases) {
        const std::vector<TChanceRow> rows = BuildChanceRows(h, akCarry, 0, {c.first, 0}, {c.last, -1});
        ASSERT_EQ(rows.size(), 1u);
        EXPECT_EQ(rows[0].Trials, c.trials) << c.first << "-" << c.last;
        EXPECT_EQ(BarValues(rows[0]), c.values) << c.first << "-" << c.last;
    }
    const TChanceRow row = BuildChanceRows(h, akCarry, 0, {0, 0}, {4, -1})[0];
    EXPECT_EQ(row.Title, "前回から引っ張った数字の個数");
    EXPECT_EQ(BarLabels(row), (std::vector<std::string>{"０個", "１個", "２個", "３個"}));
    // The factors are the carry law's shares: 392,490 of 1,000,000 pairs share nothing and 5,140
    // share all three digits.
    EXPECT_NEAR(row.Bars[0].Expected, 4 * 0.39249, 1e-12);
    EXPECT_NEAR(row.Bars[3].Expected, 4 * 0.00514, 1e-12);
    // Two draws of four sharing all three digits, where chance gives 0.5 %: far outside 0-0.
    EXPECT_EQ(row.Bars[3].High, 0);
    EXPECT_TRUE(row.Bars[3].Outside);
}

// The loop runs one past the last kind, so an unknown kind is covered too. Game 2 gives nothing
// for the kinds tried, because the laws of chance differ between three and four digits.
TEST(ChanceRows, OneGameOnlyAndOnlyTheNewKinds) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456});
    AddDraws(h, 4, 1, {1234, 5678});
    const auto [start, end] = WholeRange(h);
    for (int kind = 0; kind < AnalyzeKindTotal + 1; ++kind) {
        EXPECT_TRUE(BuildChanceRows(h, kind, 2, start, end).empty()) << kind;
        EXPECT_TRUE(ChanceRowNumbers(kind, 2).empty()) << kind;
        // Rows must exist exactly for the kinds that IsChanceKind accepts; if the two disagreed, a
        // caller relying on it would get an empty chart or miss a kind.
        EXPECT_EQ(BuildChanceRows(h, kind, 0, start, end).empty(), !IsChanceKind(kind)) << kind;
    }
    EXPECT_EQ(ChanceRowNumbers(akInterval, 0), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(ChanceRowNumbers(akInterval, 1), (std::vector<int>{0, 1, 2, 3, 4}));
    for (int kind : {akSum, akType, akCarry})
        EXPECT_EQ(ChanceRowNumbers(kind, 1), (std::vector<int>{0}));
    // The rows given are those the numbers name.
    for (int kind = akInterval; kind <= akCarry; ++kind)
        for (int game : {0, 1}) {
            // Compares the order as well as the content, so a number's place in ChanceRowNumbers
            // is also the index of its row.
            std::vector<int> built;
            for (const TChanceRow& row : BuildChanceRows(h, kind, game, start, end))
                built.push_back(row.Row);
            EXPECT_EQ(built, ChanceRowNumbers(kind, game)) << kind << " " << game;
        }
}

// Uses the counts and expected orders of the SortTableRow test, since both kinds of row must
// behave alike: equal values stand by rising Key in either direction, so 0, 2, 7 keep their order.
TEST(ChanceRows, SortLikeTheTableRows) {
    TChanceRow row;
    const Values values = {5, 2, 5, 0, 2, 9, 0, 5, 1, 2};
    for (int d = 0; d < 10; ++d) {
        TChanceBar bar;
        bar.Key = d;
        bar.Value = values[static_cast<size_t>(d)];
        row.Bars.push_back(bar);
    }
    auto keys = [&] {
        Values out;
        for (const TChanceBar& bar : row.Bars)
            out.push_back(bar.Key);
        return out;
    };
    SortChanceBars(row, false, false);
    EXPECT_EQ(keys(), (Values{5, 0, 2, 7, 1, 4, 9, 8, 3, 6}));
    SortChanceBars(row, false, true);
    EXPECT_EQ(keys(), (Values{3, 6, 8, 1, 4, 9, 0, 2, 7, 5}));
    SortChanceBars(row, true, false);
    EXPECT_EQ(keys(), (Values{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    SortChanceBars(row, true, true);
    EXPECT_EQ(keys(), (Values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    // After sorting back by Key the values must be in their first order too, which shows that Key
    // and Value travelled together through the four sorts.
    EXPECT_EQ(BarValues(row), values);
}

// The strings are wrapped in std::string because comparing two char pointers would compare
// addresses. A kind below 0 or past the last gives an empty caption instead of reading beyond the
// list.
TEST(AnalyzeKinds, CaptionsOfAllNineAndTheTableLeftAlone) {
    EXPECT_EQ(std::string(AnalyzeKindCaption(akPosition)), AnalyzeKindCaptions[0]);
    EXPECT_EQ(std::string(AnalyzeKindCaption(akLinkRelative)), AnalyzeKindCaptions[4]);
    EXPECT_EQ(std::string(AnalyzeKindCaption(akInterval)), "出現間隔");
    EXPECT_EQ(std::string(AnalyzeKindCaption(akSum)), "合計");
    EXPECT_EQ(std::string(AnalyzeKindCaption(akType)), "ﾀｲﾌﾟ");
    EXPECT_EQ(std::string(AnalyzeKindCaption(akCarry)), "引っ張り");
    EXPECT_EQ(std::string(AnalyzeKindCaption(AnalyzeKindTotal)), "");
    EXPECT_EQ(std::string(AnalyzeKindCaption(-1)), "");

    // The builders of the count table have nothing to do for these kinds.
    THistory h;
    AddDraws(h, 3, 1, {123, 456});
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable marked;
    for (auto& r : marked)
        for (auto& cell : r)
            cell = TAnalyzeCell{-7, 777};
    for (int kind = akInterval; kind <= akCarry; ++kind) {
        // A fresh copy for each kind, so a cell changed by one kind is not reported again for the
        // next. Not even the reset of a block is allowed here.
        TAnalyzeTable t = marked;
        BuildAnalyzeTable(t, h, kind, 0, start, end, 0, 0, 1);
        EXPECT_EQ(t, marked) << kind;
    }
}

} // namespace
