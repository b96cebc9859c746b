// Interpretation cost of the two biggest answers: a 25-row backlink list and a 26-week history.
#include "../tests/unit/test_data_fixture.h"
#include "mod/data/interpreter.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <benchmark/benchmark.h>

namespace {

// Interprets the answer into an emptied record on every iteration, as rows are taken only once.
void run(benchmark::State& state, const char* call, const QByteArray& body)
{
    DataFixture f;
    f.settings.registered = true;
    // This reference is held across the whole loop, so the record is emptied in place and read
    // again after the last iteration.
    mod::CallRecord& record = f.call(call);
    platform::HttpResponse answer;
    // prepare() is handed only the answer, not the record, so the answer's URL is built on the
    // record's own.
    answer.url = QUrl(record.url + "?access_token=T&url=example.com");
    answer.body = body;
    for (auto _ : state) {
        // The reset lies inside the timed loop, so its cost is part of the result.
        record.reset();
        f.data->interpreter().prepare(answer);
        benchmark::DoNotOptimize(record.extra.rows.data());
    }
    // Looks at the rows the last iteration left. The bodies carry 25 and 26 entries, so fewer than
    // 20 rows means the loop timed something other than a full interpretation.
    if (record.extra.rows.size() < 20)
        state.SkipWithError("the answer was not interpreted");
}

QByteArray backlinks()
{
    QJsonArray rows;
    for (int i = 0; i < 25; ++i) {
        rows.append(
            QJsonObject{{"backlinkpage", QString("http://blog%1.example.org/2014/03/a-long-article-title/").arg(i)},
                        {"linktarget", "http://example.com/shop/"},
                        {"extL", 12 + i},
                        {"sumL", 40 + i},
                        {"sr", i % 7}});
    }
    return QJsonDocument(QJsonObject{{"response", rows}}).toJson(QJsonDocument::Compact);
}

QByteArray history()
{
    // Each point is an object whose key is the date itself: the first is 2013-09-02 with 1.25, the
    // last, 175 days later, 2014-02-24 with 2.1875.
    QJsonArray points;
    const QDate start(2013, 9, 2);
    for (int i = 0; i < 26; ++i)
        points.append(QJsonObject{{start.addDays(7 * i).toString("yyyy-MM-dd"), 1.25 + i * 0.0375}});
    return QJsonDocument(QJsonObject{{"response", points}}).toJson(QJsonDocument::Compact);
}

void PrepareBacklinks25(benchmark::State& state)
{
    run(state, "LinksGetListBacklinks", backlinks());
}

void PrepareHistory26(benchmark::State& state)
{
    run(state, "VisibilityOrganicHistoric", history());
}

} // namespace

BENCHMARK(PrepareBacklinks25)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
BENCHMARK(PrepareHistory26)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
