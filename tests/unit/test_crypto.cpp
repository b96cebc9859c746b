/*
 * Checks the AES, Base64 and MD5 helpers against known results, round trips and malformed input.
 * The AES and Base64 decoders report failure through an empty optional, so a valid empty result
 * must stay distinct from a refusal.
 */
#include "platform/services/crypto.h"

#include <gtest/gtest.h>

namespace crypto = platform::crypto;

namespace {

const QByteArray kKey = QByteArray::fromHex("2b7e151628aed2a6abf7158809cf4f3c");
const QByteArray kIv = QByteArray::fromHex("000102030405060708090a0b0c0d0e0f");

} // namespace

TEST(Crypto, AesMatchesTheStandardVectorAndPadsAFullBlock)
{
    const QByteArray plain = QByteArray::fromHex("6bc1bee22e409f96e93d7e117393172a");
    const auto cipher = crypto::aesEncrypt(plain, kKey, kIv);
    ASSERT_TRUE(cipher);
    ASSERT_EQ(cipher->size(), 32); // a whole block of padding follows a full block
    EXPECT_EQ(cipher->left(16).toHex(), "7649abac8119b246cee98e9b12e9197d");
}

TEST(Crypto, AesRoundTripsEveryLength)
{
    for (int length : {0, 1, 15, 16, 17, 31, 32, 1000}) {
        const QByteArray plain(length, 'x');
        const auto cipher = crypto::aesEncrypt(plain, kKey, kIv);
        ASSERT_TRUE(cipher) << length;
        // Padding adds 1 to 16 bytes: length 15 gives 16, while 16 gives 32 and 0 gives 16.
        EXPECT_EQ(cipher->size(), (length / 16 + 1) * 16) << length;
        EXPECT_EQ(crypto::aesDecrypt(*cipher, kKey, kIv), plain) << length;
    }
}

TEST(Crypto, AesDecryptRefusesWhatDoesNotCheck)
{
    // The text has 20 bytes, so the cipher has two blocks, the second ending in 12 bytes of
    // padding.
    const QByteArray cipher = *crypto::aesEncrypt("{\"countrycode\":\"US\"}", kKey, kIv);
    QByteArray lastByteFlipped = cipher;
    lastByteFlipped[lastByteFlipped.size() - 1] = char(lastByteFlipped.back() ^ 0x01);
    // Sixteen bytes, a valid key size, so the refusal has to come from the padding check after
    // decryption.
    const QByteArray otherKey = "0123456789abcdef";

    struct Case {
        const char* what;
        QByteArray cipher, key, iv;
    } cases[] = {
        {"empty", QByteArray(), kKey, kIv},
        {"truncated to a partial block", cipher.left(20), kKey, kIv},
        {"one block short of its padding", cipher.left(16), kKey, kIv},
        {"padding damaged", lastByteFlipped, kKey, kIv},
        {"another key", cipher, otherKey, kIv},
        {"key of the wrong size", cipher, kKey.left(15), kIv},
        {"IV of the wrong size", cipher, kKey, kIv + "x"},
    };
    for (const auto& c : cases)
        EXPECT_FALSE(crypto::aesDecrypt(c.cipher, c.key, c.iv)) << c.what;
    EXPECT_FALSE(crypto::aesEncrypt("x", kKey.left(8), kIv));
}

TEST(Crypto, Base64IsStandardWithoutLineBreaks)
{
    struct Case {
        const char* plain;
        const char* encoded;
    } cases[] = {
        {"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo", "Zm9v"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "+/8="},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(crypto::base64Encode(c.plain), c.encoded) << c.plain;
        EXPECT_EQ(crypto::base64Decode(c.encoded), QByteArray(c.plain)) << c.encoded;
    }
    // 500 bytes become 668 characters, well past the 76 at which MIME encoders wrap.
    EXPECT_FALSE(crypto::base64Encode(QByteArray(500, 'a')).contains('\n'));
}

TEST(Crypto, Base64DecodeRejectsGarbage)
{
    // Each text breaks one rule or more, such as a foreign character, a line break inside valid
    // data, the URL-safe alphabet or data after the padding.
    for (const char* text : {"Zm9v!", "Zm9v\nYmFy", "-_8=", "Zg=a", "not base64 at all"})
        EXPECT_FALSE(crypto::base64Decode(text)) << text;
}

TEST(Crypto, Md5Hex)
{
    EXPECT_EQ(crypto::md5Hex(""), "d41d8cd98f00b204e9800998ecf8427e");
    EXPECT_EQ(crypto::md5Hex("abc"), "900150983cd24fb0d6963f7d28e17f72");
}
