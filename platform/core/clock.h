#pragma once
// The one clock of the app: milliseconds since launch, timers and the per-frame event.
// In the app a real-time pump drives it at 30 frames a second and stops when nothing is
// scheduled; in tests advance() steps it frame by frame, so no test ever sleeps.
#include <QtGlobal>
#include <functional>
#include <map>
#include <memory>

namespace platform {

class Clock {
public:
    using TimerId = int;
    using ListenerId = int;
    static constexpr double FrameMs = 1000.0 / 30.0;

    Clock();
    ~Clock();
    Clock(const Clock&) = delete;
    Clock& operator=(const Clock&) = delete;

    // Milliseconds since launch, as of the current frame; while the real-time pump sleeps,
    // the present moment, so input that wakes the app is timed when it happens.
    double now() const;

    // A timer firing after delayMs, iterations times (0 = until cancelled). Timers fire in
    // the frame in which they fall due, at most once a frame each. The handler may cancel
    // any timer, itself included.
    TimerId timer(double delayMs, std::function<void()> fn, int iterations = 1);
    void cancel(TimerId id);
    void pause(TimerId id);
    void resume(TimerId id);
    bool isActive(TimerId id) const;

    // The per-frame event, with the frame's time. A listener may remove itself or others.
    ListenerId addFrameListener(std::function<void(double now)> fn);
    void removeFrameListener(ListenerId id);

    // Steps time by ms in frames of FrameMs (the last one shorter), running each frame.
    void advance(double ms);
    // Runs one frame at the given time (>= now); used by the real-time pump.
    void frame(double at);

    // Anything scheduled: a live, unpaused timer or a frame listener.
    bool hasWork() const;
    // Whether anything runs on every frame: a tween, a transition, a scroll coasting.
    bool hasFrameListeners() const { return !m_listeners.empty(); }

    // Starts the real-time pump (app mode). Without it the clock only moves on advance().
    // elapsedMs reads the time since launch; a monotonic timer started here by default.
    void startRealTime(std::function<double()> elapsedMs = {});
    // The real-time pump for scripts: whenever busy() is false (no request in flight), time
    // jumps straight to the next due timer or frame and the next beat follows at once; while
    // it is true, time runs as real time, so answers and time-outs keep their real meaning.
    void startFastTime(std::function<bool()> busy, std::function<double()> elapsedMs = {});
    bool isRealTime() const { return m_realTime != nullptr; }
    bool isFastTime() const;
    // One beat of the real-time pump: a frame at the present time. With no frame listener
    // the pump then rests until the next timer falls due (an unchanging screen costs no
    // frames), and it stops when nothing is scheduled. Tests call it in place of the pump's
    // timer.
    void pumpFrame();
    // Holds the pump: no frame runs and the app's time stands still until it is released,
    // while the event loop goes on (the simulator lets its window paint and reads it).
    void holdPump(bool held);
    // Stopped, or resting until a timer: the app's time is then the present moment.
    bool pumpSleeping() const;
    // Milliseconds until the pump's next beat; infinity when it has stopped.
    double pumpInterval() const;

private:
    struct Timer {
        double due;
        double delay;
        int remaining; // 0 = unlimited
        bool paused;
        double leftWhenPaused;
        std::function<void()> fn;
    };
    void wake();
    double pumpTime() const;
    // The time of the next frame with something to do; infinity when nothing is scheduled.
    double nextDue() const;

    double m_now = 0;
    int m_nextId = 1;
    std::map<TimerId, Timer> m_timers;
    std::map<ListenerId, std::function<void(double)>> m_listeners;
    struct RealTime;
    std::unique_ptr<RealTime> m_realTime;
};

} // namespace platform
