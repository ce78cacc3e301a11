// Import of ".wtd", ".csv" and ".txt" history files and export of one game to ".csv" or ".txt".

#include "storage/importexport.h"

#include "history/messages.h"
#include "storage/fileio.h"
#include "storage/recordtext.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <new>
#include <system_error>
#include <utility>
#include <vector>

namespace {

// Puts the arguments, in order, in place of the "%s" and "%d" of format (the arguments themselves are
// never scanned for further placeholders).
std::string FormatText(std::string_view format, std::string_view arg1, std::string_view arg2 = {}) {
    std::string out;
    int used = 0;
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '%' && i + 1 < format.size() && (format[i + 1] == 's' || format[i + 1] == 'd') &&
            used < 2) {
            out += used++ == 0 ? arg1 : arg2;
            ++i;
        } else {
            out += format[i];
        }
    }
    return out;
}

// The file name as the user sees it. Paths are UTF-8 on the systems we run on; anything else is shown
// with substitutes rather than as broken bytes.
std::string DisplayName(const std::filesystem::path& FileName) {
    const std::u8string u8 = FileName.u8string();
    std::string name(u8.begin(), u8.end());
    if (!name.empty() && !LooksLikeUtf8(name)) {
        bool ascii = true;
        for (char c : name)
            ascii = ascii && static_cast<unsigned char>(c) < 0x80;
        if (!ascii) {
            std::string clean;
            for (char c : name)
                clean +=
                    static_cast<unsigned char>(c) < 0x80 ? std::string(1, c) : std::string("\xEF\xBF\xBD");
            name = clean;
        }
    }
    return name;
}

// The lines of a text, at CR LF, LF or a lone CR; the last line needs no line end. The next CR and the
// next LF are each searched once (and searched again only once they are passed), so a text of one kind of
// line end costs no more than one without.
class TLineReader {
public:
    explicit TLineReader(std::string_view text) : FText(text), FNextCr(Find('\r')), FNextLf(Find('\n')) {}

    // Where the next line starts, and the text's end: ReadPlainLine reads a line from there itself and
    // then moves the reader past it with Skip.
    const char* Position() const { return FText.data() + FPos; }
    const char* End() const { return FText.data() + FText.size(); }
    void Skip(const char* next) { FPos = static_cast<size_t>(next - FText.data()); }

    // The next line, false when none is left.
    bool Next(std::string_view& line) {
        const size_t size = FText.size();
        if (FPos >= size)
            return false;
        if (FNextCr < FPos)
            FNextCr = Find('\r');
        if (FNextLf < FPos)
            FNextLf = Find('\n');
        const size_t end = std::min(FNextCr, FNextLf);
        line = FText.substr(FPos, end - FPos);
        // Past the line end (both bytes of a CR LF), but never past the text's end: a CR or LF that is
        // not there is noted at the text's size.
        const bool crLf = end == FNextCr && end + 1 == FNextLf;
        FPos = std::min(size, end + (crLf ? 2 : 1));
        return true;
    }

private:
    // The position of the next c from FPos on, or the text's size when there is none.
    size_t Find(char c) const {
        const void* at = std::memchr(FText.data() + FPos, c, FText.size() - FPos);
        return at ? static_cast<size_t>(static_cast<const char*>(at) - FText.data()) : FText.size();
    }

    std::string_view FText;
    size_t FPos = 0;
    size_t FNextCr, FNextLf; // searched again once FPos has passed them
};

int64_t CountLines(std::string_view text) {
    int64_t lines = 0;
    std::string_view line;
    for (TLineReader reader(text); reader.Next(line);)
        ++lines;
    return lines;
}

// The error message of an input/output failure on FileName.
void ShowIoError(const char* format, const std::filesystem::path& FileName, int err) {
    Messages().Error(FormatText(format, DisplayName(FileName), FileIO::ErrorText(err ? err : EIO)));
}

RecordText::TLayout LayoutOf(int Format) {
    return Format == ifCsv ? RecordText::TLayout::Csv : RecordText::TLayout::Txt;
}

// Reads the whole file through the file layer (UTF-16 paths on Windows); false after the error message
// when it cannot be read. Only a regular file is read: a FIFO or a device given as the file is an error
// instead of a read that waits or never ends.
bool ReadWholeFile(const std::filesystem::path& FileName, std::string& bytes) {
    if (int err = FileIO::ReadRegularFile(FileName, bytes)) {
        if (err == ENOMEM)
            throw std::bad_alloc();
        ShowIoError(ImportText::ReadError, FileName, err);
        return false;
    }
    return true;
}

} // namespace

