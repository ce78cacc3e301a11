#pragma once
// The tickets the user bought, and how each did against the stored draw of its game.
//
// A ticket names a draw, a game, a kind of bet, a number and how many units (口数) were bought. It is
// checked against the draw of its game with that draw number when the history holds it:
// - Straight: the same number wins units x the Straight payout;
// - Box: the same digits in any order win units x the Box payout;
// - Set: the same number wins units x the Set-Straight payout, else the same digits units x the Set-Box
//   payout;
// - Mini (Numbers 3 only): the same last two digits win units x the Mini payout.
// A draw that is not stored yet leaves the ticket pending; a hit whose payout is unknown (-1) is a hit of
// unknown amount.

#include "history/history.h"

#include <cstdint>
#include <string>
#include <string_view>

// What one unit costs, in yen; a Set unit too (half of it on the Straight, half on the Box).
inline constexpr int32_t TicketUnitPrice = 200;
inline constexpr int32_t MaxTicketUnits = 9999;

enum class TTicketType { Straight, Box, Set, Mini };

struct TTicket {
    int32_t Order = 0; // the draw number
    int Kind = 3;      // the game: 3 (Numbers 3) or 4 (Numbers 4)
    TTicketType Type = TTicketType::Straight;
    std::string Number; // Kind digits (two for Mini), leading zeros kept
    int32_t Units = 1;  // 口数

    bool operator==(const TTicket&) const = default;
};

// What 200 yen x units comes to.
inline int64_t TicketCost(const TTicket& ticket) {
    return static_cast<int64_t>(TicketUnitPrice) * ticket.Units;
}

// "straight", "box", "set", "mini": the names of the journal file and of numlark-cli.
const char* TicketTypeName(TTicketType type);
// The type of one of those names; false for any other text.
bool TicketTypeOfName(std::string_view name, TTicketType& type);
// "ｽﾄﾚｰﾄ", "ﾎﾞｯｸｽ", "ｾｯﾄ", "ﾐﾆ": the captions of the program.
const char* TicketTypeCaption(TTicketType type);
// How many digits the number of a ticket has: 2 for Mini, else the digits of the game.
int TicketDigits(int Kind, TTicketType type);

// Why a ticket cannot be bought.
enum class TTicketProblem {
    None,
    Draw,           // the draw number is below 1
    Game,           // the game is neither 3 nor 4
    MiniOnNumbers4, // Mini exists for Numbers 3 only
    DigitCount,     // the number has not TicketDigits digits
    NotDigits,      // the number holds something other than the digits 0-9
    AllDigitsEqual, // Box and Set are not sold for a number of one digit repeated (777)
    Units,          // the units are not 1-9999
};

// The first problem of a ticket, None when it can be bought.
TTicketProblem TicketProblem(const TTicket& ticket);
// The message of a problem, for the user.
std::string TicketProblemText(TTicketProblem problem, const TTicket& ticket);

enum class TTicketStatus {
    Pending,    // the draw is not stored yet
    Miss,       // はずれ
    Hit,        // 当選, Won holds the winnings
    HitUnknown, // 当選, but the payout of the prize is not known
};

struct TTicketCheck {
    TTicketStatus Status = TTicketStatus::Pending;
    int Prize = -1;   // the payout index (TMoneyIndex) of the prize that was hit, -1 for none
    int64_t Won = 0;  // units x the payout for a Hit, else 0
    int32_t Fig = -1; // the winning number of the draw, -1 while pending
    bool Hit() const { return Status == TTicketStatus::Hit || Status == TTicketStatus::HitUnknown; }
};

// The stored draw of the ticket's game with the ticket's draw number, or null when there is none.
const TNumItem* TicketDraw(const THistory& history, const TTicket& ticket);
// Checks a ticket against a draw of its game (Pending when draw is null).
TTicketCheck CheckTicket(const TTicket& ticket, const TNumItem* draw);
// Checks a ticket against the stored draw of its game.
inline TTicketCheck CheckTicket(const THistory& history, const TTicket& ticket) {
    return CheckTicket(ticket, TicketDraw(history, ticket));
}

// "hit", "miss", "pending" or "unknown" (a hit of unknown amount): the status names of numlark-cli.
const char* TicketStatusName(TTicketStatus status);

// Which tickets a list or a total covers.
struct TTicketFilter {
    int Kind = 0;          // 3 or 4 for one game, anything else for both
    int32_t FromOrder = 0; // draws from FromOrder ...
    int32_t ToOrder = 0;   // ... to ToOrder, both included
    bool HasFrom = false;  // without FromOrder: from the first draw
    bool HasTo = false;    // without ToOrder: to the last
    bool operator==(const TTicketFilter&) const = default;
};

bool TicketInFilter(const TTicket& ticket, const TTicketFilter& filter);

// One line of a ticket list: draw, game, type, number, units, cost, status and won (0 unless a hit of
// known amount), separated by separator.
std::string TicketListLine(const TTicket& ticket, const TTicketCheck& check, char separator);
