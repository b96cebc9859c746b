#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/display/mask.h"
#include "platform/display/fonts.h"
#include "platform/scene/stage.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <functional>
#include <random>
#include <gtest/gtest.h>

using namespace platform;

namespace {

struct StageOn {
    Clock clock;
    Stage stage;
    explicit StageOn(const QString& profile)
        : stage((nativeTestApp(), *deviceProfile(profile)), clock, true)
    {
        registerFonts();
    }
};

// Paints the object alone into a picture of w x h pixels, one pixel a point.
QImage drawn(DisplayObject& o, int w = 40, int h = 40)
{
    QImage out(w, h, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    QPainter p(&out);
    o.paint(&p, nullptr, nullptr);
    return out;
}

void writePng(const QString& file, int w, int h, QColor c)
{
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(c);
    ASSERT_TRUE(img.save(file));
}

// A sheet of three frames of 10 x 10: red, green, blue.
void writeFrames(const QString& file)
{
    QImage sheet(30, 10, QImage::Format_RGB32);
    const QColor colours[] = {Qt::red, Qt::green, Qt::blue};
    for (int i = 0; i < 3; ++i)
        QPainter(&sheet).fillRect(i * 10, 0, 10, 10, colours[i]);
    ASSERT_TRUE(sheet.save(file));
}

// A data root of its own, so image look-ups see exactly the files a test made.
struct DataRoot {
    QTemporaryDir dir;
    QString saved = Stage::dataRoot();
    DataRoot()
    {
        QDir(dir.path()).mkpath("data/img");
        Stage::setDataRoot(dir.path());
    }
    ~DataRoot() { Stage::setDataRoot(saved); }
    QString file(const QString& rel) const { return dir.path() + "/" + rel; }
};

void expectRect(const QRectF& r, double x, double y, double w, double h)
{
    EXPECT_NEAR(r.x(), x, 1e-6);
    EXPECT_NEAR(r.y(), y, 1e-6);
    EXPECT_NEAR(r.width(), w, 1e-6);
    EXPECT_NEAR(r.height(), h, 1e-6);
}

} // namespace

TEST(StageLetterbox, ScalesTheContentIntoEachDeviceKeepingItsAspect)
{
    struct Case {
        const char* profile;
        double scale, originX, originY;
    };
    const Case cases[] = {
        {"iphone4", 2, 0, 0},
        {"iphone5", 2, 0, -44},
        {"android-xxhdpi", 3.375, 0, -(1920 / 3.375 - 480) / 2},
        {"android-hdpi", 1.5, 0, -(800 / 1.5 - 480) / 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.profile);
        StageOn s(c.profile);
        EXPECT_DOUBLE_EQ(s.stage.contentScale(), c.scale);
        EXPECT_NEAR(s.stage.screenOriginX(), c.originX, 1e-9);
        EXPECT_NEAR(s.stage.screenOriginY(), c.originY, 1e-9);
        EXPECT_NEAR(s.stage.actualContentWidth(), 320 - 2 * c.originX, 1e-9);
        EXPECT_NEAR(s.stage.actualContentHeight(), 480 - 2 * c.originY, 1e-9);
        EXPECT_EQ(s.stage.useHdImages(), c.scale >= 1.5);
        const QImage shot = s.stage.grab();
        EXPECT_EQ(shot.size(), QSize(s.stage.device().pixelWidth, s.stage.device().pixelHeight));
        EXPECT_NEAR(s.stage.statusBarHeight(), s.stage.device().statusBarPixels / c.scale, 1e-9);
    }
}

TEST(StageLetterbox, ContentAtTheVisibleEdgeLandsAtTheScreenEdge)
{
    StageOn s("iphone5");
    // A red band drawn from the top of the visible area (above content y = 0) must reach
    // the first pixel row of the device screen; the rest stays black.
    auto* band = new Rect(320, 10, s.stage.root());
    band->setAnchor(0, 0);
    band->setPosition(0, s.stage.screenOriginY());
    band->setFillColor(QColor(255, 0, 0));
    const QImage shot = s.stage.grab();
    EXPECT_EQ(QColor(shot.pixel(320, 0)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(320, 19)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(320, 21)), QColor(0, 0, 0));
    // Content points map to view pixels by the same letterbox (headless: 1 px per pixel).
    const QRectF r = s.stage.contentToViewport(QRectF(0, 0, 320, 480));
    expectRect(r, 0, 88, 640, 960);
    s.stage.setStatusBarVisible(false);
    EXPECT_EQ(s.stage.statusBarHeight(), 0);
}

TEST(DisplayTree, AnchorsScaleAndRotationPlaceObjectsInStagePoints)
{
    StageOn s("iphone4");
    auto* g = new Group(s.stage.root());
    g->setPosition(100, 50);
    auto* centred = new Rect(40, 20, g); // default anchor: the centre
    centred->setPosition(10, 10);
    expectRect(centred->contentBounds(), 90, 50, 40, 20);

    auto* corner = new Rect(40, 20, g);
    corner->setAnchor(1, 1); // bottom right at the position
    corner->setPosition(0, 0);
    expectRect(corner->contentBounds(), 60, 30, 40, 20);

    centred->setScale(2, 0.5); // about the anchor: the centre stays put
    expectRect(centred->contentBounds(), 70, 55, 80, 10);
    centred->setScale(1, 1);
    centred->setRotation(90);
    expectRect(centred->contentBounds(), 100, 40, 20, 40);
    EXPECT_DOUBLE_EQ(centred->rotation(), 90);

    // A group measures its children, and ignores its own anchor.
    auto* sub = new Group(g);
    auto* a = new Rect(10, 10, sub);
    a->setAnchor(0, 0);
    auto* b = new Rect(10, 10, sub);
    b->setAnchor(0, 0);
    b->setPosition(30, 15);
    EXPECT_DOUBLE_EQ(sub->width(), 40);
    EXPECT_DOUBLE_EQ(sub->height(), 25);
    sub->setAnchor(1, 1);
    expectRect(sub->contentBounds(), 100, 50, 40, 25);

    // A line covers the box of its points; a clipped group no more than its clip.
    auto* line = new Line({{20, 30}, {60, 10}, {80, 40}}, 2, Qt::yellow, sub);
    expectRect(line->contentBounds(), 120, 60, 60, 30);
    EXPECT_DOUBLE_EQ(sub->width(), 80);
    sub->setClip(QRectF(0, 0, 50, 20));
    expectRect(sub->contentBounds(), 100, 50, 50, 20);
}

TEST(DisplayTree, InsertOrdersChildrenAndRemoveSelfDeletesTheSubtree)
{
    StageOn s("iphone4");
    auto* g = new Group(s.stage.root());
    auto* a = new Rect(1, 1, g);
    auto* b = new Rect(1, 1, g);
    auto* c = new Rect(1, 1);
    b->setFillColor(Qt::green);
    g->insert(0, c);
    EXPECT_EQ(g->child(0), c);
    EXPECT_EQ(g->child(2), b);
    g->toFront(c);
    g->toBack(b);
    EXPECT_EQ(g->child(0), b);
    EXPECT_EQ(g->child(1), a);
    EXPECT_EQ(g->child(2), c);

    // The screen shows them in that order too.
    a->setFillColor(Qt::red);
    c->setFillColor(Qt::blue);
    for (Rect* r : {a, b, c}) {
        r->setSize(20, 20);
        r->setPosition(50, 50);
    }
    EXPECT_EQ(QColor(s.stage.grab().pixel(100, 100)), QColor(Qt::blue));
    g->toFront(a);
    EXPECT_EQ(QColor(s.stage.grab().pixel(100, 100)), QColor(Qt::red));

    // Moving an object to another group keeps its position and leaves the old one.
    auto* other = new Group(s.stage.root());
    a->setPosition(7, 8);
    other->insert(a);
    EXPECT_EQ(g->numChildren(), 2);
    EXPECT_EQ(a->parentGroup(), other);
    EXPECT_EQ(a->x(), 7);

    QPointer<DisplayObject> gone = b, alsoGone = c, kept = a;
    g->removeSelf();
    EXPECT_TRUE(gone.isNull());
    EXPECT_TRUE(alsoGone.isNull());
    EXPECT_FALSE(kept.isNull());
    EXPECT_EQ(s.stage.root()->numChildren(), 1);
    // Deleting a child directly unregisters it from its group.
    delete a;
    EXPECT_EQ(other->numChildren(), 0);
}

TEST(DisplayImages, TheHdVariantIsChosenFromContentScaleOneAndAHalf)
{
    DataRoot root;
    writePng(root.file("data/img/next.png"), 20, 10, Qt::red);
    writePng(root.file("data/img/next_hd.png"), 40, 20, Qt::blue);
    writePng(root.file("data/img/plain.png"), 20, 10, Qt::red);

    struct Case {
        const char* profile;
        const char* image;
        const char* file;
    };
    const Case cases[] = {
        {"iphone3", "data/img/next.png", "data/img/next.png"},
        {"iphone4", "data/img/next.png", "data/img/next_hd.png"},
        {"android-hdpi", "data/img/next.png", "data/img/next_hd.png"},
        {"iphone4", "data/img/plain.png", "data/img/plain.png"}, // no _hd file: the plain one
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.profile) + " " + c.image);
        StageOn s(c.profile);
        Image img(c.image);
        EXPECT_TRUE(img.isLoaded());
        EXPECT_EQ(img.resolvedFile(), root.file(c.file));
        // The natural size is in points: an _hd picture holds two pixels per point.
        EXPECT_DOUBLE_EQ(img.width(), 20);
        EXPECT_DOUBLE_EQ(img.height(), 10);
    }

    StageOn s("iphone4");
    const double before = textureMemoryBytes();
    {
        Image a("data/img/next.png"), same("data/img/next.png"), b("data/img/next.png", 5, 5);
        EXPECT_DOUBLE_EQ(textureMemoryBytes(), before); // read when first drawn
        drawn(a);
        drawn(same);
        drawn(b);
        // Drawn at one pixel a point, each size is scaled once, shared by the images drawing
        // it so; the picture itself is let go.
        EXPECT_DOUBLE_EQ(textureMemoryBytes() - before, 20 * 10 * 4 + 5 * 5 * 4);
        // A file written anew while the old picture still shows is read again.
        writePng(root.file("data/img/next_hd.png"), 60, 30, Qt::blue);
        Image c("data/img/next.png");
        EXPECT_DOUBLE_EQ(c.width(), 30);
    }
    EXPECT_DOUBLE_EQ(textureMemoryBytes(), before);
    Image missing("data/img/nothere.png", 30, 30);
    EXPECT_FALSE(missing.isLoaded());
    EXPECT_DOUBLE_EQ(missing.width(), 30);
    Image sized("data/img/next.png", 50, 25);
    EXPECT_DOUBLE_EQ(sized.width(), 50);
}

