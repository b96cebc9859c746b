#pragma once
// Diagnostics: a console line whenever the app's memory or its texture memory changes,
// checked once a frame while the monitor runs.
#include <QString>
#include <functional>

namespace platform {
class Clock;
}

namespace mod {

class MemMonitor {
public:
    // Where the figures come from; the defaults read the process and the display list.
    struct Sources {
        std::function<void()> collect;           // frees memory nobody references
        std::function<double()> memoryKilobytes; // the app's memory in use
        std::function<double()> textureBytes;    // texture memory in use
    };
    using Print = std::function<void(const QString& line)>;

    // print defaults to the console (stdout).
    explicit MemMonitor(Sources sources = defaultSources(), Print print = {});
    ~MemMonitor();
    MemMonitor(const MemMonitor&) = delete;
    MemMonitor& operator=(const MemMonitor&) = delete;

    void start(platform::Clock& clock);
    void stop();
    bool isRunning() const { return m_clock != nullptr; }

    // One frame's check: prints a line when either figure differs from the last frame's.
    void frame();

    // "mem: <memory>MB \t <texture>MB", each figure cut to three decimals.
    static QString line(double memoryMb, double textureMb);
    // Cuts (does not round) to three decimals.
    static double cut3(double x);

    static Sources defaultSources();
    // Resident set size of this process from /proc/self/statm; 0 where unreadable.
    static double residentKilobytes();

private:
    Sources m_sources;
    Print m_print;
    double m_memory = 0;
    double m_texture = 0;
    platform::Clock* m_clock = nullptr;
    int m_listener = 0;
};

} // namespace mod
