// The login overlay on the stepped clock: the checks before anything is sent, one request
// at a time, every answer with its text, the successful login in its order, the reset.
#include "mod/shell/slidemenu.h"
#include "mod/kit/carousel.h"
#include "mod/flow/navigation.h"
#include "mod/kit/textfield.h"
#include "platform/services/crypto.h"
#include "platform/services/native.h"
#include "platform/input/textinput.h"
#include "screens/test_accounts_harness.h"
#include "views/home/home.h"
#include "views/account/login.h"

#include <gtest/gtest.h>

namespace {

// Ends of the request paths, by which the harness finds, counts and answers the login and reset
// requests.
const QString Check = QStringLiteral("AppInternPutCheckAppUser.json");
const QString Reset = QStringLiteral("AppInternPutResetPassword.json");

// Opens the login overlay over the home screen on construction, so a test starts with the form
// ready. The tests call the screen's methods directly and step the clock by hand; answers arrive
// only when a test gives them.
struct LoginHarness : AccountsHarness {
    explicit LoginHarness(Adjust adjust = {})
        : AccountsHarness(QStringLiteral("iphone5"), std::move(adjust))
    {
        step(100);
        open();
    }
    // Also used to open the overlay a second time after it was closed. The 600 ms let it slide in
    // before a test touches the fields.
    void open()
    {
        mod::flow::showLogin(app);
        step(600);
    }
    // Null after the overlay has closed, so a test that goes on past that point must check it or
    // open the overlay again.
    views::Login* screen() const { return dynamic_cast<views::Login*>(sceneNamed("login")); }
    void fill(const QString& mail, const QString& password)
    {
        screen()->emailField()->text(mail);
        screen()->passwordField()->text(password);
    }
    // The message after its slide.
    QString shownMessage()
    {
        // Moves the clock by 700 ms on every call, which counts towards the time a message stays
        // on screen. An empty string means that no message shows or that the overlay is gone.
        step(700);
        if (!screen() || !screen()->message()->isVisible())
            return QString();
        return screen()->messageTitle() + " / " + screen()->messageText();
    }
    views::Home* home() const { return dynamic_cast<views::Home*>(sceneNamed("home")); }
    QStringList menuEntries() const
    {
        // Read afresh from the shell on each call, so a list taken before the login does not
        // change with the menu.
        QStringList names;
        for (const mod::AndroidMenu::Row& r : app.shell->view().androidMenu->buttons())
            names << r.name;
        return names;
    }
};

} // namespace

TEST(Login, BadInputGetsAMessageAndSendsNothing)
{
    const QString notValid = "ERROR / This e-mail address is not valid...";
    struct Case {
        QString mail, password, message;
    };
    // The addresses lack an @, lack a dot in the domain, hold a space, hold a control character,
    // or are too long: 250 letters and the 12 of @example.com make 262. The last row has a good
    // address, so the password check answers. In "\x01mple" the escape ends at the m, which is no
    // hex digit.
    const Case cases[] = {
        {"", "secret", notValid},
        {"me.example.com", "secret", notValid},
        {"me@example", "secret", notValid},
        {"me @example.com", "secret", notValid},
        {"me@exa\x01mple.com", "secret", notValid},
        {QString(250, 'a') + "@example.com", "secret", notValid},
        {"me@example.com", "", "ERROR / Please enter a password."},
    };
    for (const Case& c : cases) {
        // Cuts the 262-character address so that it does not flood the trace.
        SCOPED_TRACE(c.mail.left(40).toStdString());
        LoginHarness h;
        h.fill(c.mail, c.password);
        h.screen()->login();
        EXPECT_EQ(h.shownMessage(), c.message);
        EXPECT_EQ(h.sentTo(Check), 0);
        // The form's native fields are hidden while the message shows, and come back with it gone.
        EXPECT_FALSE(h.screen()->emailField()->visible());
        // "Try again" brings the form back as it was.
        h.screen()->tryAgain();
        h.step(900);
        EXPECT_FALSE(h.screen()->message()->isVisible());
        EXPECT_TRUE(h.screen()->emailField()->visible());
        EXPECT_EQ(h.screen()->emailField()->text(), c.mail);
    }
}

