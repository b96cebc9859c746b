#pragma once
// The simulator's window as a phone: the device's frame and status bar over the app's
// screen, the phone's alerts and share sheet drawn modally over it, and the keys of the
// simulator: turning the phone, suspend and resume (the back and menu keys are the
// stage's). Made by the runtime whenever a window is shown; the app knows nothing of it.
#include <QImage>
#include <QString>
#include <memory>

namespace platform {

class Runtime;
class PhoneGlass;

class Simulator {
public:
    explicit Simulator(Runtime& rt);
    ~Simulator();
    Simulator(const Simulator&) = delete;
    Simulator& operator=(const Simulator&) = delete;

    // The keys, as the window's title lists them.
    QString keysHelp() const;
    // The next orientation turning the phone a quarter clockwise (step 1) or back (-1).
    static QString turned(const QString& orientation, int step);

private:
    friend class PhoneGlass;
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

// The screen as the user sees it: the app's screen, with the device's frame and whatever
// the phone shows over it (an alert, a share sheet) when framed, turned as the phone is.
QImage screenAsSeen(Runtime& rt, bool framed);

} // namespace platform
