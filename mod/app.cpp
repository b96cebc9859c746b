#include "app.h"

#include "mod/data.h"
#include "mod/functions_persistence.h"
#include "mod/memmonitor.h"
#include "mod/menu.h"
#include "platform/runtime.h"
#include "platform/storage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <cstdlib>
#include <exception>
#include <mutex>

namespace mod {

namespace {

QtMessageHandler g_previousHandler = nullptr;

// A fatal message ends the process on the spot, without static destructors or exit handlers, and
// is not passed on. Other messages go to the handler that was installed before.
void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg)
        std::_Exit(EXIT_FAILURE);
    if (g_previousHandler)
        g_previousHandler(type, context, message);
}

Metadata metadataFor(const Config& config)
{
    Metadata m;
    m.packageId = config.packageId;
    return m;
}

} // namespace

void installUnhandledErrorHandlers()
{
    static std::once_flag once;
    // Once per process: a second installation would get messageHandler back as the previous
    // handler, and each message would then call itself without end.
    std::call_once(once, [] {
        std::set_terminate([] { std::_Exit(EXIT_FAILURE); });
        g_previousHandler = qInstallMessageHandler(messageHandler);
    });
}

App::App(platform::Runtime& rt, Config cfg)
    : App(rt, std::move(cfg), Options{})
{
}

App::App(platform::Runtime& rt, Config cfg, Options options)
    : runtime(rt)
    , config(std::move(cfg))
    , metadata(metadataFor(config))
    , device(Device::from(rt.stage->device()))
    , fonts(Fonts::forDevice(device))
{
    // The display configuration (320 x 480 letterboxed, 30 frames a second, the "_hd"
    // pictures from a content scale of 1.5) is the Runtime's; the metadata goes to Qt.
    QCoreApplication::setApplicationName(metadata.name);
    QCoreApplication::setApplicationVersion(metadata.version);

    // The utility collection's file side, with the settings file's cipher.
    storage = std::make_unique<platform::Storage>(rt.documentsDir, rt.temporaryDir);
    persistence = std::make_unique<Persistence>(settings, config, *storage);

    // iOS 7 draws the status bar over the app, which leaves it room under the bar.
    statusBarStyle = device.iOS7 ? StatusBarStyle::Translucent : StatusBarStyle::Default;
    rt.stage->setStatusBarVisible(true);

    settings = Settings{};
    settings.appStoreID = config.appStoreId;
    settings.landingPage = config.landingPage;
    if (options.adjustDefaults)
        options.adjustDefaults(settings);
    if (const auto record = persistence->loadSettings())
        persistence->mergeSettings(*record);

    data = std::make_unique<Data>(settings, config, rt.clock, rt.calendar, rt.http);

    createGui();
    createTextfields();
    createInterface();

    if (options.installErrorHandlers)
        installUnhandledErrorHandlers();

    if (settings.showmem) {
        memmonitor = std::make_unique<MemMonitor>(MemMonitor::defaultSources(), options.print);
        memmonitor->start(rt.clock);
    }
}

App::~App()
{
    memmonitor.reset();
    menu.reset();
    if (statusBar)
        statusBar->removeSelf();
    if (background)
        background->removeSelf();
}

void App::createGui()
{
    // The interface kit is built here once it exists.
}

void App::createTextfields()
{
    // The text field registry is built here once it exists.
}

void App::createInterface()
{
    // The frame the shell's init builds: the background at the bottom, the screens above
    // it, the black status bar strip on top where the bar is see-through, and the tab menu.
    // The shell takes these pieces over when it exists.
    platform::Stage& stage = *runtime.stage;
    background = new platform::Image(QStringLiteral("data/img/backgrounds/background.jpg"), 380, 732);
    stage.root()->insert(0, background);
    background->setPosition(platform::Stage::ContentWidth / 2, platform::Stage::ContentHeight / 2);

    if (device.iOS7 || (device.android && device.xxhdpi) || device.simulator) {
        statusBar = new platform::Rect(stage.actualContentWidth(), getBarHeight(stage), stage.root());
        statusBar->setAnchor(0, 0);
        statusBar->setPosition(stage.screenOriginX(), stage.screenOriginY());
        statusBar->setFillColor(QColor(0, 0, 0));
    }

    menu = std::make_unique<Menu>(stage, device);
    menu->addButton(1, QStringLiteral("data/icons/home.png"), QStringLiteral("data/icons/home-down.png"),
                    QStringLiteral("Home"), [this] { btnHome(false); });
    menu->addButton(2, QStringLiteral("data/icons/seo.png"), QStringLiteral("data/icons/seo-down.png"),
                    QStringLiteral("SEO"), [] {});
    menu->addButton(3, QStringLiteral("data/icons/links.png"),
                    QStringLiteral("data/icons/links-down.png"), QStringLiteral("Links"), [] {});
    // Only Home can be pressed until an analysis has loaded.
    menu->select(1);
    menu->deactivateAll();
    menu->activate(1);
    if (statusBar)
        stage.root()->toFront(statusBar);

    layout = Layout::compute(device, Layout::Metrics{stage.screenOriginX(), stage.screenOriginY(),
                                                     getBarHeight(stage), menu->height()});

    btnHome = [this](bool) { menu->select(1); };
    btnHome(false);
}

QJsonObject App::state() const
{
    QJsonArray tabs;
    for (int n = 1; n <= (menu ? menu->tabCount() : 0); ++n) {
        const Menu::Tab* t = menu->tab(n);
        if (!t)
            continue;
        tabs.append(QJsonObject{{QStringLiteral("id"), t->id},
                                {QStringLiteral("label"), t->label},
                                {QStringLiteral("active"), t->active},
                                {QStringLiteral("selected"), t->selected}});
    }
    return QJsonObject{
        {QStringLiteral("device"), runtime.stage->device().profile},
        {QStringLiteral("tabs"), tabs},
        {QStringLiteral("countrycode"), settings.countrycode},
        {QStringLiteral("registered"), settings.registered},
        {QStringLiteral("confirmedPrivacyPolicy"), settings.confirmedPrivacyPolicy},
        {QStringLiteral("statusBar"), statusBarStyle == StatusBarStyle::Translucent
                                          ? QStringLiteral("translucent")
                                          : QStringLiteral("default")},
    };
}

} // namespace mod
