/*
 * Tests the digit count tables on their way from draw history to finished chart row. A test fills
 * a THistory by hand, picks an index range for the two games, lets a builder count into a
 * TAnalyzeTable and compares rows with counts worked out on paper. Game is 0 for Numbers 3, 1 for
 * Numbers 4 and 2 for both; in a start or end pair, element 0 belongs to Numbers 3 and element 1
 * to Numbers 4. Later tests sort a row and turn it into bars, titles and colours, where a cell's
 * Key must still tell which column its Count came from.
 */
#include "analysis/analyze_table.h"
#include "history_fixture.h"

#include <gtest/gtest.h>

#include <numeric>
#include <ostream>
#include <string>
#include <vector>

namespace {

using Counts = std::vector<int32_t>;

// The default columns 0-9 stand for the ten digits. Column 10 is left out because a link table
// keeps a row total there, which has no place among ten expected counts.
Counts RowCounts(const TAnalyzeTable& t, int row, int first = 0, int last = 9) {
    Counts out;
    for (int c = first; c <= last; ++c)
        out.push_back(t[row][c].Count);
    return out;
}

// Reads the Keys in their present order. A freshly built cell has its own column as Key, so the
// result shows where a sort has moved the cells.
std::vector<int32_t> RowKeys(const TAnalyzeTable& t, int row, int first, int last) {
    std::vector<int32_t> out;
    for (int c = first; c <= last; ++c)
        out.push_back(t[row][c].Key);
    return out;
}

// A table whose every cell holds a marker, to see which cells a builder touched.
TAnalyzeTable MarkedTable() {
    // There is no column -7, and an empty range counts 0, so a cell that a builder has reset
    // cannot be mistaken for a marked one.
    TAnalyzeTable t;
    for (auto& row : t)
        for (auto& cell : row)
            cell = TAnalyzeCell{-7, 777};
    return t;
}

// Every cell outside rows 0..lastRow x columns 0..lastCol still holds the marker; every cell inside has
// Key = its column after a fresh build of an empty range.
void ExpectBlock(const TAnalyzeTable& t, int lastRow, int lastCol) {
    // Walks the whole table and not just the block, so a cell missed by the reset fails as well as
    // one written beyond its edge. With lastRow 4 and lastCol 9, cell [4][9] must be {9, 0} while
    // [5][0] must still be {-7, 777}.
    for (int r = 0; r < AnalyzeRows; ++r)
        for (int c = 0; c < AnalyzeCols; ++c) {
            if (r <= lastRow && c <= lastCol)
                EXPECT_EQ(t[r][c], (TAnalyzeCell{c, 0})) << r << "," << c;
            else
                EXPECT_EQ(t[r][c], (TAnalyzeCell{-7, 777})) << r << "," << c;
        }
}

// Start indexes of the empty range. Paired with the end indexes -1 below, it runs from 0 to -1 in
// both games and holds no draw.
const std::array<int, 2> None = {0, 0};
const std::array<int, 2> Empty = {-1, -1};

// With no draws to count, the reset is the one effect left to see. The table is marked afresh
// before each builder, because cells reset by the one before would otherwise hide or fake a
// result.
TEST(AnalyzeTable, BuildersResetOnlyTheirBlock) {
    THistory h;
    TAnalyzeTable t = MarkedTable();
    BuildPositionTable(t, h, 2, None, Empty);
    ExpectBlock(t, 4, 9);
    t = MarkedTable();
    BuildDigitPositionTable(t, h, 2, None, Empty);
    ExpectBlock(t, 9, 4);
    t = MarkedTable();
    BuildTogetherTable(t, h, 2, None, Empty);
    ExpectBlock(t, 9, 9);
    // Both link kinds must also clear column 10, the row total; a stale total from an earlier
    // build would survive otherwise.
    for (int kind : {3, 4}) {
        t = MarkedTable();
        BuildLinkTable(t, h, 2, kind, None, Empty, 0, 0, 1);
        ExpectBlock(t, 9, 10);
    }
}

// 1123 puts 1 in 千 and 百, 2 in 十 and 3 in 一. Rows 1-4 hold one position each, and row 0 adds them
// up, so its digit 1 has count 2. The end pair {-1, 0} leaves Numbers 3 empty and takes draw 0 of
// Numbers 4.
TEST(AnalyzeTable, PositionTableOfOneNumbers4Draw) {
    THistory h;
    AddDraw(h, 4, 1, 1123);
    TAnalyzeTable t{};
    BuildPositionTable(t, h, 1, {0, 0}, {-1, 0});
    EXPECT_EQ(RowCounts(t, 0), (Counts{0, 2, 1, 1, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 1), (Counts{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 2), (Counts{0, 1, 0, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 3), (Counts{0, 0, 1, 0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 4), (Counts{0, 0, 0, 1, 0, 0, 0, 0, 0, 0}));
}

// The same draw with the axes exchanged: the row is the digit and columns 0-3 are 千, 百, 十, 一.
// Digit 1 therefore has a 1 in columns 0 and 1. Column 4 belongs to the reset block but gets no
// count here.
TEST(AnalyzeTable, DigitPositionTableOfOneNumbers4Draw) {
    THistory h;
    AddDraw(h, 4, 1, 1123);
    TAnalyzeTable t{};
    BuildDigitPositionTable(t, h, 1, {0, 0}, {-1, 0});
    EXPECT_EQ(RowCounts(t, 1, 0, 4), (Counts{1, 1, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 2, 0, 4), (Counts{0, 0, 1, 0, 0}));
    EXPECT_EQ(RowCounts(t, 3, 0, 4), (Counts{0, 0, 0, 1, 0}));
    for (int d : {0, 4, 5, 6, 7, 8, 9})
        EXPECT_EQ(RowCounts(t, d, 0, 4), (Counts{0, 0, 0, 0, 0})) << d;
}

// Numbers 3 has no 千, so its first digit goes to column 1 and column 0 stays 0. This keeps a
// position in the same column for both games: the 7 of 789 is counted under 百.
TEST(AnalyzeTable, DigitPositionTableOfNumbers3UsesHundredsColumnFirst) {
    THistory h;
    AddDraw(h, 3, 1, 789);
    TAnalyzeTable t{};
    BuildDigitPositionTable(t, h, 0, {0, 0}, {0, -1});
    EXPECT_EQ(RowCounts(t, 7, 0, 4), (Counts{0, 1, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 8, 0, 4), (Counts{0, 0, 1, 0, 0}));
    EXPECT_EQ(RowCounts(t, 9, 0, 4), (Counts{0, 0, 0, 1, 0}));
}

// Pairs are counted from both sides, between different places of the draw. 112 has 3 x 2 = 6
// ordered pairs: 1 with the other 1 twice, 1 with 2 twice and 2 with 1 twice. A digit is not
// paired with itself, or [2][2] would not be 0.
TEST(AnalyzeTable, TogetherTableOfOneNumbers3Draw) {
    THistory h;
    AddDraw(h, 3, 1, 112);
    TAnalyzeTable t{};
    BuildTogetherTable(t, h, 0, {0, 0}, {0, -1});
    for (int r = 0; r <= 9; ++r) {
        Counts expected(10, 0);
        if (r == 1)
            expected[1] = 2, expected[2] = 2;
        if (r == 2)
            expected[1] = 2;
        EXPECT_EQ(RowCounts(t, r), expected) << r;
    }
}

// Positions are matched by name and not by index within the number. Row 2 (百) must collect 1 and 4
// from the Numbers 3 draws and 8 from 7890; matching by index would put the 7 there instead.
TEST(AnalyzeTable, BothGamesMatchPositionsByName) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456});
    AddDraw(h, 4, 1, 7890);
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable t{};
    BuildPositionTable(t, h, 2, start, end);
    EXPECT_EQ(RowCounts(t, 1), (Counts{0, 0, 0, 0, 0, 0, 0, 1, 0, 0})); // Numbers 4 only
    EXPECT_EQ(RowCounts(t, 2), (Counts{0, 1, 0, 0, 1, 0, 0, 0, 1, 0}));
    EXPECT_EQ(RowCounts(t, 3), (Counts{0, 0, 1, 0, 0, 1, 0, 0, 0, 1}));
    EXPECT_EQ(RowCounts(t, 4), (Counts{1, 0, 0, 1, 0, 0, 1, 0, 0, 0}));
    EXPECT_EQ(RowCounts(t, 0), (Counts{1, 1, 1, 1, 1, 1, 1, 1, 1, 1}));

    // A game that Game does not select is not counted, whatever its indexes.
    BuildPositionTable(t, h, 0, start, end);
    // The same table is built again without clearing it here, so this also shows that a builder
    // starts from zero: digits 7, 8, 9 and 0 from the previous build must be gone.
    EXPECT_EQ(RowCounts(t, 0), (Counts{0, 1, 1, 1, 1, 1, 1, 0, 0, 0}));
    BuildPositionTable(t, h, 1, start, end);
    EXPECT_EQ(RowCounts(t, 0), (Counts{1, 0, 0, 0, 0, 0, 0, 1, 1, 1}));
}

// Start 1 and end 2 take both 222 and 333, three equal digits each, hence two counts of 3. A start
// after the end is a valid call that leaves a row of zeros.
TEST(AnalyzeTable, RangeIsInclusiveAndReversedRangeCountsNothing) {
    THistory h;
    AddDraws(h, 3, 1, {111, 222, 333, 444});
    TAnalyzeTable t{};
    BuildPositionTable(t, h, 0, {1, 0}, {2, -1});
    EXPECT_EQ(RowCounts(t, 0), (Counts{0, 0, 3, 3, 0, 0, 0, 0, 0, 0}));
    BuildPositionTable(t, h, 0, {2, 0}, {1, -1});
    EXPECT_EQ(RowCounts(t, 0), Counts(10, 0));
}

// Link tables over two draws.
struct LinkCase {
    // linkKind 3 counts later digits per earlier digit, linkKind 4 counts differences. earlierPos
    // is 0 for all positions or 1-4 for 千, 百, 十, 一. laterPos has one more code: 0 is all, 1 is the
    // same position as the earlier digit, and 2-5 are 千 to 一.
    const char* name;
    int kind;        // 3 or 4 (Numbers 3 / Numbers 4)
    int32_t earlier; // winning numbers of the two draws
    int32_t later;
    int linkKind;
    int earlierPos;
    int laterPos;
    int row;         // row to compare
    Counts expected; // columns 0-9 of that row
};

// GoogleTest finds this overload through the namespace of LinkCase and prints the case name in
// failure messages instead of the raw bytes of the struct.
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << c.name;
}

class LinkTable : public ::testing::TestWithParam<LinkCase> {};

// Builds the table over a single pair of draws, so the expected row can be followed by hand. In
// the case "same", 1234 and 5678 pair the 2 with the 6 below it, which gives row 2 a 1 in column
// 6.
TEST_P(LinkTable, CountsPairsOfSelectedPositions) {
    const LinkCase& c = GetParam();
    THistory h;
    AddDraws(h, c.kind, 1, {c.earlier, c.later});
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable t{};
    BuildLinkTable(t, h, c.kind == 3 ? 0 : 1, c.linkKind, start, end, c.earlierPos, c.laterPos, 1);
    EXPECT_EQ(RowCounts(t, c.row), c.expected);
    // For linkKind 3 column 10 must equal the sum of the ten counts beside it. The other kind is
    // left out of this check.
    if (c.linkKind == 3)
        for (int r = 0; r <= 9; ++r) {
            const Counts row = RowCounts(t, r);
            EXPECT_EQ(t[r][10].Count, std::accumulate(row.begin(), row.end(), 0)) << r;
        }
}

// The lambda turns the case name into part of the test name, so names must be unique and made of
// letters, digits and underscores. As an example of the counting, "rel_9_to_2" compares 9 with 2:
// (2 - 9) mod 10 = 3, so column 3 gets the 1.
INSTANTIATE_TEST_SUITE_P(
    AnalyzeTable, LinkTable,
    ::testing::Values(
        // Numbers 4, all against all: 16 per pair, four per earlier position.
        LinkCase{"all_all", 4, 1234, 5566, 3, 0, 0, 1, {0, 0, 0, 0, 0, 2, 2, 0, 0, 0}},
        LinkCase{"all_all_row4", 4, 1234, 5566, 3, 0, 0, 4, {0, 0, 0, 0, 0, 2, 2, 0, 0, 0}},
        LinkCase{"repeat_earlier", 4, 1134, 5678, 3, 0, 0, 1, {0, 0, 0, 0, 0, 2, 2, 2, 2, 0}},
        // Same position: each earlier digit against the digit below it.
        LinkCase{"same", 4, 1234, 5678, 3, 0, 1, 2, {0, 0, 0, 0, 0, 0, 1, 0, 0, 0}},
        // Only the 百 digit of the earlier draw, against all four.
        LinkCase{"hundreds_all", 4, 1234, 5678, 3, 2, 0, 2, {0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},
        LinkCase{"hundreds_all_other_row", 4, 1234, 5678, 3, 2, 0, 1, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Later position code LaterPos - 1: 5 means 一.
        LinkCase{"all_ones", 4, 1234, 5678, 3, 0, 5, 3, {0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
        // Numbers 3: code 2 is its first digit; LaterPos 3 is the later 百 digit.
        LinkCase{"n3_hundreds_hundreds", 3, 456, 789, 3, 2, 3, 4, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        LinkCase{"n3_thousands_is_empty", 3, 456, 789, 3, 1, 0, 4, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        // Relative: (later - earlier) mod 10 in row 0.
        LinkCase{"rel_9_to_2", 3, 900, 200, 4, 2, 1, 0, {0, 0, 0, 1, 0, 0, 0, 0, 0, 0}},
        LinkCase{"rel_2_to_9", 3, 200, 900, 4, 2, 1, 0, {0, 0, 0, 0, 0, 0, 0, 1, 0, 0}},
        LinkCase{"rel_equal", 3, 500, 500, 4, 2, 1, 0, {1, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        LinkCase{"rel_all_all", 3, 123, 123, 4, 0, 0, 0, {3, 2, 1, 0, 0, 0, 0, 0, 1, 2}}),
    [](const ::testing::TestParamInfo<LinkCase>& info) { return std::string(info.param.name); });

// Four draws at interval 1 form three pairs. Four digits against four give 16 counts a pair; the
// same position, or one earlier position against all, gives 4. At interval 3 just one pair is
// left.
TEST(AnalyzeTable, LinkTotalPerPairAndInterval) {
    THistory h;
    AddDraws(h, 4, 1, {1234, 5678, 9012, 3456});
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable t{};
    // Sums the row totals in column 10. It captures t by reference, so a call sees whatever the
    // latest build left there.
    auto total = [&] {
        int sum = 0;
        for (int r = 0; r <= 9; ++r)
            sum += t[r][10].Count;
        return sum;
    };
    BuildLinkTable(t, h, 1, 3, start, end, 0, 0, 1);
    EXPECT_EQ(total(), 3 * 16);
    BuildLinkTable(t, h, 1, 3, start, end, 0, 1, 1);
    EXPECT_EQ(total(), 3 * 4);
    BuildLinkTable(t, h, 1, 3, start, end, 2, 0, 1);
    EXPECT_EQ(total(), 3 * 4);
    BuildLinkTable(t, h, 1, 3, start, end, 0, 0, 3);
    EXPECT_EQ(total(), 16);
    // Interval 3 pairs draw 1 (1234) only with draw 4 (3456): the 1 of 千 went to 3, 4, 5, 6.
    EXPECT_EQ(RowCounts(t, 1), (Counts{0, 0, 0, 1, 1, 1, 1, 0, 0, 0}));
    // Pairs never leave the range.
    BuildLinkTable(t, h, 1, 3, {0, 1}, {0, 2}, 0, 0, 1);
    // The range 1-2 holds 5678 and 9012, one pair. Were 1234 or 3456 paired across the edge, the
    // total would pass 16.
    EXPECT_EQ(total(), 16);
    EXPECT_EQ(RowCounts(t, 5), (Counts{1, 1, 1, 0, 0, 0, 0, 0, 0, 1}));
}

// Both games are selected, but with one draw each neither has a partner. Pairing 111 with 2222
// would show up as 3 x 4 = 12 counts in row 1.
TEST(AnalyzeTable, LinkPairsStayWithinOneGame) {
    THistory h;
    AddDraw(h, 3, 1, 111);
    AddDraw(h, 4, 1, 2222);
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable t{};
    BuildLinkTable(t, h, 2, 3, start, end, 0, 0, 1);
    for (int r = 0; r <= 9; ++r)
        EXPECT_EQ(t[r][10].Count, 0) << r;
}

// Three draws have no two that lie 3 apart, so the table stays zero. For a row without counts
// PresentRow appends an eleventh bar of value 1, which comes after the ten real bars and must not
// be read as a count.
TEST(AnalyzeTable, IntervalNotBelowRecordCountGivesZeroRowWithExtraBar) {
    THistory h;
    AddDraws(h, 3, 1, {123, 456, 789});
    const auto [start, end] = WholeRange(h);
    for (int kind : {3, 4}) {
        TAnalyzeTable t{};
        BuildLinkTable(t, h, 0, kind, start, end, 0, 0, 3);
        TChartRow row = PresentRow(t, kind, 0, 0, true, true);
        ASSERT_EQ(row.Bars.size(), 11u) << kind;
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(row.Bars[i].Value, 0);
        EXPECT_EQ(row.Bars[10], (TChartBar{1, "０", RgbColor(255, 0, 0)}));
    }
}

// The arguments after the columns choose sorting by Key instead of Count, then ascending order.
// Equal counts stand by rising Key in both directions, so ascending is not simply descending
// reversed: 0, 2, 7 (count 5 each) keep that order in both. Sorting by Key upwards restores the
// built table.
TEST(SortTableRow, OrdersAndTieBreaks) {
    TAnalyzeTable t{};
    const Counts counts = {5, 2, 5, 0, 2, 9, 0, 5, 1, 2};
    for (int c = 0; c <= 9; ++c)
        t[3][c] = TAnalyzeCell{c, counts[c]};
    // 99 is larger than the ten counts, so a sort that ran into the total column would move it to
    // the front.
    t[3][10] = TAnalyzeCell{10, 99};

    SortTableRow(t, 3, 0, 9, false, false);
    EXPECT_EQ(RowKeys(t, 3, 0, 9), (std::vector<int32_t>{5, 0, 2, 7, 1, 4, 9, 8, 3, 6}));
    SortTableRow(t, 3, 0, 9, false, true);
    EXPECT_EQ(RowKeys(t, 3, 0, 9), (std::vector<int32_t>{3, 6, 8, 1, 4, 9, 0, 2, 7, 5}));
    SortTableRow(t, 3, 0, 9, true, false);
    EXPECT_EQ(RowKeys(t, 3, 0, 9), (std::vector<int32_t>{9, 8, 7, 6, 5, 4, 3, 2, 1, 0}));
    SortTableRow(t, 3, 0, 9, true, true);
    for (int c = 0; c <= 9; ++c)
        EXPECT_EQ(t[3][c], (TAnalyzeCell{c, counts[c]})) << c;
    EXPECT_EQ(t[3][10], (TAnalyzeCell{10, 99}));

    // Only the given columns move.
    SortTableRow(t, 3, 2, 4, false, false);
    // Columns 2-4 hold counts 5, 0, 2 and become 5, 2, 0, giving Keys 2, 4, 3.
    EXPECT_EQ(RowKeys(t, 3, 0, 9), (std::vector<int32_t>{0, 1, 2, 4, 3, 5, 6, 7, 8, 9}));
}

// The row for digit 5 has 千 1, 百 1, 十 0, 一 1, counted over both games. Presented for Numbers 3, it
// drops the 千 column even though that holds a count.
TEST(PresentRow, DigitPositionBarsFollowTheGame) {
    THistory h;
    AddDraw(h, 3, 1, 505);
    AddDraw(h, 4, 1, 5000);
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable t{};
    BuildDigitPositionTable(t, h, 2, start, end);

    TChartRow three = PresentRow(t, 1, 0, 5, true, true);
    EXPECT_EQ(three.Title, "[５]が出た位");
    ASSERT_EQ(three.Bars.size(), 3u);
    EXPECT_EQ(three.Bars[0], (TChartBar{1, "百の位", DigitColors[1]}));
    EXPECT_EQ(three.Bars[1], (TChartBar{0, "十の位", DigitColors[2]}));
    EXPECT_EQ(three.Bars[2], (TChartBar{1, "一の位", DigitColors[3]}));

    // Descending by count, the empty 十 goes last. Label and colour must follow the cell's Key and
    // not the bar's place, or 一 would get the name and colour of 十.
    TChartRow four = PresentRow(t, 1, 2, 5, false, false);
    ASSERT_EQ(four.Bars.size(), 4u);
    EXPECT_EQ(four.Bars[0], (TChartBar{1, "千の位", DigitColors[0]}));
    EXPECT_EQ(four.Bars[1], (TChartBar{1, "百の位", DigitColors[1]}));
    EXPECT_EQ(four.Bars[2], (TChartBar{1, "一の位", DigitColors[3]}));
    EXPECT_EQ(four.Bars[3], (TChartBar{0, "十の位", DigitColors[2]}));
}

// 379 and 380 contain 3 twice and 7, 9, 8, 0 once. The bars come by falling count and then rising
// digit, with each digit keeping its own colour.
TEST(PresentRow, LabelsAndColours) {
    THistory h;
    AddDraws(h, 3, 1, {379, 380});
    const auto [start, end] = WholeRange(h);
    TAnalyzeTable t{};
    BuildPositionTable(t, h, 0, start, end);
    TChartRow row = PresentRow(t, 0, 0, 0, false, false);
    EXPECT_EQ(row.Title, "すべての位の統計");
    ASSERT_EQ(row.Bars.size(), 10u); // no extra bar: the row has counts
    EXPECT_EQ(row.Bars[0], (TChartBar{2, "３", RgbColor(255, 0, 255)}));
    EXPECT_EQ(row.Bars[1], (TChartBar{1, "０", RgbColor(128, 0, 0)}));
    EXPECT_EQ(row.Bars[2], (TChartBar{1, "７", RgbColor(255, 255, 0)}));
    EXPECT_EQ(row.Bars[3], (TChartBar{1, "８", RgbColor(0, 128, 0)}));
    EXPECT_EQ(row.Bars[4], (TChartBar{1, "９", RgbColor(255, 0, 0)}));
    EXPECT_EQ(row.Bars[5], (TChartBar{0, "１", RgbColor(0, 0, 128)}));

    // Reuses the table for the differences between the two draws, where labels carry a plus sign
    // because a bar stands for a step upwards modulo 10.
    BuildLinkTable(t, h, 0, 4, start, end, 0, 0, 1);
    TChartRow rel = PresentRow(t, 4, 0, 0, true, true, 0, 0);
    ASSERT_EQ(rel.Bars.size(), 10u);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(rel.Bars[i].Label, std::string("＋") + DigitLabels[i]);
}

// A Windows colour value has red in the lowest byte, then green, then blue. 0x00FFFF is therefore
// red 255 and green 255, which is yellow and not cyan.
TEST(Colors, DigitColorsAsWindowsValues) {
    EXPECT_EQ(DigitColors[0], 0x000080u);
    EXPECT_EQ(DigitColors[2], 0x808000u);
    EXPECT_EQ(DigitColors[7], 0x00FFFFu);
    EXPECT_EQ(ColorRed(DigitColors[9]), 255);
    EXPECT_EQ(ColorGreen(DigitColors[8]), 128);
    EXPECT_EQ(ColorBlue(DigitColors[6]), 255);
}

// The position codes are those of the link tables: code 1 of later repeats the earlier position,
// so earlier 2 with later 1 reads 百 to 百, while later 4 is 十.
struct TitleCase {
    int kind, row, earlier, later;
    const char* title;
};

void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << c.title;
}

class RowTitles : public ::testing::TestWithParam<TitleCase> {};

// The positions change the text for kind 4; the kind 3 case passes 2 and 1 and still gets a title
// with just the digit.
TEST_P(RowTitles, Text) {
    const TitleCase& c = GetParam();
    EXPECT_EQ(RowTitle(c.kind, c.row, c.earlier, c.later), c.title);
}

INSTANTIATE_TEST_SUITE_P(
    AnalyzeTable, RowTitles,
    ::testing::Values(
        TitleCase{0, 0, 0, 0, "すべての位の統計"}, TitleCase{0, 1, 0, 0, "[千の位]の統計"},
        TitleCase{0, 4, 0, 0, "[一の位]の統計"}, TitleCase{1, 0, 0, 0, "[０]が出た位"},
        TitleCase{2, 9, 0, 0, "[９]と一緒に出た数字"}, TitleCase{3, 3, 2, 1, "[３]から連動した数字"},
        TitleCase{4, 0, 0, 0, "[すべて]→[すべて]の推移"}, TitleCase{4, 0, 0, 1, "[すべて]→[すべて]の推移"},
        TitleCase{4, 0, 2, 1, "[百]→[百]の推移"}, TitleCase{4, 0, 1, 0, "[千]→[すべて]の推移"},
        TitleCase{4, 0, 4, 2, "[一]→[千]の推移"}, TitleCase{4, 0, 0, 4, "[すべて]→[十]の推移"}));

// Row 1 is 千, so it is skipped when Numbers 3 is shown alone but kept for both games together. The
// relative link table has row 0 as its sole row, and a kind beyond 4 yields an empty list.
TEST(PresentedRows, FollowKindAndGame) {
    EXPECT_EQ(PresentedRows(0, 0), (std::vector<int>{0, 2, 3, 4}));
    EXPECT_EQ(PresentedRows(0, 1), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(PresentedRows(0, 2), (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(PresentedRows(2, 0).size(), 10u);
    EXPECT_EQ(PresentedRows(4, 2), (std::vector<int>{0}));
    EXPECT_TRUE(PresentedRows(5, 0).empty());
}

} // namespace
