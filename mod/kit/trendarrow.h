#pragma once
// The trend arrow: up or down by the call's "trend" extra (1 or -1), with its "per" text
// beside it, both half transparent; nothing for any other trend.
#include "platform/display/display.h"

namespace mod {

class CallRecord;

// small: at 0.7 of the size, for the comparison layout. Inserted into parent when given.
platform::Group* trendArrow(const CallRecord& record, double x, double y, platform::Group* parent, bool small = false);

} // namespace mod
