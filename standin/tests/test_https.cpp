// Served over TLS with a certificate made for the test, verified by the client as the app does.
#include "standin_fixture.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

using namespace standin;
using namespace standin::test;

namespace {

// Generates a throwaway certificate, starts the server on it and makes one call from a client that
// takes the same file as its CA, then shows that start() fails with a message when the certificate
// files do not exist. A Files object owns the temporary directory: makeCertificate fills in the
// paths, the test copies them to the options, and the destructor deletes the directory with both
// PEM files. The test declares it ahead of the server, so the files outlive the server.
struct Files {
    std::filesystem::path dir;
    std::string cert, key;
    ~Files() { std::filesystem::remove_all(dir); }
};

// A self-signed P-256 certificate for 127.0.0.1, written as PEM files.
bool makeCertificate(Files& files)
{
    // mkdtemp writes the final name over the six X's, so this has to be a writable array and not a
    // pointer to a literal.
    char pattern[] = "/tmp/standin-tls-XXXXXX";
    if (!mkdtemp(pattern))
        return false;
    files.dir = pattern;
    files.cert = (files.dir / "server.pem").string();
    files.key = (files.dir / "server.key").string();

    std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(EVP_EC_gen("P-256"), EVP_PKEY_free);
    std::unique_ptr<X509, decltype(&X509_free)> cert(X509_new(), X509_free);
    if (!key || !cert)
        return false;
    // The version field counts from zero: 2 means X.509 v3, the version that may carry the
    // extensions added below.
    X509_set_version(cert.get(), 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert.get()), 1);
    X509_gmtime_adj(X509_getm_notBefore(cert.get()), -60);
    X509_gmtime_adj(X509_getm_notAfter(cert.get()), 3600);
    X509_set_pubkey(cert.get(), key.get());
    X509_NAME* name = X509_get_subject_name(cert.get());
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1,
                               0);
    // Issuer and subject are the same name, which lets the client use this one file as its CA.
    X509_set_issuer_name(cert.get(), name);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, cert.get(), cert.get(), nullptr, nullptr, 0);
    for (auto [nid, value] :
         {std::pair{NID_subject_alt_name, "IP:127.0.0.1"}, std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
        X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
        if (!ext)
            return false;
        // X509_add_ext stores a copy, so ext is still owned here and has to be freed.
        X509_add_ext(cert.get(), ext, -1);
        X509_EXTENSION_free(ext);
    }
    // Signing comes last because the signature covers the names, dates, key and extensions set
    // above.
    if (!X509_sign(cert.get(), key.get(), EVP_sha256()))
        return false;

    FILE* c = std::fopen(files.cert.c_str(), "w");
    FILE* k = std::fopen(files.key.c_str(), "w");
    // Both files are opened before either is checked, so whichever did open is closed below even
    // when the other failed.
    bool ok = c && k && PEM_write_X509(c, cert.get())
        && PEM_write_PrivateKey(k, key.get(), nullptr, nullptr, 0, nullptr, nullptr);
    if (c)
        std::fclose(c);
    if (k)
        std::fclose(k);
    return ok;
}

} // namespace

TEST(StandinHttps, AnswersOverVerifiedTls)
{
    Files files;
    ASSERT_TRUE(makeCertificate(files));
    Options o = StandinFixture::defaults();
    o.certFile = files.cert;
    o.keyFile = files.key;
    StandinServer server(o);
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
    EXPECT_EQ(server.baseUrl(), "https://127.0.0.1:" + std::to_string(server.port()));
    {
        httplib::SSLClient client("127.0.0.1", server.port());
        client.set_ca_cert_path(files.cert.c_str());
        client.enable_server_certificate_verification(true);
        auto r = client.Get(("/v3/AppInternGetAppStatus.json?access_token=" + kToken + "&app_id=1").c_str());
        ASSERT_TRUE(r) << httplib::to_string(r.error());
        EXPECT_EQ(r->status, 200);
        EXPECT_EQ(nlohmann::json::parse(r->body)["response"]["version"], "1.2.0");
    }
    server.stop();
}

TEST(StandinHttps, RefusesToStartWithoutAUsableCertificate)
{
    Options o = StandinFixture::defaults();
    o.certFile = "/nonexistent/server.pem";
    o.keyFile = "/nonexistent/server.key";
    StandinServer server(o);
    std::string error;
    EXPECT_FALSE(server.start(error));
    EXPECT_NE(error.find("certificate"), std::string::npos) << error;
}
