// One structural tag of a page: its raw text, lower-cased name and end-tag flag.
// Attributes are parsed from the raw text on the first lookup only, because most tags
// are never asked for one.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>

namespace lorvik::shp {

class HtmlTag {
public:
    // Builds the record from the whole tag text, '<' to '>' inclusive.
    explicit HtmlTag(std::string rawText);
    virtual ~HtmlTag() = default;

    // Value of the named attribute (name in lower case), or "none" when the tag has none.
    const std::string& attribute(std::string_view attributeName);

    bool is(std::string_view tagName) const { return name == tagName; }
    bool isStart(std::string_view tagName) const { return !isEnd && name == tagName; }

    std::string raw;
    int32_t length = 0;
    int32_t nameEnd = 0;
    std::string name;
    std::map<std::string, std::string, std::less<>> attributes;
    uint8_t isEnd = 0;

private:
    void parseAttributes();
    bool attributesParsed_ = false;
};

}  // namespace lorvik::shp
