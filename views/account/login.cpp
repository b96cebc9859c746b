/*
 * Runs the login form: it checks the input, sends it through request(), reads the answer's call
 * record and shows the outcome in a message below the form. login() and resetPassword() share the
 * spinner, so one blocks the other while it waits. An error leaves the message up until tryAgain()
 * slides the form back; a success updates settings, carousel and menu and then closes the overlay
 * by itself. The input fields hang on the view and do not move with the group, so they are hidden
 * before each slide up and shown again after the slide back.
 */
#include "views/account/login.h"

#include "mod/shell/slidemenu.h"
#include "mod/app/app.h"
#include "mod/data/callrecord.h"
#include "mod/kit/carousel.h"
#include "mod/data/data.h"
#include "mod/format/persistence.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "platform/services/native.h"
#include "platform/scene/runtime.h"
#include "platform/input/textinput.h"
#include "views/home/home.h"

namespace views {

using platform::Group;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {

const QString kPage = QStringLiteral("login");
const QString kError = QStringLiteral("ERROR");
const QString kNoConnection = QStringLiteral("Connection couldn't be established");
constexpr double kCentreX = platform::Stage::ContentWidth / 2;
constexpr double kEmailY = 60, kPasswordY = 120;

// A flag of the account answer: only a true flag counts (the extras default to "false").
bool flagOf(const mod::CallRecord* record, const char* key)
{
    // A missing record or key, or a text "true" instead of a real flag, counts as false.
    if (!record)
        return false;
    const Value v = record->extraValue(QLatin1String(key), Value(QStringLiteral("false")));
    return v.isFlag() && v.flag();
}

} // namespace

Login::Login(mod::App& app)
    : AccountOverlay(app, kPage)
{
}

void Login::create(const platform::SceneParams&)
{
    buildFrame(QStringLiteral("Login"));
    Group* g = group();
    m_title = title(g, QStringLiteral("LOGIN"), 20, 6);
    picture(g, QStringLiteral("data/img/email_bg_full.png"), 292, 50, kCentreX, kEmailY);
    picture(g, QStringLiteral("data/img/email_bg.png"), 292, 50, kCentreX, kPasswordY);
    // Half the 292-point field is 146, which gives its right edge; less a margin of 8 and half the
    // button's 72, the button ends 8 points inside the field.
    picture(
        g, QStringLiteral("data/img/input_login.png"), 72, 32, kCentreX + 146 - 8 - 36, kPasswordY, [this] { login(); },
        QStringLiteral("Log in"));
    link(g, 20, 160, QStringLiteral("Need to register first?"), [this] { switchTo(mod::Page::Register); });
    link(g, 20, 185, QStringLiteral("Forgot your password?"), [this] { resetPassword(); });
    setFormHeight(210);

    m_message = new Group(g);
    // With a form height of 210 the message sits at 210 + 13 + 13 = 236. slideUp() lifts the group
    // by 223, which leaves the message 13 points below the group's resting top.
    m_message->setY(formHeight() + FormTop + FormTop);
    m_messageTitle = title(m_message, QString(), 20, 0);
    m_messageText = body(m_message, QString(), 30);
    m_tryAgain = link(m_message, 20, 60, QStringLiteral("Try again"), [this] { tryAgain(); });
    m_message->setVisible(false);

    // The fields are placed in view coordinates, so the group's resting top is added to the
    // offsets used inside it.
    const double top = groupTop();
    mod::TextfieldOptions email;
    email.x = 28;
    email.y = top + kEmailY - 11;
    email.width = 237;
    email.height = 25;
    email.inputType = QStringLiteral("default");
    email.hasBackground = false;
    email.placeholder = QStringLiteral("e-mail");
    email.spokenName = email.placeholder.value();
    // m_password is read when the user submits, not now, so it may be created further down.
    email.listenerOnSubmit = [this] { m_password->focus(); };
    m_email = m_app.textfields->create(kPage, email);
    // Starts as a copy of the e-mail options, so each value that differs, the submit action
    // included, has to be set again. The width is 76 points less, which makes room for the
    // 72-point login button.
    mod::TextfieldOptions password = email;
    password.y = top + kPasswordY - 11;
    password.width = 161;
    password.placeholder = QStringLiteral("password");
    password.spokenName = password.placeholder.value();
    password.listenerOnSubmit = [this] { login(); };
    m_password = m_app.textfields->create(kPage, password);
    m_password->isSecure(true);
    for (mod::InputField* f : {m_email, m_password})
        if (f->group)
            view()->insert(f->group);
    if (!m_app.settings.usermail.isEmpty())
        m_email->text(m_app.settings.usermail);
}

QString Login::messageTitle() const
{
    return m_messageTitle ? m_messageTitle->text() : QString();
}
QString Login::messageText() const
{
    return m_messageText ? m_messageText->text() : QString();
}

void Login::login()
{
    if (requestRunning())
        return;
    const QString email = m_email->text().trimmed();
    if (!plausibleEmail(email)) {
        showMessage(kError, QStringLiteral("This e-mail address is not valid..."));
        return;
    }
    // Not trimmed, unlike the address: blanks may be part of a password.
    const QString password = m_password->text();
    if (password.isEmpty()) {
        showMessage(kError, QStringLiteral("Please enter a password."));
        return;
    }
    mod::Settings& s = m_app.settings;
    // Both values go into the settings before request(), which starts loading at once.
    s.usermail = email;
    s.userpass = password;
    request(kPage, m_title, [this](bool timedOut) {
        // The digest has gone; the password is not kept for anything else.
        m_app.settings.userpass.clear();
        if (timedOut) {
            showMessage(kError, kNoConnection);
            return;
        }
        const mod::CallRecord* r = m_app.data->callRecord(QStringLiteral("AppInternPutCheckAppUser"));
        // Refusals are tested before "active", so an answer that carries both is treated as
        // refused.
        if (flagOf(r, "wrongpass"))
            showMessage(kError, QStringLiteral("Wrong username or password."));
        else if (flagOf(r, "notconfirmed"))
            showMessage(kError,
                        QStringLiteral("We are waiting for your confirmation. Confirm your registration by "
                                       "clicking on the link inside the mail."));
        else if (flagOf(r, "active"))
            loggedIn();
    });
}

// Reached from the answer callback, which has already cleared userpass, so the settings are saved
// without the password.
void Login::loggedIn()
{
    mod::Settings& s = m_app.settings;
    s.registered = true;
    s.pending = false;
    m_app.persistence->saveSettings();
    m_password->text(QString());
    if (m_tryAgain)
        m_tryAgain->setVisible(false);
    // Gives null when the home scene is missing or of another type; the carousel steps are then
    // skipped and the login still completes.
    auto* home = dynamic_cast<Home*>(m_app.runtime.scenes->scene(QStringLiteral("home")));
    mod::Carousel* carousel = home ? home->carousel() : nullptr;
    if (carousel)
        carousel->removePage(QStringLiteral("register"));
    if (mod::AndroidMenu* menu = m_app.shell->androidMenu()) {
        menu->removeButton(QStringLiteral("login"));
        menu->removeButton(QStringLiteral("signup"));
    }
    if (carousel) {
        carousel->addLoggedIn();
        carousel->jumpTo(QStringLiteral("loggedin"));
    }
    m_app.runtime.native->vibrate();
    // Comes last because the success flag starts the closing sequence.
    showMessage(QStringLiteral("SUCCESS"), QStringLiteral("You've successfully logged in!"), true);
}

void Login::resetPassword()
{
    if (requestRunning())
        return;
    const QString email = m_email->text().trimmed();
    if (!plausibleEmail(email)) {
        showMessage(kError, QStringLiteral("Please enter a valid e-mail address"));
        return;
    }
    // Kept in the settings for the request, and read again by the callback to name the address in
    // the message.
    m_app.settings.usermail = email;
    request(QStringLiteral("resetpassword"), m_title, [this](bool timedOut) {
        if (timedOut) {
            showMessage(kError, kNoConnection);
            return;
        }
        const mod::CallRecord* r = m_app.data->callRecord(QStringLiteral("AppInternPutResetPassword"));
        // Compares the value's text, where flagOf() asks for a real flag. Without a record the
        // value is empty and the answer is "User doesn't exist".
        const Value exists = r ? r->extraValue(QStringLiteral("already_registered"), Value()) : Value();
        if (exists.text() == QLatin1String("true"))
            showMessage(QStringLiteral("Forgot your password?"),
                        QStringLiteral("We sent you a mail to ") + m_app.settings.usermail
                            + QStringLiteral(" with a link that allows you to change your password."));
        else
            showMessage(kError, QStringLiteral("User doesn't exist"));
    });
}

void Login::showMessage(const QString& titleText, const QString& text, bool success)
{
    platform::TextField::dismissKeyboard();
    m_messageTitle->setText(titleText);
    m_messageText->setText(text);
    // Placed after the text is set, because its height decides the position: text at 30 with a
    // height of 34 puts the link at 74.
    if (m_tryAgain)
        m_tryAgain->setY(m_messageText->y() + m_messageText->height() + 10);
    m_app.textfields->hideAll();
    slideUp(m_message, 600, success ? QEasingCurve::InOutExpo : QEasingCurve::OutExpo);
    if (success)
        successClose();
}

// Closes the overlay in timed steps: 500 ms for the veil to shrink, 2000 ms to read the message,
// 1350 ms to slide away. The waits are in m_timers, so hiding the overlay earlier cancels what is
// left.
void Login::successClose()
{
    m_closeButton->setVisible(false);
    const platform::Stage& stage = *m_app.runtime.stage;
    // The veil shrinks from the top of the status bar to just under the message.
    const double messageBottom
        = groupTop() - (formHeight() + FormTop) + m_message->y() + m_message->childrenBounds().bottom();
    // Reckoned with the group's target position, since its slide has only just begun. With a group
    // top of 33, a screen origin of 0 and message content reaching down to 50, the bottom is 33 -
    // 223 + 236 + 50 = 96 and the height 104.
    const double height = messageBottom - stage.screenOriginY() + 8;
    platform::TweenParams shrink;
    shrink.time = 500;
    // The veil is anchored at its top left corner, so scaling pulls up its lower edge while the
    // top stays in place.
    shrink.yScale = height / m_veil->height();
    shrink.onComplete = [this, height] {
        m_timers.add(2000, [this, height] {
            for (platform::DisplayObject* o : std::initializer_list<platform::DisplayObject*>{m_veil, m_group}) {
                platform::TweenParams away;
                away.time = 1350;
                // Veil and group move by the same distance, the shrunken height plus 20, and so
                // leave the screen as one piece.
                away.y = o->y() - height - 20;
                m_tweens.to(o, away);
            }
            m_timers.add(1350, [this] {
                // Hiding the overlay destroys this screen: nothing of it may be used after.
                mod::App& app = m_app;
                app.runtime.scenes->hideOverlay();
                app.shell->setCurrentPage(mod::Page::Home);
            });
        });
    };
    m_tweens.to(m_veil, shrink);
}

void Login::tryAgain()
{
    // The fields return only once the form is back at rest, because they stand at that place and
    // would not follow the slide.
    slideBack(m_message, [this] {
        m_message->setVisible(false);
        m_app.textfields->onlyVisible(kPage);
    });
}

void Login::showDid(const platform::SceneParams&)
{
    m_app.textfields->onlyVisible(kPage);
}

// The running request has to be looked for before the base class runs, since that removes the
// spinner by which it is recognised.
void Login::destroy()
{
    // Closed mid-request: nothing asks again with a password that is about to go.
    if (requestRunning()) {
        // The spinner does not tell which of the two requests is running, so both pages are reset.
        m_app.data->reset(kPage);
        m_app.data->reset(QStringLiteral("resetpassword"));
    }
    m_app.settings.userpass.clear();
    AccountOverlay::destroy();
    // The base class has just destroyed the page's fields, so these pointers must not be kept.
    m_email = m_password = nullptr;
}

} // namespace views
