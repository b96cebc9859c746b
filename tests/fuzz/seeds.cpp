// Writes the seed inputs that only running code can make, into DIR/NAME/ for each fuzz
// target NAME: the stand-in's answers to every call (normal, empty and as an error), the
// settings, favourites and kept analyses files as the app saves them, and typed texts of
// every kind the start screen meets. scripts/fuzz.sh adds the golden answers of tests/data/prepare.
#include "answers.h"
#include "catalogue.h"

#include "mod/app/config.h"
#include "mod/data/catalogue.h"
#include "mod/format/persistence.h"
#include "mod/data/kept.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <cstdio>

namespace {

void write(const QString& dir, const QString& name, const QByteArray& bytes)
{
    QDir().mkpath(dir);
    QFile f(dir + u'/' + name);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "seeds: cannot write %s\n", qPrintable(f.fileName()));
        std::exit(1);
    }
}

// A well-formed value of each query key the app sends.
std::string valueOf(std::string_view key)
{
    static const std::map<std::string_view, std::string> values = {
        {"url", "example.com"},
        {"countrycode", "US"},
        {"currency", "USD"},
        {"date_from", "20131125"},
        {"date_to", "20140317"},
        {"year_month", "201403"},
        {"position_from", "1"},
        {"position_to", "10"},
        {"app_id", "1"},
        {"competitors", "a.com,b.com"},
        {"limit", "25"},
        {"email", "user@example.com"},
        {"password", "5f4dcc3b5aa765d61d8327deb882cf99"},
    };
    const auto it = values.find(key);
    return it == values.end() ? "x" : it->second;
}

void interpreterSeeds(const QString& dir)
{
    for (const standin::Endpoint& e : standin::Catalogue::endpoints()) {
        const mod::CallEntry* call = mod::callForEndpoint(QString::fromLatin1(e.name.data(), qsizetype(e.name.size())));
        if (!call)
            continue;
        standin::Query query;
        for (std::string_view key : standin::Catalogue::keys(e.params))
            query[std::string(key)] = valueOf(key);
        const auto response = standin::Answers::response(e, query, {"1.2.0", false});
        if (!response)
            continue; // the account calls: their golden answers are in tests/data/prepare
        const QString name = QString::fromLatin1(call->name);
        const struct {
            const char* what;
            nlohmann::json body;
        } bodies[] = {
            {"full", {{"response", *response}}},
            {"empty", {{"response", standin::Answers::emptyResponse(e)}}},
            {"error", {{"error_message", "Something went wrong"}, {"response", *response}}},
        };
        for (const auto& b : bodies)
            for (const char* setup : {"0", "3"})
                write(dir, QStringLiteral("standin-%1-%2-%3").arg(name, b.what, setup),
                      name.toLatin1() + ' ' + setup + '\n' + QByteArray::fromStdString(b.body.dump()));
    }
}

void persistenceSeeds(const QString& dir)
{
    QTemporaryDir tmp;
    platform::Storage storage(tmp.filePath("documents"), tmp.filePath("tmp"));
    const mod::Config config = mod::Config::fromBuild();
    mod::Settings s;
    mod::Persistence files(s, config, storage);
    auto saveBoth = [&](const QString& tag) {
        files.saveSettings();
        write(dir, "settings-" + tag, 's' + *platform::Storage::readFile(files.settingsPath()));
        QJsonObject record = *files.loadSettings();
        write(dir, "record-" + tag, 'j' + QJsonDocument(record).toJson(QJsonDocument::Compact));
    };
    saveBoth("first-start");
    s.usermail = "user@example.com";
    s.registered = s.confirmedPrivacyPolicy = s.alreadyRated = true;
    s.alreadyRatedCount = 7;
    s.countrycode = "DE";
    s.mykey = "k\u00e9y";
    s.mysecret = "s\"ecret\\";
    s.appVersionDismissed = "1.3.0";
    s.appVersionDismissedForced = true;
    saveBoth("registered");
    write(dir, "record-every-kind",
          R"(j{"registered":"yes","alreadyRatedCount":2.5,"competitors":["a.com",3],"competitors2":true,)"
          R"("error_message":null,"url":"x.com","countrycode":null,"pending":1,"showmem":true})");

    files.saveFavourites();
    write(dir, "favourites-default", 'f' + *platform::Storage::readFile(files.favouritesPath()));
    files.saveFavourites(QStringList{"example.com", "m\u00fcnchen.de", "a.co.uk"});
    write(dir, "favourites-three", 'f' + *platform::Storage::readFile(files.favouritesPath()));
    write(dir, "favourites-mixed", R"(f["a.com",null,7,{"b":1},["c.com"],"a.com"])");
}

void keptSeeds(const QString& dir)
{
    QTemporaryDir tmp;
    mod::KeptAnalyses kept(tmp.filePath(mod::KeptAnalyses::kFile));
    mod::KeptCall visibility{"OrganicVisibility", false, false, platform::Value(12.5), {}};
    visibility.extra.fields["trend"] = platform::Value("up");
    mod::KeptCall rankings{"OrganicGetListRankingsDomain", true, false, platform::Value(1), {}};
    rankings.extra.rows.push_back({{"keyword", platform::Value("shoes")}, {"position", platform::Value(3)}});
    rankings.extra.rows.push_back({{"keyword", platform::Value("-")}, {"position", platform::Value(true)}});
    const mod::KeptCall failed{"LinksRank", false, true, platform::Value(), {}};
    const QDateTime at = QDateTime::fromMSecsSinceEpoch(1394445600000);
    kept.keep({"single US example.com", at, {{"seo", {at, {visibility, failed}}}}});
    write(dir, "one", *platform::Storage::readFile(kept.path()));
    kept.keep({"comparison DE a.com b.org",
               at.addDays(3),
               {{"seo", {at, {visibility}}}, {"seo4", {at.addSecs(9), {rankings}}}}});
    write(dir, "two", *platform::Storage::readFile(kept.path()));
}

void inputSeeds(const QString& dir)
{
    const char* texts[] = {
        "example.com",
        "http://www.example.com/",
        "https://www.example.com/path?q=1",
        "HTTPS://User:Pass@Example.COM:8080/x",
        "www.ab",
        "../../etc/passwd",
        " a.b.c.co.uk ",
        "m\u00fcnchen.de",
        "a+b.com\nc&d.com",
        "example.com\nwww.example.com",
        "x.com\nhttp://",
        "mailto:me@example.com",
        "logout",
        "%41.com\n%2e%2e.de",
    };
    int i = 0;
    for (const char* t : texts)
        write(dir, QStringLiteral("typed-%1").arg(++i, 2, 10, QLatin1Char('0')), QByteArray(t));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: quillon-fuzz-seeds DIR\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    interpreterSeeds(dir + "/interpreter");
    persistenceSeeds(dir + "/persistence");
    inputSeeds(dir + "/input");
    keptSeeds(dir + "/kept");
    return 0;
}
