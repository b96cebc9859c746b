// The registration overlay on the stepped clock: the terms checkbox, the messages and
// their links, the pending panel across closing and a restart, a new try after closing
// mid-request.
#include "mod/flow/navigation.h"
#include "mod/kit/textfield.h"
#include "platform/input/textinput.h"
#include "screens/test_accounts_harness.h"
#include "views/account/register.h"

#include <gtest/gtest.h>

namespace {

const QString Register = QStringLiteral("AppInternPutRegisterAppUser.json");

struct RegisterHarness : AccountsHarness {
    // The adjustment changes the settings the app starts with, which lets a test begin in a saved
    // state. The overlay is already open when the constructor returns.
    explicit RegisterHarness(Adjust adjust = {})
        : AccountsHarness(QStringLiteral("iphone5"), std::move(adjust))
    {
        step(100);
        open();
    }
    void open()
    {
        mod::flow::showSignUp(app);
        step(600);
    }
    void close()
    {
        screen()->close();
        step(600);
    }
    // Null while the overlay is closed, so close(), signUp() and shownMessage() may be called only
    // while it is open.
    views::Register* screen() const { return dynamic_cast<views::Register*>(sceneNamed("register")); }
    void signUp(const QString& mail, bool terms = true)
    {
        // terms is the state wanted, not a toggle: a second call with the same value leaves the
        // checkbox alone.
        if (terms != screen()->termsAccepted())
            screen()->toggleTerms();
        screen()->emailField()->text(mail);
        screen()->signUp();
    }
    QString shownMessage()
    {
        // Waits before looking, so each call moves the clock by 900 ms. A hidden panel gives an
        // empty string, which matches none of the expected messages.
        step(900);
        if (!screen()->messagePanel()->isVisible())
            return QString();
        return screen()->messageTitle() + " / " + screen()->messageText();
    }
};

} // namespace

TEST(Register, WithoutTheTermsNothingIsSentAndTheRowShakesBackToItsPlace)
{
    RegisterHarness h;
    EXPECT_FALSE(h.screen()->termsAccepted());
    EXPECT_TRUE(h.screen()->emailField()->visible());
    EXPECT_EQ(h.screen()->emailField()->newTextfield->keyboard(), "email");
    h.signUp("me@example.com", false);
    h.step(10);
    // After 10 ms the row is already left of its place, which proves the shake has begun and that
    // the next call falls into the middle of it.
    EXPECT_LT(h.screen()->termsRow()->x(), views::Register::TermsX);
    h.screen()->signUp(); // a second shake starts from the row's place
    // Had the second shake taken the shifted position as its start, the row would come to rest
    // beside TermsX.
    h.step(200);
    EXPECT_EQ(h.screen()->termsRow()->x(), views::Register::TermsX);
    EXPECT_EQ(h.sentTo(Register), 0);
    EXPECT_FALSE(h.screen()->pendingPanel()->isVisible());
}

