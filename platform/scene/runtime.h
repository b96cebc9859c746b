#pragma once
// Everything the platform layer offers, made once per run (or per test).
#include "platform/core/calendar.h"
#include "platform/core/clock.h"
#include "platform/core/workers.h"
#include "platform/services/device.h"
#include "platform/input/events.h"
#include "platform/services/native.h"
#include "platform/services/net.h"
#include "platform/scene/scene.h"
#include "platform/scene/stage.h"
#include "platform/scene/tween.h"

#include <QObject>
#include <QRandomGenerator>
#include <optional>
#include <memory>

namespace platform {

// What Qt reads from the process environment, set before the application object exists:
// the offscreen platform when headless, and a private runtime folder where the session
// gives none (Qt would otherwise pick one itself and say so on the console).
void prepareProcessEnvironment(bool headless);

struct RuntimeOptions {
    DeviceInfo device;
    bool headless = true;
    QString documentsDir; // empty: the platform's default
    QString temporaryDir;
    bool realTime = false; // the app pumps the clock in real time; tests step it
    bool fastTime = false; // with realTime: skip ahead whenever no request is in flight
    // Seeds the generator the test mode draws its countries from, so a test repeats its walk;
    // without one it is seeded from the system.
    std::optional<quint32> randomSeed;
};

class Simulator;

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
    QRandomGenerator random;
    HttpClient& http;
    QString documentsDir;
    QString temporaryDir;
    // The simulator's window as a phone (its frame, alerts, share sheet and keys); none
    // headless.
    std::unique_ptr<Simulator> simulator;

    // A hardware key as the phone delivers it, from the window or a script: an open share
    // sheet takes the back key (it closes); every other goes to the app's listeners.
    bool pressKey(const QString& key);

    // Jobs off the UI thread whose results come back at a frame (workers.h).
    std::unique_ptr<Workers> workers;

private:
    // Delivers the application's exit to the app listeners when Qt's loop ends.
    QObject m_quitWatch;
};

} // namespace platform
