// The interpreter over every call. An input is a header line "CALL SETUP" and the answer
// body after it: CALL names a catalogue call (another text picks one by its hash), SETUP the
// state the answer meets, as the bits of the golden answer cases in tests/unit/
// test_interpreter.cpp plus two of its own. The request goes out through the real record
// and transport, so the answer carries the URL the app formed. Besides the sanitizers, it
// stops when an answer changes a record it was not meant for, or when an answer to an
// earlier analysis is taken.
#include "fuzz_check.h"

#include "mod/data/catalogue.h"
#include "mod/format/format.h"
#include "mod/data/interpreter.h"
#include "unit/test_data_fixture.h"

#include <QByteArray>
#include <functional>
#include <string_view>

namespace {

enum Setup : unsigned {
    Registered = 1,  // a logged-in user: longer lists
    Clone = 2,       // a comparison; the answer is for the second domain
    Loaded = 4,      // the record already holds a value
    Failed = 8,      // the last answer was an error
    SameDomain = 16, // a comparison of one domain with itself: one answer serves both sides
    Stale = 32,      // the country changed after the request: the answer is an earlier analysis's
};

struct Snapshot {
    platform::Value value;
    bool err;
    size_t fields;
    size_t rows;

    explicit Snapshot(const mod::CallRecord& r)
        : value(r.value)
        , err(r.err)
        , fields(r.extra.fields.size())
        , rows(r.extra.rows.size())
    {
    }
    bool operator==(const Snapshot& o) const
    {
        return value == o.value && err == o.err && fields == o.fields && rows == o.rows;
    }
};

// What the pages do with the values a record holds.
void readLikeThePages(const mod::CallRecord& r)
{
    using namespace mod::format;
    auto show = [](const platform::Value& v) {
        for (const char* format : {"thousands", "thousandsK", "thousandsB", ""})
            (void)toFormat(QString::fromLatin1(format), v).text();
        (void)fixedDecimals(v, 2);
        (void)oneDecimal(v);
        (void)trendPercent(v);
        (void)shortened(v);
        (void)versionNumber(v);
    };
    (void)r.get();
    (void)r.get(QStringLiteral("thousandsK"));
    show(r.value);
    for (const auto& [key, v] : r.extra.fields) {
        show(v);
        (void)r.extraValue(key);
    }
    for (size_t i = 0; i < r.extra.rows.size(); ++i)
        for (const auto& [key, v] : r.extra.rows[i]) {
            show(v);
            (void)r.extraValue(int(i + 1), key);
        }
}

const bool quietHooks = [] {
    platform::setUnfilledHookHandler([](const char* name) {
        std::fprintf(stderr, "hook %s called while unfilled\n", name);
        std::abort();
    });
    return true;
}();

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* bytes, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char*>(bytes), qsizetype(size));
    const qsizetype eol = input.indexOf('\n');
    const QByteArray header = eol < 0 ? input : input.left(eol);
    const QByteArray body = eol < 0 ? QByteArray() : input.mid(eol + 1);
    const QList<QByteArray> words = header.split(' ');
    const auto calls = mod::callCatalogue();
    const mod::CallEntry* entry = nullptr;
    for (const mod::CallEntry& e : calls)
        if (words.value(0) == e.name)
            entry = &e;
    if (!entry)
        entry = &calls[std::hash<std::string_view>{}(std::string_view(header.constData(), size_t(header.size())))
                       % calls.size()];
    const unsigned setup = words.value(1).toUInt();

    DataFixture f;
    f.settings.registered = setup & Registered;
    if (setup & (Clone | SameDomain))
        f.compare(setup & SameDomain ? QStringLiteral("example.com") : QStringLiteral("other.org"));
    f.settings.competitors = f.settings.competitors2 = QStringList{QStringLiteral("rival.com")};
    f.data->hooks.statusArrived = [](const QString&, bool) {};

    const QString name = QString::fromLatin1(entry->name);
    mod::CallRecord* record = f.data->callRecord(name, setup & Clone);
    if (!record)
        record = f.data->callRecord(name, false);
    mod::CallRecord* twin = f.data->callRecord(name, !record->comparisonClone);
    if (setup & Loaded)
        record->value = platform::Value(123);
    if (setup & Failed)
        record->err = true;

    record->request();
    FUZZ_CHECK(f.http.sent().size() == 1, "a record sends one request");
    // Only calls that name a domain or a country can tell an earlier analysis's answer.
    const std::string_view set(entry->params);
    const bool stale = (setup & Stale) && set != "update" && set != "email" && set != "emailpass";
    if (stale) {
        f.settings.countrycode = f.settings.countrycodeRequested = QStringLiteral("DE");
        if (set == "urlonly")
            f.settings.urlrequested = f.settings.url2requested = QStringLiteral("later.com");
    }

    std::vector<Snapshot> before;
    for (const auto& r : f.data->calls())
        before.emplace_back(*r);
    f.http.reply(0, body);

    for (size_t i = 0; i < f.data->calls().size(); ++i) {
        const mod::CallRecord& r = *f.data->calls()[i];
        const bool meant = (&r == record || ((setup & SameDomain) && &r == twin)) && !stale;
        FUZZ_CHECK(meant || Snapshot(r) == before[i],
                   "an answer changes only the records it was asked for, and only while their analysis lasts");
        readLikeThePages(r);
    }
    return 0;
}
