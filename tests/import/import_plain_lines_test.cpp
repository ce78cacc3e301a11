// The import reads lines of the plain shape the exports write in one pass of its own and every other line
// by the line rules (SplitImportLine, then TNumItem::SetDataText). Both must give the same outcome: here
// lines built from fields near the edges of that shape (signs, 32-bit limits, "***", empty fields,
// commas, tabs, other blanks, more than seven fields, bytes of 0x80 and above, every kind of line end)
// are imported one by one and compared with what the line rules make of them.

#include "import_test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

// What the line rules make of one line: a record, a failure (the warning, nothing stored), a skipped
// line or a line without data.
struct TExpected {
    bool Stored = false;
    bool Failed = false;
    int64_t Skipped = 0;
    TNumItem Record;
};

TExpected ByLineRules(THistory& history, const std::string& line, int format) {
    TExpected expected;
    TImportFields fields;
    if (SplitImportLine(line, format, fields)) {
        const auto& f = fields.Field;
        expected.Failed =
            !expected.Record.SetDataText(history, fields.Kind, f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
        expected.Stored = !expected.Failed;
    } else {
        expected.Skipped = IsBlankOrCommentLine(line) ? 0 : 1;
    }
    return expected;
}

// The bytes of a line as C string escapes, for the failure messages.
std::string Escaped(const std::string& text) {
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u >= 32 && u < 127 && c != '\\') {
            out += c;
        } else {
            char hex[8];
            std::snprintf(hex, sizeof hex, "\\x%02X", u);
            out += hex;
        }
    }
    return out;
}

void ExpectSameAsLineRules(const std::string& line, const std::string& lineEnd, int format) {
    SCOPED_TRACE("format " + std::to_string(format) + ", line \"" + Escaped(line) + "\", end \"" +
                 Escaped(lineEnd) + "\"");
    THistory reference;
    const TExpected expected = ByLineRules(reference, line, format);

    TRecordingMessages messages;
    THistory history;
    TImportOptions options;
    options.ShowSummary = false;
    const TImportResult r = ImportBytes(history, line + lineEnd, format, nullptr, options);
    EXPECT_EQ(r.Completed, !expected.Failed);
    EXPECT_EQ(messages.warnings().size(), expected.Failed ? 1u : 0u);
    EXPECT_EQ(r.Counter, expected.Stored ? 1 : 0);
    EXPECT_EQ(r.Skipped, expected.Skipped);
    EXPECT_EQ(r.FirstSkippedLine, expected.Skipped);
    if (!expected.Stored)
        return;
    const int kind = expected.Record.Kind();
    const TNumList& list = history.ListOfKind(kind);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(history.ListOfKind(kind == 3 ? 4 : 3).Count(), 0);
    const TNumItem& got = *list[0];
    EXPECT_EQ(got.Order, expected.Record.Order);
    EXPECT_EQ(got.Fig, expected.Record.Fig);
    EXPECT_EQ(got.Digit, expected.Record.Digit);
    EXPECT_EQ(got.Money, expected.Record.Money);
}

// Fields near the edges of the plain shape.
const std::vector<std::string> Fields = {
    "1",           "0",          "-1",   "+7",    "-",          "+",          "012",         "0120",
    "111",         "0000",       "12",   "12345", "2147483647", "2147483648", "-2147483648", "-2147483649",
    "99999999999", "4294967296", "***",  "**",    "****",       "",           "1,000",       "1,,2",
    ",5",          ",",          "-,5",  ",-5",   "1,2,3",      "12a",        "a",           "1 2",
    "1\t2",        "\t3",        "-012", "+120",  "\x82\x50",   "5\x81\x40",  "{1",          "/1",
    "1.5",         "*,**",
};
const std::vector<std::string> Separators = {",", ", ", ",  ", " ", "  ", "\t", ", \t", " ,", ""};
const std::vector<std::string> LineEnds = {"\r\n", "\n", "\r", ""};

TEST(ImportPlainLines, GiveWhatTheLineRulesGive) {
    // The same lines every run.
    std::mt19937 random(20261221);
    auto pick = [&random](const std::vector<std::string>& from) {
        return from[std::uniform_int_distribution<size_t>(0, from.size() - 1)(random)];
    };
    // Mostly plain fields (digits) so that many lines are records, with one or two odd fields among them.
    const std::vector<std::string> plainFields = {"1",     "2003", "123", "0456", "90000",
                                                  "15800", "-1",   "***", ""};
    for (int format : {ifCsv, ifTxt}) {
        for (int n = 0; n < 6000; ++n) {
            const int count = std::uniform_int_distribution<int>(1, 9)(random);
            const int odd = std::uniform_int_distribution<int>(-2, count - 1)(random);
            std::string line = n % 7 == 0 ? " " : "";
            for (int i = 0; i < count; ++i) {
                if (i > 0)
                    line += n % 3 == 0 ? pick(Separators) : (format == ifCsv ? ",  " : "  ");
                if (i == odd || (odd < 0 && n % 5 == 0))
                    line += pick(Fields);
                else if (i == 1)
                    line += n % 2 ? "123" : "0456";
                else
                    line += pick(plainFields);
            }
            if (n % 11 == 0)
                line += pick({" ", "  ", "\t", ",", " x", "\x81\x40"});
            ExpectSameAsLineRules(line, pick(LineEnds), format);
        }
    }
}

} // namespace
