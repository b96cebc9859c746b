// The app's own data service against the stand-in: every page the app loads must load from
// the stand-in's answers, with figures the screens can show. This pins the two sides of the
// protocol to each other; either side drifting breaks it.
#include "mod/app/config.h"
#include "mod/data/data.h"
#include "mod/data/callrecord.h"
#include "mod/app/settings.h"
#include "platform/core/calendar.h"
#include "platform/core/clock.h"
#include "platform/services/net.h"
#include "standin_fixture.h"

#include <QUrl>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// Sends each request to the stand-in at once and delivers the answer on the next frame, so
// completions still come after send() has returned, as on the device.
class StandinTransport : public platform::HttpClient {
public:
    StandinTransport(httplib::Client& client, platform::Clock& clock)
        : m_client(client)
        , m_clock(clock)
    {
    }

    platform::RequestId send(const platform::HttpRequest& request, Done done) override
    {
        const QByteArray target = request.url.toEncoded(QUrl::RemoveScheme | QUrl::RemoveAuthority);
        httplib::Result r = request.method == "PUT"
            ? m_client.Put(target.constData(), "", "application/x-www-form-urlencoded")
            : m_client.Get(target.constData());
        platform::HttpResponse response;
        response.url = request.url;
        // An error status such as 404 is still a response and keeps its body. networkError is set
        // when no answer came at all.
        if (r) {
            response.status = r->status;
            response.body = QByteArray::fromStdString(r->body);
        } else {
            response.networkError = true;
        }
        ++requests;
        const platform::RequestId id = ++m_lastId;
        // The lambda holds copies of done and response, since it runs on a later clock step, when
        // the locals of send() are gone.
        m_pending[id] = m_clock.timer(0, [this, id, done, response] {
            // The entry goes before the callback runs, so inFlight() no longer counts this request
            // and the callback may send a new one.
            m_pending.erase(id);
            done(response);
        });
        return id;
    }
    void abort(platform::RequestId id) override
    {
        // An id that was already delivered, or never given out, is ignored. For a pending one the
        // timer is cancelled, so its done is not called.
        if (const auto it = m_pending.find(id); it != m_pending.end()) {
            m_clock.cancel(it->second);
            m_pending.erase(it);
        }
    }
    // Downloads fail at once, before the call returns, and nothing is written to the path.
    void download(const QUrl&, const QString& path, qint64, Downloaded done) override { done(false, path); }
    bool inFlight() const override { return !m_pending.empty(); }

    int requests = 0;

private:
    httplib::Client& m_client;
    platform::Clock& m_clock;
    std::map<platform::RequestId, platform::Clock::TimerId> m_pending;
    platform::RequestId m_lastId = 0;
};

struct Contract : ::testing::Test {
    standin::test::StandinFixture standin;
    mod::Settings settings;
    mod::Config config;
    platform::Clock clock;
    platform::Calendar calendar;
    std::unique_ptr<StandinTransport> http;
    // Declared after everything it is built from, so it is destroyed first, while the transport,
    // clock and settings still exist.
    std::unique_ptr<mod::Data> data;

    Contract()
    {
        // The port can be read here because standin is the first member and so is constructed
        // before this body runs.
        config.apiHost = QStringLiteral("http://127.0.0.1:%1").arg(standin.server().port());
        config.accessToken = QString::fromStdString(standin::test::kToken);
        // A fixed day keeps the dates in the requests, and with them the answers, the same on
        // every run.
        calendar.fix(QDate(2014, 3, 10));
        http = std::make_unique<StandinTransport>(standin.client(), clock);
        data = std::make_unique<mod::Data>(settings, config, clock, calendar, *http);
        // No shell and no screens above the data service here.
        data->hooks.analysisReset = [] {};
        data->hooks.statusArrived = [this](const QString& version, bool) { announced = version; };
    }

    QString announced; // the newest version of the last status answer

    // Only changes the settings; load() does the fetching. A non-empty second domain is what turns
    // the comparison on, and each value is written together with its requested twin so that the
    // two agree.
    void analyse(const QString& first, const QString& second = QString(), const QString& country = "US")
    {
        settings.comparison = !second.isEmpty();
        settings.url = settings.urlrequested = first;
        settings.url2 = settings.url2requested = second;
        settings.countrycode = settings.countrycodeRequested = country;
    }

