/*
 * Keeps user accounts and the mails queued for them in one SQLite database. open must succeed
 * before the other calls, since they work on the connection it sets up. A registration inserts a
 * pending user and queues a mail with password and link, a confirmation turns the state to active,
 * and a login compares digests before it looks at that state. The public calls hold the mutex from
 * start to end, while the private helpers expect it to be held already.
 */
#include "accounts.h"
#include "digest.h"

#include <algorithm>
#include <cctype>
#include <memory>

namespace standin {

namespace {

// Finalizes a statement on every way out of a method. sqlite3_close refuses to close while
// statements are alive, so none may outlive the call that made it.
struct StatementDeleter {
    void operator()(sqlite3_stmt* s) const { sqlite3_finalize(s); }
};
using Statement = std::unique_ptr<sqlite3_stmt, StatementDeleter>;

// Binds the values in order to the question marks and returns an empty Statement when the SQL does
// not compile, which callers test before stepping.
Statement prepare(sqlite3* db, const char* sql, std::initializer_list<std::string> values)
{
    sqlite3_stmt* raw = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &raw, nullptr) != SQLITE_OK)
        return Statement();
    Statement statement(raw);
    // SQLite numbers parameters from 1, whereas column() counts from 0.
    int index = 1;
    // SQLITE_TRANSIENT makes SQLite copy the text. The strings in the initializer list are gone
    // once the caller's prepare expression ends, which is before the statement is stepped.
    for (const std::string& v : values)
        sqlite3_bind_text(raw, index++, v.c_str(), static_cast<int>(v.size()), SQLITE_TRANSIENT);
    return statement;
}

