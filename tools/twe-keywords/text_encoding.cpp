/*
 * Checks bytes for UTF-8 structure, converts text through iconv with '?' for what cannot be
 * converted, and reads the character set of the user's locale. The functions share no data, but
 * TerminalEncoding changes the locale of the whole process.
 */
#include "text_encoding.h"

#include <iconv.h>
#include <langinfo.h>

#include <cerrno>
#include <clocale>
#include <string>
#include <vector>

namespace twekeywords {

bool IsValidUtf8(std::string_view bytes) {
    size_t i = 0;
    while (i < bytes.size()) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        size_t extra = 0;
        if (c < 0x80) extra = 0;
        else if (c >= 0xC2 && c <= 0xDF) extra = 1;
        else if (c >= 0xE0 && c <= 0xEF) extra = 2;
        else if (c >= 0xF0 && c <= 0xF4) extra = 3;
        else return false;
        // A character cut off by the end is refused before its missing bytes are read: for the two
        // bytes E4 B8, extra is 2 and 0 + 2 >= 2.
        if (i + extra >= bytes.size() && extra > 0) return false;
        for (size_t k = 1; k <= extra; ++k) {
            if ((static_cast<unsigned char>(bytes[i + k]) & 0xC0) != 0x80) return false;
        }
        i += extra + 1;
    }
    return true;
}

std::string Convert(std::string_view bytes, const char* from, const char* to) {
    iconv_t cd = iconv_open(to, from);
    // A pair of encodings that iconv does not support gives the input back unconverted.
    if (cd == reinterpret_cast<iconv_t>(-1)) return std::string(bytes);
    std::string out;
    std::vector<char> buffer(4096);
    char* src = const_cast<char*>(bytes.data());
    size_t srcLeft = bytes.size();
    while (srcLeft > 0) {
        char* dst = buffer.data();
        size_t dstLeft = buffer.size();
        const size_t rc = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
        out.append(buffer.data(), buffer.size() - dstLeft);
        if (rc == static_cast<size_t>(-1)) {
            // A full buffer loses nothing: its bytes are already in out and src has advanced, so
            // the next round resumes there.
            if (errno == E2BIG) continue;
            // A character the target cannot hold, or a broken sequence: one '?' per byte skipped.
            out.push_back('?');
            ++src;
            --srcLeft;
        }
    }
    iconv_close(cd);
    return out;
}

std::string TerminalEncoding() {
    // nl_langinfo reports the current locale, which is "C" until this call adopts the
    // environment's.
    std::setlocale(LC_ALL, "");
    const std::string codeset = nl_langinfo(CODESET);
    if (codeset.empty() || codeset == "ANSI_X3.4-1968" || codeset == "ASCII") return "UTF-8";
    return codeset;
}

}  // namespace twekeywords
