/*
 * Works out what is visible on the stage and writes it, with the rest of the runtime's state, as
 * JSON. An object's visibility and opacity, and then its bounds cut by the screen and by the clips
 * of its groups, decide both what a search can find and which nodes the display tree keeps.
 * Searches flatten the tree into a list and look through it from the end, while the dump walks the
 * tree recursively and keeps its nesting. Nothing is cached, so a result describes the moment of
 * the call.
 */
#include "automation_dump.h"

#include "display.h"
#include "tween.h" // before runtime.h: scene.h uses Tweens
#include "runtime.h"
#include "stage.h"
#include "textinput.h"

#include <QJsonArray>
#include <cmath>

namespace platform {

namespace {

// Rectangles may be lines without height: intersect by edges, keeping zero extents.
bool overlap(const QRectF& a, const QRectF& b, QRectF* out)
{
    const double l = std::max(a.left(), b.left()), r = std::min(a.right(), b.right());
    const double t = std::max(a.top(), b.top()), bt = std::min(a.bottom(), b.bottom());
    // Rectangles that only touch still overlap: spans 0..10 and 10..20 give l = r = 10, a result
    // of zero width.
    if (r < l || bt < t)
        return false;
    // Callers pass one rectangle as both a and out, which works because the edges were copied into
    // locals first.
    if (out)
        *out = QRectF(QPointF(l, t), QPointF(r, bt));
    return true;
}

QRectF screenRect(const Stage& stage)
{
    return QRectF(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                  stage.actualContentHeight());
}

// Bounds limited by masks and the screen; false when nothing of the object is left.
bool visibleArea(const DisplayObject* obj, const Stage& stage, QRectF* area)
{
    // overlap() needs left <= right and top <= bottom, so a negative width is turned round: x 10
    // with width -4 becomes 6..10.
    QRectF r = obj->contentBounds().normalized();
    if (!overlap(r, screenRect(stage), &r))
        return false;
    for (const Group* g = obj->parentGroup(); g; g = g->parentGroup()) {
        // A null clip, zero in both width and height, means no mask; a clip with just one zero
        // extent still cuts.
        if (g->clip().isNull())
            continue;
        if (!overlap(r, g->mapRectToScene(g->clip()).normalized(), &r))
            return false;
    }
    if (area)
        *area = r;
    return true;
}

bool visibleItem(const DisplayObject* obj)
{
    // An opacity of 0.0005 counts as hidden; 0.002 counts as shown, although the dump rounds it to
    // 0.
    return obj->isVisible() && obj->effectiveOpacity() > 0.001;
}

double round2(double v) { return std::round(v * 100) / 100; }

QJsonArray rectJson(const QRectF& r)
{
    return QJsonArray{round2(r.x()), round2(r.y()), round2(r.width()), round2(r.height())};
}

QString colourText(const QColor& c)
{
    // Qt puts alpha first: opaque red gives #ff0000, red at alpha 128 gives #80ff0000.
    return c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

void collect(DisplayObject* obj, const Stage& stage, std::vector<DisplayObject*>& out)
{
    if (!visibleItem(obj))
        return;
    if (auto* g = qobject_cast<Group*>(obj)) {
        // Children are added in child order and groups themselves are left out, so out holds
        // leaves with later siblings after earlier ones. findShown() relies on this order.
        for (int i = 0; i < g->numChildren(); ++i)
            collect(g->child(i), stage, out);
    } else if (visibleArea(obj, stage, nullptr)) {
        out.push_back(obj);
    }
}

// An object as JSON, or an empty object when it is not shown (a group: none of its
// children is).
QJsonObject nodeJson(const DisplayObject* obj, const Stage& stage)
{
    if (!visibleItem(obj))
        return {};
    QJsonObject o;
    o[QStringLiteral("kind")] = obj->kind();
    if (auto* g = qobject_cast<const Group*>(obj)) {
        QJsonArray children;
        for (int i = 0; i < g->numChildren(); ++i) {
            QJsonObject c = nodeJson(g->child(i), stage);
            if (!c.isEmpty())
                children.append(c);
        }
        // The root is exempt, so a visible but empty stage still dumps as a node with an empty
        // children list.
        if (children.isEmpty() && obj != stage.root())
            return {};
        o[QStringLiteral("children")] = children;
    } else {
        if (!visibleArea(obj, stage, nullptr))
            return {};
        o[QStringLiteral("color")] = colourText(obj->fillColor());
        if (auto* t = qobject_cast<const Text*>(obj)) {
            o[QStringLiteral("text")] = t->text();
            o[QStringLiteral("font")] = t->font();
            o[QStringLiteral("size")] = t->size();
        } else if (auto* im = qobject_cast<const Image*>(obj)) {
            o[QStringLiteral("path")] = im->path();
        } else if (auto* sp = qobject_cast<const Sprite*>(obj)) {
            o[QStringLiteral("path")] = sp->path();
            o[QStringLiteral("sequence")] = sp->sequence();
            o[QStringLiteral("frame")] = sp->frame();
        }
    }
    // These are the full bounds, not cut by masks or the screen as those of shownBounds() are.
    o[QStringLiteral("bounds")] = rectJson(obj->contentBounds());
    o[QStringLiteral("opacity")] = round2(obj->effectiveOpacity());
    if (!obj->tag.isEmpty())
        o[QStringLiteral("tag")] = obj->tag;
    return o;
}

QJsonArray texts(const QStringList& l) { return QJsonArray::fromStringList(l); }

} // namespace

bool isShown(const DisplayObject* obj, const Stage& stage)
{
    return obj && visibleItem(obj) && visibleArea(obj, stage, nullptr);
}

QRectF shownBounds(const DisplayObject* obj, const Stage& stage)
{
    QRectF r;
    return obj && visibleArea(obj, stage, &r) ? r : QRectF();
}

std::vector<DisplayObject*> shownObjects(const Stage& stage)
{
    std::vector<DisplayObject*> out;
    if (stage.root())
        collect(stage.root(), stage, out);
    return out;
}

// "@x" compares the path of an image or sprite, "~x" finds x anywhere in a text, and anything else
// must equal the whole text, case included. A text that itself starts with @ or ~ is reached
// through the contains form: "~@home" finds "@home".
bool matchesPattern(const DisplayObject* obj, const QString& pattern)
{
    if (pattern.startsWith('@')) {
        const QString path = pattern.mid(1);
        if (auto* im = qobject_cast<const Image*>(obj))
            return im->path() == path;
        if (auto* sp = qobject_cast<const Sprite*>(obj))
            return sp->path() == path;
        return false;
    }
    auto* t = qobject_cast<const Text*>(obj);
    if (!t)
        return false;
    if (pattern.startsWith('~'))
        return t->text().contains(pattern.mid(1));
    return t->text() == pattern;
}

DisplayObject* findShown(const Stage& stage, const QString& pattern)
{
    // Reading the list backwards makes the last match in child order win when several objects fit
    // the pattern.
    const auto objs = shownObjects(stage);
    for (auto it = objs.rbegin(); it != objs.rend(); ++it)
        if (matchesPattern(*it, pattern))
            return *it;
    return nullptr;
}

QJsonObject dumpDisplay(const Stage& stage)
{
    return stage.root() ? nodeJson(stage.root(), stage) : QJsonObject{};
}

// A part the runtime lacks leaves its keys out. A missing "alert" therefore means there is no
// native part, while a null one means that no alert is open.
QJsonObject dumpRuntime(Runtime& rt, const std::function<QJsonObject()>& appState)
{
    QJsonObject o;
    if (rt.stage) {
        o[QStringLiteral("display")] = dumpDisplay(*rt.stage);
        o[QStringLiteral("orientation")] = rt.stage->orientation();
    }
    if (rt.scenes) {
        o[QStringLiteral("scene")] = rt.scenes->currentSceneName();
        o[QStringLiteral("overlay")] = rt.scenes->overlayName();
    }

    QJsonArray fields;
    // Fields come from their own global list, not the display tree, so invisible ones are listed
    // too.
    for (const TextField* f : TextField::all()) {
        // A masked field's text is a password: the dump shows only how long it is.
        const QString text = f->isSecure() ? QString(f->text().size(), '*') : f->text();
        fields.append(QJsonObject{
            {QStringLiteral("name"), f->name()},
            {QStringLiteral("text"), text},
            {QStringLiteral("visible"), f->isVisible()},
            {QStringLiteral("focused"), f->hasFocus()},
            {QStringLiteral("secure"), f->isSecure()},
            {QStringLiteral("bounds"), rectJson(QRectF(f->x(), f->y(), f->width(), f->height()))},
        });
    }
    o[QStringLiteral("textFields")] = fields;

    if (rt.native) {
        const Native& n = *rt.native;
        if (n.alertOpen()) {
            const AlertRecord a = n.openAlert();
            o[QStringLiteral("alert")] = QJsonObject{{QStringLiteral("title"), a.title},
                                                     {QStringLiteral("message"), a.message},
                                                     {QStringLiteral("buttons"), texts(a.buttons)},
                                                     {QStringLiteral("queued"), n.queuedAlerts()}};
        } else {
            o[QStringLiteral("alert")] = QJsonValue::Null;
        }
        o[QStringLiteral("openedUrls")] = texts(n.openedUrls());
        o[QStringLiteral("actions")] = texts(n.actions());
    }
    if (appState)
        o[QStringLiteral("app")] = appState();
    return o;
}

} // namespace platform
