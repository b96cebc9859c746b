/*
 * Waits for the page "seo" by polling, then moves on to the first analysis page or, after an
 * error, back. create() asks for the page and starts the first timer; poll() then schedules itself
 * again, hands over to enter() or calls showError(). An error ends in leaveAfterError() after a
 * pause, unless a kept analysis can be offered. The steps are chained through after(), so at most
 * one is pending. Changing the scene may discard this object, so enter() and leaveAfterError()
 * touch no member once they have started the move.
 */
#include "views/loading/loading.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/siteicons.h"
#include "mod/format/persistence.h"
#include "mod/flow/navigation.h"
#include "mod/kit/kit.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "mod/kit/palette.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"

namespace views {

namespace {

const QString kPage = QStringLiteral("seo");

// The sheet holds 24 frames of 192 x 64 pixels: 20 of the turning dots and 4 of the
// error mark.
platform::ImageSheet loadingSheet()
{
    return platform::ImageSheet{QStringLiteral("data/img/loading_hd.png"), 192, 64, 24};
}

} // namespace

Loading::Loading(mod::App& app)
    : m_app(app)
    , m_timers(app.runtime.clock)
{
}

Loading::~Loading() = default;

void Loading::create(const platform::SceneParams&)
{
    platform::Group* root = view();
    const double cx = platform::Stage::ContentWidth / 2;
    const double cy = platform::Stage::ContentHeight / 2;

    // Frames count from 1: the first sequence takes 1 to 20 and the second 21 to 24, which uses up
    // the sheet.
    const std::vector<platform::SpriteSequence> sequences = {
        {QStringLiteral("loading"), 1, 20, 1600, 0},
        {QStringLiteral("error"), 21, 4, 300, 1},
    };
    m_animation = new platform::Sprite(loadingSheet(), sequences, 192, 64, root);
    m_animation->setScale(0.57, 0.57);
    m_animation->setPosition(cx, cy);

    m_title = new platform::Text(QStringLiteral("LOADING"), QStringLiteral("BebasNeue"), 43, 0,
                                 platform::TextAlign::Center, root);
    m_title->setFillColor(mod::palette::Ink);
    m_title->setAnchor(0.5, 1);
    // The animation is 64 * 0.57 = 36.48 high on the screen, so its edges are 18.24 from the
    // centre. The title ends 4 above it and the message begins 10 below it.
    m_title->setPosition(cx, cy - 64 * 0.57 / 2 - 4);

    m_message = new platform::Text(QString(), m_app.fonts.defaultFont, 12, m_app.layout.screenWidth - 80,
                                   platform::TextAlign::Center, root);
    m_message->setFillColor(Qt::white);
    m_message->setAnchor(0.5, 0);
    m_message->setPosition(cx, cy + 64 * 0.57 / 2 + 10);

    // A rejected input only shows its message: nothing is asked for the text it rejected.
    if (!m_app.settings.error_message)
        m_app.data->load(kPage);
    m_animation->setSequence(QStringLiteral("loading"));
    m_animation->play();
    after(FirstPollMs, [this] { poll(); });
}

void Loading::showWill(const platform::SceneParams&)
{
    mod::Shell& shell = *m_app.shell;
    shell.setTitle(QStringLiteral("SEO"));
    // There is no page to step to or explain yet; enter() turns on the next arrow and the help
    // button.
    shell.btnPrevious(false);
    shell.btnNext(false);
    shell.showHelpButton(false);
    shell.btnHelp(false);
    shell.showHeader(true);
}

void Loading::showDid(const platform::SceneParams&)
{
    m_app.shell->purgeLastScene();
}

bool Loading::goBack()
{
    m_app.shell->btnHome();
    return true;
}

void Loading::destroy()
{
    m_timers.cancelAll();
}

void Loading::poll()
{
    const mod::Data& data = *m_app.data;
    const mod::Settings& s = m_app.settings;
    // The order decides which outcome wins. A page that arrived without error is entered even if
    // the network flag is set, the page's own error comes before being offline, and a rejected
    // input's message is looked at last. Only the first two failures can offer a kept analysis.
    if (data.isLoaded(kPage) && !data.hasError(kPage))
        after(EnterMs, [this] { enter(); });
    else if (data.hasError(kPage))
        showError(QStringLiteral("Something went wrong. Please try again."), true);
    else if (s.networkerror)
        showError(QStringLiteral("Internet connection appears to be offline."), true);
    else if (s.error_message)
        showError(*s.error_message);
    else
        after(PollMs, [this] { poll(); });
}

void Loading::showError(const QString& text, bool offerSaved)
{
    m_title->setText(QStringLiteral("ERROR"));
    m_message->setText(text);
    platform::announce(*m_app.runtime.stage, QStringLiteral("Error: ") + text);
    m_animation->setSequence(QStringLiteral("error"));
    m_animation->play();
    if (offerSaved && offerSavedAnalysis())
        return; // stays until the user takes the link or leaves
    // Long enough to read the message; then the screen leaves by itself.
    after(ErrorMs, [this] { leaveAfterError(); });
}

void Loading::enter()
{
    // Going on may discard this screen before the call returns: only the app is used after.
    mod::App& app = m_app;
    mod::Shell& shell = *app.shell;
    // EnterMs lies between the page's arrival and this call, time enough to go elsewhere, and
    // moving on now would pull the user out of the page chosen meanwhile.
    if (shell.currentPage() != mod::Page::Loading) {
        // The user left while the first page was due: nothing of this analysis is kept.
        m_timers.cancelAll();
        app.data->cancel();
        return;
    }
    mod::Settings& s = app.settings;
    mod::flow::goToPage(app, QStringLiteral("seo1"), QStringLiteral("left"));
    shell.setCurrentPage(mod::Page::Seo1);
    app.menu->select(2);
    shell.setTitle(mod::pageTitle(QStringLiteral("seo1")));
    shell.btnNext(true);
    shell.btnPrevious(false);
    shell.showHelpButton(true);
    shell.btnHelp(false);
    app.favicons->showFavIcon();
    // Counts the fresh analyses entered while alreadyRated is unset; one opened from the kept
    // records does not count.
    if (!s.alreadyRated && !app.data->savedMode()) {
        ++s.alreadyRatedCount;
        app.persistence->saveSettings();
    }
    shell.showHeader(true);
    app.menu->activateAll();
}

void Loading::leaveAfterError()
{
    mod::App& app = m_app; // the move back may discard this screen
    mod::Shell& shell = *app.shell;
    // Drops the failed analysis, so its error does not meet the next one.
    app.data->reset();
    // Only the screens an analysis is started from can be the way back.
    const bool fromBookmarks = shell.recentPage() == mod::Page::Bookmarks;
    const QString target = fromBookmarks ? QStringLiteral("bookmarks") : QStringLiteral("home");
    app.runtime.scenes->gotoScene(target, app.layout.transitionSlideRight);
    shell.setCurrentPage(mod::Page::Home);
    shell.showHeader(false);
    app.menu->select(1);
    app.gui->removeAllLinks();
}

void Loading::after(double ms, std::function<void()> fn)
{
    // poll() calls this from inside its own timer, so a step has to be able to replace the one
    // that is just running.
    m_timers.cancelAll();
    m_timers.add(ms, std::move(fn));
}

} // namespace views
