#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/scene/scene.h"
#include "platform/scene/stage.h"
#include "platform/input/touch.h"
#include "platform/scene/tween.h"
#include "platform/display/bandedline.h"
#include "platform/display/pictures.h"
#include "platform/display/text.h"
#include "platform/core/workers.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

using Log = std::vector<std::string>;

// A scene that logs its events as "name.event" and draws one full-screen touchable rect.
struct LoggingScene : Scene {
    Log& log;
    explicit LoggingScene(Log& l)
        : log(l)
    {
    }
    void note(const char* what) { log.push_back(name().toStdString() + "." + what); }
    void create(const SceneParams& p) override
    {
        note("create");
        auto* r = new Rect(320, 480, view());
        r->setAnchor(0, 0);
        r->onTouch = [this](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began)
                note("touched");
            return true;
        };
        if (p.contains("domain"))
            log.push_back("param " + p.value("domain").toString().toStdString());
    }
    void showWill(const SceneParams&) override { note("showWill"); }
    void showDid(const SceneParams&) override { note("showDid"); }
    void hideWill() override { note("hideWill"); }
    void hideDid() override { note("hideDid"); }
    void destroy() override { note("destroy"); }
    bool goBack() override
    {
        note("goBack");
        return answersBack;
    }
    bool answersBack = false;
};

// The order of the members is the order of construction: the manager takes the stage, the clock
// and the tweens, so it comes after them.
struct SceneTest : ::testing::Test {
    Clock clock;
    Stage stage{nativeTestDevice(), clock, true};
    Tweens tweens{clock};
    SceneManager scenes{stage, clock, tweens};
    Log log;

    SceneTest()
    {
        // Registering stores only a way to make the scene. Nothing is created until a goto or an
        // overlay asks for the name, which is why the log starts with the scene a test opens.
        for (const char* n : {"home", "seo1", "seo2", "help"})
            scenes.registerScene(n, [this] { return std::make_unique<LoggingScene>(log); });
    }
    void tap(double x, double y)
    {
        stage.touch().dispatch(TouchPhase::Began, x, y);
        stage.touch().dispatch(TouchPhase::Ended, x, y);
    }
};

} // namespace

TEST_F(SceneTest, BackGoesToTheOverlayThenTheSceneUnderItEachOnceArrived)
{
    scenes.gotoScene("home");
    scenes.gotoScene("seo1", {Effect::SlideLeft, 300});
    log.clear();
    EXPECT_EQ(scenes.backTarget(), "home") << "seo1 is still coming in";
    EXPECT_FALSE(scenes.goBack());
    EXPECT_EQ(log, Log{"home.goBack"});

    clock.advance(300);
    EXPECT_EQ(scenes.backTarget(), "seo1");
    scenes.showOverlay("help", {Effect::FromTop, 200});
    log.clear();
    scenes.goBack();
    EXPECT_EQ(log, Log{"seo1.goBack"}) << "the overlay is still coming in";

    clock.advance(200);
    EXPECT_EQ(scenes.backTarget(), "help");
    log.clear();
    EXPECT_FALSE(scenes.goBack());
    EXPECT_EQ(log, (Log{"help.goBack", "seo1.goBack"})) << "declined, it goes on to the scene under it";

    dynamic_cast<LoggingScene*>(scenes.scene("help"))->answersBack = true;
    log.clear();
    EXPECT_TRUE(scenes.goBack());
    EXPECT_EQ(log, Log{"help.goBack"});

    scenes.hideOverlay({Effect::FromTop, 200});
    EXPECT_EQ(scenes.backTarget(), "seo1") << "a leaving overlay answers no more";
    scenes.removeScene("home");
    clock.advance(200);
    scenes.gotoScene("seo2");
    scenes.removeScene("seo1");
    EXPECT_EQ(scenes.backTarget(), "seo2");
}

