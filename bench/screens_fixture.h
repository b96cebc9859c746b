#pragma once
// The busiest real screens of the app, settled, for the frame benchmarks: an analysis of two
// domains for a registered user with the longest lists, every page's answers in, and the
// pump of the real-time clock stepped over app time.
#include "mod/kit/carousel.h"
#include "mod/format/persistence.h"
#include "mod/shell/tabbar.h"
#include "mod/flow/navigation.h"
#include "mod/data/pages.h"
#include "mod/shell/shell.h"
#include "platform/input/scrollview.h"
#include "platform/scene/stage.h"
#include "screens/test_listpages_harness.h"
#include "screens/test_seo3_harness.h"

#include <benchmark/benchmark.h>
#include <cmath>

namespace bench {

// The longest lists a registered user is shown, with long texts where the pages cut them.
inline QByteArray rows(int n, const std::function<QJsonObject(int)>& row)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(row(i));
    return responseOf(out);
}

inline Answers fullAnswers()
{
    Answers a = typicalAnswers();
    a[QStringLiteral("OrganicGetListCompetitors")] = rows(10, [](int i) {
        return QJsonObject{{"domain", QStringLiteral("competing-domain-%1.example").arg(i)},
                           {"common_keywords", 12000 - i * 1000},
                           {"diff_keywords", 345 + i}};
    });
    a[QStringLiteral("OrganicGetListRankingsDomain")] = rows(10, [](int i) {
        return QJsonObject{{"keyword", QStringLiteral("a rather long keyword %1").arg(i)},
                           {"position", i + 1},
                           {"cpc", 1.5 + i},
                           {"search_volume_monthly", 90000 - i * 1000}};
    });
    a[QStringLiteral("LinksRank")] = R"({"response": {"rank": 12}})";
    a[QStringLiteral("LinksSumBacklinks")] = R"({"response": [{"backlinks": 123456789}]})";
    a[QStringLiteral("LinksReferringDomains")] = R"({"response": [{"domainpopularity": 4321}]})";
    a[QStringLiteral("LinksTPS")] = R"({"response": [{"sr": 7}]})";
    a[QStringLiteral("LinksClassC")] = R"({"response": [{"class_c": 1234567}]})";
    a[QStringLiteral("LinksGetListBacklinks")] = rows(25, [](int i) {
        return QJsonObject{{"backlinkpage", QStringLiteral("http://www.linking-site-%1.example/a/page.html").arg(i)},
                           {"linktarget", QStringLiteral("http://first.com/")},
                           {"extL", i + 3},
                           {"sumL", 120 + i},
                           {"sr", 3.46 + i * 0.1}};
    });
    a[QStringLiteral("LinksAnchorText")] = rows(10, [](int i) {
        return QJsonObject{{"anchortext", QStringLiteral("an anchor text of some length %1").arg(i)},
                           {"frequency", 12345 - i},
                           {"percentage", 20.5 - i}};
    });
    a[QStringLiteral("LinksLinkedPages")] = rows(10, [](int i) {
        return QJsonObject{{"linkedpage", QStringLiteral("/a/linked/page/%1/").arg(i)}, {"percentage", 50.0 - i}};
    });
    for (const auto& [call, body] : historyAnswers(26))
        a[call] = body;
    return a;
}

enum Screen { Home, Seo1, Seo3, Seo4, Links1, Links2, Links3, WinnersLosers, Bookmarks, Seo3Landscape };

inline const char* kScreenNames[]
    = {"home", "seo1", "seo3", "seo4", "links1", "links2", "links3", "winnerloser", "bookmarks", "seo3landscape"};

// One screen of the real app, settled: every animation over, every answer in.
struct ScreenUnderTest {
    // straight: an analysis page reached as the loading screen leaves it, with no other
    // analysis page shown before (SEO 1/4 is otherwise reached back from SEO 2/4).
    ScreenUnderTest(const char* profile, Screen screen, bool straight = false)
        : h(QLatin1String(profile), true)
    {
        const Answers all = fullAnswers();
        const QString page = screen == Seo3Landscape ? QStringLiteral("seo3") : QLatin1String(kScreenNames[screen]);
        if ((screen == Seo1 && !straight) || screen == Home) {
            h.open(QStringLiteral("seo2"), all, all, true);
            h.show(QStringLiteral("seo1"));
        } else if (screen == Bookmarks) {
            h.open(QStringLiteral("seo2"), all, all, true);
            h.app.shell->btnHome();
            h.shell.rt.clock.advance(1000);
            QStringList saved; // more rows than the screen holds
            for (int i = 0; i < 14; ++i)
                saved << QStringLiteral("bookmarked-domain-%1.example").arg(i);
            h.app.persistence->saveFavourites(saved);
            mod::flow::showBookmarks(h.app);
        } else if (screen == WinnersLosers) {
            h.open(QStringLiteral("seo2"), all, all, true);
            mod::flow::showWinnerLoser(h.app);
            h.shell.rt.clock.advance(600);
            answerWinnersAndLosers();
        } else {
            h.open(page, all, all, true);
            h.answer(all, all); // the histories
        }
        if (screen == Home) {
            h.app.shell->btnHome();
        } else if (screen != WinnersLosers && screen != Bookmarks) {
            // The header the shell shows over an analysis page.
            mod::Shell& shell = *h.app.shell;
            shell.showDomainLine(h.app.settings.url);
            shell.setTitle(mod::pageTitle(page));
            shell.btnPrevious(screen != Seo1);
            shell.btnNext(screen != Links3);
            shell.showHeader(true);
            h.app.menu->select(screen <= Seo4 || screen == Seo3Landscape ? 2 : 3);
        }
        if (screen == Seo3Landscape) // the full-screen graph over the page
            h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
        h.shell.rt.clock.advance(3000);
    }

    void answerWinnersAndLosers()
    {
        const QByteArray body = rows(10, [](int i) {
            return QJsonObject{{"position", i + 1},
                               {"host", QStringLiteral("a-winning-host-%1.com").arg(i)},
                               {"difference", 400 - i * 30},
                               {"seo_visibility_actual", 12345 - i * 100}};
        });
        auto& sent = h.shell.http.sent();
        for (size_t i = 0; i < sent.size(); ++i)
            if (!sent[i].finished && sent[i].request.url.path().contains(QLatin1String("Top100")))
                h.shell.http.reply(i, body);
        h.shell.rt.clock.advance(600);
    }

    void frame()
    {
        h.shell.rt.clock.advance(platform::Clock::FrameMs);
        benchmark::DoNotOptimize(h.shell.rt.stage->grab());
    }

    ListPagesHarness h;
};

// The pump's timer as Qt would run it, over a stretch of app time: its beats are stepped at
// the intervals it asks for, so the counts do not depend on the machine.
struct SimulatedPump {
    platform::Clock& clock;
    double ms;
    double lastBeat;

    explicit SimulatedPump(platform::Clock& c)
        : clock(c)
        , ms(c.now())
        , lastBeat(c.now())
    {
        clock.startRealTime([this] { return ms; });
    }
    // Runs the beats that fall within span ms; returns how many ran.
    int run(double span)
    {
        const double end = ms + span;
        int frames = 0;
        for (;;) {
            const double interval = clock.pumpInterval();
            const double beat = lastBeat + std::max(interval, 1.0);
            if (std::isinf(interval) || beat > end)
                break;
            ms = lastBeat = beat;
            clock.pumpFrame();
            ++frames;
        }
        ms = end;
        return frames;
    }
};

} // namespace bench
