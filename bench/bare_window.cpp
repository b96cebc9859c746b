// The anchor of the start-up benchmark: a bare Qt Widgets window of the phone's size that
// writes "painted" to standard output once its first paint has been done, then waits to be
// ended. Arguments: width and height in pixels.
#include <QApplication>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Window : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter(this).fillRect(rect(), Qt::black);
        if (!m_painted) {
            m_painted = true;
            // After the paint has reached the window, as the app's mark does.
            QTimer::singleShot(0, [] {
                std::fputs("painted\n", stdout);
                std::fflush(stdout);
            });
        }
    }

private:
    bool m_painted = false;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Window w;
    w.setFixedSize(argc > 2 ? QString::fromLocal8Bit(argv[1]).toInt() : 640,
                   argc > 2 ? QString::fromLocal8Bit(argv[2]).toInt() : 1136);
    w.show();
    return app.exec();
}