TEST_F(SceneTest, GotoRunsTheLifecycleAroundTheSlide)
{
    scenes.gotoScene("home");
    EXPECT_EQ(log, (Log{"home.create", "home.showWill", "home.showDid"}));
    EXPECT_EQ(scenes.currentSceneName(), "home");

    log.clear();
    scenes.gotoScene("seo1", {Effect::SlideLeft, 300}, {{"domain", "example.com"}});
    // The old scene is told before the new one is created, and the parameters reach create. The
    // current name changes at the start of the slide, while both Did hooks are still to come.
    EXPECT_EQ(log, (Log{"home.hideWill", "seo1.create", "param example.com", "seo1.showWill"}));
    EXPECT_TRUE(scenes.isTransitioning());
    EXPECT_EQ(scenes.currentSceneName(), "seo1");

    // Half way: the new screen comes in from the right, the old one leaves to the left.
    clock.advance(150);
    Group* home = scenes.scene("home")->view();
    Group* seo1 = scenes.scene("seo1")->view();
    EXPECT_GT(seo1->x(), 0);
    EXPECT_LT(seo1->x(), 320);
    // The views move as one strip: with the new one at 100, say, the old one is at -220.
    EXPECT_NEAR(home->x(), seo1->x() - 320, 1e-6);
    log.clear();
    tap(300, 100); // the coming screen takes touches while it slides in
    EXPECT_EQ(log, (Log{"seo1.touched"}));
    log.clear();

    clock.advance(200);
    EXPECT_EQ(log, (Log{"home.hideDid", "seo1.showDid"}));
    EXPECT_FALSE(scenes.isTransitioning());
    EXPECT_DOUBLE_EQ(seo1->x(), 0);
    EXPECT_FALSE(home->isVisible());
    EXPECT_DOUBLE_EQ(home->x(), 0);
    log.clear();
    tap(100, 100);
    EXPECT_EQ(log, (Log{"seo1.touched"}));

    // Back: a kept scene is shown again without create; it comes in from the left.
    log.clear();
    scenes.gotoScene("home", {Effect::SlideRight, 300});
    clock.advance(100);
    EXPECT_LT(home->x(), 0);
    clock.advance(300);
    EXPECT_EQ(log, (Log{"seo1.hideWill", "home.showWill", "seo1.hideDid", "home.showDid"}));

    log.clear();
    scenes.gotoScene("home"); // going to the current scene does nothing
    EXPECT_TRUE(log.empty());

    scenes.removeScene("home"); // the current scene stays
    EXPECT_NE(scenes.scene("home"), nullptr);
    // A QPointer turns null when its object is destroyed, which shows that the view goes with its
    // scene. The plain seo1 pointer must not be used after the removal.
    QPointer<Group> gone = seo1;
    scenes.removeScene("seo1");
    EXPECT_EQ(log, (Log{"seo1.destroy"}));
    EXPECT_TRUE(gone.isNull());
    EXPECT_EQ(scenes.scene("seo1"), nullptr);
}

TEST_F(SceneTest, OverlaysAreModalWhenAskedAndRemovedWhenHidden)
{
    scenes.gotoScene("home");
    log.clear();
    scenes.showOverlay("help", {Effect::SlideDown, 360}, true);
    EXPECT_EQ(log, (Log{"help.create", "help.showWill"}));
    EXPECT_EQ(scenes.overlayName(), "help");
    EXPECT_EQ(scenes.currentSceneName(), "home");
    clock.advance(400);
    EXPECT_EQ(log.back(), "help.showDid");

    // The overlay's own rect is touched; with it moved away, a touch on the scene below is
    // swallowed by the modality.
    log.clear();
    tap(100, 100);
    Group* helpView = scenes.scene("help")->view();
    helpView->child(0)->setVisible(false);
    tap(100, 100);
    EXPECT_EQ(log, (Log{"help.touched"}));

    log.clear();
    QPointer<Group> view = helpView;
    scenes.hideOverlay({Effect::SlideUp, 260});
    EXPECT_EQ(log, (Log{"help.hideWill"}));
    clock.advance(300);
    EXPECT_EQ(log, (Log{"help.hideWill", "help.hideDid", "help.destroy"}));
    EXPECT_TRUE(view.isNull());
    EXPECT_EQ(scenes.overlayName(), "");
    log.clear();
    tap(100, 100);
    EXPECT_EQ(log, (Log{"home.touched"}));

    // Going to a scene while an overlay shows closes the overlay at once, before the move.
    scenes.showOverlay("help");
    log.clear();
    scenes.gotoScene("seo2", {Effect::SlideLeft, 100});
    EXPECT_EQ(log,
              (Log{"help.hideWill", "help.hideDid", "help.destroy", "home.hideWill", "seo2.create", "seo2.showWill"}));
    clock.advance(200);
}

