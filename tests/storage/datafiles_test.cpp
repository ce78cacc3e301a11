// History files: the reader's stream rule and its failures, the writer's format, the atomic replace, the
// backup of partly read files and the files that must be left alone.

#include "storage/datafiles.h"
#include "support/chosen_targets.h"
#include "support/file_bytes.h"
#include "support/history_fixture.h"
#include "support/platform_skips.h"
#include "support/private_file.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include <functional>

#include <sys/stat.h>
#include <unistd.h>
#ifndef _WIN32
#include <sys/wait.h>
#endif

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

struct TRecord {
    int32_t Order, Fig;
    std::array<int32_t, 5> Money;
    bool operator==(const TRecord&) const = default;
};

std::ostream& operator<<(std::ostream& os, const TRecord& r) {
    os << "{" << r.Order << ", " << r.Fig;
    for (int32_t m : r.Money)
        os << ", " << m;
    return os << "}";
}

std::vector<TRecord> Records(const TNumList& list) {
    std::vector<TRecord> out;
    for (int i = 0; i < list.Count(); ++i) {
        const TNumItem& item = *list.Items(i);
        out.push_back({item.Order, item.Fig, item.Money});
    }
    return out;
}

// Stores a record through SetData, as the data-entry window does.
void AddRecord(THistory& history, int Kind, int32_t order, int32_t fig, std::array<int32_t, 5> money) {
    ASSERT_TRUE(StoreDraw(history, Kind, order, fig, money));
}

// A new folder for each test (removed with its contents).
class TempFolder : public TTempFolder {
public:
    TempFolder() : TTempFolder("numlark-files-") {}
};

class HistoryFilesTest : public ::testing::Test {
protected:
    TempFolder Temp;
    TRecordingMessages Msgs;
    THistory History;
    THistoryFiles Files{Temp.Path()};
    int32_t Cap3 = -7, Cap4 = -7;

    fs::path Path3() const { return Files.DataPath(3); }
    fs::path Path4() const { return Files.DataPath(4); }
    std::vector<std::string> FolderEntries() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(Temp.Path()))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

const std::string Line3a = "1234  12  95000  15800  55400  7900  9500\r\n";
const std::string Line3b = "1235  777  60000  0  0  0  6000\r\n";
const std::string Line4a = "2001  1122  900000  150000  525000  75000\r\n";

} // namespace

// ---------------------------------------------------------------------------------------------------
// Reading

struct TLoadCase {
    const char* name;
    int Kind;
    std::string bytes;
    bool result;
    std::vector<TRecord> records;
    std::vector<std::string> warnings;
    std::vector<std::string> errors;
    // Read to the end, but unlike a file the program writes: not complete, without a message.
    TReadFlaw flaw = TReadFlaw::None;
};

void PrintTo(const TLoadCase& c, std::ostream* os) {
    *os << c.name;
}

class LoadTest : public HistoryFilesTest, public ::testing::WithParamInterface<TLoadCase> {};

TEST_P(LoadTest, ReadsRecordsAndReportsFailures) {
    const TLoadCase& c = GetParam();
    WriteBytes(Files.DataPath(c.Kind), c.bytes);
    EXPECT_EQ(Files.LoadDataFile(History, c.Kind), c.result);
    EXPECT_EQ(Records(History.ListOfKind(c.Kind)), c.records);
    EXPECT_TRUE(History.ListOfKind(c.Kind == 3 ? 4 : 3).Empty());
    EXPECT_EQ(Msgs.warnings(), c.warnings);
    EXPECT_EQ(Msgs.errors(), c.errors);
    EXPECT_TRUE(Msgs.informations().empty());
    EXPECT_EQ(Files.ReadState(c.Kind),
              c.result ? THistoryFiles::TReadState::Complete : THistoryFiles::TReadState::Partial);
    EXPECT_EQ(Files.ReadFlaw(c.Kind), c.flaw);
    for (int i = 0; i < History.ListOfKind(c.Kind).Count(); ++i)
        EXPECT_EQ(History.ListOfKind(c.Kind).Items(i)->Owner, &History.ListOfKind(c.Kind));
}

// The same file read a few bytes at a time: records, values and CR LF pairs cut between two blocks, a
// record longer than a block, the end mark in a later block than the last record. The same records,
// messages and verdict as the file read in one block.
TEST_P(LoadTest, SameWhenReadInBlocksOfAFewBytes) {
    const TLoadCase& c = GetParam();
    WriteBytes(Files.DataPath(c.Kind), c.bytes);
    for (size_t block : {1, 2, 3, 5, 8, 13}) {
        SCOPED_TRACE("block of " + std::to_string(block));
        THistory history;
        THistoryFiles files(Temp.Path());
        files.SetReadBlockSize(block);
        Msgs.clear();
        EXPECT_EQ(files.LoadDataFile(history, c.Kind), c.result);
        EXPECT_EQ(Records(history.ListOfKind(c.Kind)), c.records);
        EXPECT_EQ(Msgs.warnings(), c.warnings);
        EXPECT_EQ(Msgs.errors(), c.errors);
        EXPECT_EQ(files.ReadFlaw(c.Kind), c.flaw);
    }
}

const TRecord R3a{1234, 12, {95000, 15800, 55400, 7900, 9500}};
const TRecord R3b{1235, 777, {60000, 0, 0, 0, 6000}};
const TRecord R4a{2001, 1122, {900000, 150000, 525000, 75000, -1}};
const std::string ReadFailed = DataFileText::ReadFailed;
const std::string NotANumber = DataFileText::NotANumber;
// A failure's message names the file and the line where reading stopped.
std::string At(const std::string& text, int Kind, int line) {
    return text + "（Data" + std::to_string(Kind) + ".lkd の " + std::to_string(line) + " 行目）";
}

