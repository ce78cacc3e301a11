// Whole-file behaviour of the import (line ends, missing file, a stop in the middle, mixed games, the
// observer), the export and its round trip, and the code page 932 text helpers.

#include "import_test_support.h"
#include "support/platform_skips.h"
#include "support/private_file.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string_view>
#include <tuple>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>
#endif
#include <sys/stat.h>

namespace {

// Runs whole import and export files through ImportFile and ExportFile, then tests the code page
// 932 text helpers they depend on. The import tests write bytes into the fixture's folder, read
// them into its history, and compare the returned result, the sorted lists, the messages shown and
// the observer calls. TRecordingMessages is not passed to ImportFile or ExportFile, so a test must
// create it before the call whose messages it checks. The export tests compare exact file bytes
// and check what is left on disk after a failure. RoundTrip joins the two halves by importing what
// was exported, and the last tests cover the byte-level conversions, ending with digests over
// large ranges of input.
std::vector<int32_t> Orders(const TNumList& list) {
    std::vector<int32_t> out;
    for (int i = 0; i < list.Count(); ++i)
        out.push_back(list[i]->Order);
    return out;
}

// Records every observer call.
struct TLog : TImportObserver {
    // Holds copies of the values, not the item pointer, so the log stays readable after a later
    // line replaces the record. Index is the position at the moment of storing; a later insertion
    // in front of the record makes it out of date.
    struct TStored {
        int32_t Order;
        int Kind;
        int Index;
        bool Replaced;
    };
    std::vector<TStored> stored;
    // The -1 start values mean "not called": a finished count or a line total of 0 would be a real
    // report, so 0 cannot serve.
    int64_t started = -1;
    int64_t lastProgress = -1;
    int progressCalls = 0;
    int finished = -1;
    // With the default of -1 the import is never stopped, because the size of stored cannot equal
    // it.
    int stopAfter = -1; // RecordStored answers false on this call (1-based)

    void ImportStarted(int64_t TotalLines) override { started = TotalLines; }
    bool RecordStored(TNumItem* Item, int Index, bool Replaced) override {
        // The record must already be in its list, at the reported index, when the observer hears
        // of it.
        EXPECT_EQ(Item->Owner->Items(Index), Item);
        stored.push_back({Item->Order, Item->Kind(), Index, Replaced});
        // The push comes first, so the call that answers false is itself in the log: with
        // stopAfter = 2 the log ends with two entries.
        return static_cast<int>(stored.size()) != stopAfter;
    }
    void ImportProgress(int64_t LinesRead, int64_t, int) override {
        // Progress must rise strictly, so reporting the same line count twice fails here. The
        // start value of -1 lets a first report of 0 pass.
        EXPECT_GT(LinesRead, lastProgress);
        lastProgress = LinesRead;
        ++progressCalls;
    }
    void ImportFinished(int Counter) override { finished = Counter; }
};

using ImportFileTest = TImportFixture;

TEST_F(ImportFileTest, LineEndsOfEveryKindAndNoFinalEnd) {
    // CR LF, a lone LF and a lone CR each end one line. The empty line before draw 5 counts as a
    // line but holds no record, and draw 5 counts although nothing ends it: six lines, five
    // records.
    const auto path = Write("ends.csv", "1,111,1000\r\n2,222,2000\n3,333,3000\r4,444,4000\r\n\r\n5,555,5000");
    TRecordingMessages messages;
    TLog log;
    const auto r = ImportFile(history, path, ifCsv, &log);
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Counter, 5);
    EXPECT_EQ(Orders(history.NumList3), (std::vector<int32_t>{1, 2, 3, 4, 5}));
    EXPECT_EQ(log.started, 6);
    EXPECT_EQ(log.lastProgress, 6);
    EXPECT_EQ(log.finished, 5);
    // The beep comes before the summary.
    ASSERT_EQ(messages.messages.size(), 2u);
    EXPECT_EQ(messages.messages[0].kind, TRecordedMessage::Beep);
    EXPECT_EQ(messages.messages[1],
              (TRecordedMessage{TRecordedMessage::Information, "5個のデータを読み込みました。"}));
    EXPECT_EQ(r.Summary, "5個のデータを読み込みました。");
}

// A missing file gives a warning rather than an error. Comparing the whole message list also
// proves that no beep or summary follows.
TEST_F(ImportFileTest, MissingFileWarnsWithItsNameInUtf8) {
    TRecordingMessages messages;
    TLog log;
    const auto path = folder / "なし.csv";
    const auto r = ImportFile(history, path, ifCsv, &log);
    EXPECT_FALSE(r.FileFound);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(messages.messages,
              (std::vector<TRecordedMessage>{{TRecordedMessage::Warning, "データファイル「" + path.string() +
                                                                             "」が見つかりませんでした"}}));
    EXPECT_EQ(log.started, -1); // the window never showed the hourglass
}

// A directory exists on disk but is reported as not found, with the warning that a missing file
// gets.
TEST_F(ImportFileTest, ADirectoryIsNotADataFile) {
    TRecordingMessages messages;
    const auto r = ImportFile(history, folder, ifCsv);
    EXPECT_FALSE(r.FileFound);
    EXPECT_EQ(messages.warnings().size(), 1u);
}

