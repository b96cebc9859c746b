#pragma once
// Everything the platform layer offers, made once per run (or per test).
#include "platform/calendar.h"
#include "platform/clock.h"
#include "platform/device.h"
#include "platform/events.h"
#include "platform/native.h"
#include "platform/net.h"
#include "platform/scene.h"
#include "platform/stage.h"
#include "platform/tween.h"

#include <memory>

namespace platform {

struct RuntimeOptions {
    DeviceInfo device;
    bool headless = true;
    QString documentsDir; // empty: the platform's default
    QString temporaryDir;
    bool realTime = false; // the app pumps the clock in real time; tests step it
};

class Runtime {
public:
    // http may be a FakeHttpClient in tests; the Runtime does not own it.
    Runtime(const RuntimeOptions& options, HttpClient& http);
    ~Runtime();

    Clock clock;
    Calendar calendar;
    SystemEvents events;
    std::unique_ptr<Stage> stage;
    std::unique_ptr<Tweens> tweens;
    std::unique_ptr<SceneManager> scenes;
    std::unique_ptr<Native> native;
    HttpClient& http;
    QString documentsDir;
    QString temporaryDir;
};

} // namespace platform
