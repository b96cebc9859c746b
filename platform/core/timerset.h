#pragma once
// The timers one screen keeps on the clock, cancelled together: before the screen starts
// a fresh sequence, when it hides and when it is destroyed, so no step of a screen runs
// after the screen has gone.
#include "platform/core/clock.h"

#include <functional>
#include <vector>

namespace platform {

class TimerSet {
public:
    explicit TimerSet(Clock& clock)
        : m_clock(clock)
    {
    }
    ~TimerSet() { cancelAll(); }
    TimerSet(const TimerSet&) = delete;
    TimerSet& operator=(const TimerSet&) = delete;

    // A one-shot timer that belongs to the set.
    Clock::TimerId add(double delayMs, std::function<void()> fn);
    // Cancels one timer of the set (a fired or unknown id is ignored).
    void cancel(Clock::TimerId id);
    void cancelAll();
    // Timers of the set that have not fired yet.
    int pending() const;

private:
    Clock& m_clock;
    std::vector<Clock::TimerId> m_ids;
};

} // namespace platform
