// Every request is checked before it is answered, and every refusal is an error document.
#include "catalogue.h"
#include "standin_fixture.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <unistd.h>

using namespace standin;
using namespace standin::test;
using nlohmann::json;

namespace {

// A valid query for every parameter key the app sends.
std::string goodValue(std::string_view key)
{
    // The values also have to fit each other, because they are sent together: date_from lies
    // before date_to and position_from before position_to.
    static const std::map<std::string_view, std::string> values = {
        {"url", "example.com"},
        {"countrycode", "DE"},
        {"currency", "USD"},
        {"date_from", "20240103"},
        {"date_to", "20240424"},
        {"year_month", "202404"},
        {"position_from", "1"},
        {"position_to", "10"},
        {"app_id", "1"},
        {"email", "someone@example.com"},
        {"password", std::string(32, 'a')},
        {"competitors", "a.com,b.com"},
    };
    // at() throws for a key that has no entry, so a new parameter in the catalogue stops the test
    // here until it is given a good value.
    return values.at(key);
}

// Builds the exact parameter set of a call from its catalogue entry. The limit is added just where
// the entry takes one, since a limit sent to another call is refused as a stray parameter.
std::vector<std::pair<std::string, std::string>> goodParams(const Endpoint& e)
{
    std::vector<std::pair<std::string, std::string>> params;
    for (std::string_view key : Catalogue::keys(e.params))
        params.emplace_back(std::string(key), goodValue(key));
    if (e.takesLimit)
        params.emplace_back("limit", "10");
    return params;
}

// An ASSERT in here leaves this helper and not the calling test, so a loop over many cases goes on
// to the next one after a failure.
void expectErrorDocument(const httplib::Result& r, int status, const std::string& what)
{
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, status) << what << ": " << r->body;
    // With exceptions off, a body that is not JSON becomes a discarded value, fails is_object()
    // and is printed, where a throw would end the whole test.
    json doc = json::parse(r->body, nullptr, false);
    ASSERT_TRUE(doc.is_object()) << what << ": " << r->body;
    EXPECT_TRUE(doc["error_message"].is_string()) << what;
    EXPECT_FALSE(doc.contains("response")) << what;
}

} // namespace

TEST(StandinRequests, EveryCallAnswersItsOwnParameterSetAndRefusesAWrongMethod)
{
    StandinFixture f;
    // Pinning the count keeps the loop from passing on an empty or shortened catalogue; adding a
    // call means changing this number too.
    ASSERT_EQ(Catalogue::endpoints().size(), 28u);
    for (const Endpoint& e : Catalogue::endpoints()) {
        const std::string name(e.name);
        auto ok = f.call(name, goodParams(e));
        ASSERT_TRUE(ok) << name;
        EXPECT_EQ(ok->status, 200) << name << ": " << ok->body;
        // A login of an unknown user is refused with its code; every other call has data.
        json doc = json::parse(ok->body);
        // This refusal comes with status 200, unlike the 4xx ones, so the code in the message is
        // what shows it.
        if (name == "AppInternPutCheckAppUser")
            EXPECT_NE(doc.value("error_message", "").find("202001"), std::string::npos) << ok->body;
        else
            EXPECT_TRUE(doc.contains("response")) << name;
        // The parameters are the valid ones again, so the method is the one thing wrong and 405
        // the expected answer.
        expectErrorDocument(f.call(name, goodParams(e), e.method == Method::Put ? "GET" : "PUT"), 405,
                            name + " wrong method");
    }
}

