/*
 * Exercises the prediction from the digit statistics to the printed board. Draws go into a
 * history, a range of them yields follow percentages and classes, the class weights add up to a
 * score per digit, and the sorted ranking fills a fixed table of candidate rows. Straight
 * rearranges those rows by the positions digits were drawn in, and Mini cuts them down and drops
 * repeats. Failing runs are checked by the recorded warning and the step that reports it. Expected
 * lists depend on the exact order of tied digits, so a change of the sort shows up in several
 * tests.
 */
#include "analysis/predict.h"
#include "history_fixture.h"
#include "support/recording_messages.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// The ranking before any score is added: digit i at rank i with score 0. With it a candidate row
// spells out the rank numbers of its table entry, which makes the table itself visible.
TRanking Identity() {
    TRanking r;
    for (int i = 0; i < 10; ++i)
        r[i] = TDigitScore{i, 0};
    return r;
}

// Drops the scores, so that a test can compare the order of the digits alone.
std::vector<int32_t> Values(const TRanking& r) {
    std::vector<int32_t> out;
    for (const auto& e : r)
        out.push_back(e.Value);
    return out;
}

struct ClassCase {
    double percent;
    int cls;
};

// GoogleTest finds PrintTo by argument-dependent lookup, so it has to stay in the namespace of
// ClassCase; a failing case then prints its percentage instead of raw bytes.
void PrintTo(const ClassCase& c, std::ostream* os) {
    *os << c.percent;
}

class FollowClassBounds : public ::testing::TestWithParam<ClassCase> {};

// A percentage equal to a bound gets the higher class: 18 is class 0 while 17.999 is class 1.
// Below 10 there is no class, given as -1.
TEST_P(FollowClassBounds, BoundBelongsToHigherClass) {
    EXPECT_EQ(FollowClass(GetParam().percent), GetParam().cls) << GetParam().percent;
}

INSTANTIATE_TEST_SUITE_P(Predict, FollowClassBounds,
                         ::testing::Values(ClassCase{100, 0}, ClassCase{18, 0}, ClassCase{17.999, 1},
                                           ClassCase{14, 1}, ClassCase{13.999, 2}, ClassCase{13, 2},
                                           ClassCase{12.5, 3}, ClassCase{11, 3}, ClassCase{10.99, 4},
                                           ClassCase{10, 4}, ClassCase{9.99, -1}, ClassCase{0, -1}));

TEST(Predict, ClassWeights) {
    EXPECT_EQ(ClassWeights, (std::array<int32_t, 5>{8, 4, 3, 2, 1}));
}

