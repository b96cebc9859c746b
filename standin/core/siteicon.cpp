#include "siteicon.h"
#include "figures.h"
#include "pngwriter.h"
#include "prng.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace standin {

namespace {

// 3 x 5 glyphs of the letters and digits, rows top to bottom, '#' set.
const char* glyph(char c)
{
    static const char* const table[36] = {
        ".#.#.#####.##.#", // A
        "##.#.###.#.###.", // B
        ".###..#..#...##", // C
        "##.#.##.##.###.", // D
        "####..##.#..###", // E
        "####..##.#..#..", // F
        ".###..#.##.#.##", // G
        "#.##.#####.##.#", // H
        "###.#..#..#.###", // I
        "..#..#..##.#.#.", // J
        "#.##.###.#.##.#", // K
        "#..#..#..#..###", // L
        "#.########.##.#", // M
        "##.#.##.##.##.#", // N
        ".#.#.##.##.#.#.", // O
        "##.#.###.#..#..", // P
        ".#.#.##.###..##", // Q
        "##.#.###.#.##.#", // R
        ".###...#...###.", // S
        "###.#..#..#..#.", // T
        "#.##.##.##.####", // U
        "#.##.##.##.#.#.", // V
        "#.##.########.#", // W
        "#.##.#.#.#.##.#", // X
        "#.##.#.#..#..#.", // Y
        "###..#.#.#..###", // Z
        "####.##.##.####", // 0
        ".#.##..#..#.###", // 1
        "##...#.#.#..###", // 2
        "##...#.#...###.", // 3
        "#.##.####..#..#", // 4
        "####..##...###.", // 5
        ".###..####.####", // 6
        "###..#.#..#..#.", // 7
        "####.#####.####", // 8
        "####.####..###.", // 9
    };
    // The table runs from a to z, then from 0 to 9, so '0' is at index 26. Capitals find nothing
    // here; the caller passes a character of the canonical, lower-case host.
    unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'a' && u <= 'z')
        return table[u - 'a'];
    if (u >= '0' && u <= '9')
        return table[26 + (u - '0')];
    return nullptr;
}

} // namespace

SiteIcon::Colour SiteIcon::colourOf(std::string_view domain)
{
    Prng rng({"icon", Figures::canonical(domain)});
    // A hue from the hash at fixed saturation and lightness keeps every tile readable.
    double hue = rng.unit() * 6.0;
    double c = 0.55, x = c * (1 - std::fabs(std::fmod(hue, 2.0) - 1)), m = 0.2;
    double r = 0, g = 0, b = 0;
    switch (static_cast<int>(hue)) {
    case 0:
        r = c;
        g = x;
        break;
    case 1:
        r = x;
        g = c;
        break;
    case 2:
        g = c;
        b = x;
        break;
    case 3:
        g = x;
        b = c;
        break;
    case 4:
        r = x;
        b = c;
        break;
    default:
        r = c;
        b = x;
        break;
    }
    auto level = [m](double v) { return static_cast<std::uint8_t>(std::lround((v + m) * 255)); };
    return {level(r), level(g), level(b)};
}

std::string SiteIcon::png(std::string_view domain, int size)
{
    size = std::max(8, size);
    Colour tile = colourOf(domain);
    // Zeroed pixels are transparent, and the corners outside the tile stay that way.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(size) * size * 4, 0);
    auto put = [&](int x, int y, Colour c, std::uint8_t a) {
        std::size_t i = (static_cast<std::size_t>(y) * size + x) * 4;
        pixels[i] = c.r;
        pixels[i + 1] = c.g;
        pixels[i + 2] = c.b;
        pixels[i + 3] = a;
    };
    const double radius = size / 5.0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // Distance from the pixel's centre to the inner square, 0 within it. At size 16 the
            // radius is 3.2: pixel (0,0) is 2.7 away in both directions, 14.58 against 10.24, and
            // stays clear, while (1,0) comes to 10.18 and is painted.
            double dx = std::max({radius - x - 0.5, x + 0.5 - (size - radius), 0.0});
            double dy = std::max({radius - y - 0.5, y + 0.5 - (size - radius), 0.0});
            if (dx * dx + dy * dy <= radius * radius)
                put(x, y, tile, 255);
        }

    std::string canonical = Figures::canonical(domain);
    const char* mark = canonical.empty() ? nullptr : glyph(canonical[0]);
    if (mark) {
        // At size 16 the scale is 2, so the mark covers 6 x 10 pixels from (5,3). Dividing by 6
        // leaves room around the five rows.
        int scale = std::max(1, size / 6);
        int left = (size - 3 * scale) / 2, top = (size - 5 * scale) / 2;
        for (int gy = 0; gy < 5; ++gy)
            for (int gx = 0; gx < 3; ++gx)
                if (mark[gy * 3 + gx] == '#')
                    for (int sy = 0; sy < scale; ++sy)
                        for (int sx = 0; sx < scale; ++sx)
                            put(left + gx * scale + sx, top + gy * scale + sy, {255, 255, 255}, 255);
    }
    return PngWriter::encode(size, size, pixels);
}

} // namespace standin
