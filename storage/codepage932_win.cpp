// TCodePage932 over the Windows code page functions, one character at a time (runs of ASCII, which code
// page 932 keeps as they are, are copied whole).
//
// Windows' table of code page 932 and glibc's differ in a few characters; the differences are settled
// here the way glibc converts them, so an import reads the same on every platform:
// - Windows maps the byte 0x80 to U+0080 and U+F8F0..U+F8F3 to the bytes 0xA0, 0xFD, 0xFE, 0xFF; glibc
//   has none of them;
// - glibc also takes nine characters of the JIS standards into their code page 932 look-alikes (the yen
//   sign, the wave dash, ...); Windows would only do that together with its whole best-fit table, which
//   also turns letters and superscript digits into ASCII, so these nine are mapped here.

#include "storage/codepage932.h"

#include <windows.h>

namespace {

constexpr UINT Cp932 = 932;

bool IsAscii(char c) {
    return static_cast<unsigned char>(c) < 0x80;
}

// Length of the code page 932 character at the start of s: a lead byte takes the byte after it.
size_t Cp932CharLength(std::string_view s) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    return (c >= 0x81 && c <= 0x9F) || (c >= 0xE0 && c <= 0xFC) ? 2 : 1;
}

// Length of the UTF-8 sequence that the first byte of s announces (0 for a byte that starts none).
size_t Utf8CharLength(std::string_view s) {
    const unsigned char c = static_cast<unsigned char>(s[0]);
    if (c >= 0xC2 && c <= 0xDF)
        return 2;
    if (c >= 0xE0 && c <= 0xEF)
        return 3;
    if (c >= 0xF0 && c <= 0xF4)
        return 4;
    return 0;
}

// One character of the source code page as UTF-16 (at most a surrogate pair); 0 when it is not one.
int ToWide(UINT codePage, std::string_view ch, wchar_t (&wide)[2]) {
    return ::MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, ch.data(), static_cast<int>(ch.size()), wide,
                                 2);
}

// Appends one UTF-16 character in the target code page; false when that code page lacks it.
bool AppendNarrow(UINT codePage, const wchar_t* wide, int wideLength, std::string& out) {
    char narrow[8];
    BOOL usedDefault = FALSE;
    // Code page 932 is asked for an exact mapping (no best fit, no default character); the UTF-8
    // conversion takes neither flag nor default.
    const bool exact = codePage == Cp932;
    const int n = ::WideCharToMultiByte(codePage, exact ? WC_NO_BEST_FIT_CHARS : 0, wide, wideLength, narrow,
                                        sizeof narrow, nullptr, exact ? &usedDefault : nullptr);
    if (n <= 0 || usedDefault)
        return false;
    out.append(narrow, static_cast<size_t>(n));
    return true;
}

// The characters that only glibc takes into code page 932, and the codes it gives them.
struct TOneWay {
    wchar_t Wide;
    const char* Narrow;
};
constexpr TOneWay OneWayToCp932[] = {
    {L'\u00A2', "\x81\x91"}, // CENT SIGN as FULLWIDTH CENT SIGN
    {L'\u00A3', "\x81\x92"}, // POUND SIGN as FULLWIDTH POUND SIGN
    {L'\u00A5', "\x5C"},     // YEN SIGN as the single-byte yen sign
    {L'\u00AC', "\x81\xCA"}, // NOT SIGN as FULLWIDTH NOT SIGN
    {L'\u2014', "\x81\x5C"}, // EM DASH as HORIZONTAL BAR
    {L'\u2016', "\x81\x61"}, // DOUBLE VERTICAL LINE as PARALLEL TO
    {L'\u203E', "\x7E"},     // OVERLINE as the single-byte overline
    {L'\u2212', "\x81\x7C"}, // MINUS SIGN as FULLWIDTH HYPHEN-MINUS
    {L'\u301C', "\x81\x60"}, // WAVE DASH as FULLWIDTH TILDE
};

// A character that Windows converts and glibc does not.
bool OnlyWindowsHas(const wchar_t* wide, int wideLength) {
    return wideLength == 1 && (wide[0] == L'\u0080' || (wide[0] >= L'\uF8F0' && wide[0] <= L'\uF8F3'));
}

} // namespace

TCodePage932::TCodePage932(TDirection direction) : FDirection(direction) {}

TCodePage932::~TCodePage932() = default;

size_t TCodePage932::ConvertPrefix(std::string_view in, std::string& out) {
    const UINT from = FDirection == FromUtf8 ? CP_UTF8 : Cp932;
    const UINT to = FDirection == FromUtf8 ? Cp932 : CP_UTF8;
    size_t i = 0;
    while (i < in.size()) {
        size_t ascii = i;
        while (ascii < in.size() && IsAscii(in[ascii]))
            ++ascii;
        out.append(in.data() + i, ascii - i);
        i = ascii;
        if (i == in.size())
            break;
        const std::string_view rest = in.substr(i);
        const size_t length = FDirection == FromUtf8 ? Utf8CharLength(rest) : Cp932CharLength(rest);
        if (length == 0 || length > rest.size())
            break; // not a character, or cut off at the end
        wchar_t wide[2];
        const int wideLength = ToWide(from, rest.substr(0, length), wide);
        if (wideLength <= 0 || OnlyWindowsHas(wide, wideLength))
            break;
        if (!AppendNarrow(to, wide, wideLength, out)) {
            const TOneWay* oneWay = nullptr;
            if (to == Cp932 && wideLength == 1)
                for (const TOneWay& m : OneWayToCp932)
                    if (m.Wide == wide[0])
                        oneWay = &m;
            if (oneWay == nullptr)
                break;
            out.append(oneWay->Narrow);
        }
        i += length;
    }
    return i;
}
