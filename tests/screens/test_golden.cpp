// Golden display trees: each screen whose layout is fixed in points is driven to a state on
// the stepped clock and what it shows (platform::shownText) is compared with
// tests/golden/STATE_DEVICE.txt. A mismatch prints a line diff; QUILLON_REBASELINE=1 rewrites
// the files when a change is intended (review the diff before committing), and
// QUILLON_GOLDEN_SHOTS=DIR also writes DIR/STATE_DEVICE.png to look at.
#include "platform/automation/dump.h"
#include "screens/golden_states.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace {

using golden::State;

QString readText(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// The lines that differ, "-" expected and "+" actual, with two lines of context around each
// change, from a longest common subsequence of the two.
std::string lineDiff(const QString& expected, const QString& actual)
{
    const QStringList a = expected.split('\n'), b = actual.split('\n');
    const qsizetype n = a.size(), m = b.size();
    std::vector<std::vector<int>> common(n + 1, std::vector<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = a[i] == b[j] ? common[i + 1][j + 1] + 1 : std::max(common[i + 1][j], common[i][j + 1]);
    struct Line { char mark; QString text; qsizetype line; };
    std::vector<Line> script;
    qsizetype i = 0, j = 0;
    while (i < n || j < m) {
        if (i < n && j < m && a[i] == b[j])
            script.push_back({' ', a[i++], j++});
        else if (i < n && (j == m || common[i + 1][j] >= common[i][j + 1]))
            script.push_back({'-', a[i++], j});
        else
            script.push_back({'+', b[j], j}), ++j;
    }
    const qsizetype context = 2;
    std::vector<bool> show(script.size(), false);
    for (qsizetype k = 0; k < qsizetype(script.size()); ++k)
        if (script[k].mark != ' ')
            for (qsizetype c = std::max<qsizetype>(0, k - context); c <= std::min<qsizetype>(script.size() - 1, k + context); ++c)
                show[c] = true;
    std::string out;
    for (qsizetype k = 0; k < qsizetype(script.size()); ++k) {
        if (!show[k])
            continue;
        if (k == 0 || !show[k - 1])
            out += "@@ line " + std::to_string(script[k].line + 1) + " of the actual\n";
        out += std::string(1, script[k].mark) + ' ' + script[k].text.toStdString() + '\n';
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
        for (const State& s : golden::states()) {
            if (!s.golden)
                continue;
            const QString name = QLatin1String(s.name) + '_' + QLatin1String(device);
            SCOPED_TRACE(name.toStdString());
            AccountsHarness h(QLatin1String(device), [&](mod::Settings& st) { st.confirmedPrivacyPolicy = s.policyAccepted; });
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
            EXPECT_TRUE(expected == actual) << path.toStdString() << " differs (- expected, + actual):\n"
                                            << lineDiff(expected, actual);
        }
    }
}
