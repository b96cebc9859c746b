#include "platform/scene/scene.h"

#include "platform/core/workers.h"
#include "platform/desktop/desktop.h"
#include "platform/display/render.h"
#include "platform/scene/stage.h"
#include "platform/input/touch.h"

#include <QDebug>
#include <algorithm>
#include <vector>

namespace platform {

namespace {

// One tweened property change of a transition, kept so that a transition can be ended at
// once by writing the end values.
struct Move {
    QPointer<DisplayObject> obj;
    TweenParams params;
    Tweens::Id id = 0;
};

void applyEnd(DisplayObject& o, const TweenParams& p)
{
    if (p.x)
        o.setX(*p.x);
    if (p.y)
        o.setY(*p.y);
    if (p.alpha)
        o.setAlpha(*p.alpha);
}

void resetView(Group* v)
{
    if (!v)
        return;
    v->setPosition(0, 0);
    v->setAlpha(1);
}

// A scene left keeps its objects until it is removed, but not the pixels they keep to be
// drawn fast: those are made again should it show once more.
void hideView(Group* v)
{
    v->setVisible(false);
    resetView(v);
    releasePixels(v);
    // What was let go, and what the scene's work freed, goes back to the system; on a worker,
    // as it walks the whole heap.
    startOnWorker([] { desktop::returnFreedMemory(); });
}

} // namespace

struct SceneManager::Impl {
    Stage& stage;
    Clock& clock;
    Tweens& tweens;
    QPointer<Group> layer;
    std::map<QString, Factory> factories;
    std::map<QString, std::unique_ptr<Scene>> scenes;
    QString current;
    std::unique_ptr<Scene> overlay;
    bool overlayModal = false;
    // Who answers back: the scene whose show transition ended last, and the overlay once its
    // own has ended and until it starts to leave.
    QString settled;
    bool overlaySettled = false;

    // The transition under way.
    std::vector<Move> moves;
    int pending = 0;
    std::function<void()> finish;
    bool running = false;

    Impl(Stage& s, Clock& c, Tweens& t)
        : stage(s)
        , clock(c)
        , tweens(t)
    {
    }

    Scene* make(const QString& name, SceneManager* owner)
    {
        auto f = factories.find(name);
        if (f == factories.end() || !f->second) {
            qWarning("scene: no scene named %s", qPrintable(name));
            return nullptr;
        }
        std::unique_ptr<Scene> s = f->second();
        if (!s)
            return nullptr;
        s->m_name = name;
        s->m_manager = owner;
        s->m_view = new Group(layer);
        s->m_view->setVisible(false);
        Scene* raw = s.get();
        scenes[name] = std::move(s);
        return raw;
    }

    // Starts the property changes; done runs when the last one has ended (at once when
    // there is nothing to animate).
    void run(std::vector<Move> ms, std::function<void()> done)
    {
        moves = std::move(ms);
        finish = std::move(done);
        running = true;
        stage.setScenesMoving(true);
        pending = 0;
        for (Move& m : moves) {
            if (!m.obj || m.params.time <= 0)
                continue;
            ++pending;
            m.params.onComplete = [this] {
                if (--pending == 0)
                    complete();
            };
            m.id = tweens.to(m.obj, m.params);
        }
        if (pending == 0)
            complete();
    }

    void complete()
    {
        for (Move& m : moves) {
            if (m.id)
                tweens.cancel(m.id);
            if (m.obj)
                applyEnd(*m.obj, m.params);
        }
        moves.clear();
        pending = 0;
        running = false;
        stage.setScenesMoving(false);
        auto done = std::move(finish);
        finish = nullptr;
        if (done)
            done();
    }

    void endNow()
    {
        if (running)
            complete();
    }

