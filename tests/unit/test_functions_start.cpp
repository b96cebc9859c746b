#include "screens/test_shell_harness.h"

#include "mod/flow/analysisstart.h"

#include <QUrlQuery>
#include <set>
#include <gtest/gtest.h>

using mod::flow::bareDomain;
using mod::flow::checkedDomain;
using mod::flow::startAnalysis;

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
        {"http://user:pass@x.com", "x.com"},   // credentials never leave the tidying
        {"https://me@www.x.com/a@b", "x.com"}, // an @ in the path is no user part
        {"user:pass@x.com", "x.com"},
        {"shop.www.example.com", "shop.www.example.com"}, // a prefix inside stays
        {"www.http://example.com", "http:"},              // one prefix only
        {"www.www.example.com", "www.example.com"},
        {"http://www.ab", "ab"},
        {"../../etc/passwd", ".."},
    };
    for (const auto& [typed, tidy] : cases)
        EXPECT_EQ(bareDomain(QString::fromLatin1(typed)), QString::fromLatin1(tidy)) << typed;
}

TEST(AnalysisStart, AcceptsWhatMayBeADomain)
{
    const std::pair<const char*, const char*> cases[] = {
        {"abc", nullptr},   {"ab.c", nullptr},    {"a.bc", "a.bc"},
        {".com", ".com"},   {"example", nullptr}, {"https://example.com", "example.com"},
        {"a.b.c", "a.b.c"}, {"", nullptr},
    };
    for (const auto& [typed, bare] : cases)
        EXPECT_EQ(checkedDomain(QString::fromLatin1(typed)),
                  bare ? std::optional<QString>(QString::fromLatin1(bare)) : std::nullopt)
            << typed;
    EXPECT_FALSE(checkedDomain(std::nullopt));
}

namespace {

// The domains a run asked the web API and the icon host for since request number `from`.
std::set<QString> askedFor(const ShellApp& h, size_t from)
{
    std::set<QString> domains;
    auto add = [&domains](const QUrl& url, const QString& key) {
        if (const QUrlQuery query(url); query.hasQueryItem(key))
            domains.insert(query.queryItemValue(key));
    };
    for (size_t i = from; i < h.s.http.sent().size(); ++i)
        add(h.s.http.sent()[i].request.url, QStringLiteral("url"));
    for (const auto& d : h.s.http.downloads())
        add(d.url, QStringLiteral("domain"));
    return domains;
}

} // namespace

