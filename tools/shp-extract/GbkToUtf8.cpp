/*
 * Converts GBK text to UTF-8 through iconv in chunks, putting '?' for bytes it cannot convert
 * instead of failing.
 */
#include "GbkToUtf8.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>

namespace {

class IconvHandle {
public:
    IconvHandle() : handle_(iconv_open("UTF-8", "GBK")) {
        if (handle_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv: GBK to UTF-8 not available");
    }
    ~IconvHandle() { iconv_close(handle_); }
    IconvHandle(const IconvHandle&) = delete;
    IconvHandle& operator=(const IconvHandle&) = delete;
    iconv_t get() const { return handle_; }

private:
    iconv_t handle_;
};

}  // namespace

std::string gbkToUtf8(std::string_view gbk) {
    IconvHandle converter;
    std::string out;
    // A two-byte GBK character mostly becomes three bytes in UTF-8, hence the factor 3/2.
    out.reserve(gbk.size() * 3 / 2 + 16);
    std::string chunk(4096, '\0');
    auto* in = const_cast<char*>(gbk.data());
    size_t inLeft = gbk.size();
    while (inLeft > 0) {
        char* outPtr = chunk.data();
        size_t outLeft = chunk.size();
        const size_t result = iconv(converter.get(), &in, &inLeft, &outPtr, &outLeft);
        out.append(chunk.data(), chunk.size() - outLeft);
        if (result != static_cast<size_t>(-1)) break;
        // The chunk was full: iconv has moved in and inLeft past what it converted, so the next
        // round goes on from there.
        if (errno == E2BIG) continue;
        // An invalid or cut-off sequence: show one '?' and go on after its first byte.
        out.push_back('?');
        // Stepping one byte guarantees progress; a lone lead byte at the end gives one '?' and
        // ends the loop.
        ++in;
        --inLeft;
    }
    return out;
}
