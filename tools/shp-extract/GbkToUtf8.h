// GBK text to UTF-8 for the terminal. Bytes that are not valid GBK become '?'.
#pragma once

#include <string>
#include <string_view>

std::string gbkToUtf8(std::string_view gbk);
