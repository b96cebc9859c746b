// Jobs off the UI thread: where they run, when and in which order their results come back to
// the UI thread, on a stepped clock and in real time, and what happens when the runtime ends
// with a job still running; idle threads end, and what they kept for their jobs with them.
#include "test_native_app.h"

#include "platform/core/clock.h"
#include "platform/core/workers.h"

#include <QThread>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <future>
#include <gtest/gtest.h>
#include <vector>

using platform::Clock;
using platform::Workers;

TEST(Workers, JobsRunOffTheUiThreadAndTheirResultsComeBackInOrderAtTheNextFrame)
{
    Clock clock;
    Workers workers(clock);
    QThread* const ui = QThread::currentThread();
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    std::vector<int> got;
    bool offUi = true, backOnUi = true;
    // The first job is the slowest; its continuation still runs first.
    workers.runOnWorker<int>(
        [open, ui, &offUi] {
            open.wait();
            offUi = offUi && QThread::currentThread() != ui;
            return 1;
        },
        [&, ui](int v) {
            backOnUi = backOnUi && QThread::currentThread() == ui;
            got.push_back(v);
        });
    workers.runOnWorker<int>([] { return 2; },
                             [&](int v) {
                                 got.push_back(v);
                                 // A continuation may give another job; its result comes at a later frame.
                                 workers.runOnWorker<int>([] { return 3; }, [&](int w) { got.push_back(w); });
                             });
    EXPECT_TRUE(workers.busy());
    EXPECT_TRUE(got.empty()) << "nothing comes back before a frame";
    gate.set_value();
    clock.advance(Clock::FrameMs);
    EXPECT_EQ(got, (std::vector<int>{1, 2}));
    EXPECT_TRUE(workers.busy());
    clock.advance(Clock::FrameMs);
    EXPECT_EQ(got, (std::vector<int>{1, 2, 3}));
    EXPECT_TRUE(offUi);
    EXPECT_TRUE(backOnUi);
    EXPECT_FALSE(workers.busy());
    EXPECT_FALSE(clock.hasWork()) << "an idle set of workers keeps no frames going";
}

TEST(Workers, InRealTimeAFrameNeverWaitsForARunningJob)
{
    nativeTestApp(); // the real-time pump's timer
    double ms = 0;
    Clock clock;
    clock.startRealTime([&] { return ms; });
    Workers workers(clock);
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    int got = 0;
    workers.runOnWorker([open] { open.wait(); }, [&] { ++got; });
    for (int i = 0; i < 3; ++i) {
        ms += Clock::FrameMs;
        clock.pumpFrame();
    }
    EXPECT_EQ(got, 0);
    EXPECT_TRUE(workers.busy());
    gate.set_value();
    workers.finish();
    EXPECT_EQ(got, 1);
    EXPECT_FALSE(workers.busy());
}

TEST(Workers, WhatAJobWouldHandBackIsDroppedWhenTheWorkersGo)
{
    Clock clock;
    std::promise<void> gate;
    std::shared_future<void> open = gate.get_future().share();
    bool ran = false, continued = false;
    {
        Workers workers(clock);
        workers.runOnWorker<int>(
            [&ran, open] {
                open.wait();
                ran = true;
                return 1;
            },
            [&](int) { continued = true; });
        gate.set_value(); // no frame runs before the workers go
    }
    EXPECT_TRUE(ran) << "the job was waited for";
    EXPECT_FALSE(continued);
    EXPECT_FALSE(clock.hasWork());
}

namespace {
// Stands for what Qt keeps per thread for a job (its font engines): gone with the thread.
struct ThreadState {
    std::atomic<int>* gone = nullptr;
    ~ThreadState()
    {
        if (gone)
            ++*gone;
    }
};
thread_local ThreadState t_state;
} // namespace

TEST(Workers, AThreadsOwnStateGoesWithItOnceThePoolIsIdleAndTheNextJobStillRuns)
{
    static std::atomic<int> gone{0};
    std::vector<std::future<void>> jobs;
    for (int i = 0; i < 4; ++i)
        jobs.push_back(platform::onWorker<void>([] { t_state.gone = &gone; }));
    for (auto& j : jobs)
        j.wait();
    EXPECT_GE(platform::workerThreads(), 1);
    EXPECT_LE(platform::workerThreads(), int(std::max(2u, std::thread::hardware_concurrency())));
    // A thread cannot be stepped: its idle end is waited for, within a bound.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(platform::WorkerIdleEndMs + 5000);
    while (platform::workerThreads() > 0 && std::chrono::steady_clock::now() < until)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_EQ(platform::workerThreads(), 0) << "idle threads end";
    EXPECT_GE(gone.load(), 1) << "and what they kept for their jobs goes with them";
    EXPECT_EQ(platform::onWorker<int>([] { return 5; }).get(), 5) << "a job after that starts a thread again";
}
