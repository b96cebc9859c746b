// Every screen as users see it, on every skin and in both orientations where it turns: no two
// texts overlap unless one is meant to lie on the other, no text or control leaves the screen
// or lies where the phone's rounded corners, sensor housing or home indicator cut into it, and
// no picture is missing or drawn from art of another density than the screen's. QUILLON_GOLDEN_SHOTS=DIR also writes
// DIR/fit_STATE_DEVICE.png.
#include "platform/automation/dump.h"
#include "platform/input/scrollview.h"
#include "platform/input/textinput.h"
#include "screens/golden_states.h"

#include <QDir>
#include <QImage>
#include <algorithm>
#include <map>
#include <gtest/gtest.h>

namespace {

using platform::DisplayObject;
using platform::Stage;
using platform::Text;

const char* const kSkins[] = {"iphone3", "iphone4", "iphone5", "iphonex", "android-hdpi", "android-xxhdpi"};

// Text boxes hold the font's whole line height: letters of boxes that meet by this much
// still clear each other.
constexpr double kSlack = 2;

std::string box(const QRectF& r)
{
    return QStringLiteral("%1,%2 %3x%4")
        .arg(r.x(), 0, 'f', 1)
        .arg(r.y(), 0, 'f', 1)
        .arg(r.width(), 0, 'f', 1)
        .arg(r.height(), 0, 'f', 1)
        .toStdString();
}

std::string describe(const DisplayObject* o, const QRectF& r)
{
    if (auto* t = qobject_cast<const Text*>(o))
        return '"' + t->text().toStdString() + "\" " + box(r);
    if (auto* i = qobject_cast<const platform::Image*>(o))
        return i->path().toStdString() + ' ' + box(r);
    return o->kind().toStdString() + ' ' + box(r);
}

// The object's bounds inside the masks of its groups (a scrolled list's rows beyond its
// window are not shown), but not cut at the screen's edges.
QRectF clippedBounds(const DisplayObject* o)
{
    QRectF r = o->contentBounds().normalized();
    if (auto* t = qobject_cast<const Text*>(o))
        r = t->sceneTransform().mapRect(t->inkBounds()).normalized();
    for (const platform::Group* g = o->parentGroup(); g; g = g->parentGroup()) {
        if (g->clip().isNull())
            continue;
        const QRectF window = g->mapRectToScene(g->clip()).normalized();
        // A list's window hides the rows scrolled away, not a row too wide for the screen.
        if (qobject_cast<const platform::ScrollView*>(g))
            r &= QRectF(r.left(), window.top(), r.width(), window.height());
        else
            r &= window;
    }
    return r;
}

// Where a picture is not transparent, as a part of its box: art often has an empty margin.
QRectF opaquePart(const platform::Image* image)
{
    static std::map<QString, QRectF> known;
    auto [at, fresh] = known.try_emplace(image->path());
    if (!fresh)
        return at->second;
    const QImage pixels(platform::Image::resolve(image->path(), 1));
    QRect used;
    if (!pixels.isNull() && pixels.hasAlphaChannel()) {
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                if (qAlpha(pixels.pixel(x, y)) > 16)
                    used |= QRect(x, y, 1, 1);
    }
    at->second = used.isNull() || pixels.isNull()
        ? QRectF(0, 0, 1, 1)
        : QRectF(double(used.x()) / pixels.width(), double(used.y()) / pixels.height(),
                 double(used.width()) / pixels.width(), double(used.height()) / pixels.height());
    return at->second;
}

QRectF opaqueBounds(const platform::Image* image, const QRectF& box)
{
    const QRectF f = opaquePart(image);
    return QRectF(box.x() + f.x() * box.width(), box.y() + f.y() * box.height(), f.width() * box.width(),
                  f.height() * box.height());
}

// A copy of the same text a point or two beside it is its shadow or its engraving.
bool isShadow(const Text* a, const QRectF& ra, const Text* b, const QRectF& rb)
{
    return a->text() == b->text() && std::abs(ra.left() - rb.left()) <= 2 && std::abs(ra.top() - rb.top()) <= 2;
}

bool meet(const QRectF& a, const QRectF& b, double slack = kSlack)
{
    const QRectF i = a & b;
    return i.width() > slack && i.height() > slack;
}

// Where the screen stays whole, in content points: on a rectangular screen all of it; on the
// X the band of the status bar (sensor housing and upper corners) and the home indicator's
// band are cut off in portrait, the short sides and the home indicator's long side in
// landscape (the screens are laid out upright, so the phone's bottom is a side of the stage).
struct SafeScreen {
    QRectF safe;