#ifndef _WIN32 // Windows has no FIFOs in the file system
// Opening a FIFO for reading normally blocks until a writer appears. This one has no writer, so an
// import that simply opened it would hang the test run instead of failing.
TEST_F(ImportFileTest, FifoIsAnErrorNotAWait) {
    const auto path = folder / "pipe.csv";
    ASSERT_EQ(::mkfifo(path.c_str(), 0644), 0);
    TRecordingMessages messages;
    const auto r = ImportFile(history, path, ifCsv);
    EXPECT_FALSE(r.Completed);
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_NE(messages.errors()[0].find("pipe.csv」を読み込めませんでした: 通常のファイルではありません"),
              std::string::npos)
        << messages.errors()[0];
}
#endif

TEST_F(ImportFileTest, ReadErrorShowsTheErrorBox) {
    // Reading the start of /proc/self/mem fails with an input/output error.
    if (!std::filesystem::exists("/proc/self/mem"))
        GTEST_SKIP() << "no /proc";
    TRecordingMessages messages;
    TLog log;
    // The file exists and passes for a regular one, so the failure comes from reading it. That is
    // why FileFound stays true while Completed is false.
    const auto r = ImportFile(history, "/proc/self/mem", ifCsv, &log);
    EXPECT_TRUE(r.FileFound);
    EXPECT_FALSE(r.Completed);
    ASSERT_EQ(messages.messages.size(), 1u);
    EXPECT_EQ(messages.messages[0].kind, TRecordedMessage::Error);
    EXPECT_TRUE(messages.messages[0].text.starts_with("ファイル「/proc/self/mem」を読み込めませんでした: "))
        << messages.messages[0].text;
    // ImportStarted takes the total number of lines, and a file that cannot be read has none to
    // report, so the observer hears nothing.
    EXPECT_EQ(log.started, -1);
}

TEST_F(ImportFileTest, BadFieldStopsAndKeepsTheRecordsBefore) {
    // The bad payout "1,5x" is on the fourth line. Draws 10 and 12 have three digits and draw 11
    // has four, so the three records kept are split over two lists. Draw 14 is good but comes
    // after the stop and must not appear.
    const auto path = Write("bad.txt", "10 123 1000\r\n"
                                       "11 1234 2000\r\n"
                                       "12 124 3000\r\n"
                                       "13 125 1,5x\r\n"
                                       "14 126 4000\r\n");
    TRecordingMessages messages;
    TLog log;
    const auto r = ImportFile(history, path, ifTxt, &log);
    EXPECT_TRUE(r.FileFound);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Counter, 3);
    EXPECT_EQ(Orders(history.NumList3), (std::vector<int32_t>{10, 12}));
    EXPECT_EQ(Orders(history.NumList4), (std::vector<int32_t>{11}));
    EXPECT_EQ(log.stored.size(), 3u);
    // ImportFinished belongs to a completed import; after a bad field the observer is left without
    // it, and the summary stays empty.
    EXPECT_EQ(log.finished, -1);
    EXPECT_EQ(messages.messages,
              (std::vector<TRecordedMessage>{
                  {TRecordedMessage::Warning, "第13回のデータの読み込みに失敗しました。"}}));
    EXPECT_TRUE(r.Summary.empty());
}

// A stop by the observer is a choice, not an error, so unlike a bad field it leaves no message at
// all.
TEST_F(ImportFileTest, ObserverCanStopTheImport) {
    const auto path = Write("stop.csv", "1,111\r\n2,222\r\n3,333\r\n");
    TRecordingMessages messages;
    TLog log;
    log.stopAfter = 2;
    const auto r = ImportFile(history, path, ifCsv, &log);
    EXPECT_FALSE(r.Completed);
    EXPECT_EQ(r.Counter, 1); // the record whose row failed is not counted...
    EXPECT_EQ(r.Stored3, 2); // ...but it is stored
    EXPECT_EQ(Orders(history.NumList3), (std::vector<int32_t>{1, 2}));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ImportFileTest, MixedGamesSortedWithReplacementsCounted) {
    // The comment in braces is the first line, so the import has to pass over it before the data
    // starts. Draw 20 appears in both games, which must not count as a replacement; only its
    // second three-digit line is one.
    const auto path = Write("mixed.csv", "{ both games, out of order, one draw twice }\r\n"
                                         "20,123,90000\r\n"
                                         "20,1234,900000\r\n"
                                         "10,456,80000\r\n"
                                         "30,0001,700000\r\n"
                                         "20,321,91000\r\n"
                                         "15,9999,1000000\r\n");
    TRecordingMessages messages;
    TLog log;
    const auto r = ImportFile(history, path, ifCsv, &log);
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Counter, 6);
    // Stored3 counts store operations, not list entries: draws 20, 10 and 20 again make three,
    // while the list ends with two.
    EXPECT_EQ(r.Stored3, 3);
    EXPECT_EQ(r.Stored4, 3);
    EXPECT_EQ(Orders(history.NumList3), (std::vector<int32_t>{10, 20}));
    EXPECT_EQ(Orders(history.NumList4), (std::vector<int32_t>{15, 20, 30}));
    EXPECT_EQ(history.NumList3[1]->Fig, 321);
    EXPECT_EQ(history.NumList3[1]->Money[0], 91000);
    ASSERT_EQ(log.stored.size(), 6u);
    // Kind, index in its list and replacement of each stored record.
    std::vector<std::tuple<int, int, bool>> seen;
    for (const auto& s : log.stored)
        seen.emplace_back(s.Kind, s.Index, s.Replaced);
    // Indexes are those at the time of storing. Draw 20 goes in at 0, draw 10 is then inserted
    // before it at 0, and so the second draw 20 replaces the entry at 1. In the other list draw 15
    // arrives last and still gets index 0.
    EXPECT_EQ(seen,
              (std::vector<std::tuple<int, int, bool>>{
                  {3, 0, false}, {4, 0, false}, {3, 0, false}, {4, 1, false}, {3, 1, true}, {4, 0, false}}));
    EXPECT_EQ(messages.informations(), (std::vector<std::string>{"6個のデータを読み込みました。"}));
}