    // The moves that bring view in (and push out when given) for an effect.
    std::vector<Move> enter(Group* in, Group* out, const Transition& t)
    {
        const double w = stage.actualContentWidth(), h = stage.actualContentHeight();
        const double devicePixel = 1.0 / std::max(1e-9, stage.sceneToDevice().m11());
        std::vector<Move> ms;
        auto move = [&](Group* g, std::optional<double> x, std::optional<double> y, std::optional<double> a,
                        double time, double delay) {
            if (!g)
                return;
            Move m;
            m.obj = g;
            m.params.time = time;
            m.params.delay = delay;
            m.params.easing = QEasingCurve::OutQuad;
            m.params.x = x;
            m.params.y = y;
            m.params.alpha = a;
            m.params.step = devicePixel;
            ms.push_back(std::move(m));
        };
        const double d = t.time;
        switch (t.effect) {
        case Effect::None:
            break;
        case Effect::SlideLeft:
        case Effect::FromRight:
            in->setX(w);
            move(in, 0.0, {}, {}, d, 0);
            if (t.effect == Effect::SlideLeft)
                move(out, -w, {}, {}, d, 0);
            break;
        case Effect::SlideRight:
        case Effect::FromLeft:
            in->setX(-w);
            move(in, 0.0, {}, {}, d, 0);
            if (t.effect == Effect::SlideRight)
                move(out, w, {}, {}, d, 0);
            break;
        case Effect::SlideUp:
        case Effect::FromBottom:
            in->setY(h);
            move(in, {}, 0.0, {}, d, 0);
            if (t.effect == Effect::SlideUp)
                move(out, {}, -h, {}, d, 0);
            break;
        case Effect::SlideDown:
        case Effect::FromTop:
            in->setY(-h);
            move(in, {}, 0.0, {}, d, 0);
            if (t.effect == Effect::SlideDown)
                move(out, {}, h, {}, d, 0);
            break;
        case Effect::Fade:
            // The old screen fades out, then the new one fades in.
            in->setAlpha(0);
            move(out, {}, {}, 0.0, d / 2, 0);
            move(in, {}, {}, 1.0, d / 2, d / 2);
            break;
        case Effect::CrossFade:
            in->setAlpha(0);
            move(out, {}, {}, 0.0, d, 0);
            move(in, {}, {}, 1.0, d, 0);
            break;
        }
        if (d <= 0) { // no time: jump to the end
            for (Move& m : ms)
                m.params.time = 0;
        }
        return ms;
    }

    // The moves that take an overlay away: slides leave in the direction they name, the
    // "from" effects go back where they came from.
    std::vector<Move> leave(Group* v, const Transition& t)
    {
        const double w = stage.actualContentWidth(), h = stage.actualContentHeight();
        Move m;
        m.obj = v;
        m.params.time = t.time;
        m.params.easing = QEasingCurve::OutQuad;
        switch (t.effect) {
        case Effect::None:
            return {};
        case Effect::SlideLeft:
        case Effect::FromLeft:
            m.params.x = -w;
            break;
        case Effect::SlideRight:
        case Effect::FromRight:
            m.params.x = w;
            break;
        case Effect::SlideUp:
        case Effect::FromTop:
            m.params.y = -h;
            break;
        case Effect::SlideDown:
        case Effect::FromBottom:
            m.params.y = h;
            break;
        case Effect::Fade:
        case Effect::CrossFade:
            m.params.alpha = 0.0;
            break;
        }
        return {m};
    }

    void dropOverlay()
    {
        std::unique_ptr<Scene> o = std::move(overlay);
        overlaySettled = false;
        if (!o)
            return;
        if (overlayModal && stage.touch().modal() == o->view())
            stage.touch().setModal(nullptr);
        overlayModal = false;
        o->hideDid();
        o->destroy();
        delete o->m_view.data();
        scenes.erase(o->name());
    }