TEST(StandinRequests, RefusesBadTokensParametersAndBodies)
{
    StandinFixture f;
    // This call takes the token, a url and a country and nothing else, so most cases below can
    // start from it and spoil a single thing.
    const std::string seo = "/v3/ResearchOrganicGetValueSeoVisibility.json?";
    const std::string token = "access_token=" + kToken;
    struct Case {
        std::string what;
        std::string target;
        int status;
    };
    // The right number of digits is not enough for a date: 20240231 has eight but February has no
    // 31st, and 202413 names a thirteenth month. A repeated parameter is refused even when both
    // values are the same, as the doubled token shows.
    const std::vector<Case> cases = {
        {"no token", seo + "url=example.com&countrycode=DE", 401},
        {"wrong token", seo + "access_token=nope&url=example.com&countrycode=DE", 401},
        {"token twice", seo + token + "&" + token + "&url=example.com&countrycode=DE", 401},
        {"missing country", seo + token + "&url=example.com", 400},
        {"unknown country", seo + token + "&url=example.com&countrycode=XX", 400},
        {"lower-case country", seo + token + "&url=example.com&countrycode=de", 400},
        {"empty url", seo + token + "&url=&countrycode=DE", 400},
        {"blank in url", seo + token + "&url=exa%20mple.com&countrycode=DE", 400},
        // An unencoded ampersand in a domain splits it and adds a parameter of its own.
        {"stray parameter", seo + token + "&url=a&b.com&countrycode=DE", 400},
        {"parameter twice", seo + token + "&url=a.com&url=b.com&countrycode=DE", 400},
        {"limit where none belongs", seo + token + "&url=a.com&countrycode=DE&limit=10", 400},
        {"unknown call", "/v3/ResearchNothing.json?" + token, 404},
        {"no .json", "/v3/ResearchOrganicGetValueSeoVisibility?" + token + "&url=a.com&countrycode=DE", 404},
        {"bad date",
         "/v3/ResearchOrganicGetListSeoVisibilityHistoric.json?" + token
             + "&url=a.com&date_from=20240231&date_to=20240424&countrycode=DE",
         400},
        {"dates reversed",
         "/v3/ResearchOrganicGetListSeoVisibilityHistoric.json?" + token
             + "&url=a.com&date_from=20240424&date_to=20240103&countrycode=DE",
         400},
        {"bad month",
         "/v3/ResearchOrganicGetCountDomainKeywordFilter.json?" + token
             + "&url=a.com&countrycode=DE&year_month=202413&position_from=1&position_to=10",
         400},
        {"other currency", "/v3/ResearchPaidGetValuePaidKpis.json?" + token + "&url=a.com&countrycode=DE&currency=EUR",
         400},
        {"empty competitor",
         "/v3/ResearchLinksGetValueLinkRank.json?" + token + "&url=a.com&countrycode=DE&competitors=a.com,,b.com", 400},
        {"limit zero", "/v3/ResearchLinksGetListBacklinks.json?" + token + "&url=a.com&limit=0", 400},
    };
    for (const Case& c : cases)
        expectErrorDocument(f.get(c.target), c.status, c.what);

    const std::string put
        = "/v3/AppInternPutCheckAppUser.json?" + token + "&email=a%40b.com&password=" + std::string(32, 'A');
    // The body is empty, yet the content type is still judged, and it has a status of its own: 415
    // and not 400.
    expectErrorDocument(f.client().Put(put.c_str(), "", "text/plain"), 415, "PUT without the form type");
    expectErrorDocument(f.client().Put(put.c_str(), "x=1", "application/x-www-form-urlencoded"), 400,
                        "PUT with a body");
    // The password is too short as well, but 405 is expected: the method is checked before the
    // parameters. The same query sent by PUT below gets the 400.
    expectErrorDocument(f.get("/v3/AppInternPutCheckAppUser.json?" + token + "&email=a%40b.com&password=abc"), 405,
                        "GET for a PUT call");
    const std::string badDigest = "/v3/AppInternPutCheckAppUser.json?" + token + "&email=a%40b.com&password=abc";
    expectErrorDocument(f.client().Put(badDigest.c_str(), "", "application/x-www-form-urlencoded"), 400,
                        "short digest");
    // A plus sign that was not encoded arrives as a blank and makes the address invalid.
    const std::string plus = "/v3/AppInternPutRegisterAppUser.json?" + token + "&email=a+b%40c.com";
    expectErrorDocument(f.client().Put(plus.c_str(), "", "application/x-www-form-urlencoded"), 400, "raw plus");
}

