#include "test_native_app.h"

#include "platform/scene/runtime.h"

#include <QDir>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>

using namespace platform;

namespace {
RuntimeOptions androidIn(const QTemporaryDir& dir)
{
    RuntimeOptions options;
    options.device = *deviceProfile("android-xxhdpi");
    options.documentsDir = dir.path() + "/docs";
    options.temporaryDir = dir.path() + "/tmp";
    return options;
}
} // namespace

TEST(StageRuntime, WindowKeysReachTheSystemEvents)
{
    nativeTestApp();
    QTemporaryDir dir;
    FakeHttpClient http;
    RuntimeOptions options = androidIn(dir);
    // The menu key acts as it goes down, the back key as it comes up; the letters stand in
    // for the keys only in the simulator.
    struct Case {
        int key;
        const char* environment;
        const char* onPress;
        const char* onRelease;
    } cases[] = {
        {Qt::Key_Escape, "simulator", "", "back"},
        {Qt::Key_Backspace, "device", "", "back"},
        {Qt::Key_B, "simulator", "", "back"},
        {Qt::Key_B, "device", "", ""},
        {Qt::Key_F1, "device", "menu", ""},
        {Qt::Key_M, "simulator", "menu", ""},
        {Qt::Key_M, "device", "", ""},
        {Qt::Key_X, "simulator", "", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.key) + " " + c.environment);
        options.device.environment = QString::fromLatin1(c.environment);
        Runtime rt(options, http);
        QStringList keys;
        rt.events.addKeyListener([&](const QString& k) {
            keys << k;
            return true;
        });
        QKeyEvent press(QEvent::KeyPress, c.key, Qt::NoModifier);
        QApplication::sendEvent(rt.stage->view(), &press);
        EXPECT_EQ(keys.join(QString()), QString::fromLatin1(c.onPress));
        keys.clear();
        QKeyEvent release(QEvent::KeyRelease, c.key, Qt::NoModifier);
        QApplication::sendEvent(rt.stage->view(), &release);
        EXPECT_EQ(keys.join(QString()), QString::fromLatin1(c.onRelease));
    }
}

TEST(StageRuntime, OrientationReachesTheSystemEvents)
{
    nativeTestApp();
    QTemporaryDir dir;
    FakeHttpClient http;
    RuntimeOptions options = androidIn(dir);
    Runtime rt(options, http);
    EXPECT_FALSE(rt.clock.isRealTime()); // tests step the clock themselves
    EXPECT_TRUE(QDir(rt.documentsDir).exists());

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
