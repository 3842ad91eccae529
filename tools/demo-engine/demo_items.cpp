#include "demo_items.h"

#include <numeric>

#include "demo_hash.h"
#include "demo_templates.h"
#include "util/gbk_literals.h"

namespace lorvik::demo {

namespace {

const char kHex[] = "0123456789abcdef";

std::string to_hex(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size() * 2);
  for (unsigned char c : bytes) {
    out += kHex[c >> 4];
    out += kHex[c & 15];
  }
  return out;
}

int hex_digit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

std::optional<std::string> from_hex(std::string_view hex) {
  if (hex.size() % 2 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < hex.size(); i += 2) {
    int hi = hex_digit(hex[i]);
    int lo = hex_digit(hex[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    out += static_cast<char>(hi * 16 + lo);
  }
  return out;
}

std::optional<int> small_number(std::string_view text) {
  if (text.empty() || text.size() > 6) return std::nullopt;
  int value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
  }
  return value;
}

std::uint64_t key_hash(std::uint64_t seed, const ItemKey& key) {
  return DemoHash(seed).add(key.fullField ? 2 : 1).add(key.page).add(key.index).add(key.query).value();
}

// The top 48 bits of the hash as 12 lower-case hex digits.
std::string hash_text(std::uint64_t h) {
  std::string out(12, '0');
  for (int i = 11; i >= 0; --i) {
    out[i] = kHex[(h >> 16) & 15];
    h >>= 4;
  }
  return out;
}

// Headline pattern and place of item number g of a query: a walk through all pairs with a step
// prime to their number, so the first (titles x places) items of a query all differ.
std::pair<std::size_t, std::size_t> headline_choice(std::uint64_t querySeed, std::uint64_t g) {
  const DemoTemplates& t = templates();
  const std::uint64_t pairs = t.titles.size() * t.places.size();
  std::uint64_t step = pairs > 1 ? 1 + mix64(querySeed) % (pairs - 1) : 1;
  while (std::gcd(step, pairs) != 1) ++step;
  std::uint64_t k = (querySeed % pairs + g * step) % pairs;
  return {k % t.titles.size(), k / t.titles.size()};
}

}  // namespace

std::string url_path_text(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    bool keep = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                c == '-' || c == '_' || c == '~' || c == ':' || c == '/';
    if (keep) {
      out += static_cast<char>(c);
    } else {
      static const char kUpperHex[] = "0123456789ABCDEF";
      out += '%';
      out += kUpperHex[c >> 4];
      out += kUpperHex[c & 15];
    }
  }
  return out;
}

std::string make_token(std::uint64_t seed, const ItemKey& key) {
  return hash_text(key_hash(seed, key)) + "-" + (key.fullField ? "f" : "t") + std::to_string(key.page) + "-" +
         std::to_string(key.index) + "-" + to_hex(key.query);
}

std::optional<ItemKey> parse_token(std::uint64_t seed, const std::string& token) {
  // Four parts separated by "-"; the query part may be empty.
  std::size_t a = token.find('-');
  std::size_t b = a == std::string::npos ? a : token.find('-', a + 1);
  std::size_t c = b == std::string::npos ? b : token.find('-', b + 1);
  if (c == std::string::npos || b - a < 3) return std::nullopt;
  std::string_view view(token);
  std::string_view fieldPage = view.substr(a + 1, b - a - 1);
  if (fieldPage[0] != 't' && fieldPage[0] != 'f') return std::nullopt;
  auto page = small_number(fieldPage.substr(1));
  auto index = small_number(view.substr(b + 1, c - b - 1));
  auto query = from_hex(view.substr(c + 1));
  if (!page || !index || !query || query->size() > kMaxQueryBytes) return std::nullopt;
  ItemKey key{fieldPage[0] == 'f', *page, *index, *query};
  if (view.substr(0, a) != hash_text(key_hash(seed, key))) return std::nullopt;
  return key;
}

DemoItem make_item(const DemoSettings& settings, const ItemKey& key, std::time_t now) {
  const DemoTemplates& t = templates();
  DemoItem item;
  item.key = key;
  item.query = parse_query(key.query);
  item.token = make_token(settings.seed, key);
  const std::uint64_t h = key_hash(settings.seed, key);
  const std::uint64_t g = static_cast<std::uint64_t>(key.page) * settings.itemsPerPage + key.index;
  const std::uint64_t querySeed = DemoHash(settings.seed).add(key.fullField ? 2 : 1).add(key.query).value();

  auto [titleIndex, placeIndex] = headline_choice(querySeed, g);
  item.place = t.places[placeIndex];
  item.source = pick(t.sources, mix64(h ^ 1));
  TemplateFill fill;
  fill.query = joined_words(item.query, GBK("本地民生"));
  fill.place = item.place;
  fill.source = item.source;
  item.title = fill_template(t.titles[titleIndex], fill);
  item.summary = fill_template(pick(t.summaries, mix64(h ^ 2)), fill);

  item.link = "http://" + settings.hostPort;
  if (!item.query.site.empty()) item.link += "/site/" + url_path_text(item.query.site);
  item.link += "/a/" + item.token + ".html";
  item.sameLink = "/same?id=" + item.token;

  // Consecutive items walk through the time forms, so every page shows several of them.
  TimeForm form = static_cast<TimeForm>((g + querySeed % kTimeFormCount) % kTimeFormCount);
  item.time = make_item_time(now, form, mix64(h ^ 3));
  item.clicks = mix64(h ^ 4) % 50000;
  item.replies = mix64(h ^ 5) % 1000;
  std::uint64_t same = mix64(h ^ 6);
  item.sameCount = same % 3 == 0 ? 2 + static_cast<int>((same / 3) % 7) : 1;
  return item;
}

std::vector<DemoItem> result_items(const DemoSettings& settings, const std::string& query, bool fullField,
                                   int page, std::time_t now) {
  std::vector<DemoItem> items;
  if (page < 0 || page >= settings.pages) return items;
  DemoQuery parsed = parse_query(query);
  if (parsed.words.empty() && parsed.site.empty()) return items;  // nothing was asked
  for (int index = 0; index < settings.itemsPerPage; ++index)
    items.push_back(make_item(settings, ItemKey{fullField, page, index, parsed.text}, now));
  return items;
}

std::string repost_source(const DemoItem& item, int row) {
  const DemoTemplates& t = templates();
  if (row == 0) return item.source;
  // Walk the list from the item's own source on, so reposts come from other sites.
  for (std::size_t i = 0; i < t.sources.size(); ++i) {
    if (t.sources[i] == item.source) return t.sources[(i + row) % t.sources.size()];
  }
  return pick(t.sources, row);
}

std::vector<RepostRow> repost_rows(const DemoSettings& settings, const DemoItem& item, std::time_t now) {
  static const char* const kForms[] = {"%Y-%m-%d %H:%M", "%Y-%m-%d %H:%M:%S", "%Y/%m/%d %H:%M:%S",
                                       "%y-%m-%d %H:%M"};
  std::vector<RepostRow> rows;
  for (int row = 1; row <= item.sameCount; ++row) {
    RepostRow r;
    r.link = "http://" + settings.hostPort + "/a/" + item.token + ".html?r=" + std::to_string(row);
    r.source = repost_source(item, row);
    std::time_t instant = std::min(now, item.time.instant + row * 13 * 60);
    r.time.instant = instant - instant % 60;
    r.time.text = format_local(r.time.instant, kForms[row % 4]);
    rows.push_back(std::move(r));
  }
  return rows;
}

}  // namespace lorvik::demo
