// The catalogue, the request URLs of every parameter set and the value access of call records.
#include "test_data_fixture.h"

#include <QTimeZone>
#include <gtest/gtest.h>

using platform::Value;

namespace {

// A row runs on a fixture of its own: setup changes the defaults, then the named call is
// requested, on its comparison clone if clone is set. The setup is a plain function pointer, so a
// lambda given here must not capture anything.
struct UrlCase {
    const char* call;
    bool clone;
    void (*setup)(DataFixture&);
    const char* expected; // after the base URL
};

// The loop calls setup without a null check, so a row that is happy with the fixture's defaults
// names this instead of nullptr.
void none(DataFixture&)
{
}

// The zone is named so that the clock-change rows do not depend on the machine's own zone. 23
// March 2014 at 23:30 plus 7 times 24 hours is 31 March at 00:30, as the clocks went forward on
// the 30th; hence date_to=20140331 and not 20140330.
QDateTime berlin(QDate date, QTime time)
{
    return QDateTime(date, time, QTimeZone("Europe/Berlin"));
}

} // namespace

// Whole strings are compared, so the order of the parameters and the upper-case hex of the escapes
// count too. In the history rows date_from to date_to spans 112 days, 105 back and 7 ahead, but
// 203 days in the row that sets registered.
TEST(DataRequests, UrlsAreFormedByteForByte)
{
    const UrlCase cases[] = {
        {"OrganicRank", false,
         [](DataFixture& f) {
             // An unescaped & would start a new parameter, and many servers read + as a space, so
             // both have to arrive as %26 and %2B.
             f.settings.urlrequested = "a&b+c.com";
             f.settings.countrycodeRequested = "DE";
         },
         "ResearchOrganicGetValueSeoRank.json?access_token=TOKEN&url=a%26b%2Bc.com&countrycode=DE"},
        {"OrganicVisibility", false, [](DataFixture& f) { f.settings.urlrequested = "m\u00fcller shop.de/a?b=c"; },
         "ResearchOrganicGetValueSeoVisibility.json?access_token=TOKEN&url=m%C3%BCller%20shop.de%2Fa%3Fb%3Dc&"
         "countrycode=US"},
        // Only A-Z a-z 0-9 - . _ ~ stay; the marks a URL may otherwise carry unencoded do not.
        {"OrganicRank", false, [](DataFixture& f) { f.settings.urlrequested = "a-b_c.d~e!*'();:@$,[]#%"; },
         "ResearchOrganicGetValueSeoRank.json?access_token=TOKEN&url=a-b_c.d~e%21%2A%27%28%29%3B%3A%40%24%2C%5B%5D%23%"
         "25&countrycode=US"},
        {"Update", false, none, "AppInternGetAppStatus.json?access_token=TOKEN&app_id=1"},
        {"AppInternPutRegisterAppUser", false, [](DataFixture& f) { f.settings.usermail = "max+test@mail.de"; },
         "AppInternPutRegisterAppUser.json?access_token=TOKEN&email=max%2Btest%40mail.de"},
        {"AppInternPutCheckAppUser", false,
         [](DataFixture& f) {
             f.settings.usermail = "a@b.de";
             // The password goes into the URL as 32 hex digits, not as the text set here.
             f.settings.userpass = "secret";
         },
         "AppInternPutCheckAppUser.json?access_token=TOKEN&email=a%40b.de&password=5eb65d433a752f20d1da4eb86c784c8a"},
        // Winners and losers follow the selected country, not the one of the running analysis.
        {"Winner", false,
         [](DataFixture& f) {
             // The two codes differ on purpose: with equal ones the row could not tell which
             // setting was read.
             f.settings.countrycode = "FR";
             f.settings.countrycodeRequested = "DE";
         },
         "ResearchOrganicGetListSeoVisibilityTop100Winners.json?access_token=TOKEN&countrycode=FR"},
        {"PaidPerformance", false, none,
         "ResearchPaidGetValuePaidKpis.json?access_token=TOKEN&url=example.com&countrycode=US&currency=USD"},
        {"VisibilityOrganicHistoric", false, none,
         "ResearchOrganicGetListSeoVisibilityHistoric.json?access_token=TOKEN&url=example.com&date_from=20131125&date_"
         "to=20140317&countrycode=US"},
        {"VisibilityPaidHistoric", false, [](DataFixture& f) { f.settings.registered = true; },
         "ResearchPaidGetListPaidVisibilityHistoric.json?access_token=TOKEN&url=example.com&date_from=20130826&date_to="
         "20140317&countrycode=US"},
        // The dates lie whole seconds away, so near midnight they cross a clock change:
        // a week after 23:30 before the spring change is already the next day, and 105 days
        // before 00:30 in summer time is still the evening before in winter time.
        {"VisibilityOrganicHistoric", false,
         [](DataFixture& f) { f.calendar.fixNow(berlin(QDate(2014, 3, 23), QTime(23, 30))); },
         "ResearchOrganicGetListSeoVisibilityHistoric.json?access_token=TOKEN&url=example.com&date_from=20131208&date_"
         "to=20140331&countrycode=US"},
        {"VisibilityPaidHistoric", false,
         [](DataFixture& f) { f.calendar.fixNow(berlin(QDate(2014, 7, 7), QTime(0, 30))); },
         "ResearchPaidGetListPaidVisibilityHistoric.json?access_token=TOKEN&url=example.com&date_from=20140323&date_to="
         "20140714&countrycode=US"},
        {"PaidSumTop1Keywords", false, none,
         "ResearchPaidGetCountDomainKeywordFilter.json?access_token=TOKEN&url=example.com&countrycode=US&year_month="
         "201403&position_from=1&position_to=1"},
        {"OrganicSumTop10Keywords", false, none,
         "ResearchOrganicGetCountDomainKeywordFilter.json?access_token=TOKEN&url=example.com&countrycode=US&year_month="
         "201403&position_from=1&position_to=10"},
        {"LinksClassC", false, none, "ResearchLinksGetCountReferringIps.json?access_token=TOKEN&url=example.com"},
        {"LinksGetListBacklinks", false, [](DataFixture& f) { f.settings.registered = true; },
         "ResearchLinksGetListBacklinks.json?access_token=TOKEN&url=example.com&limit=25"},
        {"LinksGetListBacklinks", true, [](DataFixture& f) { f.compare("other.org"); },
         "ResearchLinksGetListBacklinks.json?access_token=TOKEN&url=other.org&limit=25"},
        {"LinksAnchorText", false, none,
         "ResearchLinksGetListLinktext.json?access_token=TOKEN&url=example.com&limit=10"},
        {"LinksRank", false,
         [](DataFixture& f) {
             // The list becomes one parameter: the names are joined by a comma and then escaped,
             // which turns the comma into %2C.
             f.settings.competitors = QStringList{"a.com", "b.com"};
         },
         "ResearchLinksGetValueLinkRank.json?access_token=TOKEN&url=example.com&countrycode=US&competitors=a.com%2Cb."
         "com"},
        {"LinksRank", true,
         [](DataFixture& f) {
             // The clone takes its domain from the comparison and its competitors from
             // competitors2, so the expected URL has other.org and c.org and nothing of the
             // primary side.
             f.compare("other.org");
             f.settings.competitors2 = QStringList{"c.org"};
         },
         "ResearchLinksGetValueLinkRank.json?access_token=TOKEN&url=other.org&countrycode=US&competitors=c.org"},
    };
    for (const auto& c : cases) {
        // A new fixture for each row keeps settings and sent requests from leaking into the next;
        // the check for exactly one request relies on it.
        DataFixture f;
        c.setup(f);
        f.call(c.call, c.clone).request();
        // This has to hold before lastUrl() is read. It is an assertion that leaves the test, so
        // after a failure here the remaining rows are not run.
        ASSERT_EQ(f.http.sent().size(), 1u) << c.expected;
        QString expected = QString::fromLatin1(DataFixture::Base) + QString::fromUtf8(c.expected);
        // The replacement is case sensitive, so it fills in the placeholder and leaves the
        // parameter name access_token alone.
        expected.replace(QLatin1String("TOKEN"), QLatin1String(DataFixture::Token));
        EXPECT_EQ(f.lastUrl().toStdString(), expected.toStdString());
    }
}

