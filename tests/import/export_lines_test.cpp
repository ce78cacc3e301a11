// Export lines at the edges of the values a record can hold (the extremes of 32 bits, the groups of
// three digits, unknown payouts, winning numbers that need leading zeros), and a long export written in
// several blocks that matches its lines one by one.

#include "import_test_support.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace {

constexpr int32_t Min = std::numeric_limits<int32_t>::min();
constexpr int32_t Max = std::numeric_limits<int32_t>::max();

struct TExportCase {
    const char* Name;
    int Kind;
    int32_t Order;
    int32_t Fig;
    std::array<int32_t, 5> Money;
    const char* Csv;
    const char* Txt;
};

void PrintTo(const TExportCase& c, std::ostream* os) {
    *os << c.Name;
}

class ExportLineTest : public ::testing::TestWithParam<TExportCase> {};

TEST_P(ExportLineTest, BothLayouts) {
    const TExportCase& c = GetParam();
    THistory history;
    // Set field by field: a record keeps whatever payouts it was given.
    TNumItem item;
    item.Owner = &history.ListOfKind(c.Kind);
    item.Order = c.Order;
    item.Fig = c.Fig;
    item.Money = c.Money;
    EXPECT_EQ(ExportLine(item, c.Kind, ifCsv), c.Csv);
    EXPECT_EQ(ExportLine(item, c.Kind, ifTxt), c.Txt);
}

INSTANTIATE_TEST_SUITE_P(
    Values, ExportLineTest,
    ::testing::Values(TExportCase{"Extremes3",
                                  3,
                                  Min,
                                  0,
                                  {Max, 0, 999, 1000, Min},
                                  "-2147483648,  000,  2147483647,  0,  999,  1000,  -2147483648",
                                  "-2147483648  000  2,147,483,647  0  999  1,000  ***"},
                      TExportCase{"Groups3",
                                  3,
                                  Max,
                                  7,
                                  {99999, 100000, 123456789, 1234567890, -1},
                                  "2147483647,  007,  99999,  100000,  123456789,  1234567890,  -1",
                                  "2147483647  007  99,999  100,000  123,456,789  1,234,567,890  ***"},
                      TExportCase{"NoMiniForNumbers4",
                                  4,
                                  -1,
                                  5,
                                  {10, 100, -1, 1000000, 5000},
                                  "-1,  0005,  10,  100,  -1,  1000000",
                                  "-1  0005  10  100  ***  1,000,000"},
                      TExportCase{"AllDigits4",
                                  4,
                                  0,
                                  9999,
                                  {0, 1, 12, 123},
                                  "0,  9999,  0,  1,  12,  123",
                                  "0  9999  0  1  12  123"}),
    [](const auto& info) { return std::string(info.param.Name); });

using ExportBlocksTest = TImportFixture;

// Far more lines than one block of the writer holds: the file is every line in list order, each once.
TEST_F(ExportBlocksTest, LongHistoryEqualsItsLines) {
    for (int32_t order = 1; order <= 12000; ++order) {
        auto item = std::make_unique<TNumItem>();
        ASSERT_TRUE(item->SetData(history, 3, order, (order * 37) % 1000, {order * 100 - 1, -1, -1, -1, -1}));
        ASSERT_GE(AddToList(std::move(item)), 0);
    }
    for (int format : {ifCsv, ifTxt}) {
        std::string expected;
        for (int i = 0; i < history.NumList3.Count(); ++i)
            expected += ExportLine(*history.NumList3[i], 3, format) + "\r\n";
        ASSERT_GT(expected.size(), 2u * 256 * 1024); // three blocks of the writer
        std::string text;
        FormatExportFile(history.NumList3, 3, format, text);
        EXPECT_EQ(text, expected) << format;
        const auto path = folder / (format == ifCsv ? "long.csv" : "long.txt");
        ASSERT_TRUE(ExportFile(history, 3, path, format));
        EXPECT_EQ(Read(path), expected) << format;
    }
}

} // namespace
