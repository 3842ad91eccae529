// Source, site category and site weight of a reported item: microblog engines name their
// microblog, other engines (but the demo type 9) ask the site classifier.
#pragma once

#include <string>

#include "core/member_engine.h"

namespace lorvik::collector {

struct ItemSite {
  std::string source;
  int category = 0;
  int weight = 0;
  std::string siteName;  // the classifier's or the microblog's name; empty when neither names it
};

// The item's source (field 3) with its category and weight as the engine type decides them.
ItemSite item_site(const MemberEngine& engine, const std::string& link, const std::string& source);

}  // namespace lorvik::collector
