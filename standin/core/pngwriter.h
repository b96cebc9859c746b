#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace standin {

// Encodes 8-bit RGBA pixels as PNG. The image data goes into stored (uncompressed) deflate
// blocks: icons are tiny, and this keeps the service free of a compression library.
class PngWriter {
public:
    // rgba holds width * height * 4 bytes, rows top to bottom.
    static std::string encode(int width, int height, const std::vector<std::uint8_t>& rgba);
    static std::uint32_t crc32(const std::uint8_t* data, std::size_t length, std::uint32_t crc = 0);
};

} // namespace standin
