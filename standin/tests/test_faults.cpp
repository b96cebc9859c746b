// Magic domains and flags make the service misbehave in the ways the app must survive.
#include "faultanswers.h"
#include "standin_fixture.h"

#include <gtest/gtest.h>

#include <future>

using namespace standin;
using namespace standin::test;
using nlohmann::json;

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

const char* kVisibility = "ResearchOrganicGetValueSeoVisibility";

Params site(const std::string& domain)
{
    return {{"url", domain}, {"countrycode", "DE"}};
}

// The same range for every history call here; a full answer to it has 16 weekly points.
Params history(const std::string& domain)
{
    return {{"url", domain}, {"date_from", "20240103"}, {"date_to", "20240424"}, {"countrycode", "DE"}};
}

// A lost answer and a body that is not JSON both come back as discarded. Tests that must tell them
// apart check the result itself first.
json parsed(const httplib::Result& r)
{
    return r ? json::parse(r->body, nullptr, false) : json(json::value_t::discarded);
}

// An error must stand alone: a document with both an error and a "response" does not count. The
// HTTP status is not looked at, so this also fits errors sent under a 200.
bool isErrorDocument(const httplib::Result& r)
{
    json doc = parsed(r);
    return doc.is_object() && doc.contains("error_message") && !doc.contains("response");
}

// Adds up the members of all elements, since the points are the members and not the elements. The
// document must hold a "response", because the lookup on a const document does not create one.
std::size_t historyPoints(const json& doc)
{
    std::size_t n = 0;
    for (const json& element : doc["response"])
        n += element.size();
    return n;
}

} // namespace

TEST(StandinFaults, MagicDomainsChooseTheFault)
{
    StandinFixture f;
    EXPECT_TRUE(isErrorDocument(f.call(kVisibility, site("error.test"))));
    EXPECT_TRUE(isErrorDocument(f.call(kVisibility, site("www.shop.error.test")))) << "subdomains too";
    // The name ends in .com, so the "error.test" at its front must have no effect.
    EXPECT_EQ(f.call(kVisibility, site("error.test.example.com"))->status, 200) << "only under .test";

    // Without data and without error, in the shape of each call's "response".
    struct Empty {
        const char* call;
        json response;
    };
    // An empty answer keeps the type of the real one: an object for a figure, null for a count, an
    // array for a list.
    for (const Empty& e : {Empty{kVisibility, json::object()}, Empty{"ResearchOrganicGetCountDomainKeyword", nullptr},
                           Empty{"ResearchOrganicGetListCompetitors", json::array()}}) {
        json doc = parsed(f.call(e.call, site("empty.test")));
        // The whole document is compared, so any extra member, such as an error, fails as well.
        EXPECT_EQ(doc, json({{"response", e.response}})) << e.call;
    }

    auto notJson = f.call(kVisibility, site("notjson.test"));
    // Without this a lost answer would pass as a body that is not JSON.
    ASSERT_TRUE(notJson);
    EXPECT_TRUE(parsed(notJson).is_discarded()) << notJson->body;

    // The competitor call fails alone, so the links rank has no list to go on.
    EXPECT_TRUE(isErrorDocument(f.call("ResearchOrganicGetListCompetitors", site("nocompetitors.test"))));
    EXPECT_EQ(f.call(kVisibility, site("nocompetitors.test"))->status, 200);

    for (const char* call :
         {"ResearchOrganicGetListSeoVisibilityHistoric", "ResearchPaidGetListPaidVisibilityHistoric"}) {
        // gaps.example is an ordinary site, as the fault needs the .test ending; it gives the full
        // length to measure against.
        std::size_t full = historyPoints(f.json(call, history("gaps.example")));
        std::size_t gappy = historyPoints(f.json(call, history("gaps.test")));
        EXPECT_EQ(full, 16u) << call;
        EXPECT_GT(gappy, 4u) << call;
        EXPECT_LT(gappy, full) << call;

        // A new domain: its newest five weeks, ending where the full history ends.
        const auto dates = [&](const std::string& domain) {
            std::vector<std::string> out;
            // The document is kept in a variable because the loop only refers into it; looping
            // over the call's result directly would leave the loop with a destroyed document.
            const json doc = f.json(call, history(domain));
            for (const json& element : doc["response"])
                for (const auto& [date, value] : element.items())
                    out.push_back(date);
            return out;
        };
        const std::vector<std::string> all = dates("short.example"), newest = dates("shorthistory.test");
        ASSERT_EQ(newest.size(), 5u) << call;
        // With 16 dates this compares the entries at 11 to 15. The size check above has to come
        // first so that exactly five are compared.
        EXPECT_TRUE(std::equal(newest.begin(), newest.end(), all.end() - 5)) << call;

        const json zeros = f.json(call, history("zerohistory.test"));
        // The length stays full: the zeros replace the figures, not the points.
        EXPECT_EQ(historyPoints(zeros), 16u) << call;
        for (const json& element : zeros["response"])
            for (const auto& [date, value] : element.items())
                EXPECT_EQ(value, 0) << call << " " << date;
    }
    // None of the faults above may wait, so the log of the whole test is still empty.
    EXPECT_TRUE(f.pauses().empty());
}

