// Start-up, an idle frame and a full-screen paint of the running app, offscreen. A frame
// has 33 ms; these show how much of it the app itself takes.
#include "mod/app/app.h"
#include "platform/display/fonts.h"
#include "platform/services/net.h"
#include "platform/scene/runtime.h"
#include "platform/scene/stage.h"
#include "screens/test_native_app.h"
#include "views/registry.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

struct RunningApp {
    explicit RunningApp(const char* profile)
    {
        nativeTestApp();
        platform::registerFonts();
        platform::RuntimeOptions o;
        o.device = *platform::deviceProfile(QString::fromLatin1(profile));
        o.documentsDir = dir.filePath(QStringLiteral("documents"));
        o.temporaryDir = dir.filePath(QStringLiteral("tmp"));
        runtime = std::make_unique<platform::Runtime>(o, http);
        mod::App::Options options;
        options.registerScreens = views::registerScreens;
        options.installErrorHandlers = false;
        options.print = [](const QString&) {};
        app = std::make_unique<mod::App>(*runtime, mod::Config::fromBuild(), options);
    }
    QTemporaryDir dir;
    platform::FakeHttpClient http;
    std::unique_ptr<platform::Runtime> runtime;
    std::unique_ptr<mod::App> app;
};

void BM_StartUp(benchmark::State& state)
{
    for (auto _ : state) {
        RunningApp running("iphone5");
        benchmark::DoNotOptimize(running.app.get());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond);

// With the first-start policy open nothing is scheduled, so a frame costs only the clock.
void BM_IdleFrame(benchmark::State& state)
{
    RunningApp running("iphone5");
    running.runtime->clock.advance(2000); // past the start-up animations
    for (auto _ : state)
        running.runtime->clock.advance(platform::Clock::FrameMs);
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

void BM_PaintScreen(benchmark::State& state)
{
    RunningApp running(state.range(0) == 0 ? "iphone5" : "android-xxhdpi");
    running.runtime->clock.advance(2000);
    for (auto _ : state)
        benchmark::DoNotOptimize(running.runtime->stage->grab());
}
BENCHMARK(BM_PaintScreen)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

} // namespace