INSTANTIATE_TEST_SUITE_P(
    Format, LoadTest,
    ::testing::Values(
        TLoadCase{"CrLf", 3, Line3a + Line3b, true, {R3a, R3b}, {}, {}},
        TLoadCase{"EmptyFile", 3, "", true, {}, {}, {}},
        TLoadCase{"LfOnly",
                  3,
                  "1234  12  95000  15800  55400  7900  9500\n1235  777  60000  0  0  0  6000\n",
                  true,
                  {R3a, R3b},
                  {},
                  {}},
        TLoadCase{"CrOnly",
                  3,
                  "1234  12  95000  15800  55400  7900  9500\r1235  777  60000  0  0  0  6000\r",
                  true,
                  {R3a, R3b},
                  {},
                  {}},
        // A file cut inside its last value reads like a whole one: only the missing line end shows it.
        TLoadCase{"NoLineEndAtEnd",
                  3,
                  Line3a + "1235  777  60000  0  0  0  6000",
                  false,
                  {R3a, R3b},
                  {},
                  {},
                  TReadFlaw::NoLastLineEnd},
        TLoadCase{"CutInsideTheLastValue",
                  3,
                  Line3a + "1235  777  60000  0  0  0  600",
                  false,
                  {R3a, {1235, 777, {60000, 0, 0, 0, 600}}},
                  {},
                  {},
                  TReadFlaw::NoLastLineEnd},
        TLoadCase{"NoLineEndAfterTrailingBlanks",
                  4,
                  "2001  1122  900000  150000  525000  75000  ",
                  false,
                  {R4a},
                  {},
                  {},
                  TReadFlaw::NoLastLineEnd},
        TLoadCase{
            "SingleBlanksAndTabs", 3, "1234 12\t95000 \t 15800\t\t55400 7900 9500\r\n", true, {R3a}, {}, {}},
        // A control character the program never writes separates values like a blank, but the values
        // may not be the ones meant: the file counts as not read completely.
        TLoadCase{"ControlCharactersSeparate",
                  3,
                  "1234\x0c"
                  "12\x01"
                  "95000\x1f"
                  "15800 55400 7900 9500\r\n",
                  false,
                  {R3a},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"EscapeInsideAValue",
                  3,
                  "1  12\x1b"
                  "3  90000  15000  52000  7500  9000\r\n",
                  false,
                  {{1, 12, {3, 90000, 15000, 52000, 7500}}},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"NulAtTheStartOfALine",
                  3,
                  Line3a + '\0' + Line3b,
                  false,
                  {R3a, R3b},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"ControlBytesAtTheStartOfTheFile",
                  4,
                  "\x01\x02" + Line4a,
                  false,
                  {R4a},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"DelInTheRestOfALine",
                  3,
                  "1234  12  95000  15800  55400  7900  9500  \x7f\r\n" + Line3b,
                  false,
                  {R3a, R3b},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"RecordOverSeveralLines",
                  3,
                  "1234  12\r\n95000\n\n  15800  55400\r\n7900  9500\r\n" + Line3b,
                  false,
                  {R3a, R3b},
                  {},
                  {},
                  TReadFlaw::RecordOverLines},
        // A line missing its Mini: the next line's draw number becomes the Mini and that draw is gone.
        TLoadCase{"LineMissingItsLastValue",
                  3,
                  "1234  12  95000  15800  55400  7900\r\n" + Line3b,
                  false,
                  {{1234, 12, {95000, 15800, 55400, 7900, 1235}}},
                  {},
                  {},
                  TReadFlaw::RecordOverLines},
        // Records separated by NUL bytes: the first record's line is the whole rest of the file.
        TLoadCase{"NulSeparatedRecords",
                  3,
                  "1234  12  95000  15800  55400  7900  9500"s + '\0' + "1235  777  60000  0  0  0  6000" +
                      '\0',
                  false,
                  {R3a},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"NulSeparatedRecordsEndingWithALineEnd",
                  3,
                  "1234  12  95000  15800  55400  7900  9500"s + '\0' + "1235  777  60000  0  0  0  6000\r\n",
                  false,
                  {R3a},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"RestOfLineIgnored",
                  3,
                  "1234  12  95000  15800  55400  7900  9500  8  abc\r\n" + Line3b,
                  true,
                  {R3a, R3b},
                  {},
                  {}},
        TLoadCase{"Numbers4SeventhValueIgnored",
                  4,
                  "2001  1122  900000  150000  525000  75000  5000\r\n",
                  true,
                  {R4a},
                  {},
                  {}},
        TLoadCase{"TrailingBlankLinesAndSpaces", 3, Line3a + "\r\n\r\n   \t\n", true, {R3a}, {}, {}},
        TLoadCase{"LeadingBlankLines", 3, "\r\n\r\n" + Line3a, true, {R3a}, {}, {}},
        TLoadCase{"Code26EndsTheFile",
                  3,
                  Line3a + "\x1a" + "garbage\r\n" + Line3b,
                  false,
                  {R3a},
                  {},
                  {},
                  TReadFlaw::DataAfterEndMark},
        TLoadCase{"StrayCode26BetweenRecords",
                  3,
                  Line3a + "\x1a" + Line3b,
                  false,
                  {R3a},
                  {},
                  {},
                  TReadFlaw::DataAfterEndMark},
        TLoadCase{
            "Code26ThenPaddingOnly", 3, Line3a + "\x1a\x1a"s + '\0' + '\0' + "\r\n", true, {R3a}, {}, {}},
        TLoadCase{"Code26RightAfterAValue",
                  3,
                  "1234  12  95000  15800  55400  7900  9500\x1a",
                  true,
                  {R3a},
                  {},
                  {}},
        TLoadCase{"Code26InsideARecord",
                  3,
                  Line3b + "1234  12  95000\x1a  15800",
                  false,
                  {R3b},
                  {},
                  {At(NotANumber, 3, 2)}},
        TLoadCase{"PlusSignAndExtremes",
                  3,
                  "+2147483647  0  -2147483648  1  2  3  4\r\n",
                  true,
                  {{INT32_MAX, 0, {INT32_MIN, 1, 2, 3, 4}}},
                  {},
                  {}},
        TLoadCase{"EstimatesUnknownPayouts",
                  3,
                  "1234  123  95000  -1  -1  -1  -1\r\n",
                  true,
                  {{1234, 123, {95000, 15800, 55400, 7900, 9500}}},
                  {},
                  {}},
        TLoadCase{"FileOrderKept", 3, Line3b + Line3a + Line3b, true, {R3b, R3a, R3b}, {}, {}},
        // Failures: the records before stay.
        TLoadCase{"Numbers3Fig1000",
                  3,
                  Line3a + "1235  1000  60000  0  0  0  6000\r\n" + Line3b,
                  false,
                  {R3a},
                  {At(ReadFailed, 3, 2)},
                  {}},
        TLoadCase{"NegativeFig",
                  3,
                  "1235  -1  60000  0  0  0  6000\r\n" + Line3a,
                  false,
                  {},
                  {At(ReadFailed, 3, 1)},
                  {}},
        TLoadCase{"Numbers4Fig10000",
                  4,
                  Line4a + "2002  10000  1  2  3  4\r\n",
                  false,
                  {R4a},
                  {At(ReadFailed, 4, 2)},
                  {}},
        TLoadCase{"Numbers4Fig9999",
                  4,
                  "2002  9999  900000  -1  -1  -1\r\n",
                  true,
                  {{2002, 9999, {900000, 0, 0, 0, -1}}},
                  {},
                  {}},
        TLoadCase{"LetterInValue",
                  3,
                  Line3a + "1235  777  6000x  0  0  0  6000\r\n" + Line3b,
                  false,
                  {R3a},
                  {},
                  {At(NotANumber, 3, 2)}},
        TLoadCase{"DecimalPoint",
                  3,
                  "1235  777  60000.0  0  0  0  6000\r\n",
                  false,
                  {},
                  {},
                  {At(NotANumber, 3, 1)}},
        TLoadCase{"FullWidthDigit",
                  3,
                  "1235  \xef\xbc\x97  60000  0  0  0  6000\r\n",
                  false,
                  {},
                  {},
                  {At(NotANumber, 3, 1)}},
        TLoadCase{"TooLargeFor32Bits",
                  3,
                  "2147483648  1  2  3  4  5  6\r\n",
                  false,
                  {},
                  {},
                  {At(NotANumber, 3, 1)}},
        TLoadCase{"TooSmallFor32Bits",
                  3,
                  "-2147483649  1  2  3  4  5  6\r\n",
                  false,
                  {},
                  {},
                  {At(NotANumber, 3, 1)}},
        TLoadCase{
            "SignAlone", 3, Line3a + "-  1  2  3  4  5  6\r\n", false, {R3a}, {}, {At(NotANumber, 3, 2)}},
        TLoadCase{"PlusAlone", 3, "+  1  2  3  4  5  6\r\n", false, {}, {}, {At(NotANumber, 3, 1)}},
        TLoadCase{"TwoSigns", 3, "+-5  1  2  3  4  5  6\r\n", false, {}, {}, {At(NotANumber, 3, 1)}},
        // Long files of lines as the program writes them (read a whole line at a time), with the line
        // that is not plain among them read byte by byte.
        TLoadCase{"ManyPlainLines",
                  3,
                  Line3a + Line3b + Line3a + "-7  5  12345678  0  10  99999999  1\r\n" + Line3b + Line3a,
                  true,
                  {R3a, R3b, R3a, {-7, 5, {12345678, 0, 10, 99999999, 1}}, R3b, R3a},
                  {},
                  {}},
        TLoadCase{"DelAfterTheValuesInALongFile",
                  3,
                  Line3a + Line3b + "1236  777  60000  0  0  0  6000  \x7f\r\n" + Line3a + Line3b,
                  false,
                  {R3a, R3b, {1236, 777, {60000, 0, 0, 0, 6000}}, R3a, R3b},
                  {},
                  {},
                  TReadFlaw::ControlInLine},
        TLoadCase{"NineDigitsAndATabInALongFile",
                  3,
                  Line3a + Line3b + "1236  777  600000000  0  0  0\t6000\r\n" + Line3a + Line3b,
                  true,
                  {R3a, R3b, {1236, 777, {600000000, 0, 0, 0, 6000}}, R3a, R3b},
                  {},
                  {}},
        // Values of eight digits and more: leading zeros, the 32-bit limit far behind them, a letter late.
        TLoadCase{"LeadingZerosOfAnyLength",
                  3,
                  "00000000000000000001234  00000012  00095000  15800  55400  -0000000000  +09500\r\n",
                  true,
                  {{1234, 12, {95000, 15800, 55400, 0, 9500}}},
                  {},
                  {}},
        TLoadCase{"TwentyNinesTooLarge",
                  3,
                  Line3a + "99999999999999999999  1  2  3  4  5  6\r\n",
                  false,
                  {R3a},
                  {},
                  {At(NotANumber, 3, 2)}},
        TLoadCase{"LetterAfterEightDigits",
                  3,
                  "12345678x  1  2  3  4  5  6\r\n",
                  false,
                  {},
                  {},
                  {At(NotANumber, 3, 1)}},
        TLoadCase{"RecordCutOffAtEnd",
                  3,
                  Line3a + Line3b + "1236  5  6",
                  false,
                  {R3a, R3b},
                  {},
                  {At(NotANumber, 3, 3)}},
        // Lines are counted at CR LF, LF and a lone CR alike, and a bad value on a later line of a
        // record is named by its own line.
        TLoadCase{
            "MixedLineEndsCounted",
            3,
            "1234  12  95000  15800  55400  7900  9500\n1235  777  60000  0  0  0  6000\r\r\n1236  x\r\n",
            false,
            {R3a, R3b},
            {},
            {At(NotANumber, 3, 4)}},
        TLoadCase{"BadValueOnALaterLineOfItsRecord",
                  3,
                  "1234  12  95000\r\n15800  55400  x  9500\r\n",
                  false,
                  {},
                  {},
                  {At(NotANumber, 3, 2)}},
        TLoadCase{"Numbers4CutOffAtEnd",
                  4,
                  Line4a + "2002  1  2  3  4\r\n\r\n",
                  false,
                  {R4a},
                  {},
                  {At(NotANumber, 4, 2)}}),
    [](const ::testing::TestParamInfo<TLoadCase>& info) { return std::string(info.param.name); });

