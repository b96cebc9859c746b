#include "test_native_app.h"

#include "platform/runtime.h"

#include <QDir>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

TEST(StageRuntime, WindowKeysAndOrientationReachTheSystemEvents)
{
    nativeTestApp();
    QTemporaryDir dir;
    FakeHttpClient http;
    RuntimeOptions options;
    options.device = *deviceProfile("android-xxhdpi");
    options.documentsDir = dir.path() + "/docs";
    options.temporaryDir = dir.path() + "/tmp";
    Runtime rt(options, http);
    EXPECT_FALSE(rt.clock.isRealTime()); // tests step the clock themselves
    EXPECT_TRUE(QDir(rt.documentsDir).exists());

    std::vector<QString> keys;
    rt.events.addKeyListener([&](const QString& k) {
        keys.push_back(k);
        return true;
    });
    const std::pair<int, const char*> cases[] = {
        {Qt::Key_Escape, "back"}, {Qt::Key_Backspace, "back"}, {Qt::Key_B, "back"},
        {Qt::Key_F1, "menu"},     {Qt::Key_M, "menu"},
    };
    for (const auto& [key, name] : cases) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
        QApplication::sendEvent(rt.stage->view(), &release);
        ASSERT_FALSE(keys.empty());
        EXPECT_EQ(keys.back(), name);
    }
    QKeyEvent other(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier);
    QApplication::sendEvent(rt.stage->view(), &other);
    EXPECT_EQ(keys.size(), std::size(cases));

    QString seen;
    rt.events.addOrientationListener([&](const QString&) { seen = rt.stage->orientation(); });
    rt.events.sendOrientation("landscapeLeft");
    EXPECT_EQ(seen, "landscapeLeft");
    rt.events.sendOrientation("faceUp");
    EXPECT_EQ(rt.stage->orientation(), "landscapeLeft");

    // The scene layer sits in the stage root, where the app's frame goes above it.
    EXPECT_EQ(rt.scenes->layer()->parentGroup(), rt.stage->root());
}

TEST(StageRuntime, TheSimulatorWindowShowsTheDeviceScaledDownToFit)
{
    nativeTestApp();
    Clock clock;
    Stage stage(*deviceProfile("iphone5"), clock, false);
    const double s = 900.0 / 1136;
    EXPECT_NEAR(stage.windowScale(), s, 1e-9);
    EXPECT_EQ(stage.view()->size(), QSize(int(std::lround(640 * s)), int(std::lround(1136 * s))));
    // Native controls float at the content point's place in the smaller window (the view
    // scrolls by whole pixels).
    const QRectF r = stage.contentToViewport(QRectF(0, 0, 320, 480));
    EXPECT_NEAR(r.y(), 88 * s, 1);
    EXPECT_NEAR(r.height(), 960 * s, 1e-6);
    // The picture is still taken at the device's own resolution.
    EXPECT_EQ(stage.grab().size(), QSize(640, 1136));
}
