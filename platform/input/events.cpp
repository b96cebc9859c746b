/*
 * Keeps listeners for keys, orientation and application events, and delivers each event to those
 * of its kind in the order they were added.
 */
#include "platform/input/events.h"

#include <vector>

namespace platform {

int SystemEvents::addKeyListener(KeyHandler h)
{
    // The three maps share one counter, so an id stands in at most one of them and remove() can
    // try all three.
    m_keys[m_next] = std::move(h);
    return m_next++;
}

int SystemEvents::addOrientationListener(OrientationHandler h)
{
    m_orient[m_next] = std::move(h);
    return m_next++;
}

int SystemEvents::addAppListener(AppHandler h)
{
    m_app[m_next] = std::move(h);
    return m_next++;
}

void SystemEvents::remove(int id)
{
    m_keys.erase(id);
    m_orient.erase(id);
    m_app.erase(id);
}

// Listeners may remove themselves while an event is delivered: copy before calling.
bool SystemEvents::sendKey(const QString& key)
{
    std::vector<KeyHandler> hs;
    for (auto& [id, h] : m_keys)
        hs.push_back(h);
    bool handled = false;
    // The call stands left of the ||, so later handlers still see a key that an earlier one has
    // handled.
    for (auto& h : hs)
        handled = h(key) || handled;
    return handled;
}

void SystemEvents::sendOrientation(const QString& orientation)
{
    std::vector<OrientationHandler> hs;
    for (auto& [id, h] : m_orient)
        hs.push_back(h);
    for (auto& h : hs)
        h(orientation);
}

void SystemEvents::sendApp(AppEvent e)
{
    std::vector<AppHandler> hs;
    for (auto& [id, h] : m_app)
        hs.push_back(h);
    for (auto& h : hs)
        h(e);
}

} // namespace platform
