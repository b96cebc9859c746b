/*
 * Builds a small button from a label, an optional icon and a transparent rectangle that takes the
 * touches. smallButton creates the parts and layout places them around the origin of bgroup, which
 * is what a caller moves and inserts. While bgroup is null, the getters return 0 and the setters
 * do nothing.
 */
#include "mod/kit/smallbutton.h"

#include "mod/kit/palette.h"

namespace mod {

namespace {
constexpr double ButtonW = 68;
constexpr double ButtonH = 22;
constexpr double IconW = 24;
constexpr double IconH = 16;
constexpr double IconGap = 8;
} // namespace

SmallButton smallButton(const QString& label, const QString& iconPath, const QString& font,
                        platform::TouchHandler handler)
{
    SmallButton b;
    b.bgroup = new platform::Group();
    b.brect = new platform::Rect(ButtonW, ButtonH, b.bgroup);
    // Paints nothing; it makes the full 68 by 22 area respond, not just the words.
    b.brect->setFillColor(QColor(0, 0, 0, 0));
    b.brect->setHitTestable(true);
    b.brect->onTouch = std::move(handler);
    if (!iconPath.isEmpty()) {
        b.bITgroup = new platform::Group(b.bgroup);
        b.bicon = new platform::Image(iconPath, IconW, IconH, b.bITgroup);
        b.btext = new platform::Text(label, font, 12, 0, platform::TextAlign::Left, b.bITgroup);
    } else {
        b.btext = new platform::Text(label, font, 12, 0, platform::TextAlign::Left, b.bgroup);
    }
    b.btext->setFillColor(palette::Ink);
    b.layout();
    return b;
}

void SmallButton::layout()
{
    if (!btext)
        return;
    // Icon and label are set out from x 0, then their group is shifted to centre the pair. A label
    // 30 wide makes 24 + 8 + 30 = 62, so the group goes to x -31; the vertical shift undoes the
    // ButtonH / 2 given to both.
    if (bITgroup && bicon) {
        bicon->setAnchor(0, 0.5);
        bicon->setPosition(0, ButtonH / 2);
        btext->setAnchor(0, 0.5);
        btext->setPosition(bicon->width() + IconGap, ButtonH / 2);
        const QRectF b = bITgroup->childrenBounds();
        bITgroup->setPosition(-b.center().x(), -ButtonH / 2);
    } else {
        btext->setAnchor(0.5, 0.5);
        btext->setPosition(2, 0);
    }
}

double SmallButton::x() const
{
    return bgroup ? bgroup->x() : 0;
}
double SmallButton::y() const
{
    return bgroup ? bgroup->y() : 0;
}

void SmallButton::setX(double value)
{
    if (bgroup)
        bgroup->setX(value);
}

void SmallButton::setY(double value)
{
    if (bgroup)
        bgroup->setY(value);
}

void SmallButton::insertInto(platform::Group* group)
{
    if (group && bgroup)
        group->insert(bgroup);
}

void SmallButton::setText(const QString& value)
{
    if (!btext)
        return;
    btext->setText(value);
    // New words change the width, so the pair has to be centred again.
    layout();
}

double SmallButton::width() const
{
    return bgroup ? bgroup->width() : 0;
}
double SmallButton::height() const
{
    return bgroup ? bgroup->height() : 0;
}

// Swaps the image but keeps size, anchor, position and opacity, so no new layout is needed. A
// button built without an icon stays without one.
void SmallButton::setIcon(const QString& path)
{
    if (!bicon || !bITgroup)
        return;
    platform::Image* old = bicon;
    auto* fresh = new platform::Image(path, old->width(), old->height());
    fresh->setAnchor(old->anchorX(), old->anchorY());
    fresh->setPosition(old->x(), old->y());
    fresh->setAlpha(old->alpha());
    int index = 0;
    for (int i = 0; i < bITgroup->numChildren(); ++i)
        if (bITgroup->child(i) == old)
            index = i;
    // The new image takes the old one's place in the child order. The old one is removed only
    // after everything has been read from it.
    bITgroup->insert(index, fresh);
    old->removeSelf();
    bicon = fresh;
}

} // namespace mod
