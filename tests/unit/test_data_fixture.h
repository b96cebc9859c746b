/*
 * Lets a test run the data service without a network or real time. A test sets up the settings,
 * loads a page, answers the recorded requests by name and advances the clock so the service can
 * act on them.
 */
#pragma once
// A fresh data service over a fake transport, a steppable clock and a fixed date.
#include "mod/app/config.h"
#include "mod/data/data.h"
#include "mod/data/transport.h"
#include "mod/app/settings.h"
#include "platform/core/calendar.h"
#include "platform/core/clock.h"
#include "platform/services/net.h"

#include <QUrl>
#include <QUrlQuery>
#include <memory>

struct DataFixture {
    static constexpr const char* Base = "https://api.test/v3/";
    static constexpr const char* Token = "0123456789abcdef0123456789abcdef01234567";

    mod::Settings settings;
    mod::Config config;
    platform::Clock clock;
    platform::Calendar calendar;
    platform::FakeHttpClient http;
    // Declared last, so it is destroyed before the settings, clock and client it was built with.
    std::unique_ptr<mod::Data> data;

    DataFixture()
    {
        config.apiHost = QStringLiteral("https://api.test");
        config.accessToken = QString::fromLatin1(Token);
        calendar.fix(QDate(2014, 3, 10));
        settings.url = settings.urlrequested = QStringLiteral("example.com");
        data = std::make_unique<mod::Data>(settings, config, clock, calendar, http);
        // No shell and no screens above the data service here.
        data->hooks.analysisReset = [] {};
    }

    // Turns on comparison with a second domain; the tests call it before load, so that requests go
    // out for both sides.
    void compare(const QString& second)
    {
        settings.comparison = true;
        settings.url2 = settings.url2requested = second;
    }

    mod::CallRecord& call(const char* name, bool clone = false)
    {
        // The record is dereferenced unchecked, so the name must be one the service knows.
        return *data->callRecord(QString::fromLatin1(name), clone);
    }

    QString url(size_t i) const { return http.sent().at(i).request.url.toString(QUrl::FullyEncoded); }
    // Needs at least one sent request, as the index is the count minus one.
    QString lastUrl() const { return url(http.sent().size() - 1); }

    // Answers the latest open request of a record, found by endpoint and domain.
    bool answer(const char* name, const QByteArray& body, bool clone = false, int status = 200)
    {
        const mod::CallRecord& record = call(name, clone);
        // Runs from the newest request down to index 0; the test comes before the decrement, so
        // the unsigned index ends the loop properly.
        for (size_t i = http.sent().size(); i-- > 0;) {
            const QUrl& u = http.sent()[i].request.url;
            const QUrlQuery query(u);
            // A request without a url parameter cannot be told apart by domain and matches either
            // side.
            const bool sameSide = !query.hasQueryItem(QStringLiteral("url"))
                || query.queryItemValue(QStringLiteral("url"), QUrl::FullyDecoded) == record.domain();
            // The "?" ends the endpoint, so a name that merely begins another's is not mistaken
            // for it.
            if (!http.sent()[i].finished && url(i).startsWith(record.url + u'?') && sameSide) {
                http.reply(i, body, status);
                return true;
            }
        }
        // Nothing open matched; a test can therefore call this every frame and act only when a
        // request was there.
        return false;
    }
};
