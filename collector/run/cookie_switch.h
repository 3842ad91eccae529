// The main loop's cookie switch for the microblog engines that log in: when an engine's page
// counter asks for it, the cookie files are reloaded and the engine gets the next cookie of its list.
#pragma once

#include "core/member_engine.h"

namespace lorvik::collector {

void switch_cookie(MemberEngine& engine);

}  // namespace lorvik::collector
