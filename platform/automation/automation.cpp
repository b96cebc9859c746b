/*
 * Runs a text script of user actions and checks against a live app: touches, typing, alerts,
 * waits, screenshots and dumps. start() and startText() parse the script into commands, and step()
 * executes them one after another until one has to wait. A waiting command leaves a timer or frame
 * listener on the runtime's clock, whose callback calls resume() to carry on with the next
 * command. A run ends through finish(), which hands the result code to the caller's callback.
 * Everything hangs on the app's own clock, so the app keeps running between commands.
 */
#include "platform/automation/automation.h"

#include "platform/automation/dump.h"
#include "platform/desktop/simulator.h"
#include "platform/display/display.h"
#include "platform/input/textinput.h"
#include "platform/input/touch.h"
#include "platform/scene/tween.h" // before runtime.h: scene.h uses Tweens
#include "platform/scene/runtime.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QSaveFile>
#include <cstdio>

namespace platform {

namespace {

QString quoted(const QString& s)
{
    return QLatin1Char('"') + s + QLatin1Char('"');
}

// As the stage writes its shots: zlib's fastest level (Qt's quality 80).
constexpr int ShotQuality = 80;

} // namespace

struct Automation::Impl {
    // Next lets step() go straight on to the following command, Later means a timer or listener
    // now waits and will call resume(), and Done means finish() has already run.
    enum class Outcome { Next, Later, Done };

    Runtime& rt;
    AutomationHooks hooks;
    QString name;
    std::vector<ScriptCommand> commands;
    // Index of the command to execute next; step() advances it before executing, so a resumed run
    // does not repeat the command that waited.
    size_t next = 0;
    bool running = false;
    std::function<void(int)> onFinished;
    QString failure;
    // The pending wait, with 0 for none. Both ids belong to the current command and are given up
    // by stopWaiting() before the next one starts.
    Clock::TimerId timer = 0;
    Clock::ListenerId listener = 0;

    Impl(Runtime& r, AutomationHooks h)
        : rt(r)
        , hooks(std::move(h))
    {
    }

    void stopWaiting()
    {
        if (timer)
            rt.clock.cancel(timer);
        if (listener)
            rt.clock.removeFrameListener(listener);
        timer = listener = 0;
    }

    // Ends the run. onFinished may destroy the runner, so nothing is touched after it.
    void finish(int code)
    {
        stopWaiting();
        running = false;
        // The callback is moved out and the member cleared before the call, so a callback that
        // starts a new run can store its own without losing it afterwards.
        auto fn = std::move(onFinished);
        onFinished = nullptr;
        if (fn)
            fn(code);
    }

    void report(const QString& why)
    {
        failure = why;
        std::fprintf(stderr, "%s\n", why.toLocal8Bit().constData());
        // Flushed at once so that the message is out even if the process ends right after.
        std::fflush(stderr);
    }

    // The app asked the platform to end it (the exit dialog's "Yes"): the run ends there, as
    // on a phone, whatever the script still holds; fast time may run a frame before it does.
    bool appEnded()
    {
        if (!rt.native->actions().contains(QStringLiteral("exit")))
            return false;
        finish(Passed);
        return true;
    }

    // Ends the run with a message of the form script:line: reason. A command that fails because
    // the app has already asked to exit is no failure, so that is checked first.
    Outcome fail(const ScriptCommand& c, const QString& why)
    {
        if (appEnded())
            return Outcome::Done;
        report(QStringLiteral("%1:%2: %3").arg(name).arg(c.line).arg(why));
        finish(Failed);
        return Outcome::Done;
    }

    // The script goes on in a later frame; the frame callback calls step() again.
    void resume()
    {
        // The finished wait goes first: its timer may be a repeating one, and the next command may
        // store a new id in the same field.
        stopWaiting();
        step();
    }

    // Executes commands in one go as long as they return Next, so several may run within a single
    // frame. After Later or Done it must leave at once, because the rest belongs to a callback or
    // the run is over.
    void step()
    {
        while (running && next < commands.size()) {
            if (appEnded())
                return;
            const ScriptCommand& c = commands[next++];
            const Outcome o = execute(c);
            if (o != Outcome::Next)
                return;
        }
        if (running)
            finish(Passed);
    }

