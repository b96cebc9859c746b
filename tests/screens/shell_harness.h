#pragma once
// A platform runtime for shell tests: a device profile, a stepped clock, a fake transport
// and folders of its own that vanish with it.
#include "screens/test_native_app.h"
#include "platform/scene/runtime.h"
#include "platform/input/touch.h"

#include <QTemporaryDir>

struct ShellRuntime {
    explicit ShellRuntime(const QString& profile = QStringLiteral("iphone5"),
                          const QString& environment = QStringLiteral("simulator"))
        : rt(options(profile, environment, dir), http)
    {
    }

    // A press, moves by (dx, dy) in steps, and a release, as one finger.
    void drag(double x, double y, double dx, double dy)
    {
        auto& touch = rt.stage->touch();
        touch.dispatch(platform::TouchPhase::Began, x, y);
        touch.dispatch(platform::TouchPhase::Moved, x + dx / 2, y + dy / 2);
        touch.dispatch(platform::TouchPhase::Moved, x + dx, y + dy);
        touch.dispatch(platform::TouchPhase::Ended, x + dx, y + dy);
    }
    void tap(double x, double y) { drag(x, y, 0, 0); }

    QTemporaryDir dir;
    platform::FakeHttpClient http;
    platform::Runtime rt;

private:
    static platform::RuntimeOptions options(const QString& profile, const QString& environment,
                                            const QTemporaryDir& dir)
    {
        nativeTestApp();
        platform::RuntimeOptions o;
        o.device = *platform::deviceProfile(profile);
        o.device.environment = environment;
        o.documentsDir = dir.filePath(QStringLiteral("documents"));
        o.temporaryDir = dir.filePath(QStringLiteral("tmp"));
        o.randomSeed = 20141;
        return o;
    }
};
