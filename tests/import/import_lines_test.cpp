// Import lines of each layout and the records (or the silence, or the warning) they must give, read
// from Shift-JIS bytes and from the same text in UTF-8 with and without a byte-order mark.

#include "import_test_support.h"

#include <gtest/gtest.h>

namespace {

// Skip: the line fits no layout and is counted as skipped; Ignore: a comment or an empty or blank line,
// which holds no data by intent and is not counted.
enum class TOutcome { Skip, Ignore, Store, Fail };

// The defaults from Kind on let a Skip or Ignore row end at its outcome. A Fail row has to write
// out zeros and an empty Money to get as far as DrawText, because the table fills the fields by
// position. Name goes into the test's name as well as the failure messages, so it must be unique
// and made of letters and digits.
struct TLineCase {
    const char* Name;
    int Format;
    std::string Sjis; // the line in code page 932
    std::string Utf8; // the same line in UTF-8; empty: the line is ASCII; "-": no UTF-8 form
    TOutcome Outcome;
    int Kind = 0;
    int32_t Order = 0;
    int32_t Fig = 0;
    // Compared as a whole with the stored record's Money, estimated payouts included. -1 marks an
    // unknown payout, which is why the fifth value of the four-digit rows is -1.
    std::array<int32_t, 5> Money{};
    std::string DrawText = {}; // Fail: the draw-number text of the warning (UTF-8)
};

// The case's name in failure messages instead of a dump of its bytes.
void PrintTo(const TLineCase& c, std::ostream* os) {
    *os << c.Name;
}

// The result of a line that gives no payouts, or "***" in their place: nothing can be estimated
// without the first amount.
const std::array<int32_t, 5> Unknown = {-1, -1, -1, -1, -1};
// The amounts estimated for 012 from 95000, rounded down to hundreds. Three different digits have
// 6 orders: 95000 / 6 = 15833 gives 15800, half of 95000 + 15833 gives 55400, half of 15833 gives
// 7900, and a tenth of 95000 is 9500. Lines that spell out these same amounts give the same
// record.
const std::array<int32_t, 5> Est012 = {95000, 15800, 55400, 7900, 9500};

// Full-width characters in code page 932.
#define FW_SP "\x81\x40"
// One macro per character, because a hex escape takes in every hex digit that follows it: the
// digits after FW2 in "1" FW2 "34" would become part of the escape if they stood in the same
// literal. The compiler joins neighbouring literals only after the escapes are read.
#define FW0 "\x82\x4f"
#define FW1 "\x82\x50"
#define FW2 "\x82\x51"
#define FW3 "\x82\x52"
#define FW4 "\x82\x53"
#define FW7 "\x82\x56"

// Neighbouring cases show where one outcome turns into another. In ".csv" the winning number 12 is
// skipped, 012 is stored as kind 3 and 0120 as kind 4; a slash in the first column makes a
// comment, while after a blank it belongs to the draw number and the import fails. In "95,000" the
// comma separates fields in ".csv", giving 95 and 0, but is dropped in ".txt", giving 95000. Equal
// digits such as 777 get 0 for the middle three payouts whatever the line says.
const std::vector<TLineCase> Cases = {
    // ".csv"
    {"CsvEmptyPayoutsEstimated", ifCsv, "1234,012,95000,,,,", "", TOutcome::Store, 3, 1234, 12, Est012},
    {"CsvFourDigitsIsNumbers4",
     ifCsv,
     "1234,0120,90000",
     "",
     TOutcome::Store,
     4,
     1234,
     120,
     {90000, 7500, 48700, 3700, -1}},
    {"CsvThreeDigitsIsNumbers3",
     ifCsv,
     "1234,120,90000",
     "",
     TOutcome::Store,
     3,
     1234,
     120,
     {90000, 15000, 52500, 7500, 9000}},
    {"CsvMissingLeadingZeroSkipped", ifCsv, "1234,12,90000", "", TOutcome::Skip},
    {"CsvOnlyDrawAndNumber", ifCsv, "1234,012", "", TOutcome::Store, 3, 1234, 12, Unknown},
    {"CsvBlanksAroundCommas", ifCsv, "  1234 , 012 ,\t95000  ", "", TOutcome::Store, 3, 1234, 12, Est012},
    {"CsvEqualDigitsReestimated",
     ifCsv,
     "1234,777,60000,1,1,1,1",
     "",
     TOutcome::Store,
     3,
     1234,
     777,
     {60000, 0, 0, 0, 6000}},
    {"CsvEighthFieldIgnored", ifCsv, "1234,012,95000,15800,55400,7900,9500,junk,more", "", TOutcome::Store, 3,
     1234, 12, Est012},
    {"CsvStarsAreUnknown", ifCsv, "1234,012,95000,***,***,***,***", "", TOutcome::Store, 3, 1234, 12, Est012},
    {"CsvStarsStraightUnknown", ifCsv, "1234,012,***", "", TOutcome::Store, 3, 1234, 12, Unknown},
    {"CsvQuotedNumberSkipped", ifCsv, "1234,\"012\",95000", "", TOutcome::Skip},
    {"CsvQuotedDrawFails", ifCsv, "\"1234\",012,95000", "", TOutcome::Fail, 0, 0, 0, {}, "\"1234\""},
    {"CsvQuotedPayoutFails", ifCsv, "1234,012,\"95000\"", "", TOutcome::Fail, 0, 0, 0, {}, "1234"},
    {"CsvDecimalPayoutFails", ifCsv, "1234,012,1.5", "", TOutcome::Fail, 0, 0, 0, {}, "1234"},
    {"CsvNonDigitNumberFails", ifCsv, "1234,1a2,95000", "", TOutcome::Fail, 0, 0, 0, {}, "1234"},
    {"CsvThousandsCommaSplits", ifCsv, "1234,012,95,000", "", TOutcome::Store, 3, 1234, 12, {95, 0, 0, 0, 0}},
    {"CsvNoDrawNumberSkipped", ifCsv, ",012,95000", "", TOutcome::Skip},
    {"CsvSlashCommentSkipped", ifCsv, "/1234,012,95000", "", TOutcome::Ignore},
    {"CsvBraceCommentSkipped", ifCsv, "{1234,012,95000}", "", TOutcome::Ignore},
    {"CsvBlankBeforeSlashIsData", ifCsv, " /1234,012,95000", "", TOutcome::Fail, 0, 0, 0, {}, "/1234"},
    {"CsvOverflowingDrawFails",
     ifCsv,
     "99999999999,012,95000",
     "",
     TOutcome::Fail,
     0,
     0,
     0,
     {},
     "99999999999"},
    {"CsvDoubleByteStartSkipped", ifCsv, FW1 FW2 FW3 FW4 ",012,95000", "１２３４,012,95000", TOutcome::Skip},
    {"CsvFullWidthDrawFails",
     ifCsv,
     "1" FW2 "34,012,95000",
     "1２34,012,95000",
     TOutcome::Fail,
     0,
     0,
     0,
     {},
     "1２34"},
    {"CsvFullWidthSpacesTrimmed", ifCsv, FW_SP "1234" FW_SP "," FW_SP "012,95000" FW_SP,
     "　1234　,　012,95000　", TOutcome::Store, 3, 1234, 12, Est012},
    {"CsvJapaneseHeaderSkipped", ifCsv,
     "\x89\xf1\x8d\x86,\x93\x96\x91\x49\x94\xd4\x8d\x86,\x83\x58\x83\x67\x83\x8c\x81\x5b\x83\x67",
     "回号,当選番号,ストレート", TOutcome::Skip},
    {"CsvAsciiHeaderSkipped", ifCsv, "No,Number,Straight", "", TOutcome::Skip},
    {"CsvLineEndingInLeadByte", ifCsv, "1234,012,95000\x82", "-", TOutcome::Fail, 0, 0, 0, {}, "1234"},
    {"CsvInvalidPairInNumberFails",
     ifCsv,
     "1234,0\x82\x20"
     "2,95000",
     "-",
     TOutcome::Fail,
     0,
     0,
     0,
     {},
     "1234"},

    // ".txt"
    {"TxtThousandsCommasRemoved", ifTxt, "1234  012  95,000  15,800  55,400  7,900  9,500", "",
     TOutcome::Store, 3, 1234, 12, Est012},
    {"TxtEqualDigitsReestimated",
     ifTxt,
     "1234 777 60,000 0 0 0 6,000",
     "",
     TOutcome::Store,
     3,
     1234,
     777,
     {60000, 0, 0, 0, 6000}},
    {"TxtTabsDoNotSeparate", ifTxt, "1234\t012\t95000", "", TOutcome::Skip},
    {"TxtFullWidthSpacesSeparate", ifTxt, "1234" FW_SP "012" FW_SP FW_SP "95,000", "1234　012　　95,000",
     TOutcome::Store, 3, 1234, 12, Est012},
    {"TxtLeadingFullWidthSpaceIsBlank", ifTxt, FW_SP "1234 012 95000", "　1234 012 95000", TOutcome::Store, 3,
     1234, 12, Est012},
    {"TxtExportedStarsReadBack", ifTxt, "1234  012  ***  ***  ***  ***  ***", "", TOutcome::Store, 3, 1234,
     12, Unknown},
    {"TxtStraightStarsOthersKnown",
     ifTxt,
     "1234  0123  ***  37,500  462,500  18,700",
     "",
     TOutcome::Store,
     4,
     1234,
     123,
     {-1, 37500, 462500, 18700, -1}},
    {"TxtNumbers4",
     ifTxt,
     "1234 1122 900,000",
     "",
     TOutcome::Store,
     4,
     1234,
     1122,
     {900000, 150000, 525000, 75000, -1}},
    {"TxtOnlyDrawNumberSkipped", ifTxt, "1234", "", TOutcome::Skip},
    {"TxtEmptySkipped", ifTxt, "", "", TOutcome::Ignore},
    {"TxtFiveDigitNumberSkipped", ifTxt, "1234 01234 95000", "", TOutcome::Skip},
    {"TxtEighthFieldIgnored", ifTxt, "1234 012 95000 15800 55400 7900 9500 x y", "", TOutcome::Store, 3, 1234,
     12, Est012},
    {"TxtStarInDrawFails", ifTxt, "*** 012 95000", "", TOutcome::Fail, 0, 0, 0, {}, "***"},
    {"TxtNegativeDrawStored", ifTxt, "-5 012 95000", "", TOutcome::Store, 3, -5, 12, Est012},

    // ".wtd"
    {"WtdFullLine", ifWtd, "(1234) 98/06/19 " FW0 FW1 FW2 " 95,000 15,800 55,400 7,900 9,500",
     "(1234) 98/06/19 ０１２ 95,000 15,800 55,400 7,900 9,500", TOutcome::Store, 3, 1234, 12, Est012},
    {"WtdFullWidthSpaces", ifWtd, "(1234)" FW_SP "98/06/19" FW_SP FW0 FW1 FW2 FW_SP "95,000",
     "(1234)　98/06/19　０１２　95,000", TOutcome::Store, 3, 1234, 12, Est012},
    {"WtdNumbers4",
     ifWtd,
     "(1234)" FW0 FW1 FW2 FW3 " 900,000",
     "(1234)０１２３ 900,000",
     TOutcome::Store,
     4,
     1234,
     123,
     {900000, 37500, 468700, 18700, -1}},
    {"WtdEqualDigitsAloneSkipped", ifWtd, "(1234) " FW7 FW7 FW7 " 60,000", "(1234) ７７７ 60,000",
     TOutcome::Skip},
    {"WtdEqualDigitsKeepStraight",
     ifWtd,
     "(1234) " FW7 FW7 FW7 " 60,000 0 0 0 7,000",
     "(1234) ７７７ 60,000 0 0 0 7,000",
     TOutcome::Store,
     3,
     1234,
     777,
     {60000, 0, 0, 0, 6000}},
    {"WtdFiveDigitsSkipped", ifWtd, "(1234) " FW0 FW1 FW2 FW3 FW4 " 95,000", "(1234) ０１２３４ 95,000",
     TOutcome::Skip},
    {"WtdAsciiNumberSkipped", ifWtd, "(1234) 012 95,000", "", TOutcome::Skip},
    {"WtdOtherDoubleByteFirstSkipped", ifWtd, "(1234) \x91\xe6 " FW0 FW1 FW2 " 95,000",
     "(1234) 第 ０１２ 95,000", TOutcome::Skip},
    {"WtdBlanksOnlySkipped", ifWtd, "     ", "", TOutcome::Ignore},
    {"WtdNoClosingParenSkipped", ifWtd, "(1234 " FW0 FW1 FW2 " 95,000", "(1234 ０１２ 95,000",
     TOutcome::Skip},
    {"WtdNoParenSkipped", ifWtd, "1234 " FW0 FW1 FW2 " 95,000", "1234 ０１２ 95,000", TOutcome::Skip},
    {"WtdLeadingBlanksTrimmed", ifWtd, "  (1234) " FW0 FW1 FW2 " 95,000", "  (1234) ０１２ 95,000",
     TOutcome::Store, 3, 1234, 12, Est012},
    {"WtdBadDrawFails",
     ifWtd,
     "(12a4) " FW0 FW1 FW2 " 95,000",
     "(12a4) ０１２ 95,000",
     TOutcome::Fail,
     0,
     0,
     0,
     {},
     "12a4"},
    {"WtdFullWidthDrawShownInUtf8",
     ifWtd,
     "(" FW1 FW2 ") " FW0 FW1 FW2 " 95,000",
     "(１２) ０１２ 95,000",
     TOutcome::Fail,
     0,
     0,
     0,
     {},
     "１２"},
    {"WtdEndsInLeadByte", ifWtd, "(1234) \x82", "-", TOutcome::Skip},
    {"WtdDigitCutOff", ifWtd, "(1234) " FW0 FW1 "\x82", "-", TOutcome::Skip},
};

// The values index the suffix table in CaseName, so both must keep the same order.
enum class TEncoding { Sjis, Utf8, Utf8Bom };

// The fixture gives every case its own empty history and folder, so a record can only come from
// the line under test.
class ImportLine : public TImportFixture,
                   public ::testing::WithParamInterface<std::tuple<TLineCase, TEncoding>> {};

// Writes the line to a file with the extension of its format, imports it and compares the record
// counts, the messages and, for a stored line, the values.
TEST_P(ImportLine, GivesItsRecord) {
    const auto& [c, encoding] = GetParam();
    std::string line = c.Sjis;
    // An ASCII line has the same bytes in both encodings, so an empty Utf8 leaves line as it is.
    // The "-" of a line without a UTF-8 form does not get here, since AllParams makes no UTF-8
    // parameter for it.
    if (encoding != TEncoding::Sjis) {
        if (!c.Utf8.empty())
            line = c.Utf8;
        // The expected outcome does not change with the mark, so its three bytes must not count as
        // part of the first field, nor hide a slash or brace that starts a comment.
        if (encoding == TEncoding::Utf8Bom)
            line = "\xEF\xBB\xBF" + line;
    }
    // Indexed by c.Format, so the names must stand in the order of the values of ifWtd, ifCsv and
    // ifTxt.
    static const char* const Ext[] = {"in.wtd", "in.csv", "in.txt"};
    // The line end matters to the cases that end in 0x82: the carriage return then follows a lead
    // byte and must not be lost as its second half.
    const auto path = Write(Ext[c.Format], line + "\r\n");

    // ImportFile is not handed the recorder, so it has to exist before the call and stay until the
    // messages are compared.
    TRecordingMessages messages;
    const TImportResult r = ImportFile(history, path, c.Format);
    EXPECT_TRUE(r.FileFound);
    // Counted over both lists, so that a record stored under the wrong kind is noticed too.
    const int count = history.NumList3.Count() + history.NumList4.Count();
    // Each branch checks the informations as well as the warnings, so a summary shown beside a
    // failure, or a warning beside a summary, fails the test.
    switch (c.Outcome) {
    case TOutcome::Skip:
        EXPECT_TRUE(r.Completed);
        EXPECT_EQ(count, 0);
        // A skipped line does not stop the import. The summary gets a second sentence with the
        // number of skipped lines and the first one's line number, here 1 and 1.
        EXPECT_EQ(messages.informations(),
                  (std::vector<std::string>{"0個のデータを読み込みました。\n"
                                            "形式に合わない1行を読み飛ばしました（最初は1行目）。"}));
        EXPECT_TRUE(messages.warnings().empty());
        break;
    case TOutcome::Ignore:
        EXPECT_TRUE(r.Completed);
        EXPECT_EQ(count, 0);
        // What tells Ignore from Skip: the count stays 0 and the summary has no second sentence.
        EXPECT_EQ(r.Skipped, 0);
        EXPECT_EQ(messages.informations(), (std::vector<std::string>{"0個のデータを読み込みました。"}));
        EXPECT_TRUE(messages.warnings().empty());
        break;
    case TOutcome::Store: {
        EXPECT_TRUE(r.Completed);
        // ASSERT ends the test here, before list[0] is read from a list that may be empty. One
        // record in all and one in the list of c.Kind leave the other list empty.
        ASSERT_EQ(count, 1);
        const TNumList& list = history.ListOfKind(c.Kind);
        ASSERT_EQ(list.Count(), 1);
        const TNumItem& item = *list[0];
        EXPECT_EQ(item.Order, c.Order);
        EXPECT_EQ(item.Fig, c.Fig);
        EXPECT_EQ(item.Money, c.Money);
        EXPECT_EQ(messages.informations(), (std::vector<std::string>{"1個のデータを読み込みました。"}));
        EXPECT_TRUE(messages.warnings().empty());
        break;
    }
    case TOutcome::Fail:
        EXPECT_FALSE(r.Completed);
        EXPECT_EQ(count, 0);
        // The warning quotes the draw number as the line wrote it, converted to UTF-8 also when
        // the file was Shift-JIS: a full-width draw number appears in its UTF-8 form.
        EXPECT_EQ(messages.warnings(),
                  (std::vector<std::string>{"第" + c.DrawText + "回のデータの読み込みに失敗しました。"}));
        EXPECT_TRUE(messages.informations().empty());
        break;
    }
}

// googletest wants unique parameter names of letters, digits and underscores. The suffix keeps the
// up to three runs of a case apart, as in TxtNumbers4_Sjis and TxtNumbers4_Utf8Bom.
std::string CaseName(const ::testing::TestParamInfo<ImportLine::ParamType>& info) {
    static const char* const Enc[] = {"Sjis", "Utf8", "Utf8Bom"};
    return std::string(std::get<0>(info.param).Name) + "_" + Enc[static_cast<int>(std::get<1>(info.param))];
}

// Every line as Shift-JIS bytes; the lines that have a UTF-8 form also as UTF-8, without and with the
// byte-order mark.
std::vector<std::tuple<TLineCase, TEncoding>> AllParams() {
    std::vector<std::tuple<TLineCase, TEncoding>> out;
    for (const auto& c : Cases) {
        out.emplace_back(c, TEncoding::Sjis);
        // "-" stands at lines with a cut-off or invalid double-byte character. They run once, the
        // other lines three times.
        if (c.Utf8 != "-") {
            out.emplace_back(c, TEncoding::Utf8);
            out.emplace_back(c, TEncoding::Utf8Bom);
        }
    }
    return out;
}

// The full name of a test is built like Layouts/ImportLine.GivesItsRecord/TxtNumbers4_Sjis, which
// can be used to filter for a single case.
INSTANTIATE_TEST_SUITE_P(Layouts, ImportLine, ::testing::ValuesIn(AllParams()), CaseName);

} // namespace