    // Each scripted touch uses the touch id 0, so a script plays a single finger.
    void touch(TouchPhase phase, double x, double y) { rt.stage->touch().dispatch(phase, x, y, 0); }

    void tap(double x, double y)
    {
        touch(TouchPhase::Began, x, y);
        touch(TouchPhase::Ended, x, y);
    }

    bool shown(const QString& pattern) const { return findShown(*rt.stage, pattern) != nullptr; }

    // With no duration the three phases follow each other immediately. Otherwise each frame moves
    // the finger along a straight line by the share of time passed: from x 0 to 100 in 200 ms, a
    // frame at 50 ms gives x = 25.
    Outcome drag(double x1, double y1, double x2, double y2, double ms)
    {
        touch(TouchPhase::Began, x1, y1);
        if (ms <= 0) {
            touch(TouchPhase::Moved, x2, y2);
            touch(TouchPhase::Ended, x2, y2);
            return Outcome::Next;
        }
        const double t0 = rt.clock.now();
        listener = rt.clock.addFrameListener([=, this](double now) {
            // Capped at 1 so that a late frame does not overshoot; the last move lands on the end
            // point before the touch ends there.
            const double f = std::min(1.0, (now - t0) / ms);
            const double x = x1 + (x2 - x1) * f, y = y1 + (y2 - y1) * f;
            touch(TouchPhase::Moved, x, y);
            if (f >= 1) {
                touch(TouchPhase::Ended, x2, y2);
                resume();
            }
        });
        return Outcome::Later;
    }

    // Checks once before waiting, so something already on screen costs no time. After that it
    // polls, and running out of time fails the script.
    Outcome waitFor(const ScriptCommand& c, const QString& pattern, double ms)
    {
        if (shown(pattern))
            return Outcome::Next;
        const double deadline = rt.clock.now() + ms;
        const ScriptCommand cmd = c; // the callback outlives this frame
        // The closing 0 makes the timer repeat, which polling needs; resume() and fail() both
        // cancel it.
        timer = rt.clock.timer(
            PollMs,
            [=, this] {
                if (shown(pattern))
                    resume();
                else if (rt.clock.now() >= deadline - 1e-6)
                    fail(cmd, QStringLiteral("waitfor %1: not visible after %2 ms").arg(quoted(pattern)).arg(ms));
            },
            0);
        return Outcome::Later;
    }

    // Until nothing runs on every frame (no tween, transition or coasting scroll), or ms have
    // passed: what a fixed wait only guesses at.
    Outcome settle(double ms)
    {
        // Polls with a timer because a frame listener of its own would count as activity and the
        // wait would never see the clock at rest. Unlike waitFor(), reaching the deadline is no
        // failure: the script just goes on.
        if (!rt.clock.hasFrameListeners())
            return Outcome::Next;
        const double deadline = rt.clock.now() + ms;
        timer = rt.clock.timer(
            Clock::FrameMs,
            [=, this] {
                if (!rt.clock.hasFrameListeners() || rt.clock.now() >= deadline - 1e-6)
                    resume();
            },
            0);
        return Outcome::Later;
    }

    TextField* field(const QString& ref) const
    {
        QString fieldName;
        int k = 0;
        parseFieldRef(ref, fieldName, k);
        return TextField::find(fieldName, k);
    }

    Outcome writeDump(const ScriptCommand& c, const QString& file)
    {
        // QSaveFile writes to a temporary file and replaces the target only on commit(), so a
        // failed dump leaves an earlier file as it was.
        QSaveFile out(file);
        const QByteArray json = QJsonDocument(dumpRuntime(rt, hooks.appState)).toJson(QJsonDocument::Indented);
        if (!out.open(QIODevice::WriteOnly) || out.write(json) != json.size() || !out.commit())
            return fail(c, QStringLiteral("dump %1: cannot write").arg(quoted(file)));
        return Outcome::Next;
    }