TEST_F(HistoryFilesTest, MissingFilesGiveEmptyListsWithoutMessages) {
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    EXPECT_FALSE(Files.LoadDataFile(History, 4));
    EXPECT_TRUE(History.NumList3.Empty());
    EXPECT_TRUE(History.NumList4.Empty());
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_EQ(Files.ReadState(3), THistoryFiles::TReadState::Missing);
}

TEST_F(HistoryFilesTest, DataPathsLieInTheGivenFolder) {
    EXPECT_EQ(Files.DataPath(3), Temp.Path() / "Data3.lkd");
    EXPECT_EQ(Files.DataPath(4), Temp.Path() / "Data4.lkd");
    EXPECT_EQ(Files.DataPath(0), Temp.Path() / "Data4.lkd");
}

TEST_F(HistoryFilesTest, BadNumbers3FileDoesNotStopNumbers4) {
    WriteBytes(Path3(), Line3a + "1235  1000  60000  0  0  0  6000\r\n" + Line3b);
    WriteBytes(Path4(), Line4a);
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    EXPECT_TRUE(Files.LoadDataFile(History, 4));
    EXPECT_EQ(Records(History.NumList3), std::vector<TRecord>{R3a});
    EXPECT_EQ(Records(History.NumList4), std::vector<TRecord>{R4a});
    EXPECT_EQ(Msgs.warnings(), std::vector<std::string>{At(ReadFailed, 3, 2)});
}

TEST_F(HistoryFilesTest, UnreadableFileIsAnErrorNamingIt) {
    fs::create_directory(Path3()); // opens, but cannot be read as a file
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Path3().string()), std::string::npos) << Msgs.errors()[0];
    EXPECT_NE(Msgs.errors()[0].find("読み込めませんでした"), std::string::npos) << Msgs.errors()[0];
    EXPECT_EQ(Files.ReadState(3), THistoryFiles::TReadState::Partial);
}

// The presets come from the settings store, so any value can arrive; none may keep the history from loading.
class CapacityPresetTest : public HistoryFilesTest, public ::testing::WithParamInterface<int64_t> {};

TEST_P(CapacityPresetTest, PresetNeverBlocksTheLoad) {
    WriteBytes(Path3(), Line3a + Line3b);
    WriteBytes(Path4(), Line4a);
    EXPECT_TRUE(THistoryFiles::PresetCapacity(History, GetParam(), GetParam()));
    EXPECT_TRUE(Files.LoadDataFile(History, 3));
    EXPECT_TRUE(Files.LoadDataFile(History, 4));
    EXPECT_EQ(Records(History.NumList3), (std::vector<TRecord>{R3a, R3b}));
    EXPECT_EQ(Records(History.NumList4), std::vector<TRecord>{R4a});
    EXPECT_TRUE(Msgs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Presets, CapacityPresetTest,
                         ::testing::Values(int64_t{-1}, int64_t{INT32_MIN}, int64_t{0}, int64_t{1},
                                           int64_t{200}, int64_t{INT32_MAX}, int64_t{INT64_MAX}));

// ---------------------------------------------------------------------------------------------------
// Writing

TEST_F(HistoryFilesTest, WritesBothFormatsWithCrLfAndSetsCapacities) {
    Files.LoadDataFile(History, 3);
    Files.LoadDataFile(History, 4);
    AddRecord(History, 3, 1234, 12, {95000, -1, -1, -1, -1}); // estimated payouts are written as values
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    AddRecord(History, 3, 1236, 5, {-1, -1, -1, -1, -1});
    AddRecord(History, 4, 2001, 1122, {900000, -1, -1, -1, 5000});
    AddRecord(History, 4, 2002, 7, {-2147483647 - 1, 0, 0, 0, 0});

    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b + "1236  5  -1  -1  -1  -1  -1\r\n");
    EXPECT_EQ(ReadBytes(Path4()), Line4a + "2002  7  -2147483648  0  0  0\r\n");
    EXPECT_EQ(Cap3, 3);
    EXPECT_EQ(Cap4, 2);
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Data3.lkd", "Data4.lkd"})); // no temporary left
}

TEST_F(HistoryFilesTest, LoadedFileIsWrittenBackInFileOrder) {
    const std::string bytes = Line3b + Line3a; // not in draw order
    WriteBytes(Path3(), "1235 777 60000 0 0 0 6000\n1234\t12\t95000\t15800\t55400\t7900\t9500\n");
    ASSERT_TRUE(Files.LoadDataFile(History, 3));
    auto correction = std::make_unique<TNumItem>(); // a correction in the record's place
    ASSERT_TRUE(correction->SetData(History, 3, 1235, 777, {60000, -1, -1, -1, -1}));
    History.NumList3.Replace(0, std::move(correction));
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), bytes);
}

