#pragma once
// The automation runner behind `quillon --script FILE`: it plays a script of touches,
// typing, keys and checks against the running app on the app's clock, and reports how the
// run ended. Commands:
//   tap X Y · tapon PATTERN · drag X1 Y1 X2 Y2 [MS] · press X Y · move X Y · release X Y
//   type NAME[#K] TEXT… · submit NAME[#K] · key back|menu · orient ORIENTATION
//   suspend · resume · alert BUTTON · share TARGET · wait MS · settle [MS]
//   waitfor PATTERN [MS] · expect PATTERN · expectnot PATTERN · shot [--frame] FILE.png
//   dump FILE.json · quit · include FILE (its lines in place)
// Coordinates are content points. PATTERN is a text shown exactly, ~PART a part of one,
// or @PATH an image's path (see dump.h).
#include "platform/automation/script.h"

#include <QJsonObject>
#include <QString>
#include <functional>
#include <memory>

namespace platform {

class Runtime;

struct AutomationHooks {
    std::function<QJsonObject()> appState; // the app's own state, added to dumps as "app"
    // Runs after each shot is written; a reason it gives fails the script there.
    std::function<QString(const QString& shotFile)> afterShot;
};

class Automation {
public:
    // Exit codes handed to onFinished.
    static constexpr int Passed = 0;
    static constexpr int Failed = 1;    // a check failed or a command could not be done
    static constexpr int BadScript = 2; // unreadable file or a malformed line

    static constexpr double DefaultDragMs = 250;
    static constexpr double DefaultWaitForMs = 10000;
    static constexpr double DefaultSettleMs = 5000;
    static constexpr double PollMs = 100;

    explicit Automation(Runtime& rt, AutomationHooks hooks = {});
    ~Automation();
    Automation(const Automation&) = delete;
    Automation& operator=(const Automation&) = delete;

    // Reads and checks the script, then plays it from the next frame of the app's clock.
    // onFinished runs once with the exit code, also for a script that could not be read;
    // failures are written to stderr as one line "FILE:LINE: reason".
    void start(const QString& scriptPath, std::function<void(int exitCode)> onFinished);
    // The same for a script given as text; name stands for the file in messages.
    void startText(const QString& script, const QString& name, std::function<void(int exitCode)> onFinished);

    bool isRunning() const;
    // The reason of the last failure, as written to stderr; empty after a passing run.
    QString failure() const;

private:
    struct Impl;
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
