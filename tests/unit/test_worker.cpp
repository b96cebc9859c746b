// The worker: its job runs off the UI thread, its completion in a frame of the clock after
// the job has returned, one job at a time; a worker that goes waits for its job and drops
// the completion.
#include "platform/core/clock.h"
#include "platform/core/worker.h"

#include <gtest/gtest.h>
#include <atomic>
#include <thread>

TEST(Worker, TheCompletionComesWithAFrameAfterTheJobOnTheClocksThread)
{
    platform::Clock clock;
    platform::Worker worker(clock);
    const std::thread::id ui = std::this_thread::get_id();
    std::thread::id jobThread, doneThread;
    int done = 0;
    ASSERT_TRUE(worker.run([&] { jobThread = std::this_thread::get_id(); },
                           [&] {
                               doneThread = std::this_thread::get_id();
                               ++done;
                           }));
    EXPECT_TRUE(worker.busy());
    EXPECT_FALSE(worker.run([] {}, [] {})) << "one job at a time";
    worker.wait();
    EXPECT_EQ(done, 0) << "not before a frame";
    EXPECT_FALSE(platform::Worker::anyRunning());
    clock.advance(platform::Clock::FrameMs);
    EXPECT_EQ(done, 1);
    EXPECT_NE(jobThread, ui);
    EXPECT_EQ(doneThread, ui);
    EXPECT_FALSE(worker.busy());
    EXPECT_FALSE(clock.hasWork()) << "no frame listener is left behind";
    ASSERT_TRUE(worker.run([] {}, [&] { ++done; })) << "the next job is taken";
    worker.wait();
    clock.advance(platform::Clock::FrameMs);
    EXPECT_EQ(done, 2);
}

TEST(Worker, GoingWaitsForTheJobAndDropsItsCompletion)
{
    platform::Clock clock;
    std::atomic<bool> ended{false};
    bool done = false;
    {
        platform::Worker worker(clock);
        worker.run(
            [&] {
                std::this_thread::yield();
                ended = true;
            },
            [&] { done = true; });
    }
    EXPECT_TRUE(ended);
    clock.advance(platform::Clock::FrameMs);
    EXPECT_FALSE(done);
    EXPECT_FALSE(clock.hasWork());
}