// The two calls are told apart by the order of sending: index 0 is the PUT, index 1 the GET.
TEST(DataRequests, PutCarriesTheFormHeaderAndNoBodyGetNeither)
{
    DataFixture f;
    f.call("AppInternPutResetPassword").request();
    f.call("OrganicRank").request();
    const auto& put = f.http.sent().at(0).request;
    EXPECT_EQ(put.method, "PUT");
    // Asserted, not just expected, because the next lines index into the headers.
    ASSERT_EQ(put.headers.size(), 1);
    EXPECT_EQ(put.headers[0].first, "Content-Type");
    EXPECT_EQ(put.headers[0].second, "application/x-www-form-urlencoded");
    // Even a PUT carries its parameters in the URL, as the rows for the AppInternPut calls above
    // show, so the body stays empty despite the form header.
    EXPECT_TRUE(put.body.isEmpty());
    const auto& get = f.http.sent().at(1).request;
    EXPECT_EQ(get.method, "GET");
    EXPECT_TRUE(get.headers.isEmpty());
    EXPECT_TRUE(get.body.isEmpty());
}

TEST(DataRequests, RequestStampsTimeAndCountsAttempts)
{
    DataFixture f;
    // Moving the clock first makes a stamp taken at creation differ from one taken by request().
    f.clock.advance(1000);
    auto& rank = f.call("OrganicRank");
    rank.request();
    // A second request is neither merged with the first nor held back while that one is
    // unanswered: both are sent and both count.
    rank.request();
    EXPECT_EQ(rank.attempts, 2);
    EXPECT_DOUBLE_EQ(rank.lastRequest, f.clock.now());

    // A clone asks nothing outside a comparison.
    auto& clone = f.call("OrganicVisibility", true);
    // Here the attempt is not even counted, unlike a request for an empty domain, which sends
    // nothing but does count.
    clone.request();
    EXPECT_EQ(clone.attempts, 0);
    EXPECT_EQ(f.http.sent().size(), 2u);
}

