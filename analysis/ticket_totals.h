#pragma once
// The balance of a journal of tickets: what they cost and won on the stored draws, and what random tickets
// of the same kinds would have won on those draws by the chance rules of the evaluation.
//
// Random tickets of the same kinds: a ticket's number is taken as a uniformly random winning number
// would meet it. A Straight, Box or Mini ticket is the evaluation's ticket of that kind (its chance
// times what it would win from the draw's stored payout, TicketChance and PrizeWinnings). A Set ticket
// is a Straight ticket at the Set-Straight payout plus a Box ticket at the Set-Box payout for the other
// arrangements of its digits. A ticket whose draw says nothing of its prize (an unknown payout, a draw of
// one digit repeated for Box and Set) adds its cost but no winnings, as in the evaluation.

#include "history/tickets.h"

#include <cstdint>
#include <vector>

// What random tickets of the ticket's kind would win on average on the draw (all units), -1 when the
// draw's payouts do not tell.
double ExpectedTicketWinnings(const TTicket& ticket, const TNumItem& draw);

struct TTicketTotals {
    int64_t Tickets = 0;        // tickets covered
    int64_t Units = 0;          // their units
    int64_t Pending = 0;        // tickets whose draw is not stored yet
    int64_t Cost = 0;           // 200 x the units of the tickets whose draw is stored
    int64_t Hits = 0;           // hits, those of unknown amount included
    int64_t Won = 0;            // winnings of the hits of known amount
    int64_t UnknownPayouts = 0; // hits of unknown amount
    double ExpectedWon = 0;     // what random tickets of the same kinds would have won

    int64_t Balance() const { return Won - Cost; }
    // Won / Cost and ExpectedWon / Cost; 0 when nothing was bought on a stored draw.
    double Return() const { return Cost > 0 ? static_cast<double>(Won) / static_cast<double>(Cost) : 0.0; }
    double ExpectedReturn() const { return Cost > 0 ? ExpectedWon / static_cast<double>(Cost) : 0.0; }
};

// The totals of the tickets that pass the filter, checked against the stored draws.
TTicketTotals SumTickets(const THistory& history, const std::vector<TTicket>& tickets,
                         const TTicketFilter& filter = {});
