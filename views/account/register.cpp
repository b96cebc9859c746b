/*
 * Runs the sign-up overlay: an e-mail form with a terms checkbox, and below it a panel that shows
 * either the pending steps or a message. create() lays out the form from top to bottom and then
 * builds the hidden panel. signUp() checks the address, then the terms, then sends the request,
 * and the answer decides which half of the panel comes up. showLower() hides the e-mail field as
 * the panel rises, and backToForm() undoes both. The pending flag is kept in the settings, so a
 * later create() can open straight on the pending steps.
 */
#include "views/account/register.h"

#include "mod/app/app.h"
#include "mod/data/callrecord.h"
#include "mod/data/data.h"
#include "mod/format/persistence.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "mod/kit/palette.h"
#include "platform/services/native.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"
#include "platform/input/textinput.h"

namespace views {

using platform::Group;
using platform::TouchEvent;
using platform::TouchPhase;
using platform::Value;

namespace {

const QString kPage = QStringLiteral("register");
const QString kError = QStringLiteral("ERROR");
constexpr double kCentreX = platform::Stage::ContentWidth / 2;

const QString kStep1 = QStringLiteral(
    "Step 1: Please check your inbox (check your spam-folder if necessary), we sent you a mail with a link and a "
    "password. Confirm your registration by clicking on the link inside the mail. ");
const QString kStep2 = QStringLiteral("Step 2: Continue to Step 3 and log in with your e-mail address and password.");

platform::TweenParams toX(double ms, double x)
{
    platform::TweenParams p;
    p.time = ms;
    p.x = x;
    return p;
}

} // namespace

Register::Register(mod::App& app)
    : AccountOverlay(app, kPage)
{
}

void Register::create(const platform::SceneParams&)
{
    buildFrame(QStringLiteral("Free registration"));
    Group* g = group();
    m_title = title(g, QStringLiteral("FREE REGISTRATION"), 20, 6);
    platform::Text* intro
        = body(g,
               QStringLiteral("Take advantage of the speed, usability and unique high-quality data found in Torvane "
                              "Compass\u2122. Register now for free. Please enter your e-mail address below."),
               34);
    // The intro wraps to three or four lines by font; the rest follows it.
    const double termsY = intro->y() + intro->height() + 18;
    // With an intro that starts at 34 and is 60 high, the terms row lies at 112 and the e-mail row
    // at 164.
    const double emailY = termsY + 52;

    m_termsRow = new Group(g);
    m_termsRow->setPosition(TermsX, termsY);
    const platform::ImageSheet sheet{QStringLiteral("data/img/switch.png"), 28, 28, 2};
    m_checkbox = new platform::Sprite(sheet, {{QStringLiteral("switch"), 1, 2, 0, 1}}, 28, 28, m_termsRow);
    m_checkbox->setAnchor(0, 0.5);
    m_checkbox->setPosition(0, 0);
    m_checkbox->setSequence(QStringLiteral("switch"));
    // Frame 1 is the unticked box and frame 2 the ticked one; this matches m_terms, which starts
    // false.
    m_checkbox->setFrame(1);
    m_checkbox->setHitTestable(true);
    platform::setAccessible(m_checkbox, platform::AccessibleRole::Toggle, QStringLiteral("Accept the terms"));
    // Only the start of a touch toggles, so one press counts once, but every phase is answered as
    // handled.
    m_checkbox->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            toggleTerms();
        return true;
    };
    auto* accept = new platform::Text(QStringLiteral("I hereby accept the"), m_app.fonts.defaultFont, 12, 0,
                                      platform::TextAlign::Left, m_termsRow);
    accept->setFillColor(mod::palette::Ink);
    accept->setAnchor(0, 0.5);
    accept->setPosition(36, 0);
    // The link is placed by its top; its line centres on the row like the text before it.
    link(
        m_termsRow, 36 + accept->width() + 4, -accept->height() / 2, QStringLiteral("terms & conditions."),
        [this] { m_app.runtime.native->openUrl(m_app.config.terms); }, 12);

    picture(g, QStringLiteral("data/img/email_bg.png"), 292, 50, kCentreX, emailY);
    // 146 is half the background's 292 and 36 half the button's 72, so the button ends 8 short of
    // the background's right edge.
    picture(
        g, QStringLiteral("data/img/input_signup.png"), 72, 32, kCentreX + 146 - 8 - 36, emailY, [this] { signUp(); },
        QStringLiteral("Register"));
    link(g, 20, emailY + 35, QStringLiteral("Already registered?"), [this] { switchTo(mod::Page::Login); });
    setFormHeight(emailY + 60);

