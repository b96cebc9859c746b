#pragma once
// The whole app with every registered screen over a fake transport and a stepped clock.
#include "screens/shell_harness.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "views/registry.h"

#include <functional>

struct ShellApp {
    explicit ShellApp(std::function<void(mod::Settings&)> adjust = {},
                      const QString& profile = QStringLiteral("iphone5"),
                      const QString& environment = QStringLiteral("simulator"))
        : s(profile, environment)
        , app(s.rt, mod::Config::fromBuild(), options(std::move(adjust)))
    {
        settle();
    }

    mod::Shell& shell() { return *app.shell; }
    platform::SceneManager& scenes() { return *s.rt.scenes; }
    platform::Native& native() { return *s.rt.native; }
    QString scene() { return scenes().currentSceneName(); }
    // Lets transitions and fades end.
    void settle(double ms = 1000) { s.rt.clock.advance(ms); }
    // A shown analysis page, as the tab or a move leaves it.
    void at(const QString& page) { shell().setCurrentPage(*mod::pageNamed(page)); }
    // The shell's history by page names.
    QStringList history()
    {
        QStringList names;
        for (const mod::Page p : shell().history())
            names << QString(mod::pageName(p));
        return names;
    }
    // Answers the latest open request of a call of the first domain.
    bool answer(const QString& call, const QByteArray& body)
    {
        const mod::CallRecord* record = app.data->callRecord(call);
        for (size_t i = s.http.sent().size(); i-- > 0;)
            if (!s.http.sent()[i].finished
                && s.http.sent()[i].request.url.toString().contains(record->url + QLatin1Char('?'))) {
                s.http.reply(i, body);
                return true;
            }
        return false;
    }

    ShellRuntime s;
    mod::App app;

private:
    static mod::App::Options options(std::function<void(mod::Settings&)> adjust)
    {
        mod::App::Options o;
        o.registerScreens = views::registerScreens;
        o.adjustDefaults = std::move(adjust);
        o.print = [](const QString&) {};
        return o;
    }
};
