// Register, read the mail, confirm, log in and reset, over the wire as the app does it.
#include "digest.h"
#include "standin_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <unistd.h>

using namespace standin;
using namespace standin::test;
using nlohmann::json;

namespace {

std::string upper(std::string s)
{
    for (char& c : s)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return s;
}

// Each test gets a new instance and with it a fresh server and in-memory database, so addresses
// registered in one test are unknown in the next.
class AccountFlow : public ::testing::Test {
protected:
    json registerUser(const std::string& mail) { return f.json("AppInternPutRegisterAppUser", {{"email", mail}}); }
    json login(const std::string& mail, const std::string& digest)
    {
        // The "password" parameter carries the MD5 hex digest, not the password as it stands in
        // the mail.
        return f.json("AppInternPutCheckAppUser", {{"email", mail}, {"password", digest}});
    }
    json resetPassword(const std::string& mail) { return f.json("AppInternPutResetPassword", {{"email", mail}}); }
    json outbox(const std::string& mail)
    {
        auto r = f.get("/dev/outbox?mail=" + StandinFixture::encode(mail));
        EXPECT_TRUE(r && r->status == 200);
        // Without an answer this gives a null value, whose size is 0, so a size check in the
        // caller fails instead of a null result being read.
        return r ? json::parse(r->body)["mails"] : json();
    }
    // Gives the whole error text, or an empty string when there is none; tests therefore search it
    // for the numeric code instead of comparing.
    static std::string codeOf(const json& doc) { return doc.value("error_message", ""); }

    StandinFixture f;
};

} // namespace

TEST_F(AccountFlow, RegisterConfirmLoginAndReset)
{
    // The apostrophe and the plus test the encoding on the way in: they travel as %27 and %2B, and
    // a bare plus in a query is commonly read as a space.
    const std::string mail = "o'brien+app@example.com";
    json reg = registerUser(mail);
    EXPECT_EQ(reg["response"]["status"], "pending");
    EXPECT_EQ(reg["response"]["already_registered"], "false");

    json mails = outbox(mail);
    ASSERT_EQ(mails.size(), 1u);
    std::string password = mails[0]["password"];
    std::string link = mails[0]["link"];
    EXPECT_GE(password.size(), 8u);
    EXPECT_NE(mails[0]["body"].get<std::string>().find(password), std::string::npos);
    EXPECT_NE(mails[0]["body"].get<std::string>().find(link), std::string::npos);
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test.
    ASSERT_EQ(link.rfind(f.server().baseUrl() + "/confirm?code=", 0), 0u) << link;

    // Before confirming: the right password still meets "not confirmed".
    EXPECT_NE(codeOf(login(mail, Digest::md5Hex(password))).find("202002"), std::string::npos);

    // The mailed link is absolute but get() takes a path, so the base URL is cut off and
    // "/confirm?code=..." remains.
    auto confirmed = f.get(link.substr(f.server().baseUrl().size()));
    ASSERT_TRUE(confirmed);
    EXPECT_EQ(confirmed->status, 200);

    // The digest must be accepted in lower and upper case hex alike.
    for (const std::string& digest : {Digest::md5Hex(password), upper(Digest::md5Hex(password))}) {
        json ok = login(mail, digest);
        EXPECT_EQ(ok["response"]["user"]["active"], true) << digest;
        EXPECT_FALSE(ok.contains("error_message"));
    }
    // A wrong password answers 202001, distinct from the 202002 of an unconfirmed account with the
    // right one.
    EXPECT_NE(codeOf(login(mail, Digest::md5Hex(password + "x"))).find("202001"), std::string::npos);
    EXPECT_EQ(registerUser(upper(mail))["response"]["already_registered"], "true") << "addresses ignore case";

    json reset = resetPassword(mail);
    EXPECT_EQ(reset["response"]["user_exists"], "true");
    EXPECT_EQ(reset["response"]["status"], "sent");
    mails = outbox(mail);
    // Mails accumulate oldest first: registration at index 0, reset at index 1. A count of two
    // also shows that registering again in capitals added no mail here.
    ASSERT_EQ(mails.size(), 2u);
    std::string fresh = mails[1]["password"];
    EXPECT_NE(fresh, password);
    // The reset replaces the old password at once, and the new one works without a second
    // confirmation.
    EXPECT_NE(codeOf(login(mail, Digest::md5Hex(password))).find("202001"), std::string::npos);
    EXPECT_EQ(login(mail, Digest::md5Hex(fresh))["response"]["user"]["active"], true);
}

