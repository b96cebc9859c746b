#include "platform/scene/stage.h"

#include "platform/core/clock.h"
#include "platform/display/image.h"
#include "platform/display/occlusion.h"
#include "platform/display/pictures.h"
#include "platform/display/render.h"
#include "platform/input/textinput.h"
#include "platform/input/touch.h"
#include "platform/services/accessibility.h"

#include <QBackingStore>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPixmapCache>
#include <algorithm>

#ifndef QUILLON_BUILD_DATA_ROOT
#define QUILLON_BUILD_DATA_ROOT "."
#endif

namespace platform {

namespace {

QString& dataRootValue()
{
    static QString root = QStringLiteral(QUILLON_BUILD_DATA_ROOT);
    return root;
}

Stage* g_current = nullptr;

// The simulator window shows the device at most this many pixels high.
constexpr double WindowHeight = 900;

class StageScene : public QGraphicsScene {
public:
    const Group* root = nullptr;

protected:
    // An opaque item over all the exposed area makes the fill under it, and whatever it
    // hides, needless: at 3x a fill of the screen costs as much as copying a picture over it.
    void drawBackground(QPainter* p, const QRectF& rect) override
    {
        if (!beginPaintPass(root, p, rect))
            QGraphicsScene::drawBackground(p, rect);
    }
    void drawForeground(QPainter* p, const QRectF& rect) override
    {
        endPaintPass();
        QGraphicsScene::drawForeground(p, rect);
    }
};

class StageView : public QGraphicsView {
public:
    StageView(QGraphicsScene* scene, Stage& stage)
        : QGraphicsView(scene)
        , m_stage(stage)
    {
    }

protected:
    void mousePressEvent(QMouseEvent* e) override { send(TouchPhase::Began, e); }
    // The second press of a quick double click comes as a double click: a tap all the same.
    void mouseDoubleClickEvent(QMouseEvent* e) override { send(TouchPhase::Began, e); }
    void mouseMoveEvent(QMouseEvent* e) override
    {
        if (m_down)
            send(TouchPhase::Moved, e);
    }
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        if (m_down)
            send(TouchPhase::Ended, e);
    }
    // The phone delivers the menu key as it goes down and the back key as it comes up.
    void keyPressEvent(QKeyEvent* e) override
    {
        const QString key = hardwareKey(e->key());
        if (key.isEmpty())
            return QGraphicsView::keyPressEvent(e);
        if (key == QLatin1String("menu") && !e->isAutoRepeat())
            m_stage.sendKey(key);
    }
    void keyReleaseEvent(QKeyEvent* e) override
    {
        const QString key = hardwareKey(e->key());
        if (key.isEmpty())
            return QGraphicsView::keyReleaseEvent(e);
        if (key == QLatin1String("back") && !e->isAutoRepeat())
            m_stage.sendKey(key);
    }
    // The display list does its own hit testing; Qt's item events stay out of the way.
    void wheelEvent(QWheelEvent*) override { }
    void drawBackground(QPainter* p, const QRectF& rect) override
    {
        Image::readShownAhead(m_stage.root(), p->worldTransform(), p->worldTransform().mapRect(rect).toAlignedRect());
        if (!beginPaintPass(m_stage.root(), p, rect))
            QGraphicsView::drawBackground(p, rect);
    }
    void drawForeground(QPainter* p, const QRectF& rect) override
    {
        endPaintPass();
        QGraphicsView::drawForeground(p, rect);
    }

private:
    // The hardware key a desktop key stands for; the letters b and m only in the simulator,
    // so the device environment keeps them for typing.
    QString hardwareKey(int key) const
    {
        const bool simulator = m_stage.device().environment == QLatin1String("simulator");
        if (key == Qt::Key_Escape || key == Qt::Key_Backspace || (simulator && key == Qt::Key_B))
            return QStringLiteral("back");
        if (key == Qt::Key_F1 || (simulator && key == Qt::Key_M))
            return QStringLiteral("menu");
        return {};
    }
    void send(TouchPhase phase, QMouseEvent* e)
    {
        if (e->button() != Qt::LeftButton && !(e->buttons() & Qt::LeftButton) && phase != TouchPhase::Ended)
            return;
        const QPointF p = viewportTransform().inverted().map(e->position());
        m_down = phase != TouchPhase::Ended;
        m_stage.touch().dispatch(phase, p.x(), p.y(), 0);
    }
    Stage& m_stage;
    bool m_down = false;
};

} // namespace

struct Stage::Impl {
    DeviceInfo device;
    Clock* clock = nullptr;
    bool headless = true;
    bool paints = false; // a window, or headless painting
    bool scenesMoving = false;
    double scale = 1;
    double originX = 0, originY = 0;
    double windowScale = 1;
    bool statusBar = true;
    QString orientation = QStringLiteral("portrait");
    std::unique_ptr<QGraphicsScene> scene;
    QImage frame; // the last grab's pixels, painted over by the next one nobody else holds
    std::unique_ptr<StageView> view;
    Group* root = nullptr;
    std::unique_ptr<TouchDispatcher> touch;
    std::function<void(const QString&)> keys;
};