TEST(Login, OneRequestAtATimeAndEveryAnswerItsText)
{
    struct Case {
        const char* name;
        QByteArray body; // empty: no answer until the time-out
        QString message;
    };
    // The two error codes map to their own texts. A user who is not active but comes without an
    // error code gives no message at all, and the form simply stays.
    const Case cases[] = {
        {"wrong password", R"({"error_message": "202001: wrong e-mail address or password"})",
         "ERROR / Wrong username or password."},
        {"not confirmed", R"({"error_message": "202002: not confirmed"})",
         "ERROR / We are waiting for your confirmation. Confirm your registration by clicking on the link inside "
         "the mail."},
        {"neither", R"({"response": {"user": {"email": "me@example.com", "active": false}}})", ""},
        {"time-out", "", "ERROR / Connection couldn't be established"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LoginHarness h;
        // The blanks around the address are trimmed before sending. The password keeps its inner
        // blank and its accented letter, and is hashed from its UTF-8 bytes, so the hash sent must
        // match the one computed from the same text below.
        h.fill(" me@example.com ", "pa ss\u00e9");
        h.screen()->login();
        EXPECT_TRUE(h.screen()->requestRunning());
        h.screen()->login(); // a second tap while the spinner shows
        // The running login blocks the reset too, so neither this call nor the second login sends
        // anything.
        h.screen()->resetPassword();
        EXPECT_EQ(h.sentTo(Check), 1);
        EXPECT_EQ(h.sentTo(Reset), 0);
        EXPECT_EQ(h.param(Check, "email"), "me@example.com");
        EXPECT_EQ(h.param(Check, "password"), platform::crypto::md5Hex(QStringLiteral("pa ss\u00e9").toUtf8()));
        // An empty body gives no answer and steps past the time-out instead.
        if (c.body.isEmpty())
            h.step(21000);
        else
            h.answer(Check, c.body);
        h.step(1100);
        EXPECT_FALSE(h.screen()->requestRunning());
        EXPECT_EQ(h.shownMessage(), c.message);
        EXPECT_FALSE(h.app.settings.registered);
        // The password must not stay in the settings after a failed attempt, whatever the reason
        // for the failure.
        EXPECT_TRUE(h.app.settings.userpass.isEmpty());
    }
}

TEST(Login, ASuccessfulLoginChangesTheAppInItsOrderAndCloses)
{
    LoginHarness h;
    // Checked first because the carousel is dereferenced below, and so that the page changes are
    // seen on a carousel that was already built.
    ASSERT_TRUE(h.home()->carousel());
    EXPECT_TRUE(h.menuEntries().contains("login"));
    h.fill("me@example.com", "secret");
    h.screen()->login();
    h.answer(Check, R"({"response": {"user": {"email": "me@example.com", "active": true}}})");
    h.step(1100);
    EXPECT_TRUE(h.app.settings.registered);
    EXPECT_TRUE(h.savedSettings().value("registered").toBool());
    EXPECT_EQ(h.savedSettings().value("usermail").toString(), "me@example.com");
    // Address and flag are saved but the password is not, not even as an empty entry.
    EXPECT_FALSE(h.savedSettings().contains("userpass"));
    EXPECT_TRUE(h.app.settings.userpass.isEmpty());
    QStringList pages;
    for (const mod::CarouselPage& p : h.home()->carousel()->pages)
        pages << p.name;
    EXPECT_FALSE(pages.contains("register"));
    EXPECT_TRUE(pages.contains("loggedin"));
    // The carousel must also have moved to the new page; replacing "register" in the list alone
    // would not be enough.
    EXPECT_EQ(h.home()->carousel()->currentPage()->name, "loggedin");
    const QStringList menu = h.menuEntries();
    EXPECT_FALSE(menu.contains("login"));
    EXPECT_FALSE(menu.contains("signup"));
    EXPECT_TRUE(menu.contains("winnerloser"));
    EXPECT_TRUE(h.app.runtime.native->actions().contains("vibrate"));
    EXPECT_EQ(h.shownMessage(), "SUCCESS / You've successfully logged in!");
    // Shown a while, then the overlay goes by itself.
    h.step(2500);
    // Reading the message took 700 ms, so 3200 ms have passed here and the overlay still stands.
    // At 5200 ms it must be gone.
    EXPECT_TRUE(h.screen());
    h.step(2000);
    EXPECT_FALSE(h.screen());
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "home");
    // The back target must return to home, or the back key would still act for the closed overlay.
    EXPECT_EQ(h.app.runtime.scenes->backTarget(), QStringLiteral("home"));
}

