#pragma once
// One job at a time on a thread of its own, its end reported on the UI thread: the job's
// own completion runs in the first frame of the clock after the job has returned, so app
// code sees it like any timer and never locks. The job must not touch the display list.
#include <functional>
#include <memory>

namespace platform {

class Clock;

class Worker {
public:
    explicit Worker(Clock& clock);
    ~Worker(); // waits for a running job; its completion does not run
    Worker(const Worker&) = delete;
    Worker& operator=(const Worker&) = delete;

    // Starts job, then done on the UI thread. False (nothing started) while a job runs or its
    // completion is still to come.
    bool run(std::function<void()> job, std::function<void()> done);
    bool busy() const;
    // Blocks until the running job has returned (its completion still comes with a frame);
    // for tests, which cannot step a thread.
    void wait();
    // Whether a job of any worker is running: the scripts' fast time runs as real time then,
    // as it does while a request is in flight, so that a job's end is not skipped over.
    static bool anyRunning();

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
