#pragma once

#include <sqlite3.h>

#include <mutex>
#include <optional>
#include <string>
#include <vector>

namespace standin {

// A mail the service would have sent. The password appears here only, never in the users table.
struct OutboxMail {
    std::string mail;
    std::string subject;
    std::string body;
    std::string link;     // confirmation link, empty for a reset mail
    std::string password; // the password the mail hands out
};

// Users and their outgoing mails in SQLite. All statements are prepared with bound values;
// one connection is shared by the server's threads behind a mutex.
class Accounts {
public:
    enum class Login { Active, WrongPassword, NotConfirmed };
    enum class Register { Created, AlreadyRegistered };

    Accounts() = default;
    ~Accounts();
    Accounts(const Accounts&) = delete;
    Accounts& operator=(const Accounts&) = delete;

    // Opens (and creates when missing) the database; an empty path keeps it in memory.
    bool open(const std::string& path, std::string& error);

    // Stores a pending user with a fresh password and queues the confirmation mail.
    // linkBase is the address the confirmation link starts with.
    Register registerUser(const std::string& mail, const std::string& linkBase);
    // passwordDigest is the MD5 hex digest of the password, in either letter case.
    Login checkLogin(const std::string& mail, const std::string& passwordDigest);
    // Gives an existing user a new password and queues the mail; false for an unknown address.
    bool resetPassword(const std::string& mail);
    // Confirms by the code of the confirmation link, or by address; false when nothing matched.
    bool confirmByCode(const std::string& code);
    bool confirmByMail(const std::string& mail);

    std::vector<OutboxMail> outbox(const std::string& mail);

private:
    bool exec(const char* sql);
    void queueMail(const OutboxMail& mail);
    static std::string storedDigest(const std::string& salt, const std::string& passwordDigest);

    sqlite3* m_db = nullptr;
    std::mutex m_mutex;
};

} // namespace standin