    explicit SafeScreen(const Stage& stage)
    {
        safe = QRectF(stage.screenOriginX(), stage.screenOriginY(), stage.actualContentWidth(),
                      stage.actualContentHeight());
        const QString orientation = stage.orientation();
        const platform::DeviceInfo& d = stage.device();
        const double side = d.landscapeSideInsetPixels / stage.contentScale();
        const double bottom = d.landscapeBottomInsetPixels / stage.contentScale();
        if (side <= 0 && bottom <= 0)
            return;
        if (orientation.startsWith(QLatin1String("landscape"))) {
            safe.adjust(0, side, 0, -side);
            // Turned left, the upright stage's right side is the phone's bottom.
            if (orientation == QLatin1String("landscapeLeft"))
                safe.setRight(safe.right() - bottom);
            else
                safe.setLeft(safe.left() + bottom);
        } else {
            // The housing is there whether the status bar shows or not.
            safe.adjust(0, d.statusBarPixels / stage.contentScale(), 0, -bottom);
        }
    }
    // A list scrolls its rows past the screen's top and bottom edges, and under the home
    // indicator: there only its sides count.
    bool holds(const QRectF& r, bool scrolls) const
    {
        return r.left() >= safe.left() - 0.5 && r.right() <= safe.right() + 0.5
            && (scrolls || (r.top() >= safe.top() - 0.5 && r.bottom() <= safe.bottom() + 0.5));
    }
};

// What must stay whole: texts, and the controls a user sees (a touch area that is only a
// near-transparent rectangle may reach past the edge; so may a field's invisible margin).
bool mustStayWhole(const DisplayObject* o)
{
    if (qobject_cast<const Text*>(o))
        return !static_cast<const Text*>(o)->text().trimmed().isEmpty();
    return o->isHitTestable() && o->effectiveOpacity() > 0.05 && qobject_cast<const platform::Image*>(o);
}

bool inside(const DisplayObject* o, const DisplayObject* ancestor)
{
    for (const platform::Group* g = o->parentGroup(); g; g = g->parentGroup())
        if (g == ancestor)
            return true;
    return false;
}

bool inScrollView(const DisplayObject* o)
{
    for (const platform::Group* g = o->parentGroup(); g; g = g->parentGroup())
        if (qobject_cast<const platform::ScrollView*>(g))
            return true;
    return false;
}

// The faults of the shown display tree, one line each.
std::vector<std::string> faults(platform::Runtime& rt)
{
    const Stage& stage = *rt.stage;
    const SafeScreen screen(stage);
    std::vector<std::string> out;
    const std::vector<DisplayObject*> shown = platform::shownObjects(stage);
    std::vector<std::pair<const Text*, QRectF>> texts;
    std::vector<std::pair<const platform::Image*, QRectF>> pictures;
    for (const DisplayObject* o : shown) {
        const QRectF r = clippedBounds(o);
        if (auto* i = qobject_cast<const platform::Image*>(o); i && !i->isLoaded())
            out.push_back("missing picture " + describe(o, r));
        // A dense screen draws the art's sharp twin where there is one.
        if (auto* i = qobject_cast<const platform::Image*>(o); i && i->isLoaded()) {
            const QString sharp = platform::Image::resolve(i->path(), stage.contentScale());
            if (!sharp.isEmpty() && sharp != i->resolvedFile())
                out.push_back("picture from " + i->resolvedFile().toStdString() + " where the screen takes "
                              + sharp.toStdString());
        }
        if (mustStayWhole(o) && !screen.holds(r, inScrollView(o)))
            out.push_back("off the whole screen " + box(screen.safe) + ": " + describe(o, r));
        if (auto* t = qobject_cast<const Text*>(o); t && !t->text().trimmed().isEmpty())
            texts.emplace_back(t, r);
        // Badges, buttons, icons and flags; not the backgrounds and panels texts lie on.
        if (auto* i = qobject_cast<const platform::Image*>(o); i && r.width() * r.height() < 0.1 * 320 * 480)
            pictures.emplace_back(i, opaqueBounds(i, i->contentBounds().normalized()) & r);
    }
    // An overlay lies on the screen beneath it as a whole: its texts over the dimmed page
    // are meant so.
    const platform::Scene* overlay = rt.scenes ? rt.scenes->scene(rt.scenes->overlayName()) : nullptr;
    const DisplayObject* overlayView = overlay ? overlay->view() : nullptr;
    for (size_t i = 0; i < texts.size(); ++i)
        for (size_t j = i + 1; j < texts.size(); ++j) {
            const auto& [a, ra] = texts[i];
            const auto& [b, rb] = texts[j];
            if (overlayView && inside(a, overlayView) != inside(b, overlayView))
                continue;
            if (meet(ra, rb) && !isShadow(a, ra, b, rb))
                out.push_back("texts overlap: " + describe(a, ra) + " and " + describe(b, rb));
        }
    // A text lies on a picture (a figure on its badge, a text on its button) inside it;
    // reaching over its edge, it runs into it.
    for (const auto& [t, rtext] : texts)
        for (const auto& [p, rp] : pictures) {
            if (overlayView && inside(t, overlayView) != inside(p, overlayView))
                continue;
            // The letters' and the art's own boxes: touching is meeting.
            if (meet(rtext, rp, 0.25) && !rp.adjusted(-kSlack, -kSlack, kSlack, kSlack).contains(rtext))
                out.push_back("text meets a picture: " + describe(t, rtext) + " and " + describe(p, rp));
        }
    for (const platform::TextField* f : platform::TextField::all()) {
        const QRectF r(f->x(), f->y(), f->width(), f->height());
        if (f->isVisible() && !screen.holds(r, false))
            out.push_back("text field " + f->name().toStdString() + ' ' + box(r) + " off the whole screen");
    }
    return out;
}

} // namespace

