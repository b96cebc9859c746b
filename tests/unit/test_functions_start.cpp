#include "screens/test_shell_harness.h"

#include "mod/functions_start.h"

#include <QUrlQuery>
#include <gtest/gtest.h>

using mod::functions::startAnalysis;
using mod::functions::tightURL;
using mod::functions::validation;

TEST(AnalysisStart, TidiesTypedAddresses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Example.COM", "example.com"},
        {"ex ample .com", "example.com"},
        {"http://www.example.com", "example.com"},
        {"http://example.com/", "example.com"},
        {"www.example.com/path/page.html", "example.com"},
        {"HTTP://WWW.Example.com/a/", "example.com"},
        {"https://example.com", "https:"},           // only the three prefixes go
        {"shop.www.example.com", "shop.www.example.com"}, // a prefix inside stays
        {"www.http://example.com", "http:"},         // one prefix only
    };
    for (const auto& [typed, tidy] : cases)
        EXPECT_EQ(tightURL(QString::fromLatin1(typed)), QString::fromLatin1(tidy)) << typed;
}

TEST(AnalysisStart, AcceptsWhatMayBeADomain)
{
    const std::pair<const char*, bool> cases[] = {
        {"abc", false}, {"ab.c", false}, {"a.bc", true}, {".com", true},
        {"example", false}, {"https://example.com", true}, {"a.b.c", true}, {"", false},
    };
    for (const auto& [typed, ok] : cases)
        EXPECT_EQ(validation(QString::fromLatin1(typed)), ok) << typed;
    EXPECT_FALSE(validation(std::nullopt));
}

TEST(AnalysisStart, RejectedInputsShowTheirMessageOnTheLoadingScreen)
{
    struct Case {
        const char* first;
        std::optional<const char*> second;
        const char* message;
    };
    const Case cases[] = {
        {"abc", std::nullopt, "Please enter a valid adress"},
        {"abc", "x", "Please enter valid adresses"},
        {"abc", "example.com", "Please enter a valid adress in field 1"},
        {"example.com", "", "Please enter a valid adress in field 2"},
        {"example.com", "example.com", "Please enter different adresses"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        ShellApp h;
        h.app.settings.url = h.app.settings.urlrequested = QStringLiteral("before.com");
        h.app.settings.comparison = false;
        h.app.menu->activateAll();
        const auto second = c.second ? std::optional<QString>(QString::fromLatin1(*c.second)) : std::nullopt;
        startAnalysis(h.app, QString::fromLatin1(c.first), second);
        EXPECT_EQ(h.app.settings.error_message, QString::fromLatin1(c.message));
        EXPECT_EQ(h.app.settings.url, QStringLiteral("before.com")) << "the last analysis stays";
        EXPECT_EQ(h.shell().currentPage, QStringLiteral("loading"));
        EXPECT_EQ(h.shell().view.url->text(), QStringLiteral("before.com"));
        EXPECT_TRUE(h.app.menu->tab(1)->active);
        EXPECT_FALSE(h.app.menu->tab(2)->active);
        EXPECT_FALSE(h.app.menu->tab(1)->selected);
        h.settle();
        EXPECT_EQ(h.scene(), QStringLiteral("loading"));
        // The loading screen may load the last analysis again; the rejected text is never sent.
        for (const auto& p : h.s.http.sent())
            if (QUrlQuery(p.request.url).hasQueryItem(QStringLiteral("url"))) // not the start-up status call
                EXPECT_EQ(QUrlQuery(p.request.url).queryItemValue(QStringLiteral("url")), QStringLiteral("before.com"));
    }
}

TEST(AnalysisStart, AcceptedStartsStoreTheAnalysisAndResetTheLastOne)
{
    ShellApp h;
    std::vector<std::pair<QString, int>> icons;
    h.shell().hooks.loadfavicon = [&](const QString& d, int slot) { icons.emplace_back(d, slot); };
    h.app.settings.countrycode = QStringLiteral("DE");
    h.shell().fixpage(QStringLiteral("seo1"));
    h.app.settings.error_message = QStringLiteral("old");

    startAnalysis(h.app, QStringLiteral("Example.com"), QStringLiteral("www.example.com/"));
    const mod::Settings& s = h.app.settings;
    EXPECT_TRUE(s.comparison);
    EXPECT_EQ(s.url, QStringLiteral("example.com"));
    EXPECT_EQ(s.urlrequested, QStringLiteral("example.com"));
    EXPECT_EQ(s.url2requested, QStringLiteral("example.com")) << "different as typed, same when tidy";
    EXPECT_EQ(s.countrycodeRequested, QStringLiteral("DE"));
    EXPECT_FALSE(s.error_message);
    EXPECT_FALSE(h.shell().ispagefixed(QStringLiteral("seo1")));
    EXPECT_EQ(h.shell().view.url->text(), QStringLiteral("Comparison"));
    EXPECT_EQ(icons, (std::vector<std::pair<QString, int>>{{"example.com", 1}, {"example.com", 2}}));

    icons.clear();
    startAnalysis(h.app, QStringLiteral("http://Other.org/x"));
    EXPECT_FALSE(s.comparison);
    EXPECT_EQ(s.url, QStringLiteral("other.org"));
    EXPECT_TRUE(s.url2.isEmpty());
    EXPECT_TRUE(s.url2requested.isEmpty());
    EXPECT_EQ(h.shell().view.url->text(), QStringLiteral("other.org"));
    EXPECT_EQ(icons, (std::vector<std::pair<QString, int>>{{"other.org", 1}}));
    h.settle();
    EXPECT_EQ(h.scene(), QStringLiteral("loading"));
}
