// Import of ".wtd", ".csv" and ".txt" history files and export of one game to ".csv" or ".txt".

#include "storage/importexport.h"

#include "history/messages.h"
#include "storage/fileio.h"

#include <cctype>
#include <cerrno>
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

// Splits text into lines at CR LF, LF or a lone CR; the last line needs no line end.
std::vector<std::string_view> SplitLines(std::string_view text) {
    std::vector<std::string_view> lines;
    lines.reserve(text.size() / 24 + 1);
    size_t start = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c != '\n' && c != '\r')
            continue;
        lines.push_back(text.substr(start, i - start));
        if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            ++i;
        start = i + 1;
    }
    if (start < text.size())
        lines.push_back(text.substr(start));
    return lines;
}

// The error message of an input/output failure on FileName.
void ShowIoError(const char* format, const std::filesystem::path& FileName, int err) {
    Messages().Error(FormatText(format, DisplayName(FileName), FileIO::ErrorText(err ? err : EIO)));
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

bool SplitImportLine(std::string Line, int Format, TImportFields& Fields) {
    SpacesFromFullWidth(Line);
    // Comment and empty lines: the test looks at the very first byte only.
    if (Line.empty() || Line[0] == '{' || Line[0] == '/')
        return false;
    if (IsLeadByte(static_cast<unsigned char>(Line[0])))
        return false;
    if (Format == ifWtd)
        NormalizeWtdLine(Line);

    Fields.Field = {"", "", "-1", "-1", "-1", "-1", "-1"};
    const char separator = Format == ifCsv ? ',' : ' ';
    TrimWide(Line);
    Line.push_back(separator);

    int stored = 0;
    for (int i = 1;; ++i) {
        const size_t sep = Line.find(separator);
        if (sep == std::string::npos)
            break;
        std::string field = Line.substr(0, sep);
        if (separator == ',') {
            TrimRightWide(field);
        } else {
            std::erase(field, ',');
        }
        // An empty payout is unknown; so is "***", the text the space-separated export writes for an
        // unknown payout, so that an exported history reads back.
        if (i > 2 && (field.empty() || field == "***"))
            field = "-1";
        if (i == 8)
            break;
        Fields.Field[static_cast<size_t>(i - 1)] = std::move(field);
        ++stored;
        Line.erase(0, sep + 1);
        TrimLeftWide(Line);
    }

    if (stored < 2 || Fields.Field[0].empty())
        return false;
    const size_t numLength = Fields.Field[1].size();
    if (numLength != 3 && numLength != 4)
        return false;
    Fields.Kind = numLength == 3 ? 3 : 4;
    if (IsSameDigits(Fields.Field[1])) {
        // No Box or Set prize exists for such a number: always estimate the other classes.
        for (size_t k = 3; k < 7; ++k)
            Fields.Field[k] = "-1";
    }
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
        const std::vector<std::string_view> lines = SplitLines(Bytes);
        const int64_t totalLines = static_cast<int64_t>(lines.size());
        if (observer)
            observer->ImportStarted(totalLines);

        TImportFields fields;
        int64_t lineNo = 0;
        for (std::string_view line : lines) {
            ++lineNo;
            if (SplitImportLine(std::string(line), Format, fields)) {
                const auto& f = fields.Field;
                auto item = std::make_unique<TNumItem>();
                if (!item->SetDataText(history, fields.Kind, f[0], f[1], f[2], f[3], f[4], f[5], f[6])) {
                    Messages().Warning(FormatText(ImportText::BadRecord, Cp932ToUtf8(f[0])));
                    return result;
                }
                TNumList& list = history.ListOfKind(fields.Kind);
                const int before = list.Count();
                TNumItem* stored = item.get();
                const int index = AddToList(std::move(item));
                if (index < 0)
                    return result; // AddToList has shown its warning
                ++(fields.Kind == 3 ? result.Stored3 : result.Stored4);
                const bool replaced = list.Count() == before;
                if (observer && !observer->RecordStored(stored, index, replaced))
                    return result;
                ++result.Counter;
            } else if (!IsBlankOrCommentLine(line)) {
                if (result.Skipped++ == 0)
                    result.FirstSkippedLine = lineNo;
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
    char text[160];
    const auto& m = item.Money;
    if (Format == ifCsv) {
        if (Kind == 3)
            std::snprintf(text, sizeof text, "%d,  %.3d,  %d,  %d,  %d,  %d,  %d", item.Order, item.Fig, m[0],
                          m[1], m[2], m[3], m[4]);
        else
            std::snprintf(text, sizeof text, "%d,  %.4d,  %d,  %d,  %d,  %d", item.Order, item.Fig, m[0],
                          m[1], m[2], m[3]);
        return text;
    }
    std::snprintf(text, sizeof text, Kind == 3 ? "%d  %.3d" : "%d  %.4d", item.Order, item.Fig);
    std::string line = text;
    const int payouts = Kind == 3 ? 5 : 4;
    for (int i = 0; i < payouts; ++i) {
        line += "  ";
        line += item.MoneyText(i);
    }
    return line;
}

bool ExportFile(const THistory& history, int Kind, const std::filesystem::path& FileName, int Format) {
    if (Format != ifCsv && Format != ifTxt)
        return false;
    const int kind = Kind == 3 ? 3 : 4;
    const TNumList& list = history.ListOfKind(kind);
    if (list.Empty())
        return false;

    std::string text;
    text.reserve(static_cast<size_t>(list.Count()) * 64);
    for (int i = 0; i < list.Count(); ++i) {
        text += ExportLine(*list[i], kind, Format);
        text += "\r\n";
    }

    // Written like the history files: a new file beside the old one (beside a link's target) that takes
    // its place only once it is complete on disk, so a full disk or a crash never leaves a cut-off file
    // where the old one was. Only a regular file is replaced, and not one whose permissions forbid it.
    const std::filesystem::path target = FileIO::ResolveLinks(FileName);
    FileIO::TFileStamp stamp;
    int err = FileIO::StampOf(target, stamp);
    if (err == 0 && stamp.Exists && !stamp.Regular) {
        std::error_code ec;
        err = std::filesystem::is_directory(target, ec) ? EISDIR : FileIO::NotRegularFile;
    }
    if (err == 0 && stamp.Exists)
        err = FileIO::CheckReplaceable(target);
    FileIO::TReplacement replacement;
    if (err == 0)
        err = replacement.Begin(FileName);
    if (err == 0)
        err = replacement.Write(text.data(), text.size());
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