TEST_F(HistoryFilesTest, EverySaveKeepsThePreviousFileAsBak) {
    WriteBytes(Path3(), Line3a);
    ASSERT_TRUE(Files.LoadDataFile(History, 3));
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Data3.lkd", "Data3.lkd.bak"}));
    EXPECT_TRUE(Msgs.messages.empty()); // a routine copy: nothing to tell

    // One generation: the next save replaces it with the file it replaces.
    AddRecord(History, 3, 1240, 123, {95000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a + Line3b);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Data3.lkd", "Data3.lkd.bak"}));
    EXPECT_TRUE(Msgs.messages.empty());
}

TEST_F(HistoryFilesTest, EmptyListDeletesItsFile) {
    WriteBytes(Path3(), Line3a);
    WriteBytes(Path4(), Line4a);
    ASSERT_TRUE(Files.LoadDataFile(History, 3));
    ASSERT_TRUE(Files.LoadDataFile(History, 4));
    History.NumList4.Clear();
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    EXPECT_FALSE(fs::exists(Path4()));
    EXPECT_EQ(ReadBytes(Files.PreviousPath(4)), Line4a); // the deleted file is kept as its ".bak"
    EXPECT_EQ(Cap4, 0);
    // Deleting a file that is already gone is no error.
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_EQ(ReadBytes(Files.PreviousPath(4)), Line4a);

    THistory next;
    THistoryFiles nextFiles(Temp.Path());
    EXPECT_FALSE(nextFiles.LoadDataFile(next, 4));
    EXPECT_TRUE(next.NumList4.Empty());
}

TEST_F(HistoryFilesTest, FilesNotReadInThisRunAreLeftAlone) {
    WriteBytes(Path3(), Line3a);
    WriteBytes(Path4(), Line4a);
    // Nothing loaded at all: neither replaced nor deleted.
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    EXPECT_EQ(ReadBytes(Path4()), Line4a);

    // Marked after the lists could not be created.
    THistoryFiles marked(Temp.Path());
    marked.MarkNotRead(3);
    marked.MarkNotRead(4);
    EXPECT_TRUE(marked.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    EXPECT_EQ(ReadBytes(Path4()), Line4a);
    EXPECT_EQ(FolderEntries(), (std::vector<std::string>{"Data3.lkd", "Data4.lkd"}));
}

TEST_F(HistoryFilesTest, NewFileKeepsPermissionsOfTheOldOne) {
    NUMLARK_SKIP_WITHOUT_PERMISSION_BITS();
    WriteBytes(Path3(), Line3a);
    fs::permissions(Path3(), fs::perms::owner_read | fs::perms::owner_write);
    ASSERT_TRUE(Files.LoadDataFile(History, 3));
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(fs::status(Path3()).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
}

#ifndef _WIN32
// A history that links to a file on another file system: its ".bak" and ".bak2" are copies, not links,
// and like the new file they keep its mode and (where the process may) its owner.
TEST_F(HistoryFilesTest, CopiesOfALinkedHistoryOnAnotherFileSystemKeepItsAccess) {
    struct stat shm {
    }, here{};
    if (::stat("/dev/shm", &shm) != 0 || ::stat(Temp.Path().c_str(), &here) != 0 || shm.st_dev == here.st_dev)
        GTEST_SKIP() << "no second file system at /dev/shm";
    TTempFolder elsewhere("numlark-files-", "/dev/shm");
    const fs::path target = elsewhere.Path() / "numbers3.lkd";
    const std::string original = Line3a + '\0' + Line3b; // not read completely: a ".bak2" is kept
    WriteBytes(target, original);
    // As the administrator: a save through a link to another user's file.
    ASSERT_NO_FATAL_FAILURE(PrivateFile::Make(target));
    fs::create_symlink(target, Path3());
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    AddRecord(History, 3, 1236, 5, {60000, -1, -1, -1, -1});
    ASSERT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    const fs::path bak2 = Path3().string() + ".bak2";
    EXPECT_EQ(ReadBytes(bak2), original);
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), original);
    for (const fs::path& file : {target, Files.PreviousPath(3), bak2})
        ASSERT_NO_FATAL_FAILURE(PrivateFile::Expect(file));
}
#endif

TEST_F(HistoryFilesTest, SaveAsWritesTheHistoryFormatToAnotherFile) {
    AddRecord(History, 3, 1234, 12, {95000, -1, -1, -1, -1});
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    const fs::path other = Temp.Path() / "saved elsewhere.lkd";
    WriteBytes(other, "old contents");
    EXPECT_TRUE(Files.SaveDataFileAs(History, 3, other));
    EXPECT_EQ(ReadBytes(other), Line3a + Line3b);
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"saved elsewhere.lkd"});

    EXPECT_FALSE(Files.SaveDataFileAs(History, 3, Temp.Path() / "missing" / "x.lkd"));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find("x.lkd"), std::string::npos) << Msgs.errors()[0];
}

// A copy saved under another name goes to whatever the user chose only by the history files' rules.
class SaveAsTarget : public ::testing::TestWithParam<ChosenTargets::TCase> {};

TEST_P(SaveAsTarget, IsWrittenOrRefusedAsTheHistoryFiles) {
    TTempFolder data("numlark-data-"), chosen("numlark-chosen-");
    TRecordingMessages messages;
    THistory history;
    AddRecord(history, 3, 1234, 12, {95000, -1, -1, -1, -1});
    AddRecord(history, 3, 1235, 777, {60000, -1, -1, -1, -1});
    THistoryFiles files{data.Path()};
    ChosenTargets::Run(
        GetParam(), chosen.Path(),
        [&](const fs::path& file) { return files.SaveDataFileAs(history, 3, file); }, Line3a + Line3b,
        messages);
}

INSTANTIATE_TEST_SUITE_P(Targets, SaveAsTarget, ::testing::ValuesIn(ChosenTargets::Cases()),
                         [](const auto& info) { return info.param.Name; });

// ---------------------------------------------------------------------------------------------------
// Failed saves leave the previous file as it was

struct TFailCase {
    const char* name;
    THistoryFiles::TStep step;
    int err;
    const char* errText;
    const char* namedFile; // what the error names: the history file, or its ".bak"
    int32_t cap4;          // -7 (untouched) when the failure came before the second file was written
};

void PrintTo(const TFailCase& c, std::ostream* os) {
    *os << c.name;
}

class FailedSaveFixture : public HistoryFilesTest {
protected:
    void SetUp() override {
        WriteBytes(Path3(), Line3a);
        WriteBytes(Path4(), Line4a);
        ASSERT_TRUE(Files.LoadDataFile(History, 3));
        ASSERT_TRUE(Files.LoadDataFile(History, 4));
        AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
        AddRecord(History, 4, 2002, 1234, {900000, -1, -1, -1, -1});
    }
    // Temporary files left in the folder.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const std::string& name : FolderEntries())
            if (name.size() > 4 && name.compare(name.size() - 4, 4, ".tmp") == 0)
                out.push_back(name);
        return out;
    }
    // The name the temporary file of this process takes first for the file at path.
    static fs::path FirstTempName(const fs::path& path) {
        return fs::path(path.string() + "." + std::to_string(::getpid()) + "-1.tmp");
    }
};

class FailedSaveTest : public FailedSaveFixture, public ::testing::WithParamInterface<TFailCase> {};

