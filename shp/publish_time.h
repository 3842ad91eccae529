// The publish time of a page: among the dates written in its text, the one nearest to the
// start of the main text. Dates before 1970 and more than a day in the future are not
// publish times.
#pragma once

#include <cstdint>

#include "page_document.h"

namespace lorvik::shp {

// Seconds since 1970 (the date read as local time), or 0 when the page has no usable date.
// Computes the main text first when it has not been computed. Throws std::bad_alloc when
// memory runs out; the document then holds no half-made result.
int32_t publish_time(PageDocument& document);

}  // namespace lorvik::shp
