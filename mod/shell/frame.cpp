// The frame of the shell: background, status bar strip, header and tabs. The slide-in
// menus are in menus.cpp, the keys in keys.cpp, the swipe in swipe.cpp.
#include "mod/shell/shell.h"

#include "mod/app/app.h"
#include "mod/format/format.h"
#include "mod/kit/kit.h"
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

const QColor kTitleLight(197, 238, 255);
const QColor kTitleDark(11, 80, 112);

// A text and its shadow one point lower; the shadow lies under it.
std::pair<Text*, Text*> shadowedText(const QString& text, const QString& font, double size, double x,
                                     double y, Group* parent)
{
    auto* shadow = new Text(text, font, size, 0, platform::TextAlign::Left, parent);
    shadow->setFillColor(kTitleDark);
    shadow->setPosition(x, y + 1);
    auto* front = new Text(text, font, size, 0, platform::TextAlign::Left, parent);
    front->setFillColor(kTitleLight);
    front->setPosition(x, y);
    return {front, shadow};
}

// A touch area that stays invisible while it receives touches.
Rect* touchArea(double x, double y, Group* parent)
{
    auto* r = new Rect(50, 70, parent);
    r->setAnchor(0, 0);
    r->setPosition(x, y);
    r->setFillColor(QColor(255, 255, 255));
    r->setAlpha(0.01);
    r->setHitTestable(true);
    return r;
}

} // namespace

void Shell::init()
{
    App& app = m_app;
    Stage& stage = *app.runtime.stage;
    view.menu = app.menu.get();

    view.background = new Image(QString::fromLatin1(BackgroundPicture), 380, 732);
    stage.root()->insert(0, view.background);
    view.background->setPosition(Stage::ContentWidth / 2, Stage::ContentHeight / 2);
    app.background = view.background;
    // Under every screen from the first frame on, and the largest picture of it: read while
    // the rest of the frame and the first screen are built.
    view.background->readAhead();
    buildHeader();

    if (app.device.iOS7 || (app.device.android && app.device.xxhdpi) || app.device.simulator) {
        view.statusBar = new Rect(stage.actualContentWidth(), getBarHeight(stage), stage.root());
        view.statusBar->setAnchor(0, 0);
        view.statusBar->setPosition(stage.screenOriginX(), stage.screenOriginY());
        view.statusBar->setFillColor(QColor(0, 0, 0));
        app.statusBar = view.statusBar;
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
    m_appListener = app.runtime.events.addAppListener(
        [this](platform::SystemEvents::AppEvent e) { onSystemEvent(e); });
    // The status bar filler lies above everything, the menus made just now included.
    if (view.statusBar)
        stage.root()->toFront(view.statusBar);
}

void Shell::buildHeader()
{
    App& app = m_app;
    Stage& stage = *app.runtime.stage;
    const QString font = app.fonts.defaultFont;
    const bool smallIphone = app.device.iphone4 || app.device.iphone5;

    auto* header = new Group(stage.root());
    header->setPosition(0, stage.screenOriginY() + getBarHeight(stage));
    view.header = header;

    view.headerImage = app.gui ? app.gui->addHeader()
                               : new Image(QStringLiteral("data/img/header.png"), 380, 51);
    header->insert(view.headerImage);
    if (!app.gui) {
        view.headerImage->setAnchor(0.5, 0);
        view.headerImage->setPosition(Stage::ContentWidth / 2, 0);
    }
    view.headerShadow = new Image(QStringLiteral("data/img/hdsh.png"), 320, 13, header);
    view.headerShadow->setAnchor(0.5, 0);
    view.headerShadow->setPosition(Stage::ContentWidth / 2, Layout::HeaderHeight);

    auto* titles = new Group(header);
    view.titleGroup = titles;
    std::tie(view.title, view.titleShadow) = shadowedText(QStringLiteral("none"), font, 18, 0, 0, titles);
    // The domain line hangs 10 points under the title's middle, so that its letters clear
    // the title's.
    std::tie(view.url, view.urlShadow) =
        shadowedText(QString(), font, 12, Stage::ContentWidth / 2 - 12, 10 + (smallIphone ? 1 : 0), titles);
    for (Text* t : {view.url.data(), view.urlShadow.data()})
        t->setAnchor(0.5, 0);
    setTitle(QStringLiteral("none"));
    // The group is centred on y 27 with a domain in it; the domain line's height is the
    // same for any text.
    view.url->setText(QStringLiteral("example.com"));
    const double middle = titles->childrenBounds().center().y();
    view.url->setText(QString());
    const double centreY = (smallIphone || app.device.android) ? 26 : 27;
    titles->setY(centreY - middle);

    view.previous = new Image(QStringLiteral("data/img/previous.png"), 14, 19, header);
    view.previous->setAnchor(0, 0.5);
    view.previous->setPosition(20, 26);
    view.previousArea = touchArea(0, 26 - 35, header);
    view.next = new Image(QStringLiteral("data/img/next.png"), 14, 19, header);
    view.next->setAnchor(1, 0.5);
    view.next->setPosition(Stage::ContentWidth - 20, 26);
    view.nextArea = touchArea(Stage::ContentWidth - 50, 26 - 35, header);
    // A touch that begins on an arrow moves at once.
    auto arrow = [this](void (Shell::*move)()) {
        return [this, move](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began) {
                dynamicSwipe();
                (this->*move)();
                latestSwipe = m_app.runtime.calendar.epochSecond();
            }
            return true;
        };
    };
    view.previousArea->onTouch = arrow(&Shell::previouspage);
    platform::setAccessible(view.previousArea, platform::AccessibleRole::Button, QStringLiteral("Previous page"));
    view.nextArea->onTouch = arrow(&Shell::nextpage);
    platform::setAccessible(view.nextArea, platform::AccessibleRole::Button, QStringLiteral("Next page"));

    view.help = new Image(QStringLiteral("data/img/info.png"), 35, 35, header);
    view.help->setScale(0.8, 0.8);
    view.help->setAnchor(1, 0.5);
    view.help->setPosition(Stage::ContentWidth - 55, 26);
    view.help->setHitTestable(true);
    platform::setAccessible(view.help, platform::AccessibleRole::Button, QStringLiteral("Help"));
    // The loading screen shows the help and site icon buttons once the first page is reached.
    view.help->setVisible(false);
    btnHelp(false);
    view.help->onTouch = [this](const TouchEvent& e) {
        if (e.phase != TouchPhase::Began)
            return true;
        if (!view.helpActive)
            hooks.openHelp();
        else
            hooks.closeHelp();
        return true;
    };

    view.dimLayer = new Group(header);
    auto* favicons = new Group(header);
    favicons->setPosition(view.faviconsX, view.faviconsY);
    favicons->setVisible(false);
    view.favicons = favicons;
    for (int i = 0; i < 2; ++i) {
        SiteIcon& icon = view.favicon[i];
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
        platform::setAccessible(icon.frame, platform::AccessibleRole::Button, i == 0 ? QStringLiteral("Site menu") : QStringLiteral("Second site menu"));
        for (Image* img : {icon.bg.data(), icon.holder.data(), icon.frame.data()})
            img->setScale(0.85, 0.85);
        const int index = icon.index;
        icon.frame->onTouch = [this, index](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began)
                hooks.btnFavicon(index);
            return true;
        };
    }
}

} // namespace mod
