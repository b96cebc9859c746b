#include "platform/desktop/simulator.h"

#include "platform/desktop/deviceframe.h"
#include "platform/desktop/phonedialog.h"
#include "platform/display/image.h"
#include "platform/input/textinput.h"
#include "platform/scene/runtime.h"

#include <QDir>
#include <QFileInfo>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <optional>

namespace platform {

namespace {

const QStringList& turnOrder()
{
    // Clockwise, as the phone turns to the right.
    static const QStringList order = {QStringLiteral("portrait"), QStringLiteral("landscapeLeft"),
                                      QStringLiteral("portraitUpsideDown"), QStringLiteral("landscapeRight")};
    return order;
}

// The picture a share sheet was handed, as the app names it: a path of its own, or one
// under the data folder.
QImage sharePicture(const QString& image, double scale)
{
    if (image.isEmpty())
        return {};
    return QImage(QFileInfo(image).isAbsolute() ? image : Image::resolve(image, scale));
}

// The sheet the phone shows over the app now, if any: the open alert before a share sheet.
std::optional<PhoneDialog> presented(Runtime& rt, QImage& picture, QString& pictureFor)
{
    const Native& n = *rt.native;
    const DeviceInfo& d = rt.stage->device();
    if (n.alertOpen())
        return PhoneDialog::alert(d, n.openAlert());
    if (!n.shareSheetOpen())
        return std::nullopt;
    const ShareRecord& share = n.shares().back();
    // The app may write the picture after it shares it: read again until it is there.
    if (pictureFor != share.image || picture.isNull()) {
        pictureFor = share.image;
        picture = sharePicture(share.image, rt.stage->contentScale());
    }
    return PhoneDialog::shareSheet(d, share, picture);
}

} // namespace

// Paints the frame, the suspended phone and the open sheet over the app's screen, and takes
// the mouse while a sheet is open.
class PhoneGlass : public QWidget {
public:
    PhoneGlass(Simulator::Impl& sim, QWidget* parent)
        : QWidget(parent)
        , m_sim(sim)
    {
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFocusPolicy(Qt::NoFocus);
    }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Simulator::Impl& m_sim;
    int m_pressed = -1;
    bool m_pressedOutside = false;
};

struct Simulator::Impl : QObject {
    Runtime& rt;
    QGraphicsView& view;
    PhoneGlass* glass = nullptr;
    QString orientation = QStringLiteral("portrait");
    bool suspended = false;
    std::optional<PhoneDialog> dialog;
    int focused = -1;
    QImage picture;
    QString pictureFor;
    QTimer minute; // the status bar's clock, and the time it shows till the minute turns
    QTime shownTime;
    int orientationListener = 0;

    Impl(Runtime& r)
        : rt(r)
        , view(*r.stage->view())
    {
    }

    // Device pixels of the portrait screen to the window's pixels.
    QTransform toWindow() const
    {
        const DeviceInfo& d = rt.stage->device();
        const double k = rt.stage->windowScale();
        QTransform t;
        t.translate(view.viewport()->width() / 2.0, view.viewport()->height() / 2.0);
        t.rotate(90.0 * quarterTurns(orientation));
        t.scale(k, k);
        t.translate(-d.pixelWidth / 2.0, -d.pixelHeight / 2.0);
        return t;
    }

    void turn(const QString& o)
    {
        if (!turnOrder().contains(o) || o == orientation)
            return;
        orientation = o;
        const DeviceInfo& d = rt.stage->device();
        const double k = rt.stage->windowScale();
        const bool sideways = quarterTurns(o) % 2 == 1;
        const QSize portrait(int(std::lround(d.pixelWidth * k)), int(std::lround(d.pixelHeight * k)));
        view.setFixedSize(sideways ? portrait.transposed() : portrait);
        const double scale = rt.stage->contentScale() * k;
        view.setTransform(QTransform().rotate(90.0 * quarterTurns(o)).scale(scale, scale));
        view.centerOn(view.sceneRect().center());
        // Native fields float above the view where their content maps to, now elsewhere.
        for (TextField* field : TextField::all())
            field->setPosition(field->x(), field->y());
        glass->setGeometry(view.viewport()->rect());
        glass->update();
    }