TEST_F(ImportFileTest, ImportIntoAnExistingHistoryReplacesTheSameDraw) {
    auto item = std::make_unique<TNumItem>();
    // SetData ties the item to the history and the game. AddToList is given nothing but the item,
    // so SetData has to succeed first.
    ASSERT_TRUE(item->SetData(history, 3, 100, 555, {1000, -1, -1, -1, -1}));
    AddToList(std::move(item));
    const auto path = Write("again.csv", "100,556,2000\r\n");
    TRecordingMessages messages;
    TLog log;
    ImportFile(history, path, ifCsv, &log);
    ASSERT_EQ(history.NumList3.Count(), 1);
    EXPECT_EQ(history.NumList3[0]->Fig, 556);
    ASSERT_EQ(log.stored.size(), 1u);
    EXPECT_TRUE(log.stored[0].Replaced);
}

// Turning the summary off silences both the box and the beep, yet r.Summary is still filled for
// the caller to show.
TEST_F(ImportFileTest, SummaryCanBeLeftToTheCaller) {
    const auto path = Write("quiet.csv", "1,111\r\n");
    TRecordingMessages messages;
    const auto r = ImportFile(history, path, ifCsv, nullptr, {.ShowSummary = false});
    EXPECT_TRUE(r.Completed);
    EXPECT_EQ(r.Summary, "1個のデータを読み込みました。");
    EXPECT_TRUE(messages.messages.empty());
}

// Lines that fit no layout are counted, with the number of the first; lines that hold no data by
// intent (empty, blank, comments) are not. The summary keeps its first sentence and adds a line.
struct SkippedCase {
    // Becomes part of the test's name, where GoogleTest accepts only letters, digits and
    // underscores, and it must be unique within the suite.
    const char* name;
    int format;
    std::string bytes;
    int counter;
    int64_t skipped;
    // 1-based and counted over all lines of the file, including blank lines and comments; 0 when
    // nothing was skipped.
    int64_t first;
};

