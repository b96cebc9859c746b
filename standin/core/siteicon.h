#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace standin {

// Draws a site's icon: a rounded tile in a colour taken from the domain, with the domain's
// first letter or digit on it.
class SiteIcon {
public:
    struct Colour {
        std::uint8_t r, g, b;
    };
    // size is the side in pixels (at least 8).
    static std::string png(std::string_view domain, int size);
    static Colour colourOf(std::string_view domain);
};

} // namespace standin
