// How one field of a result item is found in an item segment: the engine's begin and end
// texts (or the built-in ones of title searches on engines 1, 3 and 4), the per-engine
// position adjustments, and the clean-up of the value found.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/member_engine.h"

namespace lorvik::collector {

struct FieldRuleTexts {
  std::string_view begin;
  std::string_view end;
};

// Text that starts every item of the engine's pages.
std::string_view item_separator(const MemberEngine& engine, int searchField);

// Begin and end text of field rule `field` (empty texts when the engine has no such rule).
FieldRuleTexts field_rule_texts(const MemberEngine& engine, int searchField, int field);

// The raw value between the begin text (with the engine's position adjustments) and the next
// end text after it, as a view into segment; nullopt when either text is not found.
std::optional<std::string_view> find_field_value(int engineId, int field, std::string_view segment,
                                                 FieldRuleTexts texts);

// The attribute tail dropped (below), tags removed, then every "&nbsp;" and "&quot;"; runs of
// white space become one blank and the ends are trimmed, so values read as the page shows them.
std::string clean_field_value(std::string_view raw);

// A value whose begin text ended inside a tag ("<h3 class=\"vr-title" before
// "  \">Title") starts with the rest of that tag: the text up to the first '>' when no '<' comes
// before it and the tag part ends in a quote. Other values are returned whole.
std::string_view without_attribute_tail(std::string_view raw);

// Runs of blanks, tabs and line ends as one blank, none at either end.
std::string collapsed_white_space(std::string_view text);

}  // namespace lorvik::collector
