// The window repaints only what changed: after every change the pixels the window holds
// must equal a full paint of the same scene.
#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/display/fonts.h"
#include "platform/input/scrollview.h"
#include "platform/scene/stage.h"
#include "platform/scene/tween.h"

#include <QBackingStore>
#include <QDir>
#include <QGraphicsView>
#include <QImage>
#include <QPaintEvent>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

using namespace platform;

namespace {

// Records the area of every paint the viewport receives.
struct PaintAreas : QObject {
    // Grows until a test clears it, so it has to be emptied before the change whose paints are
    // wanted.
    std::vector<QRegion> regions;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint)
            regions.push_back(static_cast<QPaintEvent*>(e)->region());
        // False lets the event go on to the viewport; true would swallow the paint itself.
        return false;
    }
};

// A stage with its own data folder, clock and images. The member order counts: savedRoot is read
// before the constructor body changes the root, and the clock is built before the stage and tweens
// that refer to it and destroyed after them.
struct Window {
    QTemporaryDir dir;
    QString savedRoot = Stage::dataRoot();
    Clock clock;
    std::unique_ptr<Stage> stage;
    Tweens tweens{clock};
    PaintAreas paints;

    explicit Window(const char* profile)
    {
        // Qt needs its application object before fonts are registered and before the stage creates
        // widgets.
        nativeTestApp();
        registerFonts();
        QDir(dir.path()).mkpath("data/img");
        // Image paths such as "data/img/floor.png" are found under this root, so it is set before
        // anything loads one. The destructor puts the old root back for later tests.
        Stage::setDataRoot(dir.path());
        QImage floor(32, 48, QImage::Format_RGB32);
        // Neighbouring pixels differ, from (20, 40, 90) in one corner to (206, 181, 90) in the
        // opposite one. On a plain floor, a patch painted from the wrong place would look right.
        for (int y = 0; y < floor.height(); ++y)
            for (int x = 0; x < floor.width(); ++x)
                floor.setPixelColor(x, y, QColor(20 + 6 * x, 40 + 3 * y, 90));
        floor.save(dir.path() + "/data/img/floor.png");
        QImage badge(24, 24, QImage::Format_ARGB32);
        // Half transparent, so painting it twice without repainting the floor beneath changes the
        // pixels.
        badge.fill(QColor(250, 200, 40, 160));
        badge.save(dir.path() + "/data/img/badge.png");
        QImage mask(100, 20, QImage::Format_RGB32);
        mask.fill(Qt::black);
        // The left 50 columns are white and the rest black, so sliding the mask changes which part
        // of the group is seen.
        for (int y = 0; y < mask.height(); ++y)
            for (int x = 0; x < 50; ++x)
                mask.setPixelColor(x, y, Qt::white);
        mask.save(dir.path() + "/data/img/mask.png");
        stage = std::make_unique<Stage>(*deviceProfile(QString::fromLatin1(profile)), clock, false);
        stage->viewport()->installEventFilter(&paints);
    }
    ~Window() { Stage::setDataRoot(savedRoot); }

    // Lets the scene hand its changes to the view and the window paint them.
    void settle()
    {
        // One round is not enough: the scene reports its changes through a queued call, the view
        // then asks for an update, and the window paints on a further event.
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents();
        }
    }
    // What the window holds now, and a paint of the whole scene anew.
    QImage shown() const
    {
        // Reads the window's backing store instead of grabbing the widget, because a grab paints
        // anew and would hide stale pixels. The store belongs to the top-level window, hence the
        // mapping of the viewport's corner. Where the store is not a QImage, the result is a null
        // image.
        QWidget* vp = stage->viewport();
        auto* pixels = dynamic_cast<QImage*>(vp->window()->backingStore()->paintDevice());
        if (!pixels)
            return QImage();
        const QPoint at = vp->mapTo(vp->window(), QPoint(0, 0));
        return pixels->copy(QRect(at, vp->size())).convertToFormat(QImage::Format_RGB32);
    }
    // Both pictures are converted to the same format, so that differingPixels can compare whole
    // 32-bit pixels.
    QImage fullPaint() const { return stage->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

long differingPixels(const QImage& a, const QImage& b)
{
    // Pictures of different sizes give -1 rather than 0, so a null picture beside a real one can't
    // pass as equal.
    if (a.size() != b.size())
        return -1;
    long n = 0;
    for (int y = 0; y < a.height(); ++y) {
        const auto* pa = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* pb = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x)
            n += pa[x] != pb[x];
    }
    return n;
}

} // namespace

