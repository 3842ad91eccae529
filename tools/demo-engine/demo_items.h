// The result items of the demo engine: what every item of a query's result pages says, derived
// from the seed, the query, the search field, the page and the item's place on the page.
#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "demo_query.h"
#include "demo_times.h"

namespace lorvik::demo {

// What pages are generated from (texts GBK).
struct DemoSettings {
  std::uint64_t seed = 1;
  int pages = 4;                             // result pages per query; page numbers 0 .. pages-1 carry items
  int itemsPerPage = 10;                     // items on each of them
  std::string bodyOnlyWord;                  // put into every article body, never into titles or summaries
  std::string hostPort = "127.0.0.1:18765";  // host and port written into links
};

// Which item: the token in the item's links encodes it, so article and repost pages need no state.
struct ItemKey {
  bool fullField = false;  // field=full rather than field=title
  int page = 0;
  int index = 0;      // place on the page
  std::string query;  // GBK query text (cut like parse_query does)
};

// "<12 hex digits of the seeded hash>-<t|f><page>-<index>-<query bytes in hex>".
std::string make_token(std::uint64_t seed, const ItemKey& key);
// The key of a token made with the same seed; nullopt for a malformed token or another seed's.
std::optional<ItemKey> parse_token(std::uint64_t seed, const std::string& token);

struct DemoItem {
  ItemKey key;
  DemoQuery query;
  std::string token;
  std::string link;     // http://host:port[/site/<site>]/a/<token>.html
  std::string title;    // carries the query words
  std::string summary;  // carries the query words, never the body-only word
  std::string source;
  std::string place;
  ItemTime time;
  std::uint64_t clicks = 0;
  std::uint64_t replies = 0;
  int sameCount = 1;     // 1, or 2..8 for about a third of the items
  std::string sameLink;  // /same?id=<token>, relative to the engine's address
};

DemoItem make_item(const DemoSettings& settings, const ItemKey& key, std::time_t now);

// The items of one result page: empty for a page number outside 0 .. pages-1 and for a query
// without words and site.
std::vector<DemoItem> result_items(const DemoSettings& settings, const std::string& query, bool fullField,
                                   int page, std::time_t now);

// One repost of an item, as listed by /same.
struct RepostRow {
  std::string link;  // http://host:port/a/<token>.html?r=<row>
  std::string source;
  ItemTime time;  // a little after the item's own time, never in the future
};

// sameCount rows, the item's own story reposted by other sites.
std::vector<RepostRow> repost_rows(const DemoSettings& settings, const DemoItem& item, std::time_t now);

// Source of repost row r of an item (r = 0: the item's own source).
std::string repost_source(const DemoItem& item, int row);

// Text as it may stand in a URL path: letters, digits and . - _ ~ : / kept, every other byte %XX.
std::string url_path_text(const std::string& text);

}  // namespace lorvik::demo