    // Carries out one command and tells step() how to proceed. Branches that fall out of the chain
    // end in Next; those that wait or end the run return by themselves.
    Outcome execute(const ScriptCommand& c)
    {
        const QString& cmd = c.name;
        // value() gives an empty string when there is no argument, so commands without any can
        // share this line.
        const QString a0 = c.args.value(0);
        if (cmd == QLatin1String("tap")) {
            tap(c.number(0), c.number(1));
        } else if (cmd == QLatin1String("tapon")) {
            DisplayObject* obj = findShown(*rt.stage, a0);
            if (!obj)
                return fail(c, QStringLiteral("tapon %1: not visible").arg(quoted(a0)));
            // Taps the middle of the object's shown bounds, so the touch goes through the normal
            // dispatch and may land on something lying above it.
            const QPointF p = shownBounds(obj, *rt.stage).center();
            tap(p.x(), p.y());
        } else if (cmd == QLatin1String("drag")) {
            const double ms = c.args.size() > 4 ? c.number(4) : DefaultDragMs;
            return drag(c.number(0), c.number(1), c.number(2), c.number(3), ms);
        } else if (cmd == QLatin1String("press")) {
            // press, move and release are separate commands so that a script can wait or take a
            // shot while the finger is down.
            touch(TouchPhase::Began, c.number(0), c.number(1));
        } else if (cmd == QLatin1String("move")) {
            touch(TouchPhase::Moved, c.number(0), c.number(1));
        } else if (cmd == QLatin1String("release")) {
            touch(TouchPhase::Ended, c.number(0), c.number(1));
        } else if (cmd == QLatin1String("type") || cmd == QLatin1String("submit")) {
            TextField* f = field(a0);
            if (!f)
                return fail(c,
                            QStringLiteral("%1 %2: no such field%3")
                                .arg(cmd, quoted(a0), a0.contains('#') ? QString() : QStringLiteral(" visible")));
            if (cmd == QLatin1String("type"))
                f->simulateTyping(c.args.value(1));
            else
                f->submit();
        } else if (cmd == QLatin1String("key")) {
            rt.pressKey(a0);
        } else if (cmd == QLatin1String("orient")) {
            // Lying flat is an event only: the screen keeps its last orientation.
            if (a0 != QLatin1String("faceUp"))
                rt.stage->setOrientation(a0);
            // Sent after the stage has its new orientation, so listeners that ask the stage see
            // the turned screen.
            rt.events.sendOrientation(a0);
        } else if (cmd == QLatin1String("suspend")) {
            rt.events.sendApp(SystemEvents::AppEvent::Suspend);
        } else if (cmd == QLatin1String("resume")) {
            rt.events.sendApp(SystemEvents::AppEvent::Resume);
        } else if (cmd == QLatin1String("alert")) {
            if (!rt.native->alertOpen())
                return fail(c, QStringLiteral("alert %1: no alert open").arg(quoted(a0)));
            // Taken before the press, so the message lists the buttons that were on offer. The
            // join supplies the inner quotes and quoted() the outer ones, which gives "No", "Yes".
            const QStringList buttons = rt.native->openAlert().buttons;
            if (!rt.native->pressAlertButton(a0))
                return fail(c,
                            QStringLiteral("alert %1: no such button in %2")
                                .arg(quoted(a0), quoted(buttons.join(QStringLiteral("\", \"")))));
        } else if (cmd == QLatin1String("share")) {
            if (!rt.native->shareSheetOpen())
                return fail(c, QStringLiteral("share %1: no share sheet open").arg(quoted(a0)));
            if (!rt.native->answerShareSheet(a0))
                return fail(
                    c,
                    QStringLiteral("share %1: no such choice in %2")
                        .arg(quoted(a0),
                             quoted(
                                 (Native::shareTargets() << QStringLiteral("Cancel")).join(QStringLiteral("\", \"")))));
        } else if (cmd == QLatin1String("wait")) {
            // The wait runs on the app's clock, so it follows that clock's pace.
            timer = rt.clock.timer(c.number(0), [this] { resume(); });
            return Outcome::Later;
        } else if (cmd == QLatin1String("settle")) {
            return settle(c.args.isEmpty() ? DefaultSettleMs : c.number(0));
        } else if (cmd == QLatin1String("waitfor")) {
            return waitFor(c, a0, c.args.size() > 1 ? c.number(1) : DefaultWaitForMs);
        } else if (cmd == QLatin1String("expect")) {
            if (!shown(a0))
                return fail(c, QStringLiteral("expect %1: not visible").arg(quoted(a0)));
        } else if (cmd == QLatin1String("expectnot")) {
            if (shown(a0))
                return fail(c, QStringLiteral("expectnot %1: visible").arg(quoted(a0)));
        } else if (cmd == QLatin1String("shot")) {
            // The file is the last word: "shot --frame FILE" frames the screen.
            const QString file = c.args.last();
            if (!screenAsSeen(rt, c.args.size() > 1).save(file, "PNG", ShotQuality))
                return fail(c, QStringLiteral("shot %1: cannot write").arg(quoted(file)));
            // The hook returns an empty string when it is content; other text becomes the reason
            // for the failure.
            if (hooks.afterShot)
                if (const QString why = hooks.afterShot(file); !why.isEmpty())
                    return fail(c, QStringLiteral("shot %1: %2").arg(quoted(file), why));
        } else if (cmd == QLatin1String("dump")) {
            return writeDump(c, a0);
        } else if (cmd == QLatin1String("quit")) {
            finish(Passed);
            return Outcome::Done;
        }
        return Outcome::Next;
    }

