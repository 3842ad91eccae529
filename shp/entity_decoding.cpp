#include "entity_decoding.h"

#include <array>
#include <cstring>
#include <string_view>

namespace lorvik::shp {

namespace {

struct Entity {
  std::string_view name;
  std::string_view replacement;  // GBK
};

// The order matters: "&amp;" comes before "&lt;" so that "&amp;lt;" ends as "<", and
// "&nbsp;" before its form without the semicolon.
const std::array<Entity, 14>& entity_table() {
  static const std::array<Entity, 14> table = {{
      {"&quot;", "\""},
      {"&amp;", "&"},
      {"&lt;", "<"},
      {"&gt;", ">"},
      {"&nbsp;", " "},
      {"&yen;", "\xA3\xA4"},  // ￥
      {"&nbsp", " "},
      {"&middot;", "\xA1\xA4"},  // ·
      {"&ldquo;", "\xA1\xB0"},   // “
      {"&rdquo;", "\xA1\xB1"},   // ”
      {"&#160;", " "},
      {"&#183;", "\xA1\xA4"},  // ·
      {"&#62;", ">"},
      {"&#60;", "<"},
  }};
  return table;
}

// One pass of one entity over text, in place. The replacement is never longer than the
// entity, so it is written back into the unread input just before the read position and
// read again: exactly what searching again from the start would find, in linear time.
void replace_all(std::string& text, const Entity& entity) {
  if (text.find(entity.name) == std::string::npos) return;
  char* data = text.data();
  const size_t size = text.size();
  size_t read = 0;
  size_t write = 0;
  while (read < size) {
    if (data[read] == '&' && size - read >= entity.name.size() &&
        std::memcmp(data + read, entity.name.data(), entity.name.size()) == 0) {
      read += entity.name.size() - entity.replacement.size();
      std::memcpy(data + read, entity.replacement.data(), entity.replacement.size());
      if (entity.replacement != "&") {
        // No replacement but "&" can start another entity: copy it straight away.
        std::memmove(data + write, data + read, entity.replacement.size());
        write += entity.replacement.size();
        read += entity.replacement.size();
      }
      continue;
    }
    data[write++] = data[read++];
  }
  text.resize(write);
}

}  // namespace

void decode_entities(std::string& text) {
  if (text.find('&') == std::string::npos) return;
  for (const Entity& entity : entity_table()) replace_all(text, entity);
}

}  // namespace lorvik::shp
