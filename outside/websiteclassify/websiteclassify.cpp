// The three exports over one process-wide table (loaded at start, read during output, freed at end).
#include "websiteclassify.h"

#include "link_host.h"
#include "site_table.h"

namespace {

lorvik::websiteclassify::SiteTable& table() {
  static lorvik::websiteclassify::SiteTable instance;
  return instance;
}

}  // namespace

int initwebsiteanalysis(const std::string& tablePath) { return table().load(tablePath) ? 0 : -1; }

int websiteanalysis(const std::string& link, std::string& siteName, std::string& category,
                    std::string& weight) {
  const std::string host = lorvik::websiteclassify::link_host(link);
  if (const lorvik::websiteclassify::SiteEntry* entry = host.empty() ? nullptr : table().find(host)) {
    siteName = entry->name;
    category = entry->category;
    weight = entry->weight;
    return 1;
  }
  siteName = lorvik::websiteclassify::cut_gbk(host, lorvik::websiteclassify::kMaxNameBytes);
  category = "0";
  weight = "0";
  return 0;
}

void freewebsiteanalysis() { table().clear(); }
