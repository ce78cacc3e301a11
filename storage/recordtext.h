#pragma once
// The text of one record line, written straight into a buffer: the history files' layout and the two
// export layouts share these writers, so a value reads the same in each and costs no formatting call.
//
//   history file  "%d  %d  %d  %d  %d  %d  %d"          Order, Fig, Money[0..4] (Numbers 4: no Mini)
//   ".csv" export "%d,  %.3d,  %d,  %d,  %d,  %d,  %d"  Order, Fig with Kind digits, Money[0..4]
//   ".txt" export "%d  %.3d  %s  %s  %s  %s  %s"         Order, Fig with Kind digits, MoneyText(0..4)

#include "history/history.h"

#include <charconv>
#include <cstddef>
#include <cstdint>

namespace RecordText {

enum class TLayout { DataFile, Csv, Txt };

// The longest line of any layout with its CR LF: seven values of at most 13 characters ("2,147,483,647",
// "-2147483648"), six separators of at most three.
inline constexpr size_t MaxLineLength = 7 * 13 + 6 * 3 + 2;

// "%d".
inline char* PutInt(char* p, int32_t value) {
    return std::to_chars(p, p + 11, value).ptr;
}

// "%.*d": at least width digits (leading zeros), a minus sign before them for a negative value.
inline char* PutZeroPadded(char* p, int32_t value, int width) {
    uint32_t magnitude = static_cast<uint32_t>(value);
    if (value < 0) {
        *p++ = '-';
        magnitude = 0u - magnitude;
    }
    char digits[10];
    char* const end = std::to_chars(digits, digits + 10, magnitude).ptr;
    for (int n = static_cast<int>(end - digits); n < width; ++n)
        *p++ = '0';
    for (const char* d = digits; d != end; ++d)
        *p++ = *d;
    return p;
}

// TNumItem::MoneyText: "***" for an unknown (negative) payout, else the digits with a "," between every
// group of three counted from the right.
inline char* PutMoneyText(char* p, int32_t value) {
    if (value < 0) {
        *p++ = '*';
        *p++ = '*';
        *p++ = '*';
        return p;
    }
    char digits[10];
    const int length = static_cast<int>(std::to_chars(digits, digits + 10, value).ptr - digits);
    for (int i = 0; i < length; ++i) {
        if (i > 0 && (length - i) % 3 == 0)
            *p++ = ',';
        *p++ = digits[i];
    }
    return p;
}

// One record line of Kind (3 or 4) in layout, with CR LF when lineEnd. p must have room for
// MaxLineLength characters. Returns the end of the text written.
inline char* PutLine(char* p, const TNumItem& item, int Kind, TLayout layout, bool lineEnd) {
    const int payouts = Kind == 3 ? 5 : 4;
    const bool comma = layout == TLayout::Csv;
    auto separator = [&p, comma] {
        if (comma)
            *p++ = ',';
        *p++ = ' ';
        *p++ = ' ';
    };
    p = PutInt(p, item.Order);
    separator();
    p = layout == TLayout::DataFile ? PutInt(p, item.Fig) : PutZeroPadded(p, item.Fig, Kind == 3 ? 3 : 4);
    for (int i = 0; i < payouts; ++i) {
        separator();
        const int32_t money = item.Money[static_cast<size_t>(i)];
        p = layout == TLayout::Txt ? PutMoneyText(p, money) : PutInt(p, money);
    }
    if (lineEnd) {
        *p++ = '\r';
        *p++ = '\n';
    }
    return p;
}

} // namespace RecordText