TEST_P(FailedSaveTest, PreviousFileStaysByteForByte) {
    const TFailCase& c = GetParam();
    Files.InjectFailure(c.step, c.err);
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    EXPECT_EQ(ReadBytes(Path4()), Line4a); // the save ended before the second file was put in place
    EXPECT_EQ(Cap4, c.cap4);
    EXPECT_TRUE(Leftovers().empty());
    // A ".bak" made before the failure holds the file as it still is.
    if (fs::exists(Files.PreviousPath(3))) {
        EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a);
    }
    ASSERT_EQ(Msgs.errors().size(), 1u);
    const std::string named =
        c.namedFile == std::string("bak") ? Files.PreviousPath(3).string() : Path3().string();
    EXPECT_NE(Msgs.errors()[0].find(named), std::string::npos) << Msgs.errors()[0];
    EXPECT_NE(Msgs.errors()[0].find(c.errText), std::string::npos) << Msgs.errors()[0];
    EXPECT_TRUE(
        Msgs.errors()[0].ends_with("\n「Data3.lkd」と「Data4.lkd」は保存していません（元のままです）。"))
        << Msgs.errors()[0];

    // Once the fault is gone, the same save succeeds.
    Files.InjectFailure(THistoryFiles::TStep::None, 0);
    Msgs.clear();
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a);
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_TRUE(Msgs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(Steps, FailedSaveTest,
                         ::testing::Values(TFailCase{"DiskFull", THistoryFiles::TStep::Write, ENOSPC,
                                                     "ディスクの空き容量が足りません", "file", -7},
                                           TFailCase{"FlushFails", THistoryFiles::TStep::Sync, EIO,
                                                     "入出力エラーです", "file", -7},
                                           TFailCase{"PreviousCopyFails", THistoryFiles::TStep::Previous, EIO,
                                                     "入出力エラーです", "bak", 2},
                                           TFailCase{"RenameDenied", THistoryFiles::TStep::Rename, EACCES,
                                                     "アクセスが拒否されました", "file", 2}),
                         [](const ::testing::TestParamInfo<TFailCase>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(FailedSaveFixture, TemporaryNameTakenByAFolderIsPassedOver) {
    const fs::path taken = FirstTempName(Path3());
    fs::create_directory(taken);
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_TRUE(fs::is_directory(taken)); // not ours to remove
}

TEST_F(FailedSaveFixture, LinkAtATemporaryNameIsNotFollowed) {
    NUMLARK_SKIP_WITHOUT_SYMLINKS();
    // A link left under a temporary name must not lead the save into writing some other file.
    const fs::path other = Temp.Path() / "other.txt";
    WriteBytes(other, "keep me");
    fs::permissions(other, fs::perms::owner_read | fs::perms::owner_write);
    fs::create_symlink(other, FirstTempName(Path3()));
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(other), "keep me");
    EXPECT_EQ(fs::status(other).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_FALSE(fs::is_symlink(Path3()));
    EXPECT_TRUE(Msgs.messages.empty());
}

// Both new files are on disk before either takes the place of its old one: the second file's write
// failing (a full disk) leaves both old files, and the message says so.
TEST_F(FailedSaveFixture, SecondFileFailingToWriteLeavesBoth) {
    int writes = 0;
    Files.SetStepHook([&writes](THistoryFiles::TStep step) {
        return step == THistoryFiles::TStep::Write && ++writes == 2 ? ENOSPC : 0; // the block of Data4.lkd
    });
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    EXPECT_EQ(ReadBytes(Path4()), Line4a);
    EXPECT_FALSE(fs::exists(Files.PreviousPath(3)));
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_EQ(Cap3, 2);
    EXPECT_EQ(Cap4, 2);
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_EQ(Msgs.errors()[0], "「" + Path4().string() +
                                    "」に書き込めませんでした（ディスクの空き容量が足りません）\n"
                                    "「Data3.lkd」と「Data4.lkd」は保存していません（元のままです）。");
}

// Between the two renames only a failure of the rename itself (or a crash) can come: the first file is
// then saved, and the message says which one was and which was not.
TEST_F(FailedSaveFixture, SecondRenameFailingSaysWhichFileWasSaved) {
    int renames = 0;
    Files.SetStepHook([&renames](THistoryFiles::TStep step) {
        return step == THistoryFiles::TStep::Rename && ++renames == 2 ? EACCES : 0;
    });
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_EQ(ReadBytes(Path4()), Line4a);
    EXPECT_TRUE(Leftovers().empty());
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_EQ(Msgs.errors()[0], "「" + Path4().string() +
                                    "」に書き込めませんでした（アクセスが拒否されました）\n"
                                    "「Data3.lkd」は保存しました。\n"
                                    "「Data4.lkd」は保存していません（元のままです）。");
    // Tried again, only the file left is written.
    Files.InjectFailure(THistoryFiles::TStep::None, 0);
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a);
    EXPECT_EQ(ReadBytes(Path4()), Line4a + "2002  1234  900000  37500  468700  18700\r\n");
}

TEST_F(FailedSaveFixture, FailedDeleteIsReported) {
    History.NumList3.Clear();
    Files.InjectFailure(THistoryFiles::TStep::Remove, EACCES);
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find("削除できませんでした"), std::string::npos) << Msgs.errors()[0];
}

// A file the user made read-only in a writable folder is refused like a read-only folder, also for
// the administrator, who could write it.
TEST_F(FailedSaveFixture, FileWithoutWritePermissionIsRefused) {
    const auto readOnly = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    fs::permissions(Path3(), readOnly);
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    EXPECT_EQ(fs::status(Path3()).permissions() & fs::perms::all, readOnly);
    EXPECT_TRUE(Leftovers().empty());
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Path3().string() + "」に書き込めませんでした（アクセスが拒否されました"),
              std::string::npos)
        << Msgs.errors()[0];

    Msgs.clear();
    History.NumList3.Clear(); // nor is it deleted
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a);
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find("削除できませんでした（アクセスが拒否されました"), std::string::npos)
        << Msgs.errors()[0];
}

// ---------------------------------------------------------------------------------------------------
// Only the file that was loaded is replaced

struct TChangeCase {
    const char* name;
    bool loadedExists;                           // a Data3.lkd when the history was loaded
    std::function<void(const fs::path&)> change; // what another program does to it afterwards
    bool emptyList;                              // the save would delete the file
    const char* text;
};

void PrintTo(const TChangeCase& c, std::ostream* os) {
    *os << c.name;
}

class ChangedFileTest : public HistoryFilesTest, public ::testing::WithParamInterface<TChangeCase> {};

TEST_P(ChangedFileTest, IsNeitherReplacedNorDeleted) {
    const TChangeCase& c = GetParam();
    if (c.loadedExists)
        WriteBytes(Path3(), Line3a);
    WriteBytes(Path4(), Line4a);
    Files.LoadDataFile(History, 3);
    ASSERT_TRUE(Files.LoadDataFile(History, 4));
    if (c.emptyList)
        History.NumList3.Clear();
    else
        AddRecord(History, 3, 1240, 123, {95000, -1, -1, -1, -1});
    AddRecord(History, 4, 2002, 1234, {900000, -1, -1, -1, -1});
    c.change(Path3());
    const bool existsAfterChange = fs::exists(Path3());
    const std::string afterChange = existsAfterChange ? ReadBytes(Path3()) : std::string();

    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(fs::exists(Path3()), existsAfterChange);
    if (existsAfterChange) {
        EXPECT_EQ(ReadBytes(Path3()), afterChange);
    }
    EXPECT_EQ(ReadBytes(Path4()), Line4a); // the save stopped there, as after any failure
    EXPECT_TRUE(Files.ChangedSinceLoad(3));
    EXPECT_FALSE(Files.ChangedSinceLoad(4));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Path3().string()), std::string::npos) << Msgs.errors()[0];
    EXPECT_NE(Msgs.errors()[0].find(c.text), std::string::npos) << Msgs.errors()[0];

    // The caller may save the list elsewhere and leave the file alone; the other file is then written.
    const fs::path elsewhere = Temp.Path() / "Data3 (mine).lkd";
    EXPECT_TRUE(Files.SaveDataFileAs(History, 3, elsewhere));
    Files.MarkNotRead(3);
    EXPECT_FALSE(Files.ChangedSinceLoad(3));
    Msgs.clear();
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_FALSE(Files.ChangedSinceLoad(3));
    EXPECT_EQ(fs::exists(Path3()), existsAfterChange);
    EXPECT_EQ(ReadBytes(Path4()), Line4a + "2002  1234  900000  37500  468700  18700\r\n");
    const std::string loaded = c.loadedExists ? Line3a : "";
    EXPECT_EQ(ReadBytes(elsewhere),
              c.emptyList ? "" : loaded + "1240  123  95000  15800  55400  7900  9500\r\n");
}

// Another program's atomic save of other contents of the same size.
const auto RewriteSameSize = [](const fs::path& path) {
    std::string bytes = Line3a;
    bytes[0] = '9';
    const fs::path temp = path.string() + ".other";
    WriteBytes(temp, bytes);
    fs::rename(temp, path);
};

INSTANTIATE_TEST_SUITE_P(
    Changes, ChangedFileTest,
    ::testing::Values(
        TChangeCase{"AppendedInPlace", true,
                    [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << Line3b; },
                    false, "書き換えたため"},
        TChangeCase{"ReplacedBySameSize", true, RewriteSameSize, false, "書き換えたため"},
        TChangeCase{"CreatedAfterTheStart", false, [](const fs::path& p) { WriteBytes(p, Line3b); }, false,
                    "作ったため"},
        TChangeCase{"DeletedAfterLoading", true, [](const fs::path& p) { fs::remove(p); }, false,
                    "削除したため"},
        TChangeCase{"ChangedBeforeADelete", true,
                    [](const fs::path& p) { std::ofstream(p, std::ios::app | std::ios::binary) << Line3b; },
                    true, "書き換えたため"}),
    [](const ::testing::TestParamInfo<TChangeCase>& info) { return std::string(info.param.name); });

// A backup or synchronising program touches the file, or puts the same bytes back in a new file: that
// is no change, and the save replaces the file as usual.
struct TTouchCase {
    const char* name;
    std::function<void(const fs::path&)> touch;
};

void PrintTo(const TTouchCase& c, std::ostream* os) {
    *os << c.name;
}

class TouchedFileTest : public HistoryFilesTest, public ::testing::WithParamInterface<TTouchCase> {};

TEST_P(TouchedFileTest, IsReplacedAsUsual) {
    const TTouchCase& c = GetParam();
    WriteBytes(Path3(), Line3a);
    ASSERT_TRUE(Files.LoadDataFile(History, 3));
    Files.LoadDataFile(History, 4);
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    c.touch(Path3());
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_FALSE(Files.ChangedSinceLoad(3));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a);

    // The file this save wrote is compared the same way at the next one.
    c.touch(Path3());
    AddRecord(History, 3, 1236, 5, {60000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), Line3a + Line3b);
}