Stage::Stage(const DeviceInfo& device, Clock& clock, bool headless)
    : m_impl(std::make_unique<Impl>())
{
    Impl& d = *m_impl;
    d.device = device;
    d.clock = &clock;
    d.headless = headless;
    d.paints = !headless || qEnvironmentVariableIsSet("QUILLON_PAINT_HEADLESS");
    const double w = std::max(1, device.pixelWidth), h = std::max(1, device.pixelHeight);
    d.scale = contentScaleFor(device);
    d.originX = -(w / d.scale - ContentWidth) / 2;
    d.originY = -(h / d.scale - ContentHeight) / 2;
    d.windowScale = headless ? 1.0 : std::min(1.0, WindowHeight / h);
    // Texts, lines and cached groups keep pictures at the pixels they are painted at in Qt's
    // pixmap cache: a busy screen's set must fit, or they are all drawn anew on every frame.
    // The landscape graph in comparison keeps about two and a half screens' worth; four leave
    // room. The simulator's window paints fewer pixels than the device has.
    const double painted = w * h * d.windowScale * d.windowScale;
    QPixmapCache::setCacheLimit(std::max(QPixmapCache::cacheLimit(), int(painted * 4 * 4 / 1024)));

    auto scene = std::make_unique<StageScene>();
    StageScene* stageScene = scene.get();
    d.scene = std::move(scene);
    d.scene->setItemIndexMethod(QGraphicsScene::NoIndex); // the tree changes every frame
    d.scene->setSceneRect(QRectF(d.originX, d.originY, actualContentWidth(), actualContentHeight()));
    d.scene->setBackgroundBrush(Qt::black);
    d.root = new Group();
    d.scene->addItem(d.root);
    stageScene->root = d.root;
    d.touch = std::make_unique<TouchDispatcher>(*this);
    installAccessibility();

    d.view = std::make_unique<StageView>(d.scene.get(), *this);
    QGraphicsView& v = *d.view;
    v.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    v.setFrameShape(QFrame::NoFrame);
    v.setRenderHints(sceneRenderHints());
    // Only what changed is painted again; items paint within their bounds (pictures on whole
    // pixels inside them, texts and lines from caches of their bounds), so the 2-pixel margin
    // Qt adds for antialiasing holds everything they touch.
    v.setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    v.setBackgroundBrush(Qt::black);
    // The scene paints every pixel of the viewport (its black background, or opaque pictures
    // over it), so Qt need not fill it first: a fill of the whole window each frame.
    v.viewport()->setAutoFillBackground(false);
    v.viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    v.setAlignment(Qt::AlignCenter);
    v.setTransformationAnchor(QGraphicsView::NoAnchor);
    v.setInteractive(false);
    v.setMouseTracking(false);
    v.setFocusPolicy(Qt::StrongFocus);
    const QSize px(int(std::lround(w * d.windowScale)), int(std::lround(h * d.windowScale)));
    v.setFixedSize(px);
    v.setTransform(QTransform::fromScale(d.scale * d.windowScale, d.scale * d.windowScale));
    v.setSceneRect(d.scene->sceneRect());
    v.centerOn(d.scene->sceneRect().center());
    v.setWindowTitle(QStringLiteral("Quillon — %1").arg(device.profile));
    // Before the window shows: an active screen reader asks for the view's accessible
    // interface as it shows, and Qt keeps the first answer for the view's life.
    g_current = this;
    if (!headless) {
        v.show();
        v.setFocus(); // the simulator's keys
    } else if (qEnvironmentVariableIsSet("QUILLON_PAINT_HEADLESS")) {
        // Qt gathers the changes of one pass of its loop into one signal: one paint each.
        QObject::connect(d.scene.get(), &QGraphicsScene::changed, d.view.get(), [this] { grab(); });
    }
}

Stage::~Stage()
{
    if (g_current == this)
        g_current = nullptr;
    m_impl->view.reset();
    m_impl->touch.reset();
    delete m_impl->root; // before the scene, so the tree's own destructors run in order
    m_impl->scene.reset();
    dropReadingsAhead();
}

Stage* Stage::current()
{
    return g_current;
}

double Stage::contentScaleFor(const DeviceInfo& device)
{
    return std::min(std::max(1, device.pixelWidth) / ContentWidth, std::max(1, device.pixelHeight) / ContentHeight);
}

Group* Stage::root() const
{
    return m_impl->root;
}
const DeviceInfo& Stage::device() const
{
    return m_impl->device;
}
Clock& Stage::clock() const
{
    return *m_impl->clock;
}
TouchDispatcher& Stage::touch() const
{
    return *m_impl->touch;
}