    // Built after setFormHeight(), because the panel's y is taken from formHeight().
    m_lower = new Group(g);
    m_lower->setY(formHeight() + FormTop + FormTop);
    buildPending(m_lower);
    buildMessage(m_lower);
    m_lower->setVisible(false);

    mod::TextfieldOptions email;
    email.x = 28;
    // The field goes into the view and not into the group, so groupTop() is added to the row's
    // place within the group.
    email.y = groupTop() + emailY - 11;
    email.width = 160;
    email.height = 25;
    email.inputType = QStringLiteral("email");
    email.hasBackground = false;
    email.placeholder = QStringLiteral("e-mail");
    email.spokenName = email.placeholder.value();
    email.listenerOnSubmit = [this] { signUp(); };
    m_email = m_app.textfields->create(kPage, email);
    if (m_email->group)
        view()->insert(m_email->group);
    // Has to come last: showPending() ends in showLower(), which uses both the panel and m_email.
    // A registration still pending from before is shown without a slide.
    if (m_app.settings.pending)
        showPending(false);
}

// Stacks the pending steps by measured height, since the text wraps. The third step is a plain
// label with a link set right behind it, so that only the word "Login" can be pressed.
void Register::buildPending(Group* lower)
{
    m_pending = new Group(lower);
    title(m_pending, QStringLiteral("PENDING"), 20, 0);
    platform::Text* steps = body(m_pending, kStep1 + QStringLiteral("\n\n") + kStep2, 30);
    const double y = steps->y() + steps->height() + 12;
    auto* step3 = new platform::Text(QStringLiteral("Step3: "), m_app.fonts.defaultFont, 14, 0,
                                     platform::TextAlign::Left, m_pending);
    step3->setFillColor(mod::palette::Ink);
    step3->setAnchor(0, 0);
    step3->setPosition(20, y);
    link(m_pending, 20 + step3->width(), y, QStringLiteral("Login"), [this] { switchTo(mod::Page::Login); });
    link(m_pending, 20, y + 30, QStringLiteral("Try with another e-mail address"), [this] { backToForm(true); });
    m_pending->setVisible(false);
}

// Builds the message half with empty texts. The links' y of 60 is provisional, as showMessage()
// moves them under the text. "Try again" and "Go back" share x 20 because links() is never called
// here with both of them on.
void Register::buildMessage(Group* lower)
{
    m_message = new Group(lower);
    m_messageTitle = title(m_message, QString(), 20, 0);
    m_messageText = body(m_message, QString(), 30);
    m_tryAgain = link(m_message, 20, 60, QStringLiteral("Try again"), [this] { backToForm(false); });
    m_goBack = link(m_message, 20, 60, QStringLiteral("Go back"), [this] { backToForm(true); });
    m_login = link(m_message, 110, 60, QStringLiteral("Login"), [this] { switchTo(mod::Page::Login); });
    m_message->setVisible(false);
}

QString Register::messageTitle() const
{
    return m_messageTitle ? m_messageTitle->text() : QString();
}
QString Register::messageText() const
{
    return m_messageText ? m_messageText->text() : QString();
}

// Lists the links in a fixed order; after "User already registered." that is "Go back", then
// "Login".
QStringList Register::messageLinks() const
{
    QStringList out;
    if (m_tryAgain && m_tryAgain->isVisible())
        out << QStringLiteral("Try again");
    if (m_goBack && m_goBack->isVisible())
        out << QStringLiteral("Go back");
    if (m_login && m_login->isVisible())
        out << QStringLiteral("Login");
    return out;
}

// Sets all three links on each call, so that none is left over from an earlier message.
void Register::links(bool tryAgain, bool goBack, bool login)
{
    m_tryAgain->setVisible(tryAgain);
    m_goBack->setVisible(goBack);
    m_login->setVisible(login);
}

// Keeps three things in step: the flag that signUp() tests, the frame drawn and the state told to
// a screen reader.
void Register::toggleTerms()
{
    m_terms = !m_terms;
    m_checkbox->setFrame(m_terms ? 2 : 1);
    platform::setAccessibleChecked(m_checkbox, m_terms);
}

