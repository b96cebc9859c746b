/*
 * Decides which display objects count as shown and turns them, with the state of scenes, text
 * fields, alerts and shares, into JSON or indented text. One walk down the tree gathers shown
 * objects for the pattern search, another builds the JSON; both use the same visibility and
 * clipping tests, so what a search finds is also in the dump. The text forms are printed from that
 * JSON rather than from the objects, so a key renamed where it is written must be renamed where it
 * is read. No result is kept between calls.
 */
#include "platform/automation/dump.h"

#include "platform/display/display.h"
#include "platform/scene/tween.h" // before runtime.h: scene.h uses Tweens
#include "platform/scene/runtime.h"
#include "platform/scene/stage.h"
#include "platform/input/textinput.h"
#include "platform/services/accessibility.h"

#include <QJsonArray>
#include <cmath>

namespace platform {

namespace {

// Rectangles may be lines without height: intersect by edges, keeping zero extents.
bool overlap(const QRectF& a, const QRectF& b, QRectF* out)
{
    // A flat line at y 10 on a screen from 0 to 480 gives t = bt = 10 and still counts, where
    // QRectF::intersects() would refuse an empty rectangle. Rectangles that merely touch count
    // too. The edges are computed before out is written, so out may point to a or b, as
    // visibleArea() needs.
    const double l = std::max(a.left(), b.left()), r = std::min(a.right(), b.right());
    const double t = std::max(a.top(), b.top()), bt = std::min(a.bottom(), b.bottom());
    if (r < l || bt < t)
        return false;
    if (out)
        *out = QRectF(QPointF(l, t), QPointF(r, bt));
    return true;
}

// Uses the same coordinates as contentBounds(), so the two compare without mapping.
QRectF screenRect(const Stage& stage)
{
    return QRectF(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                  stage.actualContentHeight());
}

// Bounds limited by masks and the screen; false when nothing of the object is left.
bool visibleArea(const DisplayObject* obj, const Stage& stage, QRectF* area)
{
    // overlap() expects left <= right and top <= bottom: unnormalized bounds running from 100 back
    // to 50 would be taken as off the screen.
    QRectF r = obj->contentBounds().normalized();
    if (!overlap(r, screenRect(stage), &r))
        return false;
    // Each mask cuts what the earlier ones left: x 0 to 100 under masks 20 to 80 and 50 to 200
    // ends as 50 to 80. A null clip means no mask. Clips are in their group's own coordinates,
    // hence the mapping. The walk starts at the parent, so a group's own clip does not limit the
    // group itself.
    for (const Group* g = obj->parentGroup(); g; g = g->parentGroup()) {
        if (g->clip().isNull())
            continue;
        if (!overlap(r, g->mapRectToScene(g->clip()).normalized(), &r))
            return false;
    }
    if (area)
        *area = r;
    return true;
}

// Leaves position out, because the walks apply it to groups too and test the area of leaves only.
// An opacity of 0.001 or less counts as invisible.
bool visibleItem(const DisplayObject* obj)
{
    return obj->isVisible() && obj->effectiveOpacity() > 0.001;
}

// A text as it reads: a soft hyphen shows only where a wrapped line breaks at it.
QString readable(const Text* t)
{
    // Works on a copy, so the object keeps its hyphens. Patterns are not stripped the same way:
    // one that contains a soft hyphen matches no text.
    QString s = t->text();
    return s.remove(QChar(0x00AD));
}

// Keeps two decimals: 12.3456 becomes 1234.56, then 1235, then 12.35.
double round2(double v)
{
    return std::round(v * 100) / 100;
}

// The order x, y, width, height is fixed, as boundsText() reads the numbers by index.
QJsonArray rectJson(const QRectF& r)
{
    return QJsonArray{round2(r.x()), round2(r.y()), round2(r.width()), round2(r.height())};
}

// Opaque colours read #rrggbb, others #aarrggbb. appendText() relies on the short form to
// recognise an untinted picture.
QString colourText(const QColor& c)
{
    return c.name(c.alpha() < 255 ? QColor::HexArgb : QColor::HexRgb);
}

// An invisible group ends the walk for its whole subtree. Children are visited from index 0 up,
// which gives the bottom-first order that findShown() reads backwards. Groups are only passed
// through and never land in out.
void collect(DisplayObject* obj, const Stage& stage, std::vector<DisplayObject*>& out)
{
    if (!visibleItem(obj))
        return;
    if (auto* g = qobject_cast<Group*>(obj)) {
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
            // An empty object is the sign for "not shown", so groups whose children all drop out
            // vanish in turn, from the innermost outwards.
            QJsonObject c = nodeJson(g->child(i), stage);
            if (!c.isEmpty())
                children.append(c);
        }
        // The root stays even with no shown child, so a visible but blank screen still gives a
        // tree with one node.
        if (children.isEmpty() && obj != stage.root())
            return {};
        o[QStringLiteral("children")] = children;
    } else {
        if (!visibleArea(obj, stage, nullptr))
            return {};
        o[QStringLiteral("color")] = colourText(obj->fillColor());
        if (auto* t = qobject_cast<const Text*>(obj)) {
            o[QStringLiteral("text")] = readable(t);
            o[QStringLiteral("font")] = t->font();
            o[QStringLiteral("size")] = t->size();
        } else if (auto* im = qobject_cast<const Image*>(obj)) {
            o[QStringLiteral("path")] = im->path();
            if (!im->isLoaded())
                o[QStringLiteral("missing")] = true; // a picture the build did not make
        } else if (auto* sp = qobject_cast<const Sprite*>(obj)) {
            o[QStringLiteral("path")] = sp->path();
            if (!sp->isLoaded())
                o[QStringLiteral("missing")] = true;
            o[QStringLiteral("sequence")] = sp->sequence();
            o[QStringLiteral("frame")] = sp->frame();
        }
    }
    // These are the full bounds, not the part left by masks and screen, so they can reach past the
    // screen; shownBounds() gives the cut ones.
    o[QStringLiteral("bounds")] = rectJson(obj->contentBounds());
    o[QStringLiteral("opacity")] = round2(obj->effectiveOpacity());
    if (!obj->tag.isEmpty())
        o[QStringLiteral("tag")] = obj->tag;
    return o;
}

QString quotedText(const QString& s)
{
    // Backslashes go first: if quotes were escaped before them, the backslash just added for a
    // quote would itself be doubled.
    QString out = s;
    out.replace('\\', QLatin1String("\\\\")).replace('"', QLatin1String("\\\"")).replace('\n', QLatin1String("\\n"));
    return '"' + out + '"';
}

// Expects the four numbers of rectJson(): [10.5, 20, 99.6, 0] gives "11,20 100x0", halves rounding
// away from zero.
QString boundsText(const QJsonArray& b)
{
    const auto n = [&](int i) { return QString::number(std::lround(b.at(i).toDouble())); };
    return n(0) + ',' + n(1) + ' ' + n(2) + 'x' + n(3);
}

// Prints one line for o, then its children one level deeper, two blanks per level. A word is added
// only when its key exists, so the same code serves groups, texts, pictures and shapes.
void appendText(const QJsonObject& o, int depth, QString& out)
{
    const QString kind = o.value(QStringLiteral("kind")).toString();
    QStringList words{kind};
    if (o.contains(QStringLiteral("text")))
        words << quotedText(o.value(QStringLiteral("text")).toString()) << o.value(QStringLiteral("font")).toString()
              << QString::number(o.value(QStringLiteral("size")).toDouble());
    if (o.contains(QStringLiteral("path")))
        words << o.value(QStringLiteral("path")).toString();
    if (o.contains(QStringLiteral("sequence")))
        words << o.value(QStringLiteral("sequence")).toString();
    if (o.value(QStringLiteral("missing")).toBool())
        words << QStringLiteral("MISSING");
    const QString colour = o.value(QStringLiteral("color")).toString();
    // A path marks a picture. Its plain white fill is no tint and is left out, but a half
    // transparent white such as #80ffffff is printed. Groups have no colour at all.
    const bool picture = o.contains(QStringLiteral("path"));
    if (!colour.isEmpty() && !(picture && colour == QLatin1String("#ffffff")))
        words << colour;
    // nodeJson() writes "children" for groups and nothing else, so this limits bounds and opacity
    // to leaves.
    if (!o.contains(QStringLiteral("children"))) {
        words << boundsText(o.value(QStringLiteral("bounds")).toArray());
        // The value already has two decimals, so the limit separates 0.99, which is printed, from
        // 1. An opacity of 0.996 was rounded to 1 and stays silent.
        const double opacity = o.value(QStringLiteral("opacity")).toDouble(1);
        if (opacity < 0.995)
            words << QStringLiteral("opacity ") + QString::number(opacity);
    }
    if (o.contains(QStringLiteral("tag")))
        words << '[' + o.value(QStringLiteral("tag")).toString() + ']';
    out += QString(depth * 2, ' ') + words.join(' ') + '\n';
    for (const QJsonValue c : o.value(QStringLiteral("children")).toArray())
        appendText(c.toObject(), depth + 1, out);
}

QJsonArray texts(const QStringList& l)
{
    return QJsonArray::fromStringList(l);
}

QJsonArray accessibleJson(const std::vector<AccessibleNode>& nodes)
{
    // Role and name are written even when empty; a missing other key means that the node had
    // nothing there. Nodes keep the order they came in.
    QJsonArray out;
    for (const AccessibleNode& n : nodes) {
        QJsonObject o{{QStringLiteral("role"), n.role}, {QStringLiteral("name"), n.name}};
        if (!n.value.isEmpty())
            o[QStringLiteral("value")] = n.value;
        if (!n.description.isEmpty())
            o[QStringLiteral("description")] = n.description;
        if (!n.states.isEmpty())
            o[QStringLiteral("states")] = texts(n.states);
        if (!n.actions.isEmpty())
            o[QStringLiteral("actions")] = texts(n.actions);
        if (!n.cells.isEmpty())
            o[QStringLiteral("cells")] = texts(n.cells);
        if (!n.children.empty())
            o[QStringLiteral("children")] = accessibleJson(n.children);
        out.append(o);
    }
    return out;
}

} // namespace

