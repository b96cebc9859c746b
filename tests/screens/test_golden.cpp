// Golden display trees: each screen whose layout is fixed in points is driven to a state on
// the stepped clock and what it shows (platform::shownText) is compared with
// tests/golden/STATE_DEVICE.txt. A mismatch writes STATE_DEVICE.actual beside the file and
// prints a unified diff; QUILLON_REBASELINE=1 rewrites
// the files when a change is intended (review the diff before committing), and
// QUILLON_GOLDEN_SHOTS=DIR also writes DIR/STATE_DEVICE.png to look at.
#include "mod/flow/prompts.h"
#include "mod/flow/analysisstart.h"
#include "platform/automation/dump.h"
#include "platform/input/scrollview.h"
#include "screens/test_home_harness.h"
#include "screens/test_seo1_harness.h"
#include "screens/test_seo3_harness.h"
#include "views/overlays/privacypolicy.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

// The second domain differs in every figure, so a swapped column shows.
Answers otherAnswers()
{
    return {
        {"OrganicVisibility", R"({"response": {"visibility": 31000, "trend": {"trend": -1, "per": -4.5}}})"},
        {"OrganicVisibilityWorld", R"({"response": {"sum": 48}})"},
        {"OrganicSumKeywords", R"({"response": 12345678})"},
        {"OrganicSumTop10Keywords", R"({"response": 7})"},
        {"OrganicRank", R"({"response": [{"id": 4711, "domain": "other.org"}]})"},
        {"PaidVisibility", R"({"response": {"visibility": 250, "trend": {"trend": 1, "per": 80}}})"},
        {"PaidSumKeywords", R"({"response": 0})"},
        {"PaidSumTop1Keywords", R"({"response": 3})"},
        {"PaidRank", R"({"response": [{"id": 900, "domain": "other.org"}]})"},
        {"PaidPerformance", R"({"response": {"cpc": 0.4}})"},
        {"OrganicGetListCompetitors", R"({"response": [{"domain": "b.com", "common_keywords": 3, "diff_keywords": 1}]})"},
    };
}

views::PrivacyPolicy* policy(const HomeHarness& h)
{
    return dynamic_cast<views::PrivacyPolicy*>(h.sceneNamed(QStringLiteral("privacypolicy")));
}

// From home through the loading screen to the first analysis page, settled.
void analyse(HomeHarness& h, bool comparison)
{
    h.step(3000); // the title animation has ended
    if (comparison)
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"), QStringLiteral("other.org"));
    else
        mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
    h.step(300);
    answerCalls(h.app, h.shell, typicalAnswers(), otherAnswers());
    ASSERT_TRUE(h.stepUntil([&] { return QString(mod::pageName(h.ui().currentPage())) == QLatin1String("seo1"); }, 3000));
    h.step(2000); // the slide in
}

void nextPage(HomeHarness& h)
{
    h.ui().nextPage();
    h.step(2000);
}

void history(HomeHarness& h, bool comparison)
{
    analyse(h, comparison);
    nextPage(h);
    nextPage(h);
    answerCalls(h.app, h.shell, historyAnswers(), historyAnswers(8, [](int i) { return 60.0 + 3 * i; }));
    h.step(1000);
}

struct State {
    const char* name;
    bool policyAccepted;
    std::function<void(HomeHarness&)> drive;
};

