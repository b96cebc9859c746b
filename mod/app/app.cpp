/*
 * Builds the application context in one fixed sequence and takes it apart again in a chosen order.
 * The constructor fills the settings first, then makes the data module, the interface kit, the
 * text fields and last the shell, because the later pieces are handed the earlier ones or reach
 * them through the App. The hooks that join data, kit and shell are filled once both ends exist,
 * just before the first page opens. The destructor lets users go before what they use. The state
 * dump reads the result and copes with pieces that are not there.
 */
#include "mod/app/app.h"

#include "mod/data/data.h"
#include "mod/shell/siteicons.h"
#include "mod/format/persistence.h"
#include "mod/graph/graph.h"
#include "mod/data/kept.h"
#include "mod/kit/kit.h"
#include "mod/shell/shell.h"
#include "mod/app/memorymonitor.h"
#include "mod/shell/tabbar.h"
#include "mod/kit/textfield.h"
#include "mod/app/wiring.h"
#include "platform/scene/runtime.h"
#include "platform/services/storage.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <cstdlib>
#include <exception>
#include <mutex>

namespace mod {

namespace {

// Null until the install call has returned, which is why the handler tests it before forwarding.
QtMessageHandler g_previousHandler = nullptr;

void messageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // _Exit runs no destructors and no atexit functions, so a fatal message ends the process here
    // without being forwarded.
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
    // A second install would get messageHandler back as the previous handler, and the next
    // non-fatal message would then call itself without end.
    std::call_once(once, [] {
        std::set_terminate([] { std::_Exit(EXIT_FAILURE); });
        g_previousHandler = qInstallMessageHandler(messageHandler);
    });
}

App::App(platform::Runtime& rt, Config cfg)
    : App(rt, std::move(cfg), Options{})
{
}

// Members are initialised in the order the class declares them: config before metadata, device
// before fonts. The metadata must read the member config, since cfg has been moved from by then.
App::App(platform::Runtime& rt, Config cfg, Options options)
    : runtime(rt)
    , config(std::move(cfg))
    , metadata(metadataFor(config))
    , device(Device::from(rt.stage->device()))
    , fonts(Fonts::forDevice(device))
    , m_registerScreens(std::move(options.registerScreens))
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

    // The layers go on in order: plain defaults, the build's values, the caller's adjustments,
    // then the record from the file. Assigning into the existing member keeps the object that
    // Persistence was given above.
    settings = Settings{};
    settings.appStoreID = config.appStoreId;
    settings.landingPage = config.landingPage;
    if (options.adjustDefaults)
        options.adjustDefaults(settings);
    // A save cut short by a kill leaves its temporary file; nothing is being saved yet.
    persistence->removeUnfinishedSaves();
    // Without a record the defaults and adjustments simply stay.
    if (const auto record = persistence->loadSettings())
        persistence->mergeSettings(*record);

    data = std::make_unique<Data>(settings, config, rt.clock, rt.calendar, rt.http);
    kept = std::make_unique<KeptAnalyses>(storage->documentPath(QString::fromLatin1(KeptAnalyses::kFile)));
    // The pointer is only lent. App declares kept before data, so kept is destroyed after it.
    data->setKeeper(kept.get());

    // The kit is handed data.get(), so this has to follow the making of Data.
    createGui();
    createTextfields();
    createShell();

    // Reached only when the shell stands, so in the first App of a process a failure during the
    // steps above still meets whatever handlers were set before.
    if (options.installErrorHandlers)
        installUnhandledErrorHandlers();

    if (settings.showmem) {
        memmonitor = std::make_unique<MemMonitor>(MemMonitor::defaultSources(), options.print);
        memmonitor->start(rt.clock);
    }
}

App::~App()
{
    // Destroying the monitor takes its frame listener off the clock, so no frame can call into it
    // during the teardown.
    memmonitor.reset();
    // Screens go first: they reach the shell, the kit and the data while they are destroyed.
    runtime.scenes->removeAll();
    // The hooks hold references to the shell and the site icons, which are destroyed below, while
    // Data itself lives on until the members go. Emptying them keeps a late event from calling
    // into destroyed objects.
    if (data)
        data->hooks = DataHooks{};
    // Icons, shell and tab menu go in the reverse of the order createShell makes them in.
    favicons.reset();
    graph.reset();
    shell.reset();
    menu.reset();
    textfields.reset();
    gui.reset();
    // Both frame pieces are QPointers, which turn null when their object is deleted, so a piece
    // that is already gone is skipped.
    if (statusBar)
        statusBar->removeSelf();
    if (background)
        background->removeSelf();
}

