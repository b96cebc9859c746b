#include "platform/core/timerset.h"

#include <algorithm>

namespace platform {

Clock::TimerId TimerSet::add(double delayMs, std::function<void()> fn)
{
    // Fired timers leave the list here, so a screen that polls for a long time keeps a
    // short one.
    std::erase_if(m_ids, [this](Clock::TimerId id) { return !m_clock.isActive(id); });
    const Clock::TimerId id = m_clock.timer(delayMs, std::move(fn));
    m_ids.push_back(id);
    return id;
}

void TimerSet::cancel(Clock::TimerId id)
{
    const auto it = std::find(m_ids.begin(), m_ids.end(), id);
    if (it == m_ids.end())
        return;
    m_ids.erase(it);
    m_clock.cancel(id);
}

void TimerSet::cancelAll()
{
    for (Clock::TimerId id : m_ids)
        m_clock.cancel(id);
    m_ids.clear();
}

int TimerSet::pending() const
{
    return int(std::count_if(m_ids.begin(), m_ids.end(), [this](Clock::TimerId id) { return m_clock.isActive(id); }));
}

} // namespace platform
