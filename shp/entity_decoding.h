// Decoding of the few character entities that news pages use in running text.
#pragma once

#include <string>

namespace lorvik::shp {

// Replaces, entity by entity in table order, every occurrence by its GBK replacement.
// A replacement that forms a new entity with the text after it (as "&amp;lt;" does) is
// decoded again by the same or a later entry. Other entities stay as they are.
void decode_entities(std::string& text);

}  // namespace lorvik::shp