const auto Touch = [](const fs::path& path) {
    fs::last_write_time(path, fs::last_write_time(path) + std::chrono::hours(1));
};

INSTANTIATE_TEST_SUITE_P(Touches, TouchedFileTest,
                         ::testing::Values(TTouchCase{"NewTime", Touch},
                                           TTouchCase{"SameBytesInANewFile",
                                                      [](const fs::path& path) {
                                                          const std::string bytes = ReadBytes(path);
                                                          const fs::path temp = path.string() + ".other";
                                                          WriteBytes(temp, bytes);
                                                          fs::rename(temp, path);
                                                      }}),
                         [](const ::testing::TestParamInfo<TTouchCase>& info) {
                             return std::string(info.param.name);
                         });

// A history whose list nothing in this run changed is not rewritten: its file stays byte for byte (the
// same file, with nothing the reader ignored lost) and its ".bak" is not replaced, also when it was read
// only in part; the other game's file is saved as usual.
struct TUnchangedCase {
    const char* name;
    std::string bytes;
};

void PrintTo(const TUnchangedCase& c, std::ostream* os) {
    *os << c.name;
}

class UnchangedHistoryTest : public HistoryFilesTest, public ::testing::WithParamInterface<TUnchangedCase> {};

TEST_P(UnchangedHistoryTest, FileIsLeftAsItIs) {
    const TUnchangedCase& c = GetParam();
    WriteBytes(Path3(), c.bytes);
    WriteBytes(Files.PreviousPath(3), "an earlier generation");
    WriteBytes(Path4(), Line4a);
    Files.LoadDataFile(History, 3);
    ASSERT_TRUE(Files.LoadDataFile(History, 4));
    Msgs.clear();
    FileIO::TFileStamp before;
    ASSERT_EQ(FileIO::StampOf(Path3(), before), 0);
    AddRecord(History, 4, 2002, 1234, {900000, -1, -1, -1, -1});
    for (int save = 0; save < 2; ++save) {
        EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
        EXPECT_EQ(ReadBytes(Path3()), c.bytes);
        FileIO::TFileStamp after;
        ASSERT_EQ(FileIO::StampOf(Path3(), after), 0);
        EXPECT_EQ(after, before);
        EXPECT_EQ(ReadBytes(Files.PreviousPath(3)), "an earlier generation");
        EXPECT_FALSE(fs::exists(Path3().string() + ".bak2"));
        EXPECT_EQ(ReadBytes(Path4()), Line4a + "2002  1234  900000  37500  468700  18700\r\n");
    }
    EXPECT_EQ(Cap3, History.NumList3.Count());
    EXPECT_TRUE(Msgs.messages.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnchangedHistoryTest,
    ::testing::Values(TUnchangedCase{"ReadCompletely", Line3a + Line3b},
                      TUnchangedCase{"WrittenByHand", "1234 12 95000 15800 55400 7900 9500  note\n"},
                      TUnchangedCase{"ReadInPart", Line3a + "1235  1000  60000  0  0  0  6000\r\n" + Line3b},
                      TUnchangedCase{"OnlyLookedComplete", Line3a + "\x1a" + Line3b}),
    [](const ::testing::TestParamInfo<TUnchangedCase>& info) { return std::string(info.param.name); });

TEST_F(FailedSaveFixture, ChangeWhileTheNewFileIsWrittenIsCaught) {
    // Another program writes the file after the temporary file was begun: the check right before the
    // rename sees it.
    Files.SetStepHook([this](THistoryFiles::TStep step) {
        if (step == THistoryFiles::TStep::Sync && ReadBytes(Path3()) == Line3a)
            std::ofstream(Path3(), std::ios::app | std::ios::binary) << Line3b;
        return 0;
    });
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + Line3b);
    EXPECT_TRUE(Files.ChangedSinceLoad(3));
    EXPECT_TRUE(Leftovers().empty());
    EXPECT_FALSE(fs::exists(Files.PreviousPath(3)));
}

TEST_F(FailedSaveFixture, FileWrittenByThisObjectIsItsOwn) {
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    AddRecord(History, 3, 1240, 123, {95000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4)); // the file of the first save is the loaded one now
    EXPECT_TRUE(Msgs.messages.empty());
    History.NumList3.Clear();
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_FALSE(fs::exists(Path3()));
    AddRecord(History, 3, 1241, 123, {95000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4)); // deleted by this object: no stranger's file
    EXPECT_TRUE(Msgs.messages.empty());
}

// ---------------------------------------------------------------------------------------------------
// The file system's own rules

TEST_F(HistoryFilesTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    NUMLARK_SKIP_WITHOUT_SYMLINKS();
    const fs::path elsewhere = Temp.Path() / "synced";
    fs::create_directory(elsewhere);
    for (const bool relative : {false, true}) {
        SCOPED_TRACE(relative ? "relative link" : "absolute link");
        const fs::path target = elsewhere / (relative ? "numbers3 relative.lkd" : "numbers3.lkd");
        WriteBytes(target, Line3a);
        fs::remove(Path3());
        fs::create_symlink(relative ? fs::path("synced") / target.filename() : target, Path3());
        THistory history;
        THistoryFiles files(Temp.Path());
        ASSERT_TRUE(files.LoadDataFile(history, 3));
        AddRecord(history, 3, 1235, 777, {60000, -1, -1, -1, -1});
        EXPECT_TRUE(files.SaveDataFiles(history, Cap3, Cap4));
        EXPECT_TRUE(fs::is_symlink(Path3()));
        EXPECT_EQ(ReadBytes(target), Line3a + Line3b);
        EXPECT_EQ(ReadBytes(files.PreviousPath(3)), Line3a); // the ".bak" beside the name the user knows
        EXPECT_EQ(fs::read_symlink(Path3()), relative ? fs::path("synced") / target.filename() : target);
        // The temporary file lay beside the target, so nothing is left in either folder.
        for (const auto& e : fs::directory_iterator(elsewhere))
            EXPECT_EQ(e.path().extension(), ".lkd") << e.path();
    }
    EXPECT_TRUE(Msgs.messages.empty());
}

TEST_F(HistoryFilesTest, DanglingLinkIsReadAsMissingAndWrittenThrough) {
    NUMLARK_SKIP_WITHOUT_SYMLINKS();
    const fs::path target = Temp.Path() / "not yet.lkd";
    fs::create_symlink(target, Path3());
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    EXPECT_EQ(Files.ReadState(3), THistoryFiles::TReadState::Missing);
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(fs::is_symlink(Path3()));
    EXPECT_EQ(ReadBytes(target), Line3b);
    EXPECT_TRUE(Msgs.messages.empty());
}

// Anything but a regular file at the name is an error naming it: never opened for a blocking read, never
// read without end, never replaced or copied.
struct TSpecialCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    const char* text;
};

void PrintTo(const TSpecialCase& c, std::ostream* os) {
    *os << c.name;
}

class SpecialFileTest : public HistoryFilesTest, public ::testing::WithParamInterface<TSpecialCase> {};

TEST_P(SpecialFileTest, IsAnErrorNamingIt) {
    const TSpecialCase& c = GetParam();
    c.make(Path3());
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    EXPECT_TRUE(History.NumList3.Empty());
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Path3().string() + "」を読み込めませんでした（" + c.text),
              std::string::npos)
        << Msgs.errors()[0];

    Msgs.clear();
    AddRecord(History, 3, 1235, 777, {60000, -1, -1, -1, -1});
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Path3().string() + "」に書き込めませんでした（" + c.text),
              std::string::npos)
        << Msgs.errors()[0];
    EXPECT_TRUE(Msgs.informations().empty()); // no copy of it was attempted
    EXPECT_FALSE(fs::is_regular_file(Path3()));
    for (const std::string& name : FolderEntries())
        EXPECT_TRUE(name == "Data3.lkd" || name == "zero") << name;
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, SpecialFileTest,
    ::testing::Values(
#ifndef _WIN32 // no FIFOs, no /dev on Windows
        TSpecialCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                     "通常のファイルではありません"},
        TSpecialCase{"LinkToDevZero", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
                     "通常のファイルではありません"},
        TSpecialCase{"LinkToLinkToDevNull",
                     [](const fs::path& p) {
                         fs::create_symlink("/dev/null", p.parent_path() / "zero");
                         fs::create_symlink("zero", p);
                     },
                     "通常のファイルではありません"},
