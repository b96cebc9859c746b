#pragma once
// Work off the UI thread. One pool of worker threads serves the whole app: started as they
// are needed, as many as the machine has cores (at least two), each ended once it has had
// nothing to do for WorkerIdleEndMs, and ended when Qt's application object goes. What
// Qt keeps per thread for a job (the font engines a document's texts were laid out with) goes
// with its thread, so it is held by at most as many threads as the pool has, and by none once
// the app is idle. startOnWorker and onWorker are for work whose result the caller
// collects itself; Workers::runOnWorker hands a job's result back to the UI thread, at a
// frame of the app's clock, so that what follows from it is timed like everything else.
//
// A job never touches the display list, the scene or anything else of the UI thread; it works
// on what it was given (a QImage, bytes, a path) and returns what it made.
#include "platform/core/clock.h"

#include <deque>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

namespace platform {

constexpr int WorkerIdleEndMs = 2000;

// Runs job on a worker thread, at once or as soon as one is free. Any thread.
void startOnWorker(std::function<void()> job);
// How many threads the pool holds now, for tests.
int workerThreads();
// Waits for every job and ends every thread of the pool; a later job starts threads anew.
void endWorkerThreads();
// Runs the jobs on at most workers workers, each taking its share in turn: for many small jobs
// (pictures to read, texts to draw), where a thread woken for each costs the UI thread more
// than the job, or where each thread keeps something of its own (font engines).
void startInShares(std::vector<std::function<void()>> jobs, size_t workers);

// As startOnWorker; the future holds what work returned.
template <typename T> std::future<T> onWorker(std::function<T()> work)
{
    auto done = std::make_shared<std::promise<T>>();
    std::future<T> result = done->get_future();
    startOnWorker([done, work = std::move(work)] {
        if constexpr (std::is_void_v<T>) {
            work();
            done->set_value();
        } else {
            done->set_value(work());
        }
    });
    return result;
}

// Jobs whose results the UI thread takes, e.g. a picture encoded and written, then the share
// sheet opened with it:
//
//     runtime.workers->runOnWorker<bool>([png = picture, path] { return write(png, path); },
//                                        [this](bool written) { if (written) openSheet(); });
//
// The continuations run on the UI thread in the order their jobs were given, each at the
// first frame after its job (and every job given before it) finished. With a stepped clock
// (tests) that frame waits for the jobs, so a test sees a result at the next frame it runs,
// never racing the worker; in real time a frame never waits, and the UI keeps its frames
// while a job runs.
class Workers {
public:
    explicit Workers(Clock& clock);
    // Waits for its jobs still running; their continuations do not run.
    ~Workers();
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

    template <typename T> void runOnWorker(std::function<T()> job, std::function<void(T)> then)
    {
        auto slot = std::make_shared<std::optional<T>>();
        queue([slot, job = std::move(job)] { slot->emplace(job()); },
              [slot, then = std::move(then)] { then(std::move(**slot)); });
    }
    void runOnWorker(std::function<void()> job, std::function<void()> then) { queue(std::move(job), std::move(then)); }

    // A job given and its continuation not run yet. The fast-time pump runs in real time
    // meanwhile, so that a script's wait spans the work it waits for.
    bool busy() const { return !m_pending.empty(); }
    // Waits for every job given and runs the continuations now, in order.
    void finish();
    // Waits for every job given to return; their continuations still come with frames. For
    // tests, which cannot step a thread.
    void wait();

private:
    struct Pending {
        std::future<void> done;
        std::function<void()> then;
    };
    void queue(std::function<void()> job, std::function<void()> then);
    // Runs the continuations of the finished jobs at the front; wait: of all of them.
    void deliver(bool wait);

    Clock& m_clock;
    std::deque<Pending> m_pending;
    Clock::ListenerId m_listener = 0;
};

} // namespace platform
