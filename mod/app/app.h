#pragma once
// The application context: every module that lives for the whole run, made in start-up
// order over one platform Runtime. main.cpp makes one; a test makes a fresh one per case.
#include "mod/app/config.h"
#include "mod/app/device_predicates.h"
#include "mod/kit/layout.h"
#include "mod/app/settings.h"

#include <QJsonObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

namespace platform {
class Runtime;
class Storage;
class Image;
class Rect;
} // namespace platform

namespace mod {

class Data;
class Favicons;
class Graph;
class Gui;
class Shell;
class MemMonitor;
class Menu;
class Persistence;
class KeptAnalyses;
class TextFieldRegistry;

struct Metadata {
    QString name = QStringLiteral("Quillon");
    QString version = QStringLiteral(QUILLON_VERSION); // the build's project version
    QString buildMode = QStringLiteral("release");
    QString packageId;
};

enum class StatusBarStyle { Default, Translucent };

class App {
public:
    struct Options {
        // Console output of the diagnostics (memory line); stdout when empty.
        std::function<void(const QString& line)> print;
        // Applied to the defaults before the settings file is merged (development switches
        // such as showmem).
        std::function<void(Settings&)> adjustDefaults;
        // Makes an error nobody handles end the process at once. Off in tests that make
        // many apps in one process only when they need their own handlers.
        bool installErrorHandlers = true;
        // Registers the screens with the scene manager before the shell is built (views
        // sit above mod, so start-up hands them in).
        std::function<void(App&)> registerScreens;
    };

    // Runs the whole start-up sequence.
    App(platform::Runtime& runtime, Config config, Options options);
    App(platform::Runtime& runtime, Config config);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    platform::Runtime& runtime;
    const Config config;
    const Metadata metadata;
    const Device device;
    const Fonts fonts;
    StatusBarStyle statusBarStyle = StatusBarStyle::Default;
    Settings settings;
    std::unique_ptr<platform::Storage> storage;
    std::unique_ptr<Persistence> persistence;
    std::unique_ptr<KeptAnalyses> kept; // the last analyses, for reading offline
    std::unique_ptr<Data> data;
    std::unique_ptr<Gui> gui;
    std::unique_ptr<Graph> graph;                  // the visibility history graph of the page seo3
    std::unique_ptr<TextFieldRegistry> textfields; // the registry of every native input field
    std::unique_ptr<Menu> menu;
    Layout layout;
    std::unique_ptr<Shell> shell;
    std::unique_ptr<Favicons> favicons; // the site icons in the header
    std::unique_ptr<MemMonitor> memmonitor;

    // The persistent frame under the shell: the full-screen background and the black
    // strip behind the status bar (where the status bar needs one).
    QPointer<platform::Image> background;
    QPointer<platform::Rect> statusBar;

    // What the automation dump shows of the app.
    QJsonObject state() const;

private:
    void createGui();
    void createTextfields();
    void createShell();

    std::function<void(App&)> m_registerScreens;
};

// A run-time error that no code handles ends the process at once, with no message and
// nothing saved; so does a fatal Qt message. Installed once per process.
void installUnhandledErrorHandlers();

} // namespace mod