    // Loads a page and steps the clock until it is loaded or has timed out.
    bool load(const QString& page)
    {
        data->load(page);
        // At most 300 steps of 100 ms, which is 30 seconds on the test's clock without waiting for
        // them. Each step can deliver answers and let follow-up requests go out.
        for (int i = 0; i < 300 && !data->isLoaded(page) && !data->hasError(page); ++i)
            clock.advance(100);
        return data->isLoaded(page);
    }

    // Reads one figure as text; clone picks the record of the second domain in a comparison.
    QString value(const char* call, const char* format = "", bool clone = false)
    {
        return data->callRecord(QString::fromLatin1(call), clone)->get(QString::fromLatin1(format));
    }
};

TEST_F(Contract, EveryAnalysisPageLoadsForOneDomain)
{
    analyse("example.com", QString(), "DE");
    for (const char* page : {"seo", "seo3", "seo4", "links1", "links2", "links3"})
        EXPECT_TRUE(load(QString::fromLatin1(page))) << page;
    EXPECT_FALSE(settings.networkerror);

    for (const char* call : {"OrganicVisibility", "OrganicSumKeywords", "OrganicRank", "PaidRank", "LinksSumBacklinks",
                             "LinksReferringDomains"}) {
        const QString v = value(call);
        EXPECT_FALSE(v.isEmpty()) << call;
        EXPECT_NE(v, "-") << call;
    }
    EXPECT_FALSE(value("OrganicVisibility", "thousands").isEmpty());
    // The stand-in answers 25 backlinks; a visitor keeps 10 of them.
    EXPECT_EQ(data->callRecord("LinksGetListBacklinks")->extra.rows.size(), 10u);
}

TEST_F(Contract, ARegisteredUserKeepsLongerLists)
{
    settings.registered = true;
    analyse("example.com");
    ASSERT_TRUE(load("links2"));
    ASSERT_TRUE(load("seo4"));
    EXPECT_EQ(data->callRecord("LinksGetListBacklinks")->extra.rows.size(), 20u);
    EXPECT_EQ(data->callRecord("OrganicGetListRankingsDomain")->extra.rows.size(), 10u);
}

TEST_F(Contract, ComparisonFillsBothSides)
{
    analyse("example.com", "example.org");
    ASSERT_TRUE(load("seo"));
    ASSERT_TRUE(load("links1"));
    for (const char* call : {"OrganicVisibility", "PaidSumKeywords", "LinksRank"}) {
        EXPECT_NE(value(call), value(call, "", true)) << call << ": both sides hold one domain's figure";
        // A missing figure on the second side would also differ from the first, so the check above
        // needs this one beside it.
        EXPECT_NE(value(call, "", true), "-") << call;
    }
}

TEST_F(Contract, TheSameDomainAndCountryGiveTheSameFigures)
{
    analyse("example.com");
    ASSERT_TRUE(load("seo"));
    const QString first = value("OrganicVisibility");
    data->reset();
    analyse("example.com");
    ASSERT_TRUE(load("seo"));
    EXPECT_EQ(value("OrganicVisibility"), first);
}

TEST_F(Contract, FixedPagesLoad)
{
    analyse("example.com");
    EXPECT_TRUE(load("update"));
    EXPECT_FALSE(announced.isEmpty());
    EXPECT_TRUE(load("winnerloser"));
}

TEST_F(Contract, AFailingDomainTimesThePageOut)
{
    analyse("error.test");
    EXPECT_FALSE(load("seo"));
    // load() also returns false when its steps run out, so this check shows that the page really
    // reached its error state.
    EXPECT_TRUE(data->hasError("seo"));
    EXPECT_EQ(value("OrganicVisibility"), "-");
}

TEST_F(Contract, MissingCompetitorsLeaveTheLinksRankOpen)
{
    analyse("nocompetitors.test");
    ASSERT_TRUE(load("seo"));
    // One open call is enough to keep the page from counting as loaded, yet figures that did
    // arrive can still be read, as the backlinks below show.
    EXPECT_FALSE(load("links1"));
    EXPECT_EQ(value("LinksRank"), "-");
    EXPECT_NE(value("LinksSumBacklinks"), "-");
}

} // namespace