TEST(Register, MessagesOfferTheirWaysOn)
{
    struct Case {
        const char* name;
        QString mail;
        QByteArray body; // empty: no request, or a time-out with timeout
        bool timeout;
        QString message;
        QStringList links;
    };
    const Case cases[] = {
        {"no dot", "me@example", "", false, "ERROR / Please enter a valid e-mail adress.", {"Go back"}},
        {"blank inside", "me @example.com", "", false, "ERROR / Please enter a valid e-mail adress.", {"Go back"}},
        {"already registered",
         "me@example.com",
         R"({"response": {"status": "exists", "already_registered": "true"}})",
         false,
         "ERROR / User already registered.",
         {"Go back", "Login"}},
        {"time-out", "me@example.com", "", true, "ERROR / Connection couldn't be established", {"Try again"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh app for each case keeps addresses, requests and settings of one case out of the
        // next.
        RegisterHarness h;
        h.signUp(c.mail);
        if (!c.body.isEmpty())
            h.answer(Register, c.body);
        // Leaves the request unanswered for 21 seconds of the stepped clock, so that it ends as a
        // time-out.
        if (c.timeout)
            h.step(21000);
        h.step(1100);
        EXPECT_EQ(h.shownMessage(), c.message);
        EXPECT_EQ(h.screen()->messageLinks(), c.links);
        EXPECT_FALSE(h.app.settings.pending);
        EXPECT_FALSE(h.screen()->emailField()->visible());
        // "Try again" keeps the address, "Go back" empties it and forgets it.
        const bool keeping = c.links.contains("Try again");
        h.screen()->backToForm(!keeping);
        h.step(900);
        EXPECT_TRUE(h.screen()->emailField()->visible());
        EXPECT_EQ(h.screen()->emailField()->text(), keeping ? c.mail : QString());
        // The address has to be gone from storage as well, or a restart would bring it back.
        if (!keeping) {
            EXPECT_EQ(h.savedSettings().value("usermail").toString(), "");
        }
    }
}

TEST(Register, ThePendingPanelStaysUntilAnotherAddressIsTried)
{
    RegisterHarness h;
    h.signUp("new@example.com");
    EXPECT_EQ(h.param(Register, "email"), "new@example.com");
    h.answer(Register, R"({"response": {"status": "pending", "already_registered": "false"}})");
    h.step(1100);
    h.step(900);
    EXPECT_TRUE(h.screen()->pendingPanel()->isVisible());
    EXPECT_TRUE(h.text("register", "PENDING"));
    EXPECT_TRUE(h.app.settings.pending);
    // Checked in memory and in storage, since the open overlay goes by the first and a restart by
    // the second.
    EXPECT_TRUE(h.savedSettings().value("pending").toBool());
    EXPECT_EQ(h.savedSettings().value("usermail").toString(), "new@example.com");

    // Closed and opened again: the panel at once, no field.
    h.close();
    h.open();
    // No request is answered between closing and opening, so the panel has to come from the kept
    // setting.
    EXPECT_TRUE(h.screen()->pendingPanel()->isVisible());
    EXPECT_FALSE(h.screen()->emailField()->visible());

    h.tapOn(h.text("register", "Try with another e-mail address"));
    h.step(900);
    // Trying another address has to undo the pending state in memory and in storage; otherwise the
    // panel would return at the next opening.
    EXPECT_FALSE(h.app.settings.pending);
    EXPECT_TRUE(h.app.settings.usermail.isEmpty());
    EXPECT_FALSE(h.savedSettings().value("pending").toBool());
    EXPECT_TRUE(h.screen()->emailField()->visible());
}

TEST(Register, APendingRegistrationShowsAtStartAndClosingMidRequestAllowsANewOne)
{
    // Starts an app whose settings already say pending, which is the state after a restart. It is
    // separate from h below, so its state does not reach the second half.
    RegisterHarness pending([](mod::Settings& s) { s.pending = true; });
    EXPECT_TRUE(pending.screen()->pendingPanel()->isVisible());
    EXPECT_FALSE(pending.screen()->emailField()->visible());

    RegisterHarness h;
    h.signUp("first@example.com");
    EXPECT_TRUE(h.screen()->requestRunning());
    h.close();
    // Nothing asks again for the first address once the overlay is gone.
    h.step(16000);
    EXPECT_EQ(h.sentTo(Register), 1);
    // The zero says that no waiting request took this answer: closing has withdrawn the first one.
    EXPECT_EQ(h.answer(Register, R"({"response": {"status": "pending", "already_registered": "false"}})"), 0);
    h.open();
    // A running mark left over from the closed overlay would block the new try.
    EXPECT_FALSE(h.screen()->requestRunning());
    h.signUp("second@example.com");
    // The count goes on from the first request, so two means exactly one more was sent.
    EXPECT_EQ(h.sentTo(Register), 2);
    EXPECT_EQ(h.param(Register, "email"), "second@example.com");
}

TEST(Register, TheWayOverToTheLoginAndBackKeepsTheTabBarUnderTheOverlay)
{
    RegisterHarness h;
    platform::Group* bar = h.app.menu->menuGroup();
    // Taken once and compared up to the end, so the home scene's view has to live on while the
    // overlays above it change.
    platform::Group* homeView = h.sceneNamed("home")->view();
    ASSERT_EQ(bar->parentGroup(), homeView);

    h.tapOn(h.text("register", "Already registered?"));
    h.step(100);
    EXPECT_FALSE(h.sceneNamed("register"));
    ASSERT_TRUE(h.sceneNamed("login"));
    EXPECT_EQ(h.app.runtime.scenes->overlayName(), "login");
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "login");
    // The bar has to stay inside the home view during the change; lifted to the stage between the
    // two overlays, it would cover the login.
    EXPECT_EQ(bar->parentGroup(), homeView);

    h.tapOn(h.text("login", "Need to register first?"));
    h.step(100);
    ASSERT_TRUE(h.screen());
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "register");
    EXPECT_EQ(bar->parentGroup(), homeView);
    EXPECT_TRUE(h.screen()->emailField()->visible());

    // The back key closes the overlay, and the bar is on top of the stage again.
    h.app.shell->backKey();
    h.step(700);
    EXPECT_TRUE(h.app.runtime.scenes->overlayName().isEmpty());
    EXPECT_EQ(QString(mod::pageName(h.app.shell->currentPage())), "home");
    // With no overlay left, the bar has to leave the home view again.
    EXPECT_NE(bar->parentGroup(), homeView);
}
