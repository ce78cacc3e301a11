// libFuzzer target for the history-file reader: the first byte picks the game (even: Numbers 3, odd:
// Numbers 4), the rest is the contents of Data3.lkd / Data4.lkd. Every record read must be of the
// game's range; a reader that stops early keeps what it read before.

#include "storage/datafiles.h"
#include "support/silent_messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSilentMessages silent;
    static TScopedMessages scope(silent);
    if (size == 0)
        return 0;
    const int kind = data[0] % 2 == 0 ? 3 : 4;
    const std::string_view bytes(reinterpret_cast<const char*>(data + 1), size - 1);

    THistory history;
    ParseDataFile(history, kind, bytes);
    const TNumList& list = history.ListOfKind(kind);
    if (!history.ListOfKind(kind == 3 ? 4 : 3).Empty())
        std::abort();
    for (int i = 0; i < list.Count(); ++i) {
        const TNumItem* item = list[i];
        if (item->Owner != &list || item->Fig < 0 || item->Fig > (kind == 3 ? 999 : 9999))
            std::abort();
    }
    // What the reader took in, written out and read again, gives the same records, and the file the
    // program writes never looks flawed.
    std::string text;
    FormatDataFile(list, kind, text);
    THistory again;
    TReadFlaw flaw = TReadFlaw::None;
    if (ParseDataFile(again, kind, text, &flaw) != TParseResult::Complete || flaw != TReadFlaw::None ||
        again.ListOfKind(kind).Count() != list.Count())
        std::abort();
    for (int i = 0; i < list.Count(); ++i) {
        const TNumItem* a = list[i];
        const TNumItem* b = again.ListOfKind(kind)[i];
        if (a->Order != b->Order || a->Fig != b->Fig || a->Money != b->Money)
            std::abort();
    }
    return 0;
}
