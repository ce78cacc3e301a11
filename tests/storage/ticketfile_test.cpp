// The purchase journal Tickets.csv: its format, the lines that do not read, and the history files' rules
// of saving (atomic replace, ".bak", the kept original, the changed-file check) for every change.

#include "storage/ticketfile.h"
#include "support/chosen_targets.h"
#include "support/file_bytes.h"
#include "support/platform_skips.h"
#include "support/recording_messages.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cerrno>
#include <chrono>

namespace fs = std::filesystem;
using namespace std::string_literals;

namespace {

using T = TTicketType;

// Spelled out here instead of taken from the code under test, so a change to the written header
// shows up as a failure. The CR LF belongs to it, and expected file contents are built by
// appending lines to it.
const std::string Header = "draw,game,type,number,units\r\n";
// Fields stand in the order of a journal line: draw, game, type, number, units. The number is
// text, so the zeros of "07" and "0012" survive; as integers they would come back as 7 and 12.
const TTicket Box123{6543, 3, T::Box, "123", 2};
const TTicket Mini07{6544, 3, T::Mini, "07", 1};
// 9999 is the largest number of units the journal accepts, so this ticket also covers the upper
// bound.
const TTicket Set0012{5000, 4, T::Set, "0012", 9999};

// ---------------------------------------------------------------------------------------------------
// The format

TEST(TicketFormat, LinesAsTheJournalWritesThem) {
    // A formatted line carries no line end; FormatTicketFile adds the CR LF after each ticket, the
    // last one included.
    EXPECT_EQ(FormatTicketLine(Box123), "6543,3,box,123,2");
    EXPECT_EQ(FormatTicketFile({Box123, Mini07, Set0012}),
              Header + "6543,3,box,123,2\r\n6544,3,mini,07,1\r\n5000,4,set,0012,9999\r\n");
    EXPECT_EQ(FormatTicketFile({}), Header);
    // Round trip: what the formatter writes must parse without a bad line and give equal tickets
    // in the same order, which is not sorted by draw (5000 comes last).
    const TTicketFileRead read = ParseTicketFile(FormatTicketFile({Box123, Mini07, Set0012}));
    EXPECT_TRUE(read.Complete());
    EXPECT_EQ(read.Tickets, (std::vector<TTicket>{Box123, Mini07, Set0012}));
}

struct TReadCase {
    const char* name;
    std::string bytes;
    size_t tickets;   // tickets taken
    int badLines;     // lines that did not read
    int firstBadLine; // 0 when none
    const char* why;  // part of the reason
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside the
// struct. Failures then show the case's name instead of a dump of its bytes.
void PrintTo(const TReadCase& c, std::ostream* os) {
    *os << c.name;
}

class TicketFileRead : public ::testing::TestWithParam<TReadCase> {};

// Parsing works on bytes in memory and goes on after a bad line, so the number of tickets taken
// and the number of bad lines are checked independently of each other.
TEST_P(TicketFileRead, TakesTheLinesThatReadAndNamesTheFirstThatDoesNot) {
    const TReadCase& c = GetParam();
    const TTicketFileRead read = ParseTicketFile(c.bytes);
    EXPECT_EQ(read.Tickets.size(), c.tickets);
    EXPECT_EQ(read.BadLines, c.badLines);
    EXPECT_EQ(read.FirstBadLine, c.firstBadLine);
    EXPECT_NE(read.Problem.find(c.why), std::string::npos) << read.Problem;
}

// The line of Box123 with its line end: a file of Header + Good loads as exactly that one ticket.
const std::string Good = "6543,3,box,123,2\r\n";

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketFileRead,
    ::testing::Values(
        TReadCase{"empty_file", "", 0, 0, 0, ""}, TReadCase{"header_only", Header, 0, 0, 0, ""},
        // Line ends of other editors lose nothing.
        TReadCase{"lf_line_ends", "draw,game,type,number,units\n6543,3,box,123,2\n6544,4,set,0012,1\n", 2, 0,
                  0, ""},
        TReadCase{"blank_lines", Header + "\r\n" + Good + "\r\n", 1, 0, 0, ""},
        TReadCase{"wrong_header", "draw,game,type,number\r\n" + Good, 1, 1, 1, "見出し"},
        TReadCase{"no_header", Good + Good, 1, 1, 1, "見出し"},
        TReadCase{"unknown_type", Header + Good + "6543,3,boxes,123,2\r\n" + Good, 2, 1, 3, "種類"},
        TReadCase{"game_five", Header + "6543,5,box,123,2\r\n", 0, 1, 2, "ゲーム"},
        TReadCase{"four_fields", Header + "6543,3,box,123\r\n", 0, 1, 2, "5つありません"},
        TReadCase{"six_fields", Header + "6543,3,box,123,2,x\r\n", 0, 1, 2, "5つより多く"},
        TReadCase{"signed_units", Header + "6543,3,box,123,+2\r\n", 0, 1, 2, "口数"},
        TReadCase{"blank_in_draw", Header + " 6543,3,box,123,2\r\n", 0, 1, 2, "回号"},
        TReadCase{"draw_beyond_32_bits", Header + "99999999999,3,box,123,2\r\n", 0, 1, 2, "回号"},
        TReadCase{"leading_zeros_lost", Header + "6543,3,straight,12,1\r\n", 0, 1, 2, "3桁"},
        TReadCase{"mini_on_numbers4", Header + "6543,4,mini,12,1\r\n", 0, 1, 2, "ﾐﾆ"},
        TReadCase{"box_of_one_digit", Header + "6543,4,box,7777,1\r\n", 0, 1, 2, "販売されていません"},
        TReadCase{"units_zero", Header + "6543,3,box,123,0\r\n", 0, 1, 2, "口数"},
        TReadCase{"control_byte",
                  Header + "6543,3,box,1\x1b"
                           "23,2\r\n",
                  0, 1, 2, "制御文字"},
        TReadCase{"lone_cr_inside", Header + "6543,3,box,123,2\r6544,3,box,123,2\r\n", 0, 1, 2, "制御文字"},
        TReadCase{"not_ascii", Header + "6543,3,box,１２３,2\r\n", 0, 1, 2, "ASCII"},
        TReadCase{"several_bad", Header + "x\r\n" + Good + "y\r\nz\r\n", 1, 3, 2, "5つありません"},
        // Taken, but it may have been cut off (2 units of 25?): the original is kept.
        TReadCase{"no_last_line_end", Header + "6543,3,box,123,2", 1, 1, 2, "行末"}),
    [](const auto& info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------------------------------
// The journal and its file

class TicketJournalTest : public ::testing::Test {
protected:
    // Must be declared before Journal, whose initialiser uses its path. Members are destroyed in
    // reverse, so the journal is gone before the folder.
    TTempFolder Temp{"numlark-tickets-"};
    // Collects what the journal reports, so a test can check the wording of a message and also
    // that there was none.
    TRecordingMessages Msgs;
    TTicketJournal Journal{Temp.Path()};
    fs::path Path() const { return Temp.Path() / "Tickets.csv"; }
    // Appends to the whole file name: ".bak" gives Tickets.csv.bak, where replacing the extension
    // would give Tickets.bak.
    fs::path Bak(const char* suffix) const { return fs::path(Path().string() + suffix); }
    // extension() is just the last part of a name, so both "Tickets.csv.99999-1.tmp" and
    // "Tickets.csv.bak.99999-2.tmp" are found. Directory order is unspecified, so callers compare
    // the count and not the order.
    std::vector<std::string> Leftovers() const {
        std::vector<std::string> out;
        for (const auto& e : fs::directory_iterator(Temp.Path()))
            if (e.path().extension() == ".tmp")
                out.push_back(e.path().filename().string());
        return out;
    }
};

TEST_F(TicketJournalTest, EveryChangeIsSavedAtOnceWithThePreviousFileKept) {
    ASSERT_TRUE(Journal.Load());
    // A missing file is an ordinary start with no tickets: Load succeeds and the state alone tells
    // it from a file that was read.
    EXPECT_EQ(Journal.File().ReadState(), TTicketFile::TReadState::Missing);
    ASSERT_TRUE(Journal.Add(Box123));
    EXPECT_EQ(ReadBytes(Path()), Header + Good);
    EXPECT_FALSE(fs::exists(Bak(".bak"))); // there was nothing before

    ASSERT_TRUE(Journal.Add({Mini07, Set0012}));
    EXPECT_EQ(ReadBytes(Path()), Header + Good + "6544,3,mini,07,1\r\n5000,4,set,0012,9999\r\n");
    // The backup is one save behind: it holds the bytes the file had just before this change.
    EXPECT_EQ(ReadBytes(Bak(".bak")), Header + Good);

    ASSERT_TRUE(Journal.Replace(1, {6544, 3, T::Straight, "007", 3}));
    // The indexes may come in any order and refer to the list before the removal. From Box123, the
    // straight 007 and Set0012, taking out 2 and 0 leaves the straight.
    ASSERT_TRUE(Journal.Remove({2, 0}));
    EXPECT_EQ(ReadBytes(Path()), Header + "6544,3,straight,007,3\r\n");
    // The indexes are places in the resulting list. Only one ticket is there, yet 2 is valid
    // because Box123 goes in at 0: the result is Box123, the straight, Set0012.
    ASSERT_TRUE(Journal.InsertAt({0, 2}, {Box123, Set0012}));
    EXPECT_EQ(Journal.Tickets(), (std::vector<TTicket>{Box123, {6544, 3, T::Straight, "007", 3}, Set0012}));
    ASSERT_TRUE(Journal.Remove(1));
    // With the straight removed, index 1 is Set0012; inserting there puts Mini07 before it.
    ASSERT_TRUE(Journal.Insert(1, Mini07));
    EXPECT_EQ(Journal.Tickets(), (std::vector<TTicket>{Box123, Mini07, Set0012}));

    // What the file holds is what the next run reads.
    TTicketJournal again(Temp.Path());
    ASSERT_TRUE(again.Load());
    EXPECT_EQ(again.Tickets(), Journal.Tickets());
    // Removing every ticket leaves the header.
    ASSERT_TRUE(Journal.Remove({0, 1, 2}));
    EXPECT_EQ(ReadBytes(Path()), Header);
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_TRUE(Leftovers().empty());
}

struct TRefusalCase {
    const char* name;
    // Makes the change and returns the journal's own answer, which must be false.
    std::function<bool(TTicketJournal&)> change;
    const char* message;
};

void PrintTo(const TRefusalCase& c, std::ostream* os) {
    *os << c.name;
}

// TicketJournalTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would bring in a second Test base.
class TicketJournalRefusal : public TicketJournalTest, public ::testing::WithParamInterface<TRefusalCase> {};

// The journal starts with one ticket, so 0 is its only valid index: 1 is past the end for an edit
// or removal, and 2 for an insertion.
TEST_P(TicketJournalRefusal, ChangesNothing) {
    WriteBytes(Path(), Header + Good);
    ASSERT_TRUE(Journal.Load());
    EXPECT_FALSE(GetParam().change(Journal));
    EXPECT_EQ(Journal.Tickets(), std::vector<TTicket>{Box123});
    EXPECT_EQ(ReadBytes(Path()), Header + Good);
    // A save over an existing file leaves a ".bak", so its absence shows that the refusal came
    // before any save.
    EXPECT_FALSE(fs::exists(Bak(".bak")));
    // Comparing the whole list requires exactly one warning with exactly this text.
    EXPECT_EQ(Msgs.warnings(), std::vector<std::string>{GetParam().message});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TicketJournalRefusal,
    ::testing::Values(TRefusalCase{"box_of_one_digit",
                                   [](TTicketJournal& j) {
                                       return j.Add({1, 3, T::Box, "777", 1});
                                   },
                                   "数字がすべて同じ番号（777）のﾎﾞｯｸｽは販売されていません"},
                      // One bad ticket among several: none of them is added.
                      TRefusalCase{"one_bad_of_several",
                                   [](TTicketJournal& j) {
                                       // Mini07 is valid by itself. It must still not be added, so
                                       // the whole group has to be checked before the list is
                                       // touched.
                                       return j.Add({Mini07, {1, 4, T::Mini, "12", 1}});
                                   },
                                   "ﾐﾆはﾅﾝﾊﾞｰｽﾞ３だけにあります"},
                      TRefusalCase{"edit_to_a_bad_ticket",
                                   [](TTicketJournal& j) {
                                       return j.Replace(0, {1, 3, T::Box, "123", 0});
                                   },
                                   "口数は1から9999までで指定してください"},
                      TRefusalCase{"edit_past_the_end",
                                   [](TTicketJournal& j) { return j.Replace(1, Mini07); },
                                   "その購入記録はありません"},
                      TRefusalCase{"remove_past_the_end", [](TTicketJournal& j) { return j.Remove(1); },
                                   "その購入記録はありません"},
                      TRefusalCase{"remove_twice",
                                   [](TTicketJournal& j) {
                                       // Index 0 exists, but naming it twice asks for two tickets
                                       // where there is one, so the whole request is refused.
                                       return j.Remove({0, 0});
                                   },
                                   "その購入記録はありません"},
                      TRefusalCase{"insert_past_the_end",
                                   [](TTicketJournal& j) { return j.Insert(2, Mini07); },
                                   "その購入記録はありません"},
                      TRefusalCase{"read_only",
                                   [](TTicketJournal& j) {
                                       // Set after loading, so the ticket is there to be seen;
                                       // just the change is refused, in memory as well as on disk.
                                       j.SetReadOnly(true);
                                       return j.Add(Mini07);
                                   },
                                   "読み取り専用で開いているため、購入記録は変更できません"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TicketJournalTest, LineThatDoesNotReadIsNamedAndTheOriginalKept) {
    const std::string original = Header + Good + "6543,3,box,777,2\r\n" + "junk\r\n" + Good;
    WriteBytes(Path(), original);
    // Load returns false when any line fails, but the tickets of the lines that did read are kept
    // and can be worked with.
    EXPECT_FALSE(Journal.Load());
    EXPECT_EQ(Journal.File().ReadState(), TTicketFile::TReadState::Partial);
    EXPECT_EQ(Journal.File().FirstBadLine(), 3);
    EXPECT_EQ(Journal.Tickets(), (std::vector<TTicket>{Box123, Box123}));
    ASSERT_EQ(Msgs.warnings().size(), 1u);
    const std::string warning = Msgs.warnings()[0];
    // rfind with position 0 can match only at the start, so a result of 0 means the warning begins
    // with this text.
    EXPECT_EQ(warning.rfind(
                  "購入記録の読み込みに失敗しました（Tickets.csv の 3 行目）：数字がすべて同じ番号（777）の"
                  "ﾎﾞｯｸｽは販売されていません。",
                  0),
              0u)
        << warning;
    EXPECT_NE(warning.find("ほかに 1 行"), std::string::npos) << warning;

    // The first save keeps the original under a name no save replaces, and says where.
    Msgs.clear();
    ASSERT_TRUE(Journal.Add(Mini07));
    EXPECT_EQ(ReadBytes(Bak(".bak2")), original);
    // The file is rewritten from the tickets in memory, so the two unreadable lines are gone from
    // it. That is why the original has to be kept before this save.
    EXPECT_EQ(ReadBytes(Path()), Header + Good + Good + "6544,3,mini,07,1\r\n");
    ASSERT_EQ(Msgs.informations().size(), 1u);
    EXPECT_NE(Msgs.informations()[0].find(Bak(".bak2").string()), std::string::npos);
    EXPECT_EQ(Journal.File().BackupPath(), Bak(".bak2"));
    // Later saves keep it and make no other.
    Msgs.clear();
    // Index 2 is the Mini07 just added. The file now holds the journal's own output, so there is
    // no unread line left to preserve.
    ASSERT_TRUE(Journal.Remove(2));
    EXPECT_TRUE(Msgs.messages.empty());
    EXPECT_EQ(ReadBytes(Bak(".bak2")), original);
    EXPECT_FALSE(fs::exists(Bak(".bak3")));

    // An older kept original is not replaced by the next one.
    WriteBytes(Path(), Header + "x\r\n");
    // A new journal reads a file with a bad line of its own, so its first save has an original to
    // keep as well. With ".bak2" taken, it goes to ".bak3".
    TTicketJournal second(Temp.Path());
    EXPECT_FALSE(second.Load());
    ASSERT_TRUE(second.Add(Box123));
    EXPECT_EQ(ReadBytes(Bak(".bak2")), original);
    EXPECT_EQ(ReadBytes(Bak(".bak3")), Header + "x\r\n");
}

struct TStepCase {
    const char* name;
    // The step at which the hook reports a failure; the other steps run as usual.
    TTicketFile::TStep step;
    int err;
    const char* text;
};

void PrintTo(const TStepCase& c, std::ostream* os) {
    *os << c.name;
}

class TicketSaveFailure : public TicketJournalTest, public ::testing::WithParamInterface<TStepCase> {};

TEST_P(TicketSaveFailure, LeavesFileAndJournalAsTheyWere) {
    // The junk line makes the file one whose original must be kept, so the save also passes
    // through the Backup step. With a clean file the "kept_original" case would have nothing to
    // fail.
    const std::string original = Header + Good + "junk\r\n";
    WriteBytes(Path(), original);
    // The result is not checked because the junk line makes it false; the warning it causes is
    // cleared so that only the save's messages are counted.
    Journal.Load();
    Msgs.clear();
    const TStepCase& c = GetParam();
    // The hook is asked at each step of a save: 0 lets the step go on, and an errno value makes it
    // fail with that error.
    Journal.File().SetStepHook([&c](TTicketFile::TStep s) { return s == c.step ? c.err : 0; });
    EXPECT_FALSE(Journal.Add(Mini07));
    // The ticket must not stay in memory when its save fails, or the list would show a purchase
    // the file does not hold.
    EXPECT_EQ(Journal.Tickets(), std::vector<TTicket>{Box123});
    EXPECT_EQ(ReadBytes(Path()), original);
    EXPECT_TRUE(Leftovers().empty());
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(c.text), std::string::npos) << Msgs.errors()[0];

    // Once the fault is gone the same change goes through.
    Journal.File().SetStepHook(nullptr);
    EXPECT_TRUE(Journal.Add(Mini07));
    EXPECT_EQ(ReadBytes(Path()), Header + Good + "6544,3,mini,07,1\r\n");
    // Whichever step failed before, the retry must still treat the original as one to keep and
    // leave it under ".bak2".
    EXPECT_EQ(ReadBytes(Bak(".bak2")), original);
    EXPECT_TRUE(Leftovers().empty());
}

// Two steps fail with the same EIO as the flush, so these cases look for the suffix of the backup
// in the message and not for the error's text.
INSTANTIATE_TEST_SUITE_P(
    Steps, TicketSaveFailure,
    ::testing::Values(TStepCase{"disk_full", TTicketFile::TStep::Write, ENOSPC,
                                "ディスクの空き容量が足りません"},
                      TStepCase{"flush", TTicketFile::TStep::Sync, EIO, "入出力エラーです"},
                      TStepCase{"kept_original", TTicketFile::TStep::Backup, EIO, ".bak2"},
                      TStepCase{"previous", TTicketFile::TStep::Previous, EIO, ".bak"},
                      TStepCase{"rename", TTicketFile::TStep::Rename, EACCES, "アクセスが拒否されました"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TicketJournalTest, FileChangedByAnotherProgramIsLeftAlone) {
    WriteBytes(Path(), Header + Good);
    ASSERT_TRUE(Journal.Load());
    const std::string edited = Header + Good + "6544,3,mini,07,1\r\n";
    WriteBytes(Path(), edited);
    // The journal was loaded with one ticket; saving from it would drop the line the other program
    // added, so the change is refused and the list stays as loaded.
    EXPECT_FALSE(Journal.Add(Set0012));
    EXPECT_TRUE(Journal.File().ChangedSinceLoad());
    EXPECT_EQ(ReadBytes(Path()), edited);
    EXPECT_EQ(Journal.Tickets(), std::vector<TTicket>{Box123});
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find("ほかのプログラムが書き換えた"), std::string::npos);

    // Read again, the journal is the other program's and takes the change.
    ASSERT_TRUE(Journal.Load());
    EXPECT_FALSE(Journal.File().ChangedSinceLoad());
    EXPECT_TRUE(Journal.Add(Set0012));
    // Box123 and the other program's Mini07 from the second reading, plus the Set0012 just added.
    EXPECT_EQ(Journal.Count(), 3);

    // A file made by another program after the journal was found missing is not replaced either.
    TTempFolder other("numlark-tickets-");
    TTicketJournal fresh(other.Path());
    // That the file was missing is itself remembered as the loaded state, so a file that appears
    // later counts as changed.
    ASSERT_TRUE(fresh.Load());
    WriteBytes(other.Path() / "Tickets.csv", Header + Good);
    EXPECT_FALSE(fresh.Add(Mini07));
    EXPECT_EQ(ReadBytes(other.Path() / "Tickets.csv"), Header + Good);
}

// A backup or synchronising program touches the file or puts an identical copy in its place: no change.
TEST_F(TicketJournalTest, TouchedOrCopiedFileIsNoChange) {
    WriteBytes(Path(), Header + Good);
    ASSERT_TRUE(Journal.Load());
    // Moves the time well past the loaded one, so the difference shows even where file times are
    // coarse. The bytes are the same, and the save must go through.
    const auto later = fs::last_write_time(Path()) + std::chrono::seconds(5);
    fs::last_write_time(Path(), later);
    ASSERT_TRUE(Journal.Add(Mini07));
    const std::string saved = Header + Good + "6544,3,mini,07,1\r\n";
    // An identical copy under the name (a new file).
    WriteBytes(Temp.Path() / "copy.csv", saved);
    // The rename puts a different file under the name with the bytes the journal last wrote, so
    // neither the file's identity nor its time may decide alone.
    fs::rename(Temp.Path() / "copy.csv", Path());
    ASSERT_TRUE(Journal.Add(Set0012));
    EXPECT_TRUE(Msgs.messages.empty());
    // The same size with other bytes is a change.
    std::string other = ReadBytes(Path());
    // The file ends in "9999" and CR LF, so the third byte from the end is the last 9. It becomes
    // 9998 at the same size, which a comparison of sizes would miss.
    other[other.size() - 3] = '8';
    WriteBytes(Path(), other);
    EXPECT_FALSE(Journal.Add(Box123));
    EXPECT_TRUE(Journal.File().ChangedSinceLoad());
    EXPECT_EQ(ReadBytes(Path()), other);
}

TEST_F(TicketJournalTest, FolderAtTheNameIsAnError) {
    fs::create_directory(Path());
    EXPECT_FALSE(Journal.Load());
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find(Path().string()), std::string::npos);
    Msgs.clear();
    // A failed Load does not block the attempt to add; the save meets the folder and reports it
    // with its own error.
    EXPECT_FALSE(Journal.Add(Box123));
    ASSERT_EQ(Msgs.errors().size(), 1u);
    EXPECT_NE(Msgs.errors()[0].find("フォルダーです"), std::string::npos) << Msgs.errors()[0];
    EXPECT_TRUE(fs::is_directory(Path()));
}

TEST_F(TicketJournalTest, SymbolicLinkIsWrittenThrough) {
    NUMLARK_SKIP_WITHOUT_SYMLINKS();
    fs::create_directory(Temp.Path() / "synced");
    const fs::path target = Temp.Path() / "synced" / "journal.csv";
    WriteBytes(target, Header + Good);
    fs::create_symlink(target, Path());
    ASSERT_TRUE(Journal.Load());
    ASSERT_TRUE(Journal.Add(Mini07));
    // A rename onto the link's name would turn the link into a regular file and leave the target
    // with the old contents, so the save has to replace the target.
    EXPECT_TRUE(fs::is_symlink(Path()));
    EXPECT_EQ(ReadBytes(target), Header + Good + "6544,3,mini,07,1\r\n");
    // The backup is made beside the link, under the journal's name, and not in the target's
    // folder.
    EXPECT_EQ(ReadBytes(Bak(".bak")), Header + Good);
    EXPECT_TRUE(Msgs.messages.empty());
}

TEST_F(TicketJournalTest, LeftoversOfKilledSavesAreRemovedUnderTheLock) {
    // One leftover of the journal and one of its backup: both name patterns must be recognised.
    WriteBytes(Temp.Path() / "Tickets.csv.99999-1.tmp", "half");
    WriteBytes(Temp.Path() / "Tickets.csv.bak.99999-2.tmp", "half");
    ASSERT_TRUE(Journal.Load());
    ASSERT_TRUE(Journal.Add(Box123));
    EXPECT_EQ(Leftovers().size(), 2u); // without the lock another save may be running
    // Tells the file that the folder lock is held, so no other save can own these files. The
    // clean-up happens in the next save, not here.
    Journal.File().SetFolderLocked(true);
    ASSERT_TRUE(Journal.Add(Mini07));
    EXPECT_TRUE(Leftovers().empty());
}

TEST_F(TicketJournalTest, ExportListsTheTicketsOfTheFilterChecked) {
    THistory history;
    auto item = std::make_unique<TNumItem>();
    // The winning number 312 has the digits of 123 in another order, so the box wins and the
    // straight misses. Two units at the box prize of 15000 give 30000 won, and at 200 each they
    // cost 400. Draw 6544 is not in the history, so Mini07 is pending.
    ASSERT_TRUE(item->SetData(history, 3, 6543, 312, {90000, 15000, 52500, 7500, 9000}));
    ASSERT_GE(AddToList(std::move(item)), 0);
    const std::vector<TTicket> tickets = {Box123, Mini07, Set0012, {6543, 3, T::Straight, "123", 1}};
    TTicketFilter numbers3;
    // Keeps the Numbers3 tickets, so Set0012 with game 4 is left out; the others stay in the order
    // given.
    numbers3.Kind = 3;
    const fs::path file = Temp.Path() / "list.csv";
    ASSERT_TRUE(ExportTicketList(history, tickets, numbers3, file));
    EXPECT_EQ(ReadBytes(file), "draw,game,type,number,units,cost,status,won\r\n"
                               "6543,3,box,123,2,400,hit,30000\r\n"
                               "6544,3,mini,07,1,200,pending,0\r\n"
                               "6543,3,straight,123,1,200,miss,0\r\n");
    fs::create_directory(Temp.Path() / "folder.csv");
    EXPECT_FALSE(ExportTicketList(history, tickets, {}, Temp.Path() / "folder.csv"));
    EXPECT_EQ(Msgs.errors().size(), 1u);
}

// The list goes to whatever the user chose only by the history files' rules.
class TicketExportTarget : public ::testing::TestWithParam<ChosenTargets::TCase> {};

TEST_P(TicketExportTarget, IsWrittenOrRefusedAsTheHistoryFiles) {
    TTempFolder temp("numlark-tickets-");
    TRecordingMessages messages;
    // Without any draws Mini07 cannot be checked, which is why the expected line says pending.
    const THistory history;
    // The callback does the export and the shared helper checks it against the expected bytes, so
    // the ticket list is held to the same cases as other users of the helper.
    ChosenTargets::Run(
        GetParam(), temp.Path(),
        [&](const fs::path& file) { return ExportTicketList(history, {Mini07}, {}, file); },
        "draw,game,type,number,units,cost,status,won\r\n6544,3,mini,07,1,200,pending,0\r\n", messages);
}

INSTANTIATE_TEST_SUITE_P(Targets, TicketExportTarget, ::testing::ValuesIn(ChosenTargets::Cases()),
                         [](const auto& info) { return info.param.Name; });

} // namespace