// A frame reads the pictures it shows on worker threads, all at once, before it draws them;
// hidden images and those outside the screen stay unread. A name that says another format
// than the file holds is read by the content.
TEST(DisplayImages, AFrameReadsAheadOnlyThePicturesItShows)
{
    DataRoot root;
    writePng(root.file("data/img/a.png"), 20, 10, Qt::red);
    writePng(root.file("data/img/b.png"), 20, 10, Qt::green);
    writePng(root.file("data/img/c.png"), 20, 10, Qt::blue);
    writePng(root.file("data/img/d.png"), 20, 10, Qt::blue);
    {
        QImage png(20, 10, QImage::Format_ARGB32);
        png.fill(Qt::red);
        ASSERT_TRUE(png.save(root.file("data/img/named.jpg"), "PNG")); // a PNG under a JPEG name
    }
    StageOn s("iphone3"); // one pixel a point
    const double before = textureMemoryBytes();
    auto* shown = new Image("data/img/a.png", 0, 0, s.stage.root());
    shown->setPosition(100, 100);
    auto* hidden = new Image("data/img/b.png", 0, 0, s.stage.root());
    hidden->setPosition(100, 200);
    hidden->setVisible(false);
    auto* away = new Image("data/img/c.png", 0, 0, s.stage.root());
    away->setPosition(1000, 100);
    auto* named = new Image("data/img/named.jpg", 0, 0, s.stage.root());
    named->setPosition(100, 300);
    EXPECT_TRUE(named->isLoaded());

    const QRect screen(0, 0, 320, 480);
    Image::readShownAhead(s.stage.root(), QTransform(), screen);
    EXPECT_EQ(readingsAhead(), 2);
    EXPECT_DOUBLE_EQ(textureMemoryBytes(), before); // counted once an image takes its picture
    const QImage shot = s.stage.grab();
    EXPECT_EQ(readingsAhead(), 0);
    EXPECT_EQ(shot.pixelColor(100, 100), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(100, 300), QColor(Qt::red));

    // Nothing new made, nothing looked for; an image shown later is read when drawn.
    hidden->setVisible(true);
    Image::readShownAhead(s.stage.root(), QTransform(), screen);
    EXPECT_EQ(readingsAhead(), 0);
    EXPECT_EQ(s.stage.grab().pixelColor(100, 200), QColor(Qt::green));
    // A reading ahead that no image takes goes at the next look.
    auto* later = new Image("data/img/d.png", 0, 0, s.stage.root());
    later->setPosition(200, 100);
    Image::readShownAhead(s.stage.root(), QTransform(), screen);
    EXPECT_EQ(readingsAhead(), 1);
    later->removeSelf();
    dropUntakenReadings();
    EXPECT_EQ(readingsAhead(), 0);
}

