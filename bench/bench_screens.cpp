// Full frames of the busiest real screens at 2x (iphone5, 640 x 1136) and 3x (android-xxhdpi,
// 1080 x 1920), each beside an empty frame of the same skin in the same run: home with its
// carousel, SEO 1/4 and SEO 3/4 (the graph) in comparison, the list pages in comparison for
// a registered user (the longest lists), and winners and losers. A frame is one clock step
// and the paint of the whole screen; the moving frames step a carousel slide or a list
// scroll in progress. Compare a screen with BM_FrameEmpty of its skin: the rest is its cost.
#include "mod/carousel.h"
#include "mod/menu.h"
#include "mod/navigation.h"
#include "mod/pages.h"
#include "mod/shell.h"
#include "platform/scrollview.h"
#include "platform/stage.h"
#include "screens/test_listpages_harness.h"
#include "screens/test_seo3_harness.h"
#include "views/home.h"
#include "views/winnerloser.h"

#include <benchmark/benchmark.h>

namespace {

const char* kProfiles[] = {"iphone5", "android-xxhdpi"};

const char* profileOf(const benchmark::State& state) { return kProfiles[state.range(1)]; }

// The longest lists a registered user is shown, with long texts where the pages cut them.
QByteArray rows(int n, const std::function<QJsonObject(int)>& row)
{
    QJsonArray out;
    for (int i = 0; i < n; ++i)
        out.append(row(i));
    return responseOf(out);
}

Answers fullAnswers()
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

enum Screen { Home, Seo1, Seo3, Seo4, Links1, Links2, Links3, WinnersLosers };

const char* kScreenNames[] = {"home", "seo1", "seo3", "seo4", "links1", "links2", "links3", "winnerloser"};

// One screen of the real app, settled: every animation over, every answer in.
struct ScreenUnderTest {
    ScreenUnderTest(const char* profile, Screen screen)
        : h(QLatin1String(profile), true)
    {
        const Answers all = fullAnswers();
        const QString page = QLatin1String(kScreenNames[screen]);
        if (screen == Seo1 || screen == Home) {
            h.open(QStringLiteral("seo2"), all, all, true);
            h.show(QStringLiteral("seo1"));
        } else if (screen == WinnersLosers) {
            h.open(QStringLiteral("seo2"), all, all, true);
            mod::functions::showWinnerLoser(h.app);
            h.shell.rt.clock.advance(600);
            answerWinnersAndLosers();
        } else {
            h.open(page, all, all, true);
            h.answer(all, all); // the histories
        }
        if (screen == Home) {
            h.app.shell->btnHome();
        } else if (screen != WinnersLosers) {
            // The header the shell shows over an analysis page.
            mod::Shell& shell = *h.app.shell;
            shell.refreshurl(h.app.settings.url);
            shell.settitle(mod::pageTitle(page));
            shell.btnPrevious(screen != Seo1);
            shell.btnNext(screen != Links3);
            shell.showheader(true);
            h.app.menu->select(screen <= Seo4 ? 2 : 3);
        }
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

// Arg 0: the screen; arg 1: the skin.
void BM_FrameScreen(benchmark::State& state)
{
    ScreenUnderTest s(profileOf(state), Screen(state.range(0)));
    state.SetLabel(std::string(kScreenNames[state.range(0)]) + " " + profileOf(state));
    // To see what is painted: QUILLON_BENCH_SHOTS=DIR writes each screen once.
    if (const QString dir = qEnvironmentVariable("QUILLON_BENCH_SHOTS"); !dir.isEmpty())
        s.h.shell.rt.stage->shot(QStringLiteral("%1/%2_%3.png").arg(dir, QLatin1String(kScreenNames[state.range(0)]),
                                                                   QLatin1String(profileOf(state))));
    for (auto _ : state)
        s.frame();
}

// The same skin's stage with nothing on it but the black letterbox.
void BM_FrameEmpty(benchmark::State& state)
{
    ShellRuntime shell{QLatin1String(profileOf(state))};
    state.SetLabel(profileOf(state));
    for (auto _ : state) {
        shell.rt.clock.advance(platform::Clock::FrameMs);
        benchmark::DoNotOptimize(shell.rt.stage->grab());
    }
}

// A frame of a carousel slide: the next slide starts whenever the last one has ended.
void BM_FrameCarouselSliding(benchmark::State& state)
{
    ScreenUnderTest s(profileOf(state), Home);
    auto* home = dynamic_cast<views::Home*>(s.h.app.runtime.scenes->scene(QStringLiteral("home")));
    mod::Carousel* carousel = home->carousel();
    state.SetLabel(profileOf(state));
    double since = mod::Carousel::SlideMs;
    for (auto _ : state) {
        if (since >= mod::Carousel::SlideMs) {
            carousel->next();
            since = 0;
        }
        s.frame();
        since += platform::Clock::FrameMs;
    }
}

// A frame of a scroll of the backlinks: the list moves by a finger's step, then the paint.
void BM_FrameListScrolling(benchmark::State& state)
{
    ScreenUnderTest s(profileOf(state), Links2);
    platform::ScrollView* list = s.h.all<platform::ScrollView>(QStringLiteral("links2")).front();
    state.SetLabel(profileOf(state));
    double y = 0;
    for (auto _ : state) {
        y = y <= list->minScrollY() + 12 ? 0 : y - 12;
        list->scrollTo(y);
        s.frame();
    }
}

void screens(benchmark::internal::Benchmark* b)
{
    for (int skin = 0; skin < 2; ++skin)
        for (int screen = Home; screen <= WinnersLosers; ++screen)
            b->Args({screen, skin});
}

void skins(benchmark::internal::Benchmark* b)
{
    b->Args({0, 0});
    b->Args({0, 1});
}

BENCHMARK(BM_FrameEmpty)->Apply(skins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameScreen)->Apply(screens)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameCarouselSliding)->Apply(skins)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameListScrolling)->Apply(skins)->Unit(benchmark::kMillisecond);

} // namespace
