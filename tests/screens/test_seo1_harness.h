#pragma once
// The app with its real screens over a fake transport: an analysis of the page `seo` answered
// with small JSON per call, and finders for what the overview screens show.
#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/flow/navigation.h"
#include "mod/shell/shell.h"
#include "platform/scene/runtime.h"
#include "screens/shell_harness.h"
#include "views/registry.h"

#include <QUrlQuery>
#include <map>
#include <memory>

// The answers of one domain by call name. Calls left out are never answered.
using Answers = std::map<QString, QByteArray>;

inline Answers typicalAnswers()
{
    return {
        {"OrganicVisibility", R"({"response": {"visibility": 9072000, "trend": {"trend": 1, "per": 1.2345}}})"},
        {"OrganicVisibilityWorld", R"({"response": {"sum": 12500}})"},
        {"OrganicSumKeywords", R"({"response": 1750})"},
        {"OrganicSumTop10Keywords", R"({"response": 999})"},
        {"OrganicRank", R"({"response": [{"id": 22, "domain": "example.com"}]})"},
        {"PaidVisibility", R"({"response": {"visibility": 1750.5, "trend": {"trend": -1, "per": -12.3}}})"},
        {"PaidSumKeywords", R"({"response": 100001})"},
        {"PaidSumTop1Keywords", R"({"response": 8001})"},
        {"PaidRank", R"({"response": [{"id": 22, "domain": "example.com"}]})"},
        {"PaidPerformance", R"({"response": {"cpc": 1.23}})"},
        {"OrganicGetListCompetitors",
         R"({"response": [{"domain": "a.com", "common_keywords": 10, "diff_keywords": 2}]})"},
    };
}

// The answers a with one call's answer replaced.
inline Answers with(Answers a, const QString& call, const QByteArray& body)
{
    a[call] = body;
    return a;
}

// A visibility answer with its trend.
inline QByteArray visibility(const char* figure, int trend = 0, const char* per = "0")
{
    return QStringLiteral(R"({"response": {"visibility": %1, "trend": {"trend": %2, "per": %3}}})")
        .arg(QLatin1String(figure))
        .arg(trend)
        .arg(QLatin1String(per))
        .toUtf8();
}

// Answers every open request of the app whose call has an answer for its domain: the
// second domain's requests from second, all others from first.
// settleMs: the app time stepped afterwards (0 for a caller that steps frames itself).
inline void answerCalls(mod::App& app, ShellRuntime& shell, const Answers& first, const Answers& second = {},
                        double settleMs = 300)
{
    auto& sent = shell.http.sent();
    for (size_t i = 0; i < sent.size(); ++i) {
        if (sent[i].finished)
            continue;
        const QUrl url = sent[i].request.url;
        const QString domain = QUrlQuery(url).queryItemValue(QStringLiteral("url"));
        const Answers& side
            = domain == app.settings.url2requested && !domain.isEmpty() && domain != app.settings.urlrequested ? second
                                                                                                               : first;
        for (const auto& [call, body] : side) {
            const mod::CallRecord* record = app.data->callRecord(call);
            if (record && url.adjusted(QUrl::RemoveQuery) == QUrl(record->url)) {
                shell.http.reply(i, body);
                break;
            }
        }
    }
    // The loader sees what arrived at its next check.
    shell.rt.clock.advance(settleMs);
}

struct SeoHarness {
    explicit SeoHarness(const QString& profile = QStringLiteral("iphone5"))
        : shell(profile)
        , app(shell.rt, mod::Config::fromBuild(), options())
    {
    }

    // Asks for the page `seo` of one domain, or of two when second is given.
    void analyse(const QString& first, const QString& second = QString())
    {
        mod::Settings& s = app.settings;
        s.comparison = !second.isEmpty();
        s.url = s.urlrequested = first;
        s.url2 = s.url2requested = second;
        s.countrycodeRequested = QStringLiteral("DE");
        app.data->load(QStringLiteral("seo"));
    }

    // Answers every open request whose call has an answer for its domain.
    void answer(const Answers& first, const Answers& second = {}) { answerCalls(app, shell, first, second); }

    // Shows an analysis page of the current mode, as the shell does, without a transition.
    void show(const QString& page)
    {
        app.shell->setCurrentPage(*mod::pageNamed(page));
        mod::flow::goToPage(app, page);
    }

    platform::Group* view(const QString& page) const
    {
        platform::Scene* s = app.runtime.scenes->scene(mod::analysisScene(page, app.settings.comparison));
        return s ? s->view() : nullptr;
    }

    static void collect(platform::DisplayObject* o, std::vector<platform::DisplayObject*>& out)
    {
        out.push_back(o);
        if (auto* g = qobject_cast<platform::Group*>(o))
            for (int i = 0; i < g->numChildren(); ++i)
                collect(g->child(i), out);
    }
    std::vector<platform::DisplayObject*> objects(const QString& page) const
    {
        std::vector<platform::DisplayObject*> out;
        if (platform::Group* v = view(page))
            collect(v, out);
        return out;
    }
    template <class T> std::vector<T*> all(const QString& page) const
    {
        std::vector<T*> out;
        for (platform::DisplayObject* o : objects(page))
            if (auto* t = qobject_cast<T*>(o))
                out.push_back(t);
        return out;
    }
    std::vector<platform::Image*> images(const QString& page, const QString& path) const
    {
        std::vector<platform::Image*> out;
        for (platform::Image* i : all<platform::Image>(page))
            if (i->path() == path)
                out.push_back(i);
        return out;
    }

    // The value of a lower line: in one domain's layout the one value; in comparison the
    // first domain's (second false, at the left) or the second's (at the right).
    QString lowerValue(const QString& page, const QString& label, bool second = false) const
    {
        for (platform::Text* t : all<platform::Text>(page)) {
            if (t->text() != label)
                continue;
            platform::Text* pick = nullptr;
            for (platform::Text* v : all<platform::Text>(page)) {
                if (v == t || v->parentGroup() != t->parentGroup() || std::abs(v->y() - t->y()) > 0.5)
                    continue;
                if (!pick || (second ? v->x() > pick->x() : v->x() < pick->x()))
                    pick = v;
            }
            return pick ? pick->text() : QStringLiteral("<no value>");
        }
        return QStringLiteral("<no label>");
    }

    // The headline figure under a heading, in the column of the first or second domain.
    QString figureUnder(const QString& page, const QString& heading, bool second = false) const
    {
        const double columnX = app.settings.comparison ? (second ? 240 : 80) : 160;
        for (platform::Text* t : all<platform::Text>(page)) {
            if (t->text() != heading || std::abs(t->x() - columnX) > 1)
                continue;
            platform::Group* engraved = t->parentGroup();
            platform::Group* upper = engraved->parentGroup();
            for (int i = 0; i + 1 < upper->numChildren(); ++i)
                if (upper->child(i) == engraved)
                    if (auto* f = qobject_cast<platform::Text*>(upper->child(i + 1)))
                        return f->text();
        }
        return QStringLiteral("<no figure>");
    }

    ShellRuntime shell;
    mod::App app;

private:
    static mod::App::Options options()
    {
        mod::App::Options o;
        o.print = [](const QString&) {};
        o.registerScreens = [](mod::App& a) { views::registerScreens(a); };
        return o;
    }
};
