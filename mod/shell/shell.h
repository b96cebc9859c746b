#pragma once
// The shell: the frame that stays around every screen (background, header, tab
// menu, the two slide-in menus) and the keeper of navigation state (current page, the last
// two pages, fixed pages, the back marker). Built once by init(), then driven by screens,
// gestures, keys and the tabs.
#include "mod/data/pages.h"
#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/core/hook.h"
#include "platform/input/events.h"
#include "platform/scene/scene.h"

#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace platform {
struct TouchEvent;
}

namespace mod {

class App;
class AndroidMenu;
class Menu;

// What the shell reaches in modules and screens built after it; mod/app/wiring.cpp fills them.
struct ShellHooks {
    template <class Sig>
    using Hook = platform::Hook<Sig>;
    Hook<void()> openHelp{"openHelp"};              // the help button, when not active
    Hook<void()> closeHelp{"closeHelp"};            // the help button, when active
    Hook<void(int index)> btnFavicon{"btnFavicon"}; // a touch on site icon 1 or 2
    Hook<void()> hideCountryCode{"hideCountryCode"}; // back from the home country picker
    Hook<void()> goBackWL{"goBackWL"};               // back in the winners and losers screen
    Hook<void()> goBackBookmarks{"goBackBookmarks"}; // back from the bookmarks screen
    Hook<void()> removeFavIcon{"removeFavIcon"};     // the site icons of a rejected start
    Hook<void()> clearFavIcon{"clearFavIcon"};       // the slot 1 icon after the full reset
    Hook<void(const QString& domain, int slot)> loadfavicon{"loadfavicon"}; // fetch a site icon
    Hook<void()> addUpdate{"addUpdate"};             // the update page of the home carousel
};

class Shell {
public:
    // The picture under every screen, as image paths name it.
    static constexpr const char* BackgroundPicture = "data/img/backgrounds/background.jpg";

    struct PageEntry {
        QString name;
        bool fixed = false;
    };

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
        QPointer<platform::Group> favicons; // both site icon buttons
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

    ShellHooks hooks;

    // Builds the frame and the menus; start-up calls btnHome() right after.
    void init();

    void page(const QString& name);
    void setTitle(const QString& text);
    void refreshurl(const QString& domain);
    // Saved mode in the header (mod/shell/saved.cpp): a small line under the domain while
    // the analysis pages show kept figures.
    void showSavedLine(const QString& text);
    void hideSavedLine();
    void showHeader(bool on);
    void btnNext(bool on);
    void btnPrevious(bool on);
    void btnHelp(bool active);
    void addpagehistory(const QString& name);
    std::optional<QString> recentPage() const;
    void fixpage(const QString& name);
    bool ispagefixed(const QString& name) const;
    void resetpages();
    void purgeLastScene();
    void btnHome(bool hideTextfields = false);
    void btnSEO();
    void btnLinks();
    void changescene(std::optional<int> tab = std::nullopt);
    void nextpage();
    void previouspage();
    void hideAllMenus();
    void addSwipe();
    void removeSwipe();
    // The swipe inside a vertically scrolling list. Sideways moves
    // turn the page; a touch that has scrolled stays a scroll.
    void scrollView(const platform::TouchEvent& e);
    bool swipeOn() const { return m_swipeListener != 0; }

    // The back key's table. The first row whose marker and condition hold acts; a screen
    // that needs its own way back gets a row here, in its place in the order (keys.cpp).
    struct BackRow {
        enum class Marker { Absent, Home, OtherThanHome };
        Marker marker;
        bool (*when)(const Shell&); // null: every page
        void (*act)(Shell&);
    };
    static const std::vector<BackRow>& backRows();

    // The back key: the table's row for the back marker and the page, at most once in 400 ms;
    // the favicon menu closes on every press. Always consumed.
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
    // The history page's two faces (its landscape backdrop, its portrait content), while that
    // page exists.
    QPointer<platform::DisplayObject> landscapeBackdrop;
    QPointer<platform::DisplayObject> portraitContent;

    // --- state
    std::vector<PageEntry> pages;
    QString currentPage = QStringLiteral("home");
    QStringList pagesHistory;
    // The back marker: absent on the home screen, "home" one step from home, else a page.
    std::optional<QString> returnTo;
    QString orientationMode = QStringLiteral("portrait");
    bool swipeclicked = false;
    bool verticalScroll = false;
    qint64 latestSwipe = 0; // seconds since the epoch
    std::optional<double> backTimer; // clock time of the last handled back key
    View view;

    // Visible state for tests and the automation dump.
    bool headerShown() const;
    bool previousShown() const;
    bool nextShown() const;
    QString title() const;

private:
    void buildHeader();
    void buildMenus();
    void attachKeys();
    // The swipe of the whole screen.
    bool swipe(const platform::TouchEvent& e);
    void move(const QString& to, const QString& title, bool forward);
    // Shows the first analysis page of a tab (2 SEO, 3 Links).
    void openTab(int tab);
    void dynamicSwipe();

    App& m_app;
    int m_swipeListener = 0;
    int m_keyListener = 0;
    int m_appListener = 0;
    platform::Clock::TimerId m_rateTimer = 0;
};

} // namespace mod
