// The interpreter on golden pairs: tests/data/prepare/NAME.json is the body of an answer,
// NAME.ref the records it leaves. A mismatch prints the actual dump; QUILLON_REBASELINE=1
// rewrites the .ref files when a change is intended (review them before committing).
#include "mod/data/catalogue.h"
#include "mod/data/interpreter.h"
#include "mod/data/interpreter_rules.h"
#include "test_data_fixture.h"

#include <QFile>
#include <gtest/gtest.h>

using platform::Value;

namespace {

enum Setup : unsigned {
    None = 0,
    Registered = 1, // a logged-in user: longer lists
    Clone = 2,      // a comparison; the answer carries the second domain
    Loaded = 4,     // the record already holds a value
    Failed = 8,     // the last answer was an error
};

struct Case {
    const char* file;
    const char* call;
    unsigned setup;
};

const Case cases[] = {
    {"visibility_trend", "OrganicVisibility", None},
    {"visibility_without_trend", "PaidVisibility", None},
    {"visibility_error", "OrganicVisibility", None},
    {"visibility_after_error", "OrganicVisibility", Failed},
    {"rank_row1", "OrganicRank", None},
    {"rank_row1", "PaidRank", Clone},
    {"rank_empty_list", "OrganicRank", None},
    {"rank_error_with_response", "PaidRank", None},
    {"rank_error_inside_response", "PaidRank", None},
    {"rank_not_json", "OrganicRank", None},
    {"rank_wrong_types", "OrganicRank", None},
    {"cpc_empty", "PaidPerformance", None},
    {"cpc_number", "PaidPerformance", None},
    {"count_zero", "OrganicSumKeywords", None},
    {"count_text", "PaidSumTop1Keywords", None},
    {"world_error", "OrganicVisibilityWorld", Failed},
    {"world_not_json", "OrganicVisibilityWorld", None},
    {"world_sum", "OrganicVisibilityWorld", None},
    {"links_rank", "LinksRank", None},
    {"backlinks_count", "LinksSumBacklinks", None},
    {"rankings_8", "OrganicGetListRankingsDomain", None},
    {"rankings_8", "OrganicGetListRankingsDomain", Registered},
    {"rankings_8", "OrganicGetListRankingsDomain", Loaded | Failed},
    {"backlinks_list", "LinksGetListBacklinks", None},
    {"anchors", "LinksAnchorText", Registered},
    {"linked_pages", "LinksLinkedPages", Clone | Registered},
    {"linked_pages", "LinksLinkedPages", None},
    {"competitors_list", "OrganicGetListCompetitors", None},
    {"competitors_list", "OrganicGetListCompetitors", Clone | Registered},
    {"competitors_error", "OrganicGetListCompetitors", None},
    {"competitors_empty", "OrganicGetListCompetitors", None},
    {"competitors_no_body", "OrganicGetListCompetitors", None},
    {"competitors_list", "OrganicGetListCompetitors", Loaded},
    {"history_15", "VisibilityOrganicHistoric", None},
    {"history_grouped", "VisibilityPaidHistoric", Clone},
    {"history_error", "VisibilityPaidHistoric", None},
    {"rank_empty_list", "VisibilityOrganicHistoric", None},
    {"status_forced", "Update", None},
    {"status_text_false", "Update", None},
    {"status_zero", "Update", None},
    {"status_flag_false", "Update", None},
    {"status_forced", "Update", Loaded},
    {"register_ok", "AppInternPutRegisterAppUser", None},
    {"register_error", "AppInternPutRegisterAppUser", None},
    {"login_active", "AppInternPutCheckAppUser", None},
    {"login_wrongpass", "AppInternPutCheckAppUser", None},
    {"login_notconfirmed", "AppInternPutCheckAppUser", None},
    {"login_inactive", "AppInternPutCheckAppUser", None},
    {"login_other_error", "AppInternPutCheckAppUser", None},
    {"reset_ok", "AppInternPutResetPassword", None},
    {"winners", "Winner", None},
    {"losers", "Loser", None},
    {"winners_zero_first", "Winner", None},
    {"winners_100", "Winner", None},
};

QString show(const Value& v)
{
    if (v.isAbsent())
        return "absent";
    if (v.isFlag())
        return v.flag() ? "true" : "false";
    if (v.isNumber())
        return v.text();
    return '"' + v.text() + '"';
}

QString show(const mod::CompetitorList& l)
{
    if (const auto* list = std::get_if<QStringList>(&l))
        return '[' + list->join(", ") + ']';
    return std::get<bool>(l) ? "true" : "false";
}

QString dump(const mod::CallRecord& r)
{
    QString out = QString("value %1, err %2\n").arg(show(r.value), r.err ? "true" : "false");
    for (const auto& [key, v] : r.extra.fields)
        out += QString("  %1 = %2\n").arg(key, show(v));
    for (size_t i = 0; i < r.extra.rows.size(); ++i) {
        QStringList fields;
        for (const auto& [key, v] : r.extra.rows[i])
            fields << key + '=' + show(v);
        out += QString("  row %1: %2\n").arg(i + 1).arg(fields.join(' '));
    }
    return out;
}

QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The answer to a request of this record, as the transport hands it on.
platform::HttpResponse completion(const mod::CallRecord& r, const QByteArray& body)
{
    platform::HttpResponse c;
    c.url = QUrl::fromEncoded(
        (r.url + "?access_token=T&url=" + mod::Transport::percentEncode(r.domain()) + "&countrycode=US").toLatin1());
    c.status = 200;
    c.body = body;
    return c;
}

} // namespace