// Digits 0 and 1 tie at 3 behind digit 2 with 7. The sort swaps 2 with 0 at the front, which
// leaves 1 ahead of 0; equal scores are not swapped back. A stable sort would give 2, 0, 1 and so
// change the candidates.
TEST(Predict, RankingTieOrderIsTheExchangeSorts) {
    TRanking r = Identity();
    r[0].Score = 3;
    r[1].Score = 3;
    r[2].Score = 7;
    SortRanking(r);
    EXPECT_EQ(Values(r), (std::vector<int32_t>{2, 1, 0, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(r[0].Score, 7);
    EXPECT_EQ(r[1].Score, 3);
}

// Numbers 3 draws 10: 052, 11: 117, 12: 052; the range is draws 10-11, the prediction for draw 13.
// Interval 1 has one pair (052 -> 117): at every position the earlier digit was followed by 1 (2 of 3)
// and 7 (1 of 3), both class 0; draw 12 repeats those earlier digits, so 1 and 7 score 3 x 8 each.
// Interval 2 has no pair inside the range.
class WorkedExample : public ::testing::Test {
protected:
    void SetUp() override { AddDraws(h, 3, 10, {52, 117, 52}); }
    // Returns a value, so it checks with EXPECT_TRUE: the ASSERT macros work only in functions
    // returning void. After a failure the test goes on with whatever the result holds.
    TPredictResult Run(int type, int32_t predictNum = 13) {
        TPredictRequest req;
        req.Game = 0;
        req.PredictType = type;
        req.PredictNum = predictNum;
        req.RangeKind = prOrders;
        req.StartOrder = 10;
        req.EndOrder = 11;
        TPredictResult result;
        EXPECT_TRUE(RunPrediction(h, req, result));
        return result;
    }
    THistory h;
    TRecordingMessages messages;
};

// percent is indexed by earlier digit, position and following digit; classes by position, class
// and earlier digit, with the following digits as a bit set. Position 0 of classes is not looked
// at here. The range is records 0 to 1 of the Numbers 3 list; -1 ends the empty Numbers 4 list.
TEST_F(WorkedExample, FollowClasses) {
    TAnalyzeTable table{};
    TFollowPercent percent;
    TFollowClasses classes;
    BuildFollowClasses(table, h, 0, {0, 0}, {1, -1}, 1, percent, classes);
    EXPECT_DOUBLE_EQ(percent[0][1][1], 2.0 / 3 * 100);
    EXPECT_DOUBLE_EQ(percent[0][1][7], 1.0 / 3 * 100);
    EXPECT_DOUBLE_EQ(percent[0][1][0], 0.0);
    EXPECT_DOUBLE_EQ(percent[5][2][1], 2.0 / 3 * 100);
    EXPECT_DOUBLE_EQ(percent[2][3][7], 1.0 / 3 * 100);
    const TDigitSet oneAndSeven = (1u << 1) | (1u << 7);
    EXPECT_EQ(classes[1][0][0], oneAndSeven);
    EXPECT_EQ(classes[2][0][5], oneAndSeven);
    EXPECT_EQ(classes[3][0][2], oneAndSeven);
    EXPECT_EQ(classes[1][0][5], 0); // 5 was not the first digit
    // Both followers, at 66.7% and 33.3%, lie above the 18% bound of class 0, so classes 1 to 4
    // stay empty.
    for (int c = 1; c <= 4; ++c)
        EXPECT_EQ(classes[1][c][0], 0) << c;

    // Interval 2: no pair, everything cleared.
    BuildFollowClasses(table, h, 0, {0, 0}, {1, -1}, 2, percent, classes);
    // percent and classes still hold the results of interval 1 when this call begins, so the zeros
    // prove that they are cleared and not just left unfilled.
    EXPECT_EQ(classes, TFollowClasses{});
    EXPECT_DOUBLE_EQ(percent[0][1][1], 0.0);
}

// Each row of the Box table names ranks. With the ranking 1, 7, 2, 3, 4, 5, 6, 0, 8, 9 the row of
// ranks 0, 1, 2 reads 172, ranks 0, 0, 1 read 117, and the last row with ranks 7, 1, 5 reads 075.
TEST_F(WorkedExample, RankingAndBox) {
    TPredictResult r = Run(ptBox);
    EXPECT_EQ(Values(r.Ranking), (std::vector<int32_t>{1, 7, 2, 3, 4, 5, 6, 0, 8, 9}));
    EXPECT_EQ(r.Ranking[0].Score, 24);
    EXPECT_EQ(r.Ranking[1].Score, 24);
    EXPECT_EQ(r.Ranking[2].Score, 0);
    EXPECT_EQ(r.Candidates, (Strings{"172", "173", "123", "723", "724", "734", "117", "772", "221", "075"}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(WorkedExample, StraightArrangesRowsOneToEight) {
    // Positions in draws 052 and 117: 0 and 1 first (百), 5 and 1 second, 2 and 7 third.
    TPredictResult r = Run(ptStraight);
    EXPECT_EQ(r.Candidates, (Strings{"127", "137", "132", "237", "247", "347", "117", "727", "221", "075"}));
    // Arranged, rows 9 and 10 would read 212 and 057: they keep the table order.
    EXPECT_TRUE(messages.messages.empty());
}

// The first digit of each Straight row becomes an asterisk. 137 and 237 both turn into *37, 247
// and 347 into *47, 127 and 727 into *27, so ten rows shrink to seven.
TEST_F(WorkedExample, MiniDropsRepeatsKeepingTheFirst) {
    TPredictResult r = Run(ptMini);
    EXPECT_EQ(r.Candidates, (Strings{"*27", "*37", "*32", "*47", "*17", "*21", "*75"}));
}

// The board sorts the candidates and sets four to a line, unlike the result, which keeps the table
// order. The ranking adds three lines to the eight of the plain board. Seven Mini entries leave
// the third line with its indent alone.
TEST_F(WorkedExample, Board) {
    TPredictResult r = Run(ptBox);
    EXPECT_EQ(ShowPrediction(0, 13, r.Candidates, r.Ranking, false),
              (Strings{"ナンバーズ３", "第１３回  予想番号：", "", "  075  117  123  172  ",
                       "  173  221  723  724  ", "  734  772  ", "", "         当たりますように、、、"}));
    const Strings withRanking = ShowPrediction(0, 13, r.Candidates, r.Ranking, true);
    ASSERT_EQ(withRanking.size(), 11u);
    EXPECT_EQ(withRanking[8], "");
    EXPECT_EQ(withRanking[9], "期待値：");
    EXPECT_EQ(withRanking[10], "   1-7-2-3-4-5-6-0-8-9");

    TPredictResult mini = Run(ptMini);
    const Strings board = ShowPrediction(0, 13, mini.Candidates, mini.Ranking, false);
    EXPECT_EQ(board[3], "  *17  *21  *27  *32  ");
    EXPECT_EQ(board[4], "  *37  *47  *75  ");
    EXPECT_EQ(board[5], "  ");
}

TEST(Predict, BoardForNumbers4AndFewCandidates) {
    const Strings board = ShowPrediction(1, 1234, {"9999", "0001"}, Identity(), false);
    EXPECT_EQ(board[0], "ナンバーズ４");
    EXPECT_EQ(board[1], "第１２３４回  予想番号：");
    EXPECT_EQ(board[3], "  0001  9999  ");
    EXPECT_EQ(board[4], "  ");
    EXPECT_EQ(board[5], "  ");
}

// A range of one draw holds no pair of draws, so no digit scores and the ranking stays in digit
// order. The candidates then show the ranks of the Box table directly.
TEST(Predict, SingleDrawRangeLeavesRankingAndBoxTable) {
    THistory h;
    TRecordingMessages messages;
    AddDraws(h, 3, 1, {123, 456, 789});
    TPredictRequest req;
    req.Game = 0;
    req.PredictType = ptBox;
    req.PredictNum = 4;
    req.RangeKind = prRecent;
    req.RecentOrder = 1;
    TPredictResult r;
    ASSERT_TRUE(RunPrediction(h, req, r));
    EXPECT_EQ(r.Ranking, Identity());
    EXPECT_EQ(r.Candidates, (Strings{"012", "013", "023", "123", "124", "134", "001", "112", "220", "715"}));
}

// The single draw 3210 ties 3, 2, 1 and 0 to one position each. In 0124 the 4 was not drawn, so it
// takes the position left free and the row becomes 4210; 0134 becomes 3410 in the same way.
TEST(Predict, Numbers4StraightArrangesAllTenRows) {
    THistory h;
    AddDraw(h, 4, 1, 3210);
    Strings c;
    MakeCandidates(h, 1, ptStraight, Identity(), {-1, 0}, {-1, 0}, c);
    EXPECT_EQ(c, (Strings{"3210", "4210", "3240", "3410", "3214", "0210", "1213", "2210", "3312", "9710"}));
    MakeCandidates(h, 1, ptBox, Identity(), {-1, 0}, {-1, 0}, c);
    EXPECT_EQ(c, (Strings{"0123", "0124", "0234", "0134", "1234", "0012", "1123", "2201", "3312", "1970"}));
}

// With draw 510 the 1 takes the second place, the 0 the third and the 2 the free first one, so
// nothing is left for the 3.
TEST(Predict, ArrangeStraightWithoutFreePositionWarns) {
    THistory h;
    TRecordingMessages messages;
    AddDraw(h, 3, 1, 510);
    Strings c = {"0123"}; // four digits, three positions
    ArrangeStraight(h, 0, c, {0, 0}, {0, -1});
    EXPECT_EQ(c, (Strings{"3210"})); // the unplaced 3 sorts first
    EXPECT_EQ(messages.warnings(), (Strings{"ストレートのソートに失敗しました、、、"}));
}

struct DupCase {
    Strings in, out;
};

void PrintTo(const DupCase& c, std::ostream* os) {
    *os << c.in.size() << " entries";
}

class RemoveDuplicatesCases : public ::testing::TestWithParam<DupCase> {};

TEST_P(RemoveDuplicatesCases, KeepsFirstInPlace) {
    Strings c = GetParam().in;
    RemoveDuplicates(c);
    EXPECT_EQ(c, GetParam().out);
}

// The longest case has two repeats side by side: once the first is removed the second moves into
// its place and must still be looked at.
INSTANTIATE_TEST_SUITE_P(Predict, RemoveDuplicatesCases,
                         ::testing::Values(DupCase{{}, {}}, DupCase{{"*12"}, {"*12"}},
                                           DupCase{{"*12", "*34", "*12", "*12", "*56", "*34"},
                                                   {"*12", "*34", "*56"}},
                                           DupCase{{"*99", "*99", "*99"}, {"*99"}}));

TEST(Predict, FullWidthNumber) {
    EXPECT_EQ(FullWidthNumber(1234), "１２３４");
    EXPECT_EQ(FullWidthNumber(0), "０");
    EXPECT_EQ(FullWidthNumber(9050), "９０５０");
    EXPECT_EQ(FullWidthNumber(-5), "－５");
}

// Range and missing-draw failures.
struct FailCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits and
    // underscores.
    const char* name;
    int kind;
    int32_t draws; // draws 1..draws
    int32_t skip;  // a draw number left out (0: none)
    int rangeKind;
    // from and to count for prOrders, recent for prRecent; the automatic range gets zeros in all
    // three.
    int32_t from, to, recent;
    int32_t predictNum;
    bool ok;
    const char* warning; // expected warning when not ok
    TPredictStep step;   // the step that fails
};

void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

class PredictFailures : public ::testing::TestWithParam<FailCase> {};

TEST_P(PredictFailures, WarnAndFail) {
    const FailCase& c = GetParam();
    THistory h;
    TRecordingMessages messages;
    for (int32_t order = 1; order <= c.draws; ++order)
        if (order != c.skip)
            AddDraw(h, c.kind, order, order % 1000);
    TPredictRequest req;
    req.Game = c.kind == 3 ? 0 : 1;
    req.PredictType = ptStraight;
    req.PredictNum = c.predictNum;
    req.RangeKind = c.rangeKind;
    req.StartOrder = c.from;
    req.EndOrder = c.to;
    req.RecentOrder = c.recent;
    TPredictResult r;
    // Preset to a failure, so that a successful run has to reset it to None.
    r.FailedStep = TPredictStep::Candidates; // a result used before says nothing about this run
    EXPECT_EQ(RunPrediction(h, req, r), c.ok);
    EXPECT_EQ(r.FailedStep, c.step);
    if (c.ok) {
        EXPECT_TRUE(messages.messages.empty());
        EXPECT_EQ(r.Candidates.size(), 10u);
    } else {
        EXPECT_EQ(messages.warnings(), (Strings{c.warning}));
    }
}

// The automatic range needs 80 draws in Numbers 3 and 60 in Numbers 4, counted back from the draw
// before the predicted one. Scoring also needs the two draws before the predicted one: predicting
// draw 2 asks for draw 0, and predicting draw 100 without draw 98 passes the range check but fails
// in scoring.
INSTANTIATE_TEST_SUITE_P(
    Predict, PredictFailures,
    ::testing::Values(
        FailCase{"auto3_80", 3, 80, 0, prAutomatic, 0, 0, 0, 81, true, "", TPredictStep::None},
        FailCase{"auto3_79", 3, 79, 0, prAutomatic, 0, 0, 0, 80, false, "データ分析の範囲が不正です",
                 TPredictStep::Range},
        FailCase{"auto4_60", 4, 60, 0, prAutomatic, 0, 0, 0, 61, true, "", TPredictStep::None},
        FailCase{"auto4_59", 4, 59, 0, prAutomatic, 0, 0, 0, 60, false, "データ分析の範囲が不正です",
                 TPredictStep::Range},
        // The automatic range ends at the draw before the predicted one, not at the newest draw.
        FailCase{"auto3_before_end", 3, 200, 0, prAutomatic, 0, 0, 0, 100, true, "", TPredictStep::None},
        FailCase{"auto3_draw_missing", 3, 200, 99, prAutomatic, 0, 0, 0, 100, false,
                 "データ分析の範囲が不正です", TPredictStep::Range},
        FailCase{"auto3_oldest", 3, 200, 0, prAutomatic, 0, 0, 0, 1, false, "データ分析の範囲が不正です",
                 TPredictStep::Range},
        FailCase{"recent_oldest", 3, 200, 0, prRecent, 0, 0, 5, 1, false, "データ分析の範囲が不正です",
                 TPredictStep::Range},
        FailCase{"recent_zero", 3, 200, 0, prRecent, 0, 0, 0, 150, false, "データ分析の範囲が不正です",
                 TPredictStep::Range},
        FailCase{"orders_oldest", 3, 20, 0, prOrders, 1, 20, 0, 1, false, "第0回の当選データが見つかりません",
                 TPredictStep::Scoring},
        FailCase{"orders_second", 4, 20, 0, prOrders, 1, 20, 0, 2, false, "第0回の当選データが見つかりません",
                 TPredictStep::Scoring},
        FailCase{"orders_after_range", 3, 20, 0, prOrders, 1, 10, 0, 21, true, "", TPredictStep::None},
        FailCase{"orders_reversed", 3, 20, 0, prOrders, 10, 5, 0, 21, false, "データ分析の範囲が不正です",
                 TPredictStep::Range},
        FailCase{"gap_second_back", 3, 100, 98, prAutomatic, 0, 0, 0, 100, false,
                 "第98回の当選データが見つかりません", TPredictStep::Scoring},
        FailCase{"empty_history", 4, 0, 0, prAutomatic, 0, 0, 0, 5, false, "分析データがないようですが、、、",
                 TPredictStep::Range}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

// The history begins at draw 10. Predicting 10 lacks draw 9 as the previous draw, predicting 11
// lacks it as the one before that, and predicting 12 finds both 11 and 10. The messages are
// cleared between calls so that each comparison covers one call.
TEST(Predict, PredictDigitsReportsTheFirstMissingDraw) {
    THistory h;
    TRecordingMessages messages;
    AddDraws(h, 3, 10, {123, 456, 789});
    TRanking r;
    EXPECT_FALSE(PredictDigits(h, 0, {0, 0}, {2, -1}, 10, r));
    EXPECT_EQ(messages.warnings(), (Strings{"第9回の当選データが見つかりません"}));
    messages.clear();
    EXPECT_FALSE(PredictDigits(h, 0, {0, 0}, {2, -1}, 11, r));
    EXPECT_EQ(messages.warnings(), (Strings{"第9回の当選データが見つかりません"}));
    messages.clear();
    EXPECT_TRUE(PredictDigits(h, 0, {0, 0}, {2, -1}, 12, r));
    EXPECT_TRUE(messages.messages.empty());
}

} // namespace