int FormatOfFileName(const std::filesystem::path& FileName) {
    // The extension runs from the last "." of the file name (so ".csv" alone counts as well).
    const std::string name = FileName.filename().string();
    const size_t dot = name.rfind('.');
    std::string ext = dot == std::string::npos ? std::string() : name.substr(dot);
    for (char& c : ext)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (ext == ".wtd")
        return ifWtd;
    if (ext == ".csv")
        return ifCsv;
    if (ext == ".txt")
        return ifTxt;
    return -1;
}

std::string ImportSummaryText(int Counter, int64_t Skipped, int64_t FirstSkippedLine) {
    std::string text = FormatText(ImportText::Summary, std::to_string(Counter));
    if (Skipped > 0)
        text += "\n" + FormatText(ImportText::SkippedLines, std::to_string(Skipped),
                                  std::to_string(FirstSkippedLine));
    return text;
}

bool IsBlankOrCommentLine(std::string_view Line) {
    if (!Line.empty() && (Line[0] == '{' || Line[0] == '/'))
        return true;
    for (size_t i = 0; i < Line.size(); ++i) {
        const auto c = static_cast<unsigned char>(Line[i]);
        if (c == 0x81 && i + 1 < Line.size() && static_cast<unsigned char>(Line[i + 1]) == 0x40)
            ++i; // a full-width space
        else if (c > 32)
            return false;
    }
    return true;
}

namespace {

// The field texts of one import line as views: into the line, into the buffers of TLineBuffers, or
// onto the text "-1".
struct TFieldViews {
    std::array<std::string_view, 7> Field;
    int Kind = 0;
};

// Buffers that the line reader reuses from one line to the next.
struct TLineBuffers {
    std::string Line;   // the line when it has to change (full-width spaces, the ".wtd" layout)
    std::string Fields; // ".txt" fields with their commas removed
};

constexpr std::string_view UnknownPayout = "-1";

bool HasLeadByte(std::string_view text) {
    // Eight bytes at a time for the common case: no byte of 0x80 or above, so no lead byte either.
    const char* p = text.data();
    size_t n = text.size();
    for (; n >= 8; p += 8, n -= 8) {
        uint64_t word;
        std::memcpy(&word, p, 8);
        if (word & 0x8080808080808080u)
            break;
    }
    for (; n > 0; ++p, --n)
        if (IsLeadByte(static_cast<unsigned char>(*p)))
            return true;
    return false;
}

// Leading blanks and control characters (codes 0..32).
inline size_t LeadingBlanks(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && static_cast<unsigned char>(text[i]) <= 32)
        ++i;
    return i;
}

// The trims of the line rules. Without a lead byte a text holds no full-width space and every byte is a
// character, so trimming is a matter of the blanks and control characters alone.
inline std::string_view TrimLeft(std::string_view text, bool wide) {
    return wide ? TrimLeftWideView(text) : text.substr(LeadingBlanks(text));
}

inline std::string_view TrimRight(std::string_view text, bool wide) {
    if (wide)
        return TrimRightWideView(text);
    size_t n = text.size();
    while (n > 0 && static_cast<unsigned char>(text[n - 1]) <= 32)
        --n;
    return text.substr(0, n);
}

