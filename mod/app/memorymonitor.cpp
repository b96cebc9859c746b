/*
 * Samples two memory figures on every clock frame and prints them when they have moved. Starting
 * registers a frame listener; each frame frees what it can, reads both sources, scales them to
 * megabytes and compares them with the last pair kept. The sources and the printer are replaceable
 * functions, so the check can run without a real process reading or a console.
 */
#include "mod/app/memorymonitor.h"

#include "platform/core/clock.h"
#include "platform/display/display.h"
#include "platform/core/value.h"

#include <QFile>
#include <cmath>
#include <cstdio>
#include <unistd.h>
#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace mod {

MemMonitor::MemMonitor(Sources sources, Print print)
    : m_sources(std::move(sources))
    , m_print(std::move(print))
{
    if (!m_print) {
        m_print = [](const QString& l) {
            std::fputs(l.toUtf8().constData(), stdout);
            std::fputc('\n', stdout);
            // Flushed per line so that the output shows at once when stdout is a pipe or a file.
            std::fflush(stdout);
        };
    }
}

MemMonitor::~MemMonitor()
{
    stop();
}

void MemMonitor::start(platform::Clock& clock)
{
    // A second start would otherwise leave the first listener registered with no number kept to
    // remove it by.
    stop();
    m_clock = &clock;
    m_listener = clock.addFrameListener([this](double) { frame(); });
}

void MemMonitor::stop()
{
    // The clock pointer doubles as the running flag, so stopping twice, or before any start, does
    // nothing.
    if (m_clock)
        m_clock->removeFrameListener(m_listener);
    m_clock = nullptr;
    m_listener = 0;
}

void MemMonitor::frame()
{
    // Runs before the readings, so they count what is left after the clean-up.
    if (m_sources.collect)
        m_sources.collect();
    // A source that is not set counts as 0. 12345 kilobytes become 12.345.
    const double memory = m_sources.memoryKilobytes ? m_sources.memoryKilobytes() * 0.001 : 0;
    const double texture = m_sources.textureBytes ? m_sources.textureBytes() * 0.000001 : 0;
    // The uncut figures are compared, so a change below 0.001 MB still prints, with the same
    // digits as before. Both start at 0, so the first frame prints unless both readings are 0.
    if (memory == m_memory && texture == m_texture)
        return;
    m_memory = memory;
    m_texture = texture;
    m_print(line(memory, texture));
}

double MemMonitor::cut3(double x)
{
    // 12.3456 becomes 12345.6, then 12345, then 12.345.
    return std::floor(x * 1000) * 0.001;
}

QString MemMonitor::line(double memoryMb, double textureMb)
{
    // numberText gives the shortest form, and its 14 digits hide the binary residue of
    // the multiplication by 0.001 (12.345000000000001 prints as 12.345).
    return QStringLiteral("mem: ") + platform::Value::numberText(cut3(memoryMb)) + QStringLiteral("MB \t ")
        + platform::Value::numberText(cut3(textureMb)) + QStringLiteral("MB");
}

double MemMonitor::residentKilobytes()
{
    QFile f(QStringLiteral("/proc/self/statm"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    const QList<QByteArray> parts = f.readAll().simplified().split(' ');
    if (parts.size() < 2)
        return 0;
    // The second field of statm is the resident size in pages. 2560 pages of 4096 bytes give 10240
    // kilobytes, which frame() shows as 10.24.
    const double pages = parts[1].toDouble();
    return pages * double(::sysconf(_SC_PAGESIZE)) / 1024.0;
}

MemMonitor::Sources MemMonitor::defaultSources()
{
    Sources s;
    s.collect = [] {
#if defined(__GLIBC__)
        ::malloc_trim(0);
#endif
    };
    s.memoryKilobytes = &MemMonitor::residentKilobytes;
    // The pictures the display list holds decoded stand in for the phone's textures.
    s.textureBytes = &platform::textureMemoryBytes;
    return s;
}

} // namespace mod
