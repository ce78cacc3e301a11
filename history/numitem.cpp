/*
 * Turns the values or texts of a draw into a filled record, formats its fields for display and
 * stores it in the history list of its game. Both ways of filling end in the same estimate: when a
 * dependent payout is negative, the digit pattern gives the number of arrangements, and the
 * payouts are derived from that number and the Straight. Filling also sets Owner, which AddToList
 * follows to find the list, so a record has to be filled before it is stored. Text input passes
 * through ParseInt32, which writes its result only on success.
 */
#include "history/history.h"
#include "history/messages.h"

#include <algorithm>
#include <cstdio>
#include <new>

bool ParseInt32(std::string_view text, int32_t& value) {
    const char* p = text.data();
    const char* const last = p + text.size();
    if (p == last)
        return false;
    bool negative = false;
    if (*p == '+' || *p == '-') {
        negative = *p == '-';
        ++p;
    }
    if (p == last)
        return false;
    // The magnitude wide, so that -2147483648 converts and anything beyond 32 bits is refused; past
    // 2^32 it only has to stay too large.
    uint64_t magnitude = 0;
    for (; p != last; ++p) {
        // Characters below '0' wrap round to large unsigned values, so the single comparison with
        // 9 refuses them as well as those above '9'.
        const unsigned d = static_cast<unsigned char>(*p) - static_cast<unsigned>('0');
        if (d > 9)
            return false;
        if (magnitude <= 0xFFFFFFFFu)
            magnitude = magnitude * 10 + d;
    }
    const uint64_t limit = negative ? 2147483648ULL : 2147483647ULL;
    if (magnitude > limit)
        return false;
    // Negated in 64 bits, since the magnitude 2147483648 has no positive int32_t to negate.
    value =
        negative ? static_cast<int32_t>(-static_cast<int64_t>(magnitude)) : static_cast<int32_t>(magnitude);
    return true;
}

int CalcBoxCount(int Kind, std::string_view NumText) {
    const int n = Kind == 3 ? 3 : 4;
    if (static_cast<int>(NumText.size()) < n)
        return 0;
    int counts[10] = {};
    for (int i = 0; i < n; ++i) {
        const char c = NumText[static_cast<size_t>(i)];
        if (c < '0' || c > '9')
            return 0;
        ++counts[c - '0'];
    }
    // With the largest counts in front, two numbers describe the pattern: 1123 gives m1 = 2, m2 =
    // 1 and 4!/2! = 12 arrangements, 1122 gives m1 = m2 = 2 and 4!/(2!*2!) = 6.
    std::sort(counts, counts + 10, [](int a, int b) { return a > b; });
    const int m1 = counts[0], m2 = counts[1];
    if (n == 3) {
        switch (m1) {
        case 1:
            return 6;
        case 2:
            return 3;
        case 3:
            return -1;
        default:
            return 0;
        }
    }
    switch (m1) {
    case 1:
        return 24;
    case 2:
        return m2 == 2 ? 6 : 12;
    case 3:
        return 4;
    case 4:
        return -1;
    default:
        return 0;
    }
}

namespace {
// Rounds down to whole hundreds; the operands are never negative here.
int32_t RoundDown100(int64_t x) {
    return static_cast<int32_t>((x / 100) * 100);
}
} // namespace

bool EstimateMoney(int Kind, std::string_view NumText, int32_t Straight, int32_t& Box, int32_t& SetS,
                   int32_t& SetB, int32_t& Mini) {
    // Tested before the digits, so an unknown Straight succeeds whatever NumText holds.
    if (Straight < 0) {
        Box = SetS = SetB = Mini = -1;
        return true;
    }
    const int n = CalcBoxCount(Kind, NumText);
    if (n == 0)
        return false;
    if (n < 0) {
        // Equal digits have no other arrangement to pay for. The payouts become 0 and not -1, so
        // they count as known afterwards; the Mini is still estimated below.
        Box = SetS = SetB = 0;
    } else {
        // Sums in 64 bits: a Straight near the 32-bit limit plus its Box must not overflow.
        const int64_t straight = Straight;
        // Each step uses the rounded Box. For 123 with a Straight of 98700: 98700 / 6 = 16450
        // gives Box 16400, (98700 + 16400) / 2 = 57550 gives Set-Straight 57500, and Set-Box is
        // 8200. The Mini below is 9870 cut to 9800.
        Box = RoundDown100(straight / n);
        SetS = RoundDown100((straight + Box) / 2);
        SetB = RoundDown100(static_cast<int64_t>(Box) / 2);
    }
    Mini = Kind == 3 ? RoundDown100(static_cast<int64_t>(Straight) / 10) : -1;
    return true;
}

namespace {
// Estimates the payouts when any of the dependent ones is unknown (the Mini only counts for Numbers 3).
void EstimateIfUnknown(TNumItem& item, int Kind, std::string_view text) {
    auto& m = item.Money;
    const bool unknown = m[mBox] < 0 || m[mSetS] < 0 || m[mSetB] < 0 || (Kind == 3 && m[mMini] < 0);
    if (!unknown)
        return;
    int32_t mini = m[mMini];
    // One gap recomputes all dependent payouts, so a known Box is overwritten when only the
    // Set-Box is missing.
    EstimateMoney(Kind, text, m[mStraight], m[mBox], m[mSetS], m[mSetB], mini);
    if (Kind == 3)
        m[mMini] = mini;
}
} // namespace