// Reached from the button and from the keyboard's submit alike. A bad address is answered with a
// message, unaccepted terms with a shake of their row, and neither sends anything.
void Register::signUp()
{
    const QString email = m_email->text().trimmed();
    if (!plausibleEmail(email)) {
        links(false, true, false);
        showMessage(kError, QStringLiteral("Please enter a valid e-mail adress."));
        return;
    }
    // Both halves are hidden and the panel is made visible but fully transparent, so an old
    // message is gone before the new outcome is known.
    m_pending->setVisible(false);
    m_message->setVisible(false);
    m_lower->setVisible(true);
    m_lower->setAlpha(0);
    if (!m_terms) {
        shakeTerms();
        return;
    }
    // A second press while the first request is still running is dropped.
    if (requestRunning())
        return;
    mod::Settings& s = m_app.settings;
    // The address enters the settings before the request. It is written out with them by
    // saveSettings() once an answer has come; a timeout returns before that.
    s.usermail = email;
    request(kPage, m_title, [this](bool timedOut) {
        mod::Settings& s = m_app.settings;
        if (timedOut) {
            links(true, false, false);
            showMessage(kError, QStringLiteral("Connection couldn't be established"));
            return;
        }
        const mod::CallRecord* r = m_app.data->callRecord(QStringLiteral("AppInternPutRegisterAppUser"));
        const Value already = r ? r->extraValue(QStringLiteral("already_registered"), Value()) : Value();
        // Only the text "true" counts as already registered; any other text leads to the pending
        // steps.
        if (already.text() == QLatin1String("true")) {
            links(false, true, true);
            // With the flag cleared, the next create() opens on the form and not on the pending
            // steps.
            s.pending = false;
            showMessage(kError, QStringLiteral("User already registered."));
        } else {
            showPending(true);
            s.pending = true;
        }
        m_app.persistence->saveSettings();
    });
}

// Shakes the row by four chained tweens, each started when the one before completes: x goes 20,
// 16, 23, 18 and back to 20 in 20 + 40 + 40 + 20 = 120 ms. Cancelling and resetting x first keeps
// repeated presses from starting off centre.
void Register::shakeTerms()
{
    m_tweens.cancelAll(m_termsRow);
    m_termsRow->setX(TermsX);
    platform::TweenParams left = toX(20, TermsX - 4);
    left.onComplete = [this] {
        platform::TweenParams right = toX(40, TermsX + 3);
        right.onComplete = [this] {
            platform::TweenParams back = toX(40, TermsX - 2);
            back.onComplete = [this] { m_tweens.to(m_termsRow, toX(20, TermsX)); };
            m_tweens.to(m_termsRow, back);
        };
        m_tweens.to(m_termsRow, right);
    };
    m_tweens.to(m_termsRow, left);
}

// The texts are set before the height is read, since the links are placed 10 below the wrapped
// text. Hidden links are moved too, so it does not matter which of them links() has chosen.
void Register::showMessage(const QString& titleText, const QString& text)
{
    m_messageTitle->setText(titleText);
    m_messageText->setText(text);
    const double y = m_messageText->y() + m_messageText->height() + 10;
    for (Group* l : {m_tryAgain.data(), m_goBack.data(), m_login.data()})
        l->setY(y);
    m_pending->setVisible(false);
    m_message->setVisible(true);
    showLower(true);
}

void Register::showPending(bool animated)
{
    m_pending->setVisible(true);
    m_message->setVisible(false);
    showLower(animated);
}

// The e-mail field is no child of the panel, so it has to be hidden separately when the panel
// comes up.
void Register::showLower(bool animated)
{
    platform::TextField::dismissKeyboard();
    m_email->isVisible(false);
    if (animated)
        slideUp(m_lower, 800, QEasingCurve::OutExpo);
    else
        jumpUp(m_lower);
}

// "Try again" keeps the typed address, while the other ways back empty the field and forget the
// pending registration on disk as well.
void Register::backToForm(bool clearing)
{
    if (clearing) {
        m_email->text(QString());
        mod::Settings& s = m_app.settings;
        s.pending = false;
        s.usermail.clear();
        m_app.persistence->saveSettings();
    }
    // Hiding the panel and showing the field are handed to slideBack() as a follow-up; done here,
    // the panel would vanish before it could slide.
    slideBack(m_lower, [this] {
        m_lower->setVisible(false);
        m_app.textfields->onlyVisible(kPage);
    });
}

void Register::showDid(const platform::SceneParams&)
{
    // While a registration is pending the panel covers the form's turn, so the field stays hidden
    // until backToForm().
    if (!m_app.settings.pending)
        m_app.textfields->onlyVisible(kPage);
}

void Register::destroy()
{
    // Closed mid-request: the loader asks no more for a sign-up the user walked away from.
    if (requestRunning())
        m_app.data->reset(kPage);
    AccountOverlay::destroy();
    // Unlike the QPointer members this plain pointer does not clear itself when its object goes.
    m_email = nullptr;
}

} // namespace views
