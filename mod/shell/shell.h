#pragma once
// The shell: the frame that stays around every screen (background, header, tab menu, the two
// slide-in menus) and the keeper of navigation state (current page, the last two pages, fixed
// pages). Built once by init(), then driven by screens, gestures, keys and the tabs. Where the
// back key leads is not kept here: the screen on top answers it (platform::Scene::goBack).
#include "mod/data/pages.h"
#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/input/events.h"
#include "platform/scene/scene.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <vector>

namespace platform {
struct TouchEvent;
}

namespace mod {

class App;
class AndroidMenu;
class Menu;

class Shell {
public:
    // The picture under every screen, as image paths name it.
    static constexpr const char* BackgroundPicture = "data/img/backgrounds/background.jpg";

    // The display objects of the frame. The header's parts are kept weakly: the header
    // group owns them.
    struct SiteIcon {
        QPointer<platform::Group> group;
        QPointer<platform::Image> bg;
        QPointer<platform::Image> holder; // the site's icon once it has arrived
        QPointer<platform::Image> frame;  // carries the touch; index 1 or 2
        int index = 0;
    };
    struct View {
        QPointer<platform::Image> background;
        QPointer<platform::Group> header;
        QPointer<platform::Image> headerImage;
        QPointer<platform::Image> headerShadow;
        QPointer<platform::Group> titleGroup;
        QPointer<platform::Text> title;
        QPointer<platform::Text> titleShadow;
        QPointer<platform::Text> url;
        QPointer<platform::Text> urlShadow;
        QPointer<platform::Image> flag;
        QPointer<platform::Text> savedLine; // "Saved ..." while kept figures show
        double savedLift = 0;               // how far the titles moved up to make room for it
        QPointer<platform::Image> previous;
        QPointer<platform::Rect> previousArea;
        QPointer<platform::Image> next;
        QPointer<platform::Rect> nextArea;
        QPointer<platform::Image> help;
        bool helpActive = false;
        QPointer<platform::Group> favicons;    // both site icon buttons
        double faviconsX = 55, faviconsY = 26; // the group's default position
        std::array<SiteIcon, 2> favicon;
        QPointer<platform::Group> dimLayer; // under the site icons
        Menu* menu = nullptr;
        QPointer<platform::Rect> statusBar;
        std::unique_ptr<AndroidMenu> favmenu;
        std::unique_ptr<AndroidMenu> androidMenu; // only on Android and in the simulator
    };

    explicit Shell(App& app);
    ~Shell();
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;

    // Builds the frame and the menus; start-up calls btnHome() right after.
    void init();

    // --- navigation
    // The user is on this page now: it becomes the current page and the latest of the history.
    void setCurrentPage(Page page);
    // A state inside the screen that shows (the home country picker opening or closing): the
    // current page changes, the history does not.
    void switchPage(Page page);
    Page currentPage() const { return m_current; }
    // The last two pages, oldest first.
    const std::vector<Page>& history() const { return m_history; }
    // The older of the two pages in the history, or nothing when it is empty.
    std::optional<Page> recentPage() const;
    // A fixed page keeps its screen when left; the reset of everything unfixes them all.
    void fixPage(Page page);
    bool isPageFixed(Page page) const;
    void unfixAllPages();
    // Removes the screen of the previous page unless it is home or fixed.
    void purgeLastScene();
    // Removes every analysis screen of both modes but the one showing.
    void removeAnalysisScreens();
    void btnHome(bool hideTextfields = false);
    void btnSEO();
    void btnLinks();
    void changeScene(std::optional<int> tab = std::nullopt);
    void nextPage();
    void previousPage();
    // The account, list and policy overlays slide away to the right, onto home.
    void closeOverlayToHome();

    // --- the frame
    void setTitle(const QString& text);
    void showDomainLine(const QString& domain);
    // Saved mode in the header (mod/shell/saved.cpp): a small line under the domain while
    // the analysis pages show kept figures.
    void showSavedLine(const QString& text);
    void hideSavedLine();
    void showHeader(bool on);
    void btnNext(bool on);
    void btnPrevious(bool on);
    void btnHelp(bool active);
    // The help button is there only on the analysis pages.
    void showHelpButton(bool on);
    void hideAllMenus();
    // The frame's display objects, to read (the site icons, the menus, the status bar filler).
    const View& view() const { return m_view; }
    AndroidMenu* androidMenu() const { return m_view.androidMenu.get(); }

    // --- gestures and keys
    void addSwipe();
    void removeSwipe();
    // The swipe inside a vertically scrolling list. Sideways moves
    // turn the page; a touch that has scrolled stays a scroll.
    void scrollView(const platform::TouchEvent& e);
    bool swipeOn() const { return m_swipeListener != 0; }
    qint64 latestSwipe() const { return m_latestSwipe; } // seconds since the epoch, 0 before the first

    // The back key: at most once in 400 ms, the screen on top answers it (the scene manager's
    // goBack); when none does, the app asks to be left. The favicon menu closes on every
    // press. Always consumed.
    bool backKey();
    // The menu key: the Android menu, in portrait with no overlay. Always consumed.
    bool menuKey();
    // "Exit App": "No" closes it, "Yes" ends the app.
    void exitDialog();
    // Suspend, resume and exit of the app.
    void onSystemEvent(platform::SystemEvents::AppEvent e);
    bool overlayShowing() const;

    // The frame for an orientation of the history page: landscape hides the header, the tab
    // menu and the status bar behind the page's backdrop, portrait brings them back; the
    // graph follows. Other orientations (lying flat) change nothing.
    void orient(const QString& orientation);
    bool inLandscape() const;
    const QString& orientation() const { return m_orientation; }
    // The history page's two faces, which orient() switches while that page exists.
    void setHistoryFaces(platform::DisplayObject* landscapeBackdrop, platform::DisplayObject* portraitContent);

    // Visible state for tests and the automation dump.
    bool headerShown() const;
    bool previousShown() const;
    bool nextShown() const;
    QString title() const;

private:
    friend class Favicons; // the site icon buttons are the shell's; Favicons fills them

    void buildHeader();
    void buildMenus();
    void attachKeys();
    void addToHistory(Page page);
    // The swipe of the whole screen.
    bool swipe(const platform::TouchEvent& e);
    void move(const AnalysisPageInfo& to, bool forward);
    // Shows the first analysis page of a tab (2 SEO, 3 Links).
    void openTab(int tab);
    void dynamicSwipe();

    App& m_app;
    Page m_current = Page::Home;
    std::vector<Page> m_history;
    std::set<Page> m_fixed;
    QString m_orientation = QStringLiteral("portrait");
    bool m_swipeClicked = false;   // this touch has moved a page already
    bool m_verticalScroll = false; // this touch on a list is a scroll
    qint64 m_latestSwipe = 0;
    std::optional<double> m_backTimer; // clock time of the last handled back key
    View m_view;
    QPointer<platform::DisplayObject> m_landscapeBackdrop;
    QPointer<platform::DisplayObject> m_portraitContent;
    int m_swipeListener = 0;
    int m_keyListener = 0;
    int m_appListener = 0;
    platform::Clock::TimerId m_rateTimer = 0;
};

} // namespace mod