void App::createGui()
{
    // The layout still has its default values here; createShell later assigns the measured one
    // into the same member.
    gui = std::make_unique<Gui>(runtime, settings, config, layout, device, fonts, data.get());
    graph = std::make_unique<Graph>(*this);
}

void App::createTextfields()
{
    textfields = std::make_unique<TextFieldRegistry>(*runtime.stage, device, fonts);
}

void App::createShell()
{
    platform::Stage& stage = *runtime.stage;
    // The layout record needs the tab bar's height, which the bar knows before its tabs.
    menu = std::make_unique<Menu>(stage, device);
    layout = Layout::compute(device, Layout::measure(stage, menu->height()));
    // The layout and the tab menu are ready at this point, but shell and favicons are still null,
    // so a registration function must not use those two.
    if (m_registerScreens)
        m_registerScreens(*this);
    shell = std::make_unique<Shell>(*this);
    shell->init();
    favicons = std::make_unique<Favicons>(*this);
    // Wiring dereferences the shell and the icons, so both must exist. It comes before the first
    // page opens, so that whatever opening it sets off finds the hooks filled.
    wireHooks(*this);
    shell->btnHome();
}

QJsonObject App::state() const
{
    QJsonArray tabs;
    // Tab numbers start at 1. Without a menu the count is 0 and the array stays empty.
    for (int n = 1; n <= (menu ? menu->tabCount() : 0); ++n) {
        const Menu::Tab* t = menu->tab(n);
        if (!t)
            continue;
        tabs.append(QJsonObject{{QStringLiteral("id"), t->id},
                                {QStringLiteral("label"), t->label},
                                {QStringLiteral("active"), t->active},
                                {QStringLiteral("selected"), t->selected}});
    }
    // Stays an empty object when there is no shell, so the key is present either way.
    QJsonObject shellState;
    if (shell) {
        QJsonArray history;
        for (const Page page : shell->history())
            history.append(QString(pageName(page)));
        const QString backTarget = runtime.scenes->backTarget();
        shellState
            = QJsonObject{{QStringLiteral("currentPage"), QString(pageName(shell->currentPage()))},
                          {QStringLiteral("pagesHistory"), history},
                          // The screen the back key asks first.
                          {QStringLiteral("backTarget"), backTarget.isEmpty() ? QJsonValue() : QJsonValue(backTarget)},
                          {QStringLiteral("title"), shell->title()},
                          {QStringLiteral("header"), shell->headerShown()}};
    }
    // A default QJsonValue is JSON null, so "graph" and "saved" keep their keys when there is
    // nothing to show.
    return QJsonObject{
        {QStringLiteral("device"), runtime.stage->device().profile},
        {QStringLiteral("shell"), shellState},
        {QStringLiteral("graph"), graph && graph->exists() ? QJsonValue(graph->state()) : QJsonValue()},
        {QStringLiteral("tabs"), tabs},
        // When kept figures show: the time they arrived (ISO, local).
        {QStringLiteral("saved"),
         data && data->saved() ? QJsonValue(data->saved()->savedAt.toString(Qt::ISODate)) : QJsonValue()},
        {QStringLiteral("countrycode"), settings.countrycode},
        {QStringLiteral("countrycodeWL"), settings.countrycodeWL},
        {QStringLiteral("registered"), settings.registered},
        {QStringLiteral("pending"), settings.pending},
        {QStringLiteral("usermail"), settings.usermail},
        {QStringLiteral("confirmedPrivacyPolicy"), settings.confirmedPrivacyPolicy},
        {QStringLiteral("statusBar"),
         statusBarStyle == StatusBarStyle::Translucent ? QStringLiteral("translucent") : QStringLiteral("default")},
    };
}

} // namespace mod