bool TNumItem::SetData(THistory& history, int Kind, int32_t order, int32_t fig,
                       const std::array<int32_t, 5>& money) {
    const int kind = Kind == 3 ? 3 : 4;
    const int32_t limit = kind == 3 ? 999 : 9999;
    // Refused before the first assignment, which is what leaves the record unchanged.
    if (fig < 0 || fig > limit)
        return false;
    Owner = &history.ListOfKind(kind);
    Order = order;
    Fig = fig;
    // The digits of the winning number with exactly Kind digits, leading zeros kept, each computed on its
    // own (this runs for every record of a history file).
    const int32_t top = kind == 3 ? fig / 100 : fig / 1000;
    const int32_t second = kind == 3 ? fig / 10 % 10 : fig / 100 % 10;
    const int32_t third = kind == 3 ? fig % 10 : fig / 10 % 10;
    Digit[1] = top;
    Digit[2] = second;
    Digit[3] = third;
    Digit[4] = kind == 3 ? -1 : fig % 10;
    for (int i = 0; i < 4; ++i)
        Money[static_cast<size_t>(i)] = money[static_cast<size_t>(i)];
    Money[mMini] = kind == 3 ? money[mMini] : -1;
    // The same condition as in EstimateIfUnknown, tested here so that the text is built only when
    // needed. The two must stay in step: a gap missed here is never estimated.
    if (Money[mBox] < 0 || Money[mSetS] < 0 || Money[mSetB] < 0 || (kind == 3 && Money[mMini] < 0)) {
        const char text[4] = {static_cast<char>('0' + Digit[1]), static_cast<char>('0' + Digit[2]),
                              static_cast<char>('0' + Digit[3]),
                              static_cast<char>('0' + (kind == 3 ? 0 : Digit[4]))};
        EstimateIfUnknown(*this, kind, std::string_view(text, static_cast<size_t>(kind)));
    }
    return true;
}

bool TNumItem::SetDataText(THistory& history, int Kind, std::string_view OrderStr, std::string_view NumStr,
                           std::string_view StraightStr, std::string_view BoxStr, std::string_view SetSStr,
                           std::string_view SetBStr, std::string_view MiniStr) {
    const int kind = Kind == 3 ? 3 : 4;
    Owner = &history.ListOfKind(kind);
    // The digit loop below indexes NumStr up to kind - 1 and relies on this length.
    if (static_cast<int>(NumStr.size()) != kind)
        return false;
    if (!ParseInt32(OrderStr, Order) || !ParseInt32(NumStr, Fig))
        return false;
    for (int i = 1; i <= kind; ++i) {
        // Each character converted alone: only a decimal digit converts.
        const char c = NumStr[static_cast<size_t>(i - 1)];
        // Catches a sign that ParseInt32 accepted: "+12" has three characters and converts to 12,
        // but is no winning number.
        if (c < '0' || c > '9')
            return false;
        Digit[static_cast<size_t>(i)] = c - '0';
    }
    if (kind == 3)
        Digit[4] = -1;
    const std::string_view texts[4] = {StraightStr, BoxStr, SetSStr, SetBStr};
    // A payout text of "-1" converts and leads to the estimate; an empty text fails the whole
    // record.
    for (int i = 0; i < 4; ++i)
        if (!ParseInt32(texts[i], Money[static_cast<size_t>(i)]))
            return false;
    if (kind == 3) {
        if (!ParseInt32(MiniStr, Money[mMini]))
            return false;
    } else {
        Money[mMini] = -1;
    }
    EstimateIfUnknown(*this, kind, NumStr);
    return true;
}

std::string TNumItem::OrderText() const {
    return "第" + std::to_string(Order) + "回";
}

std::string TNumItem::FigText(int Kind) const {
    char text[16];
    // The precision pads with zeros: 7 becomes "007" or "0007".
    std::snprintf(text, sizeof text, Kind == 3 ? "%.3d" : "%.4d", static_cast<int>(Fig));
    return text;
}

std::string TNumItem::MoneyText(int i) const {
    const int32_t value = Money[static_cast<size_t>(i)];
    if (value < 0)
        return "***";
    const std::string digits = std::to_string(value);
    const size_t len = digits.size();
    std::string out;
    out.reserve(len + len / 3);
    // The leading group has one to three digits, never none, so no comma comes first: 1234567
    // starts with "1", 123456 with "123".
    size_t first = len % 3 == 0 ? 3 : len % 3;
    out.append(digits, 0, first);
    for (size_t pos = first; pos < len; pos += 3) {
        out.push_back(',');
        out.append(digits, pos, 3);
    }
    return out;
}

int TNumItem::Kind() const {
    return Owner ? Owner->Kind() : 4;
}

int AddToList(std::unique_ptr<TNumItem> item) {
    // Taken before the record is moved away; item must not be null and its Owner must be set.
    TNumList& list = *item->Owner;
    try {
        if (list.Empty() || list.Last()->Order < item->Order) {
            list.Add(std::move(item));
            return list.Count() - 1;
        }
        // The first record whose draw number is not smaller; there is one, since the last record's is not.
        const int i = list.SearchOrder(item->Order);
        // In a list of draws 10, 12, 14, draw 12 replaces index 1, while draw 13 finds index 2 and
        // goes in before 14.
        if (list[i]->Order == item->Order)
            list.Replace(i, std::move(item));
        else
            list.Insert(i, std::move(item));
        return i;
    } catch (const std::bad_alloc&) {
        // The list is unchanged here, and the record went with the parameter that owned it.
        Messages().Warning(HistoryText::OutOfMemory);
        return -1;
    }
}