TEST(DisplaySprites, FramesAdvanceOnTheClockAndStopAfterTheirLoops)
{
    DataRoot root;
    writePng(root.file("data/img/sheet.png"), 40, 20, Qt::green); // 8 frames of 10 x 10 in 2 rows
    StageOn s("iphone4");
    Sprite sp(ImageSheet{"data/img/sheet.png", 10, 10, 8}, {{"spin", 1, 8, 800, 0}, {"once", 3, 2, 200, 1}}, 20, 20);
    EXPECT_TRUE(sp.isLoaded());
    sp.play();
    s.clock.advance(250); // 100 ms a frame
    EXPECT_EQ(sp.frame(), 3);
    sp.pause();
    s.clock.advance(500);
    EXPECT_EQ(sp.frame(), 3);
    sp.play();
    s.clock.advance(600); // on from frame 3 and round again
    EXPECT_EQ(sp.frame(), 1);

    sp.setSequence("once");
    EXPECT_EQ(sp.sequence(), "once");
    EXPECT_EQ(sp.frame(), 1);
    s.clock.advance(500);
    EXPECT_EQ(sp.frame(), 2);
    EXPECT_FALSE(sp.isPlaying());
}

// A sprite that stands still draws its frame without reading the whole sheet; once it plays
// it draws from the sheet.
TEST(DisplaySprites, AStillSpriteReadsOnlyItsFrame)
{
    DataRoot root;
    writeFrames(root.file("data/img/frames.png"));
    StageOn s("iphone4");
    const double before = textureMemoryBytes();
    Sprite sp(ImageSheet{"data/img/frames.png", 10, 10, 3}, {{"all", 1, 3, 300, 0}}, 10, 10);
    sp.setFrame(2);
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::green));
    EXPECT_DOUBLE_EQ(textureMemoryBytes(), before);
    sp.setFrame(1); // read ahead on a worker, taken by the draw
    sp.readAhead();
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::red));
    sp.readAhead(); // its frame is read: nothing to do
    sp.setFrame(2);
    sp.play();
    s.clock.advance(150); // on to frame 3
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(textureMemoryBytes() - before, 30 * 10 * 4);
}

// Played out, a sprite keeps the frame it stands on, not the whole sheet; played again, it
// reads the sheet anew.
TEST(DisplaySprites, APlayedOutSpriteKeepsOnlyTheFrameItStandsOn)
{
    DataRoot root;
    writeFrames(root.file("data/img/once.png"));
    StageOn s("iphone4");
    const double before = textureMemoryBytes();
    Sprite sp(ImageSheet{"data/img/once.png", 10, 10, 3}, {{"once", 1, 3, 300, 1}}, 10, 10);
    sp.play();
    s.clock.advance(50);
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::red));
    EXPECT_DOUBLE_EQ(textureMemoryBytes() - before, 30 * 10 * 4) << "playing, from the sheet";
    s.clock.advance(400);
    ASSERT_FALSE(sp.isPlaying());
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::blue));
    EXPECT_DOUBLE_EQ(textureMemoryBytes(), before) << "the sheet is let go";
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::blue));
    sp.setFrame(1);
    sp.play();
    s.clock.advance(150);
    EXPECT_EQ(drawn(sp).pixelColor(5, 5), QColor(Qt::green));
}

