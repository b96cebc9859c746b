/*
 * Both cipher directions run through one helper over OpenSSL's EVP interface, with a context made
 * for each call, so no cipher state passes from one call to the next. A failed step gives an empty
 * optional rather than partial output. Base64 and MD5 are thin wrappers over Qt. The preload runs
 * on a thread kept in a function-local static, and the cipher calls do not wait for it.
 */
#include "platform/services/crypto.h"

#include <QCryptographicHash>
#include <openssl/evp.h>

#include <memory>
#include <thread>

namespace platform::crypto {

namespace {

constexpr int kBlock = 16;

// The values go straight to EVP_CipherInit_ex, where 1 encrypts and 0 decrypts.
enum class Direction { Decrypt = 0, Encrypt = 1 };

std::optional<QByteArray> aes(Direction direction, const QByteArray& in, const QByteArray& key, const QByteArray& iv)
{
    if (key.size() != kBlock || iv.size() != kBlock)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> ctx(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!ctx)
        return std::nullopt;
    const auto* k = reinterpret_cast<const unsigned char*>(key.constData());
    const auto* v = reinterpret_cast<const unsigned char*>(iv.constData());
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, k, v, int(direction)) != 1)
        return std::nullopt;

    // Padding adds 1 to 16 bytes, so one spare block is enough: 5 bytes of plaintext become 16,
    // and 16 become 32.
    QByteArray out(in.size() + kBlock, Qt::Uninitialized);
    auto* o = reinterpret_cast<unsigned char*>(out.data());
    int written = 0;
    int tail = 0;
    if (EVP_CipherUpdate(ctx.get(), o, &written, reinterpret_cast<const unsigned char*>(in.constData()), int(in.size()))
        != 1)
        return std::nullopt;
    // The final step checks the padding and rejects a partial last block.
    if (EVP_CipherFinal_ex(ctx.get(), o + written, &tail) != 1)
        return std::nullopt;
    out.truncate(written + tail);
    return out;
}

struct CipherLoader {
    std::thread thread;
    ~CipherLoader()
    {
        // Destroying a thread that is still joinable would terminate the program.
        if (thread.joinable())
            thread.join();
    }
};

} // namespace

void loadCipherAhead()
{
    static CipherLoader loader;
    // A finished thread stays joinable until it is joined, so later calls start no second one.
    if (!loader.thread.joinable())
        loader.thread = std::thread([] { EVP_CIPHER_free(EVP_CIPHER_fetch(nullptr, "AES-128-CBC", nullptr)); });
}

std::optional<QByteArray> aesEncrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv)
{
    return aes(Direction::Encrypt, plain, key, iv);
}

std::optional<QByteArray> aesDecrypt(const QByteArray& cipher, const QByteArray& key, const QByteArray& iv)
{
    // Even an empty plaintext encrypts to one full block, so an empty ciphertext cannot be
    // genuine.
    if (cipher.isEmpty() || cipher.size() % kBlock != 0)
        return std::nullopt;
    return aes(Direction::Decrypt, cipher, key, iv);
}

QByteArray base64Encode(const QByteArray& bytes)
{
    return bytes.toBase64();
}

std::optional<QByteArray> base64Decode(const QByteArray& text)
{
    // Without this option Qt skips characters outside the alphabet instead of failing.
    auto result = QByteArray::fromBase64Encoding(text, QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        return std::nullopt;
    return *std::move(result);
}

QString md5Hex(const QByteArray& bytes)
{
    return QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Md5).toHex());
}

} // namespace platform::crypto