    void hideOverlayNow()
    {
        if (!overlay)
            return;
        overlay->hideWill();
        dropOverlay();
    }
};

SceneManager::SceneManager(Stage& stage, Clock& clock, Tweens& tweens)
    : m_impl(std::make_unique<Impl>(stage, clock, tweens))
{
    m_impl->layer = new Group(stage.root());
    m_impl->layer->tag = QStringLiteral("scenes");
}

SceneManager::~SceneManager()
{
    Impl& d = *m_impl;
    for (Move& m : d.moves)
        if (m.id)
            d.tweens.cancel(m.id);
    d.moves.clear();
    // Scenes go without their destroy hook: the app may already be gone at shutdown.
    if (d.overlay)
        d.scenes.erase(d.overlay->name());
    d.overlay.reset();
    d.scenes.clear();
    delete d.layer.data();
}

void SceneManager::registerScene(const QString& name, Factory f)
{
    m_impl->factories[name] = std::move(f);
}

bool SceneManager::isRegistered(const QString& name) const
{
    return m_impl->factories.count(name) > 0;
}

void SceneManager::gotoScene(const QString& name, Transition t, const SceneParams& params)
{
    Impl& d = *m_impl;
    d.endNow();
    d.hideOverlayNow();
    if (name == d.current && scene(name))
        return;
    if (!scene(name) && !d.factories.count(name)) {
        qWarning("scene: no scene named %s", qPrintable(name));
        return;
    }
    // A hook may itself go to another scene; the later call wins and this one stops.
    const QString before = d.current;
    Scene* from = scene(d.current);
    if (from)
        from->hideWill();
    if (d.current != before)
        return;
    d.endNow(); // a transition a hook started ends before this one
    Scene* to = scene(name);
    d.current = name;
    // When a hook of the coming scene went elsewhere, the scene this call left is done too.
    auto abandon = [this, before] {
        Scene* left = scene(before);
        if (!left || before == m_impl->current)
            return;
        if (left->view())
            hideView(left->view());
        left->hideDid();
    };
    if (!to) {
        to = d.make(name, this);
        if (!to) {
            d.current = before;
            return;
        }
        to->create(params);
        if (d.current != name)
            return abandon();
        d.endNow();
    }
    QPointer<Group> toView = to->view();
    QPointer<Group> fromView = from ? from->view() : nullptr;
    if (!toView)
        return;
    d.layer->toFront(toView);
    resetView(toView);
    toView->setVisible(true);
    to->showWill(params);
    if (d.current != name)
        return abandon();
    d.endNow();
    if (!from)
        t.effect = Effect::None;
    // The pictures the scene shows at rest are decoded on workers from now, while it slides
    // in, rather than on the UI thread in its first frames. Only decoded: the scaled copies
    // and the scalers' buffers, held in the workers' heaps meanwhile, would raise the peak
    // memory of the slide for no shorter frame.
    d.stage.readShownAhead(false);
    const QString fromName = from ? from->name() : QString();
    d.run(d.enter(toView, fromView, t), [this, fromName, name, params] {
        Scene* f = scene(fromName);
        if (f && f->view())
            hideView(f->view());
        if (f)
            f->hideDid();
        if (Scene* s = scene(name)) {
            m_impl->settled = name;
            s->showDid(params);
        }
    });
}

Scene* SceneManager::prepareScene(const QString& name, const SceneParams& params)
{
    if (Scene* s = scene(name))
        return s;
    Scene* s = m_impl->make(name, this);
    if (s)
        s->create(params);
    return scene(name); // create may have given it up
}

void SceneManager::showOverlay(const QString& name, Transition t, bool modal, const SceneParams& params)
{
    Impl& d = *m_impl;
    d.endNow();
    d.hideOverlayNow();
    if (scene(name)) {
        qWarning("scene: %s is a scene already and cannot be an overlay", qPrintable(name));
        return;
    }
    Scene* o = d.make(name, this);
    if (!o)
        return;
    d.overlay = std::move(d.scenes[name]);
    d.scenes.erase(name);
    d.overlayModal = modal;
    QPointer<Group> view = o->view();
    d.layer->toFront(view);
    view->setVisible(true);
    if (modal)
        d.stage.touch().setModal(view);
    o->create(params);
    if (!view)
        return;
    o->showWill(params);
    d.run(d.enter(view, nullptr, t), [this, params] {
        if (m_impl->overlay) {
            m_impl->overlaySettled = true;
            m_impl->overlay->showDid(params);
        }
    });
}

void SceneManager::hideOverlay(Transition t)
{
    Impl& d = *m_impl;
    d.endNow();
    if (!d.overlay)
        return;
    d.overlaySettled = false;
    d.overlay->hideWill();
    if (!d.overlay || !d.overlay->view()) {
        d.dropOverlay();
        return;
    }
    d.run(d.leave(d.overlay->view(), t), [this] { m_impl->dropOverlay(); });
}

void SceneManager::removeScene(const QString& name)
{
    Impl& d = *m_impl;
    if (name == d.current)
        return;
    auto it = d.scenes.find(name);
    if (it == d.scenes.end())
        return;
    std::unique_ptr<Scene> s = std::move(it->second);
    d.scenes.erase(it);
    s->destroy();
    delete s->m_view.data();
}

void SceneManager::removeAll()
{
    std::vector<QString> names;
    for (const auto& [name, s] : m_impl->scenes)
        if (name != m_impl->current)
            names.push_back(name);
    for (const QString& n : names)
        removeScene(n);
}

bool SceneManager::goBack()
{
    Impl& d = *m_impl;
    if (d.overlay && d.overlaySettled && d.overlay->goBack())
        return true;
    auto it = d.scenes.find(d.settled);
    return it != d.scenes.end() && it->second->goBack();
}

QString SceneManager::backTarget() const
{
    const Impl& d = *m_impl;
    if (d.overlay && d.overlaySettled)
        return d.overlay->name();
    return d.scenes.count(d.settled) ? d.settled : QString();
}

QString SceneManager::currentSceneName() const
{
    return m_impl->current;
}
QString SceneManager::overlayName() const
{
    return m_impl->overlay ? m_impl->overlay->name() : QString();
}

Scene* SceneManager::scene(const QString& name) const
{
    if (m_impl->overlay && m_impl->overlay->name() == name)
        return m_impl->overlay.get();
    auto it = m_impl->scenes.find(name);
    return it == m_impl->scenes.end() ? nullptr : it->second.get();
}

bool SceneManager::isTransitioning() const
{
    return m_impl->running;
}
Group* SceneManager::layer() const
{
    return m_impl->layer;
}

} // namespace platform