#endif
        TSpecialCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, "フォルダーです"}),
    [](const ::testing::TestParamInfo<TSpecialCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The folder lock

TEST_F(HistoryFilesTest, OneHolderOfTheFolderLockAtATime) {
    auto first = std::make_unique<THistoryFiles>(Temp.Path());
    THistoryFiles second(Temp.Path());
    EXPECT_EQ(first->Lock(), 0);
    EXPECT_TRUE(first->Locked());
    EXPECT_EQ(first->Lock(), 0); // taking it again is no error
    EXPECT_EQ(second.Lock(), FileIO::LockedByOther);
    EXPECT_FALSE(second.Locked());
    EXPECT_TRUE(fs::exists(Temp.Path() / "NumLark.lock"));
    first.reset(); // the holder ends
    EXPECT_EQ(second.Lock(), 0);
}

TEST_F(HistoryFilesTest, LockOfAFolderThatCannotBeWrittenFailsWithItsReason) {
    THistoryFiles files(Temp.Path() / "missing");
    EXPECT_EQ(files.Lock(), ENOENT);
    EXPECT_FALSE(files.Locked());
}

// Whatever stands at the lock file's name, the lock is either taken for real or refused with a reason:
// never "taken" on nothing.
struct TLockFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
    int result;
};

void PrintTo(const TLockFileCase& c, std::ostream* os) {
    *os << c.name;
}

class LockFileTest : public HistoryFilesTest, public ::testing::WithParamInterface<TLockFileCase> {};

TEST_P(LockFileTest, IsRefusedWithItsReason) {
    const TLockFileCase& c = GetParam();
    c.make(Files.LockPath());
    EXPECT_EQ(Files.Lock(), c.result);
    EXPECT_FALSE(Files.Locked());
    EXPECT_FALSE(FileIO::ErrorText(c.result).empty());
    EXPECT_FALSE(fs::exists(Temp.Path() / "elsewhere.lock")); // a link is never followed to make a file
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, LockFileTest,
    ::testing::Values(
#ifndef _WIN32 // symbolic links and FIFOs are the tests' on POSIX only
        TLockFileCase{"Link", [](const fs::path& p) { fs::create_symlink("elsewhere.lock", p); },
                      FileIO::IsSymbolicLink},
        TLockFileCase{"LinkToALockFile",
                      [](const fs::path& p) {
                          WriteBytes(p.parent_path() / "real.lock", "");
                          fs::create_symlink("real.lock", p);
                      },
                      FileIO::IsSymbolicLink},
        TLockFileCase{"Fifo", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
                      FileIO::NotRegularFile},
#endif
        TLockFileCase{"Folder", [](const fs::path& p) { fs::create_directory(p); }, EISDIR}),
    [](const ::testing::TestParamInfo<TLockFileCase>& info) { return std::string(info.param.name); });

// What AsReaderOfTheLockFile returns when the unprivileged user cannot reach the folder at all (a
// folder above the temporary folder is private, as the root of some build containers is).
constexpr int FolderOutOfReach = 97;

// Runs check as a user who may only read the lock file: as the administrator, in a child process that
// has become the unprivileged user 65534 (the lock file stays root's, 0644); otherwise here, with the
// lock file made read-only (on Windows: its read-only attribute). The result is check's.
int AsReaderOfTheLockFile(const fs::path& lockFile, const std::function<int()>& check) {
#ifndef _WIN32
    if (::geteuid() == 0) {
        fs::permissions(lockFile.parent_path(), fs::perms::owner_all | fs::perms::group_read |
                                                    fs::perms::group_exec | fs::perms::others_read |
                                                    fs::perms::others_exec);
        fs::permissions(lockFile, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                      fs::perms::others_read);
        const pid_t child = ::fork();
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(99);
            if (::access(lockFile.parent_path().c_str(), X_OK) != 0)
                ::_exit(FolderOutOfReach);
            ::_exit(check());
        }
        int status = 0;
        ::waitpid(child, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : 98;
    }
#endif
    fs::permissions(lockFile, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    const int result = check();
    fs::permissions(lockFile, fs::perms::owner_write, fs::perm_options::add);
    return result;
}

// A lock needs no write access: a lock file another user made (0644 under umask 022) locks as well.
TEST_F(HistoryFilesTest, LockFileThatCanOnlyBeReadStillLocks) {
    {
        THistoryFiles maker(Temp.Path());
        ASSERT_EQ(maker.Lock(), 0); // makes the lock file
    }
    const fs::path lockFile = Files.LockPath();
    // Alone, the reader takes the lock; while another holds it, the reader is kept out.
    const int alone = AsReaderOfTheLockFile(lockFile, [&] {
        THistoryFiles reader(Temp.Path());
        return reader.Lock();
    });
    if (alone == FolderOutOfReach)
        GTEST_SKIP()
            << "the unprivileged user cannot reach the temporary folder (a folder above it is private)";
    EXPECT_EQ(alone, 0);
    THistoryFiles holder(Temp.Path());
    ASSERT_EQ(holder.Lock(), 0);
    EXPECT_EQ(AsReaderOfTheLockFile(lockFile,
                                    [&] {
                                        THistoryFiles reader(Temp.Path());
                                        return reader.Lock() == FileIO::LockedByOther ? 0 : 1;
                                    }),
              0);
}

TEST_F(FailedSaveFixture, LeftoversOfKilledSavesAreRemovedUnderTheLock) {
    const std::vector<std::string> leftovers = {"Data3.lkd.99999-1.tmp", "Data3.lkd.bak.99999-2.tmp",
                                                "Data4.lkd.12-7.tmp"};
    for (const std::string& name : leftovers)
        WriteBytes(Temp.Path() / name, "half a file");
    WriteBytes(Temp.Path() / "Data3.lkd.tmp", "not a name of ours");
    fs::create_directory(Temp.Path() / "Data3.lkd.5-5.tmp");

    // Without the lock another save may be running: nothing is touched.
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    for (const std::string& name : leftovers)
        EXPECT_TRUE(fs::exists(Temp.Path() / name)) << name;

    ASSERT_EQ(Files.Lock(), 0);
    AddRecord(History, 3, 1236, 5, {60000, -1, -1, -1, -1});
    AddRecord(History, 4, 2003, 5, {900000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    for (const std::string& name : leftovers)
        EXPECT_FALSE(fs::exists(Temp.Path() / name)) << name;
    EXPECT_TRUE(fs::exists(Temp.Path() / "Data3.lkd.tmp"));
    EXPECT_TRUE(fs::is_directory(Temp.Path() / "Data3.lkd.5-5.tmp"));
    EXPECT_TRUE(Msgs.messages.empty());
}

// ---------------------------------------------------------------------------------------------------
// Backups of partly read files

class BackupTest : public HistoryFilesTest {
protected:
    const std::string Original = Line3a + "1235  1000  60000  0  0  0  6000\r\n" + Line3b;
    void SetUp() override {
        WriteBytes(Path3(), Original);
        ASSERT_FALSE(Files.LoadDataFile(History, 3));
        ASSERT_EQ(Files.ReadState(3), THistoryFiles::TReadState::Partial);
        Files.LoadDataFile(History, 4);
        AddRecord(History, 3, 1240, 123, {95000, -1, -1, -1, -1});
        Msgs.clear();
    }
    fs::path Bak(const char* suffix) const { return fs::path(Path3().string() + suffix); }
};

TEST_F(BackupTest, OriginalIsKeptAndNamedBeforeTheFileIsReplaced) {
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Bak(".bak2")), Original);
    EXPECT_EQ(ReadBytes(Bak(".bak")), Original); // also the previous file, as after every save
    EXPECT_EQ(ReadBytes(Path3()), Line3a + "1240  123  95000  15800  55400  7900  9500\r\n");
    ASSERT_EQ(Msgs.informations().size(), 1u);
    EXPECT_NE(Msgs.informations()[0].find(Bak(".bak2").string()), std::string::npos)
        << Msgs.informations()[0];
    EXPECT_NE(Msgs.informations()[0].find("最後まで読み込めなかった"), std::string::npos);
    EXPECT_TRUE(Msgs.errors().empty());
    EXPECT_EQ(Files.BackupPath(3), Bak(".bak2"));

    // The file now holds the list: a second save makes no second copy, and its ".bak" takes the place
    // of the previous one while the kept original stays.
    Msgs.clear();
    AddRecord(History, 3, 1241, 124, {95000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_FALSE(fs::exists(Bak(".bak3")));
    EXPECT_EQ(ReadBytes(Bak(".bak")), Line3a + "1240  123  95000  15800  55400  7900  9500\r\n");
    EXPECT_EQ(ReadBytes(Bak(".bak2")), Original);
}

TEST_F(BackupTest, OlderBackupIsNotOverwritten) {
    WriteBytes(Bak(".bak2"), "older backup");
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Bak(".bak2")), "older backup");
    EXPECT_EQ(ReadBytes(Bak(".bak3")), Original);
    ASSERT_EQ(Msgs.informations().size(), 1u);
    EXPECT_NE(Msgs.informations()[0].find(Bak(".bak3").string()), std::string::npos);
}

TEST_F(BackupTest, EmptyListStillKeepsTheOriginal) {
    History.NumList3.Clear();
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_FALSE(fs::exists(Path3()));
    EXPECT_EQ(ReadBytes(Bak(".bak2")), Original);
    EXPECT_EQ(Msgs.informations().size(), 1u);
}

TEST_F(BackupTest, FailedBackupStopsTheSave) {
    WriteBytes(Path4(), Line4a);
    Files.InjectFailure(THistoryFiles::TStep::Backup, ENOSPC);
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Original);
    EXPECT_EQ(ReadBytes(Path4()), Line4a);
    EXPECT_FALSE(fs::exists(Bak(".bak2")));
    for (const std::string& name : FolderEntries())
        EXPECT_EQ(name.find(".tmp"), std::string::npos) << name;
    EXPECT_TRUE(Msgs.informations().empty());
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Bak(".bak2").string()), std::string::npos) << Msgs.errors()[0];
}

