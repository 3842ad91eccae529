#include "report/item_source.h"

#include "core/engine_ids.h"
#include "util/gbk_literals.h"
#include "util/string_helpers.h"
#include "util/text_fields.h"
#include "websiteclassify.h"

namespace lorvik::collector {

namespace {

constexpr int kMicroblogType = 6;
constexpr int kPlainType = 9;
constexpr int kMicroblogWeight = 10;
constexpr int kMicroblogCategory = 1;

void name_microblog(int engineId, ItemSite& site) {
  switch (engineId) {
    case kEngineQQMicroblog:
      site.source = GBK("腾讯微博");
      site.category = 28;
      break;
    case kEngineSinaMicroblog:
    case kEngineSinaMicroblogSaved:  // the same site's list as a browser saves it
    case kEngineSinaMicroblog2020:   // the same site's 2020 layout
      site.source = GBK("新浪微博");
      break;
    case kEngineFixedCookieMicroblog:
      site.source = GBK("凤凰微博");
      break;
    case kEngineSohuMicroblog:
      site.source = GBK("搜狐微博");
      break;
    default:
      break;
  }
}

}  // namespace

ItemSite item_site(const MemberEngine& engine, const std::string& link, const std::string& source) {
  ItemSite site{source, 0, 0};
  if (engine.TYPEID == kMicroblogType) {
    site.weight = kMicroblogWeight;
    site.category = kMicroblogCategory;
    name_microblog(engine.engineId, site);
    if (site.source != source) site.siteName = site.source;
  } else if (engine.TYPEID != kPlainType) {
    std::string name, category, weight;
    websiteanalysis(link, name, category, weight);
    site.siteName = name;
    site.category = decimal_value(category);
    site.weight = decimal_value(weight);
    // A site the link does not name (a portal's channel host, say) is reported by its name. A
    // search engine's redirect link ("…/link?url=…") names the engine, not the article's site:
    // the source the result page gave is kept.
    const bool redirect = ekel_Find(link, "/link?url=", 0) != std::string::npos;
    if (!redirect && !name.empty() && ekel_Find(link, name, 0) == std::string::npos) site.source = name;
  }
  return site;
}

}  // namespace lorvik::collector
