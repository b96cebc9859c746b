#pragma once
// The app's worker threads, for work that must not hold up the UI thread (reading and
// scaling pictures, encoding files). Jobs run in the order they were started, on as many
// threads as the machine has cores (two at least); every job has finished before the
// application object is gone.
#include <functional>
#include <future>
#include <memory>

namespace platform {

void startOnWorker(std::function<void()> job);

// Runs work on a worker; the future holds what it returned.
template <typename T>
std::future<T> onWorker(std::function<T()> work)
{
    auto done = std::make_shared<std::promise<T>>();
    std::future<T> result = done->get_future();
    startOnWorker([done, work = std::move(work)] { done->set_value(work()); });
    return result;
}

} // namespace platform
