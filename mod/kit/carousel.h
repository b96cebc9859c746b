#pragma once
// `Carousel`: the paged carousel of short messages at the bottom of the home screen. One
// page shows at a time; it slides on every 10 seconds (3 while a one-time page shows),
// follows sideways swipes and shows a dot per page underneath. Pages come and go while
// the app runs.
#include "mod/kit/linktext.h"
#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/scene/stage.h"
#include "platform/scene/tween.h"

#include <QPointer>
#include <QString>
#include <optional>
#include <vector>

namespace platform {
class Runtime;
}

namespace mod {

struct Config;
struct Device;
struct Fonts;
struct Settings;
class Gui;

struct PageIcon {
    QString file;
    double width = 0, height = 0;
};

struct CarouselPage {
    QString name; // start, winnerloser, facebook, twitter, privacypolicy, register, update, pending, loggedin
    QString text; // marked up for multiline
    std::vector<LinkRecord> links;
    MultilineAlign align = MultilineAlign::Center;
    std::optional<PageIcon> icon1, icon2; // left and right of the text
    double left = 0;                      // shift of the text to the right
    bool oneTime = false;                 // shown once, hidden dot, dropped once the carousel moved past it
    bool current = false;
    QPointer<platform::Group> group;
    bool moving = false; // while its group slides
};

class Carousel {
public:
    // What the carousel builds on; all outlive it.
    struct Env {
        platform::Runtime& runtime;
        Gui& gui;
        const Settings& settings;
        const Config& config;
        const Device& device;
        const Fonts& fonts;
    };

    static constexpr double SlideMs = 1800;
    static constexpr double DotRecentreMs = 600;

    // The strip with its background and dot row at (x, y), without pages.
    Carousel(Env env, double x, double y);
    ~Carousel(); // removes the carousel's display objects and its timer
    Carousel(const Carousel&) = delete;
    Carousel& operator=(const Carousel&) = delete;

    // Puts the carousel into the parent, masked, with the swipe area over the strip.
    void display(platform::Group* parent);
    // Builds and inserts a page (at the end without position).
    void createPage(CarouselPage page, std::optional<int> position = std::nullopt);
    void standard();
    void addPrivacyPolicy();
    void addRegister();
    void addUpdate();
    void addPending();
    void addLoggedIn();
    void next();
    void previous();
    void removePage(const QString& name);
    void jumpTo(const QString& name);
    void removePaginator(int index);
    void paginatorReload();
    void resetTimer();
    void pause();
    void resume();

    double x, y;
    double xCenter, yCenter;
    double width = platform::Stage::ContentWidth, height = 80;
    std::vector<CarouselPage> pages;
    std::vector<QPointer<platform::RoundedRect>> paginator;
    double paginatorY;
    double fadeAlpha = 0.8;
    bool swipeactive = false;
    double timerChangingValue = 10000;
    double timerChangingValueShort = 3000;
    bool clicked = false;
    platform::Clock::TimerId timer = 0;

    platform::Group* group() const { return m_group; }
    int currentIndex() const; // -1 without pages
    const CarouselPage* currentPage() const;

private:
    enum class Direction { Next, Previous };
    void slide(Direction d);
    bool anyMoving() const;
    void stop(CarouselPage& p);
    void showAt(CarouselPage& p, double offset, double alpha);
    void slideTo(CarouselPage& p, double offset, double alpha, bool incoming);
    void dropPage(int index); // with its dot, the row re-centring slowly
    void layoutDots(double recentreMs);
    void highlightDot(int index);
    bool onSwipeTouch(const platform::TouchEvent& e);
    void touchEnded();
    platform::Group* buildPage(const CarouselPage& page);

    Env m_env;
    QPointer<platform::Group> m_group;
    QPointer<platform::Image> m_background;
    QPointer<platform::Group> m_pages;
    QPointer<platform::Group> m_dots;
    QPointer<platform::Rect> m_touchArea;
    platform::Tweens::Id m_dotTween = 0;
    bool m_paused = false;
    bool m_swipeMoved = false;
    int m_touchId = -1;
    platform::Clock::ListenerId m_touchWatch = 0;
};

} // namespace mod