    // Starts a run from the first command. A run still going is dropped, and its callback is
    // replaced without being called.
    void begin(const QString& script, const QString& scriptName, const QString& folder, std::function<void(int)> done)
    {
        stopWaiting();
        name = scriptName;
        onFinished = std::move(done);
        failure.clear();
        next = 0;
        ParsedScript parsed = parseScript(script, folder);
        commands = std::move(parsed.commands);
        running = parsed.ok;
        if (!parsed.ok) {
            report(QStringLiteral("%1:%2: %3").arg(name).arg(parsed.error.line).arg(parsed.error.message));
            // Even a script that does not parse ends through the timer, so the callback does not
            // run before the call that started the script has returned.
            timer = rt.clock.timer(0, [this] { finish(BadScript); });
            return;
        }
        // From the next frame on, so the app's event loop is running when the script ends.
        timer = rt.clock.timer(0, [this] { resume(); });
    }
};

Automation::Automation(Runtime& rt, AutomationHooks hooks)
    : m_impl(std::make_unique<Impl>(rt, std::move(hooks)))
{
}

Automation::~Automation()
{
    // The waiting callbacks point into Impl, so they are cancelled before it is freed. The finish
    // callback is not called.
    m_impl->stopWaiting();
}

void Automation::start(const QString& scriptPath, std::function<void(int)> onFinished)
{
    QFile f(scriptPath);
    if (!f.open(QIODevice::ReadOnly)) {
        // An unreadable file drops the previous run and ends in the same delayed way as a script
        // that does not parse.
        m_impl->stopWaiting();
        m_impl->running = false;
        m_impl->onFinished = std::move(onFinished);
        m_impl->report(QStringLiteral("%1: cannot read the script").arg(scriptPath));
        m_impl->timer = m_impl->rt.clock.timer(0, [this] { m_impl->finish(BadScript); });
        return;
    }
    // The script's own folder goes to the parser along with the text; startText() has no file and
    // passes the current directory.
    m_impl->begin(QString::fromUtf8(f.readAll()), scriptPath, QFileInfo(scriptPath).path(), std::move(onFinished));
}

void Automation::startText(const QString& script, const QString& name, std::function<void(int)> onFinished)
{
    m_impl->begin(script, name, QDir::currentPath(), std::move(onFinished));
}

bool Automation::isRunning() const
{
    // Already false while the end of a bad script is still waiting to be reported.
    return m_impl->running;
}
QString Automation::failure() const
{
    // Keeps the last message after the run has ended, until the next run clears or replaces it.
    return m_impl->failure;
}

} // namespace platform
