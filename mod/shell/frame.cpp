// The frame of the shell: background, status bar strip, header and tabs. The slide-in
// menus are in menus.cpp, the keys in keys.cpp, the swipe in swipe.cpp.
#include "mod/shell/shell.h"

#include "mod/app/app.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
#include "mod/shell/siteicons.h"
#include "mod/kit/shadowedtext.h"
#include "mod/kit/toucharea.h"
#include "mod/shell/slidemenu.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"

namespace mod {

using platform::Group;
using platform::Image;
using platform::Rect;
using platform::Stage;
using platform::Text;
using platform::TouchEvent;
using platform::TouchPhase;

namespace {

// A title line and its shadow one point lower.
ShadowedText titleText(const QString& text, const QString& font, double size, double x, double y, Group* parent)
{
    ShadowedTextStyle style;
    style.font = font;
    style.size = size;
    return shadowedText(parent, text, x, y, style);
}

// The header arrows' areas: listed by the dump, so that scripts find them.
Rect* arrowArea(double x, double y, Group* parent)
{
    Rect* r = faintTouchArea(parent, 50, 70, Qt::white);
    r->setAnchor(0, 0);
    r->setPosition(x, y);
    return r;
}

} // namespace

void Shell::init()
{
    App& app = m_app;
    Stage& stage = *app.runtime.stage;
    m_view.menu = app.menu.get();

    m_view.background = new Image(QString::fromLatin1(BackgroundPicture), 380, 732);
    stage.root()->insert(0, m_view.background);
    m_view.background->setPosition(Stage::ContentWidth / 2, Stage::ContentHeight / 2);
    app.background = m_view.background;
    // Under every screen from the first frame on, and the largest picture of it: read while
    // the rest of the frame and the first screen are built.
    m_view.background->readAhead();
    buildHeader();

    if (app.device.iOS7 || (app.device.android && app.device.xxhdpi) || app.device.simulator) {
        m_view.statusBar = new Rect(stage.actualContentWidth(), statusBarHeight(stage), stage.root());
        m_view.statusBar->setAnchor(0, 0);
        m_view.statusBar->setPosition(stage.screenOriginX(), stage.screenOriginY());
        m_view.statusBar->setFillColor(Qt::black);
        app.statusBar = m_view.statusBar;
    }

    Menu& menu = *app.menu;
    menu.addButton(1, QStringLiteral("data/icons/home.png"), QStringLiteral("data/icons/home-down.png"),
                   QStringLiteral("Home"), [this] { btnHome(); });
    menu.addButton(2, QStringLiteral("data/icons/seo.png"), QStringLiteral("data/icons/seo-down.png"),
                   QStringLiteral("SEO"), [this] { btnSEO(); });
    menu.addButton(3, QStringLiteral("data/icons/links.png"), QStringLiteral("data/icons/links-down.png"),
                   QStringLiteral("Links"), [this] { btnLinks(); });
    // Only Home can be pressed until an analysis has loaded.
    menu.select(1);
    menu.deactivateAll();
    menu.activate(1);
    buildMenus();
    addSwipe();
    m_appListener = app.runtime.events.addAppListener([this](platform::SystemEvents::AppEvent e) { onSystemEvent(e); });
    // The status bar filler lies above everything, the menus made just now included.
    if (m_view.statusBar)
        stage.root()->toFront(m_view.statusBar);
}

void Shell::buildHeader()
{
    App& app = m_app;
    Stage& stage = *app.runtime.stage;
    const QString font = app.fonts.defaultFont;
    const bool smallIphone = app.device.iphone4 || app.device.iphone5;

    auto* header = new Group(stage.root());
    header->setPosition(0, stage.screenOriginY() + statusBarHeight(stage));
    m_view.header = header;

    m_view.headerImage = app.gui ? app.gui->addHeader() : new Image(QStringLiteral("data/img/header.png"), 380, 51);
    header->insert(m_view.headerImage);
    if (!app.gui) {
        m_view.headerImage->setAnchor(0.5, 0);
        m_view.headerImage->setPosition(Stage::ContentWidth / 2, 0);
    }
    m_view.headerShadow = new Image(QStringLiteral("data/img/hdsh.png"), 320, 13, header);
    m_view.headerShadow->setAnchor(0.5, 0);
    m_view.headerShadow->setPosition(Stage::ContentWidth / 2, Layout::HeaderHeight);

    auto* titles = new Group(header);
    m_view.titleGroup = titles;
    const ShadowedText title = titleText(QStringLiteral("none"), font, 18, 0, 0, titles);
    m_view.title = title.text;
    m_view.titleShadow = title.shadow;
    // The domain line hangs 10 points under the title's middle, so that its letters clear
    // the title's.
    const ShadowedText url
        = titleText(QString(), font, 12, Stage::ContentWidth / 2 - 12, 10 + (smallIphone ? 1 : 0), titles);
    m_view.url = url.text;
    m_view.urlShadow = url.shadow;
    for (Text* t : {m_view.url.data(), m_view.urlShadow.data()})
        t->setAnchor(0.5, 0);
    setTitle(QStringLiteral("none"));
    // The group is centred on y 27 with a domain in it; the domain line's height is the
    // same for any text.
    m_view.url->setText(QStringLiteral("example.com"));
    const double middle = titles->childrenBounds().center().y();
    m_view.url->setText(QString());
    const double centreY = (smallIphone || app.device.android) ? 26 : 27;
    titles->setY(centreY - middle);

    m_view.previous = new Image(QStringLiteral("data/img/previous.png"), 14, 19, header);
    m_view.previous->setAnchor(0, 0.5);
    m_view.previous->setPosition(20, 26);
    m_view.previousArea = arrowArea(0, 26 - 35, header);
    m_view.next = new Image(QStringLiteral("data/img/next.png"), 14, 19, header);
    m_view.next->setAnchor(1, 0.5);
    m_view.next->setPosition(Stage::ContentWidth - 20, 26);
    m_view.nextArea = arrowArea(Stage::ContentWidth - 50, 26 - 35, header);
    // A touch that begins on an arrow moves at once.
    auto arrow = [this](void (Shell::*move)()) {
        return [this, move](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && m_view.favmenu && m_view.favmenu->isOpen()) {
                // The back arrow lies above the menu's dimming: a touch there closes the
                // menu as the dimming does, and moves no page.
                m_view.favmenu->hide(true);
            } else if (e.phase == TouchPhase::Began) {
                dynamicSwipe();
                (this->*move)();
                m_latestSwipe = m_app.runtime.calendar.epochSecond();
            }
            return true;
        };
    };
    m_view.previousArea->onTouch = arrow(&Shell::previousPage);
    platform::setAccessible(m_view.previousArea, platform::AccessibleRole::Button, QStringLiteral("Previous page"));
    m_view.nextArea->onTouch = arrow(&Shell::nextPage);
    platform::setAccessible(m_view.nextArea, platform::AccessibleRole::Button, QStringLiteral("Next page"));

