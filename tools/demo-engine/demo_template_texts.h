// The template files of templates/ as compiled into the library: file name (without .txt) -> UTF-8 text.
#pragma once

#include <map>
#include <string>

namespace lorvik::demo {

const std::map<std::string, std::string>& template_texts();

}  // namespace lorvik::demo