const State states[] = {
    // The first start: the policy covers home at once, the title waits for the acceptance.
    {"home_firststart", false, [](HomeHarness& h) { h.step(3000); }},
    {"home", true, [](HomeHarness& h) { h.step(3000); }},
    {"loading", true,
     [](HomeHarness& h) {
         h.step(3000);
         mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
         h.step(1000);
     }},
    {"loading_offline", true,
     [](HomeHarness& h) {
         h.step(3000);
         mod::flow::startAnalysis(h.app, QStringLiteral("example.com"));
         h.step(300);
         h.failAll();
         h.step(1000);
     }},
    {"seo1", true, [](HomeHarness& h) { analyse(h, false); }},
    {"seo2", true,
     [](HomeHarness& h) {
         analyse(h, false);
         nextPage(h);
     }},
    {"seo1_comparison", true, [](HomeHarness& h) { analyse(h, true); }},
    {"seo2_comparison", true,
     [](HomeHarness& h) {
         analyse(h, true);
         nextPage(h);
     }},
    // SEO 3/4 once the histories have arrived: the second domain's is the shorter.
    {"seo3", true, [](HomeHarness& h) { history(h, false); }},
    {"seo3_comparison", true, [](HomeHarness& h) { history(h, true); }},
    {"seo3_landscape", true,
     [](HomeHarness& h) {
         history(h, false);
         h.shell.rt.events.sendOrientation(QStringLiteral("landscapeLeft"));
         h.step(500);
     }},
    {"privacypolicy_de", false,
     [](HomeHarness& h) {
         h.step(1000);
         policy(h)->switchLanguage(views::PolicyLanguage::German);
         h.step(1000);
     }},
    // Scrolled to the end: the accept button under the text.
    {"privacypolicy_end", false,
     [](HomeHarness& h) {
         h.step(1000);
         platform::ScrollView* sv = policy(h)->scroller();
         sv->scrollTo(sv->minScrollY());
         h.step(1000);
     }},
};

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A unified diff of the two texts (as `diff -u` prints it, with two lines of context), from a
// longest common subsequence of their lines.
std::string unifiedDiff(const QString& expected, const QString& actual, const QString& from, const QString& to)
{
    const QStringList a = expected.split('\n'), b = actual.split('\n');
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    struct Line { char mark; QString text; qsizetype from, to; }; // 0-based lines before each
    std::vector<Line> script;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j])
            script.push_back({' ', a[i], i, j}), ++i, ++j;
        else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1]))
            script.push_back({'-', a[i], i, j}), ++i;
        else
            script.push_back({'+', b[j], i, j}), ++j;
    }
    const qsizetype context = 2, total = qsizetype(script.size());
    std::vector<bool> show(script.size(), false);
    for (qsizetype k = 0; k < total; ++k)
        if (script[k].mark != ' ')
            for (qsizetype c = std::max<qsizetype>(0, k - context); c <= std::min<qsizetype>(total - 1, k + context); ++c)
                show[c] = true;
    std::string out = "--- " + from.toStdString() + "\n+++ " + to.toStdString() + "\n";
    for (qsizetype k = 0; k < total;) {
        if (!show[k]) {
            ++k;
            continue;
        }
        qsizetype end = k;
        while (end < total && show[end])
            ++end;
        qsizetype fromLines = 0, toLines = 0;
        for (qsizetype c = k; c < end; ++c) {
            fromLines += script[c].mark != '+';
            toLines += script[c].mark != '-';
        }
        out += "@@ -" + std::to_string(script[k].from + (fromLines ? 1 : 0)) + ',' + std::to_string(fromLines) + " +"
             + std::to_string(script[k].to + (toLines ? 1 : 0)) + ',' + std::to_string(toLines) + " @@\n";
        for (; k < end; ++k)
            out += std::string(1, script[k].mark) + script[k].text.toStdString() + '\n';
    }
    return out;
}

} // namespace

TEST(Golden, ShownDisplayTreesMatchTheirFiles)
{
    const QString dir = QDir::cleanPath(QStringLiteral(QUILLON_TEST_DATA "/../golden")) + '/';
    const bool rebaseline = qEnvironmentVariableIsSet("QUILLON_REBASELINE");
    const QString shots = qEnvironmentVariable("QUILLON_GOLDEN_SHOTS");
    for (const char* device : {"iphone5", "android-xxhdpi"}) {
        for (const State& s : states) {
            const QString name = QLatin1String(s.name) + '_' + QLatin1String(device);
            SCOPED_TRACE(name.toStdString());
            HomeHarness h(QLatin1String(device), [&](mod::Settings& st) { st.confirmedPrivacyPolicy = s.policyAccepted; });
            s.drive(h);
            const QString actual = platform::shownText(h.shell.rt);
            if (!shots.isEmpty())
                h.shell.rt.stage->shot(QDir(shots).filePath(name + ".png"));
            const QString path = dir + name + ".txt";
            if (rebaseline) {
                QFile out(path);
                ASSERT_TRUE(out.open(QIODevice::WriteOnly)) << path.toStdString();
                out.write(actual.toUtf8());
                continue;
            }
            const QString expected = readText(path);
            if (expected.isEmpty()) {
                ADD_FAILURE() << path.toStdString() << " is missing: run with QUILLON_REBASELINE=1";
                continue;
            }
            // The tree as it is now stands beside the file while they differ, to compare or take.
            const QString actualPath = dir + name + ".actual";
            QFile::remove(actualPath);
            if (expected == actual)
                continue;
            QFile out(actualPath);
            if (out.open(QIODevice::WriteOnly))
                out.write(actual.toUtf8());
            ADD_FAILURE() << path.toStdString() << " differs; the shown tree is in " << actualPath.toStdString() << ":\n"
                          << unifiedDiff(expected, actual, path, actualPath);
        }
    }
}
