// GBK text to UTF-8 without a converter call per text: every GBK character maps to one code
// point, so a table of all two-byte codes, filled once from the system converter itself, gives
// the same answers at a fraction of the cost (file names, stored fields and console lines are
// converted by the thousand in a run).
#pragma once

#include <string>
#include <string_view>

namespace lorvik::platform {

// Appends the UTF-8 form of gbk to out when every byte of gbk is ASCII or part of a character
// the table holds; returns false otherwise, leaving out as it was, so the caller can take the
// converter's own path (which decides what malformed bytes become). charset is the converter's
// name for GBK ("CP936" or "GBK"), the one the table is filled from.
bool append_gbk_as_utf8(const char* charset, std::string_view gbk, std::string& out);

}  // namespace lorvik::platform