TEST(StandinRequests, EncodedSpecialCharactersArriveIntact)
{
    StandinFixture f;
    // The same domain, written once with an encoded ampersand: one parameter, figures like any site.
    auto r = f.call("ResearchOrganicGetValueSeoVisibility", {{"url", "a&b+c.com"}, {"countrycode", "DE"}});
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 200) << r->body;
    auto reg = f.call("AppInternPutRegisterAppUser", {{"email", "first+tag@example.com"}});
    ASSERT_TRUE(reg);
    // The flag is the string "false" and not a JSON boolean, so a comparison with false would
    // fail.
    EXPECT_EQ(json::parse(reg->body)["response"]["already_registered"], "false");
    // Looking the mail up under the exact address shows that the plus sign survived; had it become
    // a blank, this outbox would be empty.
    EXPECT_EQ(f.server().accounts().outbox("first+tag@example.com").size(), 1u);
}

TEST(StandinRequests, MalformedRequestsGetAnAnswerAndTheServerGoesOn)
{
    StandinFixture f;
    httplib::Client raw("127.0.0.1", f.server().port());
    // With its own encoding on, the client could rewrite the broken escapes below, and the server
    // would not see them as they stand here.
    raw.set_url_encode(false);
    const char* targets[]
        = {"/v3/%zz.json", "/v3/ResearchOrganicGetValueSeoVisibility.json?url=%ff%fe&countrycode=DE&access_token=",
           "/v3/ResearchOrganicGetValueSeoVisibility.json?&&&==&", "/v3/", "/"};
    for (const char* t : targets) {
        auto r = raw.Get(t);
        ASSERT_TRUE(r) << t;
        // Any status from 400 up will do; what counts is that an answer comes and that it is an
        // error document.
        EXPECT_GE(r->status, 400) << t;
        EXPECT_TRUE(json::parse(r->body, nullptr, false).contains("error_message")) << t << ": " << r->body;
    }
    // Invalid UTF-8 in a domain is still a domain the service can answer for.
    auto odd = f.get("/v3/ResearchOrganicGetListRankingsDomainFilter.json?access_token=" + kToken
                     + "&url=%ff%fe.com&countrycode=DE");
    ASSERT_TRUE(odd);
    EXPECT_EQ(odd->status, 200);
    // The parser rejects invalid UTF-8, so an answer that echoed the raw bytes ff fe would be
    // discarded and fail here.
    EXPECT_FALSE(json::parse(odd->body, nullptr, false).is_discarded());
    // An ordinary call at the end shows that none of the requests above left the server unable to
    // answer.
    EXPECT_EQ(f.call("AppInternGetAppStatus", {{"app_id", "1"}})->status, 200);
}

