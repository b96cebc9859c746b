#include "mod/flow/analysisstart.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/shell.h"
#include "mod/shell/siteicons.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"

namespace mod::flow {

QString tidyDomain(const QString& text)
{
    QString t = text.toLower();
    t.remove(QLatin1Char(' '));
    bool scheme = false;
    for (const QLatin1String prefix : {QLatin1String("https://"), QLatin1String("http://")})
        if (!scheme && t.startsWith(prefix)) {
            t.remove(0, prefix.size());
            scheme = true;
        }
    // A user name and password before the host are never sent nor shown.
    const qsizetype at = t.left(t.indexOf(QLatin1Char('/'))).lastIndexOf(QLatin1Char('@'));
    if (at >= 0)
        t.remove(0, at + 1);
    if (t.startsWith(QLatin1String("www.")))
        t.remove(0, 4);
    if (t.endsWith(QLatin1Char('/')))
        t.chop(1);
    const qsizetype slash = t.indexOf(QLatin1Char('/'));
    if (slash >= 0)
        t.truncate(slash);
    return t;
}

bool isValidDomain(const std::optional<QString>& text)
{
    if (!text || text->size() <= 3)
        return false;
    const qsizetype dot = text->indexOf(QLatin1Char('.'));
    return dot >= 0 && text->size() - dot - 1 >= 2;
}

bool isAcceptableDomain(const std::optional<QString>& text)
{
    return isValidDomain(text) && isValidDomain(tidyDomain(*text));
}

void showErrorMessage(App& app, const QString& message)
{
    Shell& shell = *app.shell;
    app.data->reset();
    app.settings.error_message = message;
    app.menu->deselectAll();
    app.favicons->removeFavIcon();
    shell.refreshurl(app.settings.url.isEmpty() ? QStringLiteral("n/a") : app.settings.url);
    app.runtime.scenes->gotoScene(QStringLiteral("loading"), app.layout.transitionSlideLeft);
    shell.setCurrentPage(Page::Loading);
    app.menu->deactivateAll();
    app.menu->activate(1);
}

void refuseDomains(App& app, Invalid which)
{
    switch (which) {
    case Invalid::Both:
        return showErrorMessage(app, QStringLiteral("Please enter valid adresses"));
    case Invalid::First:
        return showErrorMessage(app, QStringLiteral("Please enter a valid adress in field 1"));
    case Invalid::Second:
        return showErrorMessage(app, QStringLiteral("Please enter a valid adress in field 2"));
    case Invalid::Single:
        return showErrorMessage(app, QStringLiteral("Please enter a valid adress"));
    case Invalid::Same:
        return showErrorMessage(app, QStringLiteral("Please enter different adresses"));
    }
}

void showLoadingScreen(App& app)
{
    app.menu->deselectAll();
    app.runtime.scenes->gotoScene(QStringLiteral("loading"), app.layout.transitionSlideLeft);
    app.shell->refreshurl(app.settings.url);
    app.shell->setCurrentPage(Page::Loading);
    app.menu->deactivateAll();
    app.menu->activate(1);
}

void startAnalysis(App& app, const QString& first, const std::optional<QString>& second)
{
    Settings& s = app.settings;
    Favicons& icons = *app.favicons;
    if (second) {
        const bool ok1 = isAcceptableDomain(first);
        const bool ok2 = isAcceptableDomain(second);
        if (!ok1 || !ok2)
            return refuseDomains(app, !ok1 && !ok2 ? Invalid::Both : !ok1 ? Invalid::First : Invalid::Second);
        if (first == *second)
            return refuseDomains(app, Invalid::Same);
        s.comparison = true;
        const QString one = tidyDomain(first);
        const QString two = tidyDomain(*second);
        app.data->reset();
        s.url = s.urlrequested = one;
        s.url2 = s.url2requested = two;
        s.countrycodeRequested = s.countrycode;
        icons.loadfavicon(one, 1);
        icons.loadfavicon(two, 2);
        return showLoadingScreen(app);
    }
    if (!isAcceptableDomain(first))
        return refuseDomains(app, Invalid::Single);
    s.comparison = false;
    const QString one = tidyDomain(first);
    app.data->reset();
    s.url = s.urlrequested = one;
    s.url2 = s.url2requested = QString();
    s.countrycodeRequested = s.countrycode;
    icons.loadfavicon(one, 1);
    showLoadingScreen(app);
}

} // namespace mod::flow