// Copies the text out, as SQLite's pointer is valid only until the next step or the finalize. An
// SQL NULL becomes an empty string.
std::string column(sqlite3_stmt* s, int i)
{
    const unsigned char* text = sqlite3_column_text(s, i);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

std::string lower(std::string s)
{
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

} // namespace

Accounts::~Accounts()
{
    if (m_db)
        sqlite3_close(m_db);
}

// Takes no lock itself: open calls it with the mutex held, and locking a std::mutex twice in one
// thread is undefined.
bool Accounts::exec(const char* sql)
{
    return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK;
}

bool Accounts::open(const std::string& path, std::string& error)
{
    std::lock_guard lock(m_mutex);
    std::string name = path.empty() ? ":memory:" : path;
    if (sqlite3_open_v2(name.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_FULLMUTEX,
                        nullptr)
        != SQLITE_OK) {
        // A failed open normally still yields a handle, which carries the message and is closed by
        // the destructor. It is null only when SQLite could not allocate it.
        error = "cannot open database " + name + ": " + (m_db ? sqlite3_errmsg(m_db) : "out of memory");
        return false;
    }
    // Waits up to two seconds for a lock held by another connection to the file before a statement
    // fails as busy.
    sqlite3_busy_timeout(m_db, 2000);
    bool ok = exec("CREATE TABLE IF NOT EXISTS users ("
                   " mail TEXT PRIMARY KEY COLLATE NOCASE,"
                   " salt TEXT NOT NULL, digest TEXT NOT NULL,"
                   " state TEXT NOT NULL, code TEXT NOT NULL,"
                   " created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)")
        && exec("CREATE TABLE IF NOT EXISTS outbox ("
                " id INTEGER PRIMARY KEY AUTOINCREMENT,"
                " mail TEXT NOT NULL COLLATE NOCASE, subject TEXT NOT NULL, body TEXT NOT NULL,"
                " link TEXT NOT NULL, password TEXT NOT NULL,"
                " created TEXT NOT NULL DEFAULT CURRENT_TIMESTAMP)");
    if (!ok)
        error = std::string("cannot create tables: ") + sqlite3_errmsg(m_db);
    return ok;
}

std::string Accounts::storedDigest(const std::string& salt, const std::string& passwordDigest)
{
    // The app sends MD5(password); keeping only a salted hash of that means a leaked table
    // gives neither the password nor what the app sends.
    return Digest::sha256Hex(salt + ":" + lower(passwordDigest));
}

void Accounts::queueMail(const OutboxMail& mail)
{
    Statement s = prepare(m_db, "INSERT INTO outbox (mail, subject, body, link, password) VALUES (?, ?, ?, ?, ?)",
                          {mail.mail, mail.subject, mail.body, mail.link, mail.password});
    if (s)
        sqlite3_step(s.get());
}

Accounts::Register Accounts::registerUser(const std::string& mail, const std::string& linkBase)
{
    std::lock_guard lock(m_mutex);
    std::string password = Digest::randomToken(10);
    std::string salt = Digest::randomToken(16);
    std::string code = Digest::randomToken(24);
    // The password is hashed with MD5 first because that is the form checkLogin receives; both
    // paths then go through storedDigest and give equal text.
    Statement s
        = prepare(m_db, "INSERT OR IGNORE INTO users (mail, salt, digest, state, code) VALUES (?, ?, ?, 'pending', ?)",
                  {mail, salt, storedDigest(salt, Digest::md5Hex(password)), code});
    // OR IGNORE turns a duplicate address into a successful step that changes no row, so the
    // change count tells the two outcomes apart. The count belongs to the connection, hence the
    // lock around both calls.
    if (!s || sqlite3_step(s.get()) != SQLITE_DONE || sqlite3_changes(m_db) == 0)
        return Register::AlreadyRegistered;
    std::string link = linkBase + "/confirm?code=" + code;
    queueMail({mail, "Confirm your registration",
               "Welcome! Please confirm your registration by opening " + link + "\nYour password: " + password + "\n",
               link, password});
    return Register::Created;
}

Accounts::Login Accounts::checkLogin(const std::string& mail, const std::string& passwordDigest)
{
    std::lock_guard lock(m_mutex);
    Statement s = prepare(m_db, "SELECT salt, digest, state FROM users WHERE mail = ?", {mail});
    // An unknown address gets the same answer as a wrong password. NotConfirmed is given only
    // after the password has matched.
    if (!s || sqlite3_step(s.get()) != SQLITE_ROW)
        return Login::WrongPassword;
    if (storedDigest(column(s.get(), 0), passwordDigest) != column(s.get(), 1))
        return Login::WrongPassword;
    return column(s.get(), 2) == "active" ? Login::Active : Login::NotConfirmed;
}

bool Accounts::resetPassword(const std::string& mail)
{
    std::lock_guard lock(m_mutex);
    std::string password = Digest::randomToken(10);
    std::string salt = Digest::randomToken(16);
    // The state is not touched, so a pending user stays pending after a reset. The old password
    // stops working as soon as the row changes.
    Statement s = prepare(m_db, "UPDATE users SET salt = ?, digest = ? WHERE mail = ?",
                          {salt, storedDigest(salt, Digest::md5Hex(password)), mail});
    if (!s || sqlite3_step(s.get()) != SQLITE_DONE || sqlite3_changes(m_db) == 0)
        return false;
    queueMail({mail, "Your new password", "Your new password: " + password + "\n", "", password});
    return true;
}

bool Accounts::confirmByCode(const std::string& code)
{
    std::lock_guard lock(m_mutex);
    // The code stays in the row, so opening the link again matches again and still returns true.
    // SQLite counts matched rows, even if their values stay the same.
    Statement s = prepare(m_db, "UPDATE users SET state = 'active' WHERE code = ? AND code <> ''", {code});
    return s && sqlite3_step(s.get()) == SQLITE_DONE && sqlite3_changes(m_db) > 0;
}

bool Accounts::confirmByMail(const std::string& mail)
{
    std::lock_guard lock(m_mutex);
    Statement s = prepare(m_db, "UPDATE users SET state = 'active' WHERE mail = ?", {mail});
    return s && sqlite3_step(s.get()) == SQLITE_DONE && sqlite3_changes(m_db) > 0;
}

std::vector<OutboxMail> Accounts::outbox(const std::string& mail)
{
    std::lock_guard lock(m_mutex);
    std::vector<OutboxMail> mails;
    // The ids grow with each insert, so the oldest mail comes first. An address without mails
    // gives an empty list.
    Statement s
        = prepare(m_db, "SELECT mail, subject, body, link, password FROM outbox WHERE mail = ? ORDER BY id", {mail});
    while (s && sqlite3_step(s.get()) == SQLITE_ROW)
        mails.push_back(
            {column(s.get(), 0), column(s.get(), 1), column(s.get(), 2), column(s.get(), 3), column(s.get(), 4)});
    return mails;
}

} // namespace standin