// One case per skin, so the skins are checked side by side.
class ScreenFit : public ::testing::TestWithParam<const char*> { };

TEST_P(ScreenFit, NothingOverlapsOrLeavesTheScreen)
{
    const QString shots = qEnvironmentVariable("QUILLON_GOLDEN_SHOTS");
    const char* skin = GetParam();
    for (const golden::State& s : golden::states()) {
        std::vector<QString> orientations{QString()};
        if (s.turns)
            orientations = {QString(), QStringLiteral("landscapeLeft"), QStringLiteral("landscapeRight")};
        for (const QString& orientation : orientations) {
            const QString name = QLatin1String(s.name) + (orientation.isEmpty() ? QString() : '_' + orientation) + '_'
                + QLatin1String(skin);
            SCOPED_TRACE(name.toStdString());
            AccountsHarness h(QLatin1String(skin),
                              [&](mod::Settings& st) { st.confirmedPrivacyPolicy = s.policyAccepted; });
            s.drive(h);
            if (!orientation.isEmpty()) {
                h.shell.rt.events.sendOrientation(orientation);
                h.step(1000);
            }
            if (!shots.isEmpty())
                h.shell.rt.stage->shot(QDir(shots).filePath(QStringLiteral("fit_") + name + ".png"));
            for (const std::string& f : faults(h.shell.rt))
                ADD_FAILURE() << name.toStdString() << ": " << f;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, ScreenFit, ::testing::ValuesIn(kSkins),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                             std::string n = i.param;
                             std::replace(n.begin(), n.end(), '-', '_');
                             return n;
                         });