// GoogleTest finds this by argument type and prints the name in failures. Without it the struct
// would be shown as a dump of its raw bytes.
void PrintTo(const SkippedCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture already derives from the GoogleTest base class, so the parameter comes from
// WithParamInterface; TestWithParam would bring in that base a second time.
class SkippedLines : public TImportFixture, public ::testing::WithParamInterface<SkippedCase> {};

TEST_P(SkippedLines, CountedWithTheFirstLineNumber) {
    const SkippedCase& c = GetParam();
    const auto path = Write(c.format == ifWtd ? "in.wtd" : c.format == ifCsv ? "in.csv" : "in.txt", c.bytes);
    TRecordingMessages messages;
    const auto r = ImportFile(history, path, c.format);
    // Skipped lines do not fail an import: it completes even when most of the lines fit no layout.
    ASSERT_TRUE(r.Completed);
    EXPECT_EQ(r.Counter, c.counter);
    EXPECT_EQ(r.Skipped, c.skipped);
    EXPECT_EQ(r.FirstSkippedLine, c.first);
    std::string summary = std::to_string(c.counter) + "個のデータを読み込みました。";
    if (c.skipped > 0)
        summary += "\n形式に合わない" + std::to_string(c.skipped) + "行を読み飛ばしました（最初は" +
                   std::to_string(c.first) + "行目）。";
    EXPECT_EQ(r.Summary, summary);
    EXPECT_EQ(messages.informations(), std::vector<std::string>{summary});
}

INSTANTIATE_TEST_SUITE_P(
    Import, SkippedLines,
    ::testing::Values(
        SkippedCase{"nothing_skipped", ifCsv, "1,111,1000\r\n2,222,2000\r\n", 2, 0, 0},
        // A spreadsheet dropped the leading zero: "12" is neither 3 nor 4 digits long.
        SkippedCase{"lost_leading_zero", ifCsv, "2003,123,90000\r\n2004, 12, 90000\r\n2005,456,1\r\n", 2, 1,
                    2},
        SkippedCase{"comments_and_blank_lines_are_not_counted", ifCsv,
                    "// draws\r\n{ a note }\r\n\r\n   \r\n\t\r\n\x81\x40\r\n1,111,1000\r\n", 1, 0, 0},
        // A blank before the "/" makes it a data line that fits no layout.
        SkippedCase{"indented_comment_counts", ifCsv, "1,111,1000\r\n  // note\r\n", 1, 1, 2},
        SkippedCase{"header_and_short_lines", ifCsv,
                    "\x89\xf1\x90\x94,\x94\xd4\x8d\x86\r\n1,111\r\n2\r\n3,33333,1\r\n4,4444,1\r\n", 2, 3, 1},
        SkippedCase{"tab_separated_txt", ifTxt, "1 111 1,000\r\n2\t222\t2,000\r\n3\t333\r\n", 1, 2, 2},
        SkippedCase{"wtd_of_the_wrong_shape", ifWtd,
                    "(1) \x82\x4f\x82\x50\x82\x51 1,000\r\n1 012 1000\r\n(3) 345 1000\r\n", 1, 2, 2}),
    [](const ::testing::TestParamInfo<SkippedCase>& info) { return std::string(info.param.name); });

TEST_F(ImportFileTest, ProgressEveryBlockOfLines) {
    std::string text;
    for (int i = 1; i <= 1000; ++i)
        text += std::to_string(i) + ",123,1000\n";
    const auto path = Write("long.csv", text);
    TRecordingMessages messages;
    TLog log;
    ImportFile(history, path, ifCsv, &log);
    // The integer division gives the number of whole blocks in 1000 lines, and one more call is
    // expected on top. The next check makes sure the last report reaches the final line, not just
    // the last full block.
    EXPECT_EQ(log.progressCalls, 1000 / ImportProgressLines + 1);
    EXPECT_EQ(log.lastProgress, 1000);
}

TEST_F(ImportFileTest, UnconvertibleUtf8CharacterIsADoubleByteCharacter) {
    // The emoji has no code page 932 form; it stands for a double-byte character, so a line starting
    // with it is skipped and a field holding it does not convert.
    const auto path = Write("emoji.csv", "😀1,123,1000\n2,1😀3,1000\n3,123,9😀\n4,124,1000\n");
    TRecordingMessages messages;
    const auto r = ImportFile(history, path, ifCsv);
    EXPECT_FALSE(r.Completed);
    EXPECT_TRUE(history.NumList3.Empty());
    EXPECT_EQ(messages.warnings(), (std::vector<std::string>{"第2回のデータの読み込みに失敗しました。"}));
}

struct TFormatCase {
    const char* Name;
    int Expected;
};

TEST(FormatOfFileName, ByExtensionWithoutRegardToCase) {
    // The numbers are written out instead of the format constants, so renumbering those constants
    // fails here. The name ".csv" counts as CSV, although std::filesystem::path treats such a name
    // as having no extension, and for "e.csv.bak" only the last extension matters.
    const std::vector<TFormatCase> cases = {
        {"a.wtd", 0},  {"a.WTD", 0},  {"b.csv", 1},      {"b.Csv", 1}, {"c.txt", 2}, {"/x/y/c.TXT", 2},
        {"d.dat", -1}, {"noext", -1}, {"e.csv.bak", -1}, {".csv", 1},  {"f.tx", -1}, {"g.wtdx", -1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatOfFileName(c.Name), c.Expected) << c.Name;
}

// ---- Export ----

class ExportTest : public TImportFixture {
protected:
    // A failed ASSERT here returns from Add, not from the test that called it. That test goes on
    // without the record but is still marked as failed.
    void Add(int kind, int32_t order, int32_t fig, std::array<int32_t, 5> money) {
        auto item = std::make_unique<TNumItem>();
        ASSERT_TRUE(item->SetData(history, kind, order, fig, money));
        ASSERT_GE(AddToList(std::move(item)), 0);
    }
};

// With only the first payout given, the others are estimated in hundreds, rounded down. For 012,
// which has six orderings, 95000 / 6 gives 15800, half of that is 7900, 47500 + 7900 gives 55400,
// and a tenth gives 9500. For 0012, with twelve orderings, 1234567 / 12 gives 102800.
TEST_F(ExportTest, LinesOfBothFormats) {
    Add(3, 1234, 12, {95000, -1, -1, -1, -1});
    // With no payout given there is nothing to estimate from. The unknown values stay -1 in CSV
    // and become "***" in the text layout.
    Add(3, 1235, 777, {-1, -1, -1, -1, -1});
    Add(4, 1234, 12, {1234567, -1, -1, -1, -1});
    TRecordingMessages messages;
    ASSERT_TRUE(ExportFile(history, 3, folder / "n3.csv", ifCsv));
    EXPECT_EQ(Read(folder / "n3.csv"), "1234,  012,  95000,  15800,  55400,  7900,  9500\r\n"
                                       "1235,  777,  -1,  -1,  -1,  -1,  -1\r\n");
    ASSERT_TRUE(ExportFile(history, 3, folder / "n3.txt", ifTxt));
    EXPECT_EQ(Read(folder / "n3.txt"), "1234  012  95,000  15,800  55,400  7,900  9,500\r\n"
                                       "1235  777  ***  ***  ***  ***  ***\r\n");
    ASSERT_TRUE(ExportFile(history, 4, folder / "n4.csv", ifCsv));
    EXPECT_EQ(Read(folder / "n4.csv"), "1234,  0012,  1234567,  102800,  668600,  51400\r\n");
    ASSERT_TRUE(ExportFile(history, 4, folder / "n4.txt", ifTxt));
    EXPECT_EQ(Read(folder / "n4.txt"), "1234  0012  1,234,567  102,800  668,600  51,400\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

// The history does hold a record, but of the other game. An export of the empty list returns false
// without a message, so a caller cannot take false to mean that an error box was shown.
TEST_F(ExportTest, EmptyHistoryCreatesNoFile) {
    Add(3, 1, 123, {1000, -1, -1, -1, -1});
    TRecordingMessages messages;
    EXPECT_FALSE(ExportFile(history, 4, folder / "n4.csv", ifCsv));
    EXPECT_FALSE(std::filesystem::exists(folder / "n4.csv"));
    EXPECT_TRUE(messages.messages.empty());
}

TEST_F(ExportTest, OverwritesAnExistingFile) {
    Add(3, 1, 123, {1000, -1, -1, -1, -1});
    // The old content is far longer than the single new line, so an export that wrote over it
    // without cutting the file would leave a tail of "x".
    Write("old.csv", std::string(5000, 'x'));
    TRecordingMessages messages;
    ASSERT_TRUE(ExportFile(history, 3, folder / "old.csv", ifCsv));
    EXPECT_EQ(Read(folder / "old.csv"), "1,  123,  1000,  100,  500,  0,  100\r\n");
}

TEST_F(ExportTest, UnwritablePathShowsTheErrorBox) {
    Add(3, 1, 123, {1000, -1, -1, -1, -1});
    TRecordingMessages messages;
    EXPECT_FALSE(ExportFile(history, 3, folder / "no-such-folder" / "x.csv", ifCsv));
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_TRUE(messages.errors()[0].starts_with("ファイル「")) << messages.errors()[0];
}

// An export that replaces its target by a rename could, with enough rights, put a regular file
// where the device was. The final check makes sure the device node is still there.
TEST_F(ExportTest, DeviceIsNotWrittenOrReplaced) {
    if (!std::filesystem::exists("/dev/full"))
        GTEST_SKIP() << "no /dev/full";
    Add(3, 1, 123, {1000, -1, -1, -1, -1});
    TRecordingMessages messages;
    EXPECT_FALSE(ExportFile(history, 3, "/dev/full", ifCsv));
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_NE(messages.errors()[0].find("通常のファイルではありません"), std::string::npos)
        << messages.errors()[0];
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));
}

#ifndef _WIN32 // the limit on file sizes that stands in for the full disk is POSIX
// A disk that fills up while the export is written leaves the file that was there, whole. The limit on
// the size of files this process may write stands in for the full disk.
TEST_F(ExportTest, FailedWriteLeavesTheOldFile) {
    // Lines of roughly 50 bytes make nearly 100,000 bytes, far above the 16 KiB limit set below,
    // so the write fails partway through and not at its start.
    for (int i = 1; i <= 2000; ++i)
        Add(3, i, i % 1000, {95000, -1, -1, -1, -1});
    const std::string old = "1,  123,  1000,  100,  500,  0,  100\r\n";
    Write("old.csv", old);
    TRecordingMessages messages;
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // By default SIGXFSZ ends the process when a write crosses the limit. Ignored, it lets the
    // write fail with EFBIG, which is the error the message check at the end expects.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    // Starting from the saved limits keeps the hard limit as it was. Only the soft limit is
    // lowered, so the process can raise it again without special rights.
    struct rlimit small = saved;
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept in a variable and checked after the limit and the handler are restored.
    // An assertion that returned earlier would leave both changed for the tests that follow.
    const bool written = ExportFile(history, 3, folder / "old.csv", ifCsv);
    ::setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_FALSE(written);
    EXPECT_EQ(Read(folder / "old.csv"), old);
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_TRUE(messages.errors()[0].starts_with("ファイル「")) << messages.errors()[0];
    EXPECT_TRUE(messages.errors()[0].ends_with(": ファイルが大きすぎます")) << messages.errors()[0];
    // A failed export must also clean up after itself: no temporary file may stay beside the old
    // one.
    for (const auto& e : std::filesystem::directory_iterator(folder))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}
#endif

#ifndef _WIN32 // modes and owners are POSIX
// An export over an existing file keeps that file's mode and, where the process may (as the
// administrator), its owner: a 0600 file stays private and another user's file stays theirs.
TEST_F(ExportTest, ExportOverAFileKeepsItsModeAndOwner) {
    Add(3, 1234, 12, {95000, -1, -1, -1, -1});
    const std::filesystem::path file = folder / "out.csv";
    Write("out.csv", "old\r\n");
    // A fatal failure inside Make returns from Make alone. The macro ends this test too, so the
    // export is not judged against a file that was never prepared.
    ASSERT_NO_FATAL_FAILURE(PrivateFile::Make(file));
    TRecordingMessages messages;
    ASSERT_TRUE(ExportFile(history, 3, file, ifCsv));
    EXPECT_EQ(Read(file), "1234,  012,  95000,  15800,  55400,  7900,  9500\r\n");
    PrivateFile::Expect(file);
}
#endif

TEST_F(ExportTest, SymbolicLinkIsWrittenThroughToItsTarget) {
    NUMLARK_SKIP_WITHOUT_SYMLINKS();
    Add(3, 1, 123, {1000, -1, -1, -1, -1});
    Write("real.csv", "old");
    // The link's target is relative and is resolved from the link's own folder, not from the
    // working directory. An export that resolved it wrongly would miss real.csv.
    std::filesystem::create_symlink("real.csv", folder / "link.csv");
    TRecordingMessages messages;
    ASSERT_TRUE(ExportFile(history, 3, folder / "link.csv", ifCsv));
    // Writing a new file and renaming it onto the link's own path would replace the link and leave
    // real.csv with its old content; this check and the next catch that.
    EXPECT_TRUE(std::filesystem::is_symlink(folder / "link.csv"));
    EXPECT_EQ(Read(folder / "real.csv"), "1,  123,  1000,  100,  500,  0,  100\r\n");
    EXPECT_TRUE(messages.messages.empty());
}

// On POSIX, a rename over a file needs write permission on the folder, not on the file. An export
// that replaces its target that way has to check the file's own permission to refuse here.
TEST_F(ExportTest, FileWithoutWritePermissionIsRefused) {
    Add(3, 1, 123, {1000, -1, -1, -1, -1});
    const auto path = Write("locked.csv", "keep");
    std::filesystem::permissions(path,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::group_read);
    TRecordingMessages messages;
    EXPECT_FALSE(ExportFile(history, 3, path, ifCsv));
    EXPECT_EQ(Read(path), "keep");
    ASSERT_EQ(messages.errors().size(), 1u);
    EXPECT_TRUE(messages.errors()[0].starts_with("ファイル「")) << messages.errors()[0];
}

// Both export formats of both games read back through the import to the same records.
class RoundTrip : public ExportTest, public ::testing::WithParamInterface<int> {};

TEST_P(RoundTrip, ReadsBackTheSameRecords) {
    const int format = GetParam();
    Add(3, 1, 12, {95000, -1, -1, -1, -1});         // estimated payouts
    Add(3, 2, 777, {60000, -1, -1, -1, -1});        // equal digits
    Add(3, 3, 0, {-1, -1, -1, -1, -1});             // every payout unknown
    Add(3, 4, 998, {-1, 15800, 55400, 7900, 9500}); // only the Straight unknown
    // These payouts do not follow from the first one as estimates would, so an import that
    // estimated again instead of keeping what it read would change them.
    Add(3, 5, 123, {1234567, 200000, 3, 40, 0});    // given payouts, thousands
    Add(4, 1, 1122, {900000, -1, -1, -1, -1});
    Add(4, 2, 7777, {-1, -1, -1, -1, -1});
    Add(4, 3, 1, {-1, 37500, 462500, 18700, -1});
    // A draw number above 32767 shows that it survives beyond the range of a signed 16-bit value.
    Add(4, 40000, 9876, {12345678, 500000, 6000000, 250000, -1});

    TRecordingMessages messages;
    const char* ext = format == ifCsv ? ".csv" : ".txt";
    const auto p3 = folder / (std::string("n3") + ext);
    const auto p4 = folder / (std::string("n4") + ext);
    ASSERT_TRUE(ExportFile(history, 3, p3, format));
    ASSERT_TRUE(ExportFile(history, 4, p4, format));
    ASSERT_EQ(FormatOfFileName(p3), format);

    // Both files go into one second history. Nothing tells the import which game a file holds, so
    // the length of the winning number must sort the records into the right list, and leading
    // zeros lost on export would break that.
    THistory back;
    EXPECT_TRUE(ImportFile(back, p3, format).Completed);
    EXPECT_TRUE(ImportFile(back, p4, format).Completed);
    EXPECT_TRUE(messages.warnings().empty());
    for (int kind : {3, 4}) {
        const TNumList& a = history.ListOfKind(kind);
        const TNumList& b = back.ListOfKind(kind);
        // Fatal on purpose: the loop below indexes both lists by the count of the first.
        ASSERT_EQ(a.Count(), b.Count()) << "kind " << kind;
        for (int i = 0; i < a.Count(); ++i) {
            EXPECT_EQ(a[i]->Order, b[i]->Order);
            EXPECT_EQ(a[i]->Fig, b[i]->Fig);
            // Digit is not a column of its own in the file, so the import has to rebuild it from
            // the winning number.
            EXPECT_EQ(a[i]->Digit, b[i]->Digit);
            EXPECT_EQ(a[i]->Money, b[i]->Money) << "kind " << kind << " draw " << a[i]->Order;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Formats, RoundTrip, ::testing::Values(ifCsv, ifTxt),
                         [](const auto& info) { return std::string(info.param == ifCsv ? "Csv" : "Txt"); });

// ---- Text helpers (code page 932 bytes) ----

struct THelperCase {
    // Appears in failure messages only and is not part of a test name, so it may contain spaces.
    const char* Name;
    void (*Helper)(std::string&);
    std::string In;
    std::string Out;
};

TEST(TextHelpers, ChangeTheirTextInPlace) {
    // String literals are split where the next character would otherwise be read as part of a hex
    // escape, as with "b" after \x40. In the .wtd cases the parentheses and the date go and the
    // full-width digits become ASCII; a number of equal digits keeps just its first payout, and a
    // line of the wrong shape becomes empty.
    const std::vector<THelperCase> cases = {
        {"spaces", SpacesFromFullWidth,
         "a\x81\x40"
         "b\x81\x40\x81\x40",
         "a  b    "},
        // 0x82 0x81 is one character ("ａ"); the 0x40 after it is "@", not the end of a full-width space.
        {"spaces trail byte", SpacesFromFullWidth, "\x82\x81\x40", "\x82\x81\x40"},
        {"spaces lone lead at end", SpacesFromFullWidth, "x\x81", "x\x81"},
        {"left", TrimLeftWide, " \t\x01\x81\x40\x81\x40 x ", " x "},
        {"left blanks only", TrimLeftWide, " \r\n ", ""},
        {"right", TrimRightWide, " x \x81\x40\x81\x40\t ", " x "},
        {"right keeps a trail byte", TrimRightWide, "A\x88\x81\x40", "A\x88\x81\x40"},
        {"right lone lead kept", TrimRightWide, "x\x82", "x\x82"},
        {"right lead with blank trail", TrimRightWide, "x\x82 ", "x\x82 "},
        {"wide", TrimWide, "\x81\x40 1 2 \x81\x40", " 1 2 "},
        {"wide empty", TrimWide, "", ""},
        {"wtd example", NormalizeWtdLine,
         "(1234) 98/06/19 \x82\x4f\x82\x50\x82\x51 95,000 15,800 55,400 7,900 9,500",
         "1234 012 95,000 15,800 55,400 7,900 9,500"},
        {"wtd equal digits", NormalizeWtdLine, "(5)\x82\x56\x82\x56\x82\x56 60,000 x y", "5 777 60,000"},
        {"wtd empty paren", NormalizeWtdLine, "()\x82\x4f\x82\x50\x82\x51 1", " 012 1"},
        {"wtd wrong shape", NormalizeWtdLine, "1234 \x82\x4f\x82\x50\x82\x51", ""},
        {"wtd empty", NormalizeWtdLine, "", ""},
    };
    for (const auto& c : cases) {
        // The helpers edit their argument, and the cases are const, so each one runs on a copy.
        std::string text = c.In;
        c.Helper(text);
        EXPECT_EQ(text, c.Out) << c.Name;
    }
}

TEST(TextHelpers, ReadFullWidthDigits) {
    // The full-width digits are the byte pairs 82 4F to 82 58. The run at the start of the line is
    // removed whatever its length, but it is handed back only when it has three or four digits. A
    // lone lead byte after the run stays in the line.
    const std::vector<std::tuple<std::string, std::string, std::string>> cases = {
        // line, digits, rest of the line
        {"\x82\x4f\x82\x50\x82\x51 9", "012", " 9"},
        {"\x82\x58\x82\x58\x82\x58\x82\x58", "9999", ""},
        {"\x82\x4f\x82\x50 9", "", " 9"},                     // two digits: dropped, still removed
        {"\x82\x4f\x82\x50\x82\x51\x82\x52\x82\x53", "", ""}, // five digits
        {"012", "", "012"},                                   // ASCII digits
        {"\x82\x4f\x82\x50\x82\x51\x82", "012", "\x82"},      // cut off after the third
        {"\x82\x4e\x82\x4f", "", "\x82\x4e\x82\x4f"},         // the character before "０"
        {"\x82\x59", "", "\x82\x59"},                         // the one after "９"
    };
    for (const auto& [line, digits, rest] : cases) {
        // The stale content proves that the output is cleared even when no digits are found.
        std::string l = line, d = "stale";
        ReadFullWidthDigits(l, d);
        EXPECT_EQ(d, digits) << line;
        EXPECT_EQ(l, rest) << line;
    }
}

// The differing digit is tried at both ends, so comparing only neighbours at one end would not
// pass. Text shorter than three digits is never "the same", and anything past the fourth character
// is ignored.
TEST(TextHelpers, IsSameDigits) {
    EXPECT_TRUE(IsSameDigits("777"));
    EXPECT_FALSE(IsSameDigits("778"));
    EXPECT_FALSE(IsSameDigits("877"));
    EXPECT_TRUE(IsSameDigits("0000"));
    EXPECT_FALSE(IsSameDigits("0001"));
    EXPECT_FALSE(IsSameDigits("1000"));
    EXPECT_TRUE(IsSameDigits("22223")); // the first four
    EXPECT_FALSE(IsSameDigits("22"));
    EXPECT_FALSE(IsSameDigits(""));
}

TEST(Encoding, Utf8Detection) {
    // The rest of the text is ASCII, so the byte order mark alone decides this case. In the next
    // one it is the valid multi-byte characters.
    EXPECT_TRUE(LooksLikeUtf8("\xEF\xBB\xBF"
                              "1,123"));
    EXPECT_TRUE(LooksLikeUtf8("1,１２３"));
    EXPECT_FALSE(LooksLikeUtf8("1,123"));                      // ASCII reads the same either way
    EXPECT_FALSE(LooksLikeUtf8("1,\x82\x50\x82\x51\x82\x52")); // Shift-JIS
    EXPECT_FALSE(LooksLikeUtf8("\xC0\xAF"));                   // overlong
    EXPECT_FALSE(LooksLikeUtf8("\xED\xA0\x80"));               // surrogate
    EXPECT_FALSE(LooksLikeUtf8("a\xE3\x81"));                  // cut off
}

TEST(Encoding, Conversions) {
    // The byte order mark is dropped rather than converted; left in, it would stand before the
    // parenthesis that has to open a .wtd line.
    EXPECT_EQ(Utf8ToCp932("\xEF\xBB\xBF(１)　０"), "(\x82\x50)\x81\x40\x82\x4f");
    EXPECT_EQ(Utf8ToCp932("a😀b"), "a\x81\xAC"
                                  "b");
    // Broken UTF-8 is replaced per fault, not per byte: FF gives one replacement character, and
    // the cut-off pair E3 81 also gives just one.
    EXPECT_EQ(Utf8ToCp932("a\xFF"
                          "b\xE3\x81"),
              "a\x81\xAC"
              "b\x81\xAC");
    EXPECT_EQ(Cp932ToUtf8("\x91\xe6\x82\x50"), "第１");
    EXPECT_EQ(Cp932ToUtf8("1\x82"), "1\xEF\xBF\xBD");
    // 20 cannot follow a lead byte, so only the 82 is replaced and the space survives. Swallowing
    // both bytes would lose a field separator.
    EXPECT_EQ(Cp932ToUtf8("\x82\x20"
                          "1"),
              "\xEF\xBF\xBD 1");
}

// Characters where the code page 932 tables of Windows and glibc part: each converts as glibc does, on
// every platform (the Windows converter settles them).
struct TCodePageCase {
    const char* name;
    std::string utf8;
    std::string cp932;
};

void PrintTo(const TCodePageCase& c, std::ostream* os) {
    *os << c.name;
}

class CodePageEdges : public ::testing::TestWithParam<TCodePageCase> {};

TEST_P(CodePageEdges, ToCodePage932) {
    // 81 AC as the expected result means that the character has no form in the code page and was
    // replaced.
    EXPECT_EQ(Utf8ToCp932(GetParam().utf8), GetParam().cp932);
}

INSTANTIATE_TEST_SUITE_P(
    Encoding, CodePageEdges,
    ::testing::Values(TCodePageCase{"C1_control_U0080", "\xC2\x80", "\x81\xAC"},
                      TCodePageCase{"private_use_UF8F0", "\xEF\xA3\xB0", "\x81\xAC"},
                      TCodePageCase{"private_use_UF8F3", "\xEF\xA3\xB3", "\x81\xAC"},
                      TCodePageCase{"cent_sign", "¢", "\x81\x91"},
                      TCodePageCase{"pound_sign", "£", "\x81\x92"}, TCodePageCase{"yen_sign", "¥", "\x5C"},
                      TCodePageCase{"not_sign", "¬", "\x81\xCA"}, TCodePageCase{"em_dash", "—", "\x81\x5C"},
                      TCodePageCase{"double_vertical_line", "‖", "\x81\x61"},
                      TCodePageCase{"overline", "‾", "\x7E"}, TCodePageCase{"minus_sign", "−", "\x81\x7C"},
                      TCodePageCase{"wave_dash", "〜", "\x81\x60"},
                      // No best fit: a superscript or an accented letter never becomes a digit or ASCII.
                      TCodePageCase{"superscript_two", "²", "\x81\xAC"},
                      TCodePageCase{"e_acute", "é", "\x81\xAC"}),
    [](const ::testing::TestParamInfo<TCodePageCase>& info) { return std::string(info.param.name); });

TEST(Encoding, ByteOf0x80IsNoCharacter) {
    // 80 is not a lead byte either: it is replaced on its own and must not take the "2" after it
    // along.
    EXPECT_EQ(Cp932ToUtf8("1\x80"
                          "2"),
              "1\xEF\xBF\xBD"
              "2");
}

// FNV-1a, 64 bits.
uint64_t Digest(uint64_t hash, std::string_view bytes) {
    // The bytes must be unsigned. Where char is signed, a byte from 80 up would be sign-extended
    // in the XOR and flip the upper bits of the hash, making the digest depend on the platform.
    for (unsigned char c : bytes)
        hash = (hash ^ c) * 0x100000001B3ULL;
    // Returned so that calls can be chained, each one starting from the hash of the one before.
    // The multiplication wraps modulo 2 to the 64th, as unsigned arithmetic guarantees.
    return hash;
}

// Encodes one code point as UTF-8 without checking it, so the caller has to leave out surrogates
// and values above 0x10FFFF.
std::string Utf8Of(uint32_t cp) {
    std::string s;
    if (cp < 0x80) {
        s += static_cast<char>(cp);
    } else if (cp < 0x800) {
        // Two bytes: 0xA2 gives C2 A2.
        s += static_cast<char>(0xC0 | (cp >> 6));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        // Three bytes: 0x3042 splits into 3, 1 and 2 and gives E3 81 82.
        s += static_cast<char>(0xE0 | (cp >> 12));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        // Four bytes: 0x1F600 gives F0 9F 98 80.
        s += static_cast<char>(0xF0 | (cp >> 18));
        s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (cp & 0x3F));
    }
    return s;
}

// Every single byte, every pair of a byte from 0x80 up with any byte, and every character of the Unicode
// planes 0 to 2 convert alike on every platform: the digests are those of glibc's conversions.
TEST(Encoding, WholeCodePageConvertsAlikeOnEveryPlatform) {
    uint64_t toUtf8 = 0xCBF29CE484222325ULL;
    for (int a = 0; a < 256; ++a) {
        toUtf8 = Digest(toUtf8, Cp932ToUtf8(std::string(1, static_cast<char>(a))));
        // The separator makes the borders between results count. Without it, "ab" then "c" would
        // hash the same as "a" then "bc".
        toUtf8 = Digest(toUtf8, "|");
    }
    for (int a = 0x80; a < 256; ++a)
        for (int b = 0; b < 256; ++b) {
            // The array has no terminator and the second byte may be 0, so the view below is given
            // its length explicitly.
            const char pair[2] = {static_cast<char>(a), static_cast<char>(b)};
            toUtf8 = Digest(toUtf8, Cp932ToUtf8(std::string_view(pair, 2)));
            toUtf8 = Digest(toUtf8, "|");
        }
    uint64_t toCp932 = 0xCBF29CE484222325ULL;
    for (uint32_t cp = 1; cp < 0x30000; ++cp) {
        if (cp >= 0xD800 && cp < 0xE000)
            continue; // surrogates are no characters
        // Characters without a form in the code page are hashed as well, so a platform that finds
        // a near match where another substitutes changes the digest.
        toCp932 = Digest(toCp932, Utf8ToCp932(Utf8Of(cp)));
        toCp932 = Digest(toCp932, "|");
    }
    // Both values depend on the order of the loops, their ranges and the separators; changing any
    // of these changes the digest even if the conversions stay the same. A mismatch does not say
    // which character differs.
    EXPECT_EQ(toUtf8, 0x89BCC51F11795D44ULL);
    EXPECT_EQ(toCp932, 0xD90AFDF613B2531EULL);
}

} // namespace