TEST(Repaint, PartialRepaintsLeaveTheSamePixelsAsAFullPaint)
{
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        Window w(profile);
        Group* root = w.stage->root();
        auto* floor = new Image("data/img/floor.png", 320, 480, root);
        floor->setPosition(160, 240);

        auto* card = new Group(root);
        card->setPosition(40, 60);
        auto* box = new RoundedRect(160, 60, 8, card);
        box->setAnchor(0, 0);
        box->setFillColor(QColor(255, 255, 255, 90));
        auto* title = new Text("SEO VISIBILITY", "BebasNeue", 30, 0, TextAlign::Left, card);
        title->setAnchor(0, 0);
        // Fractions put the edges between pixels, where an area rounded too tightly leaves traces
        // of the old text behind.
        title->setPosition(8.3, 6.7);
        auto* badge = new Image("data/img/badge.png", 24, 24, card);
        badge->setPosition(180, 30);
        auto* rule = new Line({{10, 200}, {150, 230}, {300, 190}}, 3, QColor(255, 210, 0), root);

        auto* bar = new Group(root);
        bar->setPosition(160, 160);
        auto* fill = new Rect(100, 20, bar);
        fill->setFillColor(QColor(230, 60, 60));
        // Without its mask the group would still paint, and the two mask steps below would test
        // nothing.
        ASSERT_TRUE(bar->setMask("data/img/mask.png"));

        auto* list = new ScrollView(300, 140, root);
        list->setAnchor(0, 0);
        list->setPosition(10, 250);
        // Rows start at y 4 and stand 24 apart, the last at 268. The view is 140 high, so
        // scrolling brings in rows that were not painted before.
        for (int i = 0; i < 12; ++i) {
            auto* row = new Text(QString("Row %1 of the list").arg(i), "Arial", 14, 0, TextAlign::Left);
            list->insert(row);
            row->setAnchor(0, 0);
            row->setPosition(6, 4 + 24 * i);
        }

        auto* plot = new Group(root); // drawn from a picture of its own
        plot->setPosition(20, 330);
        plot->setCached(true);
        std::vector<Rect*> bands;
        for (int i = 0; i < 4; ++i) {
            auto* band = new Rect(18, 60, plot);
            band->setAnchor(0, 0);
            band->setPosition(40.0 * i, 0);
            band->setFillColor(QColor(26, 94, 132));
            band->setAlpha(0.4);
            bands.push_back(band);
        }
        auto* value = new Text("350", "BebasNeue", 12, 0, TextAlign::Left, plot);
        value->setPosition(30, 20);
        value->setAlpha(0.6);

        auto* slide = new Group(root);
        // The pages stand at x 160, 480 and 800, a screen width of 320 apart, so at first only the
        // middle of "Page 1" lies on the screen.
        slide->setPosition(0, 410);
        for (int i = 0; i < 3; ++i) {
            auto* page = new Text(QString("Page %1").arg(i + 1), "DroidSans", 18, 0, TextAlign::Left, slide);
            page->setPosition(160 + 320 * i, 20);
        }

        w.settle();
        ASSERT_FALSE(w.shown().isNull()) << "the window paints into an image of its own";
        // The starting picture has to match already, or a difference found later could not be put
        // down to its step.
        ASSERT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);

        // The steps build on one another and their order matters: each starts from the scene the
        // last one left. After "the card leaves" no step may touch the card or its children, nor
        // bands[2] once that band has gone.
        struct Step {
            const char* what;
            std::function<void()> change;
        } steps[] = {
            {"a card moves by a fraction of a point", [&] { card->setPosition(52.4, 71.3); }},
            {"a picture hides", [&] { badge->setVisible(false); }},
            {"a title changes its text", [&] { title->setText("SEO VISIBILITY INDEX"); }},
            {"a title shortens again", [&] { title->setText("SEO"); }},
            {"the card fades", [&] { card->setAlpha(0.45); }},
            {"a colour changes", [&] { box->setFillColor(QColor(20, 90, 140, 200)); }},
            {"a mask slides over its group", [&] { bar->setMaskPosition(30, 0); }},
            {"a masked group moves", [&] { bar->setPosition(150.5, 170.25); }},
            {"a line grows",
             [&] {
                 // The new point lies above and to the right of the others, whose y runs from 190
                 // to 230, so the line's bounds grow beyond the area painted before.
                 rule->append({310, 120});
             }},
            {"the list scrolls", [&] { list->scrollTo(-37.5); }},
            {"the list scrolls on", [&] { list->scrollTo(-101.25); }},
            {"a picture shows again, larger", [&] { badge->setVisible(true), badge->setScale(1.7, 1.7); }},
            {"the card leaves", [&] { card->removeSelf(); }},
            {"a band of a cached group changes colour", [&] { bands[1]->setFillColor(QColor(200, 60, 60)); }},
            {"a cached group's text changes", [&] { value->setText("1.234.567"); }},
            {"a cached group fades", [&] { plot->setAlpha(0.5); }},
            {"a band leaves a cached group", [&] { bands[2]->removeSelf(); }},
            {"a cached group moves", [&] { plot->setPosition(26.5, 322.75); }},
        };
        for (const Step& s : steps) {
            SCOPED_TRACE(s.what);
            w.paints.regions.clear();
            s.change();
            w.settle();
            EXPECT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);
        }

        // A slide across the width, frame by frame as the app runs it.
        TweenParams p;
        // The tween runs on the window's clock, so it moves only when the loop below advances that
        // clock.
        p.time = 600;
        p.x = -320;
        p.easing = QEasingCurve::OutQuad;
        w.tweens.to(slide, p);
        bool partial = false;
        for (int frame = 0; frame < 20; ++frame) {
            SCOPED_TRACE(frame);
            w.paints.regions.clear();
            w.clock.advance(Clock::FrameMs);
            w.settle();
            // Compared at every frame: a trace left in the middle of the slide could be painted
            // over by its end.
            ASSERT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);
            // A paint is partial when part of the viewport lies outside its region. fullPaint()
            // above also sends the viewport a paint of its whole area; that does no harm, as a
            // single smaller region is enough.
            for (const QRegion& r : w.paints.regions)
                partial = partial || !(QRegion(w.stage->viewport()->rect()) - r).isEmpty();
        }
        // The slide covers a strip of the screen: nothing above it is painted again.
        EXPECT_TRUE(partial);
    }
}