double Stage::contentScale() const
{
    return m_impl->scale;
}
double Stage::screenOriginX() const
{
    return m_impl->originX;
}
double Stage::screenOriginY() const
{
    return m_impl->originY;
}
double Stage::actualContentWidth() const
{
    return ContentWidth - 2 * m_impl->originX;
}
double Stage::actualContentHeight() const
{
    return ContentHeight - 2 * m_impl->originY;
}
double Stage::windowScale() const
{
    return m_impl->windowScale;
}

void Stage::setStatusBarVisible(bool on)
{
    m_impl->statusBar = on;
}
bool Stage::statusBarVisible() const
{
    return m_impl->statusBar;
}
double Stage::statusBarHeight() const
{
    return m_impl->statusBar ? m_impl->device.statusBarPixels / m_impl->scale : 0.0;
}

void Stage::setOrientation(const QString& o)
{
    m_impl->orientation = o;
}
QString Stage::orientation() const
{
    return m_impl->orientation;
}

QWidget* Stage::viewport() const
{
    return m_impl->view ? m_impl->view->viewport() : nullptr;
}

QRectF Stage::contentToViewport(const QRectF& content) const
{
    return m_impl->view->viewportTransform().mapRect(content);
}

QTransform Stage::sceneToDevice() const
{
    return m_impl->view->viewportTransform();
}

QTransform Stage::shownToDevice(const QGraphicsItem& item)
{
    const Stage* stage = current();
    const bool shown = stage && item.scene() == stage->graphicsScene() && stage->view()->isVisible();
    return shown ? item.sceneTransform() * stage->sceneToDevice() : QTransform();
}

QTransform Stage::paintedToDevice(const QGraphicsItem& item)
{
    const Stage* stage = current();
    if (!stage || item.scene() != stage->graphicsScene() || !stage->m_impl->paints)
        return QTransform();
    if (!stage->m_impl->headless)
        return item.sceneTransform() * stage->sceneToDevice();
    // Headless, grab() paints: the content's visible part onto the device's pixels.
    const Impl& d = *stage->m_impl;
    return item.sceneTransform() * QTransform::fromTranslate(-d.originX, -d.originY)
        * QTransform::fromScale(d.device.pixelWidth / stage->actualContentWidth(),
                                d.device.pixelHeight / stage->actualContentHeight());
}

void Stage::readShownAhead(bool scaled) const
{
    // Unpainted (tests), nothing would take what the workers read.
    if (!m_impl->paints)
        return;
    Image::readShownAhead(root(), sceneToDevice(), QRect(QPoint(), m_impl->view->size()), scaled);
}

void Stage::setScenesMoving(bool moving)
{
    m_impl->scenesMoving = moving;
}

bool Stage::scenesMoving() const
{
    return m_impl->scenesMoving;
}

QImage Stage::grab() const
{
    Impl& d = *m_impl;
    // The scene paints every pixel (its background, or an opaque picture over all of it);
    // a buffer of the right size is used again, saving the page faults of a fresh one.
    const QSize size(d.device.pixelWidth, d.device.pixelHeight);
    if (d.frame.size() != size || !d.frame.isDetached())
        d.frame = QImage(size, QImage::Format_ARGB32_Premultiplied);
    QImage& img = d.frame;
    QPainter p(&img);
    p.setRenderHints(sceneRenderHints());
    const QRectF visible(d.originX, d.originY, actualContentWidth(), actualContentHeight());
    d.scene->render(&p, QRectF(img.rect()), visible, Qt::IgnoreAspectRatio);
    // The native text fields float above the view; a shot shows them as the user sees them,
    // resampled smoothly where the shot scales them.
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF screen = contentToViewport(visible);
    for (TextField* field : TextField::all()) {
        QLineEdit* edit = field->widget();
        if (!field->isVisible() || !edit || edit->parentWidget() != viewport() || screen.isEmpty())
            continue;
        p.save();
        p.scale(img.width() / screen.width(), img.height() / screen.height());
        edit->render(&p, (edit->pos() - screen.topLeft()).toPoint(), QRegion(), QWidget::DrawChildren);
        p.restore();
    }
    p.end();
    return img;
}

// Qt maps quality 80 to zlib level 1: a screenshot is written about 2.5 times faster than
// at the default level, for files about 40 % larger.
bool Stage::shot(const QString& pngFile) const
{
    return grab().save(pngFile, "PNG", 80);
}

void Stage::setDataRoot(const QString& dir)
{
    dataRootValue() = dir;
}
QString Stage::dataRoot()
{
    return dataRootValue();
}

void Stage::setKeyHandler(std::function<void(const QString&)> fn)
{
    m_impl->keys = std::move(fn);
}

void Stage::sendKey(const QString& key) const
{
    if (m_impl->keys)
        m_impl->keys(key);
}

QGraphicsScene* Stage::graphicsScene() const
{
    return m_impl->scene.get();
}
QGraphicsView* Stage::view() const
{
    return m_impl->view.get();
}

} // namespace platform