TEST(StandinFaults, HeldAndSlowAnswersWaitTheirTime)
{
    Options o = StandinFixture::defaults();
    o.slowMs = 3000;
    o.hangMs = 60000;
    StandinFixture f(o);

    auto held = f.call(kVisibility, site("hang.test"));
    ASSERT_TRUE(held);
    EXPECT_EQ(held->status, 504);
    EXPECT_TRUE(isErrorDocument(held));
    // The recorder returns at once, so the 504 arrives without the minute being spent. The list is
    // never cleared, which is why each later check repeats the earlier entries.
    EXPECT_EQ(f.pauses(), std::vector<int>{60000});

    json slow = f.json(kVisibility, site("slow.test"));
    EXPECT_TRUE(slow["response"]["visibility"].is_number());
    EXPECT_EQ(f.pauses(), (std::vector<int>{60000, 3000}));

    // Only the history calls of hanghistory.test are held.
    EXPECT_TRUE(f.json(kVisibility, site("hanghistory.test"))["response"]["visibility"].is_number());
    // The visibility call before it added no pause, so the next entry can only come from this one.
    auto heldHistory = f.call("ResearchPaidGetListPaidVisibilityHistoric", history("hanghistory.test"));
    ASSERT_TRUE(heldHistory);
    EXPECT_EQ(heldHistory->status, 504);
    EXPECT_EQ(f.pauses(), (std::vector<int>{60000, 3000, 60000}));
}

TEST(StandinFaults, AccountCallsFollowTheMailsDomain)
{
    StandinFixture f;
    EXPECT_TRUE(isErrorDocument(f.call("AppInternPutRegisterAppUser", {{"email", "me@error.test"}})));
    // Looks into the server's accounts directly, past HTTP, to see that the fault struck before
    // anything was stored.
    EXPECT_TRUE(f.server().accounts().outbox("me@error.test").empty()) << "a failed call stores nothing";
    EXPECT_TRUE(
        parsed(f.call("AppInternPutCheckAppUser", {{"email", "me@notjson.test"}, {"password", std::string(32, '1')}}))
            .is_discarded());
}

TEST(StandinFaults, FlagsFaultEveryCallOrTheNamedOnesAndDelayEveryAnswer)
{
    Options o = StandinFixture::defaults();
    o.fault = Fault::Error;
    o.faultCalls = {"AppInternGetAppStatus"};
    o.delayMs = 250;
    {
        StandinFixture f(o);
        EXPECT_TRUE(isErrorDocument(f.call("AppInternGetAppStatus", {{"app_id", "1"}})));
        EXPECT_EQ(f.call(kVisibility, site("example.com"))->status, 200);
        // The magic domain still works for calls the flag leaves alone.
        EXPECT_TRUE(isErrorDocument(f.call(kVisibility, site("error.test"))));
        f.get("/s2/favicons?domain=example.com");
        // One entry for each of the four requests, so the delay also covers faulted answers and
        // the icon.
        EXPECT_EQ(f.pauses(), (std::vector<int>{250, 250, 250, 250}));
    }
    o.fault = Fault::Empty;
    // An empty list of names means the fault applies to every call.
    o.faultCalls.clear();
    o.delayMs = 0;
    StandinFixture f(o);
    EXPECT_EQ(parsed(f.call("ResearchOrganicGetListSeoVisibilityTop100Winners", {{"countrycode", "US"}})),
              json({{"response", json::array()}}));
    EXPECT_EQ(parsed(f.call(kVisibility, site("example.com"))), json({{"response", json::object()}}));
    // Requests are still checked first: a fault never hides a wrong token.
    EXPECT_EQ(f.get("/v3/AppInternGetAppStatus.json?app_id=1")->status, 401);
}