    // The glass takes the mouse while the phone shows a sheet of its own or is suspended.
    void takeMouse() { glass->setAttribute(Qt::WA_TransparentForMouseEvents, !dialog && !suspended); }

    void refresh()
    {
        dialog = presented(rt, picture, pictureFor);
        focused = -1;
        takeMouse();
        glass->raise();
        glass->update();
        // The app may write the shared picture a moment after it shares it.
        if (rt.native->shareSheetOpen() && picture.isNull() && !pictureFor.isEmpty())
            QTimer::singleShot(250, glass, [this, shown = pictureFor] {
                if (rt.native->shareSheetOpen() && pictureFor == shown && picture.isNull()) {
                    dialog = presented(rt, picture, pictureFor);
                    glass->update();
                }
            });
    }

    void press(int button)
    {
        if (!dialog || button < 0 || button >= dialog->buttonCount())
            return;
        const QString text = dialog->buttonText(button);
        if (rt.native->alertOpen())
            rt.native->pressAlertButton(text);
        else
            rt.native->answerShareSheet(text);
    }

    // The status bar's clock turns as the minute does.
    void awaitNextMinute()
    {
        const QTime now = rt.calendar.now().time();
        shownTime = QTime(now.hour(), now.minute());
        minute.start(60000 - (now.second() * 1000 + now.msec()));
    }

    bool isBackKey(int key) const
    {
        const bool simulator = rt.stage->device().environment == QLatin1String("simulator");
        return key == Qt::Key_Escape || key == Qt::Key_Backspace || (simulator && key == Qt::Key_B);
    }

    void setSuspended(bool on)
    {
        suspended = on;
        rt.events.sendApp(on ? SystemEvents::AppEvent::Suspend : SystemEvents::AppEvent::Resume);
        takeMouse();
        glass->raise();
        glass->update();
    }

    // The window's keys before the stage's: the simulator's own, and those of an open sheet.
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress && e->type() != QEvent::KeyRelease)
            return false;
        auto* k = static_cast<QKeyEvent*>(e);
        const bool down = e->type() == QEvent::KeyPress;
        if (k->modifiers() & Qt::ControlModifier) {
            const int step = k->key() == Qt::Key_Right ? 1 : k->key() == Qt::Key_Left ? -1 : 0;
            if (step && down && !k->isAutoRepeat())
                rt.events.sendOrientation(turned(orientation, step));
            if (k->key() == Qt::Key_S && down && !k->isAutoRepeat())
                setSuspended(!suspended);
            return step != 0 || k->key() == Qt::Key_S;
        }
        if (suspended)
            return true; // the app in the background gets no keys
        if (!dialog)
            return false;
        switch (k->key()) {
        case Qt::Key_Left:
        case Qt::Key_Up:
        case Qt::Key_Backtab:
            if (down)
                focused = dialog->nextButton(focused, -1), glass->update();
            return true;
        case Qt::Key_Right:
        case Qt::Key_Down:
        case Qt::Key_Tab:
            if (down)
                focused = dialog->nextButton(focused, 1), glass->update();
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            if (!down && !k->isAutoRepeat())
                press(focused >= 0 ? focused : dialog->defaultButton());
            return true;
        default:
            // The back key closes a share sheet (the runtime sees to it); an alert waits for
            // its answer, whatever else is pressed, and so does a sheet for other keys.
            return rt.native->alertOpen() || !isBackKey(k->key());
        }
    }
};