// The line rules (see SplitImportLine) on a view of the line, without copying it unless it holds a
// double-byte character. The line is trimmed and, in effect, closed by one more separator; each field runs
// up to the next separator, after which the rest of the line is trimmed on the left.
bool SplitFields(std::string_view line, int Format, TLineBuffers& buffers, TFieldViews& out) {
    bool wide = HasLeadByte(line);
    if (wide) {
        buffers.Line.assign(line);
        SpacesFromFullWidth(buffers.Line);
        line = buffers.Line;
    }
    // Comment and empty lines: the test looks at the very first byte only.
    if (line.empty() || line[0] == '{' || line[0] == '/')
        return false;
    if (IsLeadByte(static_cast<unsigned char>(line[0])))
        return false;
    if (Format == ifWtd) {
        // A ".wtd" line without a double-byte character has no full-width winning number: it is emptied.
        if (!wide)
            return false;
        NormalizeWtdLine(buffers.Line);
        line = buffers.Line;
        wide = HasLeadByte(line);
    }

    const char separator = Format == ifCsv ? ',' : ' ';
    line = TrimRight(TrimLeft(line, wide), wide);
    // The fields without their commas go one after the other into buffers.Fields, which holds as many
    // bytes as the line (so the views into it stay valid).
    char* fieldsOut = nullptr;
    if (separator == ' ') {
        if (buffers.Fields.size() < line.size())
            buffers.Fields.resize(line.size());
        fieldsOut = buffers.Fields.data();
    }
    out.Field = {std::string_view(), std::string_view(), UnknownPayout, UnknownPayout,
                 UnknownPayout,      UnknownPayout,      UnknownPayout};
    int stored = 0;
    // pos is where the rest of the line starts; line.size() + 1 once the closing separator is gone too.
    size_t pos = 0;
    const size_t size = line.size();
    for (int i = 1; pos <= size; ++i) {
        // Up to the next separator, or the closing one at the end. Fields are short: a plain loop.
        size_t end = pos;
        bool comma = false;
        if (separator == ',') {
            while (end < size && line[end] != ',')
                ++end;
        } else {
            for (; end < size && line[end] != ' '; ++end)
                comma = comma || line[end] == ',';
        }
        std::string_view field = line.substr(pos, end - pos);
        if (separator == ',') {
            field = TrimRight(field, wide);
        } else if (comma) {
            char* const at = fieldsOut;
            for (char c : field) {
                *fieldsOut = c;
                fieldsOut += c != ',' ? 1 : 0;
            }
            field = std::string_view(at, static_cast<size_t>(fieldsOut - at));
        }
        // An empty payout is unknown; so is "***", the text the space-separated export writes for an
        // unknown payout, so that an exported history reads back.
        if (i > 2 && (field.empty() || field == "***"))
            field = UnknownPayout;
        if (i == 8)
            break;
        out.Field[static_cast<size_t>(i - 1)] = field;
        ++stored;
        pos = end + 1;
        if (pos <= size) {
            const std::string_view rest = line.substr(pos);
            const size_t blanks = LeadingBlanks(rest);
            if (blanks == rest.size())
                // Nothing but blanks is left: with the blank separator the closing one goes with them.
                pos = separator == ' ' ? size + 1 : size;
            else
                pos += wide ? rest.size() - TrimLeftWideView(rest).size() : blanks;
        }
    }

    if (stored < 2 || out.Field[0].empty())
        return false;
    const size_t numLength = out.Field[1].size();
    if (numLength != 3 && numLength != 4)
        return false;
    out.Kind = numLength == 3 ? 3 : 4;
    if (IsSameDigits(out.Field[1])) {
        // No Box or Set prize exists for such a number: always estimate the other classes.
        for (size_t k = 3; k < 7; ++k)
            out.Field[k] = UnknownPayout;
    }
    return true;
}

// The record of an import line of the plain shape (ReadPlainLine).
struct TPlainRecord {
    int Kind = 0;
    int32_t Order = 0;
    int32_t Fig = 0;
    std::array<int32_t, 5> Money{};
};