// A carousel: pages slide under a mask while the dot row below them, under the same mask,
// lights the incoming page's dot; the dots must follow whatever the slide paints around them.
TEST(Repaint, DotsUnderAMaskFollowTheSlidingPages)
{
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        Window w(profile);
        // White throughout, so the mask hides nothing within its area. What counts here is that
        // pages and dots are painted through a mask shared by their parent.
        QImage cover(320, 100, QImage::Format_RGB32);
        cover.fill(Qt::white);
        cover.save(w.dir.path() + "/data/img/cover.png");
        Group* root = w.stage->root();
        auto* floor = new Image("data/img/floor.png", 320, 480, root);
        floor->setPosition(160, 240);
        auto* strip = new Group(root);
        auto* band = new Image("data/img/floor.png", 320, 80, strip);
        band->setAnchor(0, 0);
        band->setPosition(0, 200);
        auto* pages = new Group(strip);
        std::vector<Text*> texts;
        for (int i = 0; i < 3; ++i) {
            // Moving the group of pages by -320 brings the second text from x 480 to 160, the
            // middle of the screen.
            texts.push_back(
                new Text(QString("Page %1 of the strip").arg(i + 1), "Arial", 14, 0, TextAlign::Center, pages));
            texts.back()->setPosition(160 + 320 * i, 240);
        }
        auto* dots = new Group(strip);
        dots->setPosition(140, 290);
        std::vector<RoundedRect*> row;
        for (int i = 0; i < 3; ++i) {
            // The dots are 8 wide and 14 apart, so they stand at x 140, 154 and 168, and lighting
            // one changes a very small area.
            row.push_back(new RoundedRect(8, 8, 4, dots));
            row.back()->setFillColor(Qt::white);
            row.back()->setAlpha(i == 0 ? 1 : 0.5);
            row.back()->setAnchor(0, 0.5);
            row.back()->setPosition(14 * i, 0);
        }
        ASSERT_TRUE(strip->setMask("data/img/cover.png"));
        strip->setMaskPosition(160, 250);
        w.settle();
        ASSERT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);
        // A dot lights up on its own (the finger has stopped the slides).
        row[0]->setAlpha(0.5);
        row[2]->setAlpha(1);
        w.settle();
        ASSERT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);
        // Puts the first dot back on, so that the slides begin from the state of page one.
        row[2]->setAlpha(0.5);
        row[0]->setAlpha(1);

        for (int page = 1; page < 3; ++page) {
            SCOPED_TRACE(page);
            TweenParams p;
            p.time = 400;
            // The target is a position, not a distance: -320 for the second page and -640 for the
            // third.
            p.x = -320.0 * page;
            w.tweens.to(pages, p);
            // The dots change at once while the pages take 400 ms, so the first frame has to paint
            // both changes together.
            for (int i = 0; i < 3; ++i)
                row[size_t(i)]->setAlpha(i == page ? 1 : 0.5);
            for (int frame = 0; frame < 16; ++frame) {
                SCOPED_TRACE(frame);
                w.clock.advance(Clock::FrameMs);
                w.settle();
                ASSERT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);
            }
            // Then a dot lights up on its own, as a finger stops the slides.
            row[size_t(page)]->setAlpha(0.5);
            // Only the dots change here, the pages stay. The next pass sets all three anew, so
            // this swap does not carry over.
            row[size_t(page - 1)]->setAlpha(1);
            w.settle();
            ASSERT_EQ(differingPixels(w.shown(), w.fullPaint()), 0);
        }
    }
}
