// libFuzzer target for the import reader. The first byte picks the layout (".wtd", ".csv", ".txt"); the
// rest is the file's contents, Shift-JIS or UTF-8. Besides the sanitizers it checks what must hold after
// any import: each list in ascending draw number without duplicates, every record of the right game, and
// the text helpers keeping their promises on every line.

#include "storage/importexport.h"
#include "support/silent_messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void Check(bool condition) {
    if (!condition)
        std::abort();
}

void CheckList(const TNumList& list, int kind) {
    for (int i = 0; i < list.Count(); ++i) {
        const TNumItem* item = list[i];
        Check(item->Owner == &list);
        Check(item->Fig >= 0 && item->Fig <= (kind == 3 ? 999 : 9999));
        if (i > 0)
            Check(list[i - 1]->Order < item->Order);
    }
}

void CheckHelpers(std::string_view line) {
    std::string a(line);
    SpacesFromFullWidth(a);
    Check(a.size() == line.size());
    std::string b = a;
    TrimWide(b);
    std::string c = b;
    TrimWide(c);
    Check(b == c); // no full-width space is left, so trimming once is enough
    std::string digits;
    std::string d(line);
    ReadFullWidthDigits(d, digits);
    Check(digits.empty() || digits.size() == 3 || digits.size() == 4);
    std::string w(line);
    NormalizeWtdLine(w);
    (void)IsSameDigits(w);
    (void)Cp932ToUtf8(line);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSilentMessages silent;
    static TScopedMessages scope(silent);
    if (size == 0)
        return 0;
    const int format = data[0] % 3;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    THistory history;
    const TImportResult r = ImportBytes(history, bytes, format);
    CheckList(history.NumList3, 3);
    CheckList(history.NumList4, 4);
    Check(r.Counter <= r.Stored3 + r.Stored4);
    Check(history.NumList3.Count() <= r.Stored3 && history.NumList4.Count() <= r.Stored4);

    // The line reader and the helpers on each line on their own.
    size_t start = 0;
    for (size_t i = 0; i <= bytes.size(); ++i) {
        if (i == bytes.size() || bytes[i] == '\n') {
            const std::string_view line = bytes.substr(start, i - start);
            TImportFields fields;
            if (SplitImportLine(std::string(line), format, fields)) {
                Check(fields.Kind == 3 || fields.Kind == 4);
                Check(fields.Field[1].size() == static_cast<size_t>(fields.Kind));
                Check(!fields.Field[0].empty());
            }
            CheckHelpers(line);
            start = i + 1;
        }
    }
    return 0;
}
