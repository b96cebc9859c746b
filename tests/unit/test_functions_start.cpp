#include "screens/test_shell_harness.h"

#include "mod/flow/analysisstart.h"

#include <QUrlQuery>
#include <set>
#include <gtest/gtest.h>

using mod::flow::startAnalysis;
using mod::flow::tidyDomain;
using mod::flow::isValidDomain;

TEST(AnalysisStart, TidiesTypedAddresses)
{
    const std::pair<const char*, const char*> cases[] = {
        {"Example.COM", "example.com"},
        {"ex ample .com", "example.com"},
        {"http://www.example.com", "example.com"},
        {"http://example.com/", "example.com"},
        {"www.example.com/path/page.html", "example.com"},
        {"HTTP://WWW.Example.com/a/", "example.com"},
        {"https://example.com", "example.com"},
        {"HTTPS://WWW.Example.com/path", "example.com"},
        {"http://user:pass@x.com", "x.com"},          // credentials never leave the tidying
        {"https://me@www.x.com/a@b", "x.com"},        // an @ in the path is no user part
        {"user:pass@x.com", "x.com"},
        {"shop.www.example.com", "shop.www.example.com"}, // a prefix inside stays
        {"www.http://example.com", "http:"},         // one prefix only
        {"www.www.example.com", "www.example.com"},
        {"http://www.ab", "ab"},
        {"../../etc/passwd", ".."},
    };
    for (const auto& [typed, tidy] : cases)
        EXPECT_EQ(tidyDomain(QString::fromLatin1(typed)), QString::fromLatin1(tidy)) << typed;
}

TEST(AnalysisStart, AcceptsWhatMayBeADomain)
{
    const std::pair<const char*, bool> cases[] = {
        {"abc", false}, {"ab.c", false}, {"a.bc", true}, {".com", true},
        {"example", false}, {"https://example.com", true}, {"a.b.c", true}, {"", false},
    };
    for (const auto& [typed, ok] : cases)
        EXPECT_EQ(isValidDomain(QString::fromLatin1(typed)), ok) << typed;
    EXPECT_FALSE(isValidDomain(std::nullopt));
}

TEST(AnalysisStart, WhatIsSentIsTheCheckedTidyDomain)
{
    // The typed text and its tidy domain must both pass; the header never shows more than
    // the tidy domain, and a rejected text sends nothing at all.
    const std::pair<const char*, const char*> cases[] = {
        {"http://www.ab", nullptr},
        {"../../etc/passwd", nullptr},
        {"www.http://example.com", nullptr},
        {"https://www.ab", nullptr},
        {"me.name@x", nullptr},
        {"http://user:pass@x.com", "x.com"},
        {"https://www.example.com/path", "example.com"},
        {"HTTPS://Shop.Example.com/", "shop.example.com"},
    };
    for (const auto& [typed, sent] : cases) {
        SCOPED_TRACE(typed);
        ShellApp h;
        const size_t before = h.s.http.sent().size(); // the start-up status call
        startAnalysis(h.app, QString::fromLatin1(typed));
        h.settle();
        EXPECT_EQ(h.app.settings.error_message.has_value(), sent == nullptr);
        std::set<QString> domains;
        for (size_t i = before; i < h.s.http.sent().size(); ++i)
            domains.insert(QUrlQuery(h.s.http.sent()[i].request.url).queryItemValue(QStringLiteral("url")));
        if (sent) {
            EXPECT_EQ(domains, std::set<QString>{QString::fromLatin1(sent)});
            EXPECT_EQ(h.shell().view().url->text(), QString::fromLatin1(sent));
        } else {
            EXPECT_TRUE(domains.empty());
            EXPECT_EQ(h.app.settings.error_message, QStringLiteral("Please enter a valid adress"));
        }
    }
    // In a comparison the tidy domain of each field is checked, with its own message.
    ShellApp h;
    startAnalysis(h.app, QStringLiteral("example.com"), QStringLiteral("http://www.ab"));
    EXPECT_EQ(h.app.settings.error_message, QStringLiteral("Please enter a valid adress in field 2"));
    startAnalysis(h.app, QStringLiteral("../../x"), QStringLiteral("http://www.ab"));
    EXPECT_EQ(h.app.settings.error_message, QStringLiteral("Please enter valid adresses"));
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
        EXPECT_EQ(QString(mod::pageName(h.shell().currentPage())), QStringLiteral("loading"));
        EXPECT_EQ(h.shell().view().url->text(), QStringLiteral("before.com"));
        EXPECT_TRUE(h.app.menu->tab(1)->active);
        EXPECT_FALSE(h.app.menu->tab(2)->active);
        EXPECT_FALSE(h.app.menu->tab(1)->selected);
        h.settle();
        EXPECT_EQ(h.scene(), QStringLiteral("loading"));
        // Neither the rejected text nor the last analysis is asked for.
        for (const auto& p : h.s.http.sent())
            EXPECT_FALSE(QUrlQuery(p.request.url).hasQueryItem(QStringLiteral("url"))) << p.request.purpose.toStdString();
    }
}

