#pragma once
// The two-block arrangement of the overview and history pages: an upper block of headline
// figures and a lower block of further figures or the graph, fitted between the header and
// the tab menu of any screen height.
#include "platform/display/display.h"

namespace mod {

struct Device;
struct Layout;

// Mode 1 keeps the lower block a padding above the tab menu and centres the upper block in
// the room above it, with the divider between them; mode 4 puts the blocks at fixed
// fractions of the content area. Returns the divider added to view, if any.
platform::Image* layOutTwoBlocks(platform::Group* view, platform::Group* upper, platform::Group* lower,
                                 const Layout& layout, const Device& device, int mode = 1, bool divider = true);

} // namespace mod
