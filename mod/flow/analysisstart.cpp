#include "mod/flow/analysisstart.h"

#include "mod/app/app.h"
#include "mod/data/data.h"
#include "mod/shell/shell.h"
#include "mod/shell/siteicons.h"
#include "mod/shell/tabbar.h"
#include "platform/scene/runtime.h"
#include "platform/services/accessibility.h"

namespace mod::flow {

namespace {

// No host name is longer (RFC 1035's 255 octets less the length bytes at both ends).
constexpr qsizetype kLongestHost = 253;

// What a paste brings along without showing it: blanks of every kind and the marks that
// only steer the layout of text around them.
bool isInvisible(char32_t c)
{
    return QChar::isSpace(c) || (c >= 0x200B && c <= 0x200F) || (c >= 0x202A && c <= 0x202E)
        || (c >= 0x2060 && c <= 0x2064) || c == 0xFEFF;
}

// The code points of a text, each with a flag for half of a surrogate pair standing alone.
template <typename Visit> void forEachCodePoint(const QString& text, Visit visit)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c.isHighSurrogate() && i + 1 < text.size() && text.at(i + 1).isLowSurrogate()) {
            visit(QChar::surrogateToUcs4(c, text.at(i + 1)), false);
            ++i;
        } else {
            visit(char32_t(c.unicode()), c.isSurrogate());
        }
    }
}

QString withoutInvisibles(const QString& text)
{
    QString out;
    out.reserve(text.size());
    forEachCodePoint(text, [&out](char32_t c, bool broken) {
        if (broken)
            out += QChar(char16_t(c)); // left for the check to refuse
        else if (!isInvisible(c))
            out += QStringView(QChar::fromUcs4(c));
    });
    return out;
}

// Whether every character of a text can stand in a request and come back unchanged:
// controls and the remaining invisible marks could make it another domain than the one
// shown, noncharacters and broken UTF-16 do not survive the way to the server. The whole
// text is asked, what the tidying will cut off included: such a paste is no address.
bool holdsOnlySendable(const QString& text)
{
    bool sendable = true;
    forEachCodePoint(text, [&sendable](char32_t c, bool broken) {
        const QChar::Category category = QChar::category(c);
        if (broken || category == QChar::Other_Control || category == QChar::Other_Format || QChar::isNonCharacter(c))
            sendable = false;
    });
    return sendable;
}

// More than 3 characters with a "." followed by at least two more.
bool looksLikeDomain(const QString& text)
{
    if (text.size() <= 3)
        return false;
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    return dot >= 0 && text.size() - dot - 1 >= 2;
}

// The host of a text without invisibles: the scheme, a user part, "www.", a trailing "/"
// and the path cut off.
QString hostOf(const QString& visible)
{
    QString t = visible.toLower();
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

} // namespace

QString bareDomain(const QString& typed)
{
    return hostOf(withoutInvisibles(typed));
}

std::optional<QString> checkedDomain(const std::optional<QString>& typed)
{
    if (!typed || !looksLikeDomain(*typed))
        return std::nullopt;
    const QString visible = withoutInvisibles(*typed);
    if (!holdsOnlySendable(visible))
        return std::nullopt;
    QString bare = hostOf(visible);
    if (bare.size() > kLongestHost || !looksLikeDomain(bare))
        return std::nullopt;
    return bare;
}

void showErrorMessage(App& app, const QString& message)
{
    Shell& shell = *app.shell;
    app.data->reset();
    app.settings.error_message = message;
    app.menu->deselectAll();
    app.favicons->removeFavIcon();
    shell.showDomainLine(app.settings.url.isEmpty() ? QStringLiteral("n/a") : app.settings.url);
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
    // The loading screen says little while it waits: a reader hears what has started.
    const Settings& s = app.settings;
    platform::announce(*app.runtime.stage,
                       s.comparison ? "Comparing " + s.urlrequested + " and " + s.url2requested
                                    : "Analysing " + s.urlrequested);
    app.menu->deselectAll();
    app.runtime.scenes->gotoScene(QStringLiteral("loading"), app.layout.transitionSlideLeft);
    app.shell->showDomainLine(app.settings.url);
    app.shell->setCurrentPage(Page::Loading);
    app.menu->deactivateAll();
    app.menu->activate(1);
}

void startAnalysis(App& app, const QString& first, const std::optional<QString>& second)
{
    Settings& s = app.settings;
    Favicons& icons = *app.favicons;
    if (second) {
        const std::optional<QString> one = checkedDomain(first);
        const std::optional<QString> two = checkedDomain(second);
        if (!one || !two)
            return refuseDomains(app, !one && !two ? Invalid::Both : !one ? Invalid::First : Invalid::Second);
        if (first == *second)
            return refuseDomains(app, Invalid::Same);
        s.comparison = true;
        app.data->reset();
        s.url = s.urlrequested = *one;
        s.url2 = s.url2requested = *two;
        s.countrycodeRequested = s.countrycode;
        icons.loadIcon(*one, 1);
        icons.loadIcon(*two, 2);
        return showLoadingScreen(app);
    }
    const std::optional<QString> one = checkedDomain(first);
    if (!one)
        return refuseDomains(app, Invalid::Single);
    s.comparison = false;
    app.data->reset();
    s.url = s.urlrequested = *one;
    s.url2 = s.url2requested = QString();
    s.countrycodeRequested = s.countrycode;
    icons.loadIcon(*one, 1);
    showLoadingScreen(app);
}

} // namespace mod::flow