TEST(DataRequests, NothingIsAskedAboutAnEmptyDomain)
{
    DataFixture f;
    // Both the selected and the requested domain are emptied, so neither can stand in for the
    // other.
    f.settings.url = f.settings.urlrequested = QString();
    f.data->load("seo");
    f.data->load("links1");
    EXPECT_TRUE(f.http.sent().empty());
    EXPECT_EQ(f.call("OrganicRank").attempts, 1); // counted, so the page still times out
    f.data->load("update");                       // a call without a domain goes as before
    ASSERT_EQ(f.http.sent().size(), 1u);
    EXPECT_TRUE(f.lastUrl().contains("AppInternGetAppStatus"));
}

// Only a list with names in it leads to a request. The other forms are settled on the spot: true
// gives the number 0, while false and an empty list give the dash.
TEST(DataRequests, LinksRankFollowsTheCompetitorList)
{
    struct Case {
        mod::CompetitorList list;
        bool sends;
        Value value;
    } cases[] = {
        {QStringList{"a.com"}, true, Value()},
        {true, false, Value(0)},
        {false, false, Value("-")},
        {QStringList{}, false, Value("-")},
    };
    for (const auto& c : cases) {
        DataFixture f;
        f.settings.competitors = c.list;
        auto& rank = f.call("LinksRank");
        // The flag is set beforehand to show who clears it: a value settled without a request
        // resets the error, whereas a request that is sent leaves it as it was.
        rank.err = true;
        rank.request();
        EXPECT_EQ(f.http.sent().size(), c.sends ? 1u : 0u);
        EXPECT_EQ(rank.value, c.value) << rank.value.text().toStdString();
        EXPECT_EQ(rank.err, c.sends); // untouched when it sends
        // Counted once in every row, whether or not something was sent.
        EXPECT_EQ(rank.attempts, 1);
    }
}

// The raised limit is written back to the record, so the 3 given here is gone after the first
// request.
TEST(DataRequests, LimitBelowTenIsRaisedAndKept)
{
    DataFixture f;
    mod::CallArgs args;
    args.name = "Short";
    args.url = QString::fromLatin1(DataFixture::Base) + "Short.json";
    args.params = "urlonly";
    args.page = "short";
    args.limit = 3;
    auto& rec = f.data->create(args);
    rec.request();
    EXPECT_TRUE(f.lastUrl().endsWith("&url=example.com&limit=10"));
    EXPECT_EQ(rec.limit, 10);
}

// The catalogue is ordered by position: 28 primary calls at 0 to 27, then 22 clones at 28 to 49.
// Clone 28 + i belongs to primary 6 + i, so the first six calls have no clone. Inserting a call
// shifts these numbers, and they have to be adapted here.
TEST(DataCatalogue, OrderClonesAndPages)
{
    DataFixture f;
    const auto& calls = f.data->calls();
    // The fixed indexes below are only valid with this size, so a mismatch ends the test at once.
    ASSERT_EQ(calls.size(), 50u);
    EXPECT_EQ(calls[0]->name, "Update");
    EXPECT_EQ(calls[27]->name, "LinksLinkedPages");
    for (size_t i = 0; i < 22; ++i) {
        const auto& clone = *calls[28 + i];
        const auto& primary = *calls[6 + i];
        EXPECT_TRUE(clone.comparisonClone);
        EXPECT_FALSE(primary.comparisonClone);
        EXPECT_EQ(clone.name, primary.name);
        EXPECT_EQ(clone.url, primary.url);
        EXPECT_EQ(clone.params, primary.params);
        EXPECT_EQ(clone.page, primary.page);
        EXPECT_EQ(clone.limit, primary.limit);
    }
    EXPECT_EQ(f.call("Update").url, QString::fromLatin1(DataFixture::Base) + "AppInternGetAppStatus.json");
    EXPECT_EQ(f.call("AppInternPutCheckAppUser").method, "PUT");
    EXPECT_EQ(f.call("LinksLinkedPages").limit, 10);

    QStringList pages;
    // Pages stand in the order in which their first call was created; the star marks the fixed
    // ones.
    for (const auto& p : f.data->pages())
        pages << p->page + (p->fixed ? "*" : "");
    EXPECT_EQ(pages.join(' '), "update* register login resetpassword winnerloser* seo seo3 seo4 links1 links2 links3");

    // The clone of this call sits at 29 under the same name, but the number returned is that of
    // the primary.
    EXPECT_EQ(f.data->callNumber("OrganicVisibility"), 7);
    EXPECT_EQ(f.data->callNumber("Nothing"), std::nullopt);
    EXPECT_EQ(f.data->callRecord("Update", true), nullptr);
    EXPECT_EQ(f.data->callRecord("Nothing"), nullptr);
    // Clone 44 is the partner of primary 22; the flag picks between two records of one name.
    EXPECT_EQ(f.data->callRecord("LinksTPS", true), calls[28 + 16].get());

    // The first call of a page decides whether it is fixed.
    mod::CallArgs lateArgs;
    // The late call names an existing page with the opposite flag. It joins that page, so the flag
    // stays false and the number of pages stays 11.
    lateArgs.name = "Late";
    lateArgs.page = "seo";
    lateArgs.fixed = true;
    f.data->create(lateArgs);
    EXPECT_FALSE(f.data->pageRecord("seo")->fixed);
    EXPECT_EQ(f.data->pages().size(), 11u);
}