// Standing still under an upright scale, the frame is scaled once to the device pixels it
// covers and copied 1:1: the same pixels whether the worker scaled it ahead (asked with the
// transform, or read first and asked at its size later) or the draw scaled it.
TEST(DisplaySprites, AStillFrameIsScaledOnceToItsDevicePixels)
{
    DataRoot root;
    QImage sheet(40, 20, QImage::Format_RGB32); // two frames of 20 x 20 with detail to resample
    for (int y = 0; y < sheet.height(); ++y)
        for (int x = 0; x < sheet.width(); ++x)
            sheet.setPixel(x, y, qRgb((x * 37) % 256, (y * 53) % 256, ((x + y) * 11) % 256));
    ASSERT_TRUE(sheet.save(root.file("data/img/detail.png")));
    StageOn s("iphone4");
    const QTransform toDevice = QTransform::fromTranslate(2, 3).scale(1.55, 1.55); // 31 x 31 pixels
    const QImage expected = QPixmap::fromImage(sheet.copy(20, 0, 20, 20))
                                .scaled(31, 31, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                .toImage();
    auto drawnAt = [&](Sprite& sp) {
        QImage out(40, 40, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setTransform(toDevice);
        sp.paint(&p, nullptr, nullptr);
        p.end();
        return out.copy(2, 3, 31, 31).convertToFormat(expected.format());
    };
    for (int way = 0; way < 3; ++way) {
        Sprite sp(ImageSheet{"data/img/detail.png", 20, 20, 2}, {{"all", 1, 2, 200, 0}}, 20, 20);
        sp.setFrame(2);
        if (way == 1)
            sp.readAhead(toDevice);
        if (way == 2) {
            sp.readAhead(); // not on the stage: read at its own size
            sp.readAhead(toDevice);
        }
        EXPECT_EQ(drawnAt(sp), expected) << way;
        EXPECT_EQ(drawnAt(sp), expected) << way; // and again from the picture kept
    }
}

TEST(DisplayText, MeasuresRealWidthsAndWrapsAtTheGivenWidth)
{
    StageOn s("iphone4");
    Text shortText("SEO", "BebasNeue", 20);
    Text longText("SEO VISIBILITY", "BebasNeue", 20);
    EXPECT_GT(shortText.width(), 10);
    EXPECT_GT(longText.width(), shortText.width() * 2.5);
    EXPECT_NEAR(shortText.height(), 24, 6);

    Text bigger("SEO", "BebasNeue", 40);
    EXPECT_NEAR(bigger.width(), shortText.width() * 2, shortText.width() * 0.2);

    Text wrapped("the quick brown fox jumps over the lazy dog again", "Arial", 12, 80, TextAlign::Center);
    Text oneLine("x", "Arial", 12, 80);
    EXPECT_DOUBLE_EQ(wrapped.width(), 80);
    EXPECT_GT(wrapped.height(), oneLine.height() * 2.5);

    // Changing the text re-measures and keeps the anchor point in place.
    shortText.setAnchor(1, 0.5);
    shortText.setPosition(200, 100);
    shortText.setText("SEO SEO SEO");
    EXPECT_NEAR(shortText.contentBounds().right(), 200, 1e-6);
    EXPECT_GT(shortText.width(), longText.width() * 0.5);
}

// A soft hyphen is drawn only where a wrapped line breaks at it: unbroken, the word looks and
// measures as without it; broken, the line ends in a hyphen like one written there.
// Qt keeps a picture of a short text or a small shape at device pixels; a page of wrapped
// text, or a shape over much of the screen, is drawn directly rather than held at 3x.
TEST(DisplayCaches, OnlyObjectsOfAtMostASixteenthOfTheScreenKeepAPicture)
{
    StageOn s("android-xxhdpi");
    Text label("A short label", "Arial", 14);
    EXPECT_EQ(label.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    QString page;
    for (int i = 0; i < 60; ++i)
        page += QStringLiteral("Words that wrap across the width of the screen. ");
    Text paragraph(page, "Arial", 14, 280);
    EXPECT_EQ(paragraph.cacheMode(), QGraphicsItem::NoCache);
    label.setText(page + page); // grown on one line past the bound
    EXPECT_EQ(label.cacheMode(), QGraphicsItem::NoCache);
    label.setText("Short again");
    EXPECT_EQ(label.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    RoundedRect button(100, 40, 8);
    EXPECT_EQ(button.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    button.setSize(320, 400);
    EXPECT_EQ(button.cacheMode(), QGraphicsItem::NoCache);
    Line stroke({QPointF(0, 0), QPointF(50, 20)}, 3, Qt::red);
    EXPECT_EQ(stroke.cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    stroke.append(QPointF(300, 460));
    EXPECT_EQ(stroke.cacheMode(), QGraphicsItem::NoCache);
}

// A picture drawn upright at another size than its own keeps its scaled copy alone; drawn at
// another size again it is read again, and kept from then on (a tween would read it on every
// frame).
TEST(DisplayImages, ALargePictureKeepsOnlyItsScaledCopy)
{
    DataRoot root;
    QImage art(600, 500, QImage::Format_RGB32); // 1.2 MB, with detail to resample
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            art.setPixel(x, y, qRgb((x * 7) % 256, (y * 13) % 256, ((x + y) * 3) % 256));
    ASSERT_TRUE(art.save(root.file("data/img/large.png")));
    StageOn s("iphone4");
    const double before = textureMemoryBytes();
    Image img("data/img/large.png", 60, 50);
    auto drawnAt = [&](double scale) {
        QImage out(int(60 * scale), int(50 * scale), QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.scale(scale, scale);
        img.paint(&p, nullptr, nullptr);
        p.end();
        return out.convertToFormat(QImage::Format_RGB32);
    };
    const QImage expected = QPixmap::fromImage(art).scaled(120, 100, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    EXPECT_EQ(drawnAt(2), expected.convertToFormat(QImage::Format_RGB32));
    EXPECT_DOUBLE_EQ(textureMemoryBytes() - before, 120 * 100 * 4) << "its own pixels are let go";
    EXPECT_EQ(drawnAt(2), expected.convertToFormat(QImage::Format_RGB32)) << "from the copy kept";
    EXPECT_FALSE(img.opaqueDevicePixels(QTransform::fromScale(2, 2)).isEmpty()) << "still known to be opaque";
    // Looked for ahead again (the next screen sliding in over it), it reads nothing while its
    // copy is of the size shown: its pixels would only wait beside that copy.
    for (const bool scaled : {false, true})
        img.readAhead(QTransform::fromScale(2, 2), scaled);
    EXPECT_EQ(readingsAhead(), 0);
    img.readAhead(QTransform::fromScale(3, 3), false);
    EXPECT_EQ(readingsAhead(), 1) << "shown at another size, it is read ahead";
    const QImage other = QPixmap::fromImage(art).scaled(180, 150, Qt::IgnoreAspectRatio, Qt::SmoothTransformation).toImage();
    EXPECT_EQ(drawnAt(3), other.convertToFormat(QImage::Format_RGB32)) << "read again for another size";
    EXPECT_DOUBLE_EQ(textureMemoryBytes() - before, 600 * 500 * 4 + 180 * 150 * 4)
        << "drawn at a second size, it keeps them";
    EXPECT_EQ(drawnAt(2), expected.convertToFormat(QImage::Format_RGB32));
}

TEST(DisplayText, ASoftHyphenShowsOnlyWhereTheLineBreaks)
{
    StageOn s("iphone4");
    const QString soft = QStringLiteral("optimi") + QChar(0x00AD) + QStringLiteral("sation");
    Text plain("optimisation", "Arial", 14), softOneLine(soft, "Arial", 14);
    EXPECT_DOUBLE_EQ(softOneLine.width(), plain.width());
    EXPECT_EQ(drawn(softOneLine, 120, 20), drawn(plain, 120, 20));

    // Too narrow for the word, wide enough for its first part and a hyphen.
    Text head("optimi-", "Arial", 14);
    const double width = head.width() + 4;
    ASSERT_LT(width, plain.width());
    Text broken(soft, "Arial", 14, width), written(QStringLiteral("optimi-\nsation"), "Arial", 14, width);
    EXPECT_DOUBLE_EQ(broken.height(), written.height());
    EXPECT_EQ(drawn(broken, 120, 40), drawn(written, 120, 40));
    EXPECT_NE(drawn(broken, 120, 40), drawn(plain, 120, 40)) << "something was drawn";
}

TEST(DisplayRender, RenderToPngWritesTheObjectAtTheGivenScale)
{
    DataRoot root;
    writePng(root.file("data/img/logo.png"), 32, 32, QColor(0, 160, 220));
    StageOn s("iphone4");
    auto* g = new Group(s.stage.root());
    g->setPosition(50, 60); // the picture shows the object alone, wherever it stands
    auto* bg = new Rect(100, 40, g);
    bg->setAnchor(0, 0);
    bg->setFillGradient(QColor(0, 75, 106), QColor(0, 56, 74));
    auto* rr = new RoundedRect(60, 24, 8, g);
    rr->setPosition(50, 20);
    rr->setFillColor(QColor(255, 255, 255, 255));
    const QString file = root.file("out.png");
    ASSERT_TRUE(renderToPng(g, file, 3));
    const QImage img(file);
    EXPECT_EQ(img.size(), QSize(300, 120));
    EXPECT_EQ(QColor(img.pixel(150, 60)), QColor(255, 255, 255));
    // The gradient runs from its top colour to its bottom colour.
    EXPECT_NEAR(QColor(img.pixel(5, 1)).green(), 75, 3);
    EXPECT_NEAR(QColor(img.pixel(5, 118)).green(), 56, 3);
    EXPECT_FALSE(renderToPng(g, "/nonexistent-dir/x.png", 2));
}

// Renders a small composed picture for a person to look at (written to /tmp).
TEST(DisplayRender, ComposedPictureForALook)
{
    DataRoot root;
    {
        QImage icon(64, 64, QImage::Format_ARGB32);
        icon.fill(Qt::transparent);
        QPainter p(&icon);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(240, 160, 30));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(4, 4, 56, 56));
        p.end();
        icon.save(root.file("data/img/icon_hd.png"));
        icon.scaled(32, 32).save(root.file("data/img/icon.png"));
    }
    StageOn s("android-xxhdpi");
    auto* g = new Group(s.stage.root());
    auto* bg = new Rect(240, 150, g);
    bg->setAnchor(0, 0);
    bg->setFillGradient(QColor(0, 75, 106), QColor(0, 56, 74));
    auto* rr = new RoundedRect(200, 36, 10, g);
    rr->setPosition(120, 40);
    rr->setFillColor(QColor(30, 94, 124));
    rr->setStroke(QColor(255, 255, 255), 1);
    auto* title = new Text("SEO VISIBILITY 1.234", "BebasNeue", 24, 0, TextAlign::Left, g);
    title->setPosition(120, 40);
    auto* body
        = new Text("Arial body text, 12 points, wrapped into 150 points width.", "Arial", 12, 150, TextAlign::Left, g);
    body->setAnchor(0, 0);
    body->setPosition(20, 75);
    auto* icon = new Image("data/img/icon.png", 32, 32, g);
    icon->setPosition(200, 100);
    EXPECT_TRUE(icon->isLoaded());
    auto* line = new Line({{20, 135}, {60, 120}, {100, 130}, {140, 110}}, 2, QColor(255, 210, 0), g);
    (void)line;
    EXPECT_TRUE(renderToPng(g, "/tmp/display-check.png", 2));
    // The same tree on the whole device screen, at 3.375 pixels a point.
    EXPECT_TRUE(s.stage.shot("/tmp/display-check-stage.png"));
}

TEST(DisplayMasks, TheMaskPictureShowsWhiteHidesBlackAndEverythingOutside)
{
    DataRoot root;
    {
        QImage mask(100, 20, QImage::Format_RGB32);
        mask.fill(Qt::black);
        QPainter(&mask).fillRect(0, 0, 50, 20, Qt::white);
        ASSERT_TRUE(mask.save(root.file("data/img/mask.png")));
    }
    StageOn s("iphone4");
    auto* g = new Group(s.stage.root());
    g->setPosition(160, 240);
    auto* fill = new Rect(100, 20, g); // centred on the group's origin, like the mask
    fill->setFillColor(Qt::red);
    ASSERT_TRUE(g->setMask("data/img/mask.png"));
    EXPECT_FALSE(fill->setMask("data/img/none.png"));

    // Points along the bar's middle, from its left end to its right end, and whether red
    // shows there: before and after sliding the mask 20 points to the right.
    const double xs[] = {-45, -25, -5, 5, 15, 25, 45};
    const bool before[] = {true, true, true, false, false, false, false};
    const bool slid[] = {false, true, true, true, true, false, false};
    auto check = [&](const bool* expected, const char* what) {
        SCOPED_TRACE(what);
        const QString file = root.file("masked.png");
        ASSERT_TRUE(renderToPng(g, file, 2));
        const QImage png(file);
        const QImage shot = s.stage.grab();
        for (int i = 0; i < 7; ++i) {
            SCOPED_TRACE(xs[i]);
            const QColor inPng = png.pixelColor(int((xs[i] + 50) * 2), 20);
            const QColor onScreen = shot.pixelColor(int((160 + xs[i]) * 2), 480);
            EXPECT_EQ(inPng.red() > 200 && inPng.alpha() > 200, expected[i]);
            EXPECT_EQ(onScreen.red() > 200, expected[i]);
        }
    };
    check(before, "mask at the centre");
    g->setMaskPosition(20, 0);
    EXPECT_EQ(g->maskRect(), QRectF(-30, -10, 100, 20));
    check(slid, "mask slid right");
    // What lies under an unchanged mask shows its changes.
    fill->setFillColor(Qt::blue);
    EXPECT_EQ(s.stage.grab().pixelColor((160 + 5) * 2, 480), QColor(Qt::blue));
    // A faded masked group shows as faint as the same group faded without its mask.
    g->setAlpha(0.5);
    const int maskedBlue = s.stage.grab().pixelColor((160 + 5) * 2, 480).blue();
    g->clearMask();
    const int plainBlue = s.stage.grab().pixelColor((160 + 5) * 2, 480).blue();
    EXPECT_NEAR(plainBlue, 128, 2);
    EXPECT_NEAR(maskedBlue, plainBlue, 2);
    ASSERT_TRUE(g->setMask("data/img/mask.png"));
    g->clearMask();
    EXPECT_FALSE(g->hasMask());
}

// An opaque picture over the whole screen stands in for the black background, and the grab
// buffer is used again: wherever the picture no longer covers, black must show, never the
// pixels of an earlier frame.
TEST(DisplayRender, TheBackgroundShowsWhereverTheFloorPictureLeavesTheScreen)
{
    DataRoot root;
    {
        QImage opaque(64, 64, QImage::Format_RGB32);
        opaque.fill(QColor(200, 30, 30));
        ASSERT_TRUE(opaque.save(root.file("data/img/floor.png")));
        writePng(root.file("data/img/glass.png"), 64, 64, QColor(30, 200, 30, 128));
    }
    StageOn s("iphone5");
    auto* floor = new Image("data/img/floor.png", 320, 480, s.stage.root());
    floor->setPosition(160, 240);
    const QSize px(640, 1136);
    const auto colourAt = [&](int x, int y) { return s.stage.grab().pixelColor(x, y); };
    const QColor red(200, 30, 30), black(0, 0, 0);

    struct Case {
        const char* what;
        std::function<void()> change;
        QPoint at;
        QColor expected;
    } cases[] = {
        {"covering all", [] {}, {320, 568}, red},
        {"moved half off to the right", [&] { floor->setX(320); }, {100, 568}, black},
        {"back, but at half opacity", [&] { floor->setX(160), floor->setAlpha(0.5); }, {320, 568}, QColor(100, 15, 15)},
        {"hidden", [&] { floor->setAlpha(1), floor->setVisible(false); }, {320, 568}, black},
        {"a translucent picture in its place",
         [&] {
             floor->setVisible(true);
             auto* glass = new Image("data/img/glass.png", 320, 480);
             s.stage.root()->insert(0, glass); // below the floor: the floor still covers
             glass->setPosition(160, 240);
             floor->removeSelf();
         },
         {320, 568},
         QColor(15, 100, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        EXPECT_EQ(s.stage.grab().size(), px);
        const QColor got = colourAt(c.at.x(), c.at.y());
        EXPECT_NEAR(got.red(), c.expected.red(), 2);
        EXPECT_NEAR(got.green(), c.expected.green(), 2);
        EXPECT_NEAR(got.blue(), c.expected.blue(), 2);
    }
    // A grab someone still holds is never painted over by the next one.
    const QImage held = s.stage.grab();
    const QColor before = held.pixelColor(320, 568);
    s.stage.root()->child(0)->setVisible(false);
    (void)s.stage.grab();
    EXPECT_EQ(held.pixelColor(320, 568), before);
}

// A frame leaves out what an opaque sheet over the whole screen hides, and only that: as
// the sheet fades, moves aside or leaves, what lies under it shows again.
TEST(DisplayRender, WhatAnOpaqueSheetHidesShowsAgainOnceItNoLongerCoversTheScreen)
{
    DataRoot root;
    writePng(root.file("data/img/floor.png"), 32, 48, QColor(200, 30, 30));
    StageOn s("android-xxhdpi");
    auto* floor = new Image("data/img/floor.png", 320, 480, s.stage.root());
    floor->setPosition(160, 240);
    auto* sheet = new Rect(s.stage.actualContentWidth(), s.stage.actualContentHeight(), s.stage.root());
    sheet->setAnchor(0, 0);
    sheet->setPosition(s.stage.screenOriginX(), s.stage.screenOriginY());
    sheet->setFillGradient(QColor(0, 80, 120), QColor(0, 80, 120));
    auto* card = new RoundedRect(100, 40, 6, s.stage.root());
    card->setPosition(160, 240);
    card->setFillColor(QColor(250, 250, 250));

    const QColor red(200, 30, 30), blue(0, 80, 120), white(250, 250, 250);
    struct Case {
        const char* what;
        std::function<void()> change;
        QColor left, centre; // at (40, 240) and (160, 240)
    } cases[] = {
        {"the sheet covers the picture", [] {}, blue, white},
        {"the sheet at half opacity", [&] { sheet->setAlpha(0.5); }, QColor(100, 55, 75), white},
        {"the sheet translucent in its colours",
         [&] { sheet->setAlpha(1), sheet->setFillColor(QColor(0, 80, 120, 128)); }, QColor(100, 55, 75), white},
        {"the sheet opaque again, moved right", [&] { sheet->setFillColor(blue), sheet->setX(100); }, red, white},
        {"the sheet back, the card below it",
         [&] { sheet->setX(s.stage.screenOriginX()), s.stage.root()->toBack(card); }, blue, blue},
        {"the sheet hidden: the picture covers the card", [&] { sheet->setVisible(false); }, red, red},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.change();
        const QImage shot = s.stage.grab();
        const double k = s.stage.contentScale();
        const auto at = [&](double x, double y) {
            return shot.pixelColor(int((x - s.stage.screenOriginX()) * k), int((y - s.stage.screenOriginY()) * k));
        };
        for (const auto& [got, expected] : {std::pair(at(40, 240), c.left), std::pair(at(160, 240), c.centre)}) {
            EXPECT_NEAR(got.red(), expected.red(), 2);
            EXPECT_NEAR(got.green(), expected.green(), 2);
            EXPECT_NEAR(got.blue(), expected.blue(), 2);
        }
    }
}

// A cached group draws what the same group uncached draws, and shows every change made in
// it: two copies of one tree, the upper one cached, take each change alike. Its pieces are
// painted again only when something in it changed.
TEST(DisplayCache, ACachedGroupDrawsAsItsTreeAndFollowsItsChanges)
{
    struct Band : Rect {
        using Rect::Rect;
        int paints = 0;
        void paint(QPainter* p, const QStyleOptionGraphicsItem* o, QWidget* w) override
        {
            ++paints;
            Rect::paint(p, o, w);
        }
    };
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        StageOn s(profile);
        struct Copy {
            Group* g;
            Band* band;
            Text* label;
            Line* stroke;
        };
        const auto make = [&](double y) {
            Copy c{new Group(s.stage.root()), nullptr, nullptr, nullptr};
            c.g->setPosition(20.3, y);
            c.band = new Band(80, 120, c.g);
            c.band->setAnchor(0, 0);
            c.band->setFillColor(QColor(26, 94, 132));
            c.band->setAlpha(0.4);
            c.label = new Text("350", "BebasNeue", 12, 0, TextAlign::Left, c.g);
            c.label->setAnchor(0, 0);
            c.label->setPosition(5, 3);
            c.label->setAlpha(0.6);
            c.stroke = new Line({{0, 100}, {100, 20}, {200, 60}}, 4, QColor(0, 234, 255), c.g);
            c.stroke->setAlpha(0.7);
            return c;
        };
        Copy cached = make(10), plain = make(250);
        cached.g->setCached(true);
        ASSERT_TRUE(cached.g->isCached());
        ASSERT_FALSE(plain.g->isCached());

        const double k = s.stage.contentScale();
        const int top = int(std::lround(-s.stage.screenOriginY() * k)), apart = int(std::lround(240 * k));
        const auto compare = [&] {
            const QImage shot = s.stage.grab();
            int worst = 0;
            long lit = 0;
            for (int y = top; y < top + apart; ++y)
                for (int x = 0; x < shot.width(); ++x) {
                    const QRgb a = shot.pixel(x, y), b = shot.pixel(x, y + apart);
                    worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                      std::abs(qBlue(a) - qBlue(b))});
                    lit += qGray(a) > 20;
                }
            EXPECT_LE(worst, 2);
            EXPECT_GT(lit, 0);
        };
        compare();
        const int painted = cached.band->paints;
        (void)s.stage.grab();
        EXPECT_EQ(cached.band->paints, painted) << "an unchanged group is copied, not painted";

        struct Step {
            const char* what;
            std::function<void(Copy&)> change;
        } steps[] = {
            {"a piece recoloured", [](Copy& c) { c.band->setFillColor(QColor(200, 60, 60)); }},
            {"a label's new text", [](Copy& c) { c.label->setText("1.234.567"); }},
            {"a stroke grows",
             [](Copy& c) {
                 c.stroke->append({260, 110});
             }},
            {"a piece hidden", [](Copy& c) { c.label->setVisible(false); }},
            {"a piece added",
             [](Copy& c) {
                 auto* r = new Rect(30, 30, c.g);
                 r->setPosition(150, 30);
                 r->setFillColor(QColor(255, 255, 255, 60));
             }},
            {"a piece moved", [](Copy& c) { c.band->setPosition(12.5, 4.25); }},
            {"the group fades", [](Copy& c) { c.g->setAlpha(0.5); }},
            {"the group moves", [](Copy& c) { c.g->setPosition(c.g->x() + 7.5, c.g->y() + 3.2); }},
            {"a piece removed", [](Copy& c) { c.stroke->removeSelf(); }},
        };
        for (const Step& step : steps) {
            SCOPED_TRACE(step.what);
            step.change(cached);
            step.change(plain);
            compare();
        }
        cached.g->setCached(false);
        EXPECT_FALSE(cached.g->isCached());
        compare();
    }
}

// Tall translucent fills are blended in strips of device rows, and a quarter-turned fill on
// whole pixels as its device rectangle: every pixel under the fill is blended exactly once,
// with no seam between strips and nothing outside.
TEST(DisplayRender, TranslucentFillsBlendEachPixelOnce)
{
    for (const char* profile : {"iphone5", "android-xxhdpi"}) {
        SCOPED_TRACE(profile);
        StageOn s(profile);
        auto* tall = new Rect(40, 300.7, s.stage.root());
        tall->setAnchor(0, 0);
        tall->setPosition(20, 10.3);
        tall->setFillColor(QColor(200, 100, 40, 128));
        auto* turn = new Group(s.stage.root());
        turn->setPosition(200, 100);
        turn->setRotation(90);
        auto* turned = new Rect(250, 40, turn); // 40 wide, 250 high once turned
        turned->setAnchor(0, 0);
        turned->setFillColor(QColor(40, 100, 200));
        turned->setAlpha(0.5);

        const QImage shot = s.stage.grab();
        const double k = s.stage.contentScale();
        const auto column = [&](double x, double from, double to, QColor colour) {
            const int px = int((x - s.stage.screenOriginX()) * k);
            long inside = 0, wrong = 0;
            for (int y = 0; y < shot.height(); ++y) {
                const double centre = (y + 0.5) / k + s.stage.screenOriginY();
                const QColor got = shot.pixelColor(px, y);
                const bool in = centre > from + 1 / k && centre < to - 1 / k;
                const bool out = centre < from - 1 / k || centre > to + 1 / k;
                if (in) {
                    ++inside;
                    wrong += std::abs(got.red() - colour.red()) > 2 || std::abs(got.green() - colour.green()) > 2
                        || std::abs(got.blue() - colour.blue()) > 2;
                } else if (out) {
                    wrong += got != QColor(Qt::black);
                }
            }
            EXPECT_GT(inside, 200);
            EXPECT_EQ(wrong, 0);
        };
        column(40, 10.3, 311, QColor(100, 50, 20));
        column(180, 100, 350, QColor(20, 50, 100));
    }
}

// The masks' own cut must leave exactly what Qt's destination-in blend leaves, or masked
// groups would change their pixels with it.
TEST(DisplayMasks, TheCutMatchesQtsDestinationInPixelForPixel)
{
    nativeTestApp();
    std::mt19937 random(7);
    std::uniform_int_distribution<int> byte(0, 255);
    const QSize size(61, 37);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied), mask(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            // Opaque, translucent and empty pixels under full, partial and no cover.
            const int a = x % 3 == 0 ? 255 : x % 3 == 1 ? byte(random) : 0;
            picture.setPixel(x, y, qPremultiply(qRgba(byte(random), byte(random), byte(random), a)));
            const int cover = y % 4 == 0 ? 255 : y % 4 == 1 ? 0 : byte(random);
            mask.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, cover)));
        }
    }
    QImage expected = picture.copy();
    {
        QPainter p(&expected);
        p.setCompositionMode(QPainter::CompositionMode_DestinationIn);
        p.drawImage(0, 0, mask);
    }
    QImage cut = picture.copy();
    cutByAlpha(cut, mask);
    ASSERT_EQ(cut.format(), expected.format());
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            ASSERT_EQ(cut.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

// A mask drawn as a patch of the device pixels it covers, and cut with where that patch lies,
// keeps what a mask drawn over the whole picture keeps: under fractional, scaled and shifted
// transforms, and with the patch reaching past the picture's edges.
TEST(DisplayMasks, APatchCutsAsTheWholeMaskDoes)
{
    nativeTestApp();
    std::mt19937 random(11);
    std::uniform_int_distribution<int> byte(0, 255);
    QImage alpha(48, 40, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < alpha.height(); ++y)
        for (int x = 0; x < alpha.width(); ++x)
            alpha.setPixel(x, y, qPremultiply(qRgba(255, 255, 255, (x + y) % 5 == 0 ? 0 : byte(random))));
    const QSize size(90, 70);
    QImage picture(size, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            picture.setPixel(x, y, qPremultiply(qRgba(byte(random), byte(random), byte(random), 255)));

    struct Case {
        QTransform toDevice;
        QRectF rect;
        QPoint offset; // the picture's top left in device pixels
    };
    const Case cases[] = {
        {QTransform::fromScale(1.58, 1.58) * QTransform::fromTranslate(100.3, 50.7), QRectF(-10, -5, 24, 20), {90, 40}},
        {QTransform::fromScale(2, 2), QRectF(0.25, 0.5, 24, 20), {0, 0}},
        {QTransform::fromScale(0.79, 0.79) * QTransform::fromTranslate(3.5, -2.2), QRectF(-30, -20, 160, 120), {0, 0}},
        {QTransform::fromScale(3.375, 3.375), QRectF(5.1, 3.3, 12, 10), {20, 10}},
    };
    for (const Case& c : cases) {
        const QTransform toImage = c.toDevice * QTransform::fromTranslate(-c.offset.x(), -c.offset.y());
        QImage whole(size, QImage::Format_ARGB32_Premultiplied);
        whole.fill(Qt::transparent);
        {
            QPainter p(&whole);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.setRenderHint(QPainter::Antialiasing);
            p.setTransform(toImage);
            p.drawImage(c.rect, alpha);
        }
        QImage expected = picture.copy();
        cutByAlpha(expected, whole);
        const DevicePatch patch = devicePatch(alpha, c.rect, c.toDevice);
        QImage cut = picture.copy();
        cutByAlpha(cut, patch.alpha, patch.at - c.offset);
        // The patch's transform differs from the whole mask's by a whole number of pixels, which
        // Qt's sampling may round apart by one in the last bit.
        for (int y = 0; y < size.height(); ++y) {
            for (int x = 0; x < size.width(); ++x) {
                const QRgb a = cut.pixel(x, y), b = expected.pixel(x, y);
                for (int shift : {0, 8, 16, 24})
                    ASSERT_LE(std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)), 1)
                        << c.rect.x() << ": " << x << "," << y;
            }
        }
    }
}