TEST(StandinRequests, LogHasOneLinePerRequestWithoutSecrets)
{
    char path[] = "/tmp/standin-log-XXXXXX";
    // mkstemp creates the file and opens it. Just the unique name is needed, as the server gets a
    // path, so the descriptor is closed at once.
    int fd = mkstemp(path);
    ASSERT_GE(fd, 0);
    close(fd);
    {
        Options o = StandinFixture::defaults();
        o.logFile = path;
        // The fixture lives inside this block and is gone before the log is read. Lines are
        // written after their answers go out, so reading earlier could miss the last one.
        StandinFixture f(o);
        f.call("ResearchOrganicGetValueSeoRank", {{"url", "example.com"}, {"countrycode", "US"}});
        f.call("AppInternPutCheckAppUser", {{"email", "a@b.com"}, {"password", std::string(32, 'f')}});
        f.get("/s2/favicons?domain=example.com");
    }
    std::ifstream in(path);
    std::vector<json> lines;
    for (std::string line; std::getline(in, line);) {
        // The whole line is searched and not just its query, so the token may not turn up in
        // another field either.
        EXPECT_EQ(line.find(kToken), std::string::npos) << line;
        EXPECT_EQ(line.find(std::string(32, 'f')), std::string::npos) << line;
        lines.push_back(json::parse(line));
    }
    // Removed ahead of the ASSERT below, which would return from the test and leave the file
    // behind.
    std::remove(path);
    ASSERT_EQ(lines.size(), 3u);
    // A line is written once its answer has gone out, so under load the lines of requests
    // sent one after another may swap places: find each by its path.
    auto line = [&](const std::string& p) {
        for (const json& l : lines)
            if (l["path"] == p)
                return l;
        ADD_FAILURE() << "no line for " << p;
        return json::object();
    };
    const json rank = line("/v3/ResearchOrganicGetValueSeoRank.json");
    EXPECT_EQ(rank["method"], "GET");
    // Redaction replaces the value alone: the parameter's name, its place and the rest of the
    // query stay as they were sent.
    EXPECT_EQ(rank["query"], "access_token=REDACTED&url=example.com&countrycode=US");
    EXPECT_EQ(rank["status"], 200);
    // A GET carries no content type, and the log then holds an empty string instead of leaving the
    // field out.
    EXPECT_EQ(rank["content_type"], "");
    const json login = line("/v3/AppInternPutCheckAppUser.json");
    EXPECT_EQ(login["method"], "PUT");
    EXPECT_EQ(login["content_type"], "application/x-www-form-urlencoded");
    // The address is logged still encoded, %40 for the at sign, so the log shows the query as it
    // was sent and not as it was decoded.
    EXPECT_EQ(login["query"], "access_token=REDACTED&email=a%40b.com&password=REDACTED");
    // A PUT carries its parameters in the query as well, so its body is empty and the length is
    // the number 0.
    EXPECT_EQ(login["body_length"], 0);
    EXPECT_TRUE(line("/s2/favicons")["time"].is_string());
}

TEST(StandinOptions, ParsesFlagsAndRefusesUnsafeOrIncompleteOnes)
{
    // The second argument is the token to fall back on; no flag here names one, so it ends up in
    // the options.
    ParsedOptions p = OptionParser::parse({"--listen", "127.0.0.1:8443", "--cert", "c.pem", "--key", "k.pem", "--db",
                                           "s.db", "--log", "l.jsonl", "--delay", "250", "--announce-version", "2.0.0",
                                           "--forced", "--fault", "hang", "--fault-call", "AppInternGetAppStatus.json"},
                                          "built-in");
    ASSERT_TRUE(p.options) << p.message;
    EXPECT_EQ(p.options->port, 8443);
    EXPECT_EQ(p.options->token, "built-in");
    EXPECT_EQ(p.options->delayMs, 250);
    EXPECT_TRUE(p.options->forced);
    EXPECT_EQ(p.options->fault, Fault::Hang);
    // The .json ending is dropped, so a call may be given as it appears in the URL and is kept
    // under its catalogue name.
    EXPECT_EQ(p.options->faultCalls, std::vector<std::string>{"AppInternGetAppStatus"});

    // Some of these are wrong by what they lack: --cert needs --key, --fault-call needs a --fault,
    // --db needs a value and an address needs a port. Others are out of range, such as port 70000,
    // above the limit of 65535, or an address other than loopback.
    const std::vector<std::vector<std::string>> refused = {
        {"--listen", "0.0.0.0:80"},
        {"--listen", "192.168.1.2:80"},
        {"--listen", "127.0.0.1"},
        {"--listen", "127.0.0.1:70000"},
        {"--cert", "c.pem"},
        {"--delay", "soon"},
        {"--fault", "meltdown"},
        {"--fault-call", "AppInternGetAppStatus"},
        {"--fault", "error", "--fault-call", "Nope"},
        {"--bogus"},
        {"--db"},
    };
    for (const auto& args : refused)
        EXPECT_FALSE(OptionParser::parse(args, "t").options) << args[0] << " " << (args.size() > 1 ? args[1] : "");
    EXPECT_FALSE(OptionParser::parse({}, "").options) << "no token at all";
    // The address refused in the first list is accepted once --allow-remote is given, and port 0
    // is a valid port to ask for.
    EXPECT_TRUE(OptionParser::parse({"--listen", "0.0.0.0:0", "--allow-remote"}, "t").options);
}