// The steps build on one record, so their order matters: each sets up the state that the next one
// changes. An absent value reads as empty while the page is loading and as a dash once the call
// has failed or its page has timed out.
TEST(DataCatalogue, GetFormatsOrMarksTheValue)
{
    DataFixture f;
    auto& rec = f.call("OrganicSumKeywords");
    EXPECT_EQ(rec.get("thousands"), ""); // still loading
    // The K form cuts and does not round: 9072000 becomes 9M, while the plain form keeps all
    // digits with dots between the groups.
    rec.value = Value(9072000);
    EXPECT_EQ(rec.get("thousands"), "9.072.000");
    EXPECT_EQ(rec.get("thousandsK"), "9M");
    EXPECT_EQ(rec.get(), "9072000");
    rec.value = Value("1.96");
    EXPECT_EQ(rec.get(), "1.96");
    rec.err = true;
    EXPECT_EQ(rec.get("thousands"), "-"); // an error hides an older value
    rec.err = false;
    rec.value = Value("-");
    EXPECT_EQ(rec.get(), "-");
    rec.value = Value();
    // The timeout is set on the page record, not on the call, and get() must still turn to the
    // dash.
    f.data->pageRecord("seo")->timeOut = true;
    EXPECT_EQ(rec.get("thousands"), "-");
}

// Rows are counted from 1, so row 2 is the second one, and 0 or 3 falls outside the two rows given
// here. The default is the dash unless the caller passes another.
TEST(DataCatalogue, GetExtraFallsBackToTheDefault)
{
    DataFixture f;
    auto& rec = f.call("OrganicGetListCompetitors");
    // A stored false counts as no value: asking for "other" in row 1 gives the dash, just as a
    // missing key would.
    rec.extra.rows
        = {mod::Row{{"domain", Value("a.com")}, {"other", Value(false)}}, mod::Row{{"domain", Value("b.com")}}};
    rec.extra.fields["trend"] = Value(-1);
    EXPECT_EQ(rec.extraValue(2, "domain"), Value("b.com"));
    EXPECT_EQ(rec.extraValue(3, "domain", "n/a"), Value("n/a"));
    EXPECT_EQ(rec.extraValue(0, "domain"), Value("-"));
    EXPECT_EQ(rec.extraValue(1, "other"), Value("-"));
    EXPECT_EQ(rec.extraValue(1, "missing", 0), Value(0));
    EXPECT_EQ(rec.extraValue("trend"), Value(-1));
    EXPECT_EQ(rec.extraValue("wrongpass", "false"), Value("false"));

    // Everything reset() has to clear is given a non-default value first, so that a forgotten
    // member shows up.
    rec.value = Value(123);
    rec.err = true;
    rec.attempts = 2;
    rec.timeOut = true;
    rec.reset();
    EXPECT_TRUE(rec.value.isAbsent());
    EXPECT_FALSE(rec.err || rec.timeOut);
    EXPECT_EQ(rec.attempts, 0);
    EXPECT_TRUE(rec.extra.rows.empty() && rec.extra.fields.empty());
    // Skipping an error leaves the number 0 as the value, so the record counts as loaded although
    // no answer came.
    rec.skipError();
    EXPECT_TRUE(rec.loaded());
    EXPECT_EQ(rec.value, Value(0));
}
