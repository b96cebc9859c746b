#include "mod/data/interpreter.h"

#include "mod/data/interpreter_rules.h"
#include "mod/app/config.h"
#include "mod/data/data.h"
#include "mod/data/catalogue.h"
#include "mod/app/settings.h"

#include <QJsonDocument>
#include <QUrl>
#include <QUrlQuery>
#include <cstdio>

namespace mod {

Interpreter::Interpreter(Data& data)
    : m_data(data)
{
}

QString Interpreter::endpointName(const QString& requestUrl) const
{
    // Compare in the normalised form a URL takes once parsed, so the host's spelling in the
    // build setting does not matter.
    const QString base = QUrl(m_data.config().apiBase()).toString(QUrl::FullyEncoded);
    if (!requestUrl.startsWith(base))
        return QString();
    const QString rest = requestUrl.mid(base.size());
    const int json = rest.indexOf(QLatin1String(".json"));
    return json < 0 ? rest : rest.left(json);
}

namespace {

// The value of one parameter of the request, decoded, or nothing.
std::optional<QString> parameter(const QUrlQuery& query, const QString& key)
{
    if (!query.hasQueryItem(key))
        return std::nullopt;
    return query.queryItemValue(key, QUrl::FullyDecoded);
}

// An answer to a request of an earlier analysis (another domain or country) would show
// that analysis's figures under the current domain, so it is not taken.
bool isCurrent(const CallRecord& record, const std::optional<QString>& url, const std::optional<QString>& country,
               const Settings& s)
{
    if (url && *url != record.domain())
        return false;
    const QString wanted = record.page == u"winnerloser" ? s.countrycode : s.countrycodeRequested;
    return !country || *country == wanted;
}

} // namespace

void Interpreter::prepare(const platform::HttpResponse& completion)
{
    Settings& s = m_data.settings();
    const QString requestUrl = completion.url.toString(QUrl::FullyEncoded);
    const QString endpoint = endpointName(requestUrl);

    answer::Document doc;
    if (!completion.body.isEmpty()) {
        QJsonParseError e;
        const QJsonDocument json = QJsonDocument::fromJson(completion.body, &e);
        if (e.error == QJsonParseError::NoError && json.isObject())
            doc.root = json.object();
    }

    if (s.showRawCallResponse) {
        const QString line = QStringLiteral("# ") + endpoint + QString::fromUtf8(completion.body);
        if (m_data.hooks.print) {
            m_data.hooks.print(line);
        } else {
            std::fputs(line.toUtf8().constData(), stdout);
            std::fputc('\n', stdout);
            std::fflush(stdout);
        }
    }

    const CallEntry* call = callForEndpoint(endpoint);
    const interpreter_rules::Rule* rule = call ? interpreter_rules::find(QLatin1String(call->name)) : nullptr;
    if (!rule)
        return;

    // The answer belongs to the clone when its "url" parameter is the second domain. The
    // whole parameter is compared, so a second domain that is a prefix of the first
    // (example.co beside example.com) does not capture the first domain's answers; when
    // both domains are the same, the one answer serves both records.
    const QUrlQuery query(completion.url);
    const auto url = parameter(query, QStringLiteral("url"));
    const auto country = parameter(query, QStringLiteral("countrycode"));
    bool toPrimary = true;
    bool toClone = false;
    if (s.comparison && url && *url == s.url2) {
        toClone = true;
        toPrimary = *url == s.urlrequested;
    }
    CallRecord* primary = m_data.callRecord(QLatin1String(call->name), false);
    CallRecord* clone = m_data.callRecord(QLatin1String(call->name), true);
    if (toClone && !clone)
        toPrimary = true; // calls without a clone answer for the first domain only
    if (toPrimary && primary && isCurrent(*primary, url, country, s))
        rule->apply(interpreter_rules::Context{m_data, *primary, doc});
    if (toClone && clone && isCurrent(*clone, url, country, s))
        rule->apply(interpreter_rules::Context{m_data, *clone, doc});
}

} // namespace mod