TEST(Login, AStoredAddressFillsTheFieldAndResetTellsWhetherTheUserExists)
{
    LoginHarness h([](mod::Settings& s) { s.usermail = "known@example.com"; });
    EXPECT_EQ(h.screen()->emailField()->text(), "known@example.com");
    // The reset needs the address alone; the password field is left empty here.
    h.screen()->resetPassword();
    EXPECT_EQ(h.param(Reset, "email"), "known@example.com");
    // user_exists comes as a string, not as a JSON boolean, so "false" has to be compared as text
    // to be told from "true".
    h.answer(Reset, R"({"response": {"status": "sent", "user_exists": "true"}})");
    h.step(1100);
    EXPECT_EQ(h.shownMessage(),
              "Forgot your password? / We sent you a mail to known@example.com with a link that "
              "allows you to change your password.");

    h.screen()->tryAgain();
    h.step(900);
    h.screen()->emailField()->text("nobody@example.com");
    h.screen()->resetPassword();
    h.answer(Reset, R"({"response": {"status": "unknown", "user_exists": "false"}})");
    h.step(1100);
    EXPECT_EQ(h.shownMessage(), "ERROR / User doesn't exist");

    h.screen()->tryAgain();
    h.step(900);
    h.screen()->emailField()->text("");
    h.screen()->resetPassword();
    EXPECT_EQ(h.shownMessage(), "ERROR / Please enter a valid e-mail address");
    // The empty address was turned down before sending, so the count stays at the two earlier
    // resets.
    EXPECT_EQ(h.sentTo(Reset), 2);
}

TEST(Login, ThePasswordIsMaskedAndClosingMidRequestLeavesNothingRunning)
{
    LoginHarness h;
    // These references point into the overlay's own fields and must not be used after close()
    // below.
    const platform::TextField& mail = *h.screen()->emailField()->newTextfield;
    const platform::TextField& password = *h.screen()->passwordField()->newTextfield;
    EXPECT_FALSE(mail.isSecure());
    EXPECT_TRUE(password.isSecure());
    EXPECT_EQ(mail.placeholder(), "e-mail");
    EXPECT_EQ(password.placeholder(), "password");

    h.fill("me@example.com", "secret");
    h.screen()->login();
    ASSERT_TRUE(h.screen()->requestRunning());
    h.screen()->close();
    h.step(600);
    EXPECT_FALSE(h.screen());
    EXPECT_TRUE(h.app.settings.userpass.isEmpty());
    for (const auto& p : h.shell.http.sent())
        if (p.request.url.path().endsWith(Check)) {
            // A request left open would be answered later into a screen that no longer exists.
            EXPECT_TRUE(p.finished);
        }
    // Nobody asks again with the password, and a late answer changes nothing.
    h.step(25000);
    EXPECT_EQ(h.sentTo(Check), 1);
    // Zero means that no open request was left to take the answer.
    EXPECT_EQ(h.answer(Check, R"({"response": {"user": {"email": "me@example.com", "active": true}}})"), 0);
    EXPECT_FALSE(h.app.settings.registered);

    // Opened again: the address is still there and a new login goes out.
    h.open();
    EXPECT_EQ(h.screen()->emailField()->text(), "me@example.com");
    EXPECT_FALSE(h.screen()->requestRunning());
    // The password has to be typed again, while the address came back by itself.
    h.screen()->passwordField()->text("secret");
    h.screen()->login();
    EXPECT_EQ(h.sentTo(Check), 2);
    h.answer(Check, R"({"response": {"user": {"email": "me@example.com", "active": true}}})");
    h.step(1100);
    EXPECT_TRUE(h.app.settings.registered);
}
