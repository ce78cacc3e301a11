// libFuzzer target for the purchase journal's reader: the input is the contents of Tickets.csv. Every
// ticket taken can be bought, and written back and read again it is the same ticket; a file without a
// bad line names none.

#include "storage/ticketfile.h"
#include "support/silent_messages.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static TSilentMessages silent;
    static TScopedMessages scope(silent);
    const TTicketFileRead read = ParseTicketFile(std::string_view(reinterpret_cast<const char*>(data), size));
    for (const TTicket& ticket : read.Tickets)
        if (TicketProblem(ticket) != TTicketProblem::None)
            std::abort();
    if (read.Complete() != (read.FirstBadLine == 0) || (read.BadLines > 0 && read.Problem.empty()))
        std::abort();
    const TTicketFileRead again = ParseTicketFile(FormatTicketFile(read.Tickets));
    if (!again.Complete() || again.Tickets != read.Tickets)
        std::abort();
    return 0;
}
