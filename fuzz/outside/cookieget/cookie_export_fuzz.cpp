// A cookie export (any bytes) read and turned into the header of one site and the cookie file.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "cookie_export.h"
#include "cookie_files.h"

using namespace lorvik::cookieget;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<ExportedCookie> cookies;
  std::string problem;
  ReadCookieExport(std::string_view(reinterpret_cast<const char*>(data), size), cookies, problem);
  const std::string header = CookieHeaderFor(cookies, "weibo.com", 1700000000);
  CookieRecordsXml({header});
  return 0;
}