TEST_F(AccountFlow, UnknownAddressesAndUsedLinks)
{
    // An unknown address gets the same code as a wrong password.
    EXPECT_NE(codeOf(login("nobody@example.com", std::string(32, '0'))).find("202001"), std::string::npos);
    json reset = resetPassword("nobody@example.com");
    EXPECT_EQ(reset["response"]["user_exists"], "false");
    EXPECT_TRUE(reset["response"]["status"].is_string());
    EXPECT_TRUE(outbox("nobody@example.com").empty());

    EXPECT_EQ(f.get("/confirm?code=made-up")->status, 404);
    EXPECT_EQ(f.get("/dev/confirm?mail=nobody%40example.com")->status, 404);

    registerUser("dev@example.com");
    // The development page confirms by address alone, so no code has to be taken from the mail.
    auto byMail = f.get("/dev/confirm?mail=dev%40example.com");
    ASSERT_TRUE(byMail);
    EXPECT_EQ(json::parse(byMail->body)["confirmed"], true);
    std::string password = outbox("dev@example.com")[0]["password"];
    EXPECT_EQ(login("dev@example.com", Digest::md5Hex(password))["response"]["user"]["active"], true);
}

TEST(Accounts, DatabaseKeepsUsersAcrossRestartsAndNoPasswordInTheUsersTable)
{
    // mkstemp fills in the X characters in place, so this must be a writable array. It leaves an
    // empty file, which SQLite opens as a new database.
    char path[] = "/tmp/standin-db-XXXXXX";
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    std::string password;
    {
        // The inner scope destroys this object before the file is opened again, so the second one
        // knows only what was stored on disk. The password is copied out because the login check
        // after the reopening needs it.
        Accounts accounts;
        std::string error;
        ASSERT_TRUE(accounts.open(path, error)) << error;
        ASSERT_EQ(accounts.registerUser("keep@example.com", "http://127.0.0.1:1"), Accounts::Register::Created);
        password = accounts.outbox("keep@example.com").at(0).password;
        ASSERT_TRUE(accounts.confirmByMail("keep@example.com"));
    }
    Accounts accounts;
    std::string error;
    ASSERT_TRUE(accounts.open(path, error)) << error;
    EXPECT_EQ(accounts.checkLogin("keep@example.com", Digest::md5Hex(password)), Accounts::Login::Active);

    // Neither the password nor the digest the app sends is stored with the user.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path, &db), SQLITE_OK);
    sqlite3_stmt* s = nullptr;
    // Selecting every column keeps the check valid when the table gains one.
    ASSERT_EQ(sqlite3_prepare_v2(db, "SELECT * FROM users", -1, &s, nullptr), SQLITE_OK);
    while (sqlite3_step(s) == SQLITE_ROW)
        for (int i = 0; i < sqlite3_column_count(s); ++i) {
            // SQLite returns a null pointer for a NULL column, and a std::string must not be built
            // from that. Numbers are converted to text, so they are searched as well.
            const unsigned char* text = sqlite3_column_text(s, i);
            std::string value = text ? reinterpret_cast<const char*>(text) : "";
            EXPECT_EQ(value.find(password), std::string::npos);
            EXPECT_EQ(value.find(Digest::md5Hex(password)), std::string::npos);
        }
    sqlite3_finalize(s);
    sqlite3_close(db);
    std::remove(path);
}