bool isShown(const DisplayObject* obj, const Stage& stage)
{
    // For a group this tests the group's own bounds, whereas nodeJson() judges a group by its
    // children.
    return obj && visibleItem(obj) && visibleArea(obj, stage, nullptr);
}

QRectF shownBounds(const DisplayObject* obj, const Stage& stage)
{
    // Visibility and opacity are not tested here: a hidden object still yields its rectangle, so
    // ask isShown() first where that matters. Null or fully cut objects give a null rectangle.
    QRectF r;
    return obj && visibleArea(obj, stage, &r) ? r : QRectF();
}

std::vector<DisplayObject*> shownObjects(const Stage& stage)
{
    // The list holds plain pointers into the display tree and keeps no object alive, so use it
    // before the tree can change.
    std::vector<DisplayObject*> out;
    if (stage.root())
        collect(stage.root(), stage, out);
    return out;
}

bool matchesPattern(const DisplayObject* obj, const QString& pattern)
{
    // The first character selects the kind of search, so a text that itself begins with @ or ~ has
    // to be sought as a part: "~@home" finds "@home". Whether obj is shown is not tested, and a
    // null obj matches nothing.
    if (pattern.startsWith('@')) {
        // "@~PART" finds a picture by a part of its path: files of the temporary folder
        // have a full path that a script cannot know.
        const bool part = pattern.startsWith(QLatin1String("@~"));
        // "@~tmp/a.png" drops two characters and "@img/a.png" one. A bare "@~" leaves an empty
        // part, which every image and sprite contains.
        const QString path = pattern.mid(part ? 2 : 1);
        QString shown;
        if (auto* im = qobject_cast<const Image*>(obj))
            shown = im->path();
        else if (auto* sp = qobject_cast<const Sprite*>(obj))
            shown = sp->path();
        else
            return false;
        return part ? shown.contains(path) : shown == path;
    }
    auto* t = qobject_cast<const Text*>(obj);
    if (!t)
        return false;
    if (pattern.startsWith('~'))
        return readable(t).contains(pattern.mid(1));
    return readable(t) == pattern;
}