TEST(StandinFaults, HeldCallKeepsItsClientWhileTheSecondDomainAnswers)
{
    // Real waiting here: the client gives up after a fifth of a second, the service does not.
    StandinFixture f(StandinFixture::defaults(), StandinFixture::Pauses::Real);
    // launch::async forces a thread of its own; the default policy could put the held call off
    // until first.get(), after the second answer has already come.
    auto first = std::async(std::launch::async, [&] {
        httplib::Client c("127.0.0.1", f.server().port());
        // Zero seconds and 200000 microseconds.
        c.set_read_timeout(0, 200000);
        return c.Get(
            ("/v3/ResearchOrganicGetValueSeoVisibility.json?access_token=" + kToken + "&url=hang.test&countrycode=DE")
                .c_str());
    });
    json second = f.json(kVisibility, site("example.com"));
    EXPECT_TRUE(second["response"]["visibility"].is_number());
    httplib::Result held = first.get();
    EXPECT_FALSE(held);
    // Read means that the connection was made and the wait for the answer ran out, not that the
    // server could not be reached.
    EXPECT_EQ(held.error(), httplib::Error::Read);
    // The fixture's stop releases the held request rather than waiting out the minute.
}

TEST(StandinFaults, BrokenAnswersComeAsAFailingServerSendsThem)
{
    Options o = StandinFixture::defaults();
    StandinFixture f(o);
    // An error document under a 200: only the body tells.
    auto ok = f.call(kVisibility, site("error200.test"));
    ASSERT_TRUE(ok);
    EXPECT_EQ(ok->status, 200);
    EXPECT_TRUE(isErrorDocument(ok));

    auto busy = f.call(kVisibility, site("unavailable.test"));
    ASSERT_TRUE(busy);
    EXPECT_EQ(busy->status, 503);
    EXPECT_EQ(busy->get_header_value("Content-Type"), "text/plain");
    EXPECT_TRUE(parsed(busy).is_discarded());

    // Half the announced body, then the connection closes: the client reads short.
    httplib::Client raw("127.0.0.1", f.server().port());
    // Uses a client of its own, so the broken connection does not touch the one the fixture keeps.
    auto cut = raw.Get(
        ("/v3/ResearchOrganicGetValueSeoVisibility.json?access_token=" + kToken + "&url=truncated.test&countrycode=DE")
            .c_str());
    // A body shorter than announced gives no result at all, not a result with half a body.
    EXPECT_FALSE(cut);

    // Silent: held until the server stops, however long that is.
    auto silent = f.call(kVisibility, site("silent.test"));
    ASSERT_TRUE(silent);
    // The recorder returns here too, so the silent call does come back. A single entry also shows
    // that the three faults before it did not wait.
    EXPECT_EQ(f.pauses(), std::vector<int>{FaultAnswers::Forever});
}

TEST(StandinFaults, EachFaultCanBeLimitedToOneEndpoint)
{
    for (const Fault fault : {Fault::ErrorOk, Fault::Unavailable, Fault::Truncated}) {
        Options o = StandinFixture::defaults();
        o.fault = fault;
        o.faultCalls = {kVisibility};
        StandinFixture f(o);
        auto hit = f.call(kVisibility, site("example.com"));
        // Each fault shows itself in one of three ways: Truncated gives no result, ErrorOk an
        // error document, Unavailable a body that is not JSON.
        EXPECT_TRUE(!hit || isErrorDocument(hit) || parsed(hit).is_discarded());
        // This call is not named in faultCalls and has to answer as usual under the same flag.
        EXPECT_EQ(f.call("ResearchOrganicGetValueSeoRank", site("example.com"))->status, 200);
    }
}

TEST(StandinFaults, HugeAnswersAreRightButFarTooLongAndAnnounceNoLength)
{
    StandinFixture f;
    auto huge = f.call(kVisibility, site("huge.test"));
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->status, 200);
    EXPECT_EQ(huge->body.size(), FaultAnswers::HugeBytes);
    // Without the header a client cannot refuse the answer by its announced size; it has to count
    // while it reads.
    EXPECT_FALSE(huge->has_header("Content-Length"));
    const json doc = parsed(huge);
    ASSERT_TRUE(doc.is_object());
    EXPECT_TRUE(doc.contains("response"));
    // The padding makes up nearly all of the body; less than 1000 bytes are left for the real
    // answer and the JSON around it.
    EXPECT_GT(doc["padding"].get<std::string>().size(), FaultAnswers::HugeBytes - 1000);

    auto icon = f.get("/s2/favicons?domain=huge-icon.test");
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->body.size(), 2u * 1024 * 1024);
    // The first eight bytes are the PNG signature, so the icon is recognisable as an image in
    // spite of its two megabytes.
    EXPECT_EQ(icon->body.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}