TEST(Prepare, GoldenAnswers)
{
    const QString dir = QStringLiteral(QUILLON_TEST_DATA "/prepare/");
    const bool rebaseline = qEnvironmentVariableIsSet("QUILLON_REBASELINE");
    for (const Case& c : cases) {
        DataFixture f;
        f.settings.registered = c.setup & Registered;
        const bool clone = c.setup & Clone;
        if (clone)
            f.compare("other.org");
        mod::CallRecord& record = f.call(c.call, clone);
        if (c.setup & Loaded)
            record.value = Value(123);
        if (c.setup & Failed)
            record.err = true;
        QStringList updates;
        f.data->hooks.statusArrived
            = [&](const QString& v, bool forced) { updates << v + (forced ? " forced" : " not forced"); };

        f.data->interpreter().prepare(completion(record, readFile(dir + c.file + ".json")));

        QString actual = dump(record);
        if (clone)
            actual += "first domain: " + dump(f.call(c.call, false));
        if (QLatin1String(c.call) == QLatin1String("OrganicGetListCompetitors"))
            actual += "competitors " + show(f.settings.competitors) + ", competitors2 " + show(f.settings.competitors2)
                + '\n';
        for (const QString& u : updates)
            actual += "checkForUpdate " + u + '\n';

        QString name = QString::fromLatin1(c.file);
        if (QLatin1String(c.file) != QLatin1String(c.call))
            name += '.' + QString::fromLatin1(c.call);
        if (c.setup)
            name += '.' + QString::number(c.setup);
        const QString refPath = dir + name + ".ref";
        if (rebaseline) {
            QFile out(refPath);
            ASSERT_TRUE(out.open(QIODevice::WriteOnly));
            out.write(actual.toUtf8());
            continue;
        }
        EXPECT_EQ(readFile(refPath).toStdString(), actual.toStdString()) << name.toStdString() << ", actual:\n"
                                                                         << actual.toStdString();
    }
}

TEST(Prepare, SecondDomainTestComparesTheWholeUrlParameter)
{
    struct Route {
        const char* first;
        const char* second;
        bool comparison;
        const char* answerFor;
        bool primary;
        bool clone;
    } routes[] = {
        {"example.com", "other.org", true, "other.org", false, true},
        {"example.com", "other.org", true, "example.com", true, false},
        {"example.com", "other.org", false, "example.com", true, false}, // single mode: the first domain
        {"example.com", "other.org", false, "other.org", false, false},  // a late answer of a comparison
        {"example.com", "example.co", true, "example.com", true, false}, // a prefix is not a match
        {"a+b.com", "c&d.com", true, "c&d.com", false, true},
        {"same.com", "same.com", true, "same.com", true, true}, // one domain twice fills both sides
    };
    for (const auto& r : routes) {
        DataFixture f;
        f.settings.urlrequested = r.first;
        f.compare(r.second);
        f.settings.comparison = r.comparison;
        platform::HttpResponse c;
        c.url = QUrl::fromEncoded(
            QByteArray(DataFixture::Base) + "ResearchLinksGetValueLinkRank.json?access_token=T&url="
            + mod::Transport::percentEncode(r.answerFor).toLatin1() + "&countrycode=US&competitors=x.com");
        c.body = R"({"response": {"rank": 2}})";
        f.data->interpreter().prepare(c);
        EXPECT_EQ(f.call("LinksRank").loaded(), r.primary) << r.first << " " << r.second << " " << r.answerFor;
        EXPECT_EQ(f.call("LinksRank", true).loaded(), r.clone) << r.first << " " << r.second << " " << r.answerFor;
    }
}