// What a paste from a web page or a chat brings along: blanks and invisible marks go
// wherever they stand, so the figures shown are the typed domain's own; what may still
// hide a different domain is refused, and nothing at all is asked for it.
TEST(AnalysisStart, PastedBlanksAndMarksAreTidiedAwayOrRefused)
{
    struct Form {
        const char* name;
        QString mark;
        bool tidied; // false: refused
    };
    const Form forms[] = {
        {"NBSP", QStringLiteral("\u00A0"), true},
        {"narrow NBSP", QStringLiteral("\u202F"), true},
        {"ideographic space", QStringLiteral("\u3000"), true},
        {"ZWSP", QStringLiteral("\u200B"), true},
        {"ZWJ", QStringLiteral("\u200D"), true},
        {"BOM", QStringLiteral("\uFEFF"), true},
        {"LRM", QStringLiteral("\u200E"), true},
        {"RLM", QStringLiteral("\u200F"), true},
        {"RLO", QStringLiteral("\u202E"), true},
        {"word joiner", QStringLiteral("\u2060"), true},
        {"TAB", QStringLiteral("\t"), true},
        {"CR/LF", QStringLiteral("\r\n"), true},
        {"LF", QStringLiteral("\n"), true},
        {"DEL", QStringLiteral("\u007F"), false},
        {"ESC", QStringLiteral("\u001B"), false},
        {"U+0001", QStringLiteral("\u0001"), false},
        {"U+0085 NEL", QStringLiteral("\u0085"), true}, // a blank to Unicode, though a C1 code
        {"U+009B CSI", QStringLiteral("\u009B"), false},
        {"U+FFFF", QString(QChar(0xFFFF)), false},
        {"U+FDD0", QString(QChar(0xFDD0)), false},
        {"U+1FFFE", QString::fromUcs4(U"\U0001FFFE"), false},
        {"lone surrogate", QString(QChar(0xD800)), false},
        {"soft hyphen", QStringLiteral("\u00AD"), false}, // invisible, but not a mark we may drop
        {"LRI isolate", QStringLiteral("\u2066"), false},
    };
    const QString example = QStringLiteral("example.com");
    for (size_t f = 0; f < std::size(forms); ++f) {
        const Form& form = forms[f];
        const std::pair<const char*, QString> places[] = {
            {"leading", form.mark + example},
            {"trailing", example + form.mark},
            {"inside", QStringLiteral("exa") + form.mark + QStringLiteral("mple.com")},
        };
        for (size_t p = 0; p < std::size(places); ++p) {
            const auto& [place, typed] = places[p];
            SCOPED_TRACE(std::string(form.name) + " " + place);
            EXPECT_EQ(checkedDomain(typed), form.tidied ? std::optional<QString>(example) : std::nullopt);
            if (p != f % std::size(places))
                continue; // whole starts take a while: each form at one place, the places in turn

            // The home field, then each comparison field beside a plain domain.
            const QString other = QStringLiteral("other.org");
            const struct {
                QString first;
                std::optional<QString> second;
                const char* refusal;
                std::set<QString> asked;
            } starts[] = {
                {typed, std::nullopt, "Please enter a valid adress", {example}},
                {typed, other, "Please enter a valid adress in field 1", {example, other}},
                {other, typed, "Please enter a valid adress in field 2", {other, example}},
            };
            for (const auto& start : starts) {
                ShellApp h;
                const size_t before = h.s.http.sent().size();
                startAnalysis(h.app, start.first, start.second);
                h.settle();
                if (form.tidied) {
                    EXPECT_FALSE(h.app.settings.error_message);
                    EXPECT_EQ(askedFor(h, before), start.asked);
                    EXPECT_EQ(h.app.settings.urlrequested, start.first == other ? other : example);
                } else {
                    EXPECT_EQ(h.app.settings.error_message, QString::fromLatin1(start.refusal));
                    EXPECT_TRUE(askedFor(h, before).empty());
                }
            }
        }
    }
}

TEST(AnalysisStart, NoDomainLongerThanAHostNameCanBeNorAControlAnywhere)
{
    const QString longest = QString(249, u'a') + QStringLiteral(".com");
    EXPECT_EQ(checkedDomain(longest), longest);
    EXPECT_FALSE(checkedDomain(QString(250, u'a') + QStringLiteral(".com")));
    EXPECT_FALSE(checkedDomain(QString(296, u'a') + QStringLiteral(".com")));
    // What the tidying cuts away does not count: a long address of a short host is fine.
    EXPECT_EQ(checkedDomain(QStringLiteral("https://www.example.com/") + QString(300, u'p')),
              QStringLiteral("example.com"));
    // A paste that holds a control is no address, wherever the control stands.
    EXPECT_FALSE(checkedDomain(QStringLiteral("example.com/\u001B[2J")));
    EXPECT_FALSE(checkedDomain(QStringLiteral("us\u0001er@example.com")));
    EXPECT_FALSE(checkedDomain(QStringLiteral("example.com/") + QChar(0xFFFF)));
    // Letters beyond the first plane are whole characters, not broken halves.
    const QString emoji = QString::fromUcs4(U"\U0001F600") + QStringLiteral(".com");
    EXPECT_EQ(checkedDomain(emoji + QChar(0x00A0)), emoji);

    ShellApp h;
    const size_t before = h.s.http.sent().size();
    startAnalysis(h.app, QString(296, u'a') + QStringLiteral(".com"));
    h.settle();
    EXPECT_EQ(h.app.settings.error_message, QStringLiteral("Please enter a valid adress"));
    EXPECT_TRUE(askedFor(h, before).empty());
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
            EXPECT_FALSE(QUrlQuery(p.request.url).hasQueryItem(QStringLiteral("url")))
                << p.request.purpose.toStdString();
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