TEST(AnalysisStart, AcceptedStartsStoreTheAnalysisAndResetTheLastOne)
{
    ShellApp h;
    // The site icons asked for since `from`: the domain and the slot (by the file it goes to).
    const auto iconsSince = [&h](size_t from) {
        std::vector<std::pair<QString, int>> icons;
        const auto& all = h.s.http.downloads();
        for (size_t i = from; i < all.size(); ++i)
            icons.emplace_back(QUrlQuery(all[i].url).queryItemValue(QStringLiteral("domain")),
                               all[i].path.endsWith(QLatin1String("favicon2.png")) ? 2 : 1);
        return icons;
    };
    size_t before = h.s.http.downloads().size();
    h.app.settings.countrycode = QStringLiteral("DE");
    h.shell().fixPage(mod::Page::Seo1);
    h.app.settings.error_message = QStringLiteral("old");
    // Screens of the last analysis, in either mode, go with it.
    for (const bool comparison : {false, true})
        h.scenes().gotoScene(mod::analysisScene(QStringLiteral("seo2"), comparison));
    h.scenes().gotoScene(QStringLiteral("home"));

    startAnalysis(h.app, QStringLiteral("Example.com"), QStringLiteral("www.example.com/"));
    const mod::Settings& s = h.app.settings;
    EXPECT_TRUE(s.comparison);
    EXPECT_EQ(s.url, QStringLiteral("example.com"));
    EXPECT_EQ(s.urlrequested, QStringLiteral("example.com"));
    EXPECT_EQ(s.url2requested, QStringLiteral("example.com")) << "different as typed, same when tidy";
    EXPECT_EQ(s.countrycodeRequested, QStringLiteral("DE"));
    EXPECT_FALSE(s.error_message);
    EXPECT_FALSE(h.shell().isPageFixed(mod::Page::Seo1));
    for (const bool comparison : {false, true})
        EXPECT_FALSE(h.scenes().scene(mod::analysisScene(QStringLiteral("seo2"), comparison))) << comparison;
    EXPECT_EQ(h.shell().view().url->text(), QStringLiteral("Comparison"));
    EXPECT_EQ(iconsSince(before), (std::vector<std::pair<QString, int>>{{"example.com", 1}, {"example.com", 2}}));

    before = h.s.http.downloads().size();
    startAnalysis(h.app, QStringLiteral("http://Other.org/x"));
    EXPECT_FALSE(s.comparison);
    EXPECT_EQ(s.url, QStringLiteral("other.org"));
    EXPECT_TRUE(s.url2.isEmpty());
    EXPECT_TRUE(s.url2requested.isEmpty());
    EXPECT_EQ(h.shell().view().url->text(), QStringLiteral("other.org"));
    EXPECT_EQ(iconsSince(before), (std::vector<std::pair<QString, int>>{{"other.org", 1}}));
    h.settle();
    EXPECT_EQ(h.scene(), QStringLiteral("loading"));
}