TEST(Prepare, AnswersOfAnEarlierAnalysisAreNotTaken)
{
    DataFixture f;
    f.settings.countrycodeRequested = "DE";
    f.settings.countrycode = "FR";
    f.call("OrganicRank").request(); // asks for example.com in DE
    f.call("Winner").request();      // asks for FR
    f.settings.urlrequested = "new.com";
    f.settings.countrycode = "GB";
    f.http.reply(0, R"({"response": [{"id": 5}]})");
    f.http.reply(1, R"({"response": [{"position": 1, "host": "a.com", "difference": 5}]})");
    EXPECT_TRUE(f.call("OrganicRank").value.isAbsent());
    EXPECT_TRUE(f.call("Winner").value.isAbsent());

    f.call("OrganicRank").request();
    f.settings.countrycodeRequested = "US";
    f.http.reply(2, R"({"response": [{"id": 5}]})");
    EXPECT_TRUE(f.call("OrganicRank").value.isAbsent());
    f.call("OrganicRank").request();
    f.http.reply(3, R"({"response": [{"id": 5}]})");
    EXPECT_EQ(f.call("OrganicRank").value, Value(5));
}

// An answer finds its call through the catalogue's endpoint and then the call's rule: a call
// without a rule, or an endpoint listed twice, would leave a record that never loads.
TEST(Prepare, EveryCatalogueCallHasARuleAndAnEndpointOfItsOwn)
{
    for (const mod::CallEntry& entry : mod::callCatalogue()) {
        EXPECT_NE(mod::interpreter_rules::find(QLatin1String(entry.name)), nullptr) << entry.name;
        EXPECT_EQ(mod::callForEndpoint(QLatin1String(entry.endpoint)), &entry) << entry.endpoint;
    }
}

TEST(Prepare, EndpointNamesAndUnknownEndpoints)
{
    DataFixture f;
    const auto& p = f.data->interpreter();
    EXPECT_EQ(p.endpointName("https://api.test/v3/ResearchLinksGetCountBacklinks.json?access_token=T"),
              "ResearchLinksGetCountBacklinks");
    EXPECT_EQ(p.endpointName("https://elsewhere.test/v3/ResearchLinksGetCountBacklinks.json"), "");
    platform::HttpResponse c;
    c.url = QUrl("https://api.test/v3/Unknown.json?access_token=T&url=example.com");
    c.body = R"({"response": 1})";
    f.data->interpreter().prepare(c); // ignored, and nothing else changes
    for (const auto& rec : f.data->calls())
        EXPECT_TRUE(rec->value.isAbsent());
}

TEST(Prepare, RawAnswersArePrintedWithoutTheRequestUrl)
{
    DataFixture f;
    QStringList lines;
    f.data->hooks.print = [&](const QString& l) { lines << l; };
    f.call("OrganicRank").request();
    f.answer("OrganicRank", R"({"response":[{"id":3}]})");
    EXPECT_TRUE(lines.isEmpty());
    f.settings.showRawCallResponse = true;
    f.call("OrganicRank").request();
    f.answer("OrganicRank", R"({"response":[{"id":3}]})");
    ASSERT_EQ(lines.size(), 1);
    EXPECT_EQ(lines[0], R"(# ResearchOrganicGetValueSeoRank{"response":[{"id":3}]})");
}

TEST(Prepare, WinnersAndLosersKeepTheirOwnErrors)
{
    DataFixture f;
    f.call("Winner").err = true;
    f.call("Loser").err = true;
    f.call("Loser").request();
    f.answer("Loser", R"({"response": [{"position": 1, "host": "a.com", "difference": -5}]})");
    EXPECT_FALSE(f.call("Loser").err);
    EXPECT_TRUE(f.call("Winner").err);
}

TEST(Prepare, NoBodyBreaksTheInterpreter)
{
    // Every endpoint, every odd body: nothing may crash, and no list or account call may
    // take a body that is not an object as its answer (the competitor call, which never
    // fails, marks itself done whatever it gets).
    const QByteArray bodies[] = {"",
                                 "null",
                                 "[]",
                                 "[1,2]",
                                 "42",
                                 "\"text\"",
                                 "{",
                                 "{\"response\": null}",
                                 "{\"response\": [null, 3, \"x\"]}",
                                 "{\"response\": {\"trend\": 5, \"user\": []}}",
                                 "{\"response\": [[], {}]}",
                                 "{\"error_message\": null, \"response\": [{\"position\": []}]}"};
    for (const QByteArray& body : bodies) {
        DataFixture f;
        f.compare("other.org");
        for (const auto& rec : f.data->calls()) {
            f.data->interpreter().prepare(completion(*rec, body));
            if (!body.startsWith('{') && rec->name != "OrganicGetListCompetitors") {
                EXPECT_NE(rec->value, Value(123)) << rec->name.toStdString() << " " << body.toStdString();
            }
        }
    }
}
