/*
 * Adds up a journal of tickets against the stored draws, keeping actual winnings beside the
 * average a random ticket of the same kind would win. SumTickets filters and checks each ticket,
 * then asks ExpectedTicketWinnings for the average on that ticket's draw.
 */
#include "analysis/ticket_totals.h"

#include "analysis/evaluate.h"
#include "analysis/predict.h"

namespace {

int GameOf(const TTicket& ticket) {
    return ticket.Kind == 3 ? 0 : 1;
}

} // namespace

double ExpectedTicketWinnings(const TTicket& ticket, const TNumItem& draw) {
    const int game = GameOf(ticket);
    const std::string& number = ticket.Number;
    double perUnit = 0;
    switch (ticket.Type) {
    case TTicketType::Straight:
    case TTicketType::Box:
    case TTicketType::Mini: {
        const int type = ticket.Type == TTicketType::Straight ? ptStraight
                         : ticket.Type == TTicketType::Box    ? ptBox
                                                              : ptMini;
        const double won = TicketWinnings(game, type, number, draw);
        // A negative amount marks a payout the draw does not tell; it is passed on as -1 before
        // any multiplication by chance or units.
        if (won < 0)
            return -1;
        perUnit = TicketChance(game, type, number) * won;
        break;
    }
    case TTicketType::Set: {
        // The number itself wins the Set-Straight prize, its other arrangements the Set-Box prize.
        const double straight = PrizeWinnings(game, mSetS, number, draw);
        const double box = PrizeWinnings(game, mSetB, number, draw);
        if (straight < 0 || box < 0)
            return -1;
        const double exact = TicketChance(game, ptStraight, number);
        // The Box chance includes the exact order, so that part is taken out to avoid counting it
        // twice. For 123, six arrangements in 1000 less the exact one leave 5 in 1000.
        const double others = TicketChance(game, ptBox, number) - exact;
        perUnit = exact * straight + others * box;
        break;
    }
    }
    return perUnit * ticket.Units;
}

TTicketTotals SumTickets(const THistory& history, const std::vector<TTicket>& tickets,
                         const TTicketFilter& filter) {
    TTicketTotals totals;
    for (const TTicket& ticket : tickets) {
        if (!TicketInFilter(ticket, filter))
            continue;
        ++totals.Tickets;
        totals.Units += ticket.Units;
        const TNumItem* draw = TicketDraw(history, ticket);
        const TTicketCheck check = CheckTicket(ticket, draw);
        if (check.Status == TTicketStatus::Pending) {
            ++totals.Pending;
            // Pending tickets count in Tickets and Units but not in Cost or winnings, and they
            // never reach the dereference of draw below.
            continue;
        }
        totals.Cost += TicketCost(ticket);
        if (check.Hit())
            ++totals.Hits;
        if (check.Status == TTicketStatus::Hit)
            totals.Won += check.Won;
        else if (check.Status == TTicketStatus::HitUnknown)
            ++totals.UnknownPayouts;
        const double expected = ExpectedTicketWinnings(ticket, *draw);
        // Keeps the -1 for an unknown payout out of the sum, although the ticket's cost is already
        // included.
        if (expected > 0)
            totals.ExpectedWon += expected;
    }
    return totals;
}
