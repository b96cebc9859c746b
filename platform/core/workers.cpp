#include "platform/core/workers.h"

#include <QCoreApplication>
#include <QPointer>
#include <QThread>
#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

namespace {

// Qt's global pool holds its lock while it starts a thread and while a worker deletes the job
// it finished; the main thread, which hands out most jobs at start-up, waited on that lock
// there. Here the lock is held only to queue or take a job, and threads are started outside
// it. As Qt's pool does, the jobs are waited for when the application object goes, and the
// threads ended then.
class Pool {
public:
    static Pool& pool();
    ~Pool() { endThreads(); }
    void start(std::function<void()> job)
    {
        waitWhenTheApplicationGoes();
        joinEnded();
        bool another = false;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_jobs.push_back(std::move(job));
            ++m_unfinished;
            another = m_idle == 0 && m_started < m_most;
            if (another)
                ++m_started;
        }
        if (!another) {
            m_ready.notify_one();
            return;
        }
        const std::lock_guard<std::mutex> lock(m_threadsMutex);
        m_threads.emplace_back([this] { work(); });
    }
    int threads()
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        return int(m_started);
    }
    void waitForDone()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_done.wait(lock, [this] { return m_unfinished == 0; });
    }
    // Ends every thread, idle ones too, and waits for them: what Qt keeps per thread (font
    // engines) is let go while the application that made it still stands. A later job starts
    // threads anew.
    void endThreads()
    {
        waitForDone();
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            m_ending = true;
        }
        m_ready.notify_all();
        {
            const std::lock_guard<std::mutex> lock(m_threadsMutex);
            for (std::thread& t : m_threads)
                t.join();
            m_threads.clear();
        }
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_ending = false;
        m_started = 0;
        m_ended.clear();
    }

private:
    void work()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        for (;;) {
            if (m_jobs.empty()) {
                if (m_ending)
                    return;
                ++m_idle;
                const bool woken = m_ready.wait_for(lock, std::chrono::milliseconds(WorkerIdleEndMs),
                                                    [this] { return !m_jobs.empty() || m_ending; });
                --m_idle;
                if (!woken) {
                    // Idle: the thread ends, and what Qt kept for its jobs with it; the next
                    // job to come starts another.
                    --m_started;
                    m_ended.push_back(std::this_thread::get_id());
                    return;
                }
                continue;
            }
            std::function<void()> job = std::move(m_jobs.front());
            m_jobs.pop_front();
            lock.unlock();
            job();
            job = nullptr; // what it holds is let go outside the lock too
            lock.lock();
            if (--m_unfinished == 0)
                m_done.notify_all();
        }
    }
    // The threads that ended idle are joined by the next start, outside the pool's lock.
    void joinEnded()
    {
        std::vector<std::thread::id> ended;
        {
            const std::lock_guard<std::mutex> lock(m_mutex);
            ended.swap(m_ended);
        }
        if (ended.empty())
            return;
        const std::lock_guard<std::mutex> lock(m_threadsMutex);
        for (std::thread::id id : ended) {
            const auto t = std::find_if(m_threads.begin(), m_threads.end(),
                                        [id](const std::thread& thread) { return thread.get_id() == id; });
            if (t != m_threads.end()) {
                t->join();
                m_threads.erase(t);
            }
        }
    }
    // Hooked from the thread of each application object in turn.
    void waitWhenTheApplicationGoes()
    {
        QCoreApplication* app = QCoreApplication::instance();
        if (!app || app->thread() != QThread::currentThread() || m_hooked)
            return;
        m_hooked = new QObject(app);
        qAddPostRoutine([] { pool().endThreads(); });
    }
    const unsigned m_most = std::max(2u, std::thread::hardware_concurrency());
    std::mutex m_mutex;
    std::condition_variable m_ready, m_done;
    std::deque<std::function<void()>> m_jobs;
    unsigned m_idle = 0, m_started = 0, m_unfinished = 0;
    std::vector<std::thread::id> m_ended; // ended idle, still to be joined
    bool m_ending = false;
    QPointer<QObject> m_hooked; // a child of the application hooked last
    std::mutex m_threadsMutex;
    std::vector<std::thread> m_threads;
};

Pool& Pool::pool()
{
    static Pool p;
    return p;
}

} // namespace

void startOnWorker(std::function<void()> job)
{
    Pool::pool().start(std::move(job));
}

void startInShares(std::vector<std::function<void()>> jobs, size_t workers)
{
    const size_t n = std::min(std::max<size_t>(workers, 1), jobs.size());
    auto shares = std::make_shared<std::vector<std::vector<std::function<void()>>>>(n);
    for (size_t i = 0; i < jobs.size(); ++i)
        (*shares)[i % n].push_back(std::move(jobs[i]));
    for (size_t w = 0; w < n; ++w) {
        startOnWorker([shares, w] {
            for (auto& job : (*shares)[w])
                job();
        });
    }
}

void endWorkerThreads()
{
    Pool::pool().endThreads();
}

int workerThreads()
{
    return Pool::pool().threads();
}

Workers::Workers(Clock& clock)
    : m_clock(clock)
{
}

Workers::~Workers()
{
    if (m_listener)
        m_clock.removeFrameListener(m_listener);
    for (Pending& p : m_pending)
        p.done.wait();
    // The app that handed out the jobs goes: so do the threads, and the font engines Qt keeps
    // for each, while the application they belong to still stands.
    endWorkerThreads();
}

void Workers::queue(std::function<void()> job, std::function<void()> then)
{
    m_pending.push_back(Pending{onWorker<void>(std::move(job)), std::move(then)});
    if (!m_listener)
        m_listener = m_clock.addFrameListener([this](double) { deliver(!m_clock.isRealTime()); });
}

void Workers::deliver(bool wait)
{
    // A continuation may give another job, which then waits for a later frame.
    for (size_t n = m_pending.size(); n > 0 && !m_pending.empty(); --n) {
        Pending& front = m_pending.front();
        if (wait)
            front.done.wait();
        else if (front.done.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
            break;
        std::function<void()> then = std::move(front.then);
        m_pending.pop_front();
        then();
    }
    if (m_pending.empty() && m_listener) {
        m_clock.removeFrameListener(m_listener);
        m_listener = 0;
    }
}

void Workers::wait()
{
    for (Pending& p : m_pending)
        p.done.wait();
}

void Workers::finish()
{
    while (!m_pending.empty())
        deliver(true);
}

} // namespace platform
