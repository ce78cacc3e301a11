// Runs the built numlark-cli on small history folders and compares its exact output and exit status.

#include "numlark_build.h"
#include "storage/datafiles.h"
#include "storage/paths.h"
#include "support/file_bytes.h"
#include "support/run_program.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <sys/resource.h>
#endif

namespace fs = std::filesystem;

namespace {

using TRun = TProgramRun;

// A path as the UTF-8 text of a command-line argument, and back.
std::string Utf8(const fs::path& path) {
    // Command-line arguments and the paths quoted in the tool's messages are compared as UTF-8, so
    // paths go through this conversion rather than path::string(), whose encoding on Windows is
    // the active code page.
    return Utf8FromPath(path);
}
// Building a path straight from a narrow string would read the bytes in the active code page on
// Windows, so Japanese names in UTF-8 literals must come through here.
fs::path PathOf(const std::string& utf8) {
    return PathFromUtf8(utf8);
}

// A history line with unknown payouts.
std::string Line3(int order, int fig) {
    // The number is written without leading zeros, so 052 becomes "52". Five payout fields of -1
    // follow, separated by two blanks, and the line ends in CR LF. Whole-file comparisons depend
    // on these exact bytes.
    return std::to_string(order) + "  " + std::to_string(fig) + "  -1  -1  -1  -1  -1\r\n";
}
// Numbers 4 has no Mini prize, so its lines carry four payout fields where Numbers 3 has five.
std::string Line4(int order, int fig) {
    return std::to_string(order) + "  " + std::to_string(fig) + "  -1  -1  -1  -1\r\n";
}

// One presented row: its title, then "label<TAB>count" per bar.
std::string Row(const std::string& title, const std::vector<std::pair<std::string, int>>& bars) {
    std::string s = title + "\n";
    // The bars are printed in the order given, so callers that expect a sorted row must list the
    // pairs in sorted order themselves.
    for (const auto& [label, count] : bars)
        s += label + "\t" + std::to_string(count) + "\n";
    return s;
}

// Digit bars in key order from ten counts.
std::vector<std::pair<std::string, int>> Digits(const std::vector<int>& counts, const char* prefix = "") {
    // The labels are full-width digits, as the tool prints them; ASCII digits would not match.
    // There are ten, so counts must hold at most ten entries. An eleventh bar has to be appended
    // by the caller.
    static const char* labels[] = {"０", "１", "２", "３", "４", "５", "６", "７", "８", "９"};
    std::vector<std::pair<std::string, int>> out;
    for (size_t i = 0; i < counts.size(); ++i)
        out.emplace_back(std::string(prefix) + labels[i], counts[i]);
    return out;
}

// googletest builds a new fixture object for each test, so a test starts with its own temporary
// folder and the same three-draw history, and may overwrite files without affecting the others.
class Cli : public ::testing::Test {
protected:
    void SetUp() override {
        // The folder has to exist before the history file is written into it.
        fs::create_directories(work / "data");
        // Numbers 3 draws 10: 052, 11: 117, 12: 052 (written as the program writes them: 52, not 052).
        WriteBytes(work / "data" / "Data3.lkd", Line3(10, 52) + Line3(11, 117) + Line3(12, 52));
    }

    TRun Run(std::vector<std::string> args, bool withDataDir = true) {
        // --data-dir is an option of the tool itself, so the pair goes in front of the command
        // word. args is a copy, which keeps the caller's list unchanged. Help and version runs
        // pass false to show that they need no data folder.
        if (withDataDir)
            args.insert(args.begin(), {"--data-dir", Utf8(work / "data")});
        return RunProgram(NUMLARK_CLI, args, work);
    }

