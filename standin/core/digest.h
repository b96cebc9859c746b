#pragma once

#include <string>
#include <string_view>

namespace standin {

// Hash helpers over OpenSSL. Hex output is lowercase.
class Digest {
public:
    static std::string md5Hex(std::string_view data);
    static std::string sha256Hex(std::string_view data);
    // Random letters and digits from the system's secure source.
    static std::string randomToken(std::size_t length);
};

} // namespace standin
