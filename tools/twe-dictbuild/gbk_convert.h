// UTF-8 to GBK conversion of the source lists (glibc iconv).
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace lorvik::dictbuild {

// The GBK form of a UTF-8 text, or nothing when a character has no GBK form.
std::optional<std::string> utf8_to_gbk(std::string_view utf8);

}  // namespace lorvik::dictbuild
