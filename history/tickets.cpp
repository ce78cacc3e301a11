/*
 * Validates a lottery ticket, finds the stored draw it belongs to and works out what it won.
 * TicketProblem reports the first rule a ticket breaks, and TicketProblemText turns that into a
 * message. TicketDraw looks the draw up in the history; CheckTicket compares the ticket with it
 * and picks a payout, with a null draw leaving the ticket pending. The name, filter and list-line
 * functions serve listings. Nothing here keeps state between calls, and CheckTicket does not
 * validate, so a ticket should have passed TicketProblem first.
 */
#include "history/tickets.h"

#include <algorithm>
#include <array>
#include <cstdio>

namespace {

struct TTypeNames {
    TTicketType Type;
    const char* Name;
    const char* Caption;
};

constexpr std::array<TTypeNames, 4> TypeNames = {{
    {TTicketType::Straight, "straight", "ｽﾄﾚｰﾄ"},
    {TTicketType::Box, "box", "ﾎﾞｯｸｽ"},
    {TTicketType::Set, "set", "ｾｯﾄ"},
    {TTicketType::Mini, "mini", "ﾐﾆ"},
}};

const TTypeNames& NamesOf(TTicketType type) {
    for (const TTypeNames& names : TypeNames)
        if (names.Type == type)
            return names;
    // Reached only by a value outside the table; a new ticket type without a row would silently be
    // called "straight".
    return TypeNames[0];
}

// True for empty text as well, so TicketProblem tests the length first.
bool AllDigits(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The same digits in any order.
bool SameDigits(std::string a, std::string b) {
    // The parameters are copies, so sorting leaves the caller's strings alone. Repeats count:
    // "121" and "211" both become "112", but "122" does not match them.
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}

} // namespace

const char* TicketTypeName(TTicketType type) {
    return NamesOf(type).Name;
}

bool TicketTypeOfName(std::string_view name, TTicketType& type) {
    for (const TTypeNames& names : TypeNames)
        if (name == names.Name) {
            type = names.Type;
            return true;
        }
    // type keeps its previous value here.
    return false;
}

const char* TicketTypeCaption(TTicketType type) {
    return NamesOf(type).Caption;
}

int TicketDigits(int Kind, TTicketType type) {
    if (type == TTicketType::Mini)
        return 2;
    // Any game other than 3 counts as four digits, which is why TicketProblem checks Kind before
    // asking for the length.
    return Kind == 3 ? 3 : 4;
}

TTicketProblem TicketProblem(const TTicket& ticket) {
    if (ticket.Order < 1)
        return TTicketProblem::Draw;
    if (ticket.Kind != 3 && ticket.Kind != 4)
        return TTicketProblem::Game;
    if (ticket.Type == TTicketType::Mini && ticket.Kind != 3)
        return TTicketProblem::MiniOnNumbers4;
    if (ticket.Number.size() != static_cast<size_t>(TicketDigits(ticket.Kind, ticket.Type)))
        return TTicketProblem::DigitCount;
    if (!AllDigits(ticket.Number))
        return TTicketProblem::NotDigits;
    // Comes after the length and digit checks, so CalcBoxCount is given only a well-formed number;
    // a negative count is taken to mean one repeated digit.
    if ((ticket.Type == TTicketType::Box || ticket.Type == TTicketType::Set) &&
        CalcBoxCount(ticket.Kind, ticket.Number) < 0)
        return TTicketProblem::AllDigitsEqual;
    if (ticket.Units < 1 || ticket.Units > MaxTicketUnits)
        return TTicketProblem::Units;
    return TTicketProblem::None;
}

std::string TicketProblemText(TTicketProblem problem, const TTicket& ticket) {
    switch (problem) {
    case TTicketProblem::None:
        break;
    case TTicketProblem::Draw:
        return "回号は1以上の整数で指定してください";
    case TTicketProblem::Game:
        return "ゲームは3（ﾅﾝﾊﾞｰｽﾞ３）か4（ﾅﾝﾊﾞｰｽﾞ４）で指定してください";
    case TTicketProblem::MiniOnNumbers4:
        return "ﾐﾆはﾅﾝﾊﾞｰｽﾞ３だけにあります";
    case TTicketProblem::DigitCount: {
        const int digits = TicketDigits(ticket.Kind, ticket.Type);
        char text[160];
        if (ticket.Type == TTicketType::Mini)
            std::snprintf(text, sizeof text, "ﾐﾆの番号は下2桁の%d桁で指定してください", digits);
        else
            std::snprintf(text, sizeof text, "%sの番号は%d桁で指定してください",
                          ticket.Kind == 3 ? "ﾅﾝﾊﾞｰｽﾞ３" : "ﾅﾝﾊﾞｰｽﾞ４", digits);
        return text;
    }
    case TTicketProblem::NotDigits:
        return "番号は数字（0-9）だけで指定してください";
    case TTicketProblem::AllDigitsEqual:
        return std::string("数字がすべて同じ番号（") + ticket.Number + "）の" +
               TicketTypeCaption(ticket.Type) + "は販売されていません";
    case TTicketProblem::Units:
        // The limit is written out in the text, so it must change together with MaxTicketUnits.
        return "口数は1から9999までで指定してください";
    }
    return std::string();
}

const TNumItem* TicketDraw(const THistory& history, const TTicket& ticket) {
    const TNumList& list = history.ListOfKind(ticket.Kind);
    if (list.InDrawOrder()) {
        const int i = list.SearchOrder(ticket.Order);
        // The index counts as a find only if it lies inside the list and the record there has
        // exactly this draw number.
        return i < list.Count() && list[i]->Order == ticket.Order ? list[i] : nullptr;
    }
    // A list loaded from a file out of order: the newest record of the draw number, as the prediction
    // looks draws up.
    for (int i = list.Count() - 1; i >= 0; --i)
        if (list[i]->Order == ticket.Order)
            return list[i];
    return nullptr;
}

TTicketCheck CheckTicket(const TTicket& ticket, const TNumItem* draw) {
    TTicketCheck check;
    if (draw == nullptr)
        return check;
    check.Fig = draw->Fig;
    check.Status = TTicketStatus::Miss;
    char text[8];
    // Fig is an integer without leading zeros: 7 becomes "007" for Numbers 3 and "0007" for
    // Numbers 4, to compare with the ticket's text.
    std::snprintf(text, sizeof text, "%0*d", ticket.Kind == 3 ? 3 : 4, static_cast<int>(draw->Fig));
    const std::string winning = text;
    switch (ticket.Type) {
    case TTicketType::Straight:
        if (ticket.Number == winning)
            check.Prize = mStraight;
        break;
    case TTicketType::Box:
        if (SameDigits(ticket.Number, winning))
            check.Prize = mBox;
        break;
    case TTicketType::Set:
        // The exact match must be tested first, since an identical number also has the same digits
        // and would get the Set-Box payout.
        if (ticket.Number == winning)
            check.Prize = mSetS;
        else if (SameDigits(ticket.Number, winning))
            check.Prize = mSetB;
        break;
    case TTicketType::Mini:
        // For a winning number of 371 the ticket must read "71".
        if (winning.size() >= 2 && ticket.Number == winning.substr(winning.size() - 2))
            check.Prize = mMini;
        break;
    }
    // Prize is still -1 on a miss and must not reach the Money index below.
    if (check.Prize < 0)
        return check;
    const int32_t payout = draw->Money[static_cast<size_t>(check.Prize)];
    if (payout < 0) {
        check.Status = TTicketStatus::HitUnknown;
    } else {
        check.Status = TTicketStatus::Hit;
        // Widened before multiplying: a payout of 300000 times 9999 units is 2999700000, too large
        // for 32 bits.
        check.Won = static_cast<int64_t>(payout) * ticket.Units;
    }
    return check;
}

const char* TicketStatusName(TTicketStatus status) {
    switch (status) {
    case TTicketStatus::Hit:
        return "hit";
    case TTicketStatus::Miss:
        return "miss";
    case TTicketStatus::HitUnknown:
        return "unknown";
    case TTicketStatus::Pending:
        break;
    }
    return "pending";
}

bool TicketInFilter(const TTicket& ticket, const TTicketFilter& filter) {
    // The tests combine, and both bounds are inclusive: from 100 to 200 keeps draws 100 and 200,
    // while a start above the end keeps none.
    if ((filter.Kind == 3 || filter.Kind == 4) && ticket.Kind != filter.Kind)
        return false;
    if (filter.HasFrom && ticket.Order < filter.FromOrder)
        return false;
    if (filter.HasTo && ticket.Order > filter.ToOrder)
        return false;
    return true;
}

std::string TicketListLine(const TTicket& ticket, const TTicketCheck& check, char separator) {
    const std::string sep(1, separator);
    // With a comma, two pending Numbers 3 Box units on 371 in draw 6000 give
    // "6000,3,box,371,2,400,pending,0".
    return std::to_string(ticket.Order) + sep + std::to_string(ticket.Kind) + sep +
           TicketTypeName(ticket.Type) + sep + ticket.Number + sep + std::to_string(ticket.Units) + sep +
           std::to_string(TicketCost(ticket)) + sep + TicketStatusName(check.Status) + sep +
           std::to_string(check.Won);
}
