// Chinese texts of the system are GBK inside the collector. The sources hold them as UTF-8
// literals; GBK() converts one once and keeps it for the life of the process.
#pragma once

#include <string>

#include "platform/encoding.h"

namespace lorvik::collector {

// GBK form of a UTF-8 literal, converted on first use and cached per call site.
#define GBK(utf8Literal)                                                               \
  ([]() -> const std::string& {                                                        \
    static const std::string converted = ::lorvik::platform::utf8_to_gbk(utf8Literal); \
    return converted;                                                                  \
  }())

}  // namespace lorvik::collector
