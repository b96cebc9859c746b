#pragma once
// The app with its real screens over a fake transport and a stepped clock, for the home and
// loading screens: answering the open requests, stepping time and finding what is shown.
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/format/persistence.h"
#include "mod/shell/shell.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"
#include "screens/shell_harness.h"
#include "views/registry.h"

#include <QUrlQuery>
#include <functional>
#include <vector>

struct HomeHarness {
    using Adjust = std::function<void(mod::Settings&)>;

    // The policy counts as accepted unless the adjustment says otherwise, so that nothing
    // covers home.
    explicit HomeHarness(const QString& profile = QStringLiteral("iphone5"), Adjust adjust = {})
        : shell(profile)
        , app(shell.rt, mod::Config::fromBuild(), options(std::move(adjust)))
    {
    }

    // Answers every open request of an analysis call (those that carry a domain).
    void answerAnalysis(const QByteArray& body = R"({"response": 42})")
    {
        auto& sent = shell.http.sent();
        for (size_t i = 0; i < sent.size(); ++i)
            if (!sent[i].finished && QUrlQuery(sent[i].request.url).hasQueryItem(QStringLiteral("url")))
                shell.http.reply(i, body);
    }
    // Requests about a domain that are neither answered nor aborted.
    int openAnalysisRequests() const
    {
        int n = 0;
        for (const auto& p : shell.http.sent())
            n += !p.finished && QUrlQuery(p.request.url).hasQueryItem(QStringLiteral("url"));
        return n;
    }
    void failAll()
    {
        for (size_t i = 0; i < shell.http.sent().size(); ++i)
            shell.http.fail(i);
    }
    // Requests to an endpoint so far, answered or not.
    int sentTo(const QString& endpoint) const
    {
        int n = 0;
        for (const auto& p : shell.http.sent())
            n += p.request.url.path().endsWith(QLatin1Char('/') + endpoint) ? 1 : 0;
        return n;
    }

    void step(double ms) { shell.rt.clock.advance(ms); }
    // Steps frame by frame until the condition holds or the limit has passed; true when it held.
    bool stepUntil(const std::function<bool()>& done, double limitMs)
    {
        const double end = now() + limitMs;
        while (!done() && now() < end)
            step(platform::Clock::FrameMs);
        return done();
    }
    double now() const { return shell.rt.clock.now(); }

    QString scene() const { return app.runtime.scenes->currentSceneName(); }
    platform::Scene* sceneNamed(const QString& name) const { return app.runtime.scenes->scene(name); }
    mod::Shell& ui() const { return *app.shell; }
    mod::Menu& menu() const { return *app.menu; }

    // The record in the settings file, as the next start would read it.
    QJsonObject savedSettings() { return app.persistence->loadSettings().value_or(QJsonObject()); }

    static void collect(platform::DisplayObject* o, std::vector<platform::DisplayObject*>& out)
    {
        if (!o)
            return;
        out.push_back(o);
        if (auto* g = qobject_cast<platform::Group*>(o))
            for (int i = 0; i < g->numChildren(); ++i)
                collect(g->child(i), out);
    }
    // The shown texts of a scene's view, in tree order.
    QStringList texts(const QString& sceneName) const
    {
        QStringList out;
        std::vector<platform::DisplayObject*> all;
        if (platform::Scene* s = sceneNamed(sceneName))
            collect(s->view(), all);
        for (platform::DisplayObject* o : all)
            if (auto* t = qobject_cast<platform::Text*>(o); t && t->isVisible() && !t->text().isEmpty())
                out << t->text();
        return out;
    }

    ShellRuntime shell;
    mod::App app;

private:
    static mod::App::Options options(Adjust adjust)
    {
        mod::App::Options o;
        o.registerScreens = views::registerScreens;
        o.installErrorHandlers = false;
        o.adjustDefaults = [adjust = std::move(adjust)](mod::Settings& s) {
            s.confirmedPrivacyPolicy = true;
            if (adjust)
                adjust(s);
        };
        return o;
    }
};