    // Temp must stay declared before work: members are initialised in declaration order, and work
    // takes its value from Temp.
    TTempFolder Temp{"numlark-cli-test-"};
    const fs::path work = Temp.Path();
};

// The closing line of a predict run. With --ranking the ranking block follows it, as the expected
// texts below show.
const char* const Wish = "         当たりますように、、、\n";

// The board comes from using the candidate table's digits as positions in the printed ranking
// 1-7-2-3-4-5-6-0-8-9. Row 012 gives 1, 7, 2 and is printed as 172; row 715 gives 0, 7, 5 and is
// printed as 075. A Box number is written with its digits ascending only where the ranking happens
// to yield that, and the finished numbers are sorted before printing.
TEST_F(Cli, PredictBoxWithRanking) {
    const TRun r =
        Run({"predict", "--game", "3", "--type", "box", "--draw", "13", "--range", "10-11", "--ranking"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // In the ranking, 0 stands where 7 used to be: it equals 0..9 after exchanging 0 with 1 and
    // then 0 with 7. Digits of equal rank therefore do not stay in ascending order, and a stable
    // sort would change this text.
    EXPECT_EQ(r.out, std::string("ナンバーズ３\n"
                                 "第１３回  予想番号：\n"
                                 "\n"
                                 "  075  117  123  172  \n"
                                 "  173  221  723  724  \n"
                                 "  734  772  \n"
                                 "\n") +
                         Wish + "\n期待値：\n   1-7-2-3-4-5-6-0-8-9\n");
}

TEST_F(Cli, PredictStraightAndMini) {
    // The options are written as --name=value here and as two separate words in the second run, so
    // both spellings are covered.
    TRun r = Run({"predict", "--game=3", "--type=straight", "--draw=13", "--range=10-11"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    EXPECT_EQ(r.out, std::string("ナンバーズ３\n第１３回  予想番号：\n\n"
                                 "  075  117  127  132  \n"
                                 "  137  221  237  247  \n"
                                 "  347  727  \n\n") +
                         Wish);
    // The Mini numbers are the distinct last two digits of the ten straight numbers above. 127 and
    // 727 share 27, 137 and 237 share 37, 247 and 347 share 47, which leaves seven.
    r = Run({"predict", "--game", "3", "--type", "mini", "--draw", "13", "--range", "10-11"});
    EXPECT_EQ(r.status, 0);
    // Seven numbers fill two lines of up to four, yet a third line with its two leading blanks is
    // still printed. The trailing blanks are part of the compared output.
    EXPECT_EQ(r.out, std::string("ナンバーズ３\n第１３回  予想番号：\n\n"
                                 "  *17  *21  *27  *32  \n"
                                 "  *37  *47  *75  \n"
                                 "  \n\n") +
                         Wish);
}

TEST_F(Cli, PredictRecentRange) {
    // The latest draw before draw 13 alone: no pair, the ranking stays 0..9.
    const TRun r =
        Run({"predict", "--game", "3", "--type", "box", "--draw", "13", "--recent", "1", "--ranking"});
    EXPECT_EQ(r.status, 0);
    // With the ranking 0..9 every digit of the candidate table maps to itself, so the board is the
    // table in ascending order.
    EXPECT_EQ(r.out, std::string("ナンバーズ３\n第１３回  予想番号：\n\n"
                                 "  001  012  013  023  \n"
                                 "  112  123  124  134  \n"
                                 "  220  715  \n\n") +
                         Wish + "\n期待値：\n   0-1-2-3-4-5-6-7-8-9\n");
}

// The evaluation's history: Numbers 3 draws 1-15 without 8 and 12, with payouts. With the latest-1-draw
// rule every Box board is the rows of the candidate table (012 013 023 123 124 134 001 112 220 715):
// ten tickets, a chance of 51 / 1000 per draw.
std::string EvaluationHistory() {
    // money holds the five payout fields as ready text. A field of 0 means there is no such prize,
    // as for Box on 888, while -1 means the payout is not known.
    auto line = [](int order, int fig, const char* money) {
        return std::to_string(order) + "  " + std::to_string(fig) + "  " + money + "\r\n";
    };
    // The fields are the Straight, Box, Set-Straight, Set-Box and Mini payouts, in this order.
    // Seven of the ten table rows have three different digits and three have a pair, so the chance
    // is (7 x 6 + 3 x 3) / 1000 = 51 / 1000.
    const char* usual = "90000  15000  52500  7500  9000";
    // The gaps at 8 and 12 are needed: with --recent 1 a draw is evaluated from the two draws
    // before it, so each gap makes the next two draws fail in two different ways. Filling a gap or
    // moving a draw changes the expected hits and warnings below.
    return line(1, 689, usual) + line(2, 986, usual) + line(3, 12, "91000  15100  53000  7500  9100") +
           line(4, 888, "600000  0  0  0  60000") + line(5, 456, "88000  14600  51300  7300  8800") +
           line(6, 699, "30000  10000  20000  5000  3000") + line(7, 715, "-1  -1  -1  -1  -1") +
           line(9, 123, usual) + line(10, 966, usual) + line(11, 1, "60000  20000  40000  10000  6000") +
           line(13, 555, "600000  0  0  0  60000") + line(14, 321, usual) +
           line(15, 220, "30000  10000  20000  5000  3000");
}

// Draws 3-7: hits on 3 (Box 15,100) and 7 (payout unknown). p = 1 - 0.949^5 - 5 x 0.051 x 0.949^4.
// Random tickets would win 10 x b x B / 1000 on a draw whose winning number has b arrangements and Box
// payout B: 906 (draw 3) + 876 (draw 5) + 300 (draw 6); draw 4 (888, no Box prize) and 7 left out.
TEST_F(Cli, EvaluateWithDraws) {
    WriteBytes(work / "data" / "Data3.lkd", EvaluationHistory());
    // Draw 3 is the first that can be evaluated, because it needs draws 1 and 2. --draws puts one
    // line per draw ahead of the summary.
    const TRun r = Run(
        {"evaluate", "--game", "3", "--type", "box", "--from", "3", "--to", "7", "--recent", "1", "--draws"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The columns are draw, winning number, tickets, hits, amount won and running balance. Ten
    // tickets at the default 200 yen cost 2,000 a draw, so draw 3 leaves 15,100 - 2,000 = 13,100.
    // Draw 7 prints -1 for its unknown payout but adds nothing to the balance: 7,100 becomes
    // 5,100. p_lower is the chance of at most two hits in five draws, 0.9988, and p_value that of
    // at least two, so both include the two hits themselves.
    EXPECT_EQ(r.out, "3\t012\t10\t1\t15100\t13100\n"
                     "4\t888\t10\t0\t0\t11100\n"
                     "5\t456\t10\t0\t0\t9100\n"
                     "6\t699\t10\t0\t0\t7100\n"
                     "7\t715\t10\t1\t-1\t5100\n"
                     "draws\t5\n"
                     "skipped\t0\n"
                     "tickets\t50\n"
                     "cost\t10000\n"
                     "hits\t2\n"
                     "expected_hits\t0.2550\n"
                     "p_value\t0.02346\n"
                     "p_lower\t0.9988\n"
                     "won\t15100\n"
                     "unknown_payouts\t1\n"
                     "expected_won\t2082\n"
                     "return\t1.5100\n"
                     "expected_return\t0.2082\n");
}

TEST_F(Cli, EvaluateSkippedDrawsAndPrice) {
    WriteBytes(work / "data" / "Data3.lkd", EvaluationHistory());
    // Draws 9 and 13 follow a missing draw, 10 and 14 miss the draw two back: four skipped, each kind
    // noted once. Hits on 3, 7, 11 (001, 20,000) and 15 (220 as 022, 10,000): won 45,100 for 7,000 yen.
    // Expected won 2082 + 600 (draw 11: 001, 3 arrangements, 20,000) + 300 (draw 15) = 2982.
    TRun r = Run({"evaluate", "--game=3", "--type=box", "--from=3", "--to=15", "--recent=1", "--price=100"});
    EXPECT_EQ(r.status, 0);
    // Draws 10 and 14 lack different draws, 8 and 12, but are grouped into one warning whose text
    // is that of the first. A skipped draw does not change the exit status as long as some draw
    // was evaluated.
    EXPECT_EQ(r.err, "warning in 2 draws (first draw 9): データ分析の範囲が不正です\n"
                     "warning in 2 draws (first draw 10): 第8回の当選データが見つかりません\n");
    // Seven draws of ten tickets at 100 yen cost 7,000, so the return is 45,100 / 7,000 = 6.4429
    // and the expected return 2,982 / 7,000 = 0.4260. p_lower prints as 1 through rounding.
    EXPECT_EQ(r.out, "draws\t7\nskipped\t4\ntickets\t70\ncost\t7000\nhits\t4\nexpected_hits\t0.3570\n"
                     "p_value\t0.000209\np_lower\t1\nwon\t45100\nunknown_payouts\t1\nexpected_won\t2982\n"
                     "return\t6.4429\nexpected_return\t0.4260\n");

    // Mini over draws 3 and 5: eight tickets each, a hit on 3 (9,100).
    r = Run({"evaluate", "--game", "3", "--type", "mini", "--from", "3", "--to", "3", "--recent", "1",
             "--draws"});
    EXPECT_EQ(r.status, 0);
    // The output is cut before the "skipped" line, so only the draw's own line and the draw count
    // are compared. Eight tickets cost 1,600 yen, and 9,100 - 1,600 = 7,500.
    EXPECT_EQ(r.out.substr(0, r.out.find("skipped")), "3\t012\t8\t1\t9100\t7500\ndraws\t1\n");
}

TEST_F(Cli, EvaluateWithoutAnEvaluatedDraw) {
    WriteBytes(work / "data" / "Data3.lkd", EvaluationHistory());
    // Thirteen draws are too few for the automatic range of 80.
    TRun r = Run({"evaluate", "--game", "3", "--type", "straight", "--from", "1", "--to", "15"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "warning in 13 draws (first draw 1): データ分析の範囲が不正です\n"
                     "no draw from 1 to 15 could be evaluated\n");
    // A span without stored draws is reported differently from one whose draws all failed, and
    // without warnings.
    r = Run({"evaluate", "--game", "3", "--type", "box", "--from", "16", "--to", "99", "--recent", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "no draw from 16 to 99 is stored\n");
    // There is no Data4.lkd in the folder. For evaluate a missing history reads like an empty one,
    // while predict and analyze answer with their own message about missing data.
    r = Run({"evaluate", "--game", "4", "--type", "box", "--from", "1", "--to", "9"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "no draw from 1 to 9 is stored\n");
}

struct FailCase {
    // The name becomes part of the googletest name, so it must be unique within the list and
    // consist of letters, digits and underscores.
    const char* name;
    std::vector<std::string> args;
    // The complete stderr text including its line end, since the comparison is exact.
    const char* err;
};

// googletest finds this overload through the argument's type and uses it to print the parameter.
// Without it a failing case would be shown as raw bytes.
void PrintTo(const FailCase& c, std::ostream* os) {
    *os << c.name;
}

// The fixture's SetUp and Run come from Cli and the parameter from WithParamInterface, so every
// case starts with the three-draw history.
class CliFailures : public Cli, public ::testing::WithParamInterface<FailCase> {};

// Status 1 stands for a well-formed command that could not be carried out; wrong command lines
// give status 2 in CliUsage. stdout must stay empty so that a script does not take a partial
// result for a whole one.
TEST_P(CliFailures, WarningOnStderrAndStatus1) {
    const TRun r = Run(GetParam().args);
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, GetParam().err);
}

// A prediction needs the two draws before the one predicted. Draw 10 therefore lacks draw 9
// directly, and draw 11, although draw 10 is stored, lacks it two back: both report 第9回. Ranges
// are not trimmed to what is stored: 9-12 fails because draw 9 is absent, and --recent 4 because
// there are three draws.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliFailures,
    ::testing::Values(
        // Three draws are far fewer than the 80 of the automatic range.
        FailCase{"auto_range_too_short",
                 {"predict", "--game", "3", "--type", "box", "--draw", "13"},
                 "データ分析の範囲が不正です\n"},
        FailCase{"oldest_draw",
                 {"predict", "--game", "3", "--type", "box", "--draw", "10", "--range", "10-12"},
                 "第9回の当選データが見つかりません\n"},
        FailCase{"second_oldest",
                 {"predict", "--game", "3", "--type", "box", "--draw", "11", "--range", "10-12"},
                 "第9回の当選データが見つかりません\n"},
        FailCase{"no_numbers4_file",
                 {"predict", "--game", "4", "--type", "box", "--draw", "13"},
                 "分析データがないようですが、、、\n"},
        FailCase{"analyze_missing_draw",
                 {"analyze", "--game", "3", "--kind", "0", "--range", "9-12"},
                 "データ分析の範囲が不正です\n"},
        FailCase{"analyze_too_many_recent",
                 {"analyze", "--game", "3", "--kind", "2", "--recent", "4"},
                 "データ分析の範囲が不正です\n"},
        FailCase{"sums_without_numbers4",
                 {"analyze", "--game", "4", "--kind", "6", "--recent", "1"},
                 "分析データがないようですが、、、\n"},
        FailCase{"intervals_too_many_recent",
                 {"analyze", "--game", "3", "--kind", "5", "--recent", "4"},
                 "データ分析の範囲が不正です\n"},
        FailCase{"analyze_both_without_numbers4",
                 {"analyze", "--game", "both", "--kind", "0", "--recent", "1"},
                 "分析データがないようですが、、、\n"}),
    [](const ::testing::TestParamInfo<FailCase>& info) { return std::string(info.param.name); });

TEST_F(Cli, BrokenHistoryFileFails) {
    // 1000 has four digits and cannot be a Numbers 3 result. The run asks for the latest draw
    // alone, yet the bad second line fails the whole file, and the message names that line.
    WriteBytes(work / "data" / "Data3.lkd", Line3(10, 52) + Line3(11, 1000) + Line3(12, 52));
    const TRun r = Run({"analyze", "--game", "3", "--kind", "0", "--recent", "1"});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "ファイルの読み込みに失敗しました（Data3.lkd の 2 行目）\n");
}

TEST_F(Cli, AnalyzePositionsOfNumbers3SkipThousands) {
    const TRun r = Run({"analyze", "--game", "3", "--kind", "0", "--recent", "3"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The stored 52 counts as 052, which gives the hundreds row its two zeros. The first row sums
    // the three positions: nine digits in all. No thousands row is printed for Numbers 3.
    EXPECT_EQ(r.out, Row("すべての位の統計", Digits({2, 2, 2, 0, 0, 2, 0, 1, 0, 0})) +
                         Row("[百の位]の統計", Digits({2, 1, 0, 0, 0, 0, 0, 0, 0, 0})) +
                         Row("[十の位]の統計", Digits({0, 1, 0, 0, 0, 2, 0, 0, 0, 0})) +
                         Row("[一の位]の統計", Digits({0, 0, 2, 0, 0, 0, 0, 1, 0, 0})));
}

TEST_F(Cli, AnalyzeOrdersAndRows) {
    // Equal counts keep key order, both downwards and upwards: 0, 1, 2 and 5 with two hits each
    // come in that order, followed by 7 and the zeros ascending.
    TRun r =
        Run({"analyze", "--game", "3", "--kind", "0", "--range", "10-12", "--order", "down", "--row", "0"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Row("すべての位の統計", {{"０", 2},
                                              {"１", 2},
                                              {"２", 2},
                                              {"５", 2},
                                              {"７", 1},
                                              {"３", 0},
                                              {"４", 0},
                                              {"６", 0},
                                              {"８", 0},
                                              {"９", 0}}));
    // Row numbers of the position analysis are fixed across both games: 0 is all positions, 1
    // thousands, 2 hundreds, 3 tens and 4 ones. Numbers 3 leaves out 1 rather than renumbering.
    r = Run({"analyze", "--game", "3", "--kind", "0", "--range", "10-12", "--order", "up", "--row", "4"});
    EXPECT_EQ(r.out, Row("[一の位]の統計", {{"０", 0},
                                            {"１", 0},
                                            {"３", 0},
                                            {"４", 0},
                                            {"５", 0},
                                            {"６", 0},
                                            {"８", 0},
                                            {"９", 0},
                                            {"７", 1},
                                            {"２", 2}}));
    // For kinds 1 and 2 the row number is the digit itself, not a position.
    r = Run({"analyze", "--game", "3", "--kind", "1", "--range", "10-12", "--row", "1"});
    EXPECT_EQ(r.out, Row("[１]が出た位", {{"百の位", 1}, {"十の位", 1}, {"一の位", 0}}));
    // In 117 each of the two 1s is counted with the other digits of the draw: the first sees 1 and
    // 7, the second sees 1 and 7, so both bars reach 2.
    r = Run({"analyze", "--game", "3", "--kind", "2", "--range", "11-11", "--row", "1"});
    EXPECT_EQ(r.out, Row("[１]と一緒に出た数字", Digits({0, 2, 0, 0, 0, 0, 0, 2, 0, 0})));
}

TEST_F(Cli, AnalyzeLinksAndTheExtraBar) {
    // The bars count the step from the earlier digit to the later one modulo 10. The hundreds
    // digits run 0, 1, 0: from 0 to 1 is +1, and from 1 back to 0 is +9. Both --earlier 2 and
    // --later 1 select the hundreds, as the title shows, so the two options number the positions
    // differently.
    TRun r =
        Run({"analyze", "--game", "3", "--kind", "4", "--recent", "3", "--earlier", "2", "--later", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Row("[百]→[百]の推移", Digits({0, 1, 0, 0, 0, 0, 0, 0, 0, 1}, "＋")));
    // Interval 2 leaves one pair, draws 10 and 12. Both are 052, so the digit 0 is followed once
    // each by 0, 2 and 5.
    r = Run({"analyze", "--game", "3", "--kind", "3", "--recent", "3", "--interval", "2", "--row", "0"});
    EXPECT_EQ(r.out, Row("[０]から連動した数字", Digits({1, 0, 1, 0, 0, 1, 0, 0, 0, 0})));
    // Interval 5 over three draws: no pair, every count 0 and the extra bar.
    r = Run({"analyze", "--game", "3", "--kind", "3", "--recent", "3", "--interval", "5", "--row", "9"});
    // A row without any pair has eleven bars: ten with count 0, then a second bar labelled ０ with
    // count 1. The extra one is appended by hand because Digits covers ten.
    auto bars = Digits(std::vector<int>(10, 0));
    bars.emplace_back("０", 1);
    EXPECT_EQ(r.out, Row("[９]から連動した数字", bars));
    // Kind 3 presents all ten rows; the rows of 3, 4, 6, 8 and 9 (never an earlier digit) get the extra bar.
    r = Run({"analyze", "--game", "3", "--kind", "3", "--recent", "3"});
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 10 * 11 + 5); // five rows without a pair
}

TEST_F(Cli, AnalyzeBothGames) {
    // Draw numbers of the two games are unrelated. --recent 1 takes the latest of each history,
    // draw 12 (052) and draw 1 (7890), and adds their counts up: 0 occurs once in both and shows
    // 2. The thousands row is filled by 7890 alone.
    WriteBytes(work / "data" / "Data4.lkd", Line4(1, 7890));
    const TRun r = Run({"analyze", "--game", "both", "--kind", "0", "--recent", "1"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out, Row("すべての位の統計", Digits({2, 0, 1, 0, 0, 1, 0, 1, 1, 1})) +
                         Row("[千の位]の統計", Digits({0, 0, 0, 0, 0, 0, 0, 1, 0, 0})) +
                         Row("[百の位]の統計", Digits({1, 0, 0, 0, 0, 0, 0, 0, 1, 0})) +
                         Row("[十の位]の統計", Digits({0, 0, 0, 0, 0, 1, 0, 0, 0, 1})) +
                         Row("[一の位]の統計", Digits({1, 0, 1, 0, 0, 0, 0, 0, 0, 0})));
}

// Kinds 5-8: "label<TAB>value<TAB>expected<TAB>band" per bar and the chi-square line after each row.
// The history is 052, 117, 052 (draws 10-12).
TEST_F(Cli, AnalyzeTypesAgainstChance) {
    const TRun r = Run({"analyze", "--game", "3", "--kind", "7", "--recent", "3"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // Chance: 720, 270 and 10 of 1,000 numbers; three draws expect too little for a test.
    EXPECT_EQ(r.out, "当選番号のﾀｲﾌﾟ\n"
                     "ｼﾝｸﾞﾙ\t2\t2.16\t1.00-3.00\n"
                     "ﾀﾞﾌﾞﾙ\t1\t0.81\t0.00-2.00\n"
                     "ﾄﾘﾌﾟﾙ\t0\t0.03\t0.00-1.00\n"
                     "chi2\t0.000\tp\t1\n");
}

TEST_F(Cli, AnalyzeTypesWithAChiSquareTest) {
    // Ten singles and ten doubles: (10 - 14.4)^2 / 14.4 + (10 - 5.6)^2 / 5.6 with the triples merged.
    std::string lines;
    // Even i gives 123, a single, and odd i gives 112, a double, so twenty draws split into ten
    // and ten.
    for (int i = 0; i < 20; ++i)
        lines += Line3(i + 1, i % 2 == 0 ? 123 : 112);
    WriteBytes(work / "data" / "Data3.lkd", lines);
    const TRun r = Run({"analyze", "--game", "3", "--kind", "7", "--range", "1-20", "--order", "down"});
    EXPECT_EQ(r.status, 0);
    // The triples expect 0.20, too little for a cell of their own, and are merged with the doubles
    // for the test while their bar stays separate. Two cells leave one degree of freedom, which
    // gives p = 0.0284 for 4.802. The two counts of 10 tie, so --order down keeps singles first.
    EXPECT_EQ(r.out, "当選番号のﾀｲﾌﾟ\n"
                     "ｼﾝｸﾞﾙ\t10\t14.40\t10.00-18.00\n"
                     "ﾀﾞﾌﾞﾙ\t10\t5.40\t2.00-9.00\n"
                     "ﾄﾘﾌﾟﾙ\t0\t0.20\t0.00-1.00\n"
                     "chi2\t4.802\tp\t0.02843\n");
}

TEST_F(Cli, AnalyzeIntervalsAgainstChance) {
    // 百 digits 0, 1, 0: mean gap 0.9 + 0.81 + 0.729 over three draws, line capped at the three draws.
    TRun r = Run({"analyze", "--game", "3", "--kind", "5", "--recent", "3", "--row", "2", "--order", "down"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    std::string expected = "[百の位]の出現間隔\n";
    // These digits did not come within the three draws. Their interval is at least 3, marked by ≧,
    // and with --order down they lead in key order. The last column has no lower bound, hence the
    // leading minus sign in "-3.00".
    for (const char* digit : {"２", "３", "４", "５", "６", "７", "８", "９"})
        expected += std::string(digit) + "≧\t3\t2.44\t-3.00\n";
    expected += "１\t1\t2.44\t-3.00\n０\t0\t2.44\t-3.00\nchi2\t0.000\tp\t1\n";
    EXPECT_EQ(r.out, expected);
    // Every row of Numbers 3: four titles, ten bars and a chi-square line each.
    r = Run({"analyze", "--game", "3", "--kind", "5", "--recent", "3"});
    // Unlike kind 3, a row has no extra bar, so each contributes exactly twelve lines.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 4 * 12);
    // rfind with position 0 can match at the start alone, so comparing with 0 is a test for a
    // prefix. For all positions together a digit stays away from a draw with chance 0.9^3 = 0.729,
    // and 0.729 + 0.729^2 + 0.729^3 = 1.65.
    EXPECT_EQ(r.out.rfind("すべての位の出現間隔\n０\t0\t1.65\t-3.00\n１\t1\t", 0), 0u);
}

TEST_F(Cli, AnalyzeCarriedDigitsUseTheDrawBeforeTheRange) {
    // Draw 11 (117) against draw 10 (052) before the range, draw 12 (052) against 117: nothing shared.
    TRun r = Run({"analyze", "--game", "3", "--kind", "8", "--range", "11-12"});
    EXPECT_EQ(r.status, 0);
    // The expected counts do not depend on the actual earlier draws. Two random numbers share no
    // digit with chance 0.72 x 0.7^3 + 0.27 x 0.8^3 + 0.01 x 0.9^3 = 0.3925, and two draws give
    // 0.78.
    EXPECT_EQ(r.out, "前回から引っ張った数字の個数\n"
                     "０個\t2\t0.78\t0.00-2.00\n"
                     "１個\t0\t0.96\t0.00-2.00\n"
                     "２個\t0\t0.25\t0.00-1.00\n"
                     "３個\t0\t0.01\t0.00-0.00\n"
                     "chi2\t0.000\tp\t1\n");
    // The oldest draw has nothing before it: no draw is counted.
    r = Run({"analyze", "--game", "3", "--kind", "8", "--range", "10-10"});
    EXPECT_EQ(r.out, "前回から引っ張った数字の個数\n"
                     "０個\t0\t0.00\t0.00-0.00\n"
                     "１個\t0\t0.00\t0.00-0.00\n"
                     "２個\t0\t0.00\t0.00-0.00\n"
                     "３個\t0\t0.00\t0.00-0.00\n"
                     "chi2\t0.000\tp\t1\n");
}

TEST_F(Cli, AnalyzeSumsOfNumbers4) {
    // 9999 sums to 36, the largest possible value, and 1234 to 10, so both an end bar and a middle
    // bar are hit.
    WriteBytes(work / "data" / "Data4.lkd", Line4(1, 9999) + Line4(2, 1234));
    const TRun r = Run({"analyze", "--game", "4", "--kind", "6", "--recent", "2"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // 37 sums 0..36; of 10,000 numbers 282 sum to 10, 670 to 18 and one to 36.
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1 + 37 + 1);
    // Sums that did not occur are printed as well, starting at 0. The checks pick single bars
    // because the full text would be long.
    EXPECT_EQ(r.out.rfind("数字の合計\n０\t0\t0.00\t0.00-0.00\n", 0), 0u);
    // 2 x 282 / 10,000 = 0.0564, printed as 0.06. The leading line end in the searched text keeps
    // the label from matching inside another one.
    EXPECT_NE(r.out.find("\n１０\t1\t0.06\t0.00-1.00\n"), std::string::npos);
    EXPECT_NE(r.out.find("\n１８\t0\t0.13\t0.00-1.00\n"), std::string::npos);
    // The chi-square line follows directly, which shows that 36 is the last bar. Its expectation 2
    // / 10,000 prints as 0.00 although the sum did occur.
    EXPECT_NE(r.out.find("\n３６\t1\t0.00\t0.00-0.00\nchi2\t0.000\tp\t1\n"), std::string::npos);
}

TEST_F(Cli, DefaultDataFolderIsBesideTheProgram) {
    // The default folder depends on where the program file lies. A copy is run so that the history
    // can be placed beside it without writing into the build folder.
    fs::create_directories(work / "bin");
    const fs::path copy = work / "bin" / fs::path(NUMLARK_CLI).filename();
    fs::copy_file(NUMLARK_CLI, copy);
    fs::copy_file(work / "data" / "Data3.lkd", work / "bin" / "Data3.lkd");
    // RunProgram is called directly because Run would put the fixture's --data-dir in front or
    // start the built tool instead of the copy.
    const TRun r =
        RunProgram(copy, {"analyze", "--game", "3", "--kind", "1", "--range", "10-12", "--row", "7"}, work);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The digit 7 occurs once in the history, as the last digit of 117.
    EXPECT_EQ(r.out, Row("[７]が出た位", {{"百の位", 0}, {"十の位", 0}, {"一の位", 1}}));
}

TEST_F(Cli, Help) {
    TRun r = Run({"--help"}, false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // The tests fix the beginning of the help and a few key phrases, so other wording may change
    // freely. The line formats checked further down are what scripts reading the output rely on.
    EXPECT_EQ(r.out.rfind("usage: numlark-cli [--data-dir DIR] COMMAND [OPTIONS]\n", 0), 0u);
    EXPECT_NE(r.out.find("  predict --game 3|4 --type straight|box|mini --draw N"), std::string::npos);
    EXPECT_NE(r.out.find("  analyze --game 3|4|both --kind 0-8"), std::string::npos);
    EXPECT_NE(r.out.find("  evaluate --game 3|4 --type straight|box|mini --from N --to M [--recent K]"),
              std::string::npos);
    // --help after a command prints that command's usage, and the options it otherwise requires
    // may be left out.
    r = Run({"analyze", "--help"});
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.out.rfind("usage: numlark-cli [--data-dir DIR] analyze --game 3|4|both", 0), 0u);
    // The line formats of the kinds read against chance.
    EXPECT_NE(r.out.find("\"label<TAB>value<TAB>expected<TAB>band\""), std::string::npos);
    EXPECT_NE(r.out.find("band \"%.2f-%.2f\""), std::string::npos);
    EXPECT_NE(r.out.find("\"-%.2f\""), std::string::npos);
    EXPECT_NE(r.out.find("\"chi2<TAB>%.3f<TAB>p<TAB>%.4g\""), std::string::npos);
}

TEST_F(Cli, Version) {
    const TRun r = Run({"--version"}, false);
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(r.err, "");
    // NUMLARK_VERSION is joined to the neighbouring literals by the compiler, so it must be a
    // string literal macro. A new version number needs no change in this test.
    EXPECT_EQ(r.out, "numlark-cli " NUMLARK_VERSION "\n");
}

struct UsageCase {
    const char* name;
    std::vector<std::string> args;
    const char* message; // first line of stderr after "numlark-cli: "
    const char* usage;   // start of the usage text that follows
};

void PrintTo(const UsageCase& c, std::ostream* os) {
    *os << c.name;
}

// A separate suite from CliFailures, because these command lines are rejected before any result is
// computed and end with status 2.
class CliUsage : public Cli, public ::testing::WithParamInterface<UsageCase> {};

TEST_P(CliUsage, UsageTextOnStderrAndStatus2) {
    const TRun r = Run(GetParam().args);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.out, "");
    // stderr is compared as far as this beginning: the tool's name, the reason, then the usage
    // text of the command concerned. The rest of the usage text is left open.
    const std::string head = std::string("numlark-cli: ") + GetParam().message + "\n" + GetParam().usage;
    EXPECT_EQ(r.err.substr(0, head.size()), head);
}

// Each constant is the shortest beginning that tells the usage texts apart. The general one is
// expected when no valid command was recognised; after a known command its own text must appear.
const char* const ToolUsage = "usage: numlark-cli [--data-dir DIR] COMMAND [OPTIONS]\n";
const char* const PredictUsage = "usage: numlark-cli [--data-dir DIR] predict --game 3|4";
const char* const AnalyzeUsage = "usage: numlark-cli [--data-dir DIR] analyze --game 3|4|both";
const char* const EvaluateUsage = "usage: numlark-cli [--data-dir DIR] evaluate --game 3|4 --type";

// Each case has one fault, so the message does not depend on the order of the checks, with a few
// exceptions such as "twice" or "stray_word", where reading the arguments stops before the missing
// options matter. --range is unknown to evaluate though predict accepts it, so options belong to a
// command. A --row outside the analysis is a usage error that lists the rows it does have: 0,2,3,4
// for positions of Numbers 3, 0 alone for kinds 4 and 6.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliUsage,
    ::testing::Values(
        UsageCase{"no_command", {}, "no command given", ToolUsage},
        UsageCase{"unknown_command", {"forecast"}, "unknown command: forecast", ToolUsage},
        UsageCase{"unknown_option",
                  {"predict", "--game", "3", "--colour", "red"},
                  "unknown option: --colour",
                  PredictUsage},
        UsageCase{
            "missing_game", {"predict", "--type", "box", "--draw", "13"}, "--game is required", PredictUsage},
        UsageCase{"bad_game",
                  {"predict", "--game", "5", "--type", "box", "--draw", "13"},
                  "--game: must be 3|4: 5",
                  PredictUsage},
        UsageCase{"mini_for_numbers4",
                  {"predict", "--game", "4", "--type", "mini", "--draw", "13"},
                  "--type mini is for Numbers 3 only",
                  PredictUsage},
        UsageCase{"bad_draw",
                  {"predict", "--game", "3", "--type", "box", "--draw", "1x"},
                  "--draw: not an integer: 1x",
                  PredictUsage},
        UsageCase{
            "range_and_recent",
            {"predict", "--game", "3", "--type", "box", "--draw", "13", "--range", "1-2", "--recent", "2"},
            "--range and --recent exclude each other",
            PredictUsage},
        UsageCase{"bad_range",
                  {"predict", "--game", "3", "--type", "box", "--draw", "13", "--range", "12"},
                  "--range: expected FROM-TO: 12",
                  PredictUsage},
        UsageCase{"missing_value", {"predict", "--game"}, "--game needs a value", PredictUsage},
        UsageCase{"twice", {"predict", "--game", "3", "--game", "4"}, "--game given twice", PredictUsage},
        UsageCase{"stray_word", {"predict", "now"}, "unexpected argument: now", PredictUsage},
        UsageCase{"no_range",
                  {"analyze", "--game", "3", "--kind", "0"},
                  "give one of --range and --recent",
                  AnalyzeUsage},
        UsageCase{"bad_kind",
                  {"analyze", "--game", "3", "--kind", "9", "--recent", "1"},
                  "--kind: must be 0-8: 9",
                  AnalyzeUsage},
        UsageCase{"chance_kind_of_both_games",
                  {"analyze", "--game", "both", "--kind", "6", "--recent", "1"},
                  "--game both: kinds 5-8 read one game at a time",
                  AnalyzeUsage},
        UsageCase{"thousands_interval_row_of_numbers3",
                  {"analyze", "--game", "3", "--kind", "5", "--recent", "1", "--row", "1"},
                  "--row: this analysis shows the rows 0,2,3,4: 1",
                  AnalyzeUsage},
        UsageCase{"row_of_the_sums",
                  {"analyze", "--game", "3", "--kind", "6", "--recent", "1", "--row", "2"},
                  "--row: this analysis shows the rows 0: 2",
                  AnalyzeUsage},
        UsageCase{"bad_interval",
                  {"analyze", "--game", "3", "--kind", "3", "--recent", "1", "--interval", "0"},
                  "--interval: must be 1-10: 0",
                  AnalyzeUsage},
        UsageCase{"bad_order",
                  {"analyze", "--game", "3", "--kind", "0", "--recent", "1", "--order", "asc"},
                  "--order: must be key|up|down: asc",
                  AnalyzeUsage},
        UsageCase{"thousands_row_of_numbers3",
                  {"analyze", "--game", "3", "--kind", "0", "--recent", "1", "--row", "1"},
                  "--row: this analysis shows the rows 0,2,3,4: 1",
                  AnalyzeUsage},
        UsageCase{"evaluate_mini_for_numbers4",
                  {"evaluate", "--game", "4", "--type", "mini", "--from", "1", "--to", "2"},
                  "--type mini is for Numbers 3 only",
                  EvaluateUsage},
        UsageCase{"evaluate_from_after_to",
                  {"evaluate", "--game", "3", "--type", "box", "--from", "3", "--to", "2"},
                  "--from must not be after --to",
                  EvaluateUsage},
        UsageCase{"evaluate_price_below_1",
                  {"evaluate", "--game", "3", "--type", "box", "--from", "1", "--to", "2", "--price", "0"},
                  "--price: must be 1-2147483647: 0",
                  EvaluateUsage},
        UsageCase{"evaluate_without_to",
                  {"evaluate", "--game", "3", "--type", "box", "--from", "1"},
                  "--to is required",
                  EvaluateUsage},
        UsageCase{"evaluate_range_option",
                  {"evaluate", "--game", "3", "--type", "box", "--from", "1", "--to", "2", "--range", "1-2"},
                  "unknown option: --range",
                  EvaluateUsage},
        UsageCase{"row_of_kind4",
                  {"analyze", "--game", "3", "--kind", "4", "--recent", "1", "--row", "3"},
                  "--row: this analysis shows the rows 0: 3",
                  AnalyzeUsage}),
    [](const ::testing::TestParamInfo<UsageCase>& info) { return std::string(info.param.name); });

TEST_F(Cli, DataDirMustBeAFolder) {
    // predict lacks its required options here, yet the folder is what gets reported: --data-dir is
    // checked first. Run is bypassed because it would add its own --data-dir.
    const TRun r = RunProgram(NUMLARK_CLI, {"--data-dir", Utf8(work / "nowhere"), "predict"}, work);
    EXPECT_EQ(r.status, 2);
    EXPECT_EQ(r.err.rfind("numlark-cli: --data-dir: not a folder: ", 0), 0u);
}

// import merges a foreign file into both histories and saves both files; export writes one game.
TEST_F(Cli, ImportMergesAndSavesBothHistories) {
    // Draw 11 is corrected, draw 13 added to Numbers 3, draw 5 starts the Numbers 4 history; the
    // comment line is skipped.
    WriteBytes(work / "in.csv", "/ comment\r\n11,  118,  60000\r\n13,  123,  95000\r\n5,  0120,  90000\r\n");
    // One file may hold draws of both games. The four digits of 0120 put that draw into Numbers 4,
    // the three-digit numbers go to Numbers 3.
    TRun r = Run({"import", Utf8(work / "in.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    // The count covers corrected and new draws of both games together.
    EXPECT_EQ(r.out, "3個のデータを読み込みました。\n");
    EXPECT_EQ(r.err, "");
    // Payouts missing in the input are worked out from the Straight one and cut down to whole
    // hundreds. For 123 with 95,000: Box 95,000 / 6 = 15,833, so 15,800; Set-Straight (95,000 +
    // 15,800) / 2 = 55,400; Set-Box 15,800 / 2 = 7,900; Mini 95,000 / 10 = 9,500. 118 has three
    // arrangements, so its Box payout is 60,000 / 3 = 20,000.
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"),
              Line3(10, 52) + "11  118  60000  20000  40000  10000  6000\r\n" + Line3(12, 52) +
                  "13  123  95000  15800  55400  7900  9500\r\n");
    // 0120 has 12 arrangements: 90,000 / 12 = 7,500, then 48,750 and 3,750 are cut to 48,700 and
    // 3,700. The history file drops the leading zero.
    EXPECT_EQ(ReadBytes(work / "data" / "Data4.lkd"), "5  120  90000  7500  48700  3700\r\n");

    // The exported Numbers 3 history reads back to the same records.
    r = Run({"export", "--game", "3", Utf8(work / "out.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    // Exports pad the number to its full width, 052, unlike the history file. The 36 characters
    // are the first line of 35 including CR LF and the first character of the next, so a blank
    // line between them would be noticed.
    EXPECT_EQ(ReadBytes(work / "out.csv").substr(0, 36), "10,  052,  -1,  -1,  -1,  -1,  -1\r\n1");
    const std::string before = ReadBytes(work / "data" / "Data3.lkd");
    r = Run({"import", Utf8(work / "out.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "4個のデータを読み込みました。\n");
    // Importing the tool's own export must leave the file byte for byte the same, unknown payouts
    // included: -1 has to stay unknown rather than be worked out.
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"), before);

    // The file extension selects the format: .txt has no commas between the fields but uses them
    // as thousands separators in the payouts.
    r = Run({"export", "--game", "4", Utf8(work / "out.txt")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(work / "out.txt"), "5  0120  90,000  7,500  48,700  3,700\r\n");
}

TEST_F(Cli, ImportFailures) {
    // A missing file: the warning, status 1, nothing saved.
    const std::string before = ReadBytes(work / "data" / "Data3.lkd");
    TRun r = Run({"import", Utf8(work / "none.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.err, "データファイル「" + Utf8(work / "none.csv") + "」が見つかりませんでした\n");
    // import can write both histories, so a failed one must not leave a new, empty Data4.lkd
    // behind.
    EXPECT_FALSE(fs::exists(work / "data" / "Data4.lkd"));

    // A bad field stops the import; the draw read before it is kept and saved.
    WriteBytes(work / "bad.csv", "13,  123,  95000\r\n14,  456,  1.5\r\n15,  789,  1000\r\n");
    // 1.5 is not a whole payout, so reading ends at draw 14 and draw 15 is not reached either.
    // Status 1 therefore does not mean that the history is unchanged.
    r = Run({"import", Utf8(work / "bad.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "第14回のデータの読み込みに失敗しました。\n");
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"),
              before + "13  123  95000  15800  55400  7900  9500\r\n");

    // An empty history exports nothing.
    r = Run({"export", "--game", "4", Utf8(work / "out.csv")});
    EXPECT_EQ(r.status, 1);
    EXPECT_FALSE(fs::exists(work / "out.csv"));
}

// While a program holds the data folder, import changes nothing; the commands that only read still run.
TEST_F(Cli, ImportOnALockedFolderFails) {
    WriteBytes(work / "in.csv", "13,  123,  95000\r\n");
    const std::string before = ReadBytes(work / "data" / "Data3.lkd");
    {
        // The lock is taken in the test's own process and belongs to this object. The braces end
        // its life, which releases the folder for the import after them.
        THistoryFiles program(work / "data");
        // ASSERT rather than EXPECT: without the lock the import would go through and the
        // remaining checks would only mislead.
        ASSERT_EQ(program.Lock(), 0);
        TRun r = Run({"import", Utf8(work / "in.csv")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err,
                  "numlark-cli: the history files in " + Utf8(work / "data") +
                      " are in use by another NumLark or numlark-cli; nothing was changed, try again when "
                      "it has ended\n");
        EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"), before);
        EXPECT_FALSE(fs::exists(work / "data" / "Data4.lkd"));

        // Reading takes no lock. export counts as reading too, since it writes to a file outside
        // the histories.
        r = Run({"analyze", "--game", "3", "--kind", "0", "--recent", "2"});
        EXPECT_EQ(r.status, 0) << r.err;
        r = Run({"export", "--game", "3", Utf8(work / "out.csv")});
        EXPECT_EQ(r.status, 0) << r.err;
    }
    // The program has ended: the same import goes through.
    const TRun r = Run({"import", Utf8(work / "in.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"),
              before + "13  123  95000  15800  55400  7900  9500\r\n");
    // A successful save keeps the file it replaced under .bak, here the state before the import.
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd.bak"), before);
}

// A lock file that cannot be used keeps no other writer out: the import changes nothing and says why.
TEST_F(Cli, ImportWithAnUnusableLockFileFails) {
    WriteBytes(work / "in.csv", "13,  123,  95000\r\n");
    const std::string before = ReadBytes(work / "data" / "Data3.lkd");
    const fs::path lock = work / "data" / "NumLark.lock";
    // make puts something unusable in the place of the lock file, and reason is the text expected
    // in brackets. The lambdas refer to the local lock path, so they must run within this test.
    const struct {
        const char* name;
        std::function<void()> make;
        const char* reason;
    } cases[] = {
        {"folder", [&] { fs::create_directory(lock); }, "フォルダーです"},
#ifndef _WIN32 // symbolic links are the tests' on POSIX only
        {"link",
         [&] {
             // The link's target exists, so the refusal is due to the link itself and not to a
             // dangling target.
             WriteBytes(work / "other.lock", "");
             fs::create_symlink(work / "other.lock", lock);
         },
         "シンボリックリンクです"},
#endif
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        c.make();
        const TRun r = Run({"import", Utf8(work / "in.csv")});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "numlark-cli: the lock file " + Utf8(lock) + " cannot be used (" + c.reason +
                             "); nothing was changed\n");
        EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"), before);
        EXPECT_FALSE(fs::exists(work / "data" / "Data4.lkd"));
        // The next case creates its own entry under the same name and would fail if this one
        // stayed. For a symbolic link fs::remove deletes the link, not its target.
        fs::remove(lock);
    }
}

#ifndef _WIN32 // the limit on file sizes is POSIX
// A save beyond the limit on file sizes fails like any write: status 1 with the reason, the history as it
// was and no temporary file left (the limit's signal would end the tool at once).
TEST_F(Cli, ImportBeyondTheFileSizeLimitFails) {
    std::string history;
    // A line has at least 26 bytes, so 5,000 of them exceed 130,000 bytes, well over the limit of
    // 65,536 set below. The added draw makes the tool write the whole history again.
    for (int i = 1; i <= 5000; ++i)
        history += Line3(i, i % 1000);
    WriteBytes(work / "data" / "Data3.lkd", history);
    WriteBytes(work / "in.csv", "6000,  123,  95000\r\n");
    struct rlimit saved {};
    ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
    // Only the soft limit is lowered. The hard limit stays, because an unprivileged process could
    // not raise it again and the restore below would fail. Both input files must be written before
    // the limit applies.
    struct rlimit small = saved;
    small.rlim_cur = 64 * 1024;
    ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0); // inherited by the tool; this process writes nothing
    // Nothing stands between the run and the restore, and the checks come afterwards: googletest
    // may write its report to a file, which the small limit would affect.
    const TRun r = Run({"import", Utf8(work / "in.csv")});
    ::setrlimit(RLIMIT_FSIZE, &saved);
    EXPECT_EQ(r.status, 1);
    EXPECT_NE(r.err.find("ファイルが大きすぎます"), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"), history);
    // A failed save must also clean up after itself, so the folder is searched for leftovers by
    // extension, whatever their names.
    for (const auto& e : fs::directory_iterator(work / "data"))
        EXPECT_NE(e.path().extension(), ".tmp") << e.path();
}
#endif

// A history file that only looked complete (a stray end mark in the middle) is kept before the import
// replaces it, and the tool says where.
TEST_F(Cli, ImportKeepsAHistoryThatOnlyLookedComplete) {
    // The byte 0x1A ends the text for the reader, so draw 10 is seen and draw 11 behind it is not.
    // Saving after the import would lose draw 11 if the original were not kept.
    const std::string original = Line3(10, 52) + "\x1a" + Line3(11, 117);
    WriteBytes(work / "data" / "Data3.lkd", original);
    WriteBytes(work / "in.csv", "13,  123,  95000\r\n");
    const TRun r = Run({"import", Utf8(work / "in.csv")});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1個のデータを読み込みました。\n");
    // The import itself succeeds with status 0, and the note about the kept file goes to stderr.
    // The copy is named .bak2, apart from the .bak of ordinary saves.
    EXPECT_NE(r.err.find((work / "data" / "Data3.lkd.bak2").string()), std::string::npos) << r.err;
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd.bak2"), original);
    // Draw 11 is missing from the new file because it was behind the end mark; it survives in the
    // copy alone.
    EXPECT_EQ(ReadBytes(work / "data" / "Data3.lkd"),
              Line3(10, 52) + "13  123  95000  15800  55400  7900  9500\r\n");
}

TEST_F(Cli, ImportExportUsage) {
    // In turn: no file, two files, an extension import does not take, one export does not take, no
    // --game, and an unknown game. The first element names its type so that the braces form a list
    // of string vectors.
    for (const std::vector<std::string>& args : {std::vector<std::string>{"import"},
                                                 {"import", "a.csv", "b.csv"},
                                                 {"import", "a.doc"},
                                                 {"export", "--game", "3", "a.wtd"},
                                                 {"export", "a.csv"},
                                                 {"export", "--game", "5", "a.csv"}}) {
        const TRun r = Run(args);
        // The named files do not exist. Status 2 instead of 1 shows that the command line is
        // judged before any file is opened.
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage: numlark-cli"), std::string::npos) << args.back();
    }
}

// Folders and files whose names hold Japanese characters (and blanks) are read and written like any other:
// the names reach the program whole, on Windows through the UTF-16 command line and file functions.
TEST_F(Cli, JapaneseFolderAndFileNames) {
    // Half-width katakana with a blank in the name: the argument must arrive as one word and
    // without normalisation to full-width characters.
    const fs::path folder = work / PathOf("ﾅﾝﾊﾞｰｽﾞ ﾃﾞｰﾀ");
    fs::create_directories(folder);
    fs::copy_file(work / "data" / "Data3.lkd", folder / "Data3.lkd");
    const fs::path in = work / PathOf("当選番号 一覧.csv");
    WriteBytes(in, "13,  123,  95000\r\n");
    TRun r = RunProgram(NUMLARK_CLI, {"--data-dir", Utf8(folder), "import", Utf8(in)}, work);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "1個のデータを読み込みました。\n");
    EXPECT_EQ(ReadBytes(folder / "Data3.lkd"), Line3(10, 52) + Line3(11, 117) + Line3(12, 52) +
                                                   "13  123  95000  15800  55400  7900  9500\r\n");

    const fs::path out = work / PathOf("書き出し ３.txt");
    // The = spelling of --data-dir is used here, so both forms are run with a name that is not
    // ASCII.
    r = RunProgram(NUMLARK_CLI, {"--data-dir=" + Utf8(folder), "export", "--game", "3", Utf8(out)}, work);
    EXPECT_EQ(r.status, 0) << r.err;
    // The text format writes an unknown payout as ***, where the comma format writes -1. The first
    // 41 characters cover one full line and the start of the second.
    EXPECT_EQ(ReadBytes(out).substr(0, 41), "10  052  ***  ***  ***  ***  ***\r\n11  117");

    const fs::path missing = work / PathOf("ない.csv");
    r = RunProgram(NUMLARK_CLI, {"--data-dir", Utf8(folder), "import", Utf8(missing)}, work);
    EXPECT_EQ(r.status, 1);
    // The message repeats the name in UTF-8 exactly as it was given, so a character lost on the
    // way in or out would show.
    EXPECT_EQ(r.err, "データファイル「" + Utf8(missing) + "」が見つかりませんでした\n");
}

// ---------------------------------------------------------------------------------------------------
// tickets: the purchase journal Tickets.csv of the data folder.

class CliTickets : public Cli {
protected:
    // The base SetUp must run first because it creates the data folder. Its Data3.lkd is then
    // replaced, and Numbers 4 gets a history too.
    void SetUp() override {
        Cli::SetUp();
        // Numbers 3 draw 10: 123, every payout known; 11: 777; 12: 456, nothing known. Numbers 4 draw
        // 10: 1123.
        WriteBytes(work / "data" / "Data3.lkd", "10  123  90000  15000  52500  7500  9000\r\n"
                                                "11  777  600000  0  0  0  60000\r\n" +
                                                    Line3(12, 456));
        WriteBytes(work / "data" / "Data4.lkd", "10  1123  900000  75000  487500  37500\r\n");
    }
    fs::path Journal() const { return work / "data" / "Tickets.csv"; }
    // With units left empty the option is omitted altogether, which exercises the default of one
    // unit. The values are passed on unchecked, so the tests for refused tickets use this helper
    // as well.
    TRun Add(const std::string& draw, const std::string& game, const std::string& type,
             const std::string& number, const std::string& units = "") {
        std::vector<std::string> args = {"tickets", "add",    "--draw", draw,       "--game",
                                         game,      "--type", type,     "--number", number};
        if (!units.empty())
            args.insert(args.end(), {"--units", units});
        return Run(args);
    }
};

const std::string TicketsHeader = "draw,game,type,number,units\r\n";

TEST_F(CliTickets, AddListAndSummary) {
    const std::vector<std::vector<std::string>> tickets = {
        {"10", "3", "box", "321", "2"},      // hit: 2 x 15,000
        {"10", "3", "set", "123", ""},       // Set-Straight: 52,500
        {"10", "3", "set", "132", ""},       // Set-Box: 7,500
        {"10", "3", "mini", "23", ""},       // hit: 9,000
        {"10", "3", "straight", "012", "3"}, // miss
        {"12", "3", "straight", "456", ""},  // hit of unknown amount
        {"13", "3", "box", "123", "5"},      // pending
        {"10", "4", "box", "1213", ""},      // hit: 75,000
    };
    for (const auto& t : tickets) {
        const TRun r = Add(t[0], t[1], t[2], t[3], t[4]);
        EXPECT_EQ(r.status, 0) << r.err;
        EXPECT_EQ(r.out, "");
        EXPECT_EQ(r.err, "");
    }
    // Tickets are appended in the order they were added, not sorted by draw. Numbers keep their
    // leading zeros, as in 012, and omitted units are written out as 1.
    EXPECT_EQ(ReadBytes(Journal()), TicketsHeader + "10,3,box,321,2\r\n10,3,set,123,1\r\n10,3,set,132,1\r\n"
                                                    "10,3,mini,23,1\r\n10,3,straight,012,3\r\n"
                                                    "12,3,straight,456,1\r\n13,3,box,123,5\r\n"
                                                    "10,4,box,1213,1\r\n");
    TRun r = Run({"tickets", "list"});
    EXPECT_EQ(r.status, 0) << r.err;
    // The columns are draw, game, type, number, units, cost, status and amount won. A ticket whose
    // draw is not stored is pending; a hit with an unknown payout has the status unknown and shows
    // 0.
    EXPECT_EQ(r.out, "10\t3\tbox\t321\t2\t400\thit\t30000\n"
                     "10\t3\tset\t123\t1\t200\thit\t52500\n"
                     "10\t3\tset\t132\t1\t200\thit\t7500\n"
                     "10\t3\tmini\t23\t1\t200\thit\t9000\n"
                     "10\t3\tstraight\t012\t3\t600\tmiss\t0\n"
                     "12\t3\tstraight\t456\t1\t200\tunknown\t0\n"
                     "13\t3\tbox\t123\t5\t1000\tpending\t0\n"
                     "10\t4\tbox\t1213\t1\t200\thit\t75000\n");
    // Expected: box 2 x 90, set 90 + 90, mini 90, straight 3 x 90, the unknown one nothing, Numbers 4
    // box 12/10000 x 75,000 = 90: 810.
    r = Run({"tickets", "summary"});
    EXPECT_EQ(r.status, 0) << r.err;
    // tickets and units include the pending one, cost does not: 15 - 5 = 10 units at 200 yen are
    // 2,000. The hit of unknown amount counts among the six hits but adds nothing to won. 174,000
    // - 2,000 = 172,000, and 174,000 / 2,000 = 87. A Set ticket expects 52,500 / 1000 + 5 x 7,500
    // / 1000 = 90.
    EXPECT_EQ(r.out, "tickets\t8\nunits\t15\npending\t1\ncost\t2000\nhits\t6\nwon\t174000\n"
                     "unknown_payouts\t1\nbalance\t172000\nreturn\t87.0000\nexpected_won\t810\n"
                     "expected_return\t0.4050\n");

    r = Run({"tickets", "list", "--game", "4"});
    EXPECT_EQ(r.out, "10\t4\tbox\t1213\t1\t200\thit\t75000\n");
    // Both ends of the span are included. Draw 11 is stored but has no ticket, so nothing is
    // listed for it.
    r = Run({"tickets", "list", "--from", "11", "--to=13"});
    EXPECT_EQ(r.out, "12\t3\tstraight\t456\t1\t200\tunknown\t0\n13\t3\tbox\t123\t5\t1000\tpending\t0\n");
    // Without --to the span is open upwards and includes the pending draw 13. Cost comes from draw
    // 12 alone, and its unknown payout leaves the expected amount at 0 as well.
    r = Run({"tickets", "summary", "--game", "3", "--from", "12"});
    EXPECT_EQ(r.out, "tickets\t2\nunits\t6\npending\t1\ncost\t200\nhits\t1\nwon\t0\nunknown_payouts\t1\n"
                     "balance\t-200\nreturn\t0.0000\nexpected_won\t0\nexpected_return\t0.0000\n");
    // Nothing bought on a stored draw.
    r = Run({"tickets", "summary", "--from", "20"});
    // With no cost the returns print as 0.0000 instead of being divided by zero.
    EXPECT_EQ(r.out, "tickets\t0\nunits\t0\npending\t0\ncost\t0\nhits\t0\nwon\t0\nunknown_payouts\t0\n"
                     "balance\t0\nreturn\t0.0000\nexpected_won\t0\nexpected_return\t0.0000\n");

    // remove takes the K-th ticket in file order; the file it replaced is kept as Tickets.csv.bak.
    const std::string before = ReadBytes(Journal());
    // Line numbers count tickets from 1 and leave out the header, so 2 is the Set ticket on 123.
    r = Run({"tickets", "remove", "--line", "2"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(ReadBytes(Journal()).find("10,3,set,123,1"), std::string::npos);
    EXPECT_EQ(ReadBytes(work / "data" / "Tickets.csv.bak"), before);
    r = Run({"tickets", "list", "--to", "10"});
    // The inner find locates the first line end and the outer one the second, so the first two
    // listed tickets are compared. They show that the third moved up.
    EXPECT_EQ(r.out.substr(0, r.out.find('\n', r.out.find('\n') + 1) + 1),
              "10\t3\tbox\t321\t2\t400\thit\t30000\n10\t3\tset\t132\t1\t200\thit\t7500\n");
}

TEST_F(CliTickets, ListWithoutAJournal) {
    // A missing journal is an empty one, not an error, and reading must not create the file.
    const TRun r = Run({"tickets", "list"});
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, "");
    EXPECT_FALSE(fs::exists(Journal()));
}

struct TBadTicketCase {
    const char* name;
    // The five values go to Add in this order. An empty last one leaves out --units.
    std::vector<std::string> args; // draw, game, type, number, units
    const char* message;
};

void PrintTo(const TBadTicketCase& c, std::ostream* os) {
    *os << c.name;
}

class CliBadTicket : public CliTickets, public ::testing::WithParamInterface<TBadTicketCase> {};

TEST_P(CliBadTicket, FailsAndWritesNothing) {
    const std::vector<std::string>& a = GetParam().args;
    // A journal with one ticket is put in place first, so that "writes nothing" can be told from
    // "writes a file with the header alone".
    WriteBytes(Journal(), TicketsHeader + "10,3,box,321,2\r\n");
    const TRun r = Add(a[0], a[1], a[2], a[3], a[4]);
    // Status 1, not 2: the command line is well formed, but the ticket breaks a rule of the game.
    EXPECT_EQ(r.status, 1);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err, std::string(GetParam().message) + "\n");
    EXPECT_EQ(ReadBytes(Journal()), TicketsHeader + "10,3,box,321,2\r\n");
    // Replacing the journal would have left a .bak, so its absence shows that no save took place,
    // not even one with the same content.
    EXPECT_FALSE(fs::exists(work / "data" / "Tickets.csv.bak"));
}

// The limits are tested just outside: 0 and 10,000 units for a range of 1 to 9999, and draw 0.
// "12" is refused for Numbers 3 instead of being padded to 012, since a dropped digit and a
// dropped zero look the same.
INSTANTIATE_TEST_SUITE_P(
    Cases, CliBadTicket,
    ::testing::Values(
        TBadTicketCase{"box_of_one_digit",
                       {"14", "3", "box", "777", ""},
                       "数字がすべて同じ番号（777）のﾎﾞｯｸｽは販売されていません"},
        TBadTicketCase{"set_of_one_digit",
                       {"14", "4", "set", "0000", ""},
                       "数字がすべて同じ番号（0000）のｾｯﾄは販売されていません"},
        TBadTicketCase{"mini_on_numbers4", {"14", "4", "mini", "12", ""}, "ﾐﾆはﾅﾝﾊﾞｰｽﾞ３だけにあります"},
        TBadTicketCase{"leading_zero_dropped",
                       {"14", "3", "straight", "12", ""},
                       "ﾅﾝﾊﾞｰｽﾞ３の番号は3桁で指定してください"},
        TBadTicketCase{
            "mini_of_three", {"14", "3", "mini", "123", ""}, "ﾐﾆの番号は下2桁の2桁で指定してください"},
        TBadTicketCase{
            "not_digits", {"14", "3", "box", "1a2", ""}, "番号は数字（0-9）だけで指定してください"},
        TBadTicketCase{"no_units", {"14", "3", "box", "123", "0"}, "口数は1から9999までで指定してください"},
        TBadTicketCase{
            "too_many_units", {"14", "3", "box", "123", "10000"}, "口数は1から9999までで指定してください"},
        TBadTicketCase{"draw_zero", {"0", "3", "box", "123", ""}, "回号は1以上の整数で指定してください"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CliTickets, UsageErrors) {
    // These fail while the arguments are read: a missing option, an unknown word or a value that
    // is no integer. 2.5 units give status 2 here, while 0 units in the list above parse as a
    // number and give status 1.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"tickets"},
          {"tickets", "buy"},
          {"tickets", "add", "--draw", "14", "--game", "3", "--type", "box"},
          {"tickets", "add", "--draw", "14", "--game", "5", "--type", "box", "--number", "123"},
          {"tickets", "add", "--draw", "14", "--game", "3", "--type", "boxes", "--number", "123"},
          {"tickets", "add", "--draw", "x", "--game", "3", "--type", "box", "--number", "123"},
          {"tickets", "add", "--draw", "14", "--game", "3", "--type", "box", "--number", "123", "--units",
           "2.5"},
          {"tickets", "remove"},
          {"tickets", "remove", "--line", "one"},
          {"tickets", "list", "--from", "12", "--to", "11"},
          {"tickets", "summary", "--game", "both"},
          {"tickets", "list", "extra"}}) {
        const TRun r = Run(args);
        EXPECT_EQ(r.status, 2) << args.back();
        EXPECT_NE(r.err.find("usage: numlark-cli [--data-dir DIR] tickets add"), std::string::npos) << r.err;
    }
    // The fixture creates no journal, so none may exist after these runs.
    EXPECT_FALSE(fs::exists(Journal()));
}

TEST_F(CliTickets, RemoveOfALineThatIsNotThere) {
    ASSERT_EQ(Add("10", "3", "box", "321").status, 0);
    const std::string before = ReadBytes(Journal());
    // With one ticket stored, 0 and 2 lie just outside the valid range. -1 must be taken as the
    // value of --line rather than as another option.
    for (const char* line : {"0", "2", "-1"}) {
        const TRun r = Run({"tickets", "remove", "--line", line});
        EXPECT_EQ(r.status, 1) << line;
        EXPECT_EQ(r.err, "numlark-cli: there is no ticket " + std::string(line) + "; the journal holds 1\n");
    }
    EXPECT_EQ(ReadBytes(Journal()), before);
}

// A journal line that does not read: every command says which line and fails; nothing is written, so the
// line is not lost.
TEST_F(CliTickets, JournalWithALineThatDoesNotRead) {
    const std::string original = TicketsHeader + "10,3,box,321,2\r\n10,3,box,321\r\n";
    WriteBytes(Journal(), original);
    // remove names the first ticket, which is intact, and still fails: saving writes the journal
    // anew, and the line that did not read could not be written back.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"tickets", "list"},
          {"tickets", "summary"},
          {"tickets", "remove", "--line", "1"},
          {"tickets", "add", "--draw", "14", "--game", "3", "--type", "box", "--number", "123"}}) {
        const TRun r = Run(args);
        EXPECT_EQ(r.status, 1) << args[1];
        EXPECT_EQ(r.out, "");
        EXPECT_NE(
            r.err.find("購入記録の読み込みに失敗しました（Tickets.csv の 3 行目）：項目が5つありません。"),
            std::string::npos)
            << r.err;
    }
    EXPECT_EQ(ReadBytes(Journal()), original);
    // No .bak2 either: an unreadable journal is refused, not set aside and replaced.
    EXPECT_FALSE(fs::exists(work / "data" / "Tickets.csv.bak2"));
}

// While a program holds the data folder the journal is not changed; list and summary still run.
TEST_F(CliTickets, ChangesFailOnALockedFolder) {
    ASSERT_EQ(Add("10", "3", "box", "321").status, 0);
    const std::string before = ReadBytes(Journal());
    {
        // The lock covers the data folder as a whole, so holding it for the histories blocks
        // changes to the journal too.
        THistoryFiles program(work / "data");
        ASSERT_EQ(program.Lock(), 0);
        TRun r = Add("10", "3", "box", "456");
        EXPECT_EQ(r.status, 1);
        EXPECT_NE(r.err.find("in use by another NumLark or numlark-cli"), std::string::npos) << r.err;
        r = Run({"tickets", "remove", "--line", "1"});
        EXPECT_EQ(r.status, 1);
        EXPECT_EQ(ReadBytes(Journal()), before);
        r = Run({"tickets", "list"});
        EXPECT_EQ(r.status, 0) << r.err;
        // One unit of a Box hit on draw 10 pays 15,000, half of what the two-unit ticket wins in
        // the listing above.
        EXPECT_EQ(r.out, "10\t3\tbox\t321\t1\t200\thit\t15000\n");
    }
    // The same kind of command succeeds once the lock is released, so the refusal came from the
    // lock and left nothing behind that blocks later writers.
    EXPECT_EQ(Add("10", "3", "box", "456").status, 0);
}

TEST_F(CliTickets, HelpDescribesTheJournal) {
    TRun r = Run({"--help"}, false);
    EXPECT_NE(
        r.out.find("  tickets add --draw N --game 3|4 --type straight|box|set|mini --number D [--units U]"),
        std::string::npos)
        << r.out;
    // The help is the same whether asked for the group or for one of its subcommands, so both have
    // to describe the file format and the listing.
    for (const std::vector<std::string>& args :
         {std::vector<std::string>{"tickets", "--help"}, {"tickets", "summary", "--help"}}) {
        r = Run(args);
        EXPECT_EQ(r.status, 0);
        EXPECT_NE(r.out.find("\"draw,game,type,number,units\""), std::string::npos);
        EXPECT_NE(r.out.find("\"draw<TAB>game<TAB>type<TAB>number<TAB>units<TAB>cost<TAB>status<TAB>won\""),
                  std::string::npos);
        // How a Set ticket counts against chance.
        EXPECT_NE(r.out.find("A set ticket counts"), std::string::npos);
    }
}

} // namespace