TEST_F(BackupTest, RetryAfterFailedReplaceReusesTheBackup) {
    Files.InjectFailure(THistoryFiles::TStep::Rename, EIO);
    EXPECT_FALSE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Original);
    EXPECT_EQ(ReadBytes(Bak(".bak2")), Original);
    EXPECT_EQ(Msgs.informations().size(), 1u); // the copy exists, so the user is told where
    Files.InjectFailure(THistoryFiles::TStep::None, 0);
    Msgs.clear();
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_FALSE(fs::exists(Bak(".bak3")));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + "1240  123  95000  15800  55400  7900  9500\r\n");
}

TEST_F(HistoryFilesTest, MalformedFileIsBackedUpToo) {
    const std::string original = Line3a + "1235  777  60000  0  0  0\r\n"; // cut off
    WriteBytes(Path3(), original);
    ASSERT_FALSE(Files.LoadDataFile(History, 3));
    Files.LoadDataFile(History, 4);
    AddRecord(History, 3, 1236, 5, {60000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(Path3()), Line3a + THistoryFiles::FormatLine(*History.NumList3.Last(), 3) + "\r\n");
    EXPECT_EQ(ReadBytes(fs::path(Path3().string() + ".bak2")), original);
}

// A file that only looked complete is kept at the next save like one whose reading stopped, and the
// message says what was wrong with it.
struct TFlawCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

void PrintTo(const TFlawCase& c, std::ostream* os) {
    *os << c.name;
}

class FlawedFileTest : public HistoryFilesTest, public ::testing::WithParamInterface<TFlawCase> {};

TEST_P(FlawedFileTest, OriginalIsKeptAtTheNextSave) {
    const TFlawCase& c = GetParam();
    WriteBytes(Path3(), c.bytes);
    EXPECT_FALSE(Files.LoadDataFile(History, 3));
    EXPECT_TRUE(Msgs.messages.empty()); // reading itself says nothing
    const fs::path kept = Path3().string() + ".bak2";
    AddRecord(History, 3, 9999, 5, {60000, -1, -1, -1, -1});
    EXPECT_TRUE(Files.SaveDataFiles(History, Cap3, Cap4));
    EXPECT_EQ(ReadBytes(kept), c.bytes);
    ASSERT_EQ(Msgs.informations().size(), 1u);
    EXPECT_NE(Msgs.informations()[0].find(kept.string()), std::string::npos) << Msgs.informations()[0];
    EXPECT_NE(Msgs.informations()[0].find(c.reason), std::string::npos) << Msgs.informations()[0];
    EXPECT_TRUE(Msgs.errors().empty());

    // What the program wrote reads back complete, so no further copy is made.
    THistory again;
    THistoryFiles files(Temp.Path());
    EXPECT_TRUE(files.LoadDataFile(again, 3));
    EXPECT_EQ(Records(again.NumList3), Records(History.NumList3));
}

INSTANTIATE_TEST_SUITE_P(
    Flaws, FlawedFileTest,
    ::testing::Values(TFlawCase{"StrayCode26", Line3a + "\x1a" + Line3b, "コード26"},
                      TFlawCase{"LineMissingItsLastValue", "1234  12  95000  15800  55400  7900\r\n" + Line3b,
                                "複数の行にまたがっています"},
                      TFlawCase{"NulSeparated", "1234  12  95000  15800  55400  7900  9500"s + '\0' + Line3b,
                                "制御文字"},
                      TFlawCase{"EscapeInsideAValue",
                                "1  12\x1b"
                                "3  90000  15000  52000  7500  9000\r\n",
                                "制御文字"},
                      TFlawCase{"ControlBytesBeforeARecord", Line3a + "\x01\x02" + Line3b, "制御文字"},
                      TFlawCase{"CutInsideTheLastValue", Line3a + "1235  777  60000  0  0  0  600",
                                "最後の行に行末がありません"}),
    [](const ::testing::TestParamInfo<TFlawCase>& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// Writer and reader agree

TEST(DataFileFormat, RoundTripThroughMemory) {
    THistory history;
    for (int32_t i = 0; i < 300; ++i) {
        auto item = std::make_unique<TNumItem>();
        ASSERT_TRUE(item->SetData(history, 4, 5000 + i, (i * 37) % 10000, {i * 1000 - 5, -1, -1, -1, -1}));
        history.NumList4.Add(std::move(item));
    }
    std::string text;
    FormatDataFile(history.NumList4, 4, text);
    THistory back;
    ASSERT_EQ(ParseDataFile(back, 4, text), TParseResult::Complete);
    EXPECT_EQ(Records(back.NumList4), Records(history.NumList4));
    EXPECT_EQ(THistoryFiles::FormatLine(*history.NumList4.Items(1), 4) + "\r\n",
              text.substr(text.find('\n') + 1, text.find('\n', text.find('\n') + 1) - text.find('\n')));
}

namespace {

// The digest that stands for a loaded file's bytes: the same for the same bytes however they are cut
// into pieces, different for a change of a single bit anywhere or of the length.
TEST(ContentDigest, SameBytesInAnyPiecesDifferentBytesApart) {
    std::string bytes;
    for (int i = 0; i < 1000; ++i)
        bytes += std::to_string(i * 7919) + "  ";
    auto digestOf = [](const std::string& text, size_t piece) {
        FileIO::TContentDigest digest;
        for (size_t at = 0; at < text.size(); at += piece)
            digest.Add(text.data() + at, std::min(piece, text.size() - at));
        return digest;
    };
    const FileIO::TContentDigest whole = digestOf(bytes, bytes.size());
    for (size_t piece : {1, 3, 8, 31, 32, 33, 100, 4096})
        EXPECT_TRUE(digestOf(bytes, piece) == whole) << piece;
    for (size_t at : {size_t{0}, size_t{17}, bytes.size() / 2, bytes.size() - 1}) {
        std::string changed = bytes;
        changed[at] = static_cast<char>(changed[at] ^ 1);
        EXPECT_FALSE(digestOf(changed, 64) == whole) << at;
    }
    EXPECT_FALSE(digestOf(bytes + " ", 64) == whole);
    EXPECT_FALSE(digestOf(bytes.substr(0, bytes.size() - 1), 64) == whole);
    EXPECT_EQ(whole.Size(), bytes.size());
}

} // namespace
