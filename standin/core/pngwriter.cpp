/*
 * Builds a PNG in memory from raw pixels. encode() puts a filter byte before each row,
 * zlibStored() wraps the rows as a zlib stream, and chunk() frames header, data and end mark with
 * length and checksum. Two checksums are involved: Adler-32 inside the zlib stream and CRC-32 in
 * each chunk.
 */
#include "pngwriter.h"

#include <array>

namespace standin {

namespace {

void put32(std::string& out, std::uint32_t v)
{
    out.push_back(static_cast<char>(v >> 24));
    out.push_back(static_cast<char>(v >> 16));
    out.push_back(static_cast<char>(v >> 8));
    out.push_back(static_cast<char>(v));
}

// The length counts the data alone, while the CRC covers the type and the data.
void chunk(std::string& out, const char type[4], const std::string& data)
{
    put32(out, static_cast<std::uint32_t>(data.size()));
    std::string typed = std::string(type, 4) + data;
    out += typed;
    put32(out, PngWriter::crc32(reinterpret_cast<const std::uint8_t*>(typed.data()), typed.size()));
}

std::uint32_t adler32(const std::string& data)
{
    std::uint32_t a = 1, b = 0;
    for (unsigned char c : data) {
        a = (a + c) % 65521;
        b = (b + a) % 65521;
    }
    return (b << 16) | a;
}

std::string zlibStored(const std::string& raw)
{
    std::string out = "\x78\x01";
    std::size_t pos = 0;
    // A stored block holds at most 65535 bytes, so longer data is split. The body runs once even
    // for empty data, as the stream needs a final block.
    do {
        std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
        bool last = pos + n == raw.size();
        out.push_back(last ? 1 : 0);
        // The length is followed by its complement, both low byte first: 1040 bytes give 10 04 ef
        // fb.
        out.push_back(static_cast<char>(n & 0xff));
        out.push_back(static_cast<char>(n >> 8));
        out.push_back(static_cast<char>(~n & 0xff));
        out.push_back(static_cast<char>((~n >> 8) & 0xff));
        out.append(raw, pos, n);
        pos += n;
    } while (pos < raw.size());
    put32(out, adler32(raw));
    return out;
}

} // namespace

std::uint32_t PngWriter::crc32(const std::uint8_t* data, std::size_t length, std::uint32_t crc)
{
    static const auto table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xedb88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    // Inverting on entry and exit lets a caller continue a checksum by passing the last result as
    // crc.
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i)
        crc = table[(crc ^ data[i]) & 0xff] ^ (crc >> 8);
    return ~crc;
}

std::string PngWriter::encode(int width, int height, const std::vector<std::uint8_t>& rgba)
{
    std::string raw;
    raw.reserve(static_cast<std::size_t>(height) * (width * 4 + 1));
    for (int y = 0; y < height; ++y) {
        raw.push_back(0); // filter: none
        raw.append(reinterpret_cast<const char*>(rgba.data()) + static_cast<std::size_t>(y) * width * 4,
                   static_cast<std::size_t>(width) * 4);
    }
    std::string header;
    put32(header, static_cast<std::uint32_t>(width));
    put32(header, static_cast<std::uint32_t>(height));
    // The explicit length keeps the zero bytes, at which a plain literal would end.
    header += std::string("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, adaptive filters, no interlace

    std::string out = "\x89PNG\r\n\x1a\n";
    chunk(out, "IHDR", header);
    chunk(out, "IDAT", zlibStored(raw));
    chunk(out, "IEND", {});
    return out;
}

} // namespace standin
