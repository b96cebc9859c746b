#include "mod/data/callrecord.h"

#include "mod/data/data.h"
#include "mod/format/format.h"
#include "mod/data/pagerecord.h"
#include "mod/data/transport.h"
#include "mod/app/settings.h"

#include "platform/core/calendar.h"
#include "platform/core/clock.h"
#include "platform/services/crypto.h"

#include <algorithm>

namespace mod {

namespace {

// The local date a number of seconds away from now, as eight digits. Counting seconds
// rather than days moves the date across a daylight-saving change near midnight.
QString eightDigits(const QDateTime& now, qint64 seconds)
{
    return now.addSecs(seconds).date().toString(QStringLiteral("yyyyMMdd"));
}

// The query parameters of a parameter set, in their order.
Params parameterSet(const QString& set, const QString& d, const QString& c, const Settings& s, const QDateTime& now)
{
    if (set == u"default")
        return {{"url", d}, {"countrycode", c}};
    if (set == u"urlonly")
        return {{"url", d}};
    if (set == u"countryWL")
        return {{"countrycode", c}};
    if (set == u"currency")
        return {{"url", d}, {"countrycode", c}, {"currency", "USD"}};
    if (set == u"history") {
        const qint64 back = s.registered ? 16934400 : 9072000; // 196 or 105 days
        return {{"url", d},
                {"date_from", eightDigits(now, -back)},
                {"date_to", eightDigits(now, 604800)},
                {"countrycode", c}};
    }
    if (set == u"top1" || set == u"top10") {
        return {{"url", d},
                {"countrycode", c},
                {"year_month", now.date().toString(QStringLiteral("yyyyMM"))},
                {"position_from", "1"},
                {"position_to", set == u"top1" ? "1" : "10"}};
    }
    if (set == u"update")
        return {{"app_id", "1"}};
    if (set == u"email")
        return {{"email", s.usermail}};
    if (set == u"emailpass") {
        return {{"email", s.usermail}, {"password", platform::crypto::md5Hex(s.userpass.toUtf8())}};
    }
    return {};
}

} // namespace

CallRecord::CallRecord(Data& data, const CallArgs& args)
    : name(args.name)
    , url(args.url)
    , method(args.method)
    , params(args.params)
    , page(args.page)
    , fixed(args.fixed)
    , limit(args.limit)
    , comparisonClone(args.comparisonClone)
    , m_data(data)
{
}

void CallRecord::reset()
{
    endAttempts();
    value = Value();
    err = false;
    lastRequest = 0;
    attempts = 0;
    timeOut = false;
    extra = Extra();
}

QString CallRecord::domain() const
{
    const Settings& s = m_data.settings();
    return comparisonClone ? s.url2requested : s.urlrequested;
}

void CallRecord::request()
{
    Settings& s = m_data.settings();
    if (comparisonClone && !s.comparison)
        return;

    const QString c = page == u"winnerloser" ? s.countrycode : s.countrycodeRequested;
    const QString d = domain();
    Params p;
    bool send = true;
    if (name == u"LinksRank") {
        // The competitor list decides: a list is sent, a bare true means "no competitors"
        // (rank 0), anything else cannot be asked and stays unloaded so the loader retries.
        const CompetitorList& list = comparisonClone ? s.competitors2 : s.competitors;
        send = false;
        if (const auto* domains = std::get_if<QStringList>(&list); domains && !domains->isEmpty()) {
            p = {{"url", d}, {"countrycode", c}, {"competitors", domains->join(u',')}};
            send = true;
        } else if (const bool* flag = std::get_if<bool>(&list); flag && *flag) {
            value = Value(0);
            err = false;
        } else {
            value = Value("-");
            err = false;
        }
    } else {
        p = parameterSet(params, d, c, s, m_data.calendar().now());
    }

    // A call about a domain asks nothing while there is none.
    for (const auto& [key, v] : p)
        if (key == u"url" && v.isEmpty())
            send = false;

    // A repeat leaves the attempts before it open: a server slower than the silence limit
    // still answers one of them. Never more stay open than a call is asked in all.
    Transport& transport = m_data.transport();
    forgetEnded();
    while (m_attempts.size() >= size_t(PageRecord::attemptLimit())) {
        transport.abort(m_attempts.front());
        m_attempts.erase(m_attempts.begin());
    }
    if (send) {
        if (limit) {
            if (*limit < 10)
                limit = 10;
            p.emplace_back(QStringLiteral("limit"), QString::number(*limit));
        }
        // The page's time-out ends every attempt; the client's own is only a backstop for
        // an attempt nobody watches, such as one of a page asked again after its time-out.
        const RequestPurpose purpose{page, page + u'/' + name, int(PageRecord::pageLimit(s.comparison))};
        RequestEvents events;
        events.sent = [this] { lastRequest = m_data.clock().now(); };
        events.ended = [this] { attemptEnded(); };
        m_attempts.push_back(transport.makeRequest(url, method, p, purpose, std::move(events)));
    } else {
        lastRequest = m_data.clock().now();
    }
    ++attempts;
}

void CallRecord::forgetEnded()
{
    const Transport& transport = m_data.transport();
    std::erase_if(m_attempts, [&](platform::RequestId id) { return !transport.open(id); });
}

void CallRecord::attemptEnded()
{
    forgetEnded();
    // The first answer counts; the others could only repeat it, and hold connections.
    if (loaded() && !error())
        endAttempts();
}

void CallRecord::endAttempts()
{
    Transport& transport = m_data.transport();
    const Transport::Hold hold(transport);
    std::vector<platform::RequestId> open;
    open.swap(m_attempts);
    for (const platform::RequestId id : open)
        transport.abort(id);
}

int CallRecord::openAttempts() const
{
    const Transport& transport = m_data.transport();
    return int(std::count_if(m_attempts.begin(), m_attempts.end(),
                             [&](platform::RequestId id) { return transport.open(id); }));
}

bool CallRecord::waiting() const
{
    const Transport& transport = m_data.transport();
    return std::any_of(m_attempts.begin(), m_attempts.end(),
                       [&](platform::RequestId id) { return transport.waiting(id); });
}

void CallRecord::skipError()
{
    value = Value(0);
    err = false;
}

QString CallRecord::get(const QString& format) const
{
    if (err)
        return QStringLiteral("-");
    if (value.readsAsNumber())
        return format::toFormat(format, value).text();
    if (value.isAbsent())
        return m_data.hasError(page) ? QStringLiteral("-") : QString();
    return QStringLiteral("-");
}

namespace {
bool isSet(const Value& v)
{
    return !v.isAbsent() && !(v.isFlag() && !v.flag());
}
} // namespace

Value CallRecord::extraValue(int index, const QString& key, const Value& def) const
{
    if (index < 1 || size_t(index) > extra.rows.size())
        return def;
    const Row& row = extra.rows[size_t(index) - 1];
    const auto it = row.find(key);
    return it != row.end() && isSet(it->second) ? it->second : def;
}

Value CallRecord::extraValue(const QString& key, const Value& def) const
{
    const auto it = extra.fields.find(key);
    return it != extra.fields.end() && isSet(it->second) ? it->second : def;
}

CallRecord& CallRecord::clone() const
{
    CallArgs args{name, url, method, params, page, fixed, limit, true};
    return m_data.create(args);
}

} // namespace mod