void PhoneGlass::paintEvent(QPaintEvent*)
{
    Runtime& rt = m_sim.rt;
    QPainter p(this);
    p.setTransform(m_sim.toWindow());
    const DeviceInfo& d = rt.stage->device();
    if (m_sim.suspended) {
        // In the background the phone shows its home screen; here, how to come back.
        p.fillRect(QRectF(0, 0, d.pixelWidth, d.pixelHeight), QColor(24, 24, 28));
        QFont f(systemFontFamily(d));
        f.setPixelSize(int(18 * rt.stage->contentScale()));
        p.setFont(f);
        p.setPen(QColor(220, 220, 220));
        p.drawText(QRectF(0, 0, d.pixelWidth, d.pixelHeight), Qt::AlignCenter,
                   QStringLiteral("Suspended\nCtrl+S resumes"));
    }
    paintDeviceFrame(p, d, rt.stage->statusBarVisible(), m_sim.shownTime);
    if (m_sim.dialog)
        m_sim.dialog->paint(p, m_sim.focused);
}

void PhoneGlass::mousePressEvent(QMouseEvent* e)
{
    if (!m_sim.dialog) // suspended: nothing under the glass is touched
        return;
    const QPointF at = m_sim.toWindow().inverted().map(e->position());
    m_pressed = m_sim.dialog->buttonAt(at);
    m_pressedOutside = m_pressed < 0;
}

void PhoneGlass::mouseReleaseEvent(QMouseEvent* e)
{
    if (!m_sim.dialog)
        return;
    const QPointF at = m_sim.toWindow().inverted().map(e->position());
    const int button = m_sim.dialog->buttonAt(at);
    if (button >= 0 && button == m_pressed)
        m_sim.press(button);
    else if (m_pressedOutside && button < 0 && !m_sim.rt.native->alertOpen())
        m_sim.rt.native->answerShareSheet(QStringLiteral("Cancel")); // a tap beside the sheet
    m_pressed = -1;
    m_pressedOutside = false;
}

Simulator::Simulator(Runtime& rt)
    : m_impl(std::make_unique<Impl>(rt))
{
    Impl& d = *m_impl;
    d.glass = new PhoneGlass(d, d.view.viewport());
    d.glass->setGeometry(d.view.viewport()->rect());
    d.glass->show();
    d.view.installEventFilter(&d);
    d.view.setWindowTitle(QStringLiteral("Quillon — %1 · %2").arg(rt.stage->device().profile, keysHelp()));
    d.orientationListener = rt.events.addOrientationListener([&d](const QString& o) { d.turn(o); });
    rt.native->setOnPresentedChange([&d] { d.refresh(); });
    d.minute.setSingleShot(true);
    d.minute.setTimerType(Qt::PreciseTimer);
    QObject::connect(&d.minute, &QTimer::timeout, d.glass, [&d] {
        d.glass->update();
        d.awaitNextMinute();
    });
    d.awaitNextMinute();
}

Simulator::~Simulator()
{
    m_impl->rt.native->setOnPresentedChange(nullptr);
    m_impl->rt.events.remove(m_impl->orientationListener);
    m_impl->view.removeEventFilter(m_impl.get());
    delete m_impl->glass;
}

QString Simulator::keysHelp() const
{
    const bool simulator = m_impl->rt.stage->device().environment == QLatin1String("simulator");
    return QStringLiteral("back %1 · menu %2 · turn Ctrl+← Ctrl+→ · suspend/resume Ctrl+S")
        .arg(simulator ? QStringLiteral("Esc/B") : QStringLiteral("Esc"),
             simulator ? QStringLiteral("F1/M") : QStringLiteral("F1"));
}

QString Simulator::turned(const QString& orientation, int step)
{
    const int n = int(turnOrder().size());
    const int at = std::max<int>(0, int(turnOrder().indexOf(orientation)));
    return turnOrder()[((at + step) % n + n) % n];
}

QImage screenAsSeen(Runtime& rt, bool framed)
{
    QImage screen = rt.stage->grab();
    if (framed) {
        QPainter p(&screen);
        paintDeviceFrame(p, rt.stage->device(), rt.stage->statusBarVisible(), rt.calendar.now().time());
        QImage picture;
        QString pictureFor;
        if (const std::optional<PhoneDialog> dialog = presented(rt, picture, pictureFor))
            dialog->paint(p, -1);
    }
    return turnedAsSeen(screen, rt.stage->orientation());
}

} // namespace platform
