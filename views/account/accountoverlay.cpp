/*
 * Carries the frame, the request cycle and the slide animations on which an account form is built.
 * A derived screen calls buildFrame() first, puts its form into the group and sets the form
 * height, from which slideUp() and jumpUp() work out how far to lift the group. request() loads a
 * page and polls it, and the spinner doubles as the mark that a request is running. Poll and
 * delayed steps share m_timers, so cancelling that set in hideWill() or destroy() ends them
 * together.
 */
#include "views/account/accountoverlay.h"

#include "mod/app/app.h"
#include "mod/flow/homescreen.h"
#include "mod/data/data.h"
#include "mod/kit/kit.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "mod/kit/textfield.h"
#include "mod/kit/palette.h"
#include "mod/kit/fillcheck.h"
#include "mod/kit/toucharea.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"
#include "platform/input/textinput.h"
#include "views/overlays/overlay.h"

namespace views {

using platform::Group;
using platform::TouchEvent;
using platform::TouchPhase;

bool plausibleEmail(const QString& text)
{
    // A coarse test: 254 characters pass and 255 do not, and the dot may stand on either side of
    // the "@", so "a.b@c" passes.
    if (text.isEmpty() || text.size() > 254 || !text.contains(QLatin1Char('@')) || !text.contains(QLatin1Char('.')))
        return false;
    // Format characters are invisible, such as a zero-width space pasted along with an address;
    // isSpace() does not report them. Login trims its input beforehand, so a blank found here is
    // inside the address.
    for (QChar c : text)
        if (c.isSpace() || c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            return false;
    return true;
}

AccountOverlay::AccountOverlay(mod::App& app, QString page)
    : m_app(app)
    , m_page(std::move(page))
    , m_tweens(*app.runtime.tweens)
    , m_timers(app.runtime.clock)
{
}

// The tweens belong to the app's runtime, not to this overlay, so one still moving the group has
// to be cancelled here. m_group is a QPointer and reads null if the group was deleted earlier.
AccountOverlay::~AccountOverlay()
{
    if (m_group)
        m_tweens.cancelAll(m_group);
}

// The group's resting position, from which the slides are measured. With a screen origin of 0 and
// a status bar of 20 it is 0 + 20 + 13 = 33.
double AccountOverlay::groupTop() const
{
    const platform::Stage& stage = *m_app.runtime.stage;
    return stage.screenOriginY() + stage.statusBarHeight() + FormTop;
}

void AccountOverlay::buildFrame(const QString& spokenTitle)
{
    platform::setAccessible(view(), platform::AccessibleRole::Dialog, spokenTitle);
    platform::addAccessibleFields(view(), m_page); // the form's fields take the page's name
    const platform::Stage& stage = *m_app.runtime.stage;
    m_veil = new platform::Rect(stage.actualContentWidth(), stage.actualContentHeight(), view());
    m_veil->setAnchor(0, 0);
    m_veil->setPosition(stage.screenOriginX(), stage.screenOriginY());
    m_veil->setFillColor(mod::palette::Veil);
    m_veil->setAlpha(0.95);
    // Keeps the touches that the form and the catcher let through, so they do not reach what lies
    // beneath the overlay.
    m_veil->onTouch = [](const TouchEvent&) { return true; };
    // Above the veil, under the form: a touch anywhere closes the keyboard and goes on.
    platform::Rect* catcher = mod::touchArea(view(), stage.actualContentWidth(), stage.actualContentHeight());
    catcher->setAnchor(0, 0);
    catcher->setPosition(stage.screenOriginX(), stage.screenOriginY());
    catcher->onTouch = [](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            platform::TextField::dismissKeyboard();
        return false;
    };
    m_group = new Group(view());
    m_group->setY(groupTop());
    m_closeButton = new platform::Image(QStringLiteral("data/img/hide.png"), 20, 20, view());
    // Centred 20 points in from the right edge, so the 20-point picture keeps a 10-point margin.
    // It hangs on the view and not on the group, and therefore stays put when the form slides up.
    m_closeButton->setPosition(stage.screenOriginX() + stage.actualContentWidth() - 20,
                               stage.screenOriginY() + stage.statusBarHeight() + 20);
    m_closeButton->setHitTestable(true);
    platform::setAccessible(m_closeButton, platform::AccessibleRole::Button, QStringLiteral("Close"));
    m_closeButton->onTouch = [this](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            close();
        return true;
    };
}

Group* AccountOverlay::link(Group* parent, double x, double y, const QString& text, std::function<void()> fn,
                            double size)
{
    mod::LinkOptions o;
    o.fontSize = size;
    o.showIcon = false;
    o.onTap = std::move(fn);
    // The page name given here is the tag by which destroy() later removes the links in one call.
    Group* g = m_app.gui->addLink(x, y, text, m_page, m_page, o);
    if (g && parent)
        parent->insert(g);
    return g;
}

platform::Image* AccountOverlay::picture(Group* parent, const QString& path, double w, double h, double x, double y,
                                         std::function<void()> onBegin, const QString& spokenName)
{
    auto* image = new platform::Image(path, w, h, parent);
    image->setPosition(x, y);
    if (onBegin) {
        image->setHitTestable(true);
        platform::setAccessible(image, platform::AccessibleRole::Button, spokenName);
        // Runs onBegin on the first contact, yet returns true for the later phases too, so the
        // rest of the touch stays with the picture.
        image->onTouch = [onBegin = std::move(onBegin)](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began)
                onBegin();
            return true;
        };
    }
    return image;
}

platform::Text* AccountOverlay::title(Group* parent, const QString& text, double x, double y)
{
    auto* t = new platform::Text(text, QStringLiteral("BebasNeue"), 18, 0, platform::TextAlign::Left, parent);
    t->setFillColor(Qt::white);
    t->setAnchor(0, 0);
    t->setPosition(x, y);
    return t;
}

// Leaves 20 points free on either side. The height follows from the text, so whatever stands below
// has to be placed again after the text changes, as Login::showMessage() does.
platform::Text* AccountOverlay::body(Group* parent, const QString& text, double y)
{
    const double width = platform::Stage::ContentWidth - 40;
    auto* t = new platform::Text(text, m_app.fonts.defaultFont, 14, width, platform::TextAlign::Left, parent);
    t->setFillColor(mod::palette::Ink);
    t->setAnchor(0, 0);
    t->setPosition(20, y);
    return t;
}

// Must not be called while a request is running: m_spinner would be overwritten and the first
// spinner left on screen. Callers test requestRunning() beforehand.
void AccountOverlay::request(const QString& page, platform::Text* beside, std::function<void(bool)> done)
{
    m_spinner = m_app.gui->loadingIndicator();
    m_spinner->setAnchor(0, 0.5);
    if (beside) {
        m_group->insert(m_spinner);
        m_spinner->setPosition(beside->x() + beside->width() + 8, beside->y() + beside->height() / 2);
    } else {
        view()->insert(m_spinner);
    }
    // Dropping the page's old state before loading keeps the poll from taking an earlier answer
    // for the new one.
    m_app.data->reset(page);
    m_app.data->load(page);
    m_timers.cancelAll();
    mod::fillCheck(
        m_timers, *m_app.data, page,
        [this, done = std::move(done)](bool failed) {
            // The spinner goes first, so requestRunning() is already false inside done and done
            // may start another request.
            stopSpinner();
            done(failed);
        },
        1000);
}

void AccountOverlay::stopSpinner()
{
    if (m_spinner)
        m_spinner->removeSelf();
    m_spinner = nullptr;
}

void AccountOverlay::slideUp(platform::DisplayObject* lower, double ms, QEasingCurve easing)
{
    m_tweens.cancelAll(m_group);
    platform::TweenParams up;
    up.time = ms;
    up.easing = easing;
    // Measured from the resting position and not from the current y, so a second call during a
    // slide ends at the same place. A form height of 210 lifts the group by 210 + 13 = 223.
    up.y = groupTop() - (m_formHeight + FormTop);
    m_tweens.to(m_group, up);
    lower->setVisible(true);
    lower->setAlpha(0);
    m_tweens.cancelAll(lower);
    platform::TweenParams in;
    in.time = ms;
    in.alpha = 1;
    m_tweens.to(lower, in);
}

// The end state of slideUp() at once, without tweens.
void AccountOverlay::jumpUp(platform::DisplayObject* lower)
{
    m_tweens.cancelAll(m_group);
    m_group->setY(groupTop() - (m_formHeight + FormTop));
    lower->setVisible(true);
    lower->setAlpha(1);
}

// The lower part ends at alpha 0 but is still visible to the scene; hiding it is left to after,
// which runs when the group has arrived.
void AccountOverlay::slideBack(platform::DisplayObject* lower, std::function<void()> after)
{
    m_tweens.cancelAll(m_group);
    platform::TweenParams back;
    back.time = 800;
    back.easing = QEasingCurve::OutExpo;
    back.y = groupTop();
    back.onComplete = std::move(after);
    m_tweens.to(m_group, back);
    m_tweens.cancelAll(lower);
    platform::TweenParams out;
    out.time = 800;
    out.alpha = 0;
    m_tweens.to(lower, out);
}

void AccountOverlay::close()
{
    m_app.shell->closeOverlayToHome();
}

bool AccountOverlay::goBack()
{
    close();
    return true;
}

void AccountOverlay::switchTo(mod::Page page)
{
    // On the next turn: this overlay goes away with the link that asked for it.
    mod::App& app = m_app;
    // Uses the app's clock rather than m_timers, and captures the app rather than this, so the
    // switch still happens when the overlay has cancelled its timers or is gone.
    app.runtime.clock.timer(0, [&app, page] { mod::flow::showOverlayAtOnce(app, page); });
}

void AccountOverlay::showWill(const platform::SceneParams&)
{
    // Hides the fields of the other pages as well as its own; Login::showDid() brings back those
    // of its page.
    m_app.textfields->hideAll();
    if (mod::HomeScreen* home = mod::flow::homeScreen(m_app))
        home->pauseCarousel();
}

void AccountOverlay::hideWill()
{
    // This also ends a running poll, so its done is not called after the overlay has begun to
    // hide.
    m_timers.cancelAll();
    m_app.textfields->hide(m_page);
}

void AccountOverlay::destroy()
{
    // Timers go first, so no callback can run against a spinner, link or field that the next steps
    // remove.
    m_timers.cancelAll();
    stopSpinner();
    if (m_app.gui)
        m_app.gui->removeAllLinks(m_page);
    if (m_app.textfields)
        m_app.textfields->destroy(m_page);
    putMenuBack(m_app);
    // Undoes showWill(): the home fields return and the carousel moves again. Without a home
    // screen there is nothing to restore.
    if (mod::HomeScreen* home = mod::flow::homeScreen(m_app)) {
        home->showHomeTextfields();
        home->resumeCarousel();
    }
}

} // namespace views