// Reads the line at p when it has the plain shape of the lines the exports write, which the line rules
// (SplitFields, then TNumItem::SetDataText) take as a valid record: ASCII only; blanks (spaces only)
// before, between and after the fields; in a ".csv" line the fields separated by commas, in a ".txt"
// line by blanks, with commas anywhere among a field's digits; the draw number an optionally signed
// decimal integer that fits 32 bits, the winning number three or four digits, up to five payouts, each
// such an integer, empty or "***" (unknown); whatever follows the seventh field is ignored. The line ends
// at a CR LF, an LF, a lone CR or the end of the text. True with the record's values and p after the line
// end; false for any other line (p unchanged), which the line rules read then, with the same result as
// here for a plain line. One pass over the line, without a view per field or a second look at a byte.
bool ReadPlainLine(const char*& at, const char* end, int Format, TPlainRecord& record) {
    if (Format != ifCsv && Format != ifTxt)
        return false;
    const bool txt = Format == ifTxt;
    const char* p = at;
    auto skipBlanks = [&p, end] {
        while (p != end && *p == ' ')
            ++p;
    };
    auto atLineEnd = [&p, end] { return p == end || *p == '\r' || *p == '\n'; };

    std::array<int32_t, 7> values = {0, 0, -1, -1, -1, -1, -1};
    int fields = 0;
    skipBlanks();
    while (fields < 7) {
        bool sign = false, negative = false;
        if (p != end && (*p == '-' || *p == '+')) {
            sign = true;
            negative = *p == '-';
            ++p;
        }
        // The magnitude wide, as ParseInt32 keeps it: past 2^32 it only has to stay too large.
        uint64_t magnitude = 0;
        unsigned digits = 0;
        for (; p != end; ++p) {
            const unsigned d = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
            if (d <= 9) {
                if (magnitude <= 0xFFFFFFFFu)
                    magnitude = magnitude * 10 + d;
                ++digits;
            } else if (!txt || *p != ',') {
                break;
            }
        }
        const bool payout = fields >= 2;
        if (digits == 0) {
            // Nothing, or "***": an unknown payout (the draw number and winning number must be there).
            if (sign || !payout)
                return false;
            if (end - p >= 3 && p[0] == '*' && p[1] == '*' && p[2] == '*')
                p += 3;
        } else {
            if (magnitude > (negative ? 2147483648u : 2147483647u))
                return false;
            values[static_cast<size_t>(fields)] = negative
                                                      ? static_cast<int32_t>(-static_cast<int64_t>(magnitude))
                                                      : static_cast<int32_t>(magnitude);
        }
        if (fields == 1 && (sign || (digits != 3 && digits != 4)))
            return false;
        if (fields == 1)
            record.Kind = static_cast<int>(digits);
        ++fields;

        const char* const fieldEnd = p;
        skipBlanks();
        if (atLineEnd())
            break;
        if (txt) {
            if (p == fieldEnd) // no blank after the field: a character the field cannot hold
                return false;
        } else {
            if (*p != ',')
                return false;
            ++p;
            skipBlanks();
        }
    }
    if (fields < 2)
        return false;
    // The ignored rest of a line of more than seven fields.
    for (; !atLineEnd(); ++p)
        if (static_cast<unsigned char>(*p) >= 0x80)
            return false;
    if (p != end && *p++ == '\r' && p != end && *p == '\n')
        ++p;

    record.Order = values[0];
    record.Fig = values[1];
    for (size_t k = 0; k < 5; ++k)
        record.Money[k] = values[k + 2];
    // A number of equal digits has no Box or Set prize: the other classes are always estimated.
    const int32_t fig = record.Fig;
    const bool sameDigits = record.Kind == 3 ? fig % 111 == 0 : fig % 1111 == 0;
    if (sameDigits)
        for (size_t k = 1; k < 5; ++k)
            record.Money[k] = -1;
    at = p;
    return true;
}

} // namespace

bool SplitImportLine(std::string Line, int Format, TImportFields& Fields) {
    TLineBuffers buffers;
    TFieldViews views;
    if (!SplitFields(Line, Format, buffers, views))
        return false;
    for (size_t k = 0; k < views.Field.size(); ++k)
        Fields.Field[k].assign(views.Field[k]);
    Fields.Kind = views.Kind;
    return true;
}

TImportResult ImportFile(THistory& history, const std::filesystem::path& FileName, int Format,
                         TImportObserver* observer, const TImportOptions& options) {
    TImportResult result;
    std::error_code ec;
    if (!std::filesystem::exists(FileName, ec) || std::filesystem::is_directory(FileName, ec)) {
        Messages().Warning(FormatText(ImportText::NotFound, DisplayName(FileName)));
        return result;
    }
    result.FileFound = true;

    std::string bytes;
    try {
        if (!ReadWholeFile(FileName, bytes))
            return result;
    } catch (const std::bad_alloc&) {
        Messages().Warning(HistoryText::OutOfMemory);
        return result;
    }
    return ImportBytes(history, bytes, Format, observer, options);
}

