#pragma once
// The source tree's layers, read from its includes: platform/ sees only itself, mod/ sees
// platform/, views/ sees both, and the stand-in sees none of the app. Inside mod/ the data
// service sees no shell, kit, graph or flow, and the kit no shell; only the platform and
// start-up see platform/desktop/. The compiler cannot
// refuse an upward include, because every library exports the source root.
#include <filesystem>
#include <string>
#include <vector>

namespace layercheck {

struct Finding {
    std::string file;   // relative to the root
    int line = 0;       // 0 for a cycle
    std::string detail; // the include and why it is refused, or the cycle's files
};

// Every upward include and every include cycle under root.
std::vector<Finding> check(const std::filesystem::path& root);

} // namespace layercheck
