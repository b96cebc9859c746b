#pragma once
// The codecs of the settings file and the request signing: AES-128-CBC with PKCS#7 padding,
// standard Base64 and MD5. Keys passed here are never logged.
#include <QByteArray>
#include <QString>
#include <optional>

namespace platform::crypto {

// Starts loading the cipher's implementation on a worker thread (OpenSSL readies all of its
// algorithms at the first use of any), so that the first decryption finds it loaded.
void loadCipherAhead();

// Encrypts under a 16-byte key and 16-byte IV; nothing when either has another size.
std::optional<QByteArray> aesEncrypt(const QByteArray& plain, const QByteArray& key, const QByteArray& iv);
// Decrypts and strips the padding; nothing on a wrong key or IV size, a length that is not a
// whole number of blocks, or padding that does not check (the usual sign of a foreign key).
std::optional<QByteArray> aesDecrypt(const QByteArray& cipher, const QByteArray& key, const QByteArray& iv);

// Standard alphabet with "=" padding and no line breaks.
QByteArray base64Encode(const QByteArray& bytes);
// Nothing when the text holds anything but the standard alphabet and its padding.
std::optional<QByteArray> base64Decode(const QByteArray& text);

// Lowercase hexadecimal MD5 digest.
QString md5Hex(const QByteArray& bytes);

} // namespace platform::crypto
