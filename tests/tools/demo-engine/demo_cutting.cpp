/*
 * Cuts a GBK result page into items and each item into field values, using the separator and
 * begin/end texts that the engine's XML files define. Those texts are read once, on the first
 * call, converted to GBK to match the page bytes, and kept in a static that later calls share. The
 * cutting then walks from separator to separator and looks up each begin/end pair inside one
 * segment.
 */
#include "file_bytes.h"
#include "demo_cutting.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "program_folder.h"
#include "util/string_helpers.h"

namespace lorvik::demo {

using namespace lorvik::collector;

using namespace lorvik::test;

namespace {

std::string read_source_file(const std::string& relative) {
  std::string text;
  if (!test::read_bytes(std::string(LORVIK_SOURCE_DIR) + "/" + relative, text))
    throw std::runtime_error("cannot read " + relative);
  return text;
}

// &amp; is replaced last so that text is unescaped once only: "&amp;lt;" ends as "&lt;", not as
// "<".
std::string unescape_xml(std::string text) {
  text = nli_replace_with_string(text, "&lt;", "<");
  text = nli_replace_with_string(text, "&gt;", ">");
  text = nli_replace_with_string(text, "&quot;", "\"");
  return nli_replace_with_string(text, "&amp;", "&");
}

// Every text between <name> and </name>, in order.
std::vector<std::string> element_texts(const std::string& xml, const std::string& name) {
  std::vector<std::string> texts;
  const std::string open = "<" + name + ">", close = "</" + name + ">";
  for (std::size_t pos = xml.find(open); pos != std::string::npos; pos = xml.find(open, pos)) {
    pos += open.size();
    std::size_t end = xml.find(close, pos);
    texts.push_back(unescape_xml(xml.substr(pos, end - pos)));
  }
  return texts;
}

}  // namespace

const EngineTags& demo_engine_tags() {
  static const EngineTags tags = [] {
    EngineTags t;
    t.separator = test::gbk(element_texts(read_source_file("data/engine.xml"), "CYCLETAG").at(0));
    const std::string rules = read_source_file("data/enginerule.xml");
    std::vector<std::string> begins = element_texts(rules, "BEGINTAG");
    std::vector<std::string> ends = element_texts(rules, "ENDTAG");
    // Begin and end texts are paired by their order in the file. A begin text without a partner
    // makes at() throw rather than shift the pairs.
    for (std::size_t i = 0; i < begins.size(); ++i)
      t.fields.emplace_back(test::gbk(begins[i]), test::gbk(ends.at(i)));
    return t;
  }();
  return tags;
}

std::vector<std::vector<std::string>> cut_items(const std::string& page) {
  const EngineTags& tags = demo_engine_tags();
  std::vector<std::vector<std::string>> items;
  std::size_t start = ekel_Find(page, tags.separator);
  while (start != std::string::npos) {
    std::size_t after = start + tags.separator.size();
    std::size_t next = ekel_Find(std::string_view(page).substr(after), tags.separator);
    // The search ran on a view that starts at after, so its result is made an offset into the page
    // again. npos stays as it is, because adding to it would wrap round to a small offset.
    if (next != std::string::npos) next += after;
    std::string segment = page.substr(start, next == std::string::npos ? std::string::npos : next - start);
    std::vector<std::string> fields;
    for (const auto& [begin, end] : tags.fields) {
      std::string value;
      std::size_t p = ekel_Find(segment, begin);
      if (p != std::string::npos) {
        std::size_t from = p + begin.size();
        std::size_t e = ekel_Find(std::string_view(segment).substr(from), end);
        if (e != std::string::npos) {
          value = HtmToTxt(segment.substr(from, e));
          value = nli_replace_with_string(value, "&nbsp;", "");
          value = nli_replace_with_string(value, "&quot;", "");
        }
      }
      // A field that was not found is pushed as an empty string, which keeps the positions in line
      // with the Field enum.
      fields.push_back(value);
    }
    items.push_back(fields);
    start = next;
  }
  return items;
}

}  // namespace lorvik::demo