TImportResult ImportBytes(THistory& history, std::string_view Bytes, int Format, TImportObserver* observer,
                          const TImportOptions& options) {
    TImportResult result;
    result.FileFound = true;
    try {
        std::string converted;
        if (LooksLikeUtf8(Bytes)) {
            converted = Utf8ToCp932(Bytes);
            Bytes = converted;
        }
        // Only an observer needs the number of lines in advance.
        const int64_t totalLines = observer ? CountLines(Bytes) : 0;
        if (observer)
            observer->ImportStarted(totalLines);

        TLineBuffers buffers;
        TFieldViews fields;
        TPlainRecord plain;
        int64_t lineNo = 0;
        std::string_view line;
        for (TLineReader reader(Bytes);;) {
            // A line of the plain shape is read in one go; any other by the line rules.
            TNumItem record;
            int kind = 0;
            const char* next = reader.Position();
            if (ReadPlainLine(next, reader.End(), Format, plain)) {
                reader.Skip(next);
                ++lineNo;
                kind = plain.Kind;
                record.SetData(history, kind, plain.Order, plain.Fig, plain.Money);
            } else if (!reader.Next(line)) {
                break;
            } else {
                ++lineNo;
                if (SplitFields(line, Format, buffers, fields)) {
                    const auto& f = fields.Field;
                    kind = fields.Kind;
                    if (!record.SetDataText(history, kind, f[0], f[1], f[2], f[3], f[4], f[5], f[6])) {
                        Messages().Warning(FormatText(ImportText::BadRecord, Cp932ToUtf8(f[0])));
                        return result;
                    }
                } else if (!IsBlankOrCommentLine(line)) {
                    if (result.Skipped++ == 0)
                        result.FirstSkippedLine = lineNo;
                }
            }
            if (kind != 0) {
                TNumList& list = history.ListOfKind(kind);
                const int before = list.Count();
                TNumItem* stored;
                int index;
                if (list.Empty() || list.Last()->Order < record.Order) {
                    // A new newest draw, where AddToList would append it: kept in the list's blocks.
                    try {
                        list.Append(record);
                    } catch (const std::bad_alloc&) {
                        Messages().Warning(HistoryText::OutOfMemory);
                        return result;
                    }
                    index = list.Count() - 1;
                    stored = list.Last();
                } else {
                    auto item = std::make_unique<TNumItem>(record);
                    stored = item.get();
                    index = AddToList(std::move(item));
                    if (index < 0)
                        return result; // AddToList has shown its warning
                }
                ++(kind == 3 ? result.Stored3 : result.Stored4);
                const bool replaced = list.Count() == before;
                if (observer && !observer->RecordStored(stored, index, replaced))
                    return result;
                ++result.Counter;
            }
            if (observer && lineNo % ImportProgressLines == 0)
                observer->ImportProgress(lineNo, totalLines, result.Counter);
        }
        if (observer) {
            observer->ImportProgress(lineNo, totalLines, result.Counter);
            observer->ImportFinished(result.Counter);
        }
        result.Completed = true;
        result.Summary = ImportSummaryText(result.Counter, result.Skipped, result.FirstSkippedLine);
        if (options.ShowSummary) {
            Messages().Beep();
            Messages().Information(result.Summary);
        }
    } catch (const std::bad_alloc&) {
        Messages().Warning(HistoryText::OutOfMemory);
        result.Completed = false;
    }
    return result;
}

std::string ExportLine(const TNumItem& item, int Kind, int Format) {
    char text[RecordText::MaxLineLength];
    char* end = RecordText::PutLine(text, item, Kind == 3 ? 3 : 4, LayoutOf(Format), false);
    return std::string(text, static_cast<size_t>(end - text));
}

void FormatExportFile(const TNumList& list, int Kind, int Format, std::string& out) {
    const size_t start = out.size();
    out.resize(start + static_cast<size_t>(list.Count()) * RecordText::MaxLineLength);
    char* p = out.data() + start;
    const int kind = Kind == 3 ? 3 : 4;
    const RecordText::TLayout layout = LayoutOf(Format);
    for (int i = 0; i < list.Count(); ++i)
        p = RecordText::PutLine(p, *list[i], kind, layout, true);
    out.resize(static_cast<size_t>(p - out.data()));
}

bool ExportFile(const THistory& history, int Kind, const std::filesystem::path& FileName, int Format) {
    if (Format != ifCsv && Format != ifTxt)
        return false;
    const int kind = Kind == 3 ? 3 : 4;
    const TNumList& list = history.ListOfKind(kind);
    if (list.Empty())
        return false;

    // Written like the history files: a new file beside the old one (beside a link's target) that takes
    // its place only once it is complete on disk, so a full disk or a crash never leaves a cut-off file
    // where the old one was; only a target WriteWholeFile would replace (FileIO::CheckChosenFile).
    int err = FileIO::CheckChosenFile(FileName);
    // The text goes out in wide blocks of whole lines, as the history files do.
    constexpr size_t BlockSize = 256 * 1024;
    std::unique_ptr<char[]> block(new (std::nothrow) char[BlockSize]);
    if (err == 0 && !block)
        err = ENOMEM;
    FileIO::TReplacement replacement;
    if (err == 0)
        err = replacement.Begin(FileName);
    if (err == 0) {
        char* p = block.get();
        const RecordText::TLayout layout = LayoutOf(Format);
        for (int i = 0; i < list.Count() && err == 0; ++i) {
            p = RecordText::PutLine(p, *list[i], kind, layout, true);
            if (static_cast<size_t>(block.get() + BlockSize - p) < RecordText::MaxLineLength ||
                i + 1 == list.Count()) {
                err = replacement.Write(block.get(), static_cast<size_t>(p - block.get()));
                p = block.get();
            }
        }
    }
    if (err == 0)
        err = replacement.Finish();
    if (err == 0)
        err = replacement.Commit();
    if (err != 0) {
        ShowIoError(ImportText::WriteError, FileName, err);
        return false;
    }
    return true;
}