TEST_F(SceneTest, AGotoDuringATransitionEndsTheRunningOneFirst)
{
    scenes.gotoScene("home");
    scenes.gotoScene("seo1", {Effect::Fade, 400});
    clock.advance(100);
    EXPECT_LT(scenes.scene("home")->view()->alpha(), 1); // fading out first
    EXPECT_DOUBLE_EQ(scenes.scene("seo1")->view()->alpha(), 0);
    log.clear();
    scenes.gotoScene("seo2", {Effect::CrossFade, 200});
    EXPECT_EQ(log, (Log{"home.hideDid", "seo1.showDid", "seo1.hideWill", "seo2.create", "seo2.showWill"}));
    EXPECT_DOUBLE_EQ(scenes.scene("home")->view()->alpha(), 1); // reset for its next show
    clock.advance(250);
    EXPECT_EQ(log.back(), "seo2.showDid");
    EXPECT_DOUBLE_EQ(scenes.scene("seo2")->view()->alpha(), 1);

    // removeAll keeps only the current scene; an unknown name changes nothing.
    scenes.removeAll();
    EXPECT_EQ(scenes.scene("home"), nullptr);
    EXPECT_EQ(scenes.scene("seo1"), nullptr);
    EXPECT_NE(scenes.scene("seo2"), nullptr);
    scenes.gotoScene("nothing");
    EXPECT_EQ(scenes.currentSceneName(), "seo2");
}

TEST_F(SceneTest, AHookThatGoesElsewhereWins)
{
    struct Redirect : LoggingScene {
        using LoggingScene::LoggingScene;
        void create(const SceneParams& p) override
        {
            LoggingScene::create(p);
            manager()->gotoScene("seo1");
        }
    };
    scenes.registerScene("redirect", [this] { return std::make_unique<Redirect>(log); });
    scenes.gotoScene("home");
    log.clear();
    scenes.gotoScene("redirect", {Effect::SlideLeft, 300});
    clock.advance(400);
    EXPECT_EQ(scenes.currentSceneName(), "seo1");
    EXPECT_TRUE(scenes.scene("seo1")->view()->isVisible());
    EXPECT_FALSE(scenes.scene("redirect")->view()->isVisible());
    EXPECT_FALSE(scenes.scene("home")->view()->isVisible());
    EXPECT_EQ(log,
              (Log{"home.hideWill", "redirect.create", "redirect.hideWill", "seo1.create", "seo1.showWill",
                   "redirect.hideDid", "seo1.showDid", "home.hideDid"}));
    EXPECT_FALSE(scenes.isTransitioning());
}

// A scene left keeps its objects but lets go of their pictures; back on it, it shows the same.
TEST_F(SceneTest, ASceneLeftLetsGoOfItsPicturesAndDrawsTheSameWhenBack)
{
    struct PictureScene : Scene {
        void create(const SceneParams&) override
        {
            auto* text = new Text(QStringLiteral("a cached text"), QStringLiteral("Liberation Sans"), 20, 0,
                                  TextAlign::Left, view());
            text->setPosition(40, 300);
            auto* picture = new Image(QStringLiteral("data/img/input_bg.png"), 300, 50, view());
            picture->setAnchor(0, 0);
            picture->setPosition(10, 100);
        }
    };
    scenes.registerScene("pictures", [] { return std::make_unique<PictureScene>(); });
    const double before = textureMemoryBytes();
    scenes.gotoScene("pictures");
    clock.advance(100);
    const QImage shown = stage.grab().copy();
    EXPECT_GT(textureMemoryBytes(), before);

    scenes.gotoScene("home", {Effect::SlideLeft, 300});
    clock.advance(400);
    EXPECT_EQ(textureMemoryBytes(), before);
    EXPECT_TRUE(scenes.scene("pictures")) << "the scene itself is kept";

    scenes.gotoScene("pictures");
    clock.advance(100);
    EXPECT_EQ(stage.grab(), shown);
}

// Where the stage paints, the pictures of a scene going to slide in are read (and scaled) on
// workers before its first frame, which takes them; an unpainted stage reads nothing ahead.
TEST(SceneReadAhead, AComingScenesPicturesAreReadBeforeItSlidesIn)
{
    struct PictureScene : Scene {
        void create(const SceneParams&) override
        {
            auto* picture = new Image(QStringLiteral("data/img/input_bg.png"), 300, 50, view());
            picture->setAnchor(0, 0);
            picture->setPosition(10, 100);
        }
    };
    struct Empty : Scene {
        void create(const SceneParams&) override { }
    };
    for (const bool paints : {false, true}) {
        SCOPED_TRACE(paints);
        if (paints)
            qputenv("QUILLON_PAINT_HEADLESS", "1");
        Clock clock;
        Stage stage(nativeTestDevice(), clock, true);
        qunsetenv("QUILLON_PAINT_HEADLESS");
        Tweens tweens(clock);
        SceneManager scenes(stage, clock, tweens);
        scenes.registerScene("from", [] { return std::make_unique<Empty>(); });
        scenes.registerScene("pictures", [] { return std::make_unique<PictureScene>(); });
        scenes.gotoScene("from");
        scenes.gotoScene("pictures", {Effect::SlideLeft, 300});
        EXPECT_EQ(readingsAhead(), paints ? 1 : 0);
        // A frame of the slide takes the picture once read, and does not wait for it before.
        clock.advance(Clock::FrameMs);
        stage.grab();
        EXPECT_LE(readingsAhead(), paints ? 1 : 0);
        // The slide's last frame waits for it: the scene stands as it will stay.
        clock.advance(400);
        const QImage shown = stage.grab().copy();
        EXPECT_EQ(readingsAhead(), 0);
        if (paints) {
            const QPointF inside = stage.contentToViewport(QRectF(160, 125, 1, 1)).center();
            EXPECT_NE(shown.pixel(inside.toPoint()), qRgb(0, 0, 0)) << "the picture is drawn";
        }
    }
}

