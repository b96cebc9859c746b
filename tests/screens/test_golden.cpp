// Golden display trees: each screen whose layout is fixed in points is driven to a state on
// the stepped clock and what it shows (platform::shownText) is compared with
// tests/golden/STATE_DEVICE.txt. A mismatch writes STATE_DEVICE.actual beside the file and
// prints a unified diff; QUILLON_REBASELINE=1 rewrites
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
    struct Line {
        char mark;
        QString text;
        qsizetype from, to;
    }; // 0-based lines before each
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
            for (qsizetype c = std::max<qsizetype>(0, k - context); c <= std::min<qsizetype>(total - 1, k + context);
                 ++c)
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
        for (const State& s : golden::states()) {
            if (!s.golden)
                continue;
            const QString name = QLatin1String(s.name) + '_' + QLatin1String(device);
            SCOPED_TRACE(name.toStdString());
            AccountsHarness h(QLatin1String(device),
                              [&](mod::Settings& st) { st.confirmedPrivacyPolicy = s.policyAccepted; });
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
            ADD_FAILURE() << path.toStdString() << " differs; the shown tree is in " << actualPath.toStdString()
                          << ":\n"
                          << unifiedDiff(expected, actual, path, actualPath);
        }
    }
}
