// Loads the member-engine table from engine.xml and the plain rule file enginerule.xml of the
// working folder; the plain rule file is deleted once it has been read.
#pragma once

#include <vector>

#include "core/member_engine.h"

namespace lorvik::collector {

// Number of engines loaded (0 when a file cannot be parsed), or -1 when a record lacks a
// required element. At most kMaxMemberEngines engines; more records are refused with a message.
int InitializeMemberRuleFromText(std::vector<MemberEngine>& list);
// The former database loader: does nothing.
int InitializeMemberRule(std::vector<MemberEngine>& list);
int FreeMallocMemberEngine(std::vector<MemberEngine>& list, int count);

}  // namespace lorvik::collector
