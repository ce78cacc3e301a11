#pragma once
// The system's converter between UTF-8 and code page 932 (Shift-JIS as Windows defines it): glibc's
// iconv on POSIX systems (codepage932_iconv.cpp), MultiByteToWideChar / WideCharToMultiByte on Windows
// (codepage932_win.cpp). It converts whole characters only and stops at the first one it cannot; what to
// put in place of that character is the caller's rule (sjis.cpp).

#include <string>
#include <string_view>

class TCodePage932 {
public:
    enum TDirection { FromUtf8, ToUtf8 };
    // Throws std::runtime_error when the system has no such converter.
    explicit TCodePage932(TDirection direction);
    ~TCodePage932();
    TCodePage932(const TCodePage932&) = delete;
    TCodePage932& operator=(const TCodePage932&) = delete;

    // Converts the longest start of in that is made of convertible characters and appends the result to
    // out. Returns the number of bytes of in converted: in.size() when all of it was, else the offset of
    // the first character that is ill-formed, cut off at the end, or not representable in the target.
    size_t ConvertPrefix(std::string_view in, std::string& out);

private:
    TDirection FDirection;
    void* FHandle = nullptr; // the platform's converter state, if it needs one
};