    m_view.help = new Image(QStringLiteral("data/img/info.png"), 35, 35, header);
    m_view.help->setScale(0.8, 0.8);
    m_view.help->setAnchor(1, 0.5);
    m_view.help->setPosition(Stage::ContentWidth - 55, 26);
    m_view.help->setHitTestable(true);
    platform::setAccessible(m_view.help, platform::AccessibleRole::Button, QStringLiteral("Help"));
    // The loading screen shows the help and site icon buttons once the first page is reached.
    m_view.help->setVisible(false);
    btnHelp(false);
    m_view.help->onTouch = [this](const TouchEvent& e) {
        // The button keeps the rest of its touch: the help layer sliding in under the finger
        // would take a sideways move for a swipe of its list and turn the page.
        platform::TouchDispatcher& touch = m_app.runtime.stage->touch();
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled)
            touch.setFocus(nullptr, e.id);
        if (e.phase != TouchPhase::Began)
            return true;
        touch.setFocus(m_view.help, e.id);
        // The help layer slides down over the current page and back up.
        platform::SceneManager& scenes = *m_app.runtime.scenes;
        if (!m_view.helpActive)
            scenes.showOverlay(QStringLiteral("help"), {platform::Effect::SlideDown, 360}, true);
        else if (scenes.overlayName() == QLatin1String("help"))
            scenes.hideOverlay({platform::Effect::SlideUp, 260});
        return true;
    };

    m_view.dimLayer = new Group(header);
    auto* favicons = new Group(header);
    favicons->setPosition(m_view.faviconsX, m_view.faviconsY);
    favicons->setVisible(false);
    m_view.favicons = favicons;
    for (int i = 0; i < 2; ++i) {
        SiteIcon& icon = m_view.favicon[i];
        icon.index = i + 1;
        icon.group = new Group(favicons);
        icon.group->setX(i * 36 * 0.85 + i * 2);
        icon.bg = new Image(QStringLiteral("data/img/favicon_bg.png"), 36, 36, icon.group);
        icon.bg->setAlpha(0.1);
        icon.holder = new Image(QStringLiteral("data/img/favicon_na.png"), 36, 36, icon.group);
        icon.holder->setVisible(false);
        icon.frame = new Image(QStringLiteral("data/img/favicon.png"), 36, 36, icon.group);
        icon.frame->setAlpha(0.6);
        icon.frame->setHitTestable(true);
        platform::setAccessible(icon.frame, platform::AccessibleRole::Button,
                                i == 0 ? QStringLiteral("Site menu") : QStringLiteral("Second site menu"));
        for (Image* img : {icon.bg.data(), icon.holder.data(), icon.frame.data()})
            img->setScale(0.85, 0.85);
        const int index = icon.index;
        icon.frame->onTouch = [this, index](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began && m_app.favicons)
                m_app.favicons->btnFavicon(index);
            return true;
        };
    }
    // In comparison the first icon moves over the back arrow: the arrow stays drawn on top
    // and its whole touch area goes back.
    header->toFront(m_view.previous);
    header->toFront(m_view.previousArea);
}

} // namespace mod
