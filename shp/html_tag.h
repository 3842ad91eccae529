// One structural tag of a page: its raw text, lower-cased name and end-tag flag.
// Attributes are parsed from the raw text on the first lookup only, because most tags
// are never asked for one. The raw text is normally a view into the document's own copy
// of the page (one allocation fewer per tag); a tag whose text is not a slice of the page
// keeps its own copy. Records are not copied or moved, so the view stays valid.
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
  // The tokenizer's forms, with the lower-case name already read from nameStart on:
  // text kept by the record, or text that lives as long as the record (the page copy).
  HtmlTag(std::string rawText, std::string_view lowerName, size_t nameStart);
  HtmlTag(std::string_view rawInPage, std::string_view lowerName, size_t nameStart);
  virtual ~HtmlTag() = default;
  HtmlTag(const HtmlTag&) = delete;
  HtmlTag& operator=(const HtmlTag&) = delete;

  // Value of the named attribute (name in lower case), or "none" when the tag has none.
  const std::string& attribute(std::string_view attributeName);

  bool is(std::string_view tagName) const { return name == tagName; }
  bool is_start(std::string_view tagName) const { return !isEnd && name == tagName; }

  std::string_view raw;
  int32_t length = 0;
  int32_t nameEnd = 0;
  std::string name;
  std::map<std::string, std::string, std::less<>> attributes;
  uint8_t isEnd = 0;

 private:
  void parse_attributes();
  std::string ownedRaw_;
  bool attributesParsed_ = false;
};

}  // namespace lorvik::shp
