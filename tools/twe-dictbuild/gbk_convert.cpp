/*
 * Converts text through a single iconv descriptor, opened on first use and kept until the program
 * ends; a failed conversion gives an empty optional, whereas failing to open the descriptor
 * throws.
 */
#include "gbk_convert.h"

#include <iconv.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace lorvik::dictbuild {

namespace {
// One conversion descriptor for the whole run; the builder is single-threaded.
class Converter {
 public:
  Converter() : cd_(iconv_open("GBK", "UTF-8")) {
    if (cd_ == reinterpret_cast<iconv_t>(-1)) throw std::runtime_error("iconv cannot convert UTF-8 to GBK");
  }
  ~Converter() { iconv_close(cd_); }
  Converter(const Converter&) = delete;
  Converter& operator=(const Converter&) = delete;

  std::optional<std::string> convert(std::string_view in) {
    // A call without buffers returns the descriptor to its initial state, so a conversion that
    // stopped midway leaves nothing behind for the next.
    iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    std::vector<char> out(in.size() * 2 + 8);
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    if (iconv(cd_, &src, &srcLeft, &dst, &dstLeft) == static_cast<size_t>(-1)) return std::nullopt;
    return std::string(out.data(), out.size() - dstLeft);
  }

 private:
  iconv_t cd_;
};
}  // namespace

std::optional<std::string> utf8_to_gbk(std::string_view utf8) {
  static Converter converter;
  return converter.convert(utf8);
}

}  // namespace lorvik::dictbuild
