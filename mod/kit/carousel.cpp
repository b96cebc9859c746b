#include "mod/kit/carousel.h"

#include "mod/app/device_predicates.h"
#include "mod/kit/toucharea.h"
#include "platform/scene/runtime.h"

#include <algorithm>
#include <cmath>

namespace mod {

namespace {

constexpr double DotRadius = 2;
constexpr double DotGap = 10; // edge to edge
constexpr double IconGap = 12;
constexpr double SwipeSlop = 4;
constexpr double FontSize = 12;
constexpr double LineSpacing = 14;

} // namespace

Carousel::Carousel(Env env, double x_, double y_)
    : x(x_)
    , y(y_)
    , xCenter(x_ + 160)
    , yCenter(y_ + 40)
    , paginatorY(y_ + 80 + 10)
    , m_env(env)
{
    m_group = new platform::Group();
    m_background = new platform::Image(QStringLiteral("data/img/pagedSV.png"), width, height, m_group);
    m_background->setAnchor(0, 0);
    m_background->setPosition(x, y);
    m_pages = new platform::Group(m_group);
    m_dots = new platform::Group(m_group);
    m_dots->setPosition(platform::Stage::ContentWidth / 2, paginatorY);
}

Carousel::~Carousel()
{
    platform::Clock& clock = m_env.runtime.clock;
    if (timer)
        clock.cancel(timer);
    if (m_touchWatch)
        clock.removeFrameListener(m_touchWatch);
    if (m_group)
        m_group->removeSelf(); // the page groups go with it, and so do their tweens
}

void Carousel::display(platform::Group* parent)
{
    parent->insert(m_group);
    // The strip stands behind the first page from the first frame on: read while the rest of
    // the screen is built.
    m_background->readAhead();
    m_group->setMask(QStringLiteral("data/img/pagedSVmask.png"));
    m_group->setMaskPosition(platform::Stage::ContentWidth / 2, y + 50);
    // Pages parked beside the strip are masked out; clipped to the mask as well, they take
    // no room in the screen's bounds (a picture of the screen stays the screen's size).
    if (!m_group->maskRect().isEmpty())
        m_group->setClip(m_group->maskRect());
    if (!m_touchArea) {
        m_touchArea = faintTouchArea(m_group, width, height, Qt::black,
                                     [this](const platform::TouchEvent& e) { return onSwipeTouch(e); });
        m_touchArea->setAnchor(0, 0);
        m_touchArea->setPosition(x, y);
    }
    swipeactive = pages.empty() || !pages.front().oneTime;
}

platform::Group* Carousel::buildPage(const CarouselPage& page)
{
    auto* g = new platform::Group(m_pages);
    g->tag = page.name; // names the page in dumps of the display tree
    MultilineOptions o;
    o.align = page.align;
    o.lineSpacing = LineSpacing;
    platform::Group* block = multiline(m_env.gui).newText(page.text, page.links, m_env.fonts.defaultFont, FontSize, o);
    g->insert(block);
    // The page's own coordinates have the strip's top left corner at (0, 0).
    const double cx = xCenter - x + page.left;
    const double cy = yCenter - y;
    const double left = cx - block->width() / 2;
    block->setPosition(left, cy - block->height() / 2);
    if (page.icon1) {
        auto* icon = new platform::Image(page.icon1->file, page.icon1->width, page.icon1->height, g);
        icon->setAnchor(1, 0.5);
        icon->setPosition(left - IconGap, cy);
    }
    if (page.icon2) {
        auto* icon = new platform::Image(page.icon2->file, page.icon2->width, page.icon2->height, g);
        icon->setAnchor(0, 0.5);
        icon->setPosition(left + block->width() + IconGap, cy);
    }
    return g;
}

void Carousel::createPage(CarouselPage page, std::optional<int> position)
{
    const bool first = pages.empty();
    page.current = first;
    page.moving = false;
    page.group = buildPage(page);
    page.group->setPosition(x, y);
    const int at = std::clamp(position.value_or(int(pages.size())), 0, int(pages.size()));
    const bool oneTime = page.oneTime;
    pages.insert(pages.begin() + at, std::move(page));
    if (pages.size() > 1)
        pages[at].group->setVisible(false);

    auto* dot = new platform::RoundedRect(2 * DotRadius, 2 * DotRadius, DotRadius, m_dots);
    dot->setFillColor(Qt::white);
    dot->setAlpha(pages.size() == 1 ? 1 : 0.5);
    dot->setVisible(!oneTime);
    paginator.insert(paginator.begin() + at, dot);
    layoutDots(0);
}

int Carousel::currentIndex() const
{
    for (size_t k = 0; k < pages.size(); ++k)
        if (pages[k].current)
            return int(k);
    return -1;
}

const CarouselPage* Carousel::currentPage() const
{
    const int c = currentIndex();
    return c < 0 ? nullptr : &pages[size_t(c)];
}

bool Carousel::anyMoving() const
{
    return std::any_of(pages.begin(), pages.end(), [](const CarouselPage& p) { return p.moving; });
}

void Carousel::stop(CarouselPage& p)
{
    if (p.group)
        m_env.runtime.tweens->cancelAll(p.group);
    p.moving = false;
}

void Carousel::showAt(CarouselPage& p, double offset, double alpha)
{
    if (!p.group)
        return;
    p.group->setPosition(x + offset, y);
    p.group->setAlpha(alpha);
    p.group->setVisible(true);
}

void Carousel::slideTo(CarouselPage& p, double offset, double alpha, bool incoming)
{
    if (!p.group)
        return;
    p.moving = true;
    platform::TweenParams t;
    t.time = SlideMs;
    t.easing = QEasingCurve::OutExpo;
    t.x = x + offset;
    t.alpha = alpha;
    const QPointer<platform::Group> g = p.group;
    t.onComplete = [this, g, incoming] {
        // The records may have been reordered meanwhile: find the page by its group.
        auto it = std::find_if(pages.begin(), pages.end(), [&g](const CarouselPage& q) { return q.group == g; });
        if (it == pages.end())
            return;
        it->moving = false;
        if (incoming)
            resetTimer();
        else
            it->group->setVisible(false); // out of sight beside the strip
    };
    m_env.runtime.tweens->to(p.group, std::move(t));
}

void Carousel::next()
{
    slide(Direction::Next);
}
void Carousel::previous()
{
    slide(Direction::Previous);
}

void Carousel::slide(Direction d)
{
    const bool forward = d == Direction::Next;
    int c = -1, incoming = -1, behind = -1;
    for (;;) {
        const int n = int(pages.size());
        c = currentIndex();
        if (n < 2 || c < 0)
            return;
        incoming = forward ? (c + 1) % n : (c - 1 + n) % n;
        behind = forward ? (c - 1 + n) % n : (c + 1) % n;
        // A one-time page is dropped once the carousel has moved past it, and never slid
        // back in; the move then starts over without it.
        const int once = forward ? behind : incoming;
        if (once == c || !pages[size_t(once)].oneTime)
            break;
        if (pages[size_t(once)].moving)
            return;
        dropPage(once);
    }

    const double side = forward ? 1 : -1;
    CarouselPage& back = pages[size_t(behind)];
    stop(back);
    if (back.group) {
        back.group->setPosition(x - side * 2 * platform::Stage::ContentWidth, y);
        back.group->setVisible(false);
    }
    CarouselPage& cur = pages[size_t(c)];
    CarouselPage& in = pages[size_t(incoming)];
    stop(cur);
    stop(in);
    showAt(cur, 0, 1);
    showAt(in, side * platform::Stage::ContentWidth, fadeAlpha);
    swipeactive = !in.oneTime;

    // The page going out is started first, so when both end in one frame the incoming
    // page's end finds nothing moving and restarts the timer.
    slideTo(cur, -side * platform::Stage::ContentWidth, fadeAlpha, false);
    slideTo(in, 0, 1, true);
    cur.current = false;
    in.current = true;
    highlightDot(incoming);
}

void Carousel::dropPage(int index)
{
    if (QPointer<platform::Group> g = pages[size_t(index)].group)
        g->removeSelf();
    pages.erase(pages.begin() + index);
    removePaginator(index);
}

void Carousel::removePaginator(int index)
{
    if (index < 0 || index >= int(paginator.size()))
        return;
    if (paginator[size_t(index)])
        paginator[size_t(index)]->removeSelf();
    paginator.erase(paginator.begin() + index);
    layoutDots(DotRecentreMs);
}

void Carousel::paginatorReload()
{
    for (const auto& dot : paginator)
        if (dot)
            dot->removeSelf();
    paginator.clear();
    for (const CarouselPage& p : pages) {
        auto* dot = new platform::RoundedRect(2 * DotRadius, 2 * DotRadius, DotRadius, m_dots);
        dot->setFillColor(Qt::white);
        dot->setAlpha(p.current && !p.oneTime ? 1 : 0.5);
        dot->setVisible(!p.oneTime);
        paginator.push_back(dot);
    }
    layoutDots(0);
}

void Carousel::layoutDots(double recentreMs)
{
    // Visible dots in a row 10 points apart edge to edge; a hidden dot waits at the start.
    int shown = 0;
    for (const auto& dot : paginator) {
        if (!dot)
            continue;
        dot->setAnchor(0, 0.5);
        dot->setPosition(dot->isVisible() ? shown * (2 * DotRadius + DotGap) : 0, 0);
        if (dot->isVisible())
            ++shown;
    }
    const double rowWidth = shown > 0 ? shown * 2 * DotRadius + (shown - 1) * DotGap : 0;
    const double target = platform::Stage::ContentWidth / 2 - rowWidth / 2;
    platform::Tweens& tweens = *m_env.runtime.tweens;
    if (m_dotTween)
        tweens.cancel(m_dotTween);
    m_dotTween = 0;
    if (recentreMs <= 0) {
        m_dots->setX(target);
        return;
    }
    platform::TweenParams t;
    t.time = recentreMs;
    t.easing = QEasingCurve::OutExpo;
    t.x = target;
    m_dotTween = tweens.to(m_dots, std::move(t));
}

void Carousel::highlightDot(int index)
{
    for (size_t k = 0; k < paginator.size(); ++k)
        if (paginator[k])
            paginator[k]->setAlpha(int(k) == index ? 1 : 0.5);
}

void Carousel::removePage(const QString& name)
{
    for (size_t k = 0; k < pages.size();) {
        if (pages[k].name != name) {
            ++k;
            continue;
        }
        if (pages[k].current && pages.size() > 1) {
            const size_t after = k + 1 < pages.size() ? k + 1 : 0;
            CarouselPage& shown = pages[after];
            stop(shown);
            showAt(shown, 0, 1);
            shown.current = true;
        }
        if (pages[k].group)
            pages[k].group->removeSelf();
        pages.erase(pages.begin() + long(k));
        if (k < paginator.size()) {
            if (paginator[k])
                paginator[k]->removeSelf();
            paginator.erase(paginator.begin() + long(k));
        }
    }
    paginatorReload();
}

void Carousel::jumpTo(const QString& name)
{
    const auto it = std::find_if(pages.begin(), pages.end(), [&name](const CarouselPage& p) { return p.name == name; });
    if (it == pages.end())
        return; // hiding every page for a name nobody has would leave an empty strip
    for (CarouselPage& p : pages) {
        stop(p);
        if (p.group)
            p.group->setVisible(false);
        p.current = false;
    }
    showAt(*it, 0, 1);
    it->current = true;
    clicked = false;
    // A one-time page has no dot of its own, so every dot dims; any other page lights its
    // own dot, since leaving the old one lit would point at a page no longer shown.
    if (it->oneTime)
        highlightDot(-1);
    else
        highlightDot(int(it - pages.begin()));
    resetTimer();
}

void Carousel::resetTimer()
{
    if (anyMoving())
        return;
    platform::Clock& clock = m_env.runtime.clock;
    if (timer)
        clock.cancel(timer);
    const CarouselPage* cur = currentPage();
    const double interval = cur && cur->oneTime ? timerChangingValueShort : timerChangingValue;
    timer = clock.timer(
        interval,
        [this] {
            if (!anyMoving() && !clicked)
                next();
        },
        0);
    // A slide that ends while an overlay has paused the carousel must not start it again.
    if (m_paused)
        clock.pause(timer);
}

void Carousel::pause()
{
    m_paused = true;
    if (timer)
        m_env.runtime.clock.pause(timer);
}

void Carousel::resume()
{
    m_paused = false;
    clicked = false;
    resetTimer();
}

bool Carousel::onSwipeTouch(const platform::TouchEvent& e)
{
    platform::Clock& clock = m_env.runtime.clock;
    switch (e.phase) {
    case platform::TouchPhase::Began:
        if (!swipeactive)
            break;
        clicked = true;
        m_swipeMoved = false;
        m_touchId = e.id;
        // A link in the page takes the touch focus, and its release then never comes
        // here: the finger's lifting is noticed on the next frame instead.
        if (!m_touchWatch)
            m_touchWatch = clock.addFrameListener([this](double) {
                if (m_touchId >= 0 && !m_env.runtime.stage->touch().isDown(m_touchId))
                    touchEnded();
            });
        break;
    case platform::TouchPhase::Moved: {
        if (!swipeactive || m_swipeMoved || e.id != m_touchId)
            break;
        const double dx = e.x - e.xStart;
        const double dy = e.y - e.yStart;
        if (std::abs(dx) <= std::abs(dy) || std::abs(dx) <= SwipeSlop)
            break;
        m_swipeMoved = true;
        if (timer)
            clock.cancel(timer);
        timer = 0;
        if (dx < 0)
            next();
        else
            previous();
        break;
    }
    case platform::TouchPhase::Ended:
    case platform::TouchPhase::Cancelled:
        if (e.id == m_touchId)
            touchEnded();
        break;
    }
    return false; // the links of the page get the touch as well
}

void Carousel::touchEnded()
{
    if (m_touchWatch)
        m_env.runtime.clock.removeFrameListener(m_touchWatch);
    m_touchWatch = 0;
    m_touchId = -1;
    clicked = false;
    if (!anyMoving())
        resetTimer();
}

} // namespace mod
