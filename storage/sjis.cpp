// Shift-JIS (code page 932) text helpers of the import, and the conversions between UTF-8 and code
// page 932.
//
// Character boundaries follow the lead-byte rule: a lead byte together with the byte after it is one
// character; a lead byte that is the last byte of the text is a character of its own. No helper reads
// past the end of its text, whatever the bytes.

#include "storage/importexport.h"

#include "storage/codepage932.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace {

using uchar = unsigned char;

constexpr uchar FullWidthSpace1 = 0x81, FullWidthSpace2 = 0x40;
// "０" is 0x82 0x4F, "９" is 0x82 0x58.
constexpr uchar FullWidthDigitLead = 0x82, FullWidthDigit0 = 0x4F, FullWidthDigit9 = 0x58;
// "〓", the substitute for a character that cannot be shown.
constexpr char Cp932Substitute[] = "\x81\xAC";
// U+FFFD in UTF-8.
constexpr char Utf8Substitute[] = "\xEF\xBF\xBD";

// Length of the character starting at i (i < s.size()).
size_t CharLength(std::string_view s, size_t i) {
    return IsLeadByte(static_cast<uchar>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

bool IsFullWidthSpaceAt(std::string_view s, size_t i) {
    return i + 1 < s.size() && static_cast<uchar>(s[i]) == FullWidthSpace1 &&
           static_cast<uchar>(s[i + 1]) == FullWidthSpace2;
}

// Number of leading bytes TrimLeftWide removes.
size_t TrimLeftCount(std::string_view s) {
    size_t i = 0;
    while (i < s.size() && static_cast<uchar>(s[i]) <= 32)
        ++i;
    while (IsFullWidthSpaceAt(s, i))
        i += 2;
    return i;
}

// Length TrimRightWide leaves. Walks forward so that a trail byte is never taken for a character.
size_t TrimRightLength(std::string_view s) {
    // End of the last character that is not a blank or control character.
    size_t endA = 0;
    for (size_t i = 0; i < s.size();) {
        const size_t len = CharLength(s, i);
        if (len == 2 || static_cast<uchar>(s[i]) > 32)
            endA = i + len;
        i += len;
    }
    // Within that, the end of the last character that is not a full-width space.
    size_t endB = 0;
    for (size_t i = 0; i < endA;) {
        const size_t len = CharLength(s, i);
        if (!(len == 2 && IsFullWidthSpaceAt(s, i)))
            endB = i + len;
        i += len;
    }
    return endB;
}

// Length of a well-formed UTF-8 sequence at the start of s (1..4), or 0 when it is not one.
size_t Utf8SequenceLength(std::string_view s) {
    if (s.empty())
        return 0;
    const uchar c = static_cast<uchar>(s[0]);
    if (c < 0x80)
        return 1;
    size_t len;
    uchar lo = 0x80, hi = 0xBF; // allowed range of the second byte
    if (c >= 0xC2 && c <= 0xDF) {
        len = 2;
    } else if (c >= 0xE0 && c <= 0xEF) {
        len = 3;
        if (c == 0xE0)
            lo = 0xA0; // no overlong forms
        else if (c == 0xED)
            hi = 0x9F; // no surrogates
    } else if (c >= 0xF0 && c <= 0xF4) {
        len = 4;
        if (c == 0xF0)
            lo = 0x90;
        else if (c == 0xF4)
            hi = 0x8F; // nothing above U+10FFFF
    } else {
        return 0;
    }
    if (s.size() < len)
        return 0;
    const uchar c1 = static_cast<uchar>(s[1]);
    if (c1 < lo || c1 > hi)
        return 0;
    for (size_t k = 2; k < len; ++k) {
        const uchar ck = static_cast<uchar>(s[k]);
        if (ck < 0x80 || ck > 0xBF)
            return 0;
    }
    return len;
}

// Converts in with converter; in place of a character it cannot convert, appends substitute and skips
// skipLength(rest) bytes (at least one).
template <class Skip>
std::string Convert(TCodePage932& converter, std::string_view in, std::string_view substitute,
                    Skip skipLength) {
    std::string out;
    out.reserve(in.size() + in.size() / 4 + 16);
    size_t done = 0;
    while (done < in.size()) {
        done += converter.ConvertPrefix(in.substr(done), out);
        if (done == in.size())
            break;
        out.append(substitute);
        const std::string_view rest = in.substr(done);
        done += std::min(rest.size(), std::max<size_t>(1, skipLength(rest)));
    }
    return out;
}

} // namespace

void SpacesFromFullWidth(std::string& Line) {
    for (size_t i = 0; i < Line.size();) {
        if (IsFullWidthSpaceAt(Line, i)) {
            Line[i] = ' ';
            Line[i + 1] = ' ';
            i += 2;
        } else {
            i += CharLength(Line, i);
        }
    }
}

void TrimLeftWide(std::string& Text) {
    Text.erase(0, TrimLeftCount(Text));
}

void TrimRightWide(std::string& Text) {
    Text.resize(TrimRightLength(Text));
}

std::string_view TrimLeftWideView(std::string_view Text) {
    return Text.substr(TrimLeftCount(Text));
}

std::string_view TrimRightWideView(std::string_view Text) {
    return Text.substr(0, TrimRightLength(Text));
}

void TrimWide(std::string& Text) {
    TrimLeftWide(Text);
    TrimRightWide(Text);
}

bool IsSameDigits(std::string_view NumText) {
    if (NumText.size() == 3)
        return NumText[0] == NumText[1] && NumText[1] == NumText[2];
    if (NumText.size() < 4)
        return false;
    return NumText[0] == NumText[1] && NumText[1] == NumText[2] && NumText[2] == NumText[3];
}

void ReadFullWidthDigits(std::string& Line, std::string& Digits) {
    Digits.clear();
    size_t i = 0;
    while (i + 1 < Line.size() && static_cast<uchar>(Line[i]) == FullWidthDigitLead &&
           static_cast<uchar>(Line[i + 1]) >= FullWidthDigit0 &&
           static_cast<uchar>(Line[i + 1]) <= FullWidthDigit9) {
        Digits.push_back(static_cast<char>('0' + (static_cast<uchar>(Line[i + 1]) - FullWidthDigit0)));
        i += 2;
    }
    Line.erase(0, i);
    if (Digits.size() != 3 && Digits.size() != 4)
        Digits.clear();
}

void NormalizeWtdLine(std::string& Line) {
    if (Line.empty())
        return;
    TrimWide(Line);
    if (Line.empty())
        return;
    const size_t close = Line.find(')');
    if (Line[0] != '(' || close == std::string::npos) {
        Line.clear();
        return;
    }
    std::string number = Line.substr(1, close - 1);
    number.push_back(' ');
    std::string rest = Line.substr(close + 1);

    // Drop the single-byte text before the first double-byte character (a date, for instance). Every
    // byte that is not a lead byte is a character of its own, so the first lead byte met starts one.
    size_t first = 0;
    while (first < rest.size() && !IsLeadByte(static_cast<uchar>(rest[first])))
        ++first;
    if (first == rest.size()) {
        Line.clear();
        return;
    }
    rest.erase(0, first);

    std::string digits;
    ReadFullWidthDigits(rest, digits);
    if (digits.empty()) {
        Line.clear();
        return;
    }
    number += digits;
    number.push_back(' ');
    TrimLeftWide(rest);

    if (IsSameDigits(digits)) {
        // A number of equal digits keeps only its Straight field; the other payouts are estimated.
        const size_t blank = rest.find(' ');
        if (blank == std::string::npos) {
            Line.clear();
            return;
        }
        Line = number + rest.substr(0, blank);
    } else {
        Line = number + rest;
    }
}

bool LooksLikeUtf8(std::string_view Bytes) {
    if (Bytes.starts_with("\xEF\xBB\xBF"))
        return true;
    bool multiByte = false;
    for (size_t i = 0; i < Bytes.size();) {
        if (static_cast<uchar>(Bytes[i]) < 0x80) {
            // Runs of ASCII eight bytes at a time.
            uint64_t word;
            while (i + 8 <= Bytes.size() &&
                   (std::memcpy(&word, Bytes.data() + i, 8), (word & 0x8080808080808080u) == 0))
                i += 8;
            if (i < Bytes.size() && static_cast<uchar>(Bytes[i]) < 0x80)
                ++i;
            continue;
        }
        const size_t len = Utf8SequenceLength(Bytes.substr(i));
        if (len == 0)
            return false;
        multiByte = true;
        i += len;
    }
    return multiByte;
}

std::string Utf8ToCp932(std::string_view Utf8) {
    if (Utf8.starts_with("\xEF\xBB\xBF"))
        Utf8.remove_prefix(3);
    TCodePage932 converter(TCodePage932::FromUtf8);
    // A well-formed character that code page 932 lacks is skipped whole; an ill-formed sequence with the
    // continuation bytes that follow its first byte (at most three).
    return Convert(converter, Utf8, Cp932Substitute, [](std::string_view rest) {
        if (const size_t len = Utf8SequenceLength(rest))
            return len;
        size_t len = 1;
        while (len < rest.size() && len < 4 && (static_cast<uchar>(rest[len]) & 0xC0) == 0x80)
            ++len;
        return len;
    });
}

std::string Cp932ToUtf8(std::string_view Cp932) {
    TCodePage932 converter(TCodePage932::ToUtf8);
    return Convert(converter, Cp932, Utf8Substitute, [](std::string_view) { return size_t{1}; });
}
