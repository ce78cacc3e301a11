// TCodePage932 over the C library's iconv.

#include "storage/codepage932.h"

#include <cerrno>
#include <iconv.h>
#include <stdexcept>

namespace {
iconv_t Handle(void* p) {
    return static_cast<iconv_t>(p);
}
} // namespace

TCodePage932::TCodePage932(TDirection direction) : FDirection(direction) {
    const char* to = direction == FromUtf8 ? "CP932" : "UTF-8";
    const char* from = direction == FromUtf8 ? "UTF-8" : "CP932";
    iconv_t handle = iconv_open(to, from);
    // iconv_open reports failure as the pointer value -1, not null. Throwing here means the
    // destructor never runs, so it only ever closes a valid handle.
    if (handle == reinterpret_cast<iconv_t>(-1))
        throw std::runtime_error(std::string("iconv cannot convert from ") + from + " to " + to);
    FHandle = handle;
}

TCodePage932::~TCodePage932() {
    iconv_close(Handle(FHandle));
}

size_t TCodePage932::ConvertPrefix(std::string_view in, std::string& out) {
    char buffer[4096];
    // iconv's signature wants a non-const pointer, but it only advances it and leaves the input
    // bytes alone.
    char* inPtr = const_cast<char*>(in.data());
    size_t inLeft = in.size();
    while (inLeft > 0) {
        char* outPtr = buffer;
        size_t outLeft = sizeof buffer;
        const size_t rc = iconv(Handle(FHandle), &inPtr, &inLeft, &outPtr, &outLeft);
        out.append(buffer, static_cast<size_t>(outPtr - buffer));
        // E2BIG only means the buffer filled up: its bytes are already in out, so the loop goes on
        // with an empty one.
        if (rc != static_cast<size_t>(-1) || errno == E2BIG)
            continue;
        // EILSEQ (ill-formed or not convertible) or EINVAL (cut off at the end).
        iconv(Handle(FHandle), nullptr, nullptr, nullptr, nullptr); // back to the initial state
        break;
    }
    // "A" plus two bytes of a three-byte character leaves inLeft at 2, giving 3 - 2 = 1.
    return in.size() - inLeft;
}