// A stroke rasterised on a worker ahead of its frame paints what it would have painted in
// place, also when it was recoloured after the worker had started.
TEST(SceneReadAhead, AStrokeRasterisedAheadPaintsWhatItPaintsInPlace)
{
    qputenv("QUILLON_PAINT_HEADLESS", "1");
    Clock clock;
    Stage stage(nativeTestDevice(), clock, true);
    qunsetenv("QUILLON_PAINT_HEADLESS");
    std::vector<QPointF> zigzag;
    for (int i = 0; i < 13; ++i)
        zigzag.emplace_back(i == 0 ? -1 : i * 22.7, i % 2 ? -118 : -3);
    const QColor blue(0, 234, 255), green(114, 248, 91);
    auto stroke = [&](const QColor& colour) {
        auto* line = new BandedLine(zigzag, 5, colour, stage.root());
        line->setPosition(5, 200.25);
        return line;
    };
    BandedLine* inPlace = stroke(blue);
    const QImage expected = stage.grab().copy();
    inPlace->removeSelf();
    for (const QColor& first : {blue, green}) {
        SCOPED_TRACE(first.name().toStdString());
        BandedLine* ahead = stroke(first);
        ahead->rasteriseAhead();
        ahead->setStrokeColor(blue);
        EXPECT_EQ(stage.grab(), expected);
        ahead->removeSelf();
    }
}

// A large text drawn ahead on a worker paints what it paints in place; changed after the
// worker began, it paints its new words.
TEST(SceneReadAhead, ATextDrawnAheadPaintsWhatItPaintsInPlace)
{
    qputenv("QUILLON_PAINT_HEADLESS", "1");
    Clock clock;
    Stage stage(nativeTestDevice(), clock, true);
    qunsetenv("QUILLON_PAINT_HEADLESS");
    auto text = [&](const QString& words) {
        auto* t = new Text(words, QStringLiteral("BebasNeue"), 40, 0, TextAlign::Left, stage.root());
        t->setPosition(10.3, 100.6); // glyphs of 80 device pixels, off the pixel grid
        return t;
    };
    auto inPlace = [&](const QString& words) {
        Text* t = text(words);
        const QImage shown = stage.grab().copy();
        t->removeSelf();
        return shown;
    };
    const QImage expected = inPlace(QStringLiteral("2.126.222")), other = inPlace(QStringLiteral("PAID"));
    ASSERT_NE(expected, other);
    for (const bool changed : {false, true}) {
        SCOPED_TRACE(changed);
        Text* ahead = text(QStringLiteral("2.126.222"));
        Text::renderAhead({{ahead, Stage::paintedToDevice(*ahead)}});
        if (changed)
            ahead->setText(QStringLiteral("PAID"));
        endWorkerThreads(); // the worker's picture is done
        EXPECT_EQ(stage.grab(), changed ? other : expected);
        ahead->removeSelf();
    }
}

// A scene slides by whole device pixels, so what Qt keeps of its texts and lines stays good
// through the move; it ends where it rests.
TEST_F(SceneTest, MovesStepByWholeDevicePixels)
{
    scenes.gotoScene("seo1");
    scenes.gotoScene("seo2", {Effect::SlideLeft, 300});
    const double pixelsPerPoint = stage.sceneToDevice().m11();
    ASSERT_GT(pixelsPerPoint, 1.0);
    Group* arriving = scenes.scene("seo2")->view();
    Group* leaving = scenes.scene("seo1")->view();
    for (double t = 0; t < 300; t += 7.3) { // off the frame rhythm: eased values fall anywhere
        clock.advance(7.3);
        for (const Group* g : {arriving, leaving}) {
            const double px = g->x() * pixelsPerPoint;
            EXPECT_NEAR(px, std::round(px), 1e-9) << t;
        }
    }
    clock.advance(100);
    EXPECT_DOUBLE_EQ(arriving->x(), 0);
}