DisplayObject* findShown(const Stage& stage, const QString& pattern)
{
    // Of two texts "OK" the one painted last wins. An object covered by another still counts,
    // since only visibility, opacity, masks and the screen are tested.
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

QString displayText(const Stage& stage)
{
    QString out;
    const QJsonObject root = dumpDisplay(stage);
    if (!root.isEmpty())
        appendText(root, 0, out);
    return out;
}

QString shownText(Runtime& rt)
{
    // Reading fields from the dump instead of from TextField keeps passwords masked here as well.
    // No appState is passed, so the app's own state does not enter this text.
    const QJsonObject d = dumpRuntime(rt);
    QString out = QStringLiteral("scene ") + d.value(QStringLiteral("scene")).toString();
    if (const QString overlay = d.value(QStringLiteral("overlay")).toString(); !overlay.isEmpty())
        out += QStringLiteral(" overlay ") + overlay;
    out += '\n';
    if (rt.stage)
        out += displayText(*rt.stage);
    for (const QJsonValue v : d.value(QStringLiteral("textFields")).toArray()) {
        const QJsonObject f = v.toObject();
        if (!f.value(QStringLiteral("visible")).toBool())
            continue;
        out += QStringLiteral("field ") + f.value(QStringLiteral("name")).toString() + ' '
            + quotedText(f.value(QStringLiteral("text")).toString()) + QStringLiteral(" hint ")
            + quotedText(f.value(QStringLiteral("hint")).toString()) + ' '
            + boundsText(f.value(QStringLiteral("bounds")).toArray())
            + (f.value(QStringLiteral("focused")).toBool() ? QStringLiteral(" focused") : QString()) + '\n';
    }
    // With no alert open the value is null, or absent without rt.native; both turn into an empty
    // object and print no line.
    const QJsonObject alert = d.value(QStringLiteral("alert")).toObject();
    if (!alert.isEmpty()) {
        QStringList buttons;
        for (const QJsonValue b : alert.value(QStringLiteral("buttons")).toArray())
            buttons << quotedText(b.toString());
        out += QStringLiteral("alert ") + quotedText(alert.value(QStringLiteral("title")).toString()) + ' '
            + quotedText(alert.value(QStringLiteral("message")).toString()) + ' ' + buttons.join(' ') + '\n';
    }
    return out;
}

QJsonObject dumpRuntime(Runtime& rt, const std::function<QJsonObject()>& appState)
{
    // A part the runtime does not have leaves its keys out altogether, so readers must allow for
    // missing keys; "textFields" is there in any case.
    QJsonObject o;
    if (rt.stage) {
        o[QStringLiteral("display")] = dumpDisplay(*rt.stage);
        o[QStringLiteral("orientation")] = rt.stage->orientation();
        // What a screen reader finds, in its reading order.
        o[QStringLiteral("accessible")] = accessibleJson(accessibleTree(*rt.stage));
        o[QStringLiteral("announced")] = texts(announcements(*rt.stage));
    }
    if (rt.scenes) {
        o[QStringLiteral("scene")] = rt.scenes->currentSceneName();
        o[QStringLiteral("overlay")] = rt.scenes->overlayName();
    }

    QJsonArray fields;
    // Hidden fields are listed too, marked by "visible"; shownText() is what skips them.
    for (const TextField* f : TextField::all()) {
        // A masked field's text is a password: the dump shows only how long it is.
        const QString text = f->isSecure() ? QString(f->text().size(), '*') : f->text();
        fields.append(QJsonObject{
            {QStringLiteral("name"), f->name()},
            {QStringLiteral("text"), text},
            {QStringLiteral("hint"), f->placeholder()},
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
            // An explicit null tells "no alert open" from a runtime without native services, where
            // the key is missing.
            o[QStringLiteral("alert")] = QJsonValue::Null;
        }
        o[QStringLiteral("openedUrls")] = texts(n.openedUrls());
        o[QStringLiteral("actions")] = texts(n.actions());
        // Each share sheet shown: what it was handed (the picture as a path the app wrote).
        QJsonArray shares;
        for (const ShareRecord& s : n.shares()) {
            // Every file handed over, the picture among them, with its type.
            QJsonArray files;
            // The picture comes without a type, so its file ending decides: .png gives image/png,
            // any other ending image/jpeg. The other files bring their own type.
            if (!s.image.isEmpty())
                files.append(QJsonObject{{QStringLiteral("path"), s.image},
                                         {QStringLiteral("type"),
                                          s.image.endsWith(QLatin1String(".png")) ? QStringLiteral("image/png")
                                                                                  : QStringLiteral("image/jpeg")}});
            for (const SharedFile& f : s.files)
                files.append(QJsonObject{{QStringLiteral("path"), f.path}, {QStringLiteral("type"), f.type}});
            shares.append(QJsonObject{{QStringLiteral("message"), s.message},
                                      {QStringLiteral("url"), s.url},
                                      {QStringLiteral("image"), s.image},
                                      {QStringLiteral("excluded"), texts(s.excluded)},
                                      {QStringLiteral("files"), files},
                                      {QStringLiteral("answer"), s.answer}});
        }
        // An open sheet must already have its record in n.shares(): back() is read below whenever
        // a sheet is open, and on an empty list that is undefined.
        o[QStringLiteral("shares")] = shares;
        // The sheet still open, with what it offers: the last of shares.
        o[QStringLiteral("shareSheet")] = n.shareSheetOpen()
            ? QJsonValue(QJsonObject{{QStringLiteral("url"), n.shares().back().url},
                                     {QStringLiteral("image"), n.shares().back().image},
                                     {QStringLiteral("targets"), texts(Native::shareTargets())}})
            : QJsonValue(QJsonValue::Null);
    }
    // Kept under a key of its own, so the app's keys cannot overwrite those above.
    if (appState)
        o[QStringLiteral("app")] = appState();
    return o;
}

} // namespace platform
