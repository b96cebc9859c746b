/*
 * Turns OpenSSL digests into hex text and draws random tokens. Both hash methods share one helper
 * that hashes in a single call and spells each byte as two digits, high half first; tokens are
 * built letter by letter from single random bytes.
 */
#include "digest.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

namespace standin {

namespace {

std::string hexOf(const unsigned char* bytes, unsigned int length)
{
    static const char digits[] = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0xf]);
    }
    return out;
}

std::string digestHex(const EVP_MD* md, std::string_view data)
{
    unsigned char out[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    // A failed digest comes back as an empty string, which no successful hash can be.
    if (EVP_Digest(data.data(), data.size(), out, &length, md, nullptr) != 1)
        return {};
    return hexOf(out, length);
}

} // namespace

std::string Digest::md5Hex(std::string_view data)
{
    return digestHex(EVP_md5(), data);
}

std::string Digest::sha256Hex(std::string_view data)
{
    return digestHex(EVP_sha256(), data);
}

std::string Digest::randomToken(std::size_t length)
{
    static const char alphabet[] = "abcdefghijkmnpqrstuvwxyzABCDEFGHJKLMNPQRSTUVWXYZ23456789";
    constexpr unsigned alphabetSize = sizeof(alphabet) - 1;
    std::string out;
    while (out.size() < length) {
        unsigned char byte = 0;
        if (RAND_bytes(&byte, 1) != 1)
            continue;
        // Rejecting the top of the byte range keeps every letter equally likely.
        if (byte >= 256 - 256 % alphabetSize)
            continue;
        // With 56 letters, bytes 0 to 223 get here and each letter owns exactly four of them; byte
        // 60 gives index 4, "e".
        out.push_back(alphabet[byte % alphabetSize]);
    }
    return out;
}

} // namespace standin
