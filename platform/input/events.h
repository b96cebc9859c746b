#pragma once
// System events: hardware keys ("back", "menu"; in the simulator also the letters b and m),
// orientation changes, and the application's suspend / resume / exit.
#include <QString>
#include <functional>
#include <map>

namespace platform {

class SystemEvents {
public:
    // A key handler returns true when it handled the key (the platform then does nothing).
    using KeyHandler = std::function<bool(const QString& key)>;
    using OrientationHandler = std::function<void(const QString& orientation)>;
    enum class AppEvent { Suspend, Resume, Exit };
    using AppHandler = std::function<void(AppEvent)>;

    int addKeyListener(KeyHandler h);
    int addOrientationListener(OrientationHandler h);
    int addAppListener(AppHandler h);
    void remove(int id);

    // Delivery, from the window, the automation runner or tests. sendKey returns whether a
    // listener handled it.
    bool sendKey(const QString& key);
    void sendOrientation(const QString& orientation);
    void sendApp(AppEvent e);

private:
    int m_next = 1;
    std::map<int, KeyHandler> m_keys;
    std::map<int, OrientationHandler> m_orient;
    std::map<int, AppHandler> m_app;
};

} // namespace platform
