// Start-up as a whole process, from the spawn to the first frame on the window, beside a bare
// Qt Widgets window of the same size to its first paint, in the same run. The app starts as
// a returning user (its settings file holds an accepted policy) on Qt's offscreen platform,
// with its window shown, and marks its first paint on standard output when
// QUILLON_MARK_FIRST_PAINT is set; the bare window always does. Each process is killed once
// it has painted, so its ending is not counted. Compare BM_StartToFirstPaint/1 (the app)
// with /0 (the bare window), or read BM_StartToFirstPaintInTurn's ratio.
#include "mod/app/config.h"
#include "mod/format/persistence.h"
#include "mod/app/settings.h"
#include "platform/services/storage.h"

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <csignal>
#include <cstring>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

// A returning user's documents: the settings file as the app saves it after the policy
// was accepted.
void writeReturningUser(const QString& dataDir)
{
    const QDir dir(dataDir);
    const QString documents = dir.filePath(QStringLiteral("documents"));
    const QString temporary = dir.filePath(QStringLiteral("tmp"));
    QDir().mkpath(documents);
    QDir().mkpath(temporary);
    mod::Settings settings;
    settings.confirmedPrivacyPolicy = true;
    const mod::Config config = mod::Config::fromBuild();
    platform::Storage storage(documents, temporary);
    mod::Persistence(settings, config, storage).saveSettings();
}

// Spawns the program and waits for the line "painted" on its standard output; the seconds
// that took, or a negative figure when it ended without painting.
double secondsToFirstPaint(const std::vector<std::string>& argv, const std::vector<std::string>& extraEnv = {})
{
    int out[2];
    if (pipe(out) != 0)
        return -1;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    std::vector<char*> args;
    for (const std::string& a : argv)
        args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);

    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    std::vector<char*> env;
    for (const std::string& e : extraEnv)
        env.push_back(const_cast<char*>(e.c_str()));
    for (char** e = environ; *e; ++e)
        env.push_back(*e);
    env.push_back(nullptr);
    const int spawned = posix_spawn(&pid, args[0], &actions, nullptr, args.data(), env.data());
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    double seconds = -1;
    if (spawned == 0) {
        std::string seen;
        char buf[256];
        ssize_t n;
        while ((n = read(out[0], buf, sizeof buf)) > 0) {
            seen.append(buf, size_t(n));
            if (seen.find("painted\n") != std::string::npos) {
                seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
                break;
            }
        }
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
    }
    close(out[0]);
    return seconds;
}

std::vector<std::string> bareWindow()
{
    return {QUILLON_BARE_WINDOW, "640", "1136"};
}

// Nothing answers on the discard port, so the update check stays open and quiet.
std::vector<std::string> app(const QTemporaryDir& data)
{
    return {QUILLON_APP,
            "--device",
            "iphone5",
            "--data-dir",
            data.path().toStdString(),
            "--api",
            "https://127.0.0.1:9",
            "--icon-host",
            "https://127.0.0.1:9"};
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Arg: 0 the bare window, 1 the app; both on iphone5's 640 x 1136 pixels.
void BM_StartToFirstPaint(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLON_MARK_FIRST_PAINT", "1");
    QTemporaryDir data;
    writeReturningUser(data.path());
    const std::vector<std::string> argv = state.range(0) == 0 ? bareWindow() : app(data);
    state.SetLabel(state.range(0) == 0 ? "bare Qt window" : "app, returning user");
    for (auto _ : state) {
        const double s = secondsToFirstPaint(argv);
        if (s < 0) {
            state.SkipWithError("the process ended without painting");
            break;
        }
        state.SetIterationTime(s);
    }
}
BENCHMARK(BM_StartToFirstPaint)->Arg(0)->Arg(1)->UseManualTime()->Iterations(20)->Unit(benchmark::kMillisecond);

// The two in turn, a bare window and then the app at each iteration, so that both meet the
// machine in the same state: its speed here drifts by a quarter within seconds, which the
// runs above, one after the other, take for a difference between the two. The time is the
// app's; the counters are the medians of both and their ratio.
void BM_StartToFirstPaintInTurn(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLON_MARK_FIRST_PAINT", "1");
    QTemporaryDir data;
    writeReturningUser(data.path());
    std::vector<double> bare;
    std::vector<double> own;
    for (auto _ : state) {
        const double b = secondsToFirstPaint(bareWindow());
        const double a = secondsToFirstPaint(app(data));
        if (a < 0 || b < 0) {
            state.SkipWithError("a process ended without painting");
            break;
        }
        bare.push_back(b * 1000);
        own.push_back(a * 1000);
        state.SetIterationTime(a);
    }
    if (own.empty())
        return;
    state.counters["bare_ms"] = median(bare);
    state.counters["app_ms"] = median(own);
    state.counters["ratio"] = median(own) / median(bare);
}
BENCHMARK(BM_StartToFirstPaintInTurn)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

// What each of the desktop's start-up tricks (platform/desktop/desktop.h) gains: the app as
// built, in turn with the app taking the portable path for that one piece (QUILLON_PORTABLE).
// The network module's gain is the cost of QtNetwork loaded with the program, as it would be
// linked in without the module. gain_ms is the difference of the medians.
const char* const Tricks[] = {"fonts", "jpeg", "network"};

void BM_TrickGain(benchmark::State& state)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QUILLON_MARK_FIRST_PAINT", "1");
    QTemporaryDir data;
    writeReturningUser(data.path());
    const std::string trick = Tricks[state.range(0)];
    state.SetLabel(trick);
    const std::vector<std::string> without = trick == "network"
        ? std::vector<std::string>{"LD_PRELOAD=libQt6Network.so.6"}
        : std::vector<std::string>{"QUILLON_PORTABLE=" + trick};
    std::vector<double> with, portable;
    for (auto _ : state) {
        const double a = secondsToFirstPaint(app(data));
        const double b = secondsToFirstPaint(app(data), without);
        if (a < 0 || b < 0) {
            state.SkipWithError("a process ended without painting");
            break;
        }
        with.push_back(a * 1000);
        portable.push_back(b * 1000);
        state.SetIterationTime(a);
    }
    if (with.empty())
        return;
    state.counters["with_ms"] = median(with);
    state.counters["portable_ms"] = median(portable);
    state.counters["gain_ms"] = median(portable) - median(with);
}
BENCHMARK(BM_TrickGain)->DenseRange(0, 2)->UseManualTime()->Iterations(40)->Unit(benchmark::kMillisecond);

} // namespace
