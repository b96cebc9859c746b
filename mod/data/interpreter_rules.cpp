/*
 * Maps each call name to the function that interprets its answer, and holds most of those
 * functions with the steps they share. find returns the table entry, whose apply reads the
 * document in the Context and writes into its record. Scalar rules store the figure itself and
 * overwrite it with each good answer. List rules fill the extra rows and then set a marker value,
 * so an absent value means that nothing has been stored yet. Failing answers go to errorRule,
 * except in visibilityWorld, competitors and history, which settle them on their own.
 */
#include "mod/data/interpreter_rules.h"

#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/app/settings.h"

#include <algorithm>

namespace mod::interpreter_rules {

using answer::field;
using answer::present;
using answer::value;

void errorRule(const Context& c)
{
    // An answer that is not an error document, or one whose response is usable anyway,
    // means "nothing there": a loaded zero rather than a call to ask again.
    if (c.doc.exists()) {
        const QJsonValue response = c.doc.response();
        // A response that only wraps another error_message is not usable. With a top-level error,
        // a list as response still leads to skipError, but an object with its own error_message
        // sets err. Without a top-level error the nested one changes nothing.
        const bool ownError = response.isObject() && present(response.toObject().value(QLatin1String("error_message")));
        if (!c.doc.hasErrorMessage() || (present(response) && !ownError)) {
            c.record.skipError();
            return;
        }
    }
    c.record.err = true;
}

// With limits of 5 and 10, an answer of 7 rows gives 5 when unregistered and 7 when registered. A
// response that is not a list counts as no rows and gives 0.
int rowLimit(const Context& c, int unregistered, int registered)
{
    const int limit = c.data.settings().registered ? registered : unregistered;
    return std::min(limit, int(c.doc.rows().size()));
}

// The rules ask only whether the value is absent, not what it is. Once it is set, the list and
// account rules leave the extras alone until the value is cleared, as PageRecord::check does
// before a repeat.
void markLoaded(CallRecord& record)
{
    record.value = Value(123);
    record.err = false;
}

namespace {

// Removes one trailing "/".
QString withoutSlash(QString s)
{
    if (s.endsWith(u'/'))
        s.chop(1);
    return s;
}

// The sort is stable, so rows with equal figures keep the order of the answer. Each row must hold
// the key, because at() throws on a missing one.
void sortDescending(std::vector<Row>& rows, const char* key)
{
    const QString k = QLatin1String(key);
    std::stable_sort(rows.begin(), rows.end(),
                     [&k](const Row& a, const Row& b) { return a.at(k).number() > b.at(k).number(); });
}

// --- scalar answers

template <QJsonValue (*Pick)(const answer::Document&)> void scalar(const Context& c)
{
    // Pick is a template argument, not a parameter, so that each instance has the plain signature
    // the rules table needs.
    const QJsonValue v = Pick(c.doc);
    if (c.doc.clean() && present(v)) {
        c.record.value = value(v);
        c.record.err = false;
    } else {
        errorRule(c);
    }
}

QJsonValue whole(const answer::Document& d)
{
    return d.response();
}
template <const char* Key> QJsonValue member(const answer::Document& d)
{
    return d.responseMember(Key);
}
template <const char* Key> QJsonValue row1(const answer::Document& d)
{
    return d.row1Member(Key);
}

// A string literal cannot be a template argument, so each key used that way is a named array with
// static storage.
constexpr char kVisibility[] = "visibility";
constexpr char kId[] = "id";
constexpr char kRank[] = "rank";
constexpr char kBacklinks[] = "backlinks";
constexpr char kDomainPopularity[] = "domainpopularity";
constexpr char kSr[] = "sr";
constexpr char kClassC[] = "class_c";

void visibility(const Context& c)
{
    scalar<member<kVisibility>>(c);
    // scalar returns no result, so the success test is repeated here. Checking err alone would let
    // through an answer that errorRule had turned into a loaded zero.
    if (c.record.err || !c.doc.clean() || !present(c.doc.responseMember(kVisibility)))
        return;
    // Without a trend the arrow shows no direction and the percentage stays empty.
    const QJsonObject trend = c.doc.responseMember("trend").toObject();
    const Value direction = value(trend.value(QLatin1String("trend")));
    c.record.extra.fields[QStringLiteral("trend")] = direction.isAbsent() ? Value(0) : direction;
    c.record.extra.fields[QStringLiteral("per")]
        = Value(format::trendPercent(value(trend.value(QLatin1String("per")))));
}

void paidPerformance(const Context& c)
{
    const QJsonValue cpc = c.doc.responseMember("cpc");
    if (c.doc.clean() && present(cpc)) {
        const Value v = value(cpc);
        // An empty text passes present, which turns down only missing, null and false members, so
        // it is replaced by "0" here.
        c.record.value = v.isText() && v.text().isEmpty() ? Value("0") : v;
        c.record.err = false;
    } else {
        errorRule(c);
    }
}

// Does not use errorRule: an error document, a missing body and a missing sum all store 0 with err
// cleared.
void visibilityWorld(const Context& c)
{
    const QJsonValue sum = c.doc.responseMember("sum");
    c.record.value = c.doc.clean() && present(sum) ? value(sum) : Value(0);
    c.record.err = false;
}

// --- row answers

// Runs `take` on each kept row when the success test holds and nothing was stored yet.
template <typename Take>
void rows(const Context& c, const char* required, int unregistered, int registered, const char* sortKey, Take take)
{
    // Only the first row is tested for the required member; later rows may lack it, and the take
    // functions fill such gaps.
    if (!(c.doc.clean() && present(c.doc.row1Member(required)))) {
        errorRule(c);
        return;
    }
    c.record.err = false;
    if (!c.record.value.isAbsent())
        return;
    const QJsonArray list = c.doc.rows();
    // The cut comes before the sort, so the first n rows of the answer are kept and then ordered
    // among themselves. With a limit of 5, the sixth row stays out even if its figure is the
    // largest. A null sort key keeps the order of the answer.
    const int n = rowLimit(c, unregistered, registered);
    std::vector<Row> kept;
    kept.reserve(size_t(n));
    for (int i = 0; i < n; ++i)
        kept.push_back(take(list.at(i).toObject()));
    if (sortKey && kept.size() > 1)
        sortDescending(kept, sortKey);
    c.record.extra.rows = std::move(kept);
    markLoaded(c.record);
}

void rankings(const Context& c)
{
    rows(c, "keyword", 5, 10, "volume", [](const QJsonObject& r) {
        const Value cpc = format::fixedDecimals(value(r.value(QLatin1String("cpc"))), 2);
        // An absent price becomes "-", since appending the sign to it would leave a lone "$" in
        // the row.
        return Row{{"keyword", field(r, "keyword")},
                   {"pos", field(r, "position")},
                   {"cpc", cpc.isAbsent() ? Value("-") : Value(cpc.text() + u'$')},
                   {"volume", field(r, "search_volume_monthly")}};
    });
}

void backlinks(const Context& c)
{
    rows(c, "backlinkpage", 10, 20, nullptr, [](const QJsonObject& r) {
        Value page = field(r, "backlinkpage");
        // A missing or empty page falls back on the link target; if that is missing too, the row
        // shows "-".
        if (page == Value("-") || page == Value(""))
            page = field(r, "linktarget");
        if (page.isText())
            page = Value(withoutSlash(page.text()));
        // Each half of ext has its own "-" fallback, so a row without extL and with a sumL of "80"
        // reads "-/80".
        return Row{{"backlinkpage", page},
                   {"ext", Value(field(r, "extL").text() + u'/' + field(r, "sumL").text())},
                   {"tps", field(r, "sr")},
                   {"linktarget", field(r, "linktarget")}};
    });
}

void anchorTexts(const Context& c)
{
    rows(c, "anchortext", 3, 10, "percentage", [](const QJsonObject& r) {
        const QJsonValue a = r.value(QLatin1String("anchortext"));
        // Missing, null, false, empty, a single blank and the number 0 all count as no anchor
        // text, but the text "0" is kept.
        const bool none = !present(a) || (a.isString() && (a.toString().isEmpty() || a.toString() == u" "))
            || (a.isDouble() && a.toDouble() == 0);
        return Row{{"anchortext", none ? Value("n/a") : value(a)},
                   {"frequency", field(r, "frequency")},
                   {"percentage", field(r, "percentage")}};
    });
}

void linkedPages(const Context& c)
{
    const QString domain = c.record.domain();
    rows(c, "linkedpage", 3, 10, "percentage", [&domain](const QJsonObject& r) {
        Value page = field(r, "linkedpage");
        if (page.isText() && page != Value("-")) {
            // The slash must go first, so that "/" becomes empty and yields the bare domain.
            // "/shop/" becomes the domain followed by "/shop", and a page that does not start with
            // a slash gets no prefix.
            QString p = withoutSlash(page.text());
            if (p.isEmpty() || p == u" ")
                p = domain;
            else if (p.startsWith(u'/'))
                p = domain + p;
            page = Value(p);
        }
        return Row{{"linkedpage", page}, {"percentage", field(r, "percentage")}};
    });
}

void competitors(const Context& c)
{
    if (!c.record.value.isAbsent())
        return;
    Settings& s = c.data.settings();
    // The settings list takes either the domain names or a flag: false for an error document or no
    // document, true for a clean document whose first row has no domain. A comparison clone has
    // its own list, so the two sides do not overwrite each other.
    CompetitorList& list = c.record.comparisonClone ? s.competitors2 : s.competitors;
    if (c.doc.clean() && present(c.doc.row1Member("domain"))) {
        QStringList domains;
        const QJsonArray answer = c.doc.rows();
        const int n = rowLimit(c, 5, 10);
        for (int i = 0; i < n; ++i) {
            const QJsonObject r = answer.at(i).toObject();
            const Value domain = field(r, "domain");
            c.record.extra.rows.push_back(Row{{"domain", domain},
                                              {"competetive", field(r, "common_keywords")},
                                              {"other", field(r, "diff_keywords")}});
            // The row stays even when its domain is missing or empty, but such a domain is left
            // out of the settings list.
            if (domain.isText() && domain != Value("-") && !domain.text().isEmpty())
                domains << domain.text();
        }
        list = domains;
    } else if (c.doc.hasErrorMessage()) {
        list = false;
    } else {
        list = c.doc.exists();
    }
    // All three branches end here, so the call counts as answered even when it brought no rows.
    markLoaded(c.record);
}

template <const char* Key> void history(const Context& c)
{
    // Unlike the other list rules, an unusable answer is an error here and not a loaded zero. An
    // empty list is usable and loads with no rows.
    if (!(c.doc.clean() && present(c.doc.response()))) {
        c.record.err = true;
        return;
    }
    c.record.err = false;
    if (!c.record.value.isAbsent())
        return;
    std::vector<Row>& out = c.record.extra.rows;
    size_t number = 0;
    for (const QJsonValue element : c.doc.rows()) {
        const QJsonObject points = element.toObject();
        for (auto it = points.begin(); it != points.end(); ++it) {
            // number counts the points across all elements, not within one. With two rows already
            // stored, the first two points are skipped and the third is appended.
            if (++number <= out.size())
                continue; // a row that already exists stays as it is
            out.push_back(Row{{"date", Value(it.key())}, {QLatin1String(Key), value(it.value())}});
        }
    }
    markLoaded(c.record);
}

constexpr char kOrganic[] = "organic";
constexpr char kPaid[] = "paid";

// find takes the first match from the top, so a second entry with the same name would not be
// reached.
const Rule rules[] = {
    {"OrganicVisibility", visibility},
    {"PaidVisibility", visibility},
    {"OrganicRank", scalar<row1<kId>>},
    {"PaidRank", scalar<row1<kId>>},
    {"PaidPerformance", paidPerformance},
    {"OrganicSumKeywords", scalar<whole>},
    {"OrganicSumTop10Keywords", scalar<whole>},
    {"PaidSumKeywords", scalar<whole>},
    {"PaidSumTop1Keywords", scalar<whole>},
    {"OrganicVisibilityWorld", visibilityWorld},
    {"LinksRank", scalar<member<kRank>>},
    {"LinksSumBacklinks", scalar<row1<kBacklinks>>},
    {"LinksReferringDomains", scalar<row1<kDomainPopularity>>},
    {"LinksTPS", scalar<row1<kSr>>},
    {"LinksClassC", scalar<row1<kClassC>>},
    {"OrganicGetListRankingsDomain", rankings},
    {"LinksGetListBacklinks", backlinks},
    {"LinksAnchorText", anchorTexts},
    {"LinksLinkedPages", linkedPages},
    {"OrganicGetListCompetitors", competitors},
    {"VisibilityOrganicHistoric", history<kOrganic>},
    {"VisibilityPaidHistoric", history<kPaid>},
    {"Update", status},
    {"AppInternPutRegisterAppUser", registration},
    {"AppInternPutCheckAppUser", loginCheck},
    {"AppInternPutResetPassword", passwordReset},
    {"Winner", winnersLosers},
    {"Loser", winnersLosers},
};

} // namespace

// The match is exact and case-sensitive. The result points into the static table, so it stays
// valid and is not the caller's to free.
const Rule* find(const QString& call)
{
    for (const Rule& r : rules)
        if (call == QLatin1String(r.call))
            return &r;
    return nullptr;
}

} // namespace mod::interpreter_rules
