#include "platform/core/worker.h"

#include "platform/core/clock.h"

#include <QThread>
#include <atomic>

namespace platform {

namespace {
std::atomic<int> g_running{0};
} // namespace

bool Worker::anyRunning()
{
    return g_running.load() > 0;
}

struct Worker::Impl {
    Clock& clock;
    // A thread of its own, so that what Qt keeps per thread for the job (the font engines of
    // a document's texts) goes when it ends.
    std::unique_ptr<QThread> thread;
    std::atomic<bool> returned{false};
    std::function<void()> done;
    int listener = 0;

    explicit Impl(Clock& c)
        : clock(c)
    {
    }

    void wait()
    {
        if (thread)
            thread->wait();
    }

    // A frame listener keeps the clock's pump beating while the job runs, so the completion
    // is seen within a frame of its end.
    void poll()
    {
        if (!returned.load(std::memory_order_acquire))
            return;
        wait();
        thread.reset();
        clock.removeFrameListener(listener);
        listener = 0;
        std::function<void()> fn = std::move(done);
        done = nullptr;
        if (fn)
            fn();
    }
};

Worker::Worker(Clock& clock)
    : m_impl(std::make_unique<Impl>(clock))
{
}

Worker::~Worker()
{
    m_impl->wait();
    if (m_impl->listener)
        m_impl->clock.removeFrameListener(m_impl->listener);
}

bool Worker::run(std::function<void()> job, std::function<void()> done)
{
    Impl& d = *m_impl;
    if (busy())
        return false;
    d.returned.store(false);
    ++g_running;
    d.done = std::move(done);
    d.listener = d.clock.addFrameListener([&d](double) { d.poll(); });
    // The job reaches into this worker, which therefore waits for it when it goes.
    d.thread.reset(QThread::create([&d, job = std::move(job)] {
        if (job)
            job();
        d.returned.store(true, std::memory_order_release);
        --g_running;
    }));
    d.thread->start();
    return true;
}

bool Worker::busy() const
{
    return m_impl->listener != 0;
}

void Worker::wait()
{
    m_impl->wait();
}

} // namespace platform
